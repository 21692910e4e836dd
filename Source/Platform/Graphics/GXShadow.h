#pragma once

#include <cairo.h>

// The drop shadow of a pen. Cairo has none: what is drawn between Begin and End goes into a group, and End
// puts the group's blurred coverage under it, offset right and down in translucent black, before the group
// itself. Shadows nest with the graphics state like any group.
class GXShadow
{
public:
    GXShadow() = delete;

    // In points; the blur radius is the deviation of the Gaussian that the blur comes near.
    static constexpr double kfOffsetX = 2.5;
    static constexpr double kfOffsetY = 2.5;
    static constexpr double kfBlurRadius = 1.6;
    static constexpr double kfOpacity = 1.0 / 3.0;

    static void Begin(cairo_t* pCairo);
    static void End(cairo_t* pCairo);

    // Three passes of a box of nRadius pixels either side, along the rows and then the columns of an A8
    // image; pixels beyond the edges count as clear.
    static void BlurAlpha(unsigned char* pData, int nWidth, int nHeight, int nStride, int nRadius);
};
