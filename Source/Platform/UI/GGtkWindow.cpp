/*
 * Wraps a GtkWindow in small calls that each check the pointer first, so an object made on null,
 * or one already closed, does nothing and answers with defaults. The constructor's reference keeps
 * the GtkWindow's memory valid until Close or the destructor gives it back. State that only GDK
 * knows comes through the GdkWindow, which exists only once the window is realized. Centring goes
 * from GShellServices' usable area through CentreOn, which measures the window with Frame.
 */
#include "Platform/UI/GGtkWindow.h"

#include "Pages/Types/GDeviceRect.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

namespace
{
GdkWindowState State(GtkWindow* pWindow)
{
    // Null until the window is realized; the state then reads as no flags, so IsIconified and
    // IsFullscreen answer false.
    GdkWindow* pGdkWindow = pWindow != nullptr ? gtk_widget_get_window(GTK_WIDGET(pWindow)) : nullptr;
    return pGdkWindow != nullptr ? gdk_window_get_state(pGdkWindow) : GdkWindowState(0);
}
} // namespace

GGtkWindow::GGtkWindow(GtkWindow* pWindow) : m_pWindow(pWindow)
{
    if (m_pWindow != nullptr)
        g_object_ref(m_pWindow);
}

GGtkWindow::~GGtkWindow()
{
    if (m_pWindow != nullptr)
        g_object_unref(m_pWindow);
}

bool GGtkWindow::IsVisible() const
{
    return m_pWindow != nullptr && gtk_widget_get_visible(GTK_WIDGET(m_pWindow));
}

bool GGtkWindow::IsIconified() const
{
    return (State(m_pWindow) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool GGtkWindow::IsMaximized() const
{
    return m_pWindow != nullptr && gtk_window_is_maximized(m_pWindow);
}

bool GGtkWindow::IsFullscreen() const
{
    return (State(m_pWindow) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

void GGtkWindow::ToggleFullscreen()
{
    if (m_pWindow == nullptr)
        return;
    // The window manager carries out the request, so IsFullscreen changes only when GDK reports
    // the new state, not on return.
    if (IsFullscreen())
        gtk_window_unfullscreen(m_pWindow);
    else
        gtk_window_fullscreen(m_pWindow);
}

void GGtkWindow::Present()
{
    if (m_pWindow != nullptr)
        gtk_window_present(m_pWindow);
}

void GGtkWindow::Hide()
{
    if (m_pWindow != nullptr)
        gtk_widget_hide(GTK_WIDGET(m_pWindow));
}

void GGtkWindow::ClearFocus()
{
    if (m_pWindow != nullptr)
        gtk_window_set_focus(m_pWindow, nullptr);
}

void GGtkWindow::Close()
{
    if (m_pWindow == nullptr)
        return;
    // Destroying makes GTK drop its own reference; ours goes after it, so the object stays valid
    // throughout the call. The null then keeps the destructor from releasing a second time.
    gtk_widget_destroy(GTK_WIDGET(m_pWindow));
    g_object_unref(m_pWindow);
    m_pWindow = nullptr;
}

SWindowFrame GGtkWindow::Frame() const
{
    SWindowFrame frame;
    if (m_pWindow == nullptr)
        return frame;
    gtk_window_get_position(m_pWindow, &frame.x, &frame.y);
    gtk_window_get_size(m_pWindow, &frame.width, &frame.height);
    return frame;
}

void GGtkWindow::SetFrame(const SWindowFrame& frame)
{
    if (m_pWindow == nullptr)
        return;
    gtk_window_move(m_pWindow, frame.x, frame.y);
    // GTK takes only positive sizes, so a frame with a zero or negative side moves the window and
    // leaves its size.
    if (frame.width > 0 && frame.height > 0)
        gtk_window_resize(m_pWindow, frame.width, frame.height);
}

void GGtkWindow::Centre()
{
    if (m_pWindow == nullptr)
        return;
    GDeviceRect screen;
    GDeviceRect usable;
    GShellServices::Get().GetMainScreen(&screen, &usable);
    CentreOn(usable);
}

void GGtkWindow::CentreOn(const GDeviceRect& area)
{
    if (m_pWindow == nullptr)
        return;
    const SWindowFrame frame = Frame();
    // With left 100, an area width of 1000 and a window width of 400, x is 100 + 600 / 2 = 400. A
    // window wider than the area, say 1200, gets 100 - 200 / 2 = 0 and overhangs both sides
    // equally.
    gtk_window_move(m_pWindow, area.left + (area.Width() - frame.width) / 2,
                    area.top + (area.Height() - frame.height) / 2);
}

void GGtkWindow::SetTitle(const cppstring& sTitle)
{
    if (m_pWindow != nullptr)
        gtk_window_set_title(m_pWindow, QBXStringConversion::utf8StringWithCppString(sTitle).c_str());
}

cppstring GGtkWindow::Title() const
{
    // The string belongs to GTK and must not be freed; it is null while no title is set, which
    // becomes an empty string here.
    const char* pTitle = m_pWindow != nullptr ? gtk_window_get_title(m_pWindow) : nullptr;
    return pTitle != nullptr ? QBXStringConversion::cppString(pTitle) : cppstring();
}

void GGtkWindow::SetNeedsDisplay()
{
    if (m_pWindow != nullptr)
        gtk_widget_queue_draw(GTK_WIDGET(m_pWindow));
}

void GGtkWindow::Display()
{
    GdkWindow* pGdkWindow = m_pWindow != nullptr ? gtk_widget_get_window(GTK_WIDGET(m_pWindow)) : nullptr;
    if (pGdkWindow == nullptr)
        return;
    // Redraws at once, also while the main thread is busy; deprecated in GTK 3, still the one way.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(pGdkWindow, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
