#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The device kit's answer to an operation: 0 is success; the text is fixed English, for traces only.
struct LumoResult
{
    int32_t code = 0;
    cppstring message;
};

// The kit's error numbers, shared with the result codes.
using LumoErrorCode = int32_t;
