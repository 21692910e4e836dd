#pragma once

#include <cstdint>

// What a drag source allows and a drop performs; 0 is no operation.
enum EDragSourceOperation : int32_t
{
    kDragOperationNone = 0,
    kDragOperationCopy = 1,
    kDragOperationLink = 2,
    kDragOperationGeneric = 3,
    kDragOperationPrivate = 4,
    kDragOperationMove = 5,
    kDragOperationDelete = 6,
};
