#pragma once

// A point in page units; page coordinates grow to the right and downwards.
struct SRealPoint
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const SRealPoint& other) const { return x == other.x && y == other.y; }
};
