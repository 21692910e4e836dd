#include "Platform/UI/GGtkDisplay.h"

#include <gtk/gtk.h>

#include <clocale>

bool GGtkDisplay::Open()
{
    if (gdk_display_get_default() != nullptr)
        return true;
    // Before any display opens; GTK itself is initialised once, and opens the display named by the
    // environment again when the last one was closed.
    gdk_set_allowed_backends("x11");
    const bool bInitialised = gtk_init_check(nullptr, nullptr) != FALSE;
    // GTK has given the process the desktop's locale; its numbers stay classic, "." as decimal point, for
    // whatever else the program and its libraries format or read.
    std::setlocale(LC_NUMERIC, "C");
    return bInitialised && gdk_display_get_default() != nullptr;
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
