/*
 * Draws the controller's MCToolbar model as a GTK toolbar and sends clicks back to the controller.
 * Shown takes the model, and Rebuild then makes new widgets for its items whenever the model or a
 * page selector reports a change. Each widget carries its item's tag, which the click handlers
 * hand to the controller. While the page list is in use a rebuild is only noted, and
 * SetPageListInUse runs it later from an idle callback. The customize dialog edits the model
 * directly, and arrangements are kept in the platform settings as comma-separated text.
 */
#include "Platform/Window/GGtkToolbar.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/MCToolbar.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// Keys for data attached to the widgets themselves, so that one click handler can serve many
// buttons and menu items.
constexpr const char* kTagKey = "tallyscope-tag";
constexpr const char* kPressKey = "tallyscope-press";

// Callers pass c_str() of the returned temporary straight into a GTK call, which copies the text;
// the pointer is not valid after that statement.
std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

std::string Text(const wchar_t* pKey)
{
    return UTF8(QBXResourceStrings::StringValueForKey(pKey));
}

// A widget without a tag reads as 0, the same as one tagged 0.
int64_t TagOf(gpointer pWidget)
{
    return static_cast<int64_t>(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(pWidget), kTagKey)));
}

// The number is stored in the pointer value itself, so nothing is allocated or freed. With 64-bit
// pointers a negative tag also survives the round trip: -1 becomes the pointer with all bits set
// and TagOf turns it back into -1.
void SetTag(gpointer pWidget, int64_t nTag)
{
    g_object_set_data(G_OBJECT(pWidget), kTagKey, GSIZE_TO_POINTER(static_cast<gsize>(nTag)));
}

// Serves tool buttons, the Collect button and overflow menu items alike; the tag is the only thing
// that tells the controller which one was chosen.
void OnItemClicked(GtkWidget* pWidget, gpointer pController)
{
    SToolbarSender sender;
    sender.m_nTag = TagOf(pWidget);
    static_cast<MCWindowController*>(pController)->toolbarItemAction(sender);
}

// The data-mark button keeps the time of the press, on the clock of the collection's time stamps.
void OnDataMarkPressed(GtkWidget* pWidget, gpointer)
{
    // The stamp is the block that Rebuild attached to this button, so it lives exactly as long as
    // the button does.
    auto* pStamp = static_cast<uint64_t*>(g_object_get_data(G_OBJECT(pWidget), kPressKey));
    if (pStamp != nullptr)
        *pStamp = static_cast<uint64_t>(GTimeUtils::OSGetTimeStamp());
}

void OnDataMarkClicked(GtkWidget* pWidget, gpointer pController)
{
    SToolbarSender sender;
    sender.m_nTag = TagOf(pWidget);
    // The mark belongs to the moment the button went down, not to its release, which is when
    // "clicked" comes. A stamp of 0 means that no press has been recorded, and the present time is
    // used instead.
    const auto* pStamp = static_cast<const uint64_t*>(g_object_get_data(G_OBJECT(pWidget), kPressKey));
    sender.m_nLastTimestamp =
        pStamp != nullptr && *pStamp != 0 ? *pStamp : static_cast<uint64_t>(GTimeUtils::OSGetTimeStamp());
    static_cast<MCWindowController*>(pController)->toolbarItemAction(sender);
}

// A button that shows only an image is named for screen readers by its item's label, or its tooltip while
// the label is empty (Collect while collecting).
void NameForScreenReaders(GtkWidget* pButton, const cppstring& sLabel, const cppstring& sToolTip)
{
    const cppstring& sName = !sLabel.empty() ? sLabel : sToolTip;
    if (!sName.empty())
        atk_object_set_name(gtk_widget_get_accessible(pButton), UTF8(sName).c_str());
}

void OnNextPage(GtkWidget*, gpointer pController)
{
    static_cast<MCWindowController*>(pController)->pageIterateItemAction();
}

// Returns a new floating widget for the caller to place in a container, or null when there is no
// such image, which callers test for or pass on as "no icon".
GtkWidget* ImageWidget(const cppstring& sName, int nHeight)
{
    GdkPixbuf* pImage = GGtkToolbar::Image(sName, nHeight);
    if (pImage == nullptr)
        return nullptr;
    GtkWidget* pWidget = gtk_image_new_from_pixbuf(pImage);
    // The image widget holds its own reference, so the one that Image returned is given up here.
    g_object_unref(pImage);
    return pWidget;
}

// The menu form is what GTK lists in the toolbar's overflow menu when the item does not fit. It
// carries its own tag, which may differ from that of the button. Without a menu form the item
// keeps GTK's default proxy.
void SetMenuForm(GtkToolItem* pItem, const MCToolbarItem& item, MCWindowController* pController)
{
    if (!item.m_bHasMenuForm)
        return;
    GtkWidget* pMenuItem = gtk_menu_item_new_with_label(UTF8(item.m_sMenuFormTitle).c_str());
    SetTag(pMenuItem, item.m_nMenuFormTag);
    g_signal_connect(pMenuItem, "activate", G_CALLBACK(OnItemClicked), pController);
    gtk_tool_item_set_proxy_menu_item(pItem, "tallyscope-menu-form", pMenuItem);
}

// Names the items the toolbar provides itself. An empty result means that the identifier is not
// one of these, and the customize dialog relies on that to tell them from the controller's items.
std::string OwnItemLabel(const cppstring& sIdentifier)
{
    if (sIdentifier == MCToolbar::ksSeparatorItemIdentifier)
        return Text(L"IDSX_TOOLBAR_SEPARATOR");
    if (sIdentifier == MCToolbar::ksSpaceItemIdentifier)
        return Text(L"IDSX_TOOLBAR_SPACE");
    if (sIdentifier == MCToolbar::ksFlexibleSpaceItemIdentifier)
        return Text(L"IDSX_TOOLBAR_FLEXIBLE_SPACE");
    if (sIdentifier == MCToolbar::ksCustomizeToolbarItemIdentifier)
        return Text(L"IDSX_TOOLBAR_CUSTOMIZE");
    return std::string();
}

gboolean OnContextMenu(GtkToolbar*, gint, gint, gint, gpointer pThis)
{
    GtkWidget* pMenu = gtk_menu_new();
    GtkWidget* pItem = gtk_menu_item_new_with_label(Text(L"IDSX_TOOLBAR_CUSTOMIZE").c_str());
    // Connected swapped, so the callback receives the toolbar object as its first argument instead
    // of the menu item.
    g_signal_connect_swapped(
        pItem, "activate",
        G_CALLBACK(+[](gpointer p) { static_cast<GGtkToolbar*>(p)->RunCustomizeDialog(); }), pThis);
    gtk_menu_shell_append(GTK_MENU_SHELL(pMenu), pItem);
    gtk_widget_show_all(pMenu);
    // GTK deactivates a menu before it activates the chosen item. Destroying the menu at once
    // would take the item away before its "activate" runs, so the destruction waits for an idle
    // callback.
    g_signal_connect(pMenu, "deactivate",
                     G_CALLBACK(+[](GtkWidget* p, gpointer)
                                {
                                    g_idle_add(
                                        [](gpointer pWidget) -> gboolean
                                        {
                                            gtk_widget_destroy(GTK_WIDGET(pWidget));
                                            return G_SOURCE_REMOVE;
                                        },
                                        p);
                                }),
                     nullptr);
    // With a null event GTK uses the one being handled, which is why the position arguments of the
    // signal are not needed.
    gtk_menu_popup_at_pointer(GTK_MENU(pMenu), nullptr);
    return TRUE;
}

// What the page combo's handlers need. One instance is shared by both of them and is deleted with
// the closure of the "changed" signal. m_pbFilling points into the toolbar object, so it shows the
// flag's present value and not a copy.
struct SPageCombo
{
    GGtkToolbar* m_pToolbar;
    MCWindowController* m_pController;
    const bool* m_pbFilling;
};

void OnPageChosen(GtkComboBox* pCombo, gpointer pData)
{
    const auto* p = static_cast<const SPageCombo*>(pData);
    // Rows put in by the program are not a choice by the user and must not switch the page.
    if (*p->m_pbFilling)
        return;
    const gint nIndex = gtk_combo_box_get_active(pCombo);
    MCToolbarPageSelectorView& view = p->m_pController->litePageSelectorView();
    const MCMenu& pages = view.pagePopUp();
    // The index is -1 when no row is active. The upper check matters because the menu can be
    // shorter than the rows the combo was filled with.
    if (nIndex < 0 || nIndex >= pages.Count())
        return;
    // The combo shows the choice already: should the switch be refused, the next update finds the
    // current page differing from it and puts it back.
    view.selectItemAtIndex(nIndex);
    // Going to a page can report a change, and a rebuild at that point would destroy the combo and
    // this handler's data while its signal is still running. Marking the list in use turns such a
    // rebuild into a pending one.
    const bool bInUse = p->m_pToolbar->IsPageListInUse();
    p->m_pToolbar->SetPageListInUse(true);
    TallyscopeAppController::appController().handleGoToPageMenuItem(
        pages.m_vItems[static_cast<size_t>(nIndex)]);
    // Puts back the former state instead of plain false: if the popup is still open the rebuild
    // must go on waiting, otherwise this call schedules it.
    p->m_pToolbar->SetPageListInUse(bInUse);
}

// The toolbar gives an item no more than its least width: the page selector takes the width its titles
// need, between the item's least and greatest widths, and shortens only a title wider than that.
struct SWidthRange
{
    int m_nLeast;
    int m_nGreatest;
};

// Does nothing for a combo that KeepWidthToTitles has not prepared.
void FitWidthToTitles(GtkWidget* pCombo)
{
    const auto* pRange =
        static_cast<const SWidthRange*>(g_object_get_data(G_OBJECT(pCombo), "tallyscope-widths"));
    if (pRange == nullptr)
        return;
    // The old request has to be dropped first, because GTK counts it into the preferred width and
    // the combo could then never become narrower again.
    gtk_widget_set_size_request(pCombo, -1, -1);
    int nNatural = 0;
    gtk_widget_get_preferred_width(pCombo, nullptr, &nNatural);
    // With a range of 100 to 250, a natural width of 180 is taken as it is, 60 becomes 100 and 300
    // becomes 250.
    gtk_widget_set_size_request(pCombo, std::clamp(nNatural, pRange->m_nLeast, pRange->m_nGreatest), -1);
}

// Attaches the range to the combo, which frees it, and refits the width whenever the style or a
// title changes. Until the first fit the combo asks for its least width.
void KeepWidthToTitles(GtkWidget* pCombo, int nLeast, int nGreatest)
{
    // The greatest width is raised to the least where it is smaller, since std::clamp needs
    // ordered bounds: 100 and 0 give the fixed range 100 to 100.
    g_object_set_data_full(G_OBJECT(pCombo), "tallyscope-widths",
                           new SWidthRange{nLeast, std::max(nLeast, nGreatest)},
                           [](gpointer p) { delete static_cast<SWidthRange*>(p); });
    gtk_widget_set_size_request(pCombo, nLeast, -1);
    // Another font, or titles taken anew as the list opens.
    g_signal_connect(pCombo, "style-updated",
                     G_CALLBACK(+[](GtkWidget* p, gpointer) { FitWidthToTitles(p); }), nullptr);
    // Tied to the combo as an object, so the handler goes away with the combo even if something
    // else keeps the model alive.
    g_signal_connect_object(gtk_combo_box_get_model(GTK_COMBO_BOX(pCombo)), "row-changed",
                            G_CALLBACK(+[](GtkTreeModel*, GtkTreePath*, GtkTreeIter*, gpointer p)
                                       { FitWidthToTitles(GTK_WIDGET(p)); }),
                            pCombo, GConnectFlags(0));
}

// Page titles may have changed since the pages were listed.
void OnPagePopupShown(GObject* pCombo, GParamSpec*, gpointer pData)
{
    gboolean bShown = FALSE;
    g_object_get(pCombo, "popup-shown", &bShown, nullptr);
    const auto* p = static_cast<const SPageCombo*>(pData);
    // Set before anything else, so that a change reported while the titles are refreshed cannot
    // rebuild the toolbar under the open list. On closing, the same call releases a rebuild that
    // was held back.
    p->m_pToolbar->SetPageListInUse(bShown != FALSE);
    if (!bShown)
        return;
    MCToolbarPageSelectorView& view = p->m_pController->litePageSelectorView();
    // The view renews its menu first; the titles are read from it afterwards.
    view.handlePagePopupWillPopup();
    const MCMenu& pages = view.pagePopUp();
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pCombo));
    GtkTreeIter iter;
    gboolean bValid = gtk_tree_model_get_iter_first(pModel, &iter);
    // Titles are overwritten in place, keeping the rows and the active choice. The walk ends with
    // the shorter of the two lists, so no row is added or removed here. Each write emits
    // "row-changed", which refits the combo's width.
    for (size_t i = 0; bValid && i < pages.m_vItems.size();
         ++i, bValid = gtk_tree_model_iter_next(pModel, &iter))
        gtk_list_store_set(GTK_LIST_STORE(pModel), &iter, 0, UTF8(pages.m_vItems[i].m_sTitle).c_str(), -1);
}
} // namespace

// Connects the toolbar to its sources but builds no widget: that waits until the controller
// reports a toolbar through Shown. The slot must be a GtkBox, and the controller must outlive this
// object, since the destructor still calls it.
GGtkToolbar::GGtkToolbar(GtkWidget* pSlot, MCWindowController* pController)
    : m_pSlot(pSlot), m_pController(pController)
{
    MCToolbar::SConfigurationStore store;
    store.m_Load = [](const cppstring& sToolbar, std::vector<cppstring>* pIdentifiers)
    {
        std::string sText;
        // A setting that cannot be read leaves the caller's list untouched and reports false,
        // which is distinct from an arrangement that was read and is empty.
        if (!GPlatformSettings::Read(UTF8(sToolbar), &sText))
            return false;
        *pIdentifiers = ArrangementFromText(sText);
        return true;
    };
    store.m_Save = [](const cppstring& sToolbar, const std::vector<cppstring>& vIdentifiers)
    { GPlatformSettings::Write(UTF8(sToolbar), ArrangementText(vIdentifiers)); };
    // The store belongs to the MCToolbar class, not to one toolbar, so it serves every toolbar,
    // each under its own name as the settings key.
    MCToolbar::setConfigurationStore(std::move(store));
    m_pController->m_OnToolbarShown = [this](MCToolbar* pToolbar) { Shown(pToolbar); };
    // Both selectors trigger a rebuild, although Rebuild draws only from the lite one.
    m_pController->pageSelectorView().m_OnChanged = [this] { Rebuild(); };
    m_pController->litePageSelectorView().m_OnChanged = [this] { Rebuild(); };
}

// Everything that captured this object is unhooked: the waiting idle callback, the controller's
// and both selectors' callbacks and the model's. Any of them left in place would call into a
// destroyed toolbar.
GGtkToolbar::~GGtkToolbar()
{
    if (m_nRebuildSource != 0)
        g_source_remove(m_nRebuildSource);
    m_pController->m_OnToolbarShown = nullptr;
    m_pController->pageSelectorView().m_OnChanged = nullptr;
    m_pController->litePageSelectorView().m_OnChanged = nullptr;
    if (m_pModel != nullptr)
        m_pModel->m_OnChanged = nullptr;
    MCToolbar::setConfigurationStore({});
}

// Returns a reference that the caller must release, or null when the image does not exist or
// cannot be loaded. An image of the wanted height is returned unscaled.
GdkPixbuf* GGtkToolbar::Image(const cppstring& sName, int nHeight)
{
    if (!MCWindowController::imageExists(sName))
        return nullptr;
    const std::string sPath = UTF8(GUtils::OSGetSupportFolder()) + "Images/" + UTF8(sName) + ".png";
    GdkPixbuf* pImage = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr);
    if (pImage == nullptr || gdk_pixbuf_get_height(pImage) == nHeight)
        return pImage;
    // Keeps the proportions: a 64 by 48 image wanted at height 24 becomes 64 * 24 / 48 = 32 wide.
    const int nWidth = gdk_pixbuf_get_width(pImage) * nHeight / std::max(gdk_pixbuf_get_height(pImage), 1);
    GdkPixbuf* pScaled = gdk_pixbuf_scale_simple(pImage, nWidth, nHeight, GDK_INTERP_HYPER);
    g_object_unref(pImage);
    return pScaled;
}

// The inverse of ArrangementFromText. The comma is the only separator and is not escaped, so an
// identifier must not contain one.
std::string GGtkToolbar::ArrangementText(const std::vector<cppstring>& vIdentifiers)
{
    std::string sText;
    for (const cppstring& sIdentifier : vIdentifiers)
        sText += (sText.empty() ? "" : ",") + UTF8(sIdentifier);
    return sText;
}

std::vector<cppstring> GGtkToolbar::ArrangementFromText(const std::string& sText)
{
    std::vector<cppstring> vIdentifiers;
    size_t nStart = 0;
    while (nStart < sText.size())
    {
        size_t nEnd = sText.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = sText.size();
        // Empty pieces are dropped, so "a,,b" and "a,b," both give a and b.
        if (nEnd > nStart)
            vIdentifiers.push_back(
                QBXStringConversion::cppString(sText.substr(nStart, nEnd - nStart).c_str()));
        // Steps over the comma. After the last piece this is one past the text's size, which ends
        // the loop.
        nStart = nEnd + 1;
    }
    return vIdentifiers;
}

// The pointer is good only until the next Rebuild, which destroys the widgets. If an identifier
// occurs more than once, as a separator can, the first widget is returned.
GtkWidget* GGtkToolbar::ItemWidget(const cppstring& sIdentifier) const
{
    for (const auto& [sItem, pWidget] : m_vItems)
        if (sItem == sIdentifier)
            return pWidget;
    return nullptr;
}

void GGtkToolbar::Shown(MCToolbar* pToolbar)
{
    // The former model must stop calling here once another is shown; otherwise its changes would
    // rebuild a toolbar that no longer belongs to it.
    if (m_pModel != nullptr && m_pModel != pToolbar)
        m_pModel->m_OnChanged = nullptr;
    m_pModel = pToolbar;
    if (m_pModel != nullptr)
        m_pModel->m_OnChanged = [this] { Rebuild(); };
    // A null model also goes through Rebuild, which then removes the toolbar widget.
    Rebuild();
}

void GGtkToolbar::SetPageListInUse(bool bInUse)
{
    m_bPageListInUse = bInUse;
    // Only a release with a rebuild waiting and none yet scheduled needs the idle callback, so
    // several releases in a row schedule it once.
    if (bInUse || !m_bRebuildPending || m_nRebuildSource != 0)
        return;
    // After the list's own handling, which may still touch it.
    m_nRebuildSource = g_idle_add(
        [](gpointer pThis) -> gboolean
        {
            auto* pToolbar = static_cast<GGtkToolbar*>(pThis);
            // Cleared first, as the source removes itself on return: the destructor must not
            // remove it again, and a later release must be able to schedule a new one.
            pToolbar->m_nRebuildSource = 0;
            // The state may have changed since scheduling. If the list was opened again, the
            // rebuild stays pending until its next release; if another call has rebuilt meanwhile,
            // nothing is left to do.
            if (pToolbar->m_bRebuildPending && !pToolbar->m_bPageListInUse)
                pToolbar->Rebuild();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GGtkToolbar::Rebuild()
{
    // Changes that come while the list is in use collapse into one flag, because a single rebuild
    // reads the model's latest state anyway.
    if (m_bPageListInUse)
    {
        m_bRebuildPending = true;
        return;
    }
    m_bRebuildPending = false;
    if (m_pModel == nullptr)
    {
        if (m_pToolbar != nullptr)
            gtk_widget_destroy(m_pToolbar);
        m_pToolbar = nullptr;
        m_vItems.clear();
        return;
    }
    // The GtkToolbar itself is made once and reused; later rebuilds replace only its items.
    if (m_pToolbar == nullptr)
    {
        m_pToolbar = gtk_toolbar_new();
        g_signal_connect(m_pToolbar, "popup-context-menu", G_CALLBACK(OnContextMenu), this);
        gtk_box_pack_start(GTK_BOX(m_pSlot), m_pToolbar, TRUE, TRUE, 0);
    }
    // GTK returns a separate list of the children, so destroying them while walking it is
    // possible. Freeing the list releases only its nodes.
    GList* pOld = gtk_container_get_children(GTK_CONTAINER(m_pToolbar));
    for (GList* p = pOld; p != nullptr; p = p->next)
        gtk_widget_destroy(GTK_WIDGET(p->data));
    g_list_free(pOld);
    m_vItems.clear();

    switch (m_pModel->displayMode())
    {
    case MCToolbar::EDisplayMode::kIconOnly:
        gtk_toolbar_set_style(GTK_TOOLBAR(m_pToolbar), GTK_TOOLBAR_ICONS);
        break;
    case MCToolbar::EDisplayMode::kLabelOnly:
        gtk_toolbar_set_style(GTK_TOOLBAR(m_pToolbar), GTK_TOOLBAR_TEXT);
        break;
    case MCToolbar::EDisplayMode::kIconAndLabel:
        gtk_toolbar_set_style(GTK_TOOLBAR(m_pToolbar), GTK_TOOLBAR_BOTH);
        break;
    }
    // Height in pixels for the images of ordinary and data-mark buttons; the Collect button takes
    // its size from its view.
    const int nIcon = m_pModel->sizeMode() == MCToolbar::ESizeMode::kRegular ? 32 : 24;
    GtkWidget* pPageCombo = nullptr;

    for (const std::shared_ptr<MCToolbarItem>& pModelItem : m_pModel->items())
    {
        const MCToolbarItem& item = *pModelItem;
        const cppstring& sIdentifier = item.itemIdentifier();
        GtkToolItem* pItem = nullptr;
        if (sIdentifier == MCToolbar::ksSeparatorItemIdentifier ||
            sIdentifier == MCToolbar::ksSpaceItemIdentifier ||
            sIdentifier == MCToolbar::ksFlexibleSpaceItemIdentifier)
        {
            // Spaces are separators too, only without the line. The flexible one expands and so
            // pushes the items after it towards the far end.
            pItem = gtk_separator_tool_item_new();
            const bool bLine = sIdentifier == MCToolbar::ksSeparatorItemIdentifier;
            gtk_separator_tool_item_set_draw(GTK_SEPARATOR_TOOL_ITEM(pItem), bLine);
            gtk_tool_item_set_expand(pItem, sIdentifier == MCToolbar::ksFlexibleSpaceItemIdentifier);
        }
        else if (sIdentifier == MCToolbar::ksCustomizeToolbarItemIdentifier)
        {
            pItem = gtk_tool_button_new(nullptr, OwnItemLabel(sIdentifier).c_str());
            g_signal_connect_swapped(
                pItem, "clicked",
                G_CALLBACK(+[](gpointer p) { static_cast<GGtkToolbar*>(p)->RunCustomizeDialog(); }), this);
        }
        else if (item.m_eView == EToolbarItemView::kCollectButton)
        {
            const MCToolbarCollectButtonView& view = m_pController->collectButtonView();
            pItem = gtk_tool_item_new();
            GtkWidget* pButton = gtk_button_new();
            if (GtkWidget* pImage = ImageWidget(view.image(), static_cast<int>(view.m_ButtonFrameSize.y)))
                gtk_button_set_image(GTK_BUTTON(pButton), pImage);
            gtk_button_set_relief(GTK_BUTTON(pButton), GTK_RELIEF_NONE);
            gtk_widget_set_size_request(pButton, static_cast<int>(view.m_ButtonFrameSize.x),
                                        static_cast<int>(view.m_ButtonFrameSize.y));
            // The widget name follows the image, so the button's current look can be told from
            // outside by name.
            gtk_widget_set_name(pButton, UTF8(view.image()).c_str());
            SetTag(pButton, view.m_nTag);
            NameForScreenReaders(pButton, item.m_sLabel, item.m_sToolTip);
            g_signal_connect(pButton, "clicked", G_CALLBACK(OnItemClicked), m_pController);
            // Both the view and the toolbar item can disable the button; it is usable only when
            // they agree.
            gtk_widget_set_sensitive(pButton, view.isEnabled() && item.m_bEnabled);
            gtk_container_add(GTK_CONTAINER(pItem), pButton);
        }
        else if (item.m_eView == EToolbarItemView::kPageSelector)
        {
            const MCToolbarPageSelectorView& view = m_pController->litePageSelectorView();
            pItem = gtk_tool_item_new();
            GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
            GtkWidget* pCombo = gtk_combo_box_text_new();
            m_bFillingPages = true;
            // Rows go in the order of the menu, because OnPageChosen uses the row number as the
            // index into that same menu.
            for (const MCMenuItem& page : view.pagePopUp().m_vItems)
                gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(pCombo), UTF8(page.m_sTitle).c_str());
            gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), static_cast<gint>(view.selectedIndex()));
            m_bFillingPages = false;
            GGtkLongTexts::FitPopUp(GTK_COMBO_BOX(pCombo));
            KeepWidthToTitles(pCombo, static_cast<int>(item.m_MinSize.x), static_cast<int>(item.m_MaxSize.x));
            // Remembered so that its width can be fitted after the loop, when the toolbar is
            // complete.
            pPageCombo = pCombo;
            gtk_widget_set_sensitive(pCombo, view.isPopUpEnabled());
            auto* pData = new SPageCombo{this, m_pController, &m_bFillingPages};
            // This closure owns the shared data. The popup handler below only borrows it and must
            // not free it.
            g_signal_connect_data(
                pCombo, "changed", G_CALLBACK(OnPageChosen), pData,
                [](gpointer p, GClosure*) { delete static_cast<SPageCombo*>(p); }, GConnectFlags(0));
            g_signal_connect(pCombo, "notify::popup-shown", G_CALLBACK(OnPagePopupShown), pData);
            GtkWidget* pNext = gtk_button_new_from_icon_name("go-next", GTK_ICON_SIZE_SMALL_TOOLBAR);
            gtk_widget_set_tooltip_text(pNext, Text(L"IDSX_TOOLBAR_NEXT_PAGE_TOOLTIP").c_str());
            gtk_widget_set_sensitive(pNext, view.isLiteButtonEnabled());
            g_signal_connect(pNext, "clicked", G_CALLBACK(OnNextPage), m_pController);
            gtk_box_pack_start(GTK_BOX(pBox), pCombo, TRUE, TRUE, 0);
            gtk_box_pack_start(GTK_BOX(pBox), pNext, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(pItem), pBox);
        }
        else if (item.m_eView == EToolbarItemView::kDataMarkButton)
        {
            pItem = gtk_tool_item_new();
            GtkWidget* pButton = gtk_button_new();
            if (GtkWidget* pImage = ImageWidget(item.m_sImageName, nIcon))
                gtk_button_set_image(GTK_BUTTON(pButton), pImage);
            else
                gtk_button_set_label(GTK_BUTTON(pButton), UTF8(item.m_sLabel).c_str());
            gtk_widget_set_size_request(pButton, static_cast<int>(item.m_MinSize.x),
                                        static_cast<int>(item.m_MinSize.y));
            SetTag(pButton, item.m_nTag);
            NameForScreenReaders(pButton, item.m_sLabel, item.m_sToolTip);
            // Zeroed, so that it reads as "not pressed yet" until the first press. The button
            // frees it.
            g_object_set_data_full(G_OBJECT(pButton), kPressKey, g_new0(uint64_t, 1), g_free);
            g_signal_connect(pButton, "pressed", G_CALLBACK(OnDataMarkPressed), nullptr);
            g_signal_connect(pButton, "clicked", G_CALLBACK(OnDataMarkClicked), m_pController);
            gtk_widget_set_sensitive(pButton, item.m_bEnabled);
            gtk_container_add(GTK_CONTAINER(pItem), pButton);
        }
        else
        {
            // A null image is accepted here; the button then has only its label to show.
            pItem = gtk_tool_button_new(ImageWidget(item.m_sImageName, nIcon), UTF8(item.m_sLabel).c_str());
            SetTag(pItem, item.m_nTag);
            g_signal_connect(pItem, "clicked", G_CALLBACK(OnItemClicked), m_pController);
            gtk_widget_set_sensitive(GTK_WIDGET(pItem), item.m_bEnabled);
        }
        if (!item.m_sToolTip.empty())
            gtk_tool_item_set_tooltip_text(pItem, UTF8(item.m_sToolTip).c_str());
        SetMenuForm(pItem, item, m_pController);
        gtk_toolbar_insert(GTK_TOOLBAR(m_pToolbar), pItem, -1);
        // Recorded in toolbar order for ItemWidget. The toolbar owns the widgets, and these are
        // plain pointers cleared at the next rebuild.
        m_vItems.emplace_back(sIdentifier, GTK_WIDGET(pItem));
    }
    gtk_widget_show_all(m_pToolbar);
    // Measured last, once the combo sits in the shown toolbar and has the style it is displayed
    // with.
    if (pPageCombo != nullptr)
        FitWidthToTitles(pPageCombo);
}

// Lets the user add, remove and reorder items in a modal window. Each button changes the model at
// once and the list is then read back from it, so there is nothing to apply at the end and Done
// merely closes the window.
void GGtkToolbar::RunCustomizeDialog()
{
    if (m_pModel == nullptr)
        return;
    GtkWidget* pDialog = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(pDialog), Text(L"IDSX_TOOLBAR_CUSTOMIZE_TITLE").c_str());
    gtk_window_set_modal(GTK_WINDOW(pDialog), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(pDialog), 320, 360);
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(pBox), 8);
    GtkWidget* pList = gtk_list_box_new();
    GtkWidget* pScroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(pScroller), pList);
    gtk_widget_set_vexpand(pScroller, TRUE);
    GtkWidget* pAllowed = gtk_combo_box_text_new();
    GtkWidget* pButtons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);

    struct SCustomize
    {
        GGtkToolbar* m_pThis;
        GtkWidget* m_pList;
        GtkWidget* m_pAllowed;
        // Runs parallel to the rows of the m_pAllowed combo: entry n is the identifier behind row
        // n. Refresh must always fill the two together.
        std::vector<cppstring> m_vAllowed;
    };
    auto* pState = new SCustomize{this, pList, pAllowed, {}};
    // The dialog owns the state, which therefore stays valid for the button handlers until the
    // dialog is destroyed at the end.
    g_object_set_data_full(G_OBJECT(pDialog), "tallyscope-customize", pState,
                           [](gpointer p) { delete static_cast<SCustomize*>(p); });

    // Static and without captures, like the helpers below, because the button callbacks are plain
    // function pointers and cannot capture a local lambda. What they need comes in through
    // SCustomize.
    static const auto Label = [](GGtkToolbar* pThis, const cppstring& sIdentifier)
    {
        const std::string sOwn = OwnItemLabel(sIdentifier);
        if (!sOwn.empty())
            return sOwn;
        // For the controller's items the palette label is shown; an identifier without a record or
        // item is shown as it stands.
        MCToolbarItemRecord* pRecord = pThis->m_pController->toolbarItemRecord(sIdentifier);
        return pRecord != nullptr && pRecord->toolbarItem ? UTF8(pRecord->toolbarItem->m_sPaletteLabel)
                                                          : UTF8(sIdentifier);
    };
    // Rebuilds both lists from the model. This loses the selected row, so each button handler
    // calls Select afterwards.
    static const auto Refresh = [](SCustomize* p)
    {
        GList* pRows = gtk_container_get_children(GTK_CONTAINER(p->m_pList));
        for (GList* q = pRows; q != nullptr; q = q->next)
            gtk_widget_destroy(GTK_WIDGET(q->data));
        g_list_free(pRows);
        const std::vector<cppstring> vShown = p->m_pThis->m_pModel->arrangement();
        for (const cppstring& sIdentifier : vShown)
            gtk_list_box_insert(GTK_LIST_BOX(p->m_pList),
                                gtk_label_new(Label(p->m_pThis, sIdentifier).c_str()), -1);
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(p->m_pAllowed));
        p->m_vAllowed.clear();
        for (const cppstring& sIdentifier :
             p->m_pThis->m_pController->toolbarAllowedItemIdentifiers(*p->m_pThis->m_pModel))
        {
            const bool bOwn = !OwnItemLabel(sIdentifier).empty();
            // The toolbar's own items may be used repeatedly and are always offered; one of the
            // controller's items is offered only while it is not on the toolbar.
            if (!bOwn && std::find(vShown.begin(), vShown.end(), sIdentifier) != vShown.end())
                continue;
            // An identifier the controller has no record for could not be turned into an item, so
            // it is not offered.
            if (!bOwn && p->m_pThis->m_pController->toolbarItemRecord(sIdentifier) == nullptr)
                continue;
            p->m_vAllowed.push_back(sIdentifier);
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(p->m_pAllowed),
                                           Label(p->m_pThis, sIdentifier).c_str());
        }
        // With nothing left to offer there is no row 0, the combo stays without a choice, and the
        // Add button then does nothing.
        gtk_combo_box_set_active(GTK_COMBO_BOX(p->m_pAllowed), 0);
        gtk_widget_show_all(p->m_pList);
    };
    static const auto Selected = [](SCustomize* p)
    {
        GtkListBoxRow* pRow = gtk_list_box_get_selected_row(GTK_LIST_BOX(p->m_pList));
        return pRow != nullptr ? gtk_list_box_row_get_index(pRow) : -1;
    };
    // An index outside the list, including -1, finds no row and leaves the selection as it is.
    static const auto Select = [](SCustomize* p, int nIndex)
    {
        if (GtkListBoxRow* pRow = gtk_list_box_get_row_at_index(GTK_LIST_BOX(p->m_pList), nIndex))
            gtk_list_box_select_row(GTK_LIST_BOX(p->m_pList), pRow);
    };
    const auto AddButton = [&](const wchar_t* pKey, const char* pName, GCallback callback)
    {
        GtkWidget* pButton = gtk_button_new_with_label(Text(pKey).c_str());
        gtk_widget_set_name(pButton, pName);
        g_signal_connect(pButton, "clicked", callback, pState);
        gtk_box_pack_start(GTK_BOX(pButtons), pButton, FALSE, FALSE, 0);
    };
    AddButton(L"IDSX_TOOLBAR_CUSTOMIZE_ADD", "add",
              G_CALLBACK(+[](GtkWidget*, gpointer q)
                         {
                             auto* p = static_cast<SCustomize*>(q);
                             const gint nChoice = gtk_combo_box_get_active(GTK_COMBO_BOX(p->m_pAllowed));
                             if (nChoice < 0 || static_cast<size_t>(nChoice) >= p->m_vAllowed.size())
                                 return;
                             const int nAt = Selected(p);
                             // Inserts after the selected row, so row 2 gives index 3; with no
                             // selection the item goes to the end.
                             const size_t nIndex = nAt >= 0 ? static_cast<size_t>(nAt) + 1
                                                            : p->m_pThis->m_pModel->items().size();
                             p->m_pThis->m_pModel->insertItemWithItemIdentifier(
                                 p->m_vAllowed[static_cast<size_t>(nChoice)], nIndex);
                             Refresh(p);
                             Select(p, static_cast<int>(nIndex));
                         }));
    AddButton(
        L"IDSX_TOOLBAR_CUSTOMIZE_REMOVE", "remove",
        G_CALLBACK(+[](GtkWidget*, gpointer q)
                   {
                       auto* p = static_cast<SCustomize*>(q);
                       const int nAt = Selected(p);
                       if (nAt < 0)
                           return;
                       p->m_pThis->m_pModel->removeItemAtIndex(static_cast<size_t>(nAt));
                       Refresh(p);
                       // Selects the item that moved into the gap, or the new last one. Removing
                       // row 2 of 3 leaves 2 items and selects min(2, 1) = 1; removing the only
                       // item gives -1 and selects nothing.
                       Select(p, std::min(nAt, static_cast<int>(p->m_pThis->m_pModel->items().size()) - 1));
                   }));
    AddButton(L"IDSX_TOOLBAR_CUSTOMIZE_UP", "up",
              G_CALLBACK(+[](GtkWidget*, gpointer q)
                         {
                             auto* p = static_cast<SCustomize*>(q);
                             const int nAt = Selected(p);
                             // Covers both no selection, -1, and the first row, which cannot go
                             // higher.
                             if (nAt <= 0)
                                 return;
                             p->m_pThis->m_pModel->moveItem(static_cast<size_t>(nAt),
                                                            static_cast<size_t>(nAt - 1));
                             Refresh(p);
                             // The selection follows the moved item, so repeated clicks carry it
                             // further.
                             Select(p, nAt - 1);
                         }));
    AddButton(L"IDSX_TOOLBAR_CUSTOMIZE_DOWN", "down",
              G_CALLBACK(+[](GtkWidget*, gpointer q)
                         {
                             auto* p = static_cast<SCustomize*>(q);
                             const int nAt = Selected(p);
                             // The last row cannot go lower: with 4 items, row 3 gives 3 + 1 >= 4
                             // and nothing is moved.
                             if (nAt < 0 || nAt + 1 >= static_cast<int>(p->m_pThis->m_pModel->items().size()))
                                 return;
                             p->m_pThis->m_pModel->moveItem(static_cast<size_t>(nAt),
                                                            static_cast<size_t>(nAt + 1));
                             Refresh(p);
                             Select(p, nAt + 1);
                         }));
    GtkWidget* pDone = gtk_button_new_with_label(Text(L"IDSX_TOOLBAR_CUSTOMIZE_DONE").c_str());
    gtk_widget_set_name(pDone, "done");
    g_signal_connect(pDone, "clicked",
                     G_CALLBACK(+[](GtkWidget*, gpointer) { TallyscopeAppController::stopModalWithCode(1); }),
                     nullptr);
    gtk_box_pack_end(GTK_BOX(pButtons), pDone, FALSE, FALSE, 0);

    gtk_box_pack_start(GTK_BOX(pBox), pScroller, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(pBox), pAllowed, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pBox), pButtons, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(pDialog), pBox);
    // The first fill comes before the contents are shown and uses the same path as every later
    // change.
    Refresh(pState);
    gtk_widget_show_all(pBox);
    // Runs until the modal session is stopped, as Done does; the local widgets and the state stay
    // in use all that time, so the dialog may be destroyed only after this returns.
    TallyscopeAppController::runModalForWindow(GTK_WINDOW(pDialog));
    gtk_widget_destroy(pDialog);
}
