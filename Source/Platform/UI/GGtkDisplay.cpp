#include "Platform/UI/GGtkDisplay.h"

#include <gtk/gtk.h>

bool GGtkDisplay::Open()
{
    static const bool bOpen = []
    {
        gdk_set_allowed_backends("x11");
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    return bOpen;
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
