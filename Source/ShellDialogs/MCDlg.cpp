/*
 * Carries a GTK dialog from its loaded layout through its modal run to its release. Button clicks,
 * control actions and focus changes arrive as GTK signals and are passed to one of two kinds of
 * logic: a hosted logic, which OK, Cancel and Help prefer when present, or the plain dialog logic.
 * OK and Cancel stop the modal run with a code and hide the window; the destructor destroys it.
 * Windows, buttons and fields are looked up in the builder by object id, so the builder has to
 * outlive all other parts.
 */
#include "ShellDialogs/MCDlg.h"

#include "Base/GUtils.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkDialogKeys.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkColorPanel.h"
#include "Platform/Views/GGtkControl.h"
#include "Shell/MCMenuUtils.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

namespace
{
// An outlet that is missing or no button is left unconnected, so a layout may do without Help, for
// instance.
void ConnectButton(GtkBuilder* pBuilder, const char* pOutlet, void (*pAction)(GtkButton*, gpointer),
                   MCDlg* pSelf)
{
    GObject* pButton = gtk_builder_get_object(pBuilder, pOutlet);
    if (pButton != nullptr && GTK_IS_BUTTON(pButton))
        g_signal_connect(pButton, "clicked", G_CALLBACK(pAction), pSelf);
}
} // namespace

MCDlg::MCDlg(GtkBuilder* pBuilder, std::string sClassName)
    : m_pBuilder(pBuilder), m_sClassName(std::move(sClassName)), m_Outlets(pBuilder)
{
    // The handlers call through the base pointer at click time, when construction is over, so a
    // derived onCancel, doOkay or doCancel is reached.
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDOK),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onOK(); }, this);
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDCANCEL),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onCancel(); }, this);
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDC_HELP_BUTTON),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onHelp(); }, this);
    // Return presses OK and Escape Cancel, as on every dialog of the desktop.
    GObject* pOK = gtk_builder_get_object(m_pBuilder, OutletNameForControlID(IDOK));
    GObject* pCancel = gtk_builder_get_object(m_pBuilder, OutletNameForControlID(IDCANCEL));
    GGtkDialogKeys::Install(dialogWindow(), pOK != nullptr && GTK_IS_BUTTON(pOK) ? GTK_WIDGET(pOK) : nullptr,
                            pCancel != nullptr && GTK_IS_BUTTON(pCancel) ? GTK_WIDGET(pCancel) : nullptr);
}

// One insert-symbol pop-up: the special-character menu it shows, kept while its widgets live.
struct MCDlg::SInsertSymbolMenu
{
    MCMenu m_Menu;
    GtkWidget* m_pMenu = nullptr;
};

MCDlg::~MCDlg()
{
    // Both logics go first, while the controls they may refer to still exist.
    delete m_pDlg;
    m_pDlg = nullptr;
    m_pHostedLogic.reset();
    // Signals carrying this are cut before the window is destroyed; otherwise a focus change
    // during destruction could call into a half-destroyed controller. The list is the caller's to
    // free, its objects are not.
    GSList* pObjects = gtk_builder_get_objects(m_pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        g_signal_handlers_disconnect_by_data(p->data, this);
    g_slist_free(pObjects);
    // GTK itself holds on to a toplevel window, so releasing the builder alone would not remove
    // it.
    if (GtkWindow* pWindow = dialogWindow())
        gtk_widget_destroy(GTK_WIDGET(pWindow));
    m_Outlets.Clear();
    for (const auto& pMenu : m_vInsertSymbolMenus)
        if (pMenu->m_pMenu != nullptr)
            gtk_widget_destroy(pMenu->m_pMenu);
    // The builder goes last because dialogWindow() above still looks the window up in it.
    g_object_unref(m_pBuilder);
}

void MCDlg::SetHostedLogic(std::unique_ptr<GModalDialogLogic> pLogic)
{
    // Any earlier logic is destroyed here. Passing nullptr lets a derived destructor drop the
    // logic before its own members and the controls go.
    m_pHostedLogic = std::move(pLogic);
}

void MCDlg::BindActionsToHostedLogic(const std::vector<std::string>& vOutlets)
{
    for (const std::string& sOutlet : vOutlets)
    {
        GControlPeer* pControl = ValueForKey(sOutlet);
        if (pControl == nullptr)
            continue;
        // The logic is looked up when the action fires rather than captured, so a logic replaced
        // or dropped after binding is handled. The outlet name is copied because the list may be
        // gone by then.
        auto action = [this, sOutlet]
        {
            if (m_pHostedLogic == nullptr)
                return;
            m_pHostedLogic->OnControlAction(sOutlet);
            EndIfTheLogicEnded();
        };
        GtkWidget* pWidget = static_cast<GGtkControl*>(pControl)->Widget();
        // Widgets derived from GtkEntry, such as spin buttons, count as text fields too and report
        // every change of their text. The cast above is unchecked and relies on the outlets
        // handing out GGtkControl peers.
        if (GTK_IS_ENTRY(pWidget))
            pControl->ConnectTextChanged(std::move(action));
        else
            pControl->ConnectAction(std::move(action));
    }
}

void MCDlg::SetUpInsertSymbolPopups(int nCount)
{
    // Outlet numbers start at 1, and a number without a menu button is skipped without ending the
    // search.
    for (int n = 1; n <= nCount; ++n)
    {
        const std::string sOutlet = "mIDC_GENERIC_INSERT_SYMBOL" + std::to_string(n);
        GObject* pButton = gtk_builder_get_object(m_pBuilder, sOutlet.c_str());
        if (pButton == nullptr || !GTK_IS_MENU_BUTTON(pButton))
            continue;
        auto pMenu = std::make_unique<SInsertSymbolMenu>();
        pMenu->m_Menu = MCMenuUtils::insertCharacterMenuForTarget(nullptr);
        // The first item is the pull-down's own title, which the menu button shows instead.
        std::vector<MCMenuItem>& vItems = pMenu->m_Menu.m_vItems;
        if (!vItems.empty() && vItems.front().m_eAction != EMenuAction::kInsertCharacter &&
            vItems.front().m_pSubmenu == nullptr)
            vItems.erase(vItems.begin());
        pMenu->m_pMenu = gtk_menu_new();
        // A new menu has only a floating reference. Taking it keeps the pointer valid when the
        // window, and the button with it, is destroyed before the menu.
        g_object_ref_sink(pMenu->m_pMenu);
        GGtkMenus::Fill(GTK_MENU_SHELL(pMenu->m_pMenu), pMenu->m_Menu, nullptr,
                        [this](const MCMenu&, const MCMenuItem& item)
                        {
                            // The item's tag is the code of the character to insert.
                            if (item.m_eAction == EMenuAction::kInsertCharacter)
                                InsertCharacter(static_cast<wchar_t>(item.m_nTag));
                        });
        gtk_menu_button_set_popup(GTK_MENU_BUTTON(pButton), pMenu->m_pMenu);
        // The entry is held by pointer, so the menu model keeps its address when the vector grows.
        m_vInsertSymbolMenus.push_back(std::move(pMenu));
        // Turning active comes before the menu shows: the field of the pop-up takes the focus first.
        g_object_set_data_full(pButton, "tallyscope-outlet", g_strdup(sOutlet.c_str()), g_free);
        g_signal_connect(pButton, "toggled",
                         G_CALLBACK(+[](GtkToggleButton* pToggle, gpointer pSelf)
                                    {
                                        // The signal also comes when the menu closes; only the
                                        // opening is passed on.
                                        if (!gtk_toggle_button_get_active(pToggle))
                                            return;
                                        auto* pDialog = static_cast<MCDlg*>(pSelf);
                                        const std::string sName = static_cast<const char*>(
                                            g_object_get_data(G_OBJECT(pToggle), "tallyscope-outlet"));
                                        // From "mIDC_GENERIC_INSERT_SYMBOL2" this leaves "2",
                                        // which becomes the tag 2.
                                        const std::string sNumber =
                                            sName.substr(std::string("mIDC_GENERIC_INSERT_SYMBOL").size());
                                        GSystemLog::Write("Got popup notification. Popup tag is: " + sNumber);
                                        pDialog->handlePopupNotification(sName, std::stoi(sNumber));
                                    }),
                         this);
    }
}

void MCDlg::handlePopupNotification(const std::string& sOutlet, int32_t /*nTag*/)
{
    // No check follows for a logic that has ended the dialog, unlike after a bound action.
    if (m_pHostedLogic != nullptr)
        m_pHostedLogic->OnControlAction(sOutlet);
}

void MCDlg::InsertCharacter(wchar_t cCharacter)
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pFocus = pWindow != nullptr ? gtk_window_get_focus(pWindow) : nullptr;
    // Only a focused GtkEditable, such as an entry, receives the character; with the focus
    // elsewhere nothing happens.
    if (pFocus == nullptr || !GTK_IS_EDITABLE(pFocus))
        return;
    const std::string sCharacter = QBXStringConversion::utf8StringWithCppString(cppstring(1, cCharacter));
    GtkEditable* pEditable = GTK_EDITABLE(pFocus);
    // The selection goes before the position is read, since deleting moves the caret. With "bc"
    // selected in "abcd", "ad" remains with the caret at 1; inserting "x" gives "axd", and
    // nPosition advances to 2.
    gtk_editable_delete_selection(pEditable);
    gint nPosition = gtk_editable_get_position(pEditable);
    gtk_editable_insert_text(pEditable, sCharacter.c_str(), -1, &nPosition);
    gtk_editable_set_position(pEditable, nPosition);
}

void MCDlg::EndIfTheLogicEnded()
{
    long nResult = TallyscopeAppController::kModalResponseCancel;
    // When the logic has ended the dialog, its own result code is used and neither doOkay nor
    // doCancel is called.
    if (m_pHostedLogic == nullptr || !m_pHostedLogic->EndedByAction(&nResult))
        return;
    TallyscopeAppController::stopModalWithCode(nResult);
    HideWindow();
}

void MCDlg::SetDialogLogic(GXPlatformDlg* pLogic)
{
    // The previous logic is deleted first, so the new one must be a different object.
    delete m_pDlg;
    m_pDlg = pLogic;
}

GtkWindow* MCDlg::dialogWindow() const
{
    GObject* pWindow = gtk_builder_get_object(m_pBuilder, "mDialogWindow");
    return pWindow != nullptr && GTK_IS_WINDOW(pWindow) ? GTK_WINDOW(pWindow) : nullptr;
}

bool MCDlg::doOkay()
{
    // A hosted logic takes precedence. With no logic at all the answer is false, which keeps the
    // dialog open.
    if (m_pHostedLogic != nullptr)
        return m_pHostedLogic->OnOKButton();
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::doOkay", __LINE__, cppstring());
    return m_pDlg != nullptr && m_pDlg->OnOK();
}

bool MCDlg::doCancel()
{
    if (m_pHostedLogic != nullptr)
    {
        m_pHostedLogic->OnCancelButton();
        return true;
    }
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::doCancel", __LINE__, cppstring());
    if (m_pDlg != nullptr)
        m_pDlg->OnCancel();
    return true;
}

void MCDlg::onOK()
{
    GGtkColorPanel::Close();
    // A refused OK leaves the modal run going and brings the window forward again, so the user can
    // correct the input.
    if (doOkay())
    {
        TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseOK);
        HideWindow();
    }
    else if (GtkWindow* pWindow = dialogWindow())
        gtk_window_present(pWindow);
}

void MCDlg::onCancel()
{
    GGtkColorPanel::Close();
    // The window disappears before the logic hears of the cancel, whereas OK hides it only once
    // accepted. The answer of doCancel is not looked at, so an override can't keep the dialog
    // open.
    HideWindow();
    doCancel();
    TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
}

void MCDlg::onHelp()
{
    if (m_pHostedLogic != nullptr)
    {
        m_pHostedLogic->OnHelpButton();
        return;
    }
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::onHelp", __LINE__, cppstring());
    if (m_pDlg != nullptr)
        m_pDlg->OnHelp();
}

void MCDlg::registerIDForOutlet(GControlID nID, GtkWidget* pControl)
{
    if (pControl == nullptr)
        return;
    // Registering a control again only changes its ID. A second pair of signal connections would
    // report each focus change twice.
    const bool bNew = m_IDsForOutlets.find(pControl) == m_IDsForOutlets.end();
    m_IDsForOutlets[pControl] = nID;
    if (!bNew)
        return;
    // A field's editing begins when it takes the focus and ends when it leaves it.
    g_signal_connect(pControl, "focus-in-event",
                     G_CALLBACK(+[](GtkWidget* pWidget, GdkEvent*, gpointer pSelf) -> gboolean
                                {
                                    static_cast<MCDlg*>(pSelf)->handleTextDidBeginEditingNotification(
                                        pWidget);
                                    // FALSE lets the widget's own focus handling run as well; TRUE
                                    // would stop it.
                                    return FALSE;
                                }),
                     this);
    g_signal_connect(pControl, "focus-out-event",
                     G_CALLBACK(+[](GtkWidget* pWidget, GdkEvent*, gpointer pSelf) -> gboolean
                                {
                                    static_cast<MCDlg*>(pSelf)->handleTextDidEndEditingNotification(pWidget);
                                    return FALSE;
                                }),
                     this);
}

void MCDlg::handleTextDidBeginEditingNotification(GtkWidget* pControl)
{
    // A hosted dialog that registers fields has to override textEditingLogic() unless it also sets
    // a dialog logic, because the default answers m_pDlg.
    GXPlatformDlg* pLogic = textEditingLogic();
    GUtils::AssertPreamble(pLogic != nullptr, __FILE__, "MCDlg::handleTextDidBeginEditingNotification",
                           __LINE__, cppstring());
    const GControlID nID = idForOutlet(pControl);
    // An ID of 0 means "not registered", so a control registered under 0 is never reported.
    if (nID != 0 && pLogic != nullptr)
        pLogic->HandleTextEditGetFocus(nID);
}

void MCDlg::handleTextDidEndEditingNotification(GtkWidget* pControl)
{
    GXPlatformDlg* pLogic = textEditingLogic();
    GUtils::AssertPreamble(pLogic != nullptr, __FILE__, "MCDlg::handleTextDidEndEditingNotification",
                           __LINE__, cppstring());
    const GControlID nID = idForOutlet(pControl);
    if (nID != 0 && pLogic != nullptr)
        pLogic->HandleTextEditLoseFocus(nID);
}

GControlID MCDlg::idForOutlet(GtkWidget* pControl) const
{
    const auto it = m_IDsForOutlets.find(pControl);
    return it != m_IDsForOutlets.end() ? it->second : 0;
}

long MCDlg::RunModal()
{
    GtkWindow* pWindow = dialogWindow();
    // Without a window the answer is the same as a user's Cancel; MCDialogRegistry::RunModal tests
    // for the window beforehand to keep the two apart.
    if (pWindow == nullptr)
        return TallyscopeAppController::kModalResponseCancel;
    return TallyscopeAppController::runModalForWindow(pWindow);
}

GControlPeer* MCDlg::ValueForKey(const std::string& sOutletName)
{
    return m_Outlets.ValueForKey(sOutletName);
}

cppstring MCDlg::WindowTitle() const
{
    GtkWindow* pWindow = dialogWindow();
    return pWindow != nullptr ? QBXStringConversion::cppString(gtk_window_get_title(pWindow)) : cppstring();
}

void MCDlg::SetWindowTitle(const cppstring& sTitle)
{
    if (GtkWindow* pWindow = dialogWindow())
        gtk_window_set_title(pWindow, QBXStringConversion::utf8StringWithCppString(sTitle).c_str());
}

void MCDlg::HideWindow()
{
    // Hiding leaves the controls intact, so their values can still be read after the modal run.
    if (GtkWindow* pWindow = dialogWindow())
        gtk_widget_hide(GTK_WIDGET(pWindow));
}

bool MCDlg::IsFirstResponder(const GControlPeer& control) const
{
    GtkWindow* pWindow = dialogWindow();
    return pWindow != nullptr && gtk_window_get_focus(pWindow) == control.Identity();
}

bool MCDlg::MakeFirstResponder(GControlPeer& control)
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pWidget = static_cast<GGtkControl&>(control).Widget();
    if (pWindow == nullptr || !gtk_widget_get_can_focus(pWidget))
        return false;
    gtk_window_set_focus(pWindow, pWidget);
    // The focus is read back, so true means the window really took the widget as its focus.
    return gtk_window_get_focus(pWindow) == pWidget;
}

std::string MCDlg::FirstResponderDescription() const
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pFocus = pWindow != nullptr ? gtk_window_get_focus(pWindow) : nullptr;
    // A temporary peer describes the focused widget, which needs no outlet of its own for this.
    return pFocus != nullptr ? GGtkControl(pFocus).Description() : "(null)";
}

void MCDlg::SetDefaultButton(GControlPeer& button)
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pWidget = static_cast<GGtkControl&>(button).Widget();
    if (pWindow == nullptr)
        return;
    // GTK refuses a default widget that is not marked as able to be one, so the mark comes first.
    gtk_widget_set_can_default(pWidget, TRUE);
    gtk_window_set_default(pWindow, pWidget);
}
