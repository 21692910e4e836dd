/*
 * Builds a GTK menu out of titles, puts it up at the pointer and returns while it is still open. A
 * heap-allocated SPopup goes to the signal handlers as their data: an item's activation reports
 * the choice through it, and the menu's deactivation queues FinishPopup, which reports the closing
 * and frees menu and SPopup. The popup put up last stays known to Current() until its FinishPopup
 * has run.
 */
#include "Platform/UI/GGtkPopupMenu.h"

#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <memory>

namespace
{
// Outlives the call that made it, so it holds its own copy of the titles. PopUpMenu fills it by
// position: the order of the fields counts.
struct SPopup
{
    GtkMenu* m_pMenu = nullptr;
    GGtkPopupMenu::Chosen m_Chosen;
    GGtkPopupMenu::Closed m_Closed;
    std::vector<cppstring> m_vTitles;
};

SPopup* gpCurrent = nullptr;

void OnActivate(GtkMenuItem* pItem, gpointer pData)
{
    auto* pPopup = static_cast<SPopup*>(pData);
    // The index is the place in the caller's titles: of "Copy", "-", "Paste" with separators,
    // Paste reports 2.
    const int32_t nIndex = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pItem), "index"));
    if (pPopup->m_Chosen)
        pPopup->m_Chosen(SXMenuItem{pPopup->m_vTitles[static_cast<size_t>(nIndex)], nIndex});
}

// A menu deactivates before its item's activate signal runs: the close waits for an idle moment, so the
// choice comes first.
gboolean FinishPopup(gpointer pData)
{
    std::unique_ptr<SPopup> pPopup(static_cast<SPopup*>(pData));
    // Another menu may have come up before this idle call ran, and its pointer must stay. Clearing
    // comes before m_Closed, so that the callback no longer finds this menu in Current().
    if (gpCurrent == pPopup.get())
        gpCurrent = nullptr;
    if (pPopup->m_Closed)
        pPopup->m_Closed();
    gtk_widget_destroy(GTK_WIDGET(pPopup->m_pMenu));
    // Gives back the reference PopUpMenu took.
    g_object_unref(pPopup->m_pMenu);
    // Must not run again: the SPopup is deleted on return.
    return G_SOURCE_REMOVE;
}

void OnDeactivate(GtkMenuShell*, gpointer pData)
{
    g_idle_add(&FinishPopup, pData);
}
} // namespace

bool GGtkPopupMenu::PopUpAtPointer(const std::vector<cppstring>& vTitles, Chosen chosen, Closed closed)
{
    // The -1 matches no index, and without separators a title "-" is an ordinary item.
    return PopUpMenu(vTitles, -1, false, std::move(chosen), std::move(closed));
}

bool GGtkPopupMenu::PopUpAtPointer(const std::vector<cppstring>& vTitles, int32_t nChecked, Chosen chosen,
                                   Closed closed)
{
    return PopUpMenu(vTitles, nChecked, true, std::move(chosen), std::move(closed));
}

bool GGtkPopupMenu::PopUpMenu(const std::vector<cppstring>& vTitles, int32_t nChecked, bool bSeparators,
                              Chosen chosen, Closed closed)
{
    // Neither callback is called after this false.
    if (!GGtkDisplay::IsOpen() || vTitles.empty())
        return false;
    auto* pPopup = new SPopup{GTK_MENU(gtk_menu_new()), std::move(chosen), std::move(closed), vTitles};
    for (size_t i = 0; i < vTitles.size(); ++i)
    {
        if (bSeparators && vTitles[i] == L"-")
        {
            GtkWidget* pSeparator = gtk_separator_menu_item_new();
            gtk_menu_shell_append(GTK_MENU_SHELL(pPopup->m_pMenu), pSeparator);
            gtk_widget_show(pSeparator);
            continue;
        }
        const std::string sTitle = QBXStringConversion::utf8StringWithCppString(vTitles[i]);
        GtkWidget* pItem = nullptr;
        if (static_cast<int32_t>(i) == nChecked)
        {
            pItem = gtk_check_menu_item_new_with_label(sTitle.c_str());
            // Done before "activate" is connected: setting the mark emits that signal, which would
            // pass for a choice.
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pItem), TRUE);
        }
        else
            pItem = gtk_menu_item_new_with_label(sTitle.c_str());
        g_object_set_data(G_OBJECT(pItem), "index", GINT_TO_POINTER(static_cast<int>(i)));
        GGtkLongTexts::Fit(pItem);
        g_signal_connect(pItem, "activate", G_CALLBACK(OnActivate), pPopup);
        gtk_menu_shell_append(GTK_MENU_SHELL(pPopup->m_pMenu), pItem);
        gtk_widget_show(pItem);
    }
    // Our own reference keeps the menu valid until FinishPopup.
    g_object_ref_sink(pPopup->m_pMenu);
    g_signal_connect(pPopup->m_pMenu, "deactivate", G_CALLBACK(OnDeactivate), pPopup);
    gpCurrent = pPopup;
    // GTK hands out a copy of the event, to be freed here.
    GdkEvent* pEvent = gtk_get_current_event();
    if (pEvent != nullptr)
    {
        gtk_menu_popup_at_pointer(pPopup->m_pMenu, pEvent);
        gdk_event_free(pEvent);
        return true;
    }
    // Outside an event (a click handed on later): at the pointer's place on its screen.
    GdkDevice* pPointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkScreen* pScreen = nullptr;
    GdkRectangle at{0, 0, 1, 1};
    gdk_device_get_position(pPointer, &pScreen, &at.x, &at.y);
    // With both anchors north-west, the menu's top left corner goes to the pointer, as far as the
    // screen has room.
    gtk_menu_popup_at_rect(pPopup->m_pMenu, gdk_screen_get_root_window(pScreen), &at, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, nullptr);
    return true;
}

GtkMenu* GGtkPopupMenu::Current()
{
    return gpCurrent != nullptr ? gpCurrent->m_pMenu : nullptr;
}
