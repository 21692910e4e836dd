/*
 * Draws an axis's tick marks and labels, straight or around a hemisphere, and places the edit
 * areas over the labels it has drawn. XDraw picks the form and relies on ticks from
 * ComputeTickValues and rectangles from SetXBounds. The straight forms first measure and place the
 * labels within the range, let LabelsApart thin them out, then draw the rest; the hemisphere draws
 * each mark and its label in one pass. Drawing also changes the axis: m_fLabelHeight and the edit
 * areas set here decide later whether and where an editor opens.
 */
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Graphs/GAxis.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GUIObject.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// An owner that is no GUIObject gets a default font; either one is then resized by the
// application's preferences.
GFontSpec LabelFont(GXPageElement* pOwner, GXDrawingContext* pContext)
{
    auto* pObject = dynamic_cast<GUIObject*>(pOwner);
    GFontSpec font = pObject != nullptr ? pObject->GetFontSpec(pContext) : GFontSpec();
    if (GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    return font;
}

// A label rectangle narrower than an inch is widened to one, so that an editor over it has room.
GRealRect AtLeastOneWide(GRealRect r, const GRealRect& within)
{
    if (r.Width() < 1.0)
    {
        r.right = r.left + 1.0;
        r = r.FitRectInsideRect(within);
    }
    return r;
}

// The comparisons are strict, so labels that merely touch do not overlap.
bool Overlap(const GRealRect& a, const GRealRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Which of n labels in axis order are drawn, so that no two drawn ones overlap: all of them, else every
// other one from the first, every third and so on, up to the two ends alone; else the first alone.
std::vector<bool> LabelsApart(std::size_t n, const std::function<bool(std::size_t, std::size_t)>& overlap)
{
    std::vector<bool> vDrawn(n, false);
    if (n == 0)
        return vDrawn;
    // k is the distance between drawn labels. For five labels the tries are all, then 0, 2 and 4,
    // then 0 and 3, then 0 and 4. The first k without an overlap wins, so as many labels as
    // possible stay evenly spaced.
    for (std::size_t k = 1; k < n; ++k)
    {
        bool bApart = true;
        // Just neighbours among the labels to be drawn are compared, and the first overlap ends
        // the try.
        for (std::size_t i = 0; i + k < n && bApart; i += k)
            bApart = !overlap(i, i + k);
        if (bApart)
        {
            for (std::size_t i = 0; i < n; i += k)
                vDrawn[i] = true;
            return vDrawn;
        }
    }
    // Reached when even the two ends overlap, and also for a single label, for which the loop does
    // not run.
    vDrawn[0] = true;
    return vDrawn;
}

// A label of the axis as it is laid out: its index among the tick values and its fitted rectangle.
struct SPlacedLabel
{
    // Needed because ticks outside the range are not placed, so a position in the placed list is
    // not an index into the labels.
    std::size_t m_nTick;
    double m_fAt; // the tick's coordinate along the axis
    SRealPoint m_Extent;
    GRealRect m_Rect;
};
} // namespace

// Lists major and minor marks in tick order, true marking a major one, and leaves out those
// outside the range.
std::vector<std::pair<double, bool>> GAxis::TickMarks() const
{
    std::vector<std::pair<double, bool>> vMarks;
    const std::size_t n = m_vTickValues.size();
    // Also protects the unsigned n - 1 below from wrapping round.
    if (n == 0)
        return vMarks;
    const std::size_t k = m_nMinorTickCount;
    // Minor spacing comes from the first two ticks, so linear ticks must be evenly spaced. For 0,
    // 10 and 20 with four minor marks the step is 2, giving 3 + 2 * 4 = 11 marks. On a logarithmic
    // scale from 1 the step is 1 up to 9, then 10 from 20 to 90.
    double fStep = n >= 2 ? (m_vTickValues[1] - m_vTickValues[0]) / double(k + 1) : 0.0;
    const std::size_t nMarks = n + (n - 1) * k;
    for (std::size_t i = 0; i < nMarks; ++i)
    {
        const std::size_t j = i % (k + 1);
        // At j = 0 nothing is added, so a major mark equals its tick value exactly;
        // XDrawInHemisphere finds the label by that equality.
        const double fValue = m_vTickValues[i / (k + 1)] + double(j) * fStep;
        if (GUtils::IsBetween(m_fMin, fValue, m_fMax))
            vMarks.emplace_back(fValue, j == 0);
        // Minor marks of a decade fall on 2 to 9 times its start.
        if (m_bLog && j == k)
            fStep *= 10;
    }
    return vMarks;
}

void GAxis::XDraw(GXDrawingContext* pContext)
{
    // Comes before the test for ticks; with no ticks the hemisphere form finds no marks and draws
    // nothing either.
    if (m_bHemisphere)
    {
        XDrawInHemisphere(pContext);
        return;
    }
    // The edit areas then stay as SetXBounds left them, which is empty.
    if (m_vTickValues.empty())
        return;
    XDrawTicks(pContext);
    if (m_bVertical)
        XDrawVerticalTickLabels(pContext);
    else
        XDrawHorizontalTickLabels(pContext);
}

void GAxis::XDrawTicks(GXDrawingContext* pContext)
{
    GXStClip clip(pContext, m_TickClipRect, false);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    for (const auto& [fValue, bMajor] : TickMarks())
    {
        const double fLength = bMajor ? m_fTickLength : m_fTickLength / 2;
        const double c = XConvertDataToLogical(fValue);
        if (m_bVertical)
        {
            // Marks start on the edge facing the graph and run away from it: leftwards from the
            // right edge, or rightwards from the left edge on the far side.
            const double x = m_bFarSide ? m_AxisRect.left : m_AxisRect.right;
            pen.OSMoveTo(SRealPoint{x, c});
            pen.OSLineTo(SRealPoint{m_bFarSide ? x + fLength : x - fLength, c});
        }
        else
        {
            const double y = m_bFarSide ? m_AxisRect.bottom : m_AxisRect.top;
            pen.OSMoveTo(SRealPoint{c, y});
            pen.OSLineTo(SRealPoint{c, m_bFarSide ? y - fLength : y + fLength});
        }
        pen.OSCommitLines();
    }
}

void GAxis::XDrawVerticalTickLabels(GXDrawingContext* pContext)
{
    GXStClip clip(pContext, m_LabelClipRect, false);
    GFontSpec font = LabelFont(m_pOwner, pContext);
    font.m_nJustification = m_bFarSide ? 0 : 2;
    font.m_nVerticalJustification = 1;
    GXStTextPen pen(pContext, &font);
    const std::vector<cppstring> vLabels = GetTickStrings();
    std::vector<SPlacedLabel> vPlaced;
    for (std::size_t i = 0; i < m_vTickValues.size() && i < vLabels.size(); ++i)
    {
        // The generator may put its first and last ticks beyond the ends, so those are passed over
        // here.
        if (!GUtils::IsBetween(m_fMin, m_vTickValues[i], m_fMax))
            continue;
        const double y = XConvertDataToLogical(m_vTickValues[i]);
        const double x = m_bFarSide ? m_AxisRect.left + m_fTickLength : m_AxisRect.right - m_fTickLength;
        const SRealPoint extent = pen.OSGetDrawAtPointExtent(vLabels[i]);
        // Kept for ActivateLocalEdit, which makes the editor this high; the last label measured
        // decides.
        m_fLabelHeight = extent.y;
        const GRealRect r(m_bFarSide ? x : x - extent.x, y - extent.y / 2, m_bFarSide ? x + extent.x : x,
                          y + extent.y / 2);
        // Overlap is judged on the fitted rectangles because the text is drawn there, and fitting
        // can bring two labels closer together.
        vPlaced.push_back({i, y, extent, r.FitRectInsideRect(m_LabelClipRect)});
    }
    const std::vector<bool> vDrawn = LabelsApart(vPlaced.size(), [&](std::size_t a, std::size_t b)
                                                 { return Overlap(vPlaced[a].m_Rect, vPlaced[b].m_Rect); });
    // The edit areas lie over the first and the last label drawn, never over one left out.
    const bool bEditAreas = !IsOwnerInDialog();
    bool bFirst = true;
    for (std::size_t n = 0; n < vPlaced.size(); ++n)
    {
        if (!vDrawn[n])
            continue;
        GRealRect r = vPlaced[n].m_Rect;
        pen.OSDrawAtPoint(vLabels[vPlaced[n].m_nTick], SRealPoint{r.left, r.top}, r);
        r = AtLeastOneWide(r, m_LabelClipRect);
        if (!bEditAreas)
            continue;
        // Ticks run from m_fMin to m_fMax even on a descending axis when computed here, so the
        // first label drawn serves the minimum. Its area reaches down to the axis's bottom.
        if (GXElementArea* pMin = Area(kAreaEditMin); bFirst && pMin != nullptr)
            pMin->m_Rect = GRealRect(m_AxisRect.left, r.top, r.right, m_AxisRect.bottom);
        // Set again for each label drawn, so the last one keeps it. With a single label both areas
        // cover that label.
        if (GXElementArea* pMax = Area(kAreaEditMax))
            pMax->m_Rect = GRealRect(m_AxisRect.left, m_AxisRect.top, r.right, r.bottom);
        bFirst = false;
    }
}

void GAxis::XDrawHorizontalTickLabels(GXDrawingContext* pContext)
{
    GXStClip clip(pContext, m_LabelClipRect, false);
    GFontSpec font = LabelFont(m_pOwner, pContext);
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    const std::vector<cppstring> vLabels = GetTickStrings();
    // One put straight into the axis is unchecked; an angle that is no number is drawn flat.
    const double fAngle = std::isfinite(m_fLabelAngle) ? m_fLabelAngle : 0.0;
    // The font takes the angle in degrees, the trigonometric functions in radians.
    const double a = fAngle * M_PI / 180;
    GFontSpec rotated = font;
    rotated.m_fRotation = fAngle;
    // The unturned pen measures all labels, including those drawn turned, so m_Extent is length
    // and height along the text itself.
    GXStTextPen pen(pContext, &font);
    GXStTextPen rotatedPen(pContext, &rotated);
    const double y = m_bFarSide ? m_AxisRect.bottom - m_fTickLength : m_AxisRect.top + m_fTickLength;
    std::vector<SPlacedLabel> vPlaced;
    for (std::size_t i = 0; i < m_vTickValues.size() && i < vLabels.size(); ++i)
    {
        if (!GUtils::IsBetween(m_fMin, m_vTickValues[i], m_fMax))
            continue;
        const double x = XConvertDataToLogical(m_vTickValues[i]);
        const SRealPoint extent = pen.OSGetDrawAtPointExtent(vLabels[i]);
        m_fLabelHeight = extent.y;
        const GRealRect r(x - extent.x / 2, y, x + extent.x / 2, y + extent.y);
        vPlaced.push_back({i, x, extent, r.FitRectInsideRect(m_LabelClipRect)});
    }
    // Turned labels lie side by side along their slant: apart when the next one's line clears this one's
    // height across it or its length along it.
    const auto overlap = [&](std::size_t nA, std::size_t nB)
    {
        // For turned labels both distances must be too small for an overlap. At 45 degrees, ticks
        // 0.5 apart leave about 0.35 across the slant, so labels 0.2 high are apart however long
        // they are.
        const SPlacedLabel& A = vPlaced[nA];
        const SPlacedLabel& B = vPlaced[nB];
        if (fAngle == 0.0)
            return Overlap(A.m_Rect, B.m_Rect);
        const double d = std::fabs(B.m_fAt - A.m_fAt);
        return d * std::fabs(std::sin(a)) < std::max(A.m_Extent.y, B.m_Extent.y) &&
               d * std::fabs(std::cos(a)) < std::max(A.m_Extent.x, B.m_Extent.x);
    };
    const std::vector<bool> vDrawn = LabelsApart(vPlaced.size(), overlap);
    const bool bEditAreas = !IsOwnerInDialog();
    bool bFirst = true;
    for (std::size_t n = 0; n < vPlaced.size(); ++n)
    {
        if (!vDrawn[n])
            continue;
        const SPlacedLabel& label = vPlaced[n];
        GRealRect r = label.m_Rect;
        if (fAngle == 0.0)
            pen.OSDrawAtPoint(vLabels[label.m_nTick], SRealPoint{r.left, r.top}, m_LabelClipRect);
        else
        {
            // Sets the starting point back from the tick by the label's length along the slant. At
            // 90 degrees, a label 1 long starts at the tick's x and 1 below the end of the mark.
            SRealPoint at{label.m_fAt - label.m_Extent.x * std::cos(a), y + label.m_Extent.x * std::sin(a)};
            // Centres an upright label on its tick by half its height. The test is exact, so an
            // angle of 89 gets no shift.
            if (fAngle == 90.0)
                at.x -= label.m_Extent.y / 2;
            rotatedPen.OSDrawAtPoint(vLabels[label.m_nTick], at, m_LabelClipRect);
        }
        r = AtLeastOneWide(r, m_LabelClipRect);
        if (!bEditAreas)
            continue;
        // The edit areas use the flat, fitted rectangle even for turned labels. The minimum's
        // reaches to the axis's left edge, the maximum's to its right.
        if (GXElementArea* pMin = Area(kAreaEditMin); bFirst && pMin != nullptr)
            pMin->m_Rect = GRealRect(m_AxisRect.left, r.top, r.right, r.bottom);
        if (GXElementArea* pMax = Area(kAreaEditMax))
            pMax->m_Rect = GRealRect(r.left, r.top, m_AxisRect.right, r.bottom);
        bFirst = false;
    }
}

void GAxis::XDrawInHemisphere(GXDrawingContext* pContext)
{
    GXStClip clip(pContext, m_LabelClipRect, false);
    GFontSpec font = LabelFont(m_pOwner, pContext);
    // A preferred scaling takes the place of the small and big factors; the two are not combined.
    if (m_pOwner != nullptr && m_pOwner->HasPreferredFontScaling())
        font.m_nFontSize = int32_t(font.m_nFontSize * m_pOwner->GetPreferredFontScaling());
    else
        ScaleFontForHemisphere(&font);
    GXStTextPen textPen(pContext, &font);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    const std::vector<cppstring> vLabels = GetTickStrings();
    const std::vector<std::pair<double, bool>> vMarks = TickMarks();
    const bool bEditAreas = !IsOwnerInDialog();
    // Moves forward alongside the marks, which works because both are in tick order; ticks outside
    // the range have no mark and are stepped over.
    std::size_t nLabel = 0;
    bool bFirst = true;
    for (std::size_t i = 0; i < vMarks.size(); ++i)
    {
        const auto& [fValue, bMajor] = vMarks[i];
        const double fAngle = XGetHemisphereAngleFromData(fValue);
        const double fLength = bMajor ? m_fTickLength : m_fTickLength / 2;
        const SRealPoint p = XConvertHemisphereDataToLogical(fValue);
        // The outer end of the mark, from the arc outwards along the value's angle.
        const SRealPoint q{p.x + fLength * std::cos(fAngle), p.y - fLength * std::sin(fAngle)};
        pen.OSMoveTo(p);
        pen.OSLineTo(q);
        pen.OSCommitLines();
        if (!bMajor)
            continue;
        // The label of the major tick of that value.
        while (nLabel < m_vTickValues.size() && m_vTickValues[nLabel] != fValue)
            ++nLabel;
        // There may be fewer labels than ticks; such a tick keeps its mark and goes without text.
        if (nLabel >= vLabels.size())
            continue;
        const SRealPoint extent = textPen.OSGetDrawAtPointExtent(vLabels[nLabel]);
        m_fLabelHeight = extent.y;
        // Starts with the label's lower right corner at the outer end of the mark, which suits the
        // far left of the arc.
        GRealRect r(q.x - extent.x, q.y - extent.y, q.x, q.y);
        // Slides labels to the right on the way round: with 11 marks, mark 0 is not moved, mark 5
        // moves by half its label's width and mark 10 by the full width, so labels stay outside
        // the arc on both sides. A single mark would divide by zero.
        if (vMarks.size() > 1)
            r.Offset(double(i) * extent.x / double(vMarks.size() - 1), 0);
        r = r.FitRectInsideRect(m_AxisRect);
        textPen.OSDrawAtPoint(vLabels[nLabel], SRealPoint{r.left, r.top}, m_LabelClipRect);
        if (!bEditAreas)
            continue;
        r = AtLeastOneWide(r, m_LabelClipRect);
        // Here an edit area is just the label's own rectangle, since labels on an arc have no
        // common edge to reach to.
        if (GXElementArea* pMin = Area(kAreaEditMin); bFirst && pMin != nullptr)
            pMin->m_Rect = r;
        if (GXElementArea* pMax = Area(kAreaEditMax))
            pMax->m_Rect = r;
        bFirst = false;
    }
}

// Changes the font for a hemisphere axis with an owner and leaves others alone, so callers need
// not check first.
void GAxis::ScaleFontForHemisphere(GFontSpec* pFont) const
{
    GUtils::AssertPreamble(pFont != nullptr, "Source/GAxis", __func__, __LINE__, L"");
    if (pFont == nullptr || !m_bHemisphere || m_pOwner == nullptr)
        return;
    // Sizes are cut to whole numbers: 12 becomes 7 for a small owner and 16 for a big one.
    if (m_pOwner->IsSmall())
        pFont->m_nFontSize = int32_t(0.6 * pFont->m_nFontSize);
    if (m_pOwner->IsBig())
        pFont->m_nFontSize = int32_t(1.4 * pFont->m_nFontSize);
}
