/*
 * Works out the area, baseline and highest point of a chromatogram peak, and places and draws the
 * box with its number. Peaks of a group share one baseline, running from the first point of the
 * leftmost peak to the last point of the rightmost. CalculateIntegral sums the points, leaves the
 * outline in m_vAreaOutline and hands area and highest point to StHelperPointsPass, where
 * GetMaxYValuePoint looks first. CenterAndConstrainBounds reads the outline, so a calculation has
 * to come before it. Group links are held as object IDs, with 0 for the peak itself.
 */
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"

#include "Base/GTextUtils.h"
#include "Base/SStdIDPair.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GCPeakRowSums.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStTextPen.h"

#include <cmath>
#include <vector>

GUIHelperDataGCPeakIntegral::GUIHelperDataGCPeakIntegral(GStdObject* pParent)
    : GUIHelperDataIntegral(kStdObjectTypePageHelperDataGCPeakIntegral, pParent)
{
    // ProcessTag sets the same value again when a file holds a lock tag.
    m_bLocked = true;
}

GUIHelperDataGCPeakIntegral::~GUIHelperDataGCPeakIntegral() = default;

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupLeftmost() const
{
    auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetStdObjectPtr(m_nGroupLeftmostID));
    // Never null: an ID of 0, or one whose object is gone or of another kind, makes the peak its
    // own outer peak. Callers can therefore use the result directly and compare it with this.
    return pPeak != nullptr ? pPeak : const_cast<GUIHelperDataGCPeakIntegral*>(this);
}

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupRightmost() const
{
    auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetStdObjectPtr(m_nGroupRightmostID));
    return pPeak != nullptr ? pPeak : const_cast<GUIHelperDataGCPeakIntegral*>(this);
}

void GUIHelperDataGCPeakIntegral::SetGroupLeftmost(GUIHelperDataGCPeakIntegral* pPeak)
{
    // A link to itself is stored as 0, the same as none, so it does not depend on the peak's own
    // ID.
    m_nGroupLeftmostID = pPeak != nullptr && pPeak != this ? pPeak->GetID() : 0;
}

void GUIHelperDataGCPeakIntegral::SetGroupRightmost(GUIHelperDataGCPeakIntegral* pPeak)
{
    m_nGroupRightmostID = pPeak != nullptr && pPeak != this ? pPeak->GetID() : 0;
}

namespace
{
// The slope of the baseline from a to b, and its intercept; a baseline whose ends share an x has slope 0
// and no intercept.
void Line(const SRealPoint& a, const SRealPoint& b, double* pSlope, double* pIntercept)
{
    const bool bDistinct = !(a.x == b.x);
    *pSlope = bDistinct ? (a.y - b.y) / (a.x - b.x) : 0.0;
    // With ends (1, 2) and (3, 6) the slope is 2 and the intercept 0. With a shared x the slope
    // stays 0, but the NaN here carries into the intercept and from there into values worked out
    // with it.
    const double q = bDistinct ? (a.y - b.y) / (a.x - b.x) : std::nan("");
    *pIntercept = a.y - a.x * q;
}
} // namespace

void GUIHelperDataGCPeakIntegral::Baseline(const std::vector<SRealPoint>& vOwn, double* pSlope,
                                           double* pIntercept)
{
    // An empty list has no front or back to point to, so null pointers stand for the missing ends.
    if (vOwn.empty())
    {
        Baseline(nullptr, nullptr, pSlope, pIntercept);
        return;
    }
    Baseline(&vOwn.front(), &vOwn.back(), pSlope, pIntercept);
}

void GUIHelperDataGCPeakIntegral::Baseline(const SRealPoint* pOwnFirst, const SRealPoint* pOwnLast,
                                           double* pSlope, double* pIntercept)
{
    *pSlope = 0.0;
    *pIntercept = 0.0;
    GUIHelperDataGCPeakIntegral* pLeft = GetGroupLeftmost();
    GUIHelperDataGCPeakIntegral* pRight = GetGroupRightmost();
    // The outer peaks' ends only, when they are other peaks.
    SRealPoint a;
    SRealPoint b;
    SRealPoint unused;
    // The peak's own ends are needed only on the side where it is the outer peak; a middle peak
    // uses neither, so its pointers may be null there. If an end is missing, slope and intercept
    // stay 0.
    if (pLeft == this ? pOwnFirst == nullptr : !pLeft->GetEndsOfIntegralPoints(&a, &unused))
        return;
    if (pRight == this ? pOwnLast == nullptr : !pRight->GetEndsOfIntegralPoints(&unused, &b))
        return;
    if (pLeft == this)
        a = *pOwnFirst;
    if (pRight == this)
        b = *pOwnLast;
    // With the leftmost peak starting at (1, 2) and the rightmost ending at (5, 4), each peak of
    // the group gets slope 0.5 and intercept 1.5.
    Line(a, b, pSlope, pIntercept);
}

double GUIHelperDataGCPeakIntegral::GetBaselineSlope()
{
    double m = 0.0;
    double c = 0.0;
    // Collects the points anew on each call, as does the intercept's getter, so neither depends on
    // an earlier calculation.
    Baseline(GetPointsForIntegralCalculation(), &m, &c);
    return m;
}

double GUIHelperDataGCPeakIntegral::GetBaselineYIntercept()
{
    double m = 0.0;
    double c = 0.0;
    Baseline(GetPointsForIntegralCalculation(), &m, &c);
    return c;
}

StHelperPointsPass::SPeakInputs GUIHelperDataGCPeakIntegral::PassInputs()
{
    const auto range = [](const GUIHelperDataGCPeakIntegral& peak)
    {
        return StHelperPointsPass::SPeakRange{peak.GetID(), peak.m_nTraceColumnID, peak.m_fRangeStart,
                                              peak.m_fRangeEnd, peak.m_bUseEntireRange};
    };
    // The outer peaks' ranges are part of the inputs, because moving one of them shifts the shared
    // baseline and so changes this peak's area, even though its own range is the same.
    const GUIObject* pGraph = GetSubordinateToPtr();
    return StHelperPointsPass::SPeakInputs{pGraph != nullptr ? pGraph->GetID() : 0, range(*this),
                                           range(*GetGroupLeftmost()), range(*GetGroupRightmost())};
}

double GUIHelperDataGCPeakIntegral::CalculateIntegral()
{
    // The peak and its group's outer peaks lie on one trace: it is read once.
    const StHelperPointsPass pass;
    // Taken once, so the result is kept under the same inputs it was looked up with.
    const StHelperPointsPass::SPeakInputs inputs = PassInputs();
    double fArea = 0.0;
    // Worked out already in this pass (the summary's table after the graph's pass over its peaks): the
    // outline is as that calculation left it.
    if (StHelperPointsPass::RecallPeak(GetID(), inputs, &fArea, nullptr))
        return fArea;
    SGCPeakSums sums;
    std::size_t n = 0;
    SRealPoint* pPoints = nullptr;
    GDataWorld::SOrderedRange range;
    const GColumn* pBase = nullptr;
    const GColumn* pTrace = nullptr;
    // Two ways lead to the same sums: rows read directly when the base is in order, or the general
    // list of points otherwise. Both leave the first point in place 1 of the outline.
    if (OrderedRange(&range, &pBase, &pTrace))
    {
        // Halved rows of a base that never falls: the points go from the cells into the outline, after a
        // place for its first corner, and into the sums in one pass. The outline keeps its size from the
        // last calculation, so that one over the same rows only writes over it.
        const std::size_t nMost = range.m_nEndRow - range.m_nBeginRow + 4;
        // The four places beyond the rows are for the start point, the end point and the two
        // baseline corners: rows 10 up to 20 need at most 14. The outline only grows here and is
        // cut to size at the end.
        if (m_vAreaOutline.size() < nMost)
            m_vAreaOutline.resize(nMost);
        pPoints = m_vAreaOutline.data() + 1;
        // The baseline has to be known before points are taken, since the sums carry its slope and
        // intercept with them.
        if (range.m_bAny)
            Baseline(&range.m_First, &range.m_Last, &sums.m_fSlope, &sums.m_fIntercept);
        // The first point is the start point, or the point of the first row, which is a valid one.
        uint64_t nBegin = range.m_nBeginRow;
        if (range.m_bAny)
        {
            pPoints[0] = range.m_First;
            sums.Take(range.m_First.x, range.m_First.y);
            // Without separate end points the first point is the first row itself, so that row is
            // skipped to keep it from counting twice: rows 10 up to 20 then go on from 11.
            if (!range.m_bEndPoints)
                ++nBegin;
        }
        // Without a first point there is nothing to continue from and the rows are not read. The
        // new points are written straight after those already taken.
        if (sums.m_nPoints > 0)
            sums = SumGCPeakRows(*pBase, *pTrace, range.m_nReferenceTime, nBegin, range.m_nEndRow,
                                 pPoints + sums.m_nPoints, sums);
        if (range.m_bEndPoints)
        {
            // The end point lies at the limit of the range and not in a row, so it is added after
            // the last row. The count is read before TakeNext, which takes the point into the
            // sums.
            pPoints[sums.m_nPoints] = range.m_End;
            sums.TakeNext(range.m_End.x, range.m_End.y);
        }
        n = sums.m_nPoints;
    }
    else
    {
        // The points go straight into the outline, after a place for its first corner.
        m_vAreaOutline.clear();
        m_vAreaOutline.emplace_back();
        // The 1 matches the place kept free for the first corner.
        AppendPointsForIntegralCalculation(&m_vAreaOutline, 1);
        n = m_vAreaOutline.size() - 1;
        pPoints = m_vAreaOutline.data() + 1;
        if (n >= 2)
        {
            // The list's first and last points serve as the peak's own ends, and the baseline is
            // again set before the summing.
            Baseline(&pPoints[0], &pPoints[n - 1], &sums.m_fSlope, &sums.m_fIntercept);
            sums = SumGCPeakPoints(pPoints, n, sums);
        }
        else if (n == 1)
            sums.Take(pPoints[0].x, pPoints[0].y);
    }
    // From the first point, so that a peak below zero has its own retention time.
    const SRealPoint highest = n > 0 ? SRealPoint{sums.m_fHighX, sums.m_fHighY} : SRealPoint{0.0, 0.0};
    // One point encloses no area, but it is still kept as the highest point, so that
    // GetMaxYValuePoint can find it. The outline is emptied so that no earlier shape remains.
    if (n < 2)
    {
        m_vAreaOutline.clear();
        StHelperPointsPass::KeepPeak(GetID(), inputs, 0.0, highest);
        return 0.0;
    }
    // The corners: one more place after the points, or the places the rows did not fill given back.
    m_vAreaOutline.resize(n + 2);
    // The resize may have moved the storage, so the pointer is taken again.
    pPoints = m_vAreaOutline.data() + 1;
    const double m = sums.m_fSlope;
    const double c = sums.m_fIntercept;
    const double fFirstX = pPoints[0].x;
    const double fLastX = pPoints[n - 1].x;
    // The corners lie on the baseline below or above the first and last points and close the
    // outline: with slope 0.5, intercept 1.5 and x from 1 to 5, they are (1, 2) and (5, 4). Five
    // points make an outline of seven.
    m_vAreaOutline.front() = SRealPoint{fFirstX, m * fFirstX + c};
    m_vAreaOutline.back() = SRealPoint{fLastX, m * fLastX + c};
    // Signed: the area between the trace and a baseline below zero is the trace's integral less the
    // baseline's, not less its size.
    fArea = sums.m_fTotal - sums.m_fBaseline;
    // Trace and baseline are signed, so a trace integral of 10 over a baseline integral of -2
    // gives an area of 12.
    StHelperPointsPass::KeepPeak(GetID(), inputs, fArea, highest);
    return fArea;
}

bool GUIHelperDataGCPeakIntegral::OrderedRange(GDataWorld::SOrderedRange* pRange, const GColumn** ppBase,
                                               const GColumn** ppTrace)
{
    const GUIGraph2D* pGraph = GetGraph2D();
    // False is not an error: CalculateIntegral then collects the points the general way. The
    // columns may be null in that case and are for use only after true.
    if (m_bUseEntireRange || pGraph == nullptr)
        return false;
    const uint64_t nBaseID = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    *ppBase = dynamic_cast<const GColumn*>(GetStdObjectPtr(nBaseID));
    *ppTrace = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nTraceColumnID));
    // The ends of the range may be stored in either order; a range from 8 to 3 is asked for as 3
    // to 8.
    return *ppBase != nullptr && *ppTrace != nullptr && m_nTraceColumnID != 0 && nBaseID != 0 &&
           StHelperPointsPass::OrderedRange(nBaseID, m_nTraceColumnID, pGraph->GetID(),
                                            std::min(m_fRangeStart, m_fRangeEnd),
                                            std::max(m_fRangeStart, m_fRangeEnd), pRange);
}

SRealPoint GUIHelperDataGCPeakIntegral::GetMaxYValuePoint()
{
    SRealPoint best;
    // Uses the point kept by CalculateIntegral when the pass still has it for the same inputs, and
    // otherwise searches the points again.
    if (StHelperPointsPass::RecallPeak(GetID(), PassInputs(), nullptr, &best))
        return best;
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    if (vPoints.empty())
        return SRealPoint{0.0, 0.0};
    // From the first point, so that a peak below zero has its own retention time.
    best = vPoints.front();
    for (const SRealPoint& point : vPoints)
    {
        // Strictly greater, so the first of several equal highest points is taken: heights 3, 7, 7
        // give the second point.
        if (point.y > best.y)
            best = point;
    }
    return best;
}

void GUIHelperDataGCPeakIntegral::UpdateCalculation()
{
    GUIHelperDataIntegral::UpdateCalculation();
    // Set after the base class's calculation, so that the peak's number replaces whatever lines
    // that left.
    m_vDisplayStrings = {GTextUtils::LongToCPPString(m_nPeakNumber)};
}

bool GUIHelperDataGCPeakIntegral::GetEndPointForHelperLine(SRealPoint* pPoint)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || pPoint == nullptr)
        return false;
    const SRealPoint p = GetMaxYValuePoint();
    // The caller's point is written only on success; for a highest point outside the view it keeps
    // its old value.
    if (!pGraph->GetViewRect().IsInside(p))
        return false;
    *pPoint = p;
    return true;
}

void GUIHelperDataGCPeakIntegral::SetXBoundsForSubordinate(GXDrawingContext* pContext)
{
    GUIObject* pGraph = GetSubordinateToPtr();
    if (pGraph == nullptr || !IsMoveSubordinateWithParent())
        return;
    const StHelperFontSize size(this);
    const Size extents = XComputeNewExtents(pContext);
    const Size padding = XGetPadding();
    const GRealRect g = pGraph->GetXBounds();
    // The box is held by its offset from the graph's corner, so it moves along with the graph: a
    // graph edge at 100 and an offset of 40 put it at 140.
    const double fLeft = g.left + m_SubordinateOffset.x;
    const double fTop = g.top + m_SubordinateOffset.y;
    SetXBounds(GRealRect(fLeft, fTop, fLeft + extents.first + padding.first, fTop + extents.second + padding.second));
    ConstrainToPage();
    XDelayedInvalidate();
    // Comes after the new size is set, because centring takes width and height from the current
    // bounds. A box the user has moved keeps its offset instead.
    if (!m_bUserPositioned)
        CenterAndConstrainBounds();
}

void GUIHelperDataGCPeakIntegral::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    SRealPoint mean{0, 0};
    // A plain mean over the outline's points, baseline corners included: x values 1, 1, 2, 3, 3
    // give 2. Closely spaced points therefore pull the box towards them. An empty outline gives 0.
    for (const SRealPoint& p : m_vAreaOutline)
    {
        mean.x += p.x;
        mean.y += p.y;
    }
    if (!m_vAreaOutline.empty())
    {
        mean.x /= static_cast<double>(m_vAreaOutline.size());
        mean.y /= static_cast<double>(m_vAreaOutline.size());
    }
    const GRealRect g = pGraph->GetXBounds();
    // Only the mean's x decides the position; the height comes from the top of the data area,
    // below a space the size of the close box.
    const double cx = pGraph->XConvertDataToLogicalPoint(mean, false).x + g.left;
    const GRealRect current = GetXBounds();
    const double W = current.Width();
    const double H = current.Height();
    const double fTop = g.top + pGraph->GetXDataBounds().top + CloseBoxSize();
    const GRealRect r(cx - W / 2, fTop, cx + W / 2, fTop + H);
    SetXBounds(r);
    // Recorded before the bounds are constrained, so the offset is that of the centred position.
    // SetXBoundsForSubordinate starts from it when the graph next moves.
    m_SubordinateOffset = SRealPoint{r.left - g.left, r.top - g.top};
    ConstrainBounds(GetXBounds(), SRealPoint{cx, fTop + H / 2});
}

void GUIHelperDataGCPeakIntegral::XDrawContent(GXDrawingContext* pContext)
{
    m_fontSpec.m_nJustification = 1;
    GRealRect r = GetXInteriorBounds();
    const double d = kfHelperTextLeftIndent.OSConvertFrom1_72ToSystemLogical(kfHelperTextLeftIndent.m_fValue);
    // The same indent is taken off on four sides, and the clip keeps a long number from running
    // out of the box.
    r = GRealRect(r.left + d, r.top + d, r.right - d, r.bottom - d);
    const GXStClip clip(pContext, r, false);
    // The pen is given the address of this copy, which lives until the drawing is done.
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(GTextUtils::LongToCPPString(m_nPeakNumber), r, r);
}

int32_t GUIHelperDataGCPeakIntegral::GetAreaPrecision()
{
    const auto* pData = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nTraceColumnID));
    // -1 tells the caller that there is no column to take a precision from.
    return pData != nullptr ? pData->GetPrecision() : -1;
}

int32_t GUIHelperDataGCPeakIntegral::GetRetentionTimePrecision()
{
    const auto* pData = dynamic_cast<const GColumn*>(GetStdObjectPtr(GetBaseColumnID()));
    return pData != nullptr ? pData->GetPrecision() : -1;
}

bool GUIHelperDataGCPeakIntegral::DrawBrackets(bool bLeftEnd)
{
    // A group has one pair of brackets: its leftmost peak draws the left one, its rightmost the
    // right one, and peaks between them none. A peak on its own draws both.
    return (bLeftEnd ? GetGroupLeftmost() : GetGroupRightmost()) == this;
}

void GUIHelperDataGCPeakIntegral::XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIHelperDataIntegral::XUserChangedBounds(oldBounds, newBounds);
    // From now on SetXBoundsForSubordinate no longer centres the box over the peak. The flag is
    // saved with the document, so this lasts after reopening.
    m_bUserPositioned = true;
}

int64_t GUIHelperDataGCPeakIntegral::Message(GMsg::EMessage eMessage, void* pData)
{
    const int64_t nResult = GUIHelperDataIntegral::Message(eMessage, pData);
    if (eMessage != GMsg::kReplaceOldID)
        return nResult;
    if (const auto* pPair = static_cast<const SStdIDPair*>(pData))
    {
        // Both stored IDs are tested separately, since a peak on its own has the same ID for both
        // ends and each must be changed.
        if (m_nStoredLeftmostID == pPair->m_nOldID)
            m_nStoredLeftmostID = pPair->m_nNewID;
        if (m_nStoredRightmostID == pPair->m_nOldID)
            m_nStoredRightmostID = pPair->m_nNewID;
    }
    return 0;
}

void GUIHelperDataGCPeakIntegral::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperDataGCPeakIntegral, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralCompoundName, m_sCompoundName);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralPeakNumber, m_nPeakNumber);
    // Written through the getters, so a peak without a group saves its own ID for both ends and
    // not 0.
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralGroupLeftmostID, GetGroupLeftmost()->GetID());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralGroupRightmostID, GetGroupRightmost()->GetID());
    // For readers of the file: both are worked out again after reading.
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralBaselineSlope, GetBaselineSlope());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralBaselineIntercept, GetBaselineYIntercept());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralUserPositioned, int(m_bUserPositioned));
    GFileIO::WriteEndTag(pOut, kTagPageHelperDataGCPeakIntegral, true);
}

bool GUIHelperDataGCPeakIntegral::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto number = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)); };
    switch (eTag)
    {
    case kTagGCPeakIntegralCompoundName:
        m_sCompoundName = reader.GetTagContent(eTag);
        return true;
    case kTagGCPeakIntegralPeakNumber:
        m_nPeakNumber = static_cast<uint16_t>(number());
        return true;
    case kTagGCPeakIntegralGroupLeftmostID:
        // Put aside in the stored ID and not in the live link, so the getters still treat the peak
        // as its own outer peak. Message keeps the stored ID in step when objects get new IDs.
        m_nStoredLeftmostID = static_cast<uint64_t>(number());
        return true;
    case kTagGCPeakIntegralGroupRightmostID:
        m_nStoredRightmostID = static_cast<uint64_t>(number());
        return true;
    case kTagGCPeakIntegralUserPositioned:
        m_bUserPositioned = number() == 1;
        return true;
    case kTagLocked:
        // A peak is always locked, whatever the file says.
        reader.GetTagContent(eTag);
        m_bLocked = true;
        return true;
    default:
        // The saved slope and intercept have no case above and are left to the base class; the
        // getters do not use them.
        return GUIHelperDataIntegral::ProcessTag(reader, eTag);
    }
}
