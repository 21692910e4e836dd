/*
 * Converts between an axis's values and page positions, works out its ticks, lays out the areas
 * the mouse can hit, and turns drags and typed text into proposed new ends. Areas exist once
 * InitializeAxisElementAreas has run. Ticks must be computed before SetXBounds, because a
 * hemisphere's layout measures the labels, and drawing afterwards fills the edit areas. A press
 * goes through IsInsideElementArea, which records the area hit and the value under the mouse;
 * moves, release and editing work from that record. New ends go out through pointers, and the
 * owner has to apply them before the next move for a drag to follow the mouse.
 */
#include "Graphs/GAxis.h"

#include "App/Services/GPreferences.h"
#include "Base/GAbsoluteTimeHelper.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for a missing value or end; callers detect it with std::isfinite, since NaN compares
// unequal even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Spans and movements this small count as none.
constexpr double kTiny = 1e-99;

// Null for ID 0 and for an object that is not a column, so callers must test the result.
GColumn* ColumnOf(unsigned long nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Null when the owner is null or is no GUIObject; callers then fall back to a default font or skip
// the layout.
GUIObject* ObjectOf(GXPageElement* pOwner)
{
    return dynamic_cast<GUIObject*>(pOwner);
}
} // namespace

// Until the owner sets both ends they are NaN, for which ComputeAxisTicks computes no ticks of its
// own.
GAxis::GAxis() : m_fMin(kNaN), m_fMax(kNaN)
{
}

GAxis::~GAxis()
{
    m_Editor.OSDestroy();
}

// Positions are linear in this scaled value, so the conversions share one formula for both kinds
// of axis.
double GAxis::Scaled(double fValue) const
{
    return m_bLog ? GUtils::GetLogValue(fValue) : fValue;
}

// ---- Conversions

double GAxis::XConvertDataToLogical(double fValue) const
{
    // Builds a converter for a single value, which suits a few ticks; a loop over many points
    // should keep one DataToLogical instead.
    return DataToLogical(*this)(fValue);
}

// Copies what it needs from the axis, so a converter kept across a change of range, scale or
// m_AxisRect still gives the old positions. m_fSpan is computed from m_fLo and m_fHi, which works
// because they are declared before it.
GAxis::DataToLogical::DataToLogical(const GAxis& axis)
    : m_bLog(axis.m_bLog), m_fLo(axis.Scaled(axis.m_fMin)), m_fHi(axis.Scaled(axis.m_fMax)),
      m_fSpan(m_fHi - m_fLo)
{
    // Far-away values are drawn as if ten spans out, so that lines to them keep their direction.
    if (m_fHi > m_fLo)
    {
        // For ends 0 and 10 the limits are -100 and 110.
        m_fFloor = m_fLo - 10 * m_fSpan;
        m_fCeiling = m_fHi + 10 * m_fSpan;
    }
    else
    {
        // A descending axis from 10 to 0 gets the same limits, -100 and 110. Taking the span's
        // absolute value keeps the floor below the ceiling, which std::clamp requires.
        m_fFloor = m_fHi - 10 * std::fabs(m_fSpan);
        m_fCeiling = m_fLo + 10 * std::fabs(m_fSpan);
    }
    // Page y grows downwards, so a vertical axis starts at the bottom and has a negative length.
    // With top 1, bottom 5 and ends 0 and 10, the value 5 lands at 5 + 5 * -4 / 10 = 3.
    m_fOrigin = axis.m_bVertical ? axis.m_AxisRect.bottom : axis.m_AxisRect.left;
    m_fLength = axis.m_bVertical ? -std::fabs(axis.m_AxisRect.Height()) : std::fabs(axis.m_AxisRect.Width());
}

// The inverse of XConvertDataToLogical within the range, but without its limits: a coordinate
// beyond the axis gives a value extrapolated past the end, which dragging relies on.
double GAxis::XConvertLogicalToData(double fCoordinate) const
{
    const double fOrigin = m_bVertical ? m_AxisRect.bottom : m_AxisRect.left;
    const double fLength = m_bVertical ? -std::fabs(m_AxisRect.Height()) : std::fabs(m_AxisRect.Width());
    // An axis not laid out yet, or squeezed to nothing, has no value under the mouse, and dividing
    // by its length would be meaningless.
    if (fLength == 0.0)
        return kNaN;
    const double fFraction = (fCoordinate - fOrigin) / fLength;
    if (!m_bLog)
        return m_fMin + (m_fMax - m_fMin) * fFraction;
    // Interpolates between exponents: on an axis from 1 to 1000, a point one third along gives 10
    // to the power 1, so 10. Both ends must be positive for a finite result.
    const double lo = std::log10(m_fMin);
    const double hi = std::log10(m_fMax);
    return std::pow(10.0, lo + (hi - lo) * fFraction);
}

// Spreads the range over m_fSweep, centred on straight up, with the lower end on the left. With
// the default sweep of 100 degrees, m_fMin is at 140 degrees, the middle of the scale at 90 and
// m_fMax at 40.
double GAxis::XGetHemisphereAngleFromData(double fValue) const
{
    const double lo = Scaled(m_fMin);
    const double hi = Scaled(m_fMax);
    const double v = Scaled(fValue);
    // Equal ends would divide by zero.
    if (lo == hi || !std::isfinite(v))
        return kNaN;
    return (M_PI - m_fSweep) / 2 + (hi - v) * m_fSweep / (hi - lo);
}

// The arc is half an ellipse standing on the rectangle's bottom edge: half the width is its
// horizontal radius and the full height its vertical one. The sine is subtracted because page y
// grows downwards. A NaN angle makes both coordinates NaN.
SRealPoint GAxis::XConvertHemisphereDataToLogical(double fValue) const
{
    const double fAngle = XGetHemisphereAngleFromData(fValue);
    const double cx = (m_HemisphereRect.left + m_HemisphereRect.right) / 2;
    return SRealPoint{cx + m_HemisphereRect.Width() * std::cos(fAngle) / 2,
                      m_HemisphereRect.bottom - m_HemisphereRect.Height() * std::sin(fAngle)};
}

// ---- Ticks

void GAxis::ComputeTickValues()
{
    // Of the paths below, just the time-of-day one passes this text on to be filled, so a text
    // from an earlier range has to go first.
    m_sDateText.clear();
    // The first column alone decides whether the ticks are special; further columns matter just
    // for the label text.
    GColumn* pColumn = m_vColumnIDs.empty() ? nullptr : ColumnOf(m_vColumnIDs.front());
    if (pColumn != nullptr)
    {
        uint32_t nMinor = 0;
        // A generator that returns false lets control fall through to the next kind and in the end
        // to the plain ticks. The minor count goes through a local because the helper takes a
        // uint32_t pointer while the field is an unsigned long.
        if (pColumn->IsTimeOfDayDataType() &&
            GAbsoluteTimeHelper::GenerateTickMarksAndLabels(pColumn->GetID(), m_fMin, m_fMax, &m_vTickValues,
                                                            &m_vExplicitTickLabels, &m_sDateText, &nMinor))
        {
            m_nMinorTickCount = nMinor;
            return;
        }
        const auto* pGraph = dynamic_cast<const GUIGraph2D*>(m_pOwner);
        if (pColumn->m_eGeoRole != kGeoRoleNone && pGraph != nullptr)
        {
            // The geographic generator also takes the lower end of the crossing axis: m_fBaseMin
            // for a vertical axis, m_fLeftMin for a horizontal one.
            const double fOtherMin = m_bVertical ? pGraph->m_fBaseMin : pGraph->m_fLeftMin;
            if (GGeoDataUtils::GenerateTickMarksAndLabels(static_cast<unsigned long>(pColumn->GetID()),
                                                          m_fMin, m_fMax, fOtherMin, &m_vTickValues,
                                                          &m_vExplicitTickLabels, &m_nMinorTickCount))
                return;
        }
    }
    // GetTickStrings prefers explicit labels, so labels left from an earlier time or geographic
    // run would be drawn beside the new values.
    m_vExplicitTickLabels.clear();
    ComputeAxisTicks(m_fMin, m_fMax, &m_vTickValues, &m_nMinorTickCount, m_bLog, m_nTickColumnID);
}

// With computed ticks the list reaches from at or below the lower end to at or beyond the upper
// one, so users of it must filter by range. When no ticks come out and there is no tick column,
// *pMinorCount keeps its former value.
void GAxis::ComputeAxisTicks(double fEnd1, double fEnd2, std::vector<double>* pTicks,
                             unsigned long* pMinorCount, bool bLog, unsigned long nTickColumnID)
{
    GUtils::AssertPreamble(pTicks != nullptr && pMinorCount != nullptr, "Source/GAxis", __func__, __LINE__,
                           L"");
    if (pTicks == nullptr || pMinorCount == nullptr)
        return;
    pTicks->clear();
    GColumn* pTickColumn = nTickColumnID != 0 ? ColumnOf(nTickColumnID) : nullptr;
    // Pasted markup or a page read on its own can name a column the document lacks: the axis then draws
    // as one without a tick column.
    if (nTickColumnID != 0 && pTickColumn == nullptr)
        GUtils::Trace(L"An axis's tick column " + GTextUtils::Size_tToCPPString(nTickColumnID) +
                          L" names no column; the axis computes its ticks",
                      "Source/GAxis", __func__, __LINE__);
    // A tick column overrides the range: each cell gives one tick, in row order, whatever the ends
    // are.
    if (pTickColumn != nullptr)
    {
        for (uint64_t i = 0; i < pTickColumn->GetNumCells(); ++i)
        {
            double fValue = 0.0;
            const bool bValue =
                pTickColumn->IsCellValidValue(i) && pTickColumn->GetValidCellValue(i, &fValue, true);
            // A cell without a usable value falls back to its row number counted from 1, so an
            // empty third cell gives 3. This keeps ticks and rows in step.
            pTicks->push_back(bValue ? fValue : double(i + 1));
        }
    }
    else if (std::isfinite(fEnd1) && std::isfinite(fEnd2))
    {
        // Remains 0 on a logarithmic scale or an empty span, and is needed again after the loop
        // for a lone tick.
        double fLinearStep = 0.0;
        const double lo = std::min(fEnd1, fEnd2);
        const double hi = std::max(fEnd1, fEnd2);
        const double s = GUtils::RestrictReal(hi - lo);
        if (bLog)
        {
            // Below a positive lower end the powers of ten never reach a number.
            if (s > 0 && lo > 0)
            {
                *pMinorCount = 8;
                // Starts at the power of ten at or below the lower end and stops at the first one
                // reaching the upper end: 5 to 300 gives 1, 10, 100 and 1000. Eight minor marks
                // between them stand for 2 to 9 times each power.
                const double fFirst = std::floor(std::log10(lo));
                for (std::size_t k = 0; k < kMaxComputedTicks; ++k)
                {
                    const double fTick = std::pow(10.0, fFirst + double(k));
                    pTicks->push_back(fTick);
                    if (fTick >= hi)
                        break;
                }
            }
        }
        else if (s > 0)
        {
            // m is the power of ten at or below the span and r the span in units of m, from 1 to
            // just under 10. For 3 to 47 the span is 44, so m is 10, r is 4.4 and the start is 0;
            // the step of 10 then gives 0, 10, 20, 30, 40 and 50.
            const double m = std::pow(10.0, std::floor(std::log10(s)));
            const double r = s / m;
            const double start = std::floor(lo / m) * m;
            // The step follows r so that the number of ticks stays small: a span of 10 steps by 2,
            // one of 20 by 5, one of 40 by 10 and one of 80 by 20.
            double fStep = 2 * m;
            *pMinorCount = 1;
            if (r <= 1)
                fStep = 0.2 * m;
            else if (r <= 2.5)
                fStep = 0.5 * m, *pMinorCount = 4;
            else if (r <= 5)
                fStep = m, *pMinorCount = 4;
            // A thousandth of the span absorbs rounding, so a tick a hair short of the upper end
            // still counts as having reached it.
            const double e = s / 1000;
            for (std::size_t k = 0; k < kMaxComputedTicks; ++k)
            {
                // Multiplying from the start, rather than adding the step each time, keeps
                // rounding errors from piling up.
                const double fCandidate = start + double(k) * fStep;
                if (fCandidate >= hi - e)
                {
                    pTicks->push_back(fCandidate);
                    break;
                }
                // Keeps a tick below the lower end just when the next one lies above that end. For
                // 7 to 27 the step is 5 and the start 0: 0 is dropped because 5 is still below 7,
                // and the list runs from 5 to 30.
                if (start + double(k + 1) * fStep > lo + e)
                    pTicks->push_back(fCandidate);
            }
            fLinearStep = fStep;
        }
        // Puts the ticks in axis order on a descending axis, so the first one belongs to fEnd1;
        // the drawing takes the first label for the minimum's.
        if (fEnd1 > fEnd2)
            std::reverse(pTicks->begin(), pTicks->end());
        // TickMarks takes its spacing from the first two ticks, so a lone linear tick gets a
        // neighbour one step on.
        if (!bLog && pTicks->size() == 1)
            pTicks->push_back(pTicks->front() + fLinearStep);
    }
    // Values from a column need not be evenly spaced, so nothing is drawn between them.
    if (pTickColumn != nullptr)
        *pMinorCount = 0;
}

// Labels match m_vTickValues by index, including ticks outside the range; the drawing skips those
// itself.
std::vector<cppstring> GAxis::GetTickStrings() const
{
    if (!m_vExplicitTickLabels.empty())
        return m_vExplicitTickLabels;
    return GUIGraph::GetTickStrings(m_vTickValues, m_vColumnIDs, m_bLog);
}

// Unlike GetTickStrings, returns labels just for ticks within the range, and uses the explicit
// ones just when there is exactly one for each tick. Otherwise the visible values alone are handed
// to the formatter.
std::vector<cppstring> GAxis::XGetVisibleTickStrings() const
{
    std::vector<double> vVisible;
    std::vector<cppstring> vLabels;
    const bool bExplicit = !m_vTickValues.empty() && m_vExplicitTickLabels.size() == m_vTickValues.size();
    for (std::size_t i = 0; i < m_vTickValues.size(); ++i)
    {
        if (!GUtils::IsBetween(m_fMin, m_vTickValues[i], m_fMax))
            continue;
        vVisible.push_back(m_vTickValues[i]);
        if (bExplicit)
            vLabels.push_back(m_vExplicitTickLabels[i]);
    }
    return bExplicit ? vLabels : GUIGraph::GetTickStrings(vVisible, m_vColumnIDs, m_bLog);
}

// ---- Areas and layout

void GAxis::InitializeAxisElementAreas(GXPageElement::AreaMap* pAreas, const cppstring& sSuffix)
{
    GUtils::AssertPreamble(pAreas != nullptr, "Source/GAxis", __func__, __LINE__, L"");
    if (pAreas == nullptr)
        return;
    // The map is the owner's and has to outlive its use here; the suffix lets several axes keep
    // their areas in one map under the same base names.
    m_pElementAreas = pAreas;
    m_sAreaSuffix = sSuffix;
    struct SAreaKind
    {
        const wchar_t* m_pName;
        int32_t m_nLayer;
        ECursorType m_eVertical;
        ECursorType m_eHorizontal;
        const wchar_t* m_pTooltipKey;
    };
    static const SAreaKind kinds[] = {
        {kAreaStretchMin, 2, ECursorType(13), ECursorType(8), L"IDSX_AXIS_TOOLTIP_STRETCH_MIN_CONSTANT"},
        {kAreaScrollMiddle, 2, ECursorType(14), ECursorType(9), L"IDSX_AXIS_TOOLTIP_SCROLL"},
        {kAreaStretchMax, 2, ECursorType(15), ECursorType(10), L"IDSX_AXIS_TOOLTIP_STRETCH_MAX_CONSTANT"},
        {kAreaEditMax, 3, ECursorType(19), ECursorType(19), L"IDSX_AXIS_TOOLTIP_EDIT_MAX"},
        {kAreaEditMin, 3, ECursorType(19), ECursorType(19), L"IDSX_AXIS_TOOLTIP_EDIT_MIN"},
    };
    for (const SAreaKind& kind : kinds)
    {
        GXElementArea area;
        area.m_nPriority = kind.m_nLayer;
        // Chosen once, here, so m_bVertical must be set before this call; a later change of
        // direction needs the areas set up again.
        area.m_eCursorType = m_bVertical ? kind.m_eVertical : kind.m_eHorizontal;
        area.m_eAction = kActionHandledByElement;
        area.m_sTooltip = QBXResourceStrings::StringValueForKey(kind.m_pTooltipKey);
        (*pAreas)[kind.m_pName + sSuffix] = area;
    }
}

// Uses find rather than operator[], so asking for an area does not add one. The pointer leads into
// the owner's map, and changes through it take effect there.
GXElementArea* GAxis::Area(const wchar_t* pName) const
{
    if (m_pElementAreas == nullptr)
        return nullptr;
    const auto it = m_pElementAreas->find(pName + m_sAreaSuffix);
    return it != m_pElementAreas->end() ? &it->second : nullptr;
}

// Call it after ComputeTickValues and before drawing. Without a context no text can be measured,
// so m_HemisphereRect is left as it was.
void GAxis::SetXBounds(const GRealRect& rect, GXDrawingContext* pContext)
{
    m_AxisRect = rect;
    const double p =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STRETCHY_AXIS_SCROLLING_PORTION", 0.25);
    // The middle portion scrolls and the two ends share the rest equally. With a portion of 0.25
    // and a length of 8, the ends take 3 each and the middle lies from 3 to 5.
    const double e = (1 - p) / 2;
    const double L = m_bVertical ? rect.Height() : rect.Width();
    const double a = e * L;
    const double b = (p + e) * L;
    // The drag areas cover just the strip one tick length deep along the edge where the ticks are
    // drawn, not the room for the labels.
    GRealRect strip = rect;
    if (m_bVertical)
    {
        if (m_bFarSide)
            strip.right = strip.left + m_fTickLength;
        else
            strip.left = strip.right - m_fTickLength;
    }
    else if (m_bFarSide)
        strip.top = strip.bottom - m_fTickLength;
    else
        strip.bottom = strip.top + m_fTickLength;
    auto along = [&](double from, double to)
    {
        GRealRect r = strip;
        if (m_bVertical)
            r.top = rect.top + from, r.bottom = rect.top + to;
        else
            r.left = rect.left + from, r.right = rect.left + to;
        return r;
    };
    GXElementArea* pStretchMin = Area(kAreaStretchMin);
    GXElementArea* pScroll = Area(kAreaScrollMiddle);
    GXElementArea* pStretchMax = Area(kAreaStretchMax);
    if (pStretchMin != nullptr && pScroll != nullptr && pStretchMax != nullptr)
    {
        // Each stretch area lies at the end opposite the one it holds fixed: the one keeping the
        // minimum is at the top of a vertical axis and at the right of a horizontal one.
        pStretchMin->m_Rect = m_bVertical ? along(0, a) : along(b, L);
        pScroll->m_Rect = along(a, b);
        pStretchMax->m_Rect = m_bVertical ? along(b, L) : along(0, a);
    }
    if (m_bHemisphere && pContext != nullptr)
    {
        if (pStretchMin != nullptr && pScroll != nullptr && pStretchMax != nullptr)
            pStretchMin->m_Rect = pScroll->m_Rect = pStretchMax->m_Rect = GRealRect();
        // The labels decide how much room is left for the arc, which is why the ticks have to be
        // there already.
        const std::vector<cppstring> vLabels = GetTickStrings();
        m_HemisphereRect = GRealRect();
        GUIObject* pObject = ObjectOf(m_pOwner);
        if (!vLabels.empty() && pObject != nullptr)
        {
            GFontSpec font = pObject->GetFontSpec(nullptr);
            if (GPreferences* pPrefs = GetAppPrefs())
                pPrefs->ResizeFontFromAppPrefs(&font, false);
            GXStTextPen pen(pContext, &font);
            const SRealPoint first = pen.OSGetDrawAtPointExtent(vLabels.front());
            const SRealPoint last = pen.OSGetDrawAtPointExtent(vLabels.back());
            // Leaves room for the first label on the left and above, for the last on the right,
            // and for the tick marks outside the arc.
            GRealRect r(rect.left + first.x + m_fTickLength, rect.top + first.y + m_fTickLength,
                        rect.right - last.x - m_fTickLength, rect.bottom - 0.1);
            // Long labels in a small rectangle would turn it inside out; it collapses to zero
            // width or height instead.
            r.right = std::max(r.right, r.left);
            r.bottom = std::max(r.bottom, r.top);
            m_HemisphereRect = r;
        }
    }
    // Only the labels a drawing shows give the edit areas again: no editor opens where no label is drawn.
    for (const wchar_t* pName : {kAreaEditMin, kAreaEditMax})
        if (GXElementArea* pArea = Area(pName))
            pArea->m_Rect = GRealRect();
    // Both clips are reset on every layout, so an owner wanting others has to set them after this
    // call.
    m_LabelClipRect = rect;
    m_TickClipRect = rect;
}

// The entries stay in the map; with an empty rectangle IsInsideElementArea passes them over.
void GAxis::EmptyElementAreas()
{
    for (const wchar_t* pName :
         {kAreaStretchMin, kAreaScrollMiddle, kAreaStretchMax, kAreaEditMax, kAreaEditMin})
        if (GXElementArea* pArea = Area(pName))
            pArea->m_Rect = GRealRect();
}

bool GAxis::HasEditArea(uint32_t nHitArea) const
{
    // Any hit other than the two edit areas gives no name, and so false.
    const wchar_t* pName = nHitArea == kHitEditMax   ? kAreaEditMax
                           : nHitArea == kHitEditMin ? kAreaEditMin
                                                     : nullptr;
    const GXElementArea* pArea = pName != nullptr ? Area(pName) : nullptr;
    return pArea != nullptr && !pArea->m_Rect.IsEmpty();
}

// ---- Mouse

bool GAxis::IsInsideElementArea(const SRealPoint& point)
{
    // More than a test: it starts a mouse action, so the former hit is dropped even when the point
    // misses.
    m_nHitArea = kHitNone;
    const double c = Along(point);
    m_fLastMouseCoordinate = c;
    // Kept for the whole drag, while the range changes under it: linear dragging aims to hold this
    // value under the mouse.
    m_fValueAtMouseDown = XConvertLogicalToData(c);
    // The order settles overlaps. Drag areas win over labels, and when a single label is drawn and
    // both edit areas cover it, the press edits the minimum.
    const std::pair<const wchar_t*, EHitArea> areas[] = {{kAreaStretchMin, kHitStretchMinFixed},
                                                         {kAreaScrollMiddle, kHitScroll},
                                                         {kAreaStretchMax, kHitStretchMaxFixed},
                                                         {kAreaEditMin, kHitEditMin},
                                                         {kAreaEditMax, kHitEditMax}};
    for (const auto& [pName, eHit] : areas)
    {
        const GXElementArea* pArea = Area(pName);
        if (pArea != nullptr && !pArea->m_Rect.IsEmpty() && pArea->m_Rect.IsInside(point))
        {
            m_nHitArea = eHit;
            return true;
        }
    }
    return false;
}

// Writes just the ends that change, so the caller should fill both outputs with the present ends
// first and use them when the result is true.
bool GAxis::XMouseMoveWhileDown(const SRealPoint& point, double* pNewMin, double* pNewMax)
{
    GUtils::AssertPreamble(pNewMin != nullptr && pNewMax != nullptr, "Source/GAxis", __func__, __LINE__, L"");
    if (pNewMin == nullptr || pNewMax == nullptr)
        return false;
    const double c = Along(point);
    // Where the last event was, its ends are reported already (at the press: the ends as they are);
    // working them out again could move one by a rounding step.
    if (c == m_fLastMouseCoordinate)
        return false;
    const double v = XConvertLogicalToData(c);
    const double s = m_fMax - m_fMin;
    // Last minus current, because an end takes the value that lay on the opposite side of the
    // movement: when the mouse goes 0.5 to the right, the new end is the value formerly 0.5 to its
    // left.
    const double fDelta = m_fLastMouseCoordinate - c;
    // The logarithmic forms move the end by the mouse's movement since the last event.
    auto shifted = [&](double fEnd) { return XConvertLogicalToData(XConvertDataToLogical(fEnd) + fDelta); };
    bool bChanged = false;
    switch (m_nHitArea)
    {
    case kHitStretchMinFixed:
    case kHitStretchMaxFixed:
    {
        const bool bMinFixed = m_nHitArea == kHitStretchMinFixed;
        if (m_bLog)
        {
            if (fDelta != 0)
            {
                (bMinFixed ? *pNewMax : *pNewMin) = shifted(bMinFixed ? m_fMax : m_fMin);
                bChanged = true;
            }
            break;
        }
        // The distance, in values, from the fixed end to the mouse. On the fixed end itself the
        // new span would be infinite, and outside the range the drag pauses.
        const double d = bMinFixed ? v - m_fMin : m_fMax - v;
        if (d == 0 || std::fabs(s) <= kTiny || std::fabs(d) <= kTiny || !GUtils::IsBetween(m_fMin, v, m_fMax))
            break;
        // Scales the span so that the pressed value comes to the mouse. On 0 to 100, pressing at
        // 50 and moving to where 80 is gives 100 * 50 / 80 = 62.5, and 50 is then 80 percent
        // along.
        const double fNewSpan =
            s * (bMinFixed ? m_fValueAtMouseDown - m_fMin : m_fMax - m_fValueAtMouseDown) / d;
        if (std::fabs(fNewSpan) <= kTiny)
            break;
        if (bMinFixed)
            *pNewMax = m_fMin + fNewSpan;
        else
            *pNewMin = m_fMax - fNewSpan;
        bChanged = true;
        break;
    }
    // Both ends move together. Pressing at 50 on 0 to 100 and moving to where 60 is gives -10 to
    // 90, which puts 50 under the mouse. A logarithmic axis shifts by page distance instead, which
    // keeps the ratio of the ends.
    case kHitScroll:
        if (m_bLog)
        {
            if (fDelta != 0)
            {
                *pNewMin = shifted(m_fMin);
                *pNewMax = shifted(m_fMax);
                bChanged = true;
            }
        }
        else if (const double d = m_fValueAtMouseDown - v; d != 0)
        {
            *pNewMin = m_fMin + d;
            *pNewMax = m_fMax + d;
            bChanged = true;
        }
        break;
    default:
        break;
    }
    // Advanced even when no end moved, since the logarithmic forms measure from the previous
    // event, not from the press.
    m_fLastMouseCoordinate = c;
    return bChanged;
}

bool GAxis::XMouseUp(const SRealPoint& point)
{
    // A press counts as a click on a label when the release is over the same edit area; after a
    // press on a drag area the answer is false.
    const wchar_t* pName = m_nHitArea == kHitEditMax   ? kAreaEditMax
                           : m_nHitArea == kHitEditMin ? kAreaEditMin
                                                       : nullptr;
    const GXElementArea* pArea = pName != nullptr ? Area(pName) : nullptr;
    return pArea != nullptr && !pArea->m_Rect.IsEmpty() && pArea->m_Rect.IsInside(point);
}

// ---- In-place editing

namespace
{
// An axis without a column uses the default format, both for showing an end and for reading it
// back.
SColumnUserDisplayFormat FormatOf(const GColumn* pColumn)
{
    return pColumn != nullptr ? pColumn->GetColumnUserDisplayFormat() : SColumnUserDisplayFormat();
}
} // namespace

// The drawing leaves the edit areas empty for such a graph, and without them ActivateLocalEdit
// opens nothing.
bool GAxis::IsOwnerInDialog() const
{
    const auto* pGraph = dynamic_cast<const GUIGraph2D*>(m_pOwner);
    return pGraph != nullptr && pGraph->m_pHostDialog != nullptr;
}

// Edits the end found by the last press. Empty text shows the present end, fully selected for
// replacing; other text is taken as already begun, with the caret put after it.
bool GAxis::ActivateLocalEdit(cppstring sText)
{
    // An end whose label no drawing shows has no place for an editor.
    if (!HasEditArea(m_nHitArea))
        return false;
    // Remembered apart from m_nHitArea, because another press may change that one while the editor
    // is still open.
    m_nEditArea = m_nHitArea;
    const bool bPassed = !sText.empty();
    const GColumn* pColumn = m_vColumnIDs.empty() ? nullptr : ColumnOf(m_vColumnIDs.front());
    if (!bPassed)
    {
        SColumnUserDisplayFormat format = FormatOf(pColumn);
        format.m_eFloatStyle = kFloatStyleGeneral;
        format.m_nPrecision = 4;
        GColumn::SGenerateFormattedTextForValue(m_nHitArea == kHitEditMax ? m_fMax : m_fMin, &sText, format);
    }
    GUIObject* pObject = ObjectOf(m_pOwner);
    GFontSpec font = pObject != nullptr ? pObject->GetFontSpec(nullptr) : GFontSpec();
    if (GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    font.m_nJustification = 2;
    font.m_nVerticalJustification = 1;
    // Matches the size of labels on a hemisphere axis; the call does nothing for other axes.
    ScaleFontForHemisphere(&font);
    m_Editor.OSCreate(m_pOwner, kEditControlID, &font, true, sText,
                      SColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)), false);
    GRealRect bounds;
    if (const GXElementArea* pMax = Area(kAreaEditMax); m_nHitArea == kHitEditMax && pMax != nullptr)
    {
        bounds = pMax->m_Rect;
        // An edit area may reach from the axis's edge across to its label, so the editor takes one
        // label height at the outer edge. That height comes from the last drawing.
        bounds.bottom = bounds.top + m_fLabelHeight;
    }
    else if (const GXElementArea* pMin = Area(kAreaEditMin); pMin != nullptr)
    {
        bounds = pMin->m_Rect;
        bounds.top = bounds.bottom - m_fLabelHeight;
    }
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    m_Editor.OSSetBounds(pPage != nullptr ? &pPage->m_DrawingContext : nullptr, bounds);
    if (bPassed)
        m_Editor.OSSetSelection(long(sText.size()), long(sText.size()));
    else
        m_Editor.OSSetSelection(0, -1);
    m_sEditorInitialText = sText;
    return true;
}

// True means exactly one output was written, chosen by m_nEditArea. The editor is closed in every
// case once it was open, even when the text is then refused.
bool GAxis::DeactivateLocalEdit(bool bAccept, double* pNewMin, double* pNewMax)
{
    GUtils::AssertPreamble(pNewMin != nullptr && pNewMax != nullptr, "Source/GAxis", __func__, __LINE__, L"");
    if (pNewMin == nullptr || pNewMax == nullptr || !m_Editor.IsEditing())
        return false;
    const cppstring sText = m_Editor.OSGetText();
    m_Editor.OSDestroy();
    // Unchanged text is not parsed: it was formatted with limited precision, and reading it back
    // could shift the end slightly.
    if (!bAccept || sText == m_sEditorInitialText)
        return false;
    const GColumn* pColumn = m_vColumnIDs.empty() ? nullptr : ColumnOf(m_vColumnIDs.front());
    double fValue = GColumn::SParseFormattedText(sText, FormatOf(pColumn), kNaN, nullptr, nullptr);
    auto refuse = [](const wchar_t* pKey)
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
        return false;
    };
    // Zero and negative numbers have no logarithm. Text that is not a number passes here and is
    // dealt with below.
    if (m_bLog && std::isfinite(fValue) && fValue <= 0)
        return refuse(L"IDSX_BAD_LOGAXISMINMAX");
    // On a text axis the text names a row; elsewhere text that is no number is no end.
    const bool bTextAxis = pColumn != nullptr && pColumn->IsTextColumn();
    if (!std::isfinite(fValue) && !bTextAxis)
        return false;
    if (bTextAxis)
    {
        // Replaces any number parsed above, so on a text axis even digits are looked up as text.
        const int64_t nRow = pColumn->ConvertTextToRowNumber(sText);
        if (nRow == -1)
            return refuse(L"IDSX_BAD_ROW");
        fValue = double(nRow);
    }
    // The question is asked just when an ascending axis would be turned round, as when -5 is typed
    // as the maximum of 0 to 10. A descending axis takes new ends without asking.
    const bool bAscending = m_fMin < m_fMax;
    if (m_nEditArea == kHitEditMax)
    {
        // Equal ends leave no span to convert over, so they are refused outright.
        if (fValue == m_fMin)
            return refuse(L"IDSX_BAD_AXISMINMAX");
        if (fValue < m_fMin && bAscending &&
            !GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_WARNING_AXISMINMAX")))
            return false;
        *pNewMax = fValue;
        return true;
    }
    if (m_nEditArea == kHitEditMin)
    {
        if (fValue == m_fMax)
            return refuse(L"IDSX_BAD_AXISMINMAX");
        if (fValue > m_fMax && bAscending &&
            !GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_WARNING_AXISMINMAX")))
            return false;
        *pNewMin = fValue;
        return true;
    }
    return false;
}
