/*
 * Builds GTK menus from MCMenu models and keeps them in step with each other. Fill makes the
 * widgets, submenus included, and gives each signal handler an SActivation of its own that leads
 * back to the model. Selecting the parent of a submenu updates and refills it if it is dynamic,
 * then runs Validate, which matches widgets to model items by position. Keys pass through
 * Accelerator into GDK terms, and AddAccelerators registers them on the item. KeyOfEvent and
 * ModifiersOfEvent translate in the other direction, from key events.
 */
#include "Platform/UI/GGtkMenus.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

namespace
{
// The item's model and what it reaches. The menus the shell validates are its own, so validation may
// write their titles and states.
struct SActivation
{
    // Both pointers are borrowed, while the callbacks below are copies. Replacing the items of a
    // menu leaves these pointers stale until Fill has made new widgets.
    const MCMenu* m_pMenu;
    const MCMenuItem* m_pItem;
    GGtkMenus::Chosen m_Chosen;
    GGtkMenus::Validation m_Validation;
    GtkAccelGroup* m_pAccelerators;
};

// Holds the id of the item's "activate" handler, which Validate needs to block it.
constexpr const char* kActivateHandler = "tallyscope-activate-handler";

// Reached by a click and by an accelerator alike, as both emit "activate".
void Activated(GtkMenuItem*, gpointer pData)
{
    const auto* pActivation = static_cast<const SActivation*>(pData);
    pActivation->m_Chosen(*pActivation->m_pMenu, *pActivation->m_pItem);
}

// GLib calls this when the handler's closure goes, at the latest with its widget, so each
// SActivation has exactly one owner.
void FreeActivation(gpointer pData, GClosure*)
{
    delete static_cast<SActivation*>(pData);
}

gboolean CanActivateAccelerator(GtkWidget* pWidget, guint, gpointer pData)
{
    const auto* p = static_cast<const SActivation*>(pData);
    const bool bEnabled = p->m_Validation.m_Validate(const_cast<MCMenuItem&>(*p->m_pItem), *p->m_pMenu);
    // Set before answering because a FALSE passes the question on to GTK's own handler, which
    // refuses an insensitive item as well. The signal is sent for insensitive items too, so a
    // later key press can enable the item again.
    gtk_widget_set_sensitive(pWidget, bEnabled);
    return bEnabled;
}

// The item's keys: those with Ctrl, Alt or Super act from anywhere in the window, the item's own shown
// beside its title; a key without them is only shown, as the window gives such keys to its focused
// control first.
void AddAccelerators(GtkWidget* pWidget, const MCMenu& menu, const MCMenuItem& item,
                     GtkAccelGroup* pAccelerators, const GGtkMenus::Chosen& chosen,
                     const GGtkMenus::Validation& validation)
{
    unsigned nOwnKey = 0;
    unsigned nOwnModifiers = 0;
    const bool bHasOwn = GGtkMenus::Accelerator(item, &nOwnKey, &nOwnModifiers);
    const std::vector<std::pair<unsigned, unsigned>> vKeys = GGtkMenus::Accelerators(item);
    // An own key without Ctrl, Alt or Super (page up, as the other platform reads "Cmd+PgUp") that the menu
    // file also binds with them shows as the key that acts from anywhere.
    if (bHasOwn && GGtkMenus::IsPlainKey(nOwnModifiers))
        for (const auto& [nKey, nModifiers] : vKeys)
            if (nKey == nOwnKey && !GGtkMenus::IsPlainKey(nModifiers))
            {
                // With an own key of Page Up and a further binding of Ctrl+Page Up, the own key
                // becomes Ctrl+Page Up. The loop below then shows that one, and plain Page Up is
                // neither shown nor registered.
                nOwnModifiers = nModifiers;
                break;
            }
    bool bValidated = false;
    for (const auto& [nKey, nModifiers] : vKeys)
    {
        const bool bOwn = bHasOwn && nKey == nOwnKey && nModifiers == nOwnModifiers;
        if (!GGtkMenus::IsPlainKey(nModifiers))
        {
            // Without the visible flag the key works but doesn't appear beside the title.
            gtk_widget_add_accelerator(pWidget, "activate", pAccelerators, nKey,
                                       static_cast<GdkModifierType>(nModifiers),
                                       bOwn ? GTK_ACCEL_VISIBLE : GtkAccelFlags(0));
            // The signal belongs to the item, not to a single key, so one handler serves all its
            // accelerators.
            if (validation.m_Validate && !bValidated)
                g_signal_connect_data(pWidget, "can-activate-accel", G_CALLBACK(CanActivateAccelerator),
                                      new SActivation{&menu, &item, chosen, validation, pAccelerators},
                                      FreeActivation, GConnectFlags(0));
            bValidated = true;
        }
        else if (bOwn)
        {
            // Writes the key on the label only; nothing is added to the accelerator group.
            GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(pWidget));
            if (pLabel != nullptr && GTK_IS_ACCEL_LABEL(pLabel))
                gtk_accel_label_set_accel(GTK_ACCEL_LABEL(pLabel), nKey,
                                          static_cast<GdkModifierType>(nModifiers));
        }
    }
}

// The parent item of a submenu is selected just before the submenu opens.
void SubmenuSelected(GtkMenuItem* pParent, gpointer pData)
{
    const auto* p = static_cast<const SActivation*>(pData);
    MCMenu& menu = const_cast<MCMenu&>(*p->m_pItem->m_pSubmenu);
    GtkWidget* pSubmenu = gtk_menu_item_get_submenu(pParent);
    if (pSubmenu == nullptr)
        return;
    if (menu.m_bDynamic && p->m_Validation.m_Update)
    {
        // The update may replace the very items the old widgets point at, so Fill must follow at
        // once and Validate only after it. This handler's own data hangs on the parent item, which
        // Fill doesn't destroy.
        p->m_Validation.m_Update(menu);
        GGtkMenus::Fill(GTK_MENU_SHELL(pSubmenu), menu, p->m_pAccelerators, p->m_Chosen, p->m_Validation);
    }
    // Runs for a submenu that isn't dynamic as well, so its states are fresh each time it opens.
    GGtkMenus::Validate(GTK_MENU_SHELL(pSubmenu), menu, p->m_Validation);
}

std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

// Gives the GDK key of a key equivalent, or 0 if GDK knows none. An upper-case letter is returned
// as its small letter with Shift reported apart, so "S" gives the key s and Shift.
unsigned KeyOfEquivalent(const cppstring& sKey, bool* pbShift)
{
    *pbShift = false;
    if (sKey.size() == 1)
    {
        const auto c = static_cast<char32_t>(sKey[0]);
        switch (c)
        {
        case kKeyEquivalentPageUp:
            return GDK_KEY_Page_Up;
        case kKeyEquivalentPageDown:
            return GDK_KEY_Page_Down;
        case kKeyEquivalentLeftArrow:
            return GDK_KEY_Left;
        case kKeyEquivalentRightArrow:
            return GDK_KEY_Right;
        case kKeyEquivalentF5:
            return GDK_KEY_F5;
        case kKeyEquivalentBackspace:
            return GDK_KEY_BackSpace;
        default:
            break;
        }
        if (std::iswupper(static_cast<wint_t>(c)))
        {
            *pbShift = true;
            return gdk_unicode_to_keyval(static_cast<guint32>(std::towlower(static_cast<wint_t>(c))));
        }
        return gdk_unicode_to_keyval(static_cast<guint32>(c));
    }
    // Named keys ("return", "f1") in GDK's spelling.
    std::string sName = UTF8(sKey);
    guint nKey = gdk_keyval_from_name(sName.c_str());
    // GDK's names are case-sensitive: "f1" is unknown and "F1" is found on the second try. Only
    // the first letter is raised.
    if (nKey == GDK_KEY_VoidSymbol && !sName.empty())
    {
        sName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sName[0])));
        nKey = gdk_keyval_from_name(sName.c_str());
    }
    return nKey == GDK_KEY_VoidSymbol ? 0 : nKey;
}
} // namespace

bool GGtkMenus::Accelerator(const MCMenuItem& item, unsigned* pKey, unsigned* pModifiers)
{
    return Accelerator(item.m_sKeyEquivalent, item.m_nModifierMask, pKey, pModifiers);
}

// An empty key equivalent returns before either output is written. Shift may come from the letter
// or from the mask: "Z" with Command, and "z" with Command and Shift, both give the key z with
// Ctrl and Shift.
bool GGtkMenus::Accelerator(const cppstring& sKeyEquivalent, uint32_t nModifierMask, unsigned* pKey,
                            unsigned* pModifiers)
{
    if (sKeyEquivalent.empty())
        return false;
    bool bShift = false;
    *pKey = KeyOfEquivalent(sKeyEquivalent, &bShift);
    unsigned nModifiers = bShift ? GDK_SHIFT_MASK : 0;
    if ((nModifierMask & kKeyModifierCommand) != 0)
        nModifiers |= GDK_CONTROL_MASK;
    if ((nModifierMask & kKeyModifierOption) != 0)
        nModifiers |= GDK_MOD1_MASK;
    if ((nModifierMask & kKeyModifierControl) != 0)
        nModifiers |= GDK_SUPER_MASK;
    if ((nModifierMask & kKeyModifierShift) != 0)
        nModifiers |= GDK_SHIFT_MASK;
    *pModifiers = nModifiers;
    return *pKey != 0;
}

// Duplicates are found after translation, so "S" and "s" with Shift in the mask count as one key.
// Keys GDK doesn't know are left out.
std::vector<std::pair<unsigned, unsigned>> GGtkMenus::Accelerators(const MCMenuItem& item)
{
    std::vector<std::pair<unsigned, unsigned>> vKeys;
    const auto Add = [&vKeys](const cppstring& sKey, uint32_t nMask)
    {
        unsigned nKey = 0;
        unsigned nModifiers = 0;
        if (Accelerator(sKey, nMask, &nKey, &nModifiers) &&
            std::find(vKeys.begin(), vKeys.end(), std::make_pair(nKey, nModifiers)) == vKeys.end())
            vKeys.emplace_back(nKey, nModifiers);
    };
    Add(item.m_sKeyEquivalent, item.m_nModifierMask);
    for (const MCMenuItem::SKey& key : item.m_vOtherKeys)
        Add(key.m_sKeyEquivalent, key.m_nModifierMask);
    return vKeys;
}

bool GGtkMenus::IsPlainKey(unsigned nModifiers)
{
    return (nModifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK)) == 0;
}

// Shift+Ctrl+S arrives as the keyval S and leaves as the key s with Shift and Ctrl, the form
// Accelerator gives.
std::pair<unsigned, unsigned> GGtkMenus::KeyOfEvent(unsigned nKeyval, unsigned nGdkState)
{
    guint nKey = gdk_keyval_to_lower(nKeyval);
    switch (nKey)
    {
    // Shift with Tab types the back tab.
    case GDK_KEY_ISO_Left_Tab:
        nKey = GDK_KEY_Tab;
        break;
    // The keyboards of the system's first platform name the backspace key Delete, and the page takes
    // both as its delete key.
    case GDK_KEY_BackSpace:
    case GDK_KEY_KP_Delete:
        nKey = GDK_KEY_Delete;
        break;
    default:
        break;
    }
    // Drops Caps Lock, Num Lock and the mouse buttons, which would spoil a comparison with an
    // accelerator's modifiers.
    return {nKey, nGdkState & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK)};
}

// Follows the same pairs as Accelerator, backwards: Ctrl with Alt gives the Command and Option
// flags.
uint32_t GGtkMenus::ModifiersOfEvent(unsigned nGdkState)
{
    uint32_t nFlags = 0;
    if ((nGdkState & GDK_CONTROL_MASK) != 0)
        nFlags |= kKeyModifierCommand;
    if ((nGdkState & GDK_MOD1_MASK) != 0)
        nFlags |= kKeyModifierOption;
    if ((nGdkState & (GDK_SUPER_MASK | GDK_MOD4_MASK)) != 0)
        nFlags |= kKeyModifierControl;
    if ((nGdkState & GDK_SHIFT_MASK) != 0)
        nFlags |= kKeyModifierShift;
    return nFlags;
}

// Child and item are paired by position, separators included, so the shell must have been filled
// from this same menu. The walk stops at the end of the shorter of the two. Submenus aren't
// entered; each is validated when it opens.
void GGtkMenus::Validate(GtkMenuShell* pShell, MCMenu& menu, const Validation& validation)
{
    if (!validation.m_Validate)
        return;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pShell));
    size_t i = 0;
    for (GList* p = pChildren; p != nullptr && i < menu.m_vItems.size(); p = p->next, ++i)
    {
        MCMenuItem& item = menu.m_vItems[i];
        GtkWidget* pWidget = GTK_WIDGET(p->data);
        if (item.m_bSeparator)
            continue;
        // Asked first, since the callback may also change the item's title and check mark, which
        // are read below.
        item.m_bEnabled = validation.m_Validate(item, menu);
        gtk_widget_set_sensitive(pWidget, item.m_bEnabled);
        const std::string sTitle = UTF8(item.m_sTitle);
        const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pWidget));
        // An unchanged title is left alone, which spares the label a change signal and a new
        // fitting.
        if (pLabel == nullptr || sTitle != pLabel)
            gtk_menu_item_set_label(GTK_MENU_ITEM(pWidget), sTitle.c_str());
        if (GTK_IS_CHECK_MENU_ITEM(pWidget) &&
            gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pWidget)) != item.m_bChecked)
        {
            // Setting the state activates the item: its command must not run.
            const gulong nHandler = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(pWidget), kActivateHandler));
            if (nHandler != 0)
                g_signal_handler_block(pWidget, nHandler);
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pWidget), item.m_bChecked);
            if (nHandler != 0)
                g_signal_handler_unblock(pWidget, nHandler);
        }
    }
    g_list_free(pChildren);
}

void GGtkMenus::Fill(GtkMenuShell* pShell, const MCMenu& menu, GtkAccelGroup* pAccelerators, Chosen chosen,
                     Validation validation)
{
    // GTK returns a copy of the child list, so destroying the children doesn't disturb the walk.
    GList* pOld = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pOld; p != nullptr; p = p->next)
        gtk_widget_destroy(GTK_WIDGET(p->data));
    g_list_free(pOld);
    if (pAccelerators != nullptr && GTK_IS_MENU(pShell))
        gtk_menu_set_accel_group(GTK_MENU(pShell), pAccelerators);

    for (const MCMenuItem& item : menu.m_vItems)
    {
        GtkWidget* pWidget = nullptr;
        if (item.m_bSeparator)
            pWidget = gtk_separator_menu_item_new();
        else
        {
            const std::string sTitle = UTF8(item.m_sTitle);
            // An item with a submenu becomes a plain item even if it is checkable.
            pWidget = item.m_bCheckable && !item.m_pSubmenu
                          ? gtk_check_menu_item_new_with_label(sTitle.c_str())
                          : gtk_menu_item_new_with_label(sTitle.c_str());
            // Set before the "activate" handler is connected, so no command runs and nothing needs
            // blocking.
            if (GTK_IS_CHECK_MENU_ITEM(pWidget))
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pWidget), item.m_bChecked);
            // Dynamic menus list names the user gave.
            GGtkLongTexts::Fit(pWidget);
            if (item.m_pSubmenu)
            {
                GtkWidget* pSubmenu = gtk_menu_new();
                // The submenu is built completely here, even if dynamic; its items are replaced
                // when it is selected.
                Fill(GTK_MENU_SHELL(pSubmenu), *item.m_pSubmenu, pAccelerators, chosen, validation);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(pWidget), pSubmenu);
                // Without a validation callback nothing is connected, and an update callback alone
                // is never called.
                if (validation.m_Validate)
                    g_signal_connect_data(pWidget, "select", G_CALLBACK(SubmenuSelected),
                                          new SActivation{&menu, &item, chosen, validation, pAccelerators},
                                          FreeActivation, GConnectFlags(0));
            }
            else
            {
                const gulong nHandler =
                    g_signal_connect_data(pWidget, "activate", G_CALLBACK(Activated),
                                          new SActivation{&menu, &item, chosen, validation, pAccelerators},
                                          FreeActivation, GConnectFlags(0));
                g_object_set_data(G_OBJECT(pWidget), kActivateHandler, GSIZE_TO_POINTER(nHandler));
                if (pAccelerators != nullptr)
                    AddAccelerators(pWidget, menu, item, pAccelerators, chosen, validation);
            }
        }
        gtk_widget_show(pWidget);
        gtk_menu_shell_append(pShell, pWidget);
    }
}

// Reads the titles from the widgets into a new model and leaves the shell unchanged.
MCMenu GGtkMenus::ModelOfMenuBar(GtkMenuShell* pShell)
{
    MCMenu menuBar;
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pItems; p != nullptr; p = p->next)
    {
        if (!GTK_IS_MENU_ITEM(p->data))
            continue;
        // An item without a label gets an empty title, so it still takes its place in the model.
        const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(p->data));
        cppstring sTitle = QBXStringConversion::cppString(pLabel != nullptr ? pLabel : "");
        if (sTitle.rfind(L"IDSX_", 0) == 0)
            sTitle = QBXResourceStrings::StringValueForKey(sTitle.c_str());
        MCMenuItem item;
        item.m_sTitle = sTitle;
        item.m_pSubmenu = std::make_unique<MCMenu>(sTitle);
        menuBar.Insert(std::move(item));
    }
    g_list_free(pItems);
    return menuBar;
}
