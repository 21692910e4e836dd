/*
 * Applies a change to a widget and its descendants through one recursive walk, which takes a
 * callback that decides per widget whether to act. The upward search by type name is the one
 * function that follows parents instead.
 */
#include "Platform/UI/GGtkEnabling.h"

#include <gtk/gtk.h>

#include <cstring>
#include <functional>

namespace
{
// A control has an enabled state of its own: buttons, combo boxes and every widget that holds no others.
bool AnswersSetEnabled(GtkWidget* pWidget)
{
    // Buttons, combo boxes and tree views are containers in GTK too, so they are named here;
    // otherwise enabling would pass them over.
    return !GTK_IS_CONTAINER(pWidget) || GTK_IS_BUTTON(pWidget) || GTK_IS_COMBO_BOX(pWidget) ||
           GTK_IS_TREE_VIEW(pWidget);
}

void Walk(GtkWidget* pWidget, const std::function<void(GtkWidget*)>& visit)
{
    visit(pWidget);
    if (!GTK_IS_CONTAINER(pWidget))
        return;
    // This returns a new list without a container's internal children, so those are not visited.
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
    for (GList* p = pChildren; p != nullptr; p = p->next)
        Walk(GTK_WIDGET(p->data), visit);
    g_list_free(pChildren);
}
} // namespace

void GGtkEnabling::enableSubControls(GtkWidget* pWidget, bool bEnable)
{
    Walk(pWidget,
         [bEnable](GtkWidget* p)
         {
             if (AnswersSetEnabled(p))
                 gtk_widget_set_sensitive(p, bEnable);
         });
}

void GGtkEnabling::hideSubControls(GtkWidget* pWidget, bool bHide)
{
    Walk(pWidget, [bHide](GtkWidget* p) { gtk_widget_set_visible(p, !bHide); });
}

void GGtkEnabling::setControlsHidden(GtkWidget* pWidget, bool bHidden, const char* pClassName,
                                     bool bRefreshing)
{
    Walk(pWidget,
         [=](GtkWidget* p)
         {
             // The name is that of the widget's own type, so a widget of a derived type does not
             // match.
             if (std::strcmp(G_OBJECT_TYPE_NAME(p), pClassName) != 0)
                 return;
             gtk_widget_set_visible(p, !bHidden);
             if (bRefreshing)
                 gtk_widget_queue_draw(p);
         });
}

GtkWidget* GGtkEnabling::superviewWithClassName(GtkWidget* pWidget, const char* pClassName)
{
    for (GtkWidget* p = gtk_widget_get_parent(pWidget); p != nullptr; p = gtk_widget_get_parent(p))
    {
        if (std::strcmp(G_OBJECT_TYPE_NAME(p), pClassName) == 0)
            return p;
    }
    return nullptr;
}
