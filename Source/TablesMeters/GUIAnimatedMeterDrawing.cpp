/*
 * Paints the display in layers: background, axes, traces of past positions, then the current point
 * with its vectors on top. XDrawSelf first refreshes the world-to-page transformation, because the
 * helpers place their geometry through WorldToPage. History is not stored: the followed columns
 * are read once per draw, and each past position is a copy of the point or vector with that row's
 * values laid over it. Positions that are not finite are skipped at each stage, so a bad value
 * costs one mark and not the whole drawing.
 */
#include "TablesMeters/GUIAnimatedMeter.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <map>

namespace
{
constexpr double kComponentThicknessFactor = 0.7;
constexpr double kThicknessWhenZero = 0.025;
constexpr int32_t kTextSize = 8;
constexpr double kNameOffset = 0.1;
constexpr double kHorizontalNameOffset = 0.2;
constexpr double kValuesOffsetX = 0.06;
constexpr double kValuesOffsetY = 0.05;

bool IsFinite(const SRealPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The size is set first because the preferences, when there are any, then adjust this same font in
// place.
GFontSpec TextFont(const SColor& color)
{
    GFontSpec font;
    font.m_nFontSize = kTextSize;
    font.m_Color = color;
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    return font;
}

// The given position is the top left corner of the text: the box grows right and down from it by
// the measured extent. The pen receives the address of the font, so the font is a named local
// declared ahead of it and outlives it.
void DrawTextAt(GXDrawingContext* pContext, const cppstring& sText, const SColor& color, const SRealPoint& at)
{
    if (!IsFinite(at))
        return;
    const GFontSpec font = TextFont(color);
    GXStTextPen pen(pContext, &font);
    const SRealPoint extent = pen.OSGetDrawAtPointExtent(sText);
    pen.OSDrawAtPoint(sText, at, GRealRect(at.x, at.y, at.x + extent.x, at.y + extent.y));
}

// Every valid cell of the listed columns, read once: the value of each, NaN where a valid cell holds no
// number. The i-th entry stands for the i-th valid cell.
using ValidCells = std::map<uint64_t, std::vector<double>>;

ValidCells ReadValidCells(const std::vector<uint64_t>& vColumnIDs)
{
    ValidCells cells;
    for (const uint64_t nID : vColumnIDs)
    {
        // A column can be followed by several components. Reading it again would append its values
        // a second time and double its rows.
        if (cells.contains(nID))
            continue;
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        std::vector<double>& vValues = cells[nID];
        for (const GCell& cell : pColumn->GetCellVector())
        {
            // Cells in another state take no place, while a valid cell without a number keeps its
            // place as NaN. Cells 4, skipped, 7 give {4, 7}, so row 1 is 7.
            if (cell.GetState() == kCellStateValue)
                vValues.push_back(cell.IsValidNumber() ? cell.m_fValue : NAN);
        }
    }
    return cells;
}

// The object as it stood at the valid row: each following component takes that row's value; one whose
// column has no number there keeps the display's.
template <class T> T AtRow(const T& mob, uint64_t nRow, const ValidCells& cells)
{
    // Works on a copy, so drawing history leaves the live values alone. The template serves points
    // and vectors alike because both carry the same component fields.
    T copy = mob;
    auto take = [&](bool bFixed, uint64_t nID, double* pValue)
    {
        if (bFixed)
            return;
        const auto it = cells.find(nID);
        // A row past the end of a shorter column is treated like a missing number: the component
        // keeps its current value.
        if (it != cells.end() && nRow < it->second.size() && !std::isnan(it->second[nRow]))
            *pValue = it->second[nRow];
    };
    take(mob.m_bXFixed, mob.m_nXColumnID, &copy.m_fXValue);
    take(mob.m_bYFixed, mob.m_nYColumnID, &copy.m_fYValue);
    return copy;
}
} // namespace

void GUIAnimatedMeter::XDrawSelf(GXDrawingContext* pContext)
{
    const GRealRect interior = GetXInteriorBounds();
    UpdateMobData();
    DrawBackground(pContext);
    // Set after the background and alive until the function returns, so everything drawn from here
    // on is cut at the interior.
    GXStClip clip(pContext, interior, false);
    if (m_bShowAxes)
        DrawAxes(pContext);

    // History covers the rows before the current index: index 3 gives rows 0, 1 and 2. An index of
    // 0 or of all ones means there is no history to draw.
    const uint64_t nRows = m_Point.GetIndex();
    if ((m_bTrace || m_bShowFootprints) && nRows != ~uint64_t(0) && nRows != 0)
    {
        const ValidCells cells = ReadValidCells(m_vColumnIDs);
        if (m_bTrace)
        {
            const SColor black = GXColor::GetStandardColor(kColorBlack);
            GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
            bool bStarted = false;
            for (uint64_t i = 0; i < nRows; ++i)
            {
                const GPoint at = AtRow(m_Point, i, cells);
                const SRealPoint page = WorldToPage({at.m_fXValue, at.m_fYValue});
                if (!IsFinite(page))
                {
                    // A gap ends the stroke, and the next finite position starts a new one. With
                    // row 2 missing out of 0 to 4, the trace is 0-1 and 3-4, with no line across
                    // the gap.
                    bStarted = false;
                    continue;
                }
                if (bStarted)
                    pen.OSLineTo(page);
                else
                    pen.OSMoveTo(page);
                bStarted = true;
            }
        }
        if (m_bShowFootprints)
        {
            // A step of 0 would never end the loop below, and a negative one would turn into a
            // huge unsigned step. The corrected value stays in the object.
            if (m_nFootprintInterval <= 0)
                m_nFootprintInterval = 1;
            const auto k = static_cast<uint64_t>(m_nFootprintInterval);
            // With an interval of 10 and 25 rows, footprints fall on rows 0, 10 and 20.
            for (uint64_t i = 0; i < nRows; i += k)
            {
                const GPoint at = AtRow(m_Point, i, cells);
                // Integer division: a point size of 12 leaves footprints of size 4.
                DrawPoint(at, m_nPointSize / 3, pContext);
                for (const GArrow& vector : m_vArrows)
                {
                    if (!vector.m_bHidden)
                        DrawArrow({at.m_fXValue, at.m_fYValue}, AtRow(vector, i, cells), pContext);
                }
            }
        }
    }
    DrawPoint(m_Point, m_nPointSize, pContext);
    for (const GArrow& vector : m_vArrows)
    {
        if (!vector.m_bHidden)
            DrawArrow({m_Point.m_fXValue, m_Point.m_fYValue}, vector, pContext);
    }
}

void GUIAnimatedMeter::DrawBackground(GXDrawingContext* pContext)
{
    if (!m_bBackgroundTransparent)
        GXDrawing::XDraw3DRectangle(pContext, GetXInteriorBounds(), true, m_backgroundColor, false);
}

void GUIAnimatedMeter::DrawAxes(GXDrawingContext* pContext)
{
    const GRealRect interior = GetXInteriorBounds();
    const SRealPoint origin = WorldToPage({0.0, 0.0});
    if (!IsFinite(origin))
        return;
    const SColor green = GXColor::GetStandardColor(kColorGreen);
    GXStPen pen(pContext, green, 0.0, kTickStyleSolid, green, kFillStyleOutline);
    // For an origin within the interior this is the left edge: left 2, width 6 and origin 5 give a
    // line from 2 to 8. The vertical axis is built the same way from the bottom edge, as page y
    // grows downward.
    const double fLeft = origin.x - std::fabs(origin.x - interior.left);
    pen.OSMoveTo({fLeft, origin.y});
    pen.OSLineTo({fLeft + interior.Width(), origin.y});
    const double fBottom = origin.y + std::fabs(interior.bottom - origin.y);
    pen.OSMoveTo({origin.x, fBottom});
    pen.OSLineTo({origin.x, fBottom - interior.Height()});
}

// The size is in system units and is converted to logical ones, so changing the world window moves
// the point without changing its diameter.
void GUIAnimatedMeter::DrawPoint(const GPoint& point, int nSize, GXDrawingContext* pContext)
{
    const double fDiameter = nSize * pContext->OSConvertSystemDistanceToLogicalDistance(1.0);
    const SRealPoint centre = WorldToPage({point.m_fXValue, point.m_fYValue});
    if (!IsFinite(centre))
        return;
    const SColor color =
        point.m_Color == m_backgroundColor ? GXColor::GetStandardColor(kColorWhite) : point.m_Color;
    GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleFilled);
    const double r = fDiameter / 2.0;
    pen.OSOval(GRealRect(centre.x - r, centre.y - r, centre.x + r, centre.y + r));
}

// The tip is worked out in world coordinates and only then converted with the anchor. A component
// that is neither fixed nor tied to a column, or is not finite, adds nothing in its direction.
void GUIAnimatedMeter::DrawArrow(const SRealPoint& anchor, const GArrow& vector, GXDrawingContext* pContext)
{
    // Without one scale for both ways, a vertical world unit is drawn as long as the window's
    // proportions make it; a window that does not span both ways counts as square.
    double k = 1.0;
    if (!m_bSymmetricSpace)
    {
        // A window 100 high and 200 wide gives 0.5, so on a square interior components of 10 both
        // ways come out equally long. A zero span gives 0, an infinity or NaN, and each falls back
        // to 1.
        const double fRatio = (m_fVMax - m_fVMin) / (m_fHMax - m_fHMin);
        k = std::isfinite(fRatio) && fRatio != 0.0 ? fRatio : 1.0;
    }
    SRealPoint tip = anchor;
    if ((vector.m_bXFixed || vector.m_nXColumnID != 0) && std::isfinite(vector.m_fXValue))
        tip.x = anchor.x + vector.m_fXValue * vector.m_fScale;
    if ((vector.m_bYFixed || vector.m_nYColumnID != 0) && std::isfinite(vector.m_fYValue))
        tip.y = anchor.y + k * (vector.m_fYValue * vector.m_fScale);
    const SRealPoint P = WorldToPage(tip);
    const SRealPoint Q = WorldToPage(anchor);
    if (!IsFinite(P) || !IsFinite(Q))
        return;
    DrawAnArrow(pContext, P, Q, GDrawing::gArrowThickness, vector.m_Color, false);
    if (m_bShowNames)
        DrawName(pContext, vector.m_sName, vector.m_Color, P, Q);
    if (m_bShowXYValues)
        DrawValues(pContext, vector, P);
    // Both components start at the arrow's tail and use the scaled tip, so the arrow is the
    // diagonal of their rectangle. A zero component has no length, and DrawAnArrow drops it.
    if (m_bShowComponents)
    {
        const SColor gray = GXColor::GetStandardColor(kColorLightGray);
        const double w = kComponentThicknessFactor * GDrawing::gArrowThickness;
        DrawAnArrow(pContext, WorldToPage({tip.x, anchor.y}), Q, w, gray, false);
        DrawAnArrow(pContext, WorldToPage({anchor.x, tip.y}), Q, w, gray, false);
    }
}

// Builds the arrow from filled polygons in page units: a head 2w long and 2w wide at its base, and
// a shaft a third as wide.
void GUIAnimatedMeter::DrawAnArrow(GXDrawingContext* pContext, const SRealPoint& tip, const SRealPoint& tail,
                                   double fThickness, const SColor& color, bool bNoHead)
{
    if (pContext == nullptr || !IsFinite(tip) || !IsFinite(tail))
        return;
    const SRealPoint D{tip.x - tail.x, tip.y - tail.y};
    const double L = std::hypot(D.x, D.y);
    // The steps below divide by the length.
    if (L == 0.0)
        return;
    const double w = fThickness == 0.0 ? kThicknessWhenZero : fThickness;
    // An arrow shorter than its head would be is drawn as a plain shaft over its full length.
    const bool bHead = !bNoHead && L >= 2.0 * w;
    // B is where the shaft meets the head: with w 0.1 and length 1 it lies 0.8 from the tail.
    const SRealPoint B =
        bHead ? SRealPoint{tail.x + D.x * (L - 2.0 * w) / L, tail.y + D.y * (L - 2.0 * w) / L} : tip;
    // Perpendicular to the arrow and w long, so adding and subtracting it gives the two back
    // corners of the head.
    const SRealPoint n{w * -D.y / L, w * D.x / L};
    GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleFilled);
    if (bHead)
        pen.OSPolygon({{B.x + n.x, B.y + n.y}, tip, {B.x - n.x, B.y - n.y}});
    const SRealPoint s{n.x / 3.0, n.y / 3.0};
    pen.OSPolygon({{tail.x + s.x, tail.y + s.y},
                   {B.x + s.x, B.y + s.y},
                   {B.x - s.x, B.y - s.y},
                   {tail.x - s.x, tail.y - s.y}});
}

void GUIAnimatedMeter::DrawName(GXDrawingContext* pContext, const cppstring& sText, const SColor& color,
                                const SRealPoint& tip, const SRealPoint& tail)
{
    const SRealPoint M{(tip.x + tail.x) / 2.0, (tip.y + tail.y) / 2.0};
    const SRealPoint D{tip.x - tail.x, tip.y - tail.y};
    SRealPoint at;
    // Tested first, so that an arrow without length also ends here and never reaches the division
    // by D.y.
    if (D.x == 0.0)
        at = {M.x + kNameOffset, M.y};
    else if (D.y == 0.0)
        at = {M.x, M.y - kHorizontalNameOffset};
    else
    {
        // Moves off the midpoint along the perpendicular, whose slope is r, by kNameOffset in
        // total. For D = (3, 4), r is -0.75 and t is 0.08, so the shift is (0.08, -0.06), which is
        // 0.1 long.
        const double r = -D.x / D.y;
        const double t = std::sqrt(kNameOffset * kNameOffset / (r * r + 1.0));
        at = {M.x + t, M.y + r * t};
    }
    DrawTextAt(pContext, sText, color, at);
}

// Shows the components as they are held, before the vector's scale and the window's proportions
// are applied: (2, 3) at scale 5 still reads 2 and 3.
void GUIAnimatedMeter::DrawValues(GXDrawingContext* pContext, const GArrow& vector, const SRealPoint& point)
{
    const cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_LPAREN") +
                            GTextUtils::RealToDisplayCPPString(vector.m_fXValue, 3) + L" , " +
                            GTextUtils::RealToDisplayCPPString(vector.m_fYValue, 3) +
                            QBXResourceStrings::StringValueForKey(L"IDSX_RPAREN") + L" ";
    DrawTextAt(pContext, sText, vector.m_Color, {point.x + kValuesOffsetX, point.y + kValuesOffsetY});
}
