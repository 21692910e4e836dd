#pragma once

#include "Base/GRealRect.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class GFontSpec;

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

// The outline of a point marker in page units, as XDrawPointProtector draws it with its pen: an oval or a
// rectangle in the rectangle, or a polygon of its points; filled, or outlined only.
struct SXPointProtectorShape
{
    enum EKind : int32_t
    {
        kNone,
        kOval,
        kRectangle,
        kPolygon,
    };
    static constexpr std::size_t kMaxPoints = 13;

    EKind m_eKind = kNone;
    bool m_bFilled = true;
    GRealRect m_Rect;
    std::size_t m_nPoints = 0;
    // x and y of each point in turn; only those of the first m_nPoints are set, as a shape is made for
    // every point of a trace.
    std::array<double, 2 * kMaxPoints> m_fPoints;

    SRealPoint Point(std::size_t k) const { return SRealPoint{m_fPoints[2 * k], m_fPoints[2 * k + 1]}; }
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
    static SXPointProtectorShape XGetPointProtectorShape(const GXDrawingContext* pContext,
                                                         const SRealPoint& centre,
                                                         EPointProtectorStyle eStyle, double fSize);
    // One spin button with its arrow; pressed, the arrow moves one pixel right and down.
    static void XDrawSpin(GXDrawingContext* pContext, const GRealRect& rect, bool bUp, bool bPressed);
    static void XDraw3DRectangle(GXDrawingContext* pContext, const GRealRect& rect, bool bFill,
                                 const SColor& fillColor, bool bPressed);
    // The flag has no effect.
    static void XDrawResizeHandle(GXDrawingContext* pContext, const GRealRect& rect, bool bFlag);
    // Text on a background, a theme's colour or not, stands at least this far apart from it.
    static constexpr double kMinTextContrast = 3.0;
    // The colour to draw text of that colour in on the background: its own where it reads there, else the
    // theme's text colour, else black or white.
    static SColor XReadableTextColor(const SColor& text, const SColor& background);

    // -- Fitting text into space (GXDrawingTextFit.cpp).
    // (width, height) of a text in page units.
    using TextMeasure = std::function<SRealPoint(const cppstring& sText)>;
    // What a row of column labels falls back to when not even the names fit: the short names, their
    // initials and then an ellipsis from the end; or, as graphs title their axes, the names shortened by
    // XShortenDisplayStrings, never to initials.
    enum class ELabelFallback
    {
        kShortNamesAndInitials,
        kShortenedNames,
    };
    // Labels of the data objects whose widths add up to at most the width: names with units first, then
    // the short names with units, the names, then the fallback; empty when nothing fits. Of equal objects
    // only the last is kept, drawn in black.
    static std::vector<SDisplayString>
    XGenerateMultiColumnDisplayStrings(GXDrawingContext* pContext, const std::vector<unsigned long>& vIDs,
                                       double fWidth, GFontSpec* pFont,
                                       ELabelFallback eFallback = ELabelFallback::kShortNamesAndInitials);
    static std::vector<SDisplayString>
    XGenerateMultiColumnDisplayStrings(const TextMeasure& measure, const std::vector<unsigned long>& vIDs,
                                       double fWidth,
                                       ELabelFallback eFallback = ELabelFallback::kShortNamesAndInitials);
    // The row unchanged when it fits the width; else cut from its end: the last label that still shows
    // keeps the longest start that fits with an ellipsis after it, the labels behind it blank. Empty when not
    // even the ellipsis alone fits.
    static std::vector<SDisplayString>
    XShortenDisplayStrings(const TextMeasure& measure, std::vector<SDisplayString> vStrings, double fWidth);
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
    // The components a colour is drawn with on screen: a theme's colour as the theme gives it.
    static SColor OSGetDrawnColor(const SColor& color);
    // The theme's colour for text on its window background; black without a display.
    static SColor OSGetThemeTextColor();
    // --

    // The page-area size read by OSGetAvailableLogicalPageSize, in points; zero until it is read.
    static SRealPoint sAvailableSizeForPage;
    // The logical page rectangle that new layouts use; the document sets it when it fits its pages.
    static inline GRealRect m_goldenLogicalPageRect;
};

// Inline: a dense trace gathers a marker for each of its points.
inline SXPointProtectorShape GXDrawing::XGetPointProtectorShape(const GXDrawingContext* pContext,
                                                                const SRealPoint& centre,
                                                                EPointProtectorStyle eStyle, double fSize)
{
    SXPointProtectorShape shape;
    shape.m_bFilled = !(eStyle >= kPointProtectorOpenCircle && eStyle <= kPointProtectorOpenCross);
    const double x = centre.x;
    const double y = centre.y;
    const double h = fSize / 2.0;
    const double q = fSize / 4.0;
    // The rectangle's numbers are set one by one: this runs for every point of a dense trace.
    const auto rectangle =
        [&shape](SXPointProtectorShape::EKind eKind, double fLeft, double fTop, double fRight, double fBottom)
    {
        shape.m_eKind = eKind;
        shape.m_Rect.left = fLeft;
        shape.m_Rect.top = fTop;
        shape.m_Rect.right = fRight;
        shape.m_Rect.bottom = fBottom;
    };
    const auto polygon = [&shape](std::initializer_list<SRealPoint> lPoints)
    {
        shape.m_eKind = SXPointProtectorShape::kPolygon;
        shape.m_nPoints = 0;
        for (const SRealPoint& point : lPoints)
        {
            shape.m_fPoints[2 * shape.m_nPoints] = point.x;
            shape.m_fPoints[2 * shape.m_nPoints + 1] = point.y;
            ++shape.m_nPoints;
        }
    };
    const auto onePixel = [pContext] { return pContext->OSConvertSystemDistanceToLogicalDistance(1.0); };

    int nShape = eStyle;
    if (eStyle >= kPointProtectorOpenCircle && eStyle <= kPointProtectorOpenTriangleDown)
        nShape = eStyle - (kPointProtectorOpenCircle - kPointProtectorCircle);
    switch (nShape)
    {
    case kPointProtectorCircle:
        rectangle(SXPointProtectorShape::kOval, x - h, y - h, x + h, y + h);
        break;
    case kPointProtectorSquare:
        rectangle(SXPointProtectorShape::kRectangle, x - h, y - h, x + h, y + h);
        break;
    case kPointProtectorTriangleUp:
    {
        // The square around the centre, moved up two pixels.
        const double d = -2.0 * onePixel();
        const double fLeft = x - h;
        const double fTop = (y - h) + d;
        const double fRight = x + h;
        const double fBottom = (y + h) + d;
        polygon({{fLeft, fBottom}, {fLeft + fSize / 2.0, fTop}, {fRight, fBottom}, {fLeft, fBottom}});
        break;
    }
    case kPointProtectorDiamond:
        polygon({{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}, {x - h, y}});
        break;
    case kPointProtectorVerticalBar:
    {
        const double p = onePixel();
        rectangle(SXPointProtectorShape::kRectangle, x - q, y - h, x + q + p, y + h + p);
        break;
    }
    case kPointProtectorHorizontalBar:
    {
        const double p = onePixel();
        rectangle(SXPointProtectorShape::kRectangle, x - h, y - q, x + h + p, y + q + p);
        break;
    }
    case kPointProtectorTriangleDown:
    {
        // The square around the centre, moved down a pixel.
        const double d = onePixel();
        const double fLeft = x - h;
        const double fTop = (y - h) + d;
        const double fRight = x + h;
        const double fBottom = (y + h) + d;
        polygon({{fLeft, fTop}, {fLeft + fSize / 2.0, fBottom}, {fRight, fTop}, {fLeft, fTop}});
        break;
    }
    case kPointProtectorOpenCross:
    case kPointProtectorCross:
    {
        const double p = onePixel();
        // Clockwise from the left arm's upper corner, the first corner repeated.
        polygon({{x - h - p, y - q + p},
                 {x - q + p, y - q + p},
                 {x - q + p, y - h - p},
                 {x + q - p, y - h - p},
                 {x + q - p, y - q + p},
                 {x + h + p, y - q + p},
                 {x + h + p, y + q - p},
                 {x + q - p, y + q - p},
                 {x + q - p, y + h + p},
                 {x - q + p, y + h + p},
                 {x - q + p, y + q - p},
                 {x - h - p, y + q - p},
                 {x - h - p, y - q + p}});
        break;
    }
    default:
        break;
    }
    return shape;
}
