#pragma once

#include <cstdint>

// Whether a pen fills the closed shapes it draws before framing them.
enum EFillStyle : int32_t
{
    kFillStyleFilled = 0,
    kFillStyleOutline = 1,
};
