#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Pages/GXDrawingContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

// What the platform halves share on turning page units into points: the drawing context's rule and the
// pens' line widths, inline for the halves that convert the marks of a million points.
class GXSystemPoints
{
public:
    GXSystemPoints() = delete;

    static constexpr double kfPointsPerUnit = 72.0;

    // In single precision, halves to the even neighbour: screen edges always fall on whole points.
    static double RoundToWholePoint(double fPoints)
    {
        return static_cast<double>(std::rint(static_cast<float>(fPoints)));
    }
    static double RoundUnlessPrinting(const GXDrawingContext& context, double fPoints)
    {
        return context.m_nPrinting != 0 ? fPoints : RoundToWholePoint(fPoints);
    }
    static SRealPoint Point(const GXDrawingContext& context, const SRealPoint& point)
    {
        return SRealPoint{RoundUnlessPrinting(context, point.x * kfPointsPerUnit),
                          RoundUnlessPrinting(context, point.y * kfPointsPerUnit)};
    }
    // The origin offset added first; each number rounded by itself: the width is the rounded width, not
    // the difference of rounded edges.
    static SXSystemRect Rect(const GXDrawingContext& context, const GRealRect& rect)
    {
        const double fLeft = rect.left + context.m_OriginOffset.x;
        const double fTop = rect.top + context.m_OriginOffset.y;
        return SXSystemRect{RoundUnlessPrinting(context, fLeft * kfPointsPerUnit),
                            RoundUnlessPrinting(context, fTop * kfPointsPerUnit),
                            RoundUnlessPrinting(context, (rect.right - rect.left) * kfPointsPerUnit),
                            RoundUnlessPrinting(context, (rect.bottom - rect.top) * kfPointsPerUnit)};
    }

    // Cairo 1.16 has no hairline: one device pixel in user units.
    static double OneDevicePixel(cairo_t* pCairo)
    {
        double dx = 1.0;
        double dy = 1.0;
        cairo_device_to_user_distance(pCairo, &dx, &dy);
        return std::max(std::fabs(dx), std::fabs(dy));
    }
    // A pen's line width in points for one in page units; 0 is the thinnest line the device draws.
    static double LineWidth(const GXDrawingContext& context, cairo_t* pCairo, double fLineWidth)
    {
        double fWidth = static_cast<float>(kfPointsPerUnit * fLineWidth);
        if (!std::isfinite(fWidth) || fWidth < 0.0)
            fWidth = 0.0;
        if (fWidth == 0.0)
            fWidth = context.IsPrinting() ? 1.0000001192092896 // the single-precision number just above 1
                                          : OneDevicePixel(pCairo);
        return fWidth;
    }
};
