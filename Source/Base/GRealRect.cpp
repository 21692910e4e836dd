/*
 * Does rectangle arithmetic on four public edges that may be stored in either order. Width and
 * Height take absolute differences, and the containment, intersection and union methods normalise
 * copies first, so swapped edges do not matter there. Offset and the scaling methods work on the
 * edges as stored. In a normalised rectangle top is the smaller vertical value, so a positive
 * margin moves top and left up in value and bottom and right down.
 */
#include "Base/GRealRect.h"

#include <algorithm>
#include <cmath>

// The arguments come as left, top, right, bottom, unlike the order of the fields.
GRealRect::GRealRect(double fLeft, double fTop, double fRight, double fBottom)
    : top(fTop), left(fLeft), bottom(fBottom), right(fRight)
{
}

GRealRect::GRealRect(const SRealPoint& topLeft, const SRealPoint& bottomRight)
    : top(topLeft.y), left(topLeft.x), bottom(bottomRight.y), right(bottomRight.x)
{
}

void GRealRect::SetRect(double fLeft, double fTop, double fRight, double fBottom)
{
    top = fTop;
    left = fLeft;
    bottom = fBottom;
    right = fRight;
}

void GRealRect::SetRect(const SRealPoint& topLeft, const SRealPoint& bottomRight)
{
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

GRealRect& GRealRect::assign(const GRealRect& other)
{
    *this = other;
    return *this;
}

bool GRealRect::operator==(const GRealRect& other) const
{
    // Exact comparison of the stored edges: the same area with left and right swapped is not
    // equal.
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
}

double GRealRect::Width() const
{
    return std::fabs(right - left);
}

double GRealRect::Height() const
{
    return std::fabs(bottom - top);
}

bool GRealRect::IsEmpty() const
{
    // One zero dimension is enough. Swapped edges do not make a rectangle empty.
    return top == bottom || left == right;
}

SRealPoint GRealRect::Center() const
{
    return SRealPoint{(left + right) / 2.0, (top + bottom) / 2.0};
}

void GRealRect::Offset(double dx, double dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void GRealRect::Normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void GRealRect::IndentByMargin(double fMargin)
{
    // The edges must be in order first, or adding to top and left would move them outwards. A
    // negative margin enlarges the rectangle.
    Normalize();
    top += fMargin;
    left += fMargin;
    bottom -= fMargin;
    right -= fMargin;
}

void GRealRect::IndentByMargin(const GRealRect& margins)
{
    // The margins rectangle is not an area here: each of its fields is the width to take off the
    // edge of the same name.
    Normalize();
    top += margins.top;
    left += margins.left;
    bottom -= margins.bottom;
    right -= margins.right;
}

void GRealRect::Scale(double xFactor, double yFactor)
{
    // The centre and half sizes are taken before any edge changes. The halves keep their sign, so
    // swapped edges stay swapped under positive factors. With left 10, right 30 and a factor of 2,
    // the centre 20 and half width 10 give 0 to 40.
    const SRealPoint center = Center();
    const double halfWidth = (right - left) / 2.0;
    const double halfHeight = (bottom - top) / 2.0;
    left = center.x - halfWidth * xFactor;
    right = center.x + halfWidth * xFactor;
    top = center.y - halfHeight * yFactor;
    bottom = center.y + halfHeight * yFactor;
}

void GRealRect::ScaleFromOrigin(double xFactor, double yFactor)
{
    // Position scales along with size: 10 to 30 with a factor of 2 becomes 20 to 60, where Scale
    // would keep the centre at 20.
    left *= xFactor;
    right *= xFactor;
    top *= yFactor;
    bottom *= yFactor;
}

SRealPoint GRealRect::Subtract(const GRealRect& other) const
{
    // The distance between the two top left corners as stored; sizes play no part.
    return SRealPoint{left - other.left, top - other.top};
}

bool GRealRect::IsInside(const SRealPoint& point) const
{
    GRealRect r(*this);
    r.Normalize();
    // Points on an edge count as inside.
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

bool GRealRect::IsInside(const GRealRect& outer) const
{
    // The direction is the reverse of the point overload: this asks whether this rectangle lies
    // within the argument. Shared edges are allowed.
    GRealRect inner(*this);
    GRealRect bounds(outer);
    inner.Normalize();
    bounds.Normalize();
    return inner.left >= bounds.left && inner.right <= bounds.right && inner.top >= bounds.top &&
           inner.bottom <= bounds.bottom;
}

GRealRect GRealRect::Intersect(GRealRect other) const
{
    GRealRect mine(*this);
    mine.Normalize();
    other.Normalize();
    GRealRect result;
    result.left = std::max(mine.left, other.left);
    result.top = std::max(mine.top, other.top);
    result.right = std::min(mine.right, other.right);
    result.bottom = std::min(mine.bottom, other.bottom);
    // Rectangles that only touch pass this test and give a result of zero width or height;
    // separate ones give the all-zero rectangle.
    if (result.left > result.right || result.top > result.bottom)
        return GRealRect();
    return result;
}

bool GRealRect::IsIntersects(const GRealRect* other) const
{
    if (other == nullptr)
        return false;
    const GRealRect common = Intersect(*other);
    // Touching is not intersecting: 0 to 10 and 10 to 20 share a strip of width 0, so the answer
    // is false.
    return common.Width() != 0.0 && common.Height() != 0.0;
}

GRealRect GRealRect::Union(GRealRect other) const
{
    GRealRect mine(*this);
    mine.Normalize();
    other.Normalize();
    GRealRect result;
    // An empty rectangle still takes part: joining a default one with 10 to 20 gives 0 to 20.
    result.left = std::min(mine.left, other.left);
    result.top = std::min(mine.top, other.top);
    result.right = std::max(mine.right, other.right);
    result.bottom = std::max(mine.bottom, other.bottom);
    return result;
}

void GRealRect::Resize(double dx, double dy, ERectAnchor anchor, double minWidth, double minHeight,
                       bool bKeepProportions)
{
    // A value outside the enumeration is treated as the top left anchor.
    const int nAnchor = (anchor >= kAnchorTopLeft && anchor <= kAnchorBottomRight) ? anchor : kAnchorTopLeft;
    const double width = std::fabs(right - left);
    const double height = std::fabs(bottom - top);

    // A handle on the left or top side grows the rectangle when it moves away from it.
    if (nAnchor == kAnchorRightCenter || nAnchor == kAnchorTopRight || nAnchor == kAnchorBottomRight)
        dx = -dx;
    // From here on a positive dx or dy means growth, whichever side the handle is on.
    if (nAnchor == kAnchorBottomCenter || nAnchor == kAnchorBottomLeft || nAnchor == kAnchorBottomRight)
        dy = -dy;

    // With free proportions a handle in the middle of a side changes one dimension only, so the
    // other movement is dropped.
    const bool bSideAnchor = nAnchor == kAnchorLeftCenter || nAnchor == kAnchorRightCenter;
    if (!bKeepProportions)
    {
        if (bSideAnchor)
            dy = 0.0;
        else if (nAnchor == kAnchorTopCenter || nAnchor == kAnchorBottomCenter)
            dx = 0.0;
    }
    else if (width != 0.0 || height != 0.0)
    {
        // To keep proportions one movement drives the other: dx for the side anchors, dy for the
        // rest, whose given dx is replaced. A 200 by 100 rectangle with dy 10 gets dx 20. The
        // tests avoid dividing by a zero dimension.
        if (bSideAnchor)
        {
            if (width != 0.0)
                dy = dx * height / width;
        }
        else if (height != 0.0)
            dx = dy * width / height;
    }

    double newBottom = bottom + dy;
    // The second test catches a handle dragged past the opposite edge, where the absolute size
    // alone could look large enough. With top 0, bottom 10, dy -50 and a minimum of 5, newBottom
    // is -40 and becomes 5.
    if (std::fabs(newBottom - top) < minHeight || newBottom < top)
        newBottom = top + minHeight;
    double newRight = right + dx;
    if (std::fabs(newRight - left) < minWidth || newRight < left)
        newRight = left + minWidth;

    // Old size minus new size, so negative when the rectangle grows. Sizing is done as if the top
    // left were fixed; adding this difference to both edges then puts the real anchor back. For
    // the top right anchor with left 0, right 10 and growth 4, newRight is 14 and growW -4, giving
    // -4 to 10. The centred anchors of a side use half of it.
    const double growW = width - std::fabs(newRight - left);
    const double growH = height - std::fabs(newBottom - top);

    double moveX = 0.0;
    double moveY = 0.0;
    switch (nAnchor)
    {
    case kAnchorCenter:
        top -= dy / 2.0;
        left -= dx / 2.0;
        bottom = newBottom + dy / 2.0;
        right = newRight + dx / 2.0;
        return;
    case kAnchorTopCenter:
        moveX = growW / 2.0;
        break;
    case kAnchorLeftCenter:
        moveY = growH / 2.0;
        break;
    case kAnchorBottomCenter:
        moveX = growW / 2.0;
        moveY = growH;
        break;
    case kAnchorRightCenter:
        moveX = growW;
        moveY = growH / 2.0;
        break;
    case kAnchorTopRight:
        moveX = growW;
        break;
    case kAnchorBottomLeft:
        moveY = growH;
        break;
    case kAnchorBottomRight:
        moveX = growW;
        moveY = growH;
        break;
    default:
        break;
    }
    top += moveY;
    bottom = newBottom + moveY;
    left += moveX;
    right = newRight + moveX;
}

GRealRect GRealRect::FitRectInsideRect(const GRealRect& bounds) const
{
    GRealRect r(*this);
    // Moves without resizing. The right and bottom tests come last, so they win when the rectangle
    // is larger than the bounds: -5 to 25 in 0 to 20 ends at -10 to 20.
    if (r.left < bounds.left)
        r.Offset(bounds.left - r.left, 0.0);
    if (r.right > bounds.right)
        r.Offset(bounds.right - r.right, 0.0);
    if (r.top < bounds.top)
        r.Offset(0.0, bounds.top - r.top);
    if (r.bottom > bounds.bottom)
        r.Offset(0.0, bounds.bottom - r.bottom);
    return r;
}

SRealPoint GRealRect::FitPointInsideRect(const SRealPoint& point) const
{
    SRealPoint p = point;
    // Compares with the edges as stored, so the rectangle should be normalised.
    if (p.x < left)
        p.x = left;
    p.x = std::min(p.x, right);
    if (p.y < top)
        p.y = top;
    p.y = std::min(p.y, bottom);
    return p;
}

GRealRect GRealRect::ResizeAndCenterInsideRect(const GRealRect& content, const GRealRect& margins) const
{
    const double startTop = std::min(top, bottom) + margins.top;
    const double startLeft = std::min(left, right) + margins.left;
    const double availHeight = std::fabs(std::max(top, bottom) - margins.bottom - startTop);
    const double availWidth = std::fabs(std::max(left, right) - margins.right - startLeft);

    const double contentWidth = content.Width();
    const double contentHeight = content.Height();
    // A content without width or height has no proportions to keep in that direction.
    double scale = 0.0;
    if (contentWidth != 0.0)
    {
        // Starts from the scale that fills the width and falls back to the height when that would
        // overflow. In a 200 by 100 space, a 50 by 50 content first gets 4, needing a height of
        // 200, and so ends with 2. Small content is enlarged as well.
        scale = availWidth / contentWidth;
        if (contentHeight != 0.0 && scale * contentHeight > availHeight)
            scale = availHeight / contentHeight;
    }
    else if (contentHeight != 0.0)
        scale = availHeight / contentHeight;

    const double scaledWidth = contentWidth * scale;
    const double scaledHeight = contentHeight * scale;
    GRealRect result;
    // Half of the room left over goes on each side: content scaled to 100 in a width of 200 starts
    // 50 in. Content of no size becomes a point in the middle.
    result.left = startLeft + (availWidth - scaledWidth) / 2.0;
    result.top = startTop + (availHeight - scaledHeight) / 2.0;
    result.right = result.left + scaledWidth;
    result.bottom = result.top + scaledHeight;
    return result;
}
