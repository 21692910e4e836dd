#pragma once

#include <cstdint>

// A rectangle in device pixels. Stored top, left, bottom, right; built from left, top, right, bottom.
class GDeviceRect
{
public:
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    GDeviceRect() = default;
    GDeviceRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom);
    GDeviceRect(const GDeviceRect&) = default;
    GDeviceRect& operator=(const GDeviceRect&) = default;

    GDeviceRect& assign(const GDeviceRect& other);
    void SetRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom);

    int32_t Width() const;
    int32_t Height() const;

    bool operator==(const GDeviceRect& other) const;
    bool operator!=(const GDeviceRect& other) const { return !(*this == other); }
};
