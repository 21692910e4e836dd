#include "ShellDialogs/MCDlg.h"

#include "Base/GUtils.h"
#include "Dialogs/GXPlatformDlg.h"
#include "Platform/UI/GGtkColorPanel.h"
#include "Platform/UI/GGtkControl.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

namespace
{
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
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDOK),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onOK(); }, this);
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDCANCEL),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onCancel(); }, this);
    ConnectButton(
        m_pBuilder, OutletNameForControlID(IDC_HELP_BUTTON),
        +[](GtkButton*, gpointer pSelf) { static_cast<MCDlg*>(pSelf)->onHelp(); }, this);
}

MCDlg::~MCDlg()
{
    delete m_pDlg;
    m_pDlg = nullptr;
    GSList* pObjects = gtk_builder_get_objects(m_pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        g_signal_handlers_disconnect_by_data(p->data, this);
    g_slist_free(pObjects);
    if (GtkWindow* pWindow = dialogWindow())
        gtk_widget_destroy(GTK_WIDGET(pWindow));
    m_Outlets.Clear();
    g_object_unref(m_pBuilder);
}

void MCDlg::SetDialogLogic(GXPlatformDlg* pLogic)
{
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
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::doOkay", __LINE__, cppstring());
    return m_pDlg != nullptr && m_pDlg->OnOK();
}

bool MCDlg::doCancel()
{
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::doCancel", __LINE__, cppstring());
    if (m_pDlg != nullptr)
        m_pDlg->OnCancel();
    return true;
}

void MCDlg::onOK()
{
    GGtkColorPanel::Close();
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
    HideWindow();
    doCancel();
    TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
}

void MCDlg::onHelp()
{
    GUtils::AssertPreamble(m_pDlg != nullptr, __FILE__, "MCDlg::onHelp", __LINE__, cppstring());
    if (m_pDlg != nullptr)
        m_pDlg->OnHelp();
}

void MCDlg::registerIDForOutlet(GControlID nID, GtkWidget* pControl)
{
    m_IDsForOutlets[pControl] = nID;
}

GControlID MCDlg::idForOutlet(GtkWidget* pControl) const
{
    const auto it = m_IDsForOutlets.find(pControl);
    return it != m_IDsForOutlets.end() ? it->second : 0;
}

long MCDlg::RunModal()
{
    GtkWindow* pWindow = dialogWindow();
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
    return gtk_window_get_focus(pWindow) == pWidget;
}

std::string MCDlg::FirstResponderDescription() const
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pFocus = pWindow != nullptr ? gtk_window_get_focus(pWindow) : nullptr;
    return pFocus != nullptr ? GGtkControl(pFocus).Description() : "(null)";
}

void MCDlg::SetDefaultButton(GControlPeer& button)
{
    GtkWindow* pWindow = dialogWindow();
    GtkWidget* pWidget = static_cast<GGtkControl&>(button).Widget();
    if (pWindow == nullptr)
        return;
    gtk_widget_set_can_default(pWidget, TRUE);
    gtk_window_set_default(pWindow, pWidget);
}
