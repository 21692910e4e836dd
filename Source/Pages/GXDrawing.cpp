/*
 * Draws small interface and graph parts from logical coordinates through GXStPen: point shapes,
 * spin buttons, bevelled rectangles and resize handles. It also picks a text colour that can be
 * read on a given background. Later strokes cover earlier ones, so fills come before edges and a
 * button's face before its arrow. One-pixel offsets are converted through the drawing context.
 */
#include "Pages/GXDrawing.h"

#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"

#include <vector>

SRealPoint GXDrawing::sAvailableSizeForPage;

namespace
{
// In logical units, so offsets built from it follow the context's scale.
double OnePixel(const GXDrawingContext* pContext)
{
    return pContext->OSConvertSystemDistanceToLogicalDistance(1.0);
}

// Needs at least one point, since front() on an empty vector is undefined. The line is left open.
void DrawPolyline(GXDrawingContext* pContext, EColor eColor, const std::vector<SRealPoint>& vPoints)
{
    const SColor color = GXColor::GetStandardColor(eColor);
    GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleOutline);
    pen.OSMoveTo(vPoints.front());
    for (size_t i = 1; i < vPoints.size(); ++i)
        pen.OSLineTo(vPoints[i]);
}
} // namespace

void GXDrawing::XDrawPointProtector(GXDrawingContext* pContext, const SRealPoint& centre,
                                    EPointProtectorStyle eStyle, const SColor& color, double fSize,
                                    double fLineWidth)
{
    // The geometry is worked out first because its filled flag decides the pen's fill style.
    const SXPointProtectorShape shape = XGetPointProtectorShape(pContext, centre, eStyle, fSize);
    GXStPen pen(pContext, color, fLineWidth, kTickStyleSolid, color,
                shape.m_bFilled ? kFillStyleFilled : kFillStyleOutline);
    switch (shape.m_eKind)
    {
    case SXPointProtectorShape::kOval:
        pen.OSOval(shape.m_Rect);
        break;
    case SXPointProtectorShape::kRectangle:
        pen.OSRectangle(shape.m_Rect);
        break;
    case SXPointProtectorShape::kPolygon:
    {
        std::vector<SRealPoint> vPoints;
        for (std::size_t k = 0; k < shape.m_nPoints; ++k)
            vPoints.push_back(shape.Point(k));
        pen.OSPolygon(vPoints);
        break;
    }
    // Such a shape leaves the page untouched.
    case SXPointProtectorShape::kNone:
        break;
    }
}

void GXDrawing::XDrawSpin(GXDrawingContext* pContext, const GRealRect& rect, bool bUp, bool bPressed)
{
    XDraw3DRectangle(pContext, rect, true, GXColor::GetStandardColor(kColorLightGray), bPressed);
    // A pressed button shifts its arrow one pixel right and down, in step with the reversed bevel.
    const double d = bPressed ? OnePixel(pContext) : 0.0;
    const double w = rect.Width();
    const double h = rect.Height();
    const double fCentreX = (rect.left + rect.right) / 2.0;
    // Y grows downwards. With top 0 and height 3, an up arrow has its tip at 1 and base at 2; a
    // down arrow swaps them.
    const double fTip = rect.top + (bUp ? h / 3.0 : 2.0 * h / 3.0) + d;
    const double fBase = rect.top + (bUp ? 2.0 * h / 3.0 : h / 3.0) + d;
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleFilled);
    pen.OSPolygon(
        {{fCentreX + d, fTip}, {rect.left + w / 3.0 + d, fBase}, {rect.left + 2.0 * w / 3.0 + d, fBase}});
}

SColor GXDrawing::XReadableTextColor(const SColor& text, const SColor& background)
{
    const SColor drawn = OSGetDrawnColor(text);
    const SColor on = OSGetDrawnColor(background);
    // Contrast is measured between the colours as drawn, which may differ from those passed in,
    // but a readable text colour is returned as it came.
    if (GXColor::ContrastRatio(drawn, on) >= kMinTextContrast)
        return text;
    return GXColor::FirstReadableOn(on, {OSGetThemeTextColor()}, kMinTextContrast);
}

void GXDrawing::XDraw3DRectangle(GXDrawingContext* pContext, const GRealRect& rect, bool bFill,
                                 const SColor& fillColor, bool bPressed)
{
    // Pressing swaps light and dark between the two corners, which makes the raised face look
    // sunken.
    const EColor eOuterTopLeft = bPressed ? kColorDarkGray : kColorLightGray;
    const EColor eInnerTopLeft = bPressed ? kColorBlack : kColorWhite;
    const EColor eOuterBottomRight = bPressed ? kColorWhite : kColorBlack;
    const EColor eInnerBottomRight = bPressed ? kColorLightGray : kColorDarkGray;
    if (bFill)
    {
        GXStPen pen(pContext, fillColor, 0.0, kTickStyleSolid, fillColor, kFillStyleFilled);
        pen.OSRectangle(rect);
    }
    const double p = OnePixel(pContext);
    const double l = rect.left;
    const double t = rect.top;
    const double r = rect.right;
    const double b = rect.bottom;
    // For a rectangle from 0 to 10 with a pixel of 1, this line runs (0,10), (0,0), (9,0). It
    // stops one pixel short so that the right edge belongs to the bottom-right line, which runs
    // (1,10), (10,10), (10,0). The inner pair lies one pixel further in.
    DrawPolyline(pContext, eOuterTopLeft, {{l, b}, {l, t}, {r - p, t}});
    DrawPolyline(pContext, eInnerTopLeft, {{l + p, b - p}, {l + p, t + p}, {r - 2.0 * p, t + p}});
    DrawPolyline(pContext, eOuterBottomRight, {{l + p, b}, {r, b}, {r, t}});
    DrawPolyline(pContext, eInnerBottomRight, {{l + 2.0 * p, b - p}, {r - p, b - p}, {r - p, t + p}});
}

void GXDrawing::XDrawResizeHandle(GXDrawingContext* pContext, const GRealRect& rect, bool /*bFlag*/)
{
    {
        // The enclosing block ends this pen before the highlight pen is made on the same context.
        GXStPen pen(pContext, GXColor::GetStandardColor(kColorGraphite), 0.0, kTickStyleSolid,
                    GXColor::gDarkSelectColor, kFillStyleFilled);
        pen.OSRectangle(rect);
    }
    // One point inside the left and top edges.
    constexpr double kfInset = 0.013888;
    GXStPen highlight(pContext, GXColor::gLightSelectColor, 0.0, kTickStyleSolid, GXColor::gDarkSelectColor,
                      kFillStyleFilled);
    // The stroke goes up the left side and along the top, leaving the bottom and right edges
    // without a highlight.
    highlight.OSMoveTo({rect.left + kfInset, rect.bottom - kfInset});
    highlight.OSLineTo({rect.left + kfInset, rect.top + kfInset});
    highlight.OSLineTo({rect.right - kfInset, rect.top + kfInset});
}
