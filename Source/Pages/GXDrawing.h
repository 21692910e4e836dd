#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/EPointProtectorStyle.h"

class GFontSpec;
class GXDrawingContext;

// Drawing helpers that page objects share: point markers, spin buttons, 3-D rectangles and resize handles,
// drawn with scoped pens in logical page units. One pixel below is one point, 1/72 page unit.
class GXDrawing
{
public:
    GXDrawing() = delete;

    // A marker of fSize page units centred on the point; styles outside 1 to 16 draw nothing.
    static void XDrawPointProtector(GXDrawingContext* pContext, const SRealPoint& centre,
                                    EPointProtectorStyle eStyle, const SColor& color, double fSize,
                                    double fLineWidth);
    // One spin button with its arrow; pressed, the arrow moves one pixel right and down.
    static void XDrawSpin(GXDrawingContext* pContext, const GRealRect& rect, bool bUp, bool bPressed);
    static void XDraw3DRectangle(GXDrawingContext* pContext, const GRealRect& rect, bool bFill,
                                 const SColor& fillColor, bool bPressed);
    // The flag has no effect.
    static void XDrawResizeHandle(GXDrawingContext* pContext, const GRealRect& rect, bool bFlag);

    // -- Platform half.
    // (width, height) in page units of the main window's page area, read once per run.
    static SRealPoint OSGetAvailableLogicalPageSize();
    // The visible area of the screen that shows the main window, with the origin at the bottom left, in
    // points; all zero without a main window.
    static GRealRect OSGetScreenRect();
    // The height of a table cell for text of that size, page units; the font does not matter.
    static double OSGetCellHeightForFontSize(int nFontSize, const GFontSpec* pFontSpec);
    static GRealRect OSGetAdjustedCellRectForText(const GRealRect& cell);
    // --

    // The page-area size read by OSGetAvailableLogicalPageSize, in points; zero until it is read.
    static SRealPoint sAvailableSizeForPage;
    // The logical page rectangle that new layouts use; the document sets it when it fits its pages.
    static inline GRealRect m_goldenLogicalPageRect;
};
