/*
 * Builds, measures and compares pixel rectangles, keeping the edges exactly as given, even when
 * right lies before left.
 */
#include "Pages/GDeviceRect.h"

#include <cstdlib>

// Arguments run left, top, right, bottom, while the initialisers follow the stored order of the
// fields.
GDeviceRect::GDeviceRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom)
    : top(nTop), left(nLeft), bottom(nBottom), right(nRight)
{
}

GDeviceRect& GDeviceRect::assign(const GDeviceRect& other)
{
    *this = other;
    return *this;
}

void GDeviceRect::SetRect(int32_t nLeft, int32_t nTop, int32_t nRight, int32_t nBottom)
{
    top = nTop;
    left = nLeft;
    bottom = nBottom;
    right = nRight;
}

// Reversed edges still give a positive width: left 30, right 10 gives 20.
int32_t GDeviceRect::Width() const
{
    // Computed wide so that far-apart edges cannot overflow.
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(right) - left));
}

int32_t GDeviceRect::Height() const
{
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(bottom) - top));
}

bool GDeviceRect::operator==(const GDeviceRect& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}
