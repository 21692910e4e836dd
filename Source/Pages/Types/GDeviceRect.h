#pragma once

#include "Base/GRealRect.h"
#include "Pages/Types/SDevicePoint.h"

#include <cstdint>
#include <istream>
#include <ostream>

// A rectangle in device pixels, y growing downwards. Stored top, left, bottom, right; built from left, top,
// right, bottom.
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
    void SetRect(SDevicePoint topLeft, SDevicePoint bottomRight);

    int32_t Width() const;
    int32_t Height() const;
    // Top equals bottom or left equals right.
    bool IsEmpty() const;
    // Touching edges count; an empty rectangle intersects nothing.
    bool Intersects(const GDeviceRect* pOther) const;
    // Both taken normalised, edges included.
    bool IsInside(GDeviceRect outer) const;
    bool IsInside(SDevicePoint point) const;

    void Normalize();
    void Offset(int32_t dx, int32_t dy);
    // About the integer centre.
    void Scale(double xFactor, double yFactor);
    // Moves the edges that the anchor does not hold by dx and dy.
    void Resize(int32_t dx, int32_t dy, ERectAnchor eAnchor);
    GDeviceRect Union(GDeviceRect other) const;

    SDevicePoint TopLeft() const { return SDevicePoint{left, top}; }
    SDevicePoint BottomRight() const { return SDevicePoint{right, bottom}; }

    bool operator==(const GDeviceRect& other) const;
    bool operator!=(const GDeviceRect& other) const { return !(*this == other); }
};

// Left, top, right and bottom in decimal, separated by the text of "IDSX_SPACE".
std::wostream& operator<<(std::wostream& out, const GDeviceRect& rect);
// Four integers in the order left, top, right, bottom.
std::wistream& operator>>(std::wistream& in, GDeviceRect& rect);
