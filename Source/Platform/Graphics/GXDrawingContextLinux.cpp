/*
 * Converts between logical page units and system points for a drawing context, and maps the
 * context's reference counting and state saving onto Cairo. The forward conversions scale by
 * kfPointsPerUnit and follow the rule that m_nPrinting sets: whole points on screen, exact values
 * for a printer. The reverse conversions only divide, so a value rounded on the way out doesn't
 * return to its original. The InPoints variants hand over to the plain ones, since a system unit
 * is a point here.
 */
#include "Pages/GXDrawingContext.h"

#include "Platform/Graphics/GXSystemPoints.h"

#include <cairo.h>

#include <cmath>

namespace
{
constexpr double kfPointsPerUnit = GXSystemPoints::kfPointsPerUnit;

double RoundToWholePoint(double fPoints)
{
    return GXSystemPoints::RoundToWholePoint(fPoints);
}
} // namespace

// ---- Reference to the Cairo context

template <> void GXPlatformContextRef::Retain(GXPlatformContext* pContext)
{
    // Cairo accepts a null context here and in the matching destroy, so neither needs a test.
    cairo_reference(pContext);
}

template <> void GXPlatformContextRef::Release(GXPlatformContext* pContext)
{
    cairo_destroy(pContext);
}

// ---- Graphics state

void GXDrawingContext::OSSaveGraphicsState(GXPlatformContext* pContext)
{
    if (pContext != nullptr)
        cairo_save(pContext);
}

// Each restore must match an earlier save on the same context: Cairo answers an unmatched one with
// an error state that stays and stops all later drawing.
void GXDrawingContext::OSRestoreGraphicsState(GXPlatformContext* pContext)
{
    if (pContext != nullptr)
        cairo_restore(pContext);
}

// ---- Conversions

double GXDrawingContext::RoundUnlessPrinting(double fPoints) const
{
    return GXSystemPoints::RoundUnlessPrinting(*this, fPoints);
}

SRealPoint GXDrawingContext::OSConvertPointToSystemPoint(const SRealPoint& point) const
{
    return GXSystemPoints::Point(*this, point);
}

void GXDrawingContext::OSConvertPointsToSystemPoints(const SRealPoint* pFrom, std::size_t n,
                                                     SRealPoint* pTo) const
{
    // The rule of RoundUnlessPrinting, its test taken out of the loop.
    if (m_nPrinting != 0)
    {
        // Each result is complete before it is stored, so pFrom and pTo may be the same array.
        // With n zero neither pointer is read.
        for (std::size_t i = 0; i < n; ++i)
            pTo[i] = SRealPoint{pFrom[i].x * kfPointsPerUnit, pFrom[i].y * kfPointsPerUnit};
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        pTo[i] = SRealPoint{RoundToWholePoint(pFrom[i].x * kfPointsPerUnit),
                            RoundToWholePoint(pFrom[i].y * kfPointsPerUnit)};
    }
}

SRealPoint GXDrawingContext::OSConvertPointToSystemPointInPoints(const SRealPoint& point) const
{
    return OSConvertPointToSystemPoint(point);
}

SXSystemRect GXDrawingContext::OSConvertRectToSystemRect(const GRealRect& rect) const
{
    return GXSystemPoints::Rect(*this, rect);
}

SXSystemRect GXDrawingContext::OSConvertRectToSystemRectInPoints(const GRealRect& rect) const
{
    return OSConvertRectToSystemRect(rect);
}

GRealRect GXDrawingContext::OSConvertRectToSystemRectAsRealRect(const GRealRect& rect) const
{
    const SXSystemRect r = OSConvertRectToSystemRect(rect);
    // Turns origin and size into edges: x 10 with width 20 gives left 10 and right 30.
    return GRealRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

double GXDrawingContext::OSConvertDistanceToSystemDistance(const double& fDistance) const
{
    return RoundUnlessPrinting(fDistance * kfPointsPerUnit);
}

double GXDrawingContext::OSConvertDistanceToSystemDistanceInPoints(const double& fDistance) const
{
    return OSConvertDistanceToSystemDistance(fDistance);
}

SRealPoint GXDrawingContext::OSConvertSystemPointToLogicalPoint(const SRealPoint& point) const
{
    return SRealPoint{point.x / kfPointsPerUnit, point.y / kfPointsPerUnit};
}

GRealRect GXDrawingContext::OSConvertSystemRectToLogicalRect(const SXSystemRect& rect) const
{
    const double fLeft = rect.x / kfPointsPerUnit;
    const double fTop = rect.y / kfPointsPerUnit;
    return GRealRect(fLeft, fTop, fLeft + rect.width / kfPointsPerUnit, fTop + rect.height / kfPointsPerUnit);
}

double GXDrawingContext::OSConvertSystemDistanceToLogicalDistance(double fDistance) const
{
    return fDistance / kfPointsPerUnit;
}

// Compares the whole-point extents, so position counts as well as size when edges are fractional:
// width 5.2 at x 10.4 spans 10 to 16, which is 6, but at x 10.9 it spans 10 to 17, which is 7.
bool GXDrawingContext::OSAreRectsSystemRectEqualSize(const GRealRect& a, const GRealRect& b) const
{
    // The smallest rectangle with whole-point edges that holds the converted one.
    auto integralSize = [this](const GRealRect& rect)
    {
        const SXSystemRect r = OSConvertRectToSystemRect(rect);
        // The min and max keep the extent positive for a rectangle with negative width or height.
        const double fLeft = std::floor(std::min(r.x, r.x + r.width));
        const double fRight = std::ceil(std::max(r.x, r.x + r.width));
        const double fTop = std::floor(std::min(r.y, r.y + r.height));
        const double fBottom = std::ceil(std::max(r.y, r.y + r.height));
        return SRealPoint{fRight - fLeft, fBottom - fTop};
    };
    return integralSize(a) == integralSize(b);
}
