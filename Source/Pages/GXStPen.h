#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/EFillStyle.h"
#include "Pages/ETickStyle.h"

#include <span>
#include <utility>
#include <vector>

class GXDrawingContext;
struct SXPenState;

// A scoped pen for one block of drawing. It saves the graphics state when made and restores it when it
// ends, so nothing set through it leaks into the next drawing. Lines gather into a polyline that is stroked
// in batches; a polygon or oval is filled at once and outlined with the next stroke. A shape with a
// coordinate that is not a finite number draws nothing. All of it is the platform half.
class GXStPen
{
public:
    static constexpr size_t kMaxBatchPoints = 1680;
    // The effect code of the drop shadow.
    static constexpr unsigned int kSpecialShadow = 5734;

    // The width is in page units; 0 is the thinnest line the device draws.
    GXStPen(GXDrawingContext* pContext, const SColor& lineColor, double fLineWidth, ETickStyle eTickStyle,
            const SColor& fillColor, EFillStyle eFillStyle);
    ~GXStPen();

    GXStPen(const GXStPen&) = delete;
    GXStPen& operator=(const GXStPen&) = delete;

    // Strokes what is pending and starts a new polyline.
    void OSMoveTo(const SRealPoint& point);
    void OSLineTo(const SRealPoint& point);
    // OSLineTo each point in turn, a batch at a time: a trace of a million points.
    void OSLinesTo(std::span<const SRealPoint> vPoints);
    void OSCommitLines();
    // Filled (fill style 0) and framed one point wide along the inside of its edges.
    void OSRectangle(const GRealRect& rect);
    void OSRectangleSpecial(const GRealRect& rect, const SColor& unused);
    void OSPolygon(const std::vector<SRealPoint>& vPoints);
    void OSPolygonSpecial(const std::vector<SRealPoint>& vPoints, const SColor& unused);
    void OSOval(const GRealRect& rect);
    void OSOvalSpecial(const GRealRect& rect);
    // The arc of the ellipse inscribed in the rectangle from the left end turned by the start angle, over
    // the sweep (radians, growing clockwise on the page), stroked as a hairline.
    void OSArcSpecial(const GRealRect& rect, double fStartAngle, double fSweepAngle);
    // kSpecialShadow puts a drop shadow under everything the pen draws from now on; other codes do nothing.
    void OSSpecial(unsigned int nEffect, unsigned int nUnused);
    // A one-point square in the line colour; pending lines are not stroked first.
    void OSSetPixel(const SRealPoint& point);
    // Straight lines, each a pair of ends, as OSMoveTo and OSLineTo draw them one by one. Parallel lines in
    // order and far enough apart that no pixel takes two of them are stroked at once: the same pixels.
    void OSLines(const std::vector<std::pair<SRealPoint, SRealPoint>>& vLines);

    // OSCommitLines with the points added to those pending.
    void CommitLines(std::span<const SRealPoint> vMore);

    GXDrawingContext* m_pContext; // not owned
    SXPenState* m_pNativeState;   // owned
    EFillStyle m_eFillStyle;
    SColor m_FillColor;
    SColor m_LineColor;
    std::vector<SRealPoint> m_vPendingPoints;
};
