/*
 * Answers range queries on a trace from a record built at the first query and reused until the
 * pass ends. The static functions reach the outermost living pass through one file-wide pointer;
 * with no pass the queries return false and leave the caller's output untouched. Trace finds or
 * builds the record, which decides the route: a base that never falls goes on to the data world
 * for each range, anything else is cut by Slice from points held in memory. Peak results are kept
 * beside the traces and checked against the inputs they came from.
 */
#include "GraphHelpers/StHelperPointsPass.h"

#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
StHelperPointsPass* s_pActive = nullptr;

SRealPoint Interpolated(const SRealPoint& p0, const SRealPoint& p1, double fX)
{
    // Equal x would divide by zero. Slice also relies on this when an end has no neighbour on one
    // side: it passes the same point twice and gets it back, so nothing is extrapolated.
    if (p0.x == p1.x)
        return p0;
    return SRealPoint{fX, p0.y + (p1.y - p0.y) * (fX - p0.x) / (p1.x - p0.x)};
}

// The data world's rule over points already gathered in row order, the points appended to the list: the
// points within the ends, and for x that only rise or only fall an end point at each end, interpolated
// between the nearest points on either side (a later row of the same x replacing an earlier one).
void Slice(const std::vector<SRealPoint>& v, bool bRising, bool bFalling, double fLow, double fHigh,
           std::vector<SRealPoint>* pPoints, SRealPoint* pFirst = nullptr, SRealPoint* pLast = nullptr,
           bool* pFound = nullptr)
{
    const std::size_t nBase = pPoints->size();
    if (!(std::isfinite(fLow) && std::isfinite(fHigh)))
    {
        // One end that is NaN or infinite is enough to take the whole trace, without interpolated
        // end points. A given pFound means that just the first and last point are wanted.
        if (pFound == nullptr)
            pPoints->insert(pPoints->end(), v.begin(), v.end());
        else if (!v.empty())
        {
            *pFirst = v.front();
            *pLast = v.back();
            *pFound = true;
        }
        return;
    }
    struct SCandidate
    {
        bool m_bFound = false;
        SRealPoint m_Point;
    };
    SCandidate belowLow, aboveLow, belowHigh, aboveHigh;
    const auto byX = [](const SRealPoint& p, double x) { return p.x < x; };
    const auto xBy = [](double x, const SRealPoint& p) { return x < p.x; };
    if (bRising && !bFalling)
    {
        // Ordered by x: the ends and the candidates by binary search.
        const auto first = std::lower_bound(v.begin(), v.end(), fLow, byX);
        // Points lying exactly on either end are inside [first, last). With x of 1, 2, 4 and y of
        // 10, 20, 40, the range 1.5 to 3 holds just (2, 20); interpolation adds (1.5, 15) and (3,
        // 30).
        const auto last = std::upper_bound(v.begin(), v.end(), fHigh, xBy);
        // Asked only for the ends, the points between are not copied.
        if (first < last && pFound == nullptr)
        {
            // Room for the end points too, so that neither moves the points again.
            pPoints->reserve(nBase + static_cast<std::size_t>(last - first) + 4);
            pPoints->insert(pPoints->end(), first, last);
        }
        if (first < last && pFound != nullptr)
        {
            *pFirst = *first;
            *pLast = *(last - 1);
            *pFound = true;
        }
        // lower_bound stops at the first row of an equal x; this moves on to the last such row,
        // the one the scan in the other branch would pick too.
        const auto lastOf = [&](std::vector<SRealPoint>::const_iterator it)
        { return std::upper_bound(v.begin(), v.end(), it->x, xBy) - 1; };
        if (const auto it = std::upper_bound(v.begin(), v.end(), fLow, xBy); it != v.begin())
            belowLow = SCandidate{true, *(it - 1)};
        if (first != v.end())
            aboveLow = SCandidate{true, *lastOf(first)};
        if (last != v.begin())
            belowHigh = SCandidate{true, *(last - 1)};
        if (const auto it = std::lower_bound(v.begin(), v.end(), fHigh, byX); it != v.end())
            aboveHigh = SCandidate{true, *lastOf(it)};
    }
    else
    {
        // The first point is taken whatever bBetter says, as the candidate holds no real point
        // until then. The comparisons below admit equality so that a later row of the same x wins.
        const auto take = [](SCandidate& c, const SRealPoint& p, bool bBetter)
        {
            if (!c.m_bFound || bBetter)
                c.m_Point = p;
            c.m_bFound = true;
        };
        for (const SRealPoint& p : v)
        {
            if (p.x <= fLow)
                take(belowLow, p, p.x >= belowLow.m_Point.x);
            if (p.x >= fLow)
                take(aboveLow, p, p.x <= aboveLow.m_Point.x);
            if (p.x <= fHigh)
                take(belowHigh, p, p.x >= belowHigh.m_Point.x);
            if (p.x >= fHigh)
                take(aboveHigh, p, p.x <= aboveHigh.m_Point.x);
            if (fLow <= p.x && p.x <= fHigh)
                pPoints->push_back(p);
        }
    }
    if (pFound != nullptr && pPoints->size() > nBase)
    {
        *pFirst = (*pPoints)[nBase];
        *pLast = pPoints->back();
        *pFound = true;
    }
    // Data from 1 to 4 gives no ends for a range of 5 to 6, since no point lies at or above 5. For
    // 2.2 to 2.8 between points at 2 and 3, both ends are still made although no point lies
    // inside.
    if (!aboveLow.m_bFound || !belowHigh.m_bFound || bRising == bFalling)
        return;
    const SRealPoint start =
        Interpolated(belowLow.m_bFound ? belowLow.m_Point : aboveLow.m_Point, aboveLow.m_Point, fLow);
    const SRealPoint end =
        Interpolated(belowHigh.m_Point, aboveHigh.m_bFound ? aboveHigh.m_Point : belowHigh.m_Point, fHigh);
    // The ends follow row order: falling x meets the high end first, so the two swap places. They
    // replace the data points stored in pFirst and pLast above.
    if (pFound != nullptr)
    {
        *pFirst = bRising ? start : end;
        *pLast = bRising ? end : start;
        *pFound = true;
        return;
    }
    pPoints->insert(pPoints->begin() + static_cast<std::ptrdiff_t>(nBase), bRising ? start : end);
    pPoints->push_back(bRising ? end : start);
}
} // namespace

StHelperPointsPass::StHelperPointsPass()
{
    // A nested pass leaves the pointer alone, gathers nothing itself and clears nothing when it
    // ends.
    if (s_pActive == nullptr)
    {
        s_pActive = this;
        m_bOutermost = true;
    }
}

StHelperPointsPass::~StHelperPointsPass()
{
    if (m_bOutermost)
        s_pActive = nullptr;
}

const StHelperPointsPass::STrace& StHelperPointsPass::Trace(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID)
{
    const auto key = std::make_tuple(nBaseID, nTraceID, nGraphID);
    const auto found = m_Traces.find(key);
    if (found != m_Traces.end())
        return found->second;
    // Made before the data world is asked for, so without one this empty record is what later
    // queries find. Map nodes do not move, so the returned reference survives later insertions.
    STrace& trace = m_Traces[key];
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDataWorld() == nullptr)
        return trace;
    // A base whose values never fall is searched by halving at each range: only the ranges' own rows are
    // read. Any other trace is gathered here once, with the order of its x, in one pass over the cells.
    trace.m_bOrdered = services.GetDataWorld()->IsBaseNonDecreasing(nBaseID);
    // NaN ends ask for every valid point. The same call fills the two flags by which Slice picks
    // its search and orders its ends.
    if (!trace.m_bOrdered)
        services.GetDataWorld()->AppendValidPointsInRangeWithEndPoints(
            &trace.m_vPoints, nBaseID, nTraceID, std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::quiet_NaN(), nGraphID, &trace.m_bRising, &trace.m_bFalling);
    return trace;
}

bool StHelperPointsPass::IsActive()
{
    return s_pActive != nullptr;
}

bool StHelperPointsPass::OrderedRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow,
                                      double fHigh, GDataWorld::SOrderedRange* pRange)
{
    // Asking builds the trace's record if needed, so a false for an unordered trace has already
    // gathered the points that a following PointsInRange slices.
    if (s_pActive == nullptr || !s_pActive->Trace(nBaseID, nTraceID, nGraphID).m_bOrdered)
        return false;
    return GApplicationServices::Get().GetDataWorld()->GetOrderedRange(nBaseID, nTraceID, fLow, fHigh,
                                                                       nGraphID, pRange);
}

bool StHelperPointsPass::PointsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow,
                                       double fHigh, std::vector<SRealPoint>* pPoints)
{
    if (s_pActive == nullptr)
        return false;
    // Cleared only once a pass is known to run, so that a false leaves the caller's list as it
    // was.
    pPoints->clear();
    return AppendPointsInRange(nBaseID, nTraceID, nGraphID, fLow, fHigh, pPoints);
}

bool StHelperPointsPass::AppendPointsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID,
                                             double fLow, double fHigh, std::vector<SRealPoint>* pPoints)
{
    if (s_pActive == nullptr)
        return false;
    const STrace& trace = s_pActive->Trace(nBaseID, nTraceID, nGraphID);
    if (trace.m_bOrdered)
        GApplicationServices::Get().GetDataWorld()->AppendValidPointsInRangeOfOrderedBase(
            pPoints, nBaseID, nTraceID, fLow, fHigh, nGraphID);
    else
        Slice(trace.m_vPoints, trace.m_bRising, trace.m_bFalling, fLow, fHigh, pPoints);
    return true;
}

bool StHelperPointsPass::RecallPeak(uint64_t nPeakID, const SPeakInputs& inputs, double* pArea,
                                    SRealPoint* pHighest)
{
    if (s_pActive == nullptr)
        return false;
    const auto found = s_pActive->m_Peaks.find(nPeakID);
    // The inputs must match exactly. A NaN in a range never equals itself, so such a peak is
    // worked out anew each time.
    if (found == s_pActive->m_Peaks.end() || !(found->second.m_Inputs == inputs))
        return false;
    if (pArea != nullptr)
        *pArea = found->second.m_fArea;
    if (pHighest != nullptr)
        *pHighest = found->second.m_Highest;
    return true;
}

void StHelperPointsPass::KeepPeak(uint64_t nPeakID, const SPeakInputs& inputs, double fArea,
                                  const SRealPoint& highest)
{
    if (s_pActive != nullptr)
        s_pActive->m_Peaks[nPeakID] = SPeak{inputs, fArea, highest};
}

bool StHelperPointsPass::EndsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow,
                                     double fHigh, SRealPoint* pFirst, SRealPoint* pLast)
{
    if (s_pActive == nullptr)
        return false;
    const STrace& trace = s_pActive->Trace(nBaseID, nTraceID, nGraphID);
    bool bFound = false;
    if (trace.m_bOrdered)
    {
        GApplicationServices::Get().GetDataWorld()->AppendValidPointsInRangeOfOrderedBase(
            nullptr, nBaseID, nTraceID, fLow, fHigh, nGraphID, pFirst, pLast, &bFound);
        return bFound;
    }
    // Stays empty for rising x; otherwise Slice collects the points here to find the ends.
    std::vector<SRealPoint> vPoints;
    Slice(trace.m_vPoints, trace.m_bRising, trace.m_bFalling, fLow, fHigh, &vPoints, pFirst, pLast, &bFound);
    return bFound;
}
