#include "Platform/UI/GGtkMenus.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <cwctype>

namespace
{
struct SActivation
{
    const MCMenu* m_pMenu;
    const MCMenuItem* m_pItem;
    GGtkMenus::Chosen m_Chosen;
};

void Activated(GtkMenuItem*, gpointer pData)
{
    const auto* pActivation = static_cast<const SActivation*>(pData);
    pActivation->m_Chosen(*pActivation->m_pMenu, *pActivation->m_pItem);
}

void FreeActivation(gpointer pData, GClosure*)
{
    delete static_cast<SActivation*>(pData);
}

std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}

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
    if (item.m_sKeyEquivalent.empty())
        return false;
    bool bShift = false;
    *pKey = KeyOfEquivalent(item.m_sKeyEquivalent, &bShift);
    unsigned nModifiers = bShift ? GDK_SHIFT_MASK : 0;
    if ((item.m_nModifierMask & kKeyModifierCommand) != 0)
        nModifiers |= GDK_CONTROL_MASK;
    if ((item.m_nModifierMask & kKeyModifierOption) != 0)
        nModifiers |= GDK_MOD1_MASK;
    if ((item.m_nModifierMask & kKeyModifierControl) != 0)
        nModifiers |= GDK_SUPER_MASK;
    if ((item.m_nModifierMask & kKeyModifierShift) != 0)
        nModifiers |= GDK_SHIFT_MASK;
    *pModifiers = nModifiers;
    return *pKey != 0;
}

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

void GGtkMenus::Fill(GtkMenuShell* pShell, const MCMenu& menu, GtkAccelGroup* pAccelerators, Chosen chosen)
{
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
            pWidget = gtk_menu_item_new_with_label(UTF8(item.m_sTitle).c_str());
            if (item.m_pSubmenu)
            {
                GtkWidget* pSubmenu = gtk_menu_new();
                Fill(GTK_MENU_SHELL(pSubmenu), *item.m_pSubmenu, pAccelerators, chosen);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(pWidget), pSubmenu);
            }
            else
            {
                g_signal_connect_data(pWidget, "activate", G_CALLBACK(Activated),
                                      new SActivation{&menu, &item, chosen}, FreeActivation,
                                      GConnectFlags(0));
                unsigned nKey = 0;
                unsigned nModifiers = 0;
                if (pAccelerators != nullptr && Accelerator(item, &nKey, &nModifiers))
                    gtk_widget_add_accelerator(pWidget, "activate", pAccelerators, nKey,
                                               static_cast<GdkModifierType>(nModifiers), GTK_ACCEL_VISIBLE);
            }
        }
        gtk_widget_show(pWidget);
        gtk_menu_shell_append(pShell, pWidget);
    }
}

MCMenu GGtkMenus::ModelOfMenuBar(GtkMenuShell* pShell)
{
    MCMenu menuBar;
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pItems; p != nullptr; p = p->next)
    {
        if (!GTK_IS_MENU_ITEM(p->data))
            continue;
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
