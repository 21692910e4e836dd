#include "Platform/Graphics/GXScreen.h"

#include <gdk/gdk.h>

namespace
{
GDeviceRect ToDeviceRect(const GdkRectangle& r)
{
    return GDeviceRect(r.x, r.y, r.x + r.width, r.y + r.height);
}
} // namespace

bool GXScreen::GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible)
{
    *pFrame = GDeviceRect();
    *pVisible = GDeviceRect();
    GdkDisplay* pDisplay = gdk_display_get_default();
    if (pDisplay == nullptr)
        return false;
    GdkMonitor* pMonitor = gdk_display_get_primary_monitor(pDisplay);
    if (pMonitor == nullptr && gdk_display_get_n_monitors(pDisplay) > 0)
        pMonitor = gdk_display_get_monitor(pDisplay, 0);
    if (pMonitor == nullptr)
        return false;
    GdkRectangle frame;
    GdkRectangle visible;
    gdk_monitor_get_geometry(pMonitor, &frame);
    gdk_monitor_get_workarea(pMonitor, &visible);
    *pFrame = ToDeviceRect(frame);
    *pVisible = ToDeviceRect(visible);
    return true;
}
