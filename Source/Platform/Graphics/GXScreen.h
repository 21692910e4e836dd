#pragma once

#include "Pages/GDeviceRect.h"

// The screens of the display GDK has open, in points with the origin at the top left of the whole screen
// area (no display scale factor). Without an open display there is no screen.
class GXScreen
{
public:
    GXScreen() = delete;

    // The main screen, the primary monitor or else the first: its full frame and the part that windows may
    // use (without panels and docks). False, and both rectangles zero, when there is none.
    static bool GetMainScreen(GDeviceRect* pFrame, GDeviceRect* pVisible);
};
