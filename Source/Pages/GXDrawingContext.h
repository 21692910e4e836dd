#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Pages/GXPlatformRef.h"
#include "Pages/Types/SXSystemRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The platform graphics context, a Cairo context on this platform; only Source/Platform/Graphics looks
// inside it.
struct _cairo;
using GXPlatformContext = _cairo;

using GXPlatformContextRef = GXPlatformRef<GXPlatformContext>;
template <> void GXPlatformContextRef::Retain(GXPlatformContext* pContext);
template <> void GXPlatformContextRef::Release(GXPlatformContext* pContext);

// One saved state of a drawing context.
struct SSaveContext
{
    GRealRect m_LogicalRect;
    GRealRect m_DeviceRect;
    double m_fXScale = 1.0;
    double m_fYScale = 1.0;
    GXPlatformContextRef m_GraphicsContext;
    bool m_bPrinting = false;
    uint32_t m_nViewFlags = 0;
    SRealPoint m_OriginOffset;
    int64_t m_nReservedValue = 0;
    GRealRect m_UpdateRect;
};

// The target every page, page object and drawing helper draws into. Logical coordinates are page units
// with y growing downwards; system coordinates are points, 72 to a page unit. Save and Restore also save
// and restore the platform graphics context's own state.
class GXDrawingContext
{
public:
    // Bit of the view flags: the platform view is flipped (y grows downwards).
    static constexpr uint32_t kViewFlipped = 2;

    // The flag has no effect.
    explicit GXDrawingContext(bool bFlag = true);
    virtual ~GXDrawingContext();

    GXDrawingContext(const GXDrawingContext&) = delete;
    GXDrawingContext& operator=(const GXDrawingContext&) = delete;

    // Both rectangles must have a positive width and height.
    void SetTransformation(const GRealRect& logical, const GRealRect& device);
    void Save();
    // Fails an assertion without a matching Save.
    void Restore();

    bool IsPrinting() const { return m_nPrinting != 0; }
    GXPlatformContext* GetGraphicsContext() const { return m_GraphicsContext.Get(); }
    void SetGraphicsContext(GXPlatformContext* pContext)
    {
        m_GraphicsContext = GXPlatformContextRef(pContext);
    }

    // -- Platform half: logical page units to points (x 72), each number rounded to a whole point unless
    // printing; back again (/ 72) unrounded. Rectangles have the origin offset added first.
    SRealPoint OSConvertPointToSystemPoint(const SRealPoint& point) const;
    SRealPoint OSConvertPointToSystemPointInPoints(const SRealPoint& point) const;
    // OSConvertPointToSystemPoint of each of n points, into pTo.
    void OSConvertPointsToSystemPoints(const SRealPoint* pFrom, std::size_t n, SRealPoint* pTo) const;
    SXSystemRect OSConvertRectToSystemRect(const GRealRect& rect) const;
    SXSystemRect OSConvertRectToSystemRectInPoints(const GRealRect& rect) const;
    GRealRect OSConvertRectToSystemRectAsRealRect(const GRealRect& rect) const;
    double OSConvertDistanceToSystemDistance(const double& fDistance) const;
    double OSConvertDistanceToSystemDistanceInPoints(const double& fDistance) const;
    SRealPoint OSConvertSystemPointToLogicalPoint(const SRealPoint& point) const;
    GRealRect OSConvertSystemRectToLogicalRect(const SXSystemRect& rect) const;
    double OSConvertSystemDistanceToLogicalDistance(double fDistance) const;
    // Equal widths and heights once both are converted and widened to whole points.
    bool OSAreRectsSystemRectEqualSize(const GRealRect& a, const GRealRect& b) const;
    // --

    std::vector<SSaveContext> m_SaveStack;
    GRealRect m_LogicalRect;
    GRealRect m_DeviceRect;
    double m_fXScale = 1.0;
    double m_fYScale = 1.0;
    GXPlatformContextRef m_GraphicsContext;
    // Non-zero while drawing for a printer (1) or the clipboard picture (2): nothing is rounded and page
    // elements draw directly instead of through their cached images.
    int32_t m_nPrinting = 0;
    bool m_bReserved = false;
    uint32_t m_nViewFlags = 0;
    SRealPoint m_OriginOffset;
    int64_t m_nReservedValue = 0;
    // The part being redrawn, logical; empty means everything.
    GRealRect m_UpdateRect;

private:
    // The rounding rule of the conversions.
    double RoundUnlessPrinting(double fPoints) const;

    // Platform half: save and restore the graphics context's own state.
    static void OSSaveGraphicsState(GXPlatformContext* pContext);
    static void OSRestoreGraphicsState(GXPlatformContext* pContext);
};
