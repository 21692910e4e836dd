/*
 * Implements the integer device rectangle: measuring, hit-testing, moving, resizing and streaming.
 * Edges are stored exactly as given, so left may exceed right until Normalize swaps them. IsInside
 * and Union work on normalised copies, Width and Height take absolute distances, while Intersects
 * and the equality operator compare the edges as they stand.
 */
#include "Pages/Types/GDeviceRect.h"

#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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

void GDeviceRect::SetRect(SDevicePoint topLeft, SDevicePoint bottomRight)
{
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

int32_t GDeviceRect::Width() const
{
    // Computed wide so that far-apart edges cannot overflow.
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(right) - left));
}

int32_t GDeviceRect::Height() const
{
    return static_cast<int32_t>(std::llabs(static_cast<int64_t>(bottom) - top));
}

bool GDeviceRect::IsEmpty() const
{
    return top == bottom || left == right;
}

// Needs both rectangles normalised beforehand, because the edges are compared unswapped; with left
// 20 and right 10 the test fails even against an equal rectangle.
bool GDeviceRect::Intersects(const GDeviceRect* pOther) const
{
    if (pOther == nullptr || IsEmpty() || pOther->IsEmpty())
        return false;
    return top <= pOther->bottom && pOther->top <= bottom && left <= pOther->right && pOther->left <= right;
}

bool GDeviceRect::IsInside(GDeviceRect outer) const
{
    GDeviceRect inner(*this);
    inner.Normalize();
    outer.Normalize();
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool GDeviceRect::IsInside(SDevicePoint point) const
{
    GDeviceRect r(*this);
    r.Normalize();
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

void GDeviceRect::Normalize()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void GDeviceRect::Offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void GDeviceRect::Scale(double xFactor, double yFactor)
{
    // Half sizes and centre are taken before any edge is written, since every result depends on
    // the old edges. Left 10 and right 20 give half 5 and centre 15, so a factor of 2 yields 5 and
    // 25. Integer halving drops an odd pixel: 10 and 21 at factor 1 become 10 and 20.
    const int32_t nHalfWidth = Width() / 2;
    const int32_t nHalfHeight = Height() / 2;
    const int32_t nCentreX = static_cast<int32_t>((static_cast<int64_t>(left) + right) / 2);
    const int32_t nCentreY = static_cast<int32_t>((static_cast<int64_t>(top) + bottom) / 2);
    left = static_cast<int32_t>(nCentreX - nHalfWidth * xFactor);
    right = static_cast<int32_t>(nCentreX + nHalfWidth * xFactor);
    top = static_cast<int32_t>(nCentreY - nHalfHeight * yFactor);
    bottom = static_cast<int32_t>(nCentreY + nHalfHeight * yFactor);
}

// The deltas are edge movements, not growth: with the bottom right held, a dx of 10 moves left
// rightwards and a rectangle 30 wide becomes 20 wide. The four side-centre anchors ignore one of
// the two deltas.
void GDeviceRect::Resize(int32_t dx, int32_t dy, ERectAnchor eAnchor)
{
    switch (eAnchor)
    {
    case kAnchorTopLeft:
        right += dx;
        bottom += dy;
        break;
    case kAnchorCenter:
        // The halves are integers, so a dx of 5 moves left and right by 2 each and widens by 4.
        top -= dy / 2;
        left -= dx / 2;
        right += dx / 2;
        bottom += dy / 2;
        break;
    case kAnchorTopCenter:
        bottom += dy;
        break;
    case kAnchorLeftCenter:
        right += dx;
        break;
    case kAnchorBottomCenter:
        top += dy;
        break;
    case kAnchorRightCenter:
        left += dx;
        break;
    case kAnchorTopRight:
        left += dx;
        bottom += dy;
        break;
    case kAnchorBottomLeft:
        top += dy;
        right += dx;
        break;
    case kAnchorBottomRight:
        top += dy;
        left += dx;
        break;
    }
}

// An empty operand still counts with its position: joining 0, 0, 0, 0 to 10, 10, 20, 20 gives 0,
// 0, 20, 20.
GDeviceRect GDeviceRect::Union(GDeviceRect other) const
{
    GDeviceRect r(*this);
    r.Normalize();
    other.Normalize();
    return GDeviceRect(std::min(r.left, other.left), std::min(r.top, other.top),
                       std::max(r.right, other.right), std::max(r.bottom, other.bottom));
}

bool GDeviceRect::operator==(const GDeviceRect& other) const
{
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

std::wostream& operator<<(std::wostream& out, const GDeviceRect& rect)
{
    // The extraction operator can read this back only while the separator is whitespace.
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    out << rect.left << sSpace << rect.top << sSpace << rect.right << sSpace << rect.bottom;
    return out;
}

std::wistream& operator>>(std::wistream& in, GDeviceRect& rect)
{
    int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    in >> nLeft >> nTop >> nRight >> nBottom;
    // Runs even after a failed read, so the old rectangle is lost: "5 7 x" stores 5, 7, 0, 0.
    // Callers have to test the stream.
    rect.SetRect(nLeft, nTop, nRight, nBottom);
    return in;
}
