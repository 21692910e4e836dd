#pragma once

#include "Pages/Types/GDeviceRect.h"

#include <optional>
#include <vector>

// One screen: its whole frame and the part windows may use.
struct SXScreen
{
    GDeviceRect m_Frame;
    GDeviceRect m_Visible;
};

// The screens of the display GDK has open, in points with the origin at the top left of the whole screen
// area (no display scale factor). The drawing layer and the main window's placement both take them from
// here, so that they agree. Without an open display the headless main window's frames stand in.
class GXScreen
{
public:
    GXScreen() = delete;

    // The main screen, the primary monitor or else the first: its full frame and the part that windows may
    // use (without panels and docks). Without a display, the headless main window's monitor and visible
    // frames. False, and both rectangles zero, when there is none (no monitor, or no display and no main
    // window or one whose monitor frame is empty).
    static bool GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible);
    // Every screen in the display's order; the main screen alone without a display.
    static std::vector<SXScreen> GetScreens();
    // Screens that stand in for the display's (a test of several screens: the X server has one); the
    // first is the main screen. None: the display's again.
    static void SetScreens(std::optional<std::vector<SXScreen>> vScreens);

private:
    static inline std::optional<std::vector<SXScreen>> s_vScreens;
};
