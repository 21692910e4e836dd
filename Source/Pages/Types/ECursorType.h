#pragma once

#include <cstdint>

// The cursor a page object asks the platform for; numbers without a cursor of their own show the arrow.
enum ECursorType : int32_t
{
    kCursorArrow = 0,
};
