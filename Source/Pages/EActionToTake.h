#pragma once

#include <cstdint>

// What a press and drag in an element area do.
enum EActionToTake : int32_t
{
    kActionNone = -2,
    kActionMove = -1,
    kActionResizeTopLeft = 0,
    kActionResizeTopRight = 1,
    kActionResizeTop = 2,
    kActionResizeBottomLeft = 3,
    kActionResizeBottomRight = 4,
    kActionResizeBottom = 5,
    kActionResizeLeft = 6,
    kActionResizeRight = 7,
    kActionClose = 8,
    // The element handles the mouse in the area itself.
    kActionHandledByElement = 9,
};
