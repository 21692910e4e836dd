#include "Platform/UI/GGtkDisplay.h"

#include <gtk/gtk.h>

bool GGtkDisplay::Open()
{
    if (gdk_display_get_default() != nullptr)
        return true;
    // Before any display opens; GTK itself is initialised once, and opens the display named by the
    // environment again when the last one was closed.
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != FALSE && gdk_display_get_default() != nullptr;
}

bool GGtkDisplay::IsOpen()
{
    return gdk_display_get_default() != nullptr;
}

GtkWindow* GGtkDisplay::ModalWindow()
{
    GtkWidget* pGrab = gtk_grab_get_current();
    if (pGrab == nullptr)
        return nullptr;
    GtkWidget* pTop = gtk_widget_get_toplevel(pGrab);
    return GTK_IS_WINDOW(pTop) ? GTK_WINDOW(pTop) : nullptr;
}
