#pragma once

class GRealRect;

// A point in page units; page coordinates grow to the right and downwards.
struct SRealPoint
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const SRealPoint& other) const { return x == other.x && y == other.y; }

    // Inside the normalised rectangle, edges included.
    bool IsInsideRect(const GRealRect& rect) const;
    // The distance from p to the segment from a to b; NaN, with a trace, when a equals b.
    static double DistanceToSegmentFromPoint(const SRealPoint& a, const SRealPoint& b, const SRealPoint& p);
};
