/*
 * Finds a menu item's zero-based position among its parent menu shell's children, freeing the
 * temporary list but not the widgets.
 */
#include "Platform/UI/GMenuItemIndex.h"

int32_t IndexInParentMenu(GtkWidget* pItem)
{
    GtkWidget* pParent = pItem != nullptr ? gtk_widget_get_parent(pItem) : nullptr;
    if (pParent == nullptr || !GTK_IS_MENU_SHELL(pParent))
        return -1;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pParent));
    const gint nIndex = g_list_index(pChildren, pItem);
    g_list_free(pChildren);
    return static_cast<int32_t>(nIndex);
}
