/*
 * Turns screen points and rectangles between top-down and bottom-up coordinates by subtracting y
 * from a monitor height. The public calls differ only in which height they look up, and all end in
 * FlipPoint or FlipRect, which hold the arithmetic.
 */
#include "Platform/UI/GGtkWindow.h"

#include <gtk/gtk.h>

namespace
{
double MonitorHeight(GdkMonitor* pMonitor)
{
    if (pMonitor == nullptr)
        return 0.0;
    GdkRectangle geometry;
    gdk_monitor_get_geometry(pMonitor, &geometry);
    return geometry.height;
}

double PrimaryScreenHeight()
{
    GdkDisplay* pDisplay = gdk_display_get_default();
    if (pDisplay == nullptr)
        return 0.0;
    // A display may name no primary monitor, so the first one stands in for it.
    GdkMonitor* pMonitor = gdk_display_get_primary_monitor(pDisplay);
    if (pMonitor == nullptr && gdk_display_get_n_monitors(pDisplay) > 0)
        pMonitor = gdk_display_get_monitor(pDisplay, 0);
    return MonitorHeight(pMonitor);
}
} // namespace

SRealPoint GGtkWindow::FlipPoint(const SRealPoint& point, double fScreenHeight)
{
    return SRealPoint{point.x, fScreenHeight - point.y};
}

SXSystemRect GGtkWindow::FlipRect(const SXSystemRect& rect, double fScreenHeight)
{
    // The height comes off too, since the origin moves to the opposite edge: with a screen height
    // of 1080, y 100 and height 50 give 930. Flipping again gives 1080 - 930 - 50 = 100, so the
    // same call converts both ways.
    return SXSystemRect{rect.x, fScreenHeight - rect.y - rect.height, rect.width, rect.height};
}

SRealPoint GGtkWindow::flippedScreenPoint(const SRealPoint& point)
{
    return FlipPoint(point, PrimaryScreenHeight());
}

SXSystemRect GGtkWindow::flippedScreenRect(const SXSystemRect& rect)
{
    return FlipRect(rect, PrimaryScreenHeight());
}

SRealPoint GGtkWindow::windowFlippedScreenPoint(const SRealPoint& point) const
{
    // Before the window is realized the height is 0, and y just changes sign.
    GdkWindow* pWindow = m_pWindow != nullptr ? gtk_widget_get_window(GTK_WIDGET(m_pWindow)) : nullptr;
    return FlipPoint(point, pWindow != nullptr ? MonitorHeight(gdk_display_get_monitor_at_window(
                                                     gdk_window_get_display(pWindow), pWindow))
                                               : 0.0);
}

SXSystemRect GGtkWindow::windowFlippedScreenRect(const SXSystemRect& rect) const
{
    GdkWindow* pWindow = m_pWindow != nullptr ? gtk_widget_get_window(GTK_WIDGET(m_pWindow)) : nullptr;
    return FlipRect(rect, pWindow != nullptr ? MonitorHeight(gdk_display_get_monitor_at_window(
                                                   gdk_window_get_display(pWindow), pWindow))
                                             : 0.0);
}
