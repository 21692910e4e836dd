#pragma once

#include <cstdint>

// The dash pattern of a pen's lines, in points.
enum ETickStyle : int32_t
{
    kTickStyleNone = 0,
    kTickStyleSolid = 1,
    kTickStyleDash = 2,      // 6 on, 2 off
    kTickStyleDot = 3,       // 2 on, 2 off
    kTickStyleDashDot = 4,   // 6, 2, 2, 2
    kTickStyleDashDotDot = 5 // 6, 2, 2, 2, 2, 2
};
