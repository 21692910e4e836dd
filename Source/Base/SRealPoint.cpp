/*
 * Answers where a point lies: GRealRect decides the rectangle test, and the segment distance comes
 * from a projection clamped to the segment's ends.
 */
#include "Base/SRealPoint.h"

#include "Base/GRealRect.h"
#include "Base/GUtils.h"

#include <cmath>
#include <limits>

bool SRealPoint::IsInsideRect(const GRealRect& rect) const
{
    return rect.IsInside(*this);
}

double SRealPoint::DistanceToSegmentFromPoint(const SRealPoint& a, const SRealPoint& b, const SRealPoint& p)
{
    if (a == b)
    {
        GUtils::Trace(L"Warning: invalid parameters.", __FILE__, __func__, __LINE__);
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // With a (0,0), b (10,0) and p (13,4), t is 1.3, so b is nearest and the distance is 5.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    SRealPoint nearest = a;
    if (t > 1.0)
        nearest = b;
    else if (t >= 0.0)
        nearest = SRealPoint{a.x + t * dx, a.y + t * dy};
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}
