/*
 * Reports monitor frames from the first source that applies: the list given to SetScreens, then
 * GDK's default display, then the frames the application services supply. Both queries test the
 * sources in this order, which keeps their answers consistent.
 */
#include "Platform/Graphics/GXScreen.h"

#include "Objects/GApplicationServices.h"

#include <gdk/gdk.h>

namespace
{
// The right and bottom edges are origin plus size: x 100 with width 200 gives right 300.
GDeviceRect ToDeviceRect(const GdkRectangle& r)
{
    return GDeviceRect(r.x, r.y, r.x + r.width, r.y + r.height);
}
} // namespace

bool GXScreen::GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible)
{
    *pFrame = GDeviceRect();
    *pVisible = GDeviceRect();
    if (s_vScreens)
    {
        // A list that is set but empty means no screens at all; it doesn't fall back to the
        // display.
        if (s_vScreens->empty())
            return false;
        *pFrame = s_vScreens->front().m_Frame;
        *pVisible = s_vScreens->front().m_Visible;
        return true;
    }
    GdkDisplay* pDisplay = gdk_display_get_default();
    if (pDisplay == nullptr)
        return GApplicationServices::Get().GetMainScreenFrames(pFrame, pVisible);
    GdkMonitor* pMonitor = gdk_display_get_primary_monitor(pDisplay);
    // GDK may name no primary monitor, so the first one is used.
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

std::vector<SXScreen> GXScreen::GetScreens()
{
    if (s_vScreens)
        return *s_vScreens;
    std::vector<SXScreen> vScreens;
    GdkDisplay* pDisplay = gdk_display_get_default();
    if (pDisplay == nullptr)
    {
        // With no list and no display, GetMainScreen can only ask the application services; if
        // that fails, the result is empty.
        SXScreen screen;
        if (GetMainScreen(&screen.m_Frame, &screen.m_Visible))
            vScreens.push_back(screen);
        return vScreens;
    }
    // Kept in GDK's order, so the primary monitor needn't come first.
    for (int i = 0; i < gdk_display_get_n_monitors(pDisplay); ++i)
    {
        GdkMonitor* pMonitor = gdk_display_get_monitor(pDisplay, i);
        GdkRectangle frame;
        GdkRectangle visible;
        gdk_monitor_get_geometry(pMonitor, &frame);
        gdk_monitor_get_workarea(pMonitor, &visible);
        vScreens.push_back({ToDeviceRect(frame), ToDeviceRect(visible)});
    }
    return vScreens;
}

void GXScreen::SetScreens(std::optional<std::vector<SXScreen>> vScreens)
{
    s_vScreens = std::move(vScreens);
}
