#pragma once

// A rectangle in system coordinates: origin and size in points.
struct SXSystemRect
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
