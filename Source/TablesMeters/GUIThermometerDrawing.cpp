/*
 * Lays out a thermometer, draws it in two passes and turns mouse and edit input into new scale
 * ends. ResizeElementAreas computes ticks, rectangles and the two outline polygons, and the
 * drawing methods read these, so it must run before them. XDrawSelf paints the background, name,
 * glass, labels and scales, while XDrawAfterCachedBitmap adds the liquid by mapping the meter
 * value through the left scale. XMouseDown stores which scale was hit in m_nMouseTarget, and the
 * later mouse and editing methods act on that scale through TargetAxis and ApplyTargetEnds.
 */
#include "TablesMeters/GUIThermometer.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
// Preset for a scale end before an axis is asked for it. Zero would not do, since it is a valid
// end of a scale; ApplyTargetEnds skips what is not finite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kfBulbSize = 0.3;
constexpr double kfStemHalfWidth = 0.05;
// Of the rounded top: its radius, and the distance of its centre line below the stem's top.
constexpr double kfTopRadius = 0.05;
constexpr double kfTopCentreDepth = 0.1;
// The left tick rectangle starts this far below the top of the labels.
constexpr double kfTickTopInset = 0.1;

// Null for ID 0 and for an object that is not a column, so callers must test the result before
// using it.
GColumn* Column(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

double Padding(const GXPaddingValue& padding)
{
    return padding.OSConvertFrom1_72ToSystemLogical(padding.m_fValue);
}

SColor Standard(EColor eColor)
{
    return GXColor::GetStandardColor(eColor);
}
} // namespace

void GUIThermometer::SetXBounds(const GRealRect& bounds)
{
    GXPageElement::SetXBounds(bounds);
    // The layout and the kept picture depend on the bounds, so the state is marked as changed
    // before a redraw is requested.
    m_bStateChanged = true;
    OS_XInvalidate();
}

cppstring GUIThermometer::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_THERMOMETER");
}

// ---- Layout

void GUIThermometer::InitializeElementAreas()
{
    // A press on the name, the stem or the bulb drags the whole thermometer.
    for (const wchar_t* pKey : {kGXE_ThermometerColumnName, kGXE_ThermometerBulb, kGXE_ThermometerStem})
    {
        GXElementArea area;
        area.m_nPriority = 2;
        area.m_eCursorType = static_cast<ECursorType>(16);
        area.m_eAction = kActionMove;
        // ResizeElementAreas later sets just m_Rect of these three areas, so the priority, cursor
        // and action given here stay in force.
        m_ElementAreas[pKey] = area;
    }
    m_LeftAxis.InitializeAxisElementAreas(&m_ElementAreas, L"Left");
    m_RightAxis.InitializeAxisElementAreas(&m_ElementAreas, L"Right");
}

// Hands the meter's current column to both scales on each call, so a changed column reaches them
// here. The right scale is computed even while it is hidden.
void GUIThermometer::ComputeTickValues()
{
    for (GAxis* pAxis : {&m_LeftAxis, &m_RightAxis})
    {
        pAxis->m_vColumnIDs = {static_cast<unsigned long>(m_nColumnID)};
        pAxis->ComputeTickValues();
    }
}

void GUIThermometer::ResizeElementAreas(GXDrawingContext* pContext)
{
    ComputeTickValues();
    GXPageElement::ResizeElementAreas(pContext);
    const GRealRect I = GetXInteriorBounds();
    const double cx = (I.left + I.right) / 2;

    // With the name hidden this stays a rectangle of no size in the top-left corner, and the stem
    // starts a padding's distance below it. With the name shown, its text height takes the place
    // of that gap.
    GRealRect N(I.left, I.top, I.left, I.top);
    double fGap = Padding(kfStemPadding);
    if (!m_bHideColumnName)
    {
        GPage* pPage = GetPage();
        // The page's own context serves for measuring when the caller passes none. With neither, h
        // stays 0 and the name gets no height in this layout.
        GXDrawingContext* pMeasure = pContext != nullptr ? pContext
                                     : pPage != nullptr  ? &pPage->m_DrawingContext
                                                         : nullptr;
        double h = 0.0;
        if (pMeasure != nullptr)
        {
            const GColumn* pColumn = Column(m_nColumnID);
            const GFontSpec font;
            const GXStTextPen pen(pMeasure, &font);
            // A sample word gives the line height when there is no column, so the stem starts
            // below a line of text in that case too.
            h = pen.OSGetDrawAtPointExtent(pColumn != nullptr ? pColumn->GetName() : cppstring(L"test")).y;
        }
        N = GRealRect(I.left, I.top, I.right, I.top + h);
        fGap = 0.0;
    }
    const double fBulbPadding = Padding(kfBulbPadding);
    // The bulb is centred at the bottom and the stem ends on its upper edge. With cx at 0.6 the
    // bulb runs from 0.45 to 0.75 and the stem from 0.55 to 0.65.
    const GRealRect B(cx - kfBulbSize / 2, I.bottom - kfBulbSize - fBulbPadding, cx + kfBulbSize / 2,
                      I.bottom - fBulbPadding);
    const GRealRect S(cx - kfStemHalfWidth, N.bottom + fGap, cx + kfStemHalfWidth, B.top);
    m_ElementAreas[kGXE_ThermometerColumnName].m_Rect = N;
    m_ElementAreas[kGXE_ThermometerBulb].m_Rect = B;
    m_ElementAreas[kGXE_ThermometerStem].m_Rect = S;

    // The scales span the stem, or the plot area of a linked graph the thermometer stands beside.
    double fSpanTop = S.top;
    double fSpanBottom = S.bottom;
    if (GUIGraph2D* pGraph = GetYLinkedGraph())
    {
        // The plot area is in the graph's coordinates, so it goes through page coordinates into
        // those of this element, where the scales lie.
        const GRealRect plot =
            XConvertPageToObjectRect(pGraph->XConvertObjectToPageRect(pGraph->GetXDataBounds()));
        const double fLeniency =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_THERMOMETER_TO_GRAPH_LINK_LENIENCY", 0.05);
        const GRealRect own = GetXBounds();
        const GRealRect graph = pGraph->GetXBounds();
        // The graph's span is used when the thermometer reaches at least as far up and down as the
        // graph, less the leniency. With 0.05 and a graph top at 1.0, an own top at 1.04 passes
        // and 1.10 fails; a taller thermometer gives negative differences and passes.
        if (own.top - graph.top <= fLeniency && graph.bottom - own.bottom <= fLeniency)
        {
            fSpanTop = plot.top;
            fSpanBottom = plot.bottom;
        }
    }
    m_LeftAxis.SetXBounds(GRealRect(I.left, fSpanTop, S.left, fSpanBottom), nullptr);
    // The right scale uses this tick length too, which keeps the tick strips on both sides of the
    // stem equally wide.
    const double w = m_LeftAxis.m_fTickLength;
    m_LeftAxis.m_LabelClipRect = GRealRect(I.left, std::max(N.bottom, I.top), S.left - w, I.bottom);
    // Built from the top of the label rectangle, which must therefore be set first.
    m_LeftAxis.m_TickClipRect =
        GRealRect(S.left - w, m_LeftAxis.m_LabelClipRect.top + kfTickTopInset, S.left, S.bottom);
    if (m_eRightAxisUnits != kAxisUnitsNone)
    {
        m_RightAxis.SetXBounds(GRealRect(S.right, fSpanTop, I.right, fSpanBottom), nullptr);
        m_RightAxis.m_LabelClipRect =
            GRealRect(S.right + w, m_LeftAxis.m_LabelClipRect.top, I.right, I.bottom);
        m_RightAxis.m_TickClipRect = GRealRect(S.right, m_LeftAxis.m_TickClipRect.top, S.right + w, S.bottom);
    }
    else
        m_RightAxis.SetXBounds(GRealRect(0, 0, 0, 0), nullptr);

    // The rounded top, from the right side over the top to the left side, in steps of 20 degrees.
    const double c = (S.left + S.right) / 2;
    const double y0 = S.top + kfTopCentreDepth;
    // Points i and kTopPoints - 1 - i lie at the same height on opposite sides, such as 1 at 20
    // degrees and 8 at 160. The liquid's drawing relies on this pairing and on point 0 lying on
    // the centre line. The writes are by index, so both vectors must already have their full size.
    for (std::size_t i = 0; i < kTopPoints; ++i)
    {
        const double a = double(i) * (std::numbers::pi / 9);
        m_vGlassPolygon[i] = {c + kfTopRadius * std::cos(a), y0 - kfTopRadius * std::sin(a)};
    }
    // The bulb circle, from the stem's bottom-left corner round to its bottom-right corner.
    const SRealPoint P = B.Center();
    const SRealPoint bottomLeft{S.left, S.bottom};
    const SRealPoint bottomRight{S.right, S.bottom};
    const double a1 = GUtils::GetAngleFromPointAToB(P, bottomLeft);
    const double a2 = GUtils::GetAngleFromPointAToB(P, bottomRight);
    // The circle passes through the stem's corners rather than touching the sides of the bulb
    // rectangle. With half sizes 0.15 and 0.05 the radius is about 0.158, slightly more than half
    // the bulb size.
    const double r = GUtils::ComputeDistanceBetween(P, bottomRight);
    // The arc leaves out the opening under the stem, and both corners are points of it, so 30
    // points make 29 steps. Here the opening is about 36.9 degrees, which gives steps of about
    // 11.1 degrees.
    const double fStep = (2 * std::numbers::pi - (a2 - a1)) / double(kCirclePoints - 1);
    for (std::size_t i = 0; i < kCirclePoints; ++i)
    {
        const double theta = double(i) * fStep - a1;
        m_vGlassPolygon[kTopPoints + i] = {P.x + r * std::cos(theta), P.y - r * std::sin(theta)};
        m_vBulbPolygon[i] = m_vGlassPolygon[kTopPoints + i];
    }
    // Repeating the first point closes each outline. For the bulb this draws a straight edge
    // across the foot of the stem, so the red fill stays out of the stem.
    m_vGlassPolygon[kGlassPoints - 1] = m_vGlassPolygon[0];
    m_vBulbPolygon[kBulbPoints - 1] = m_vBulbPolygon[0];
}

// ---- The kept picture

void GUIThermometer::XDrawSelf(GXDrawingContext* pContext)
{
    if (m_bRightUnitsPending)
    {
        // Cleared before the call, so that a flag set again during it is not lost.
        m_bRightUnitsPending = false;
        SetRightAxisUnits(m_eRightAxisUnits);
        // The ticks from the last layout belong to the scale as it was before the units were
        // applied.
        ComputeTickValues();
    }
    GXDrawing::XDraw3DRectangle(pContext, GetXInteriorBounds(), true, m_backgroundColor, false);
    XDrawColumnName(pContext);
    XDrawStemAndBulb(pContext);
    XDrawAxesLabels(pContext);
    m_LeftAxis.XDraw(pContext);
    if (m_eRightAxisUnits != kAxisUnitsNone)
        m_RightAxis.XDraw(pContext);
}

void GUIThermometer::XDrawColumnName(GXDrawingContext* pContext)
{
    GColumn* pColumn = Column(m_nColumnID);
    if (m_bHideColumnName || pColumn == nullptr)
        return;
    const GRealRect N = m_ElementAreas[kGXE_ThermometerColumnName].m_Rect;
    GFontSpec font;
    font.m_nJustification = 1;
    const GXStTextPen pen(pContext, &font);
    const cppstring vForms[] = {pColumn->GetNameWithUnits(), pColumn->GetName(),
                                pColumn->GetShortNameWithUnits(), pColumn->GetShortName()};
    // The fullest form is the fallback when none fits; the clip below then cuts it off at the
    // name's rectangle.
    const cppstring* pText = &vForms[0];
    for (const cppstring& sForm : vForms)
    {
        // Takes the first non-empty form that fits, in the order of the list, so units are given
        // up before the long name is.
        if (!sForm.empty() && pen.OSGetDrawAtPointExtent(sForm).x <= N.Width())
        {
            pText = &sForm;
            break;
        }
    }
    GXStClip clip(pContext, N, false);
    pen.OSDrawInRect(*pText, N, N);
}

// The order matters: white fills the whole glass, red covers the bulb, and the black outline comes
// last so that neither fill hides it. The bulb is red whatever the value is.
void GUIThermometer::XDrawStemAndBulb(GXDrawingContext* pContext)
{
    {
        const SColor white = Standard(kColorWhite);
        GXStPen pen(pContext, white, 0.0, kTickStyleSolid, white, kFillStyleFilled);
        pen.OSPolygon(m_vGlassPolygon);
    }
    {
        const SColor red = Standard(kColorRed);
        GXStPen pen(pContext, red, 0.0, kTickStyleSolid, red, kFillStyleFilled);
        pen.OSPolygon(m_vBulbPolygon);
    }
    const SColor black(0, 0, 0, 0xFFFF, EColor(0));
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    pen.OSPolygon(m_vGlassPolygon);
}

void GUIThermometer::XDrawAxesLabels(GXDrawingContext* pContext)
{
    const GRealRect I = GetXInteriorBounds();
    const GRealRect B = m_ElementAreas[kGXE_ThermometerBulb].m_Rect;
    const double b = Padding(kfLabelBuffer);
    const GFontSpec font;
    const GXStTextPen pen(pContext, &font);
    GXStClip clip(pContext, I, false);
    // Each label in a bottom corner, at most b from the side and clear of the bulb while there is room.
    if (const cppstring sLeft = GetAxisLabel(GetLeftAxisUnits()); !sLeft.empty())
    {
        const SRealPoint extent = pen.OSGetDrawAtPointExtent(sLeft);
        // With the side at 0, the bulb at 0.45 and b at 0.05, a label 0.2 wide starts at 0.05 and
        // one 0.42 wide at 0.03. One 0.6 wide would give a negative distance, so it starts at the
        // side and runs into the bulb's columns.
        const double x = I.left + std::max(0.0, std::min(B.left - I.left - extent.x, b));
        pen.OSDrawAtPoint(sLeft, SRealPoint{x, I.bottom - extent.y - b}, I);
    }
    if (const cppstring sRight = GetAxisLabel(m_eRightAxisUnits); !sRight.empty())
    {
        const SRealPoint extent = pen.OSGetDrawAtPointExtent(sRight);
        const double x = I.right - extent.x - std::max(0.0, std::min(I.right - B.right - extent.x, b));
        pen.OSDrawAtPoint(sRight, SRealPoint{x, I.bottom - extent.y - b}, I);
    }
}

// ---- The liquid

void GUIThermometer::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    // Without a finite value the stem stays empty and just the red bulb of the kept picture shows.
    if (std::isfinite(m_fValue))
    {
        const double y = m_LeftAxis.XConvertDataToLogical(m_fValue);
        const GRealRect S = m_ElementAreas[kGXE_ThermometerStem].m_Rect;
        // From the stem's bottom up to the value, at most to the centre line of the rounded top.
        const double t = std::min(std::max(y, m_vGlassPolygon[0].y), S.bottom);
        // Starting one system unit further in keeps the fill off the glass's left outline.
        const GRealRect R(S.left + pContext->OSConvertSystemDistanceToLogicalDistance(1), t, S.right,
                          S.bottom);
        const SColor red = Standard(kColorRed);
        GXStPen pen(pContext, red, 0.0, kTickStyleSolid, red, kFillStyleFilled);
        pen.OSRectangle(R);
        // The rounded top up to the value, pairing points from its two sides.
        std::vector<SRealPoint> vRight;
        std::vector<SRealPoint> vLeft;
        // Logical y grows downwards, so this collects the points at or below the value. For a
        // value 0.04 above the centre line, points 0, 1 and 2 lie 0, 0.017 and 0.032 above it and
        // are taken; point 3 at 0.043 ends the loop. Below the centre line none is taken.
        for (std::size_t i = 0; i < kTopPoints / 2 && m_vGlassPolygon[i].y >= y; ++i)
        {
            vRight.push_back(m_vGlassPolygon[i]);
            vLeft.push_back(m_vGlassPolygon[kTopPoints - 1 - i]);
        }
        if (!vRight.empty())
        {
            std::vector<SRealPoint> vFill = vRight;
            // The left side is added in reverse so that the polygon goes up the right side, across
            // and down the left; in the same order as the right it would cross itself.
            vFill.insert(vFill.end(), vLeft.rbegin(), vLeft.rend());
            vFill.push_back(vRight.front());
            pen.OSPolygon(vFill);
            const SColor black = Standard(kColorBlack);
            // The fill has covered part of the kept picture's outline, so the rounded top is
            // traced again.
            GXStPen outline(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
            outline.OSMoveTo(m_vGlassPolygon[0]);
            for (std::size_t i = 1; i < kTopPoints; ++i)
                outline.OSLineTo(m_vGlassPolygon[i]);
            outline.OSCommitLines();
        }
    }
    GXPageElement::XDrawAfterCachedBitmap(pContext);
}

// ---- Mouse and in-place editing

GAxis* GUIThermometer::TargetAxis()
{
    return m_nMouseTarget == 1 ? &m_LeftAxis : m_nMouseTarget == 2 ? &m_RightAxis : nullptr;
}

void GUIThermometer::RecordChangeUndo()
{
    GApplicationServices::Get().RecordComboUndo(
        QBXResourceStrings::StringValueForKey(L"IDSX_THERMOMETERCHANGE"), false, false);
}

// Each end is applied on its own, so a drag or an edit may change one and leave the other as it
// is. Does nothing when no scale is the target.
void GUIThermometer::ApplyTargetEnds(double fMin, double fMax)
{
    if (m_nMouseTarget == 1)
    {
        if (std::isfinite(fMin))
            SetLeftMin(fMin, true);
        if (std::isfinite(fMax))
            SetLeftMax(fMax, true);
    }
    else if (m_nMouseTarget == 2)
    {
        if (std::isfinite(fMin))
            SetRightMin(fMin);
        if (std::isfinite(fMax))
            SetRightMax(fMax);
    }
}

void GUIThermometer::XMouseDown(const SXMouseState& state)
{
    // The target is not reset on release, because the in-place edit that may follow needs to know
    // its scale. A press elsewhere clears it.
    m_nMouseTarget = 0;
    m_LeftAxis.m_nHitArea = GAxis::kHitNone;
    m_RightAxis.m_nHitArea = GAxis::kHitNone;
    if (m_LeftAxis.IsInsideElementArea(state.m_Point))
        m_nMouseTarget = 1;
    // A second scale that is not shown takes no presses.
    else if (m_eRightAxisUnits != kAxisUnitsNone && m_RightAxis.IsInsideElementArea(state.m_Point))
        m_nMouseTarget = 2;
}

// The page hands the pointer in the element's own coordinates in the state, where the scales lie; the points
// beside it are the page's.
EActionToTake GUIThermometer::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& /*point*/,
                                                  const SRealPoint& /*lastPoint*/, bool bFirstMove)
{
    if (GAxis* pAxis = TargetAxis())
    {
        // Recorded once per drag and before any end changes, so that one undo covers the whole
        // drag.
        if (bFirstMove)
            RecordChangeUndo();
        double fMin = kNaN;
        double fMax = kNaN;
        if (pAxis->XMouseMoveWhileDown(state.m_Point, &fMin, &fMax))
            ApplyTargetEnds(fMin, fMax);
    }
    return kActionHandledByElement;
}

void GUIThermometer::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    // Applies the release position as a last move; passing false avoids a second undo record.
    XMouseMoveWhileDown(state, point, lastPoint, false);
    if (GAxis* pAxis = TargetAxis(); pAxis != nullptr && pAxis->XMouseUp(state.m_Point))
        Activate(cppstring());
}

bool GUIThermometer::ActivateLocalEdit(cppstring sInitialText)
{
    GAxis* pAxis = TargetAxis();
    return pAxis != nullptr && pAxis->ActivateLocalEdit(sInitialText);
}

void GUIThermometer::DeactivateLocalEdit(bool bKeep)
{
    GAxis* pAxis = TargetAxis();
    double fMin = kNaN;
    double fMax = kNaN;
    // The null test must come first, as it guards the call. An axis that returns false leaves the
    // scale untouched and no undo is recorded.
    if (pAxis == nullptr || !pAxis->DeactivateLocalEdit(bKeep, &fMin, &fMax))
        return;
    RecordChangeUndo();
    ApplyTargetEnds(fMin, fMax);
}
