#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/EPointProtectorStyle.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GFontSpec;
class GXDrawingContext;

// One label of a row of labels: its text (separator included), colour and measured size in page units.
struct SDisplayString
{
    cppstring m_sText;
    SColor m_Color{0, 0, 0, 0xFFFF, EColor(0)};
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
};

// How two texts share a rectangle: one on each of two lines, joined on one line, or whichever suits the
// rectangle's proportions better.
enum EStackedText : int32_t
{
    kStackedTwoLines = 0,
    kStackedOneLine = 1,
    kStackedBestFit = 2,
};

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

    // -- Fitting text into space (GXDrawingTextFit.cpp).
    // (width, height) of a text in page units.
    using TextMeasure = std::function<SRealPoint(const cppstring& sText)>;
    // Labels of the data objects whose widths add up to at most the width: names with units first, then
    // ever shorter forms, then an ellipsis from the end; empty when nothing fits. Of equal objects only the
    // last is kept, drawn in black.
    static std::vector<SDisplayString>
    XGenerateMultiColumnDisplayStrings(GXDrawingContext* pContext, const std::vector<unsigned long>& vIDs,
                                       double fWidth, GFontSpec* pFont);
    static std::vector<SDisplayString>
    XGenerateMultiColumnDisplayStrings(const TextMeasure& measure, const std::vector<unsigned long>& vIDs,
                                       double fWidth);
    // (sum of the widths, greatest height).
    static std::pair<double, double> XTotalDisplayStringsExtents(const std::vector<SDisplayString>& vStrings);
    // Draws the two texts centred into the rectangle at the largest size that fits; the arrangement used.
    static EStackedText XDrawBestFit2LinesText(GXDrawingContext* pContext, const GRealRect& rect,
                                               const cppstring& sFirst, const cppstring& sSecond,
                                               GFontSpec font, EStackedText eStacking);
    // The arrangement and the size factor for texts of these measures; the drawing uses it.
    static std::pair<EStackedText, double>
    XChooseBestFit2Lines(const GRealRect& rect, const SRealPoint& first, const SRealPoint& second,
                         const SRealPoint& joined, EStackedText eStacking);
    // Long forms, switched to short ones from the first on until the total fits or all are short.
    static std::vector<cppstring>
    XFindIdealStringVector(const std::vector<cppstring>& vLongForms, const std::vector<double>& vLongWidths,
                           const std::vector<cppstring>& vShortForms, const std::vector<double>& vShortWidths,
                           double fSeparatorWidth, double fAvailableWidth, double* pTotalWidth);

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
