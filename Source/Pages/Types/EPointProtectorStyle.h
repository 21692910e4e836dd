#pragma once

#include <cstdint>

// The shape of a data point's marker. 1 to 7 are filled, 8 to 14 the same shapes outlined, 15 and 16 an
// outlined and a filled cross; other values draw nothing.
enum EPointProtectorStyle : int32_t
{
    kPointProtectorNone = 0,
    kPointProtectorCircle = 1,
    kPointProtectorSquare = 2,
    kPointProtectorTriangleUp = 3,
    kPointProtectorDiamond = 4,
    kPointProtectorVerticalBar = 5,
    kPointProtectorHorizontalBar = 6,
    kPointProtectorTriangleDown = 7,
    kPointProtectorOpenCircle = 8,
    kPointProtectorOpenSquare = 9,
    kPointProtectorOpenTriangleUp = 10,
    kPointProtectorOpenDiamond = 11,
    kPointProtectorOpenVerticalBar = 12,
    kPointProtectorOpenHorizontalBar = 13,
    kPointProtectorOpenTriangleDown = 14,
    kPointProtectorOpenCross = 15,
    kPointProtectorCross = 16,
};
