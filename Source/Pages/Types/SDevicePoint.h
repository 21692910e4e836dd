#pragma once

#include <cstdint>

// A point in device pixels.
struct SDevicePoint
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const SDevicePoint& other) const { return x == other.x && y == other.y; }
};
