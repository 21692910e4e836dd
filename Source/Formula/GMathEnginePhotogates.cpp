// Photogate timing: intervals between gate states, pendulum periods and events counted over time.
#include "Formula/GMathEngine.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

namespace
{
constexpr const wchar_t* kColumn = L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";

// Only a finite value exactly equal to the state matches.
bool IsInState(double fValue, double fState)
{
    return std::isfinite(fValue) && fValue == fState;
}

// The named timing functions pass their string key through here, because tv_StateToState takes the
// function's name as an index into the resource strings.
GTreeValue StateToState(double s1, double s2, bool bDifference, uint32_t nSkip, const GTreeValue& t,
                        const GTreeValue& g1, const GTreeValue& g2, const wchar_t* pNameKey)
{
    return GMathEngine::tv_StateToState(s1, s2, bDifference, nSkip, t, g1, g2,
                                        QBXResourceStrings::GetStringIndexByKey(pNameKey));
}
} // namespace

// The scan alternates between seeking a start in the first gate column and an end in the second.
// For 1 to 1 with times 0, 1, 2, 3 and gates 1, 0, 1, 1 the result is NaN, NaN, 2, 1: row 2 ends
// the first interval and starts the second.
GTreeValue GMathEngine::tv_StateToState(double fStartState, double fEndState, bool bDifference,
                                        uint32_t nSkip, const GTreeValue& times, const GTreeValue& startGates,
                                        const GTreeValue& endGates, uint64_t nNameIndex)
{
    const wchar_t* pOrdinal = !IsColumn(times)        ? L"IDSX_FIRST"
                              : !IsColumn(startGates) ? L"IDSX_SECOND_NUM"
                              : !IsColumn(endGates)   ? L"IDSX_THIRD"
                                                      : nullptr;
    // The name arrives as an index, so the message is stored here directly, and the caller gets a
    // single NaN instead of a column.
    if (pOrdinal != nullptr)
    {
        StoreArgumentError(kColumn, pOrdinal, QBXResourceStrings::GetStringByIndex(nNameIndex));
        return GTreeValue(kNaN);
    }
    const std::vector<double>& t = times.m_vNumbers;
    const std::vector<double>& g1 = startGates.m_vNumbers;
    const std::vector<double>& g2 = endGates.m_vNumbers;
    // The shortest of the three columns limits the scan, so every index below is valid in each of
    // them.
    const std::size_t n = std::min({t.size(), g1.size(), g2.size()});
    std::vector<double> vOut;
    // An end row that is not also a start is visited twice and adds two values; the next start
    // adds none, which evens it out. If no further start follows, one extra row remains: for 1 to
    // 0, gates 1, 0 give NaN, the interval, NaN.
    vOut.reserve(n + 1);
    bool bSeekingStart = true;
    bool bFirstStart = true;
    uint32_t nRemainingSkips = nSkip;
    // This NaN never reaches a result, because an end is looked for only after a start has stored
    // its time.
    double tS = kNaN;
    std::size_t i = 0;
    while (i < n)
    {
        if (bSeekingStart)
        {
            if (IsInState(g1[i], fStartState))
            {
                tS = t[i];
                // The row of the first start holds a NaN; later starts share the row of the end before.
                if (bFirstStart)
                {
                    vOut.push_back(kNaN);
                    bFirstStart = false;
                }
                bSeekingStart = false;
            }
            else
                vOut.push_back(kNaN);
            // The start row is used up here, so it cannot also end the interval it opens.
            // Otherwise equal start and end states would give an interval of 0 at once.
            ++i;
        }
        else if (!IsInState(g2[i], fEndState))
        {
            vOut.push_back(kNaN);
            ++i;
        }
        else if (nRemainingSkips > 0)
        {
            // A skip is spent on each row in the end state, not on each change of state, so two
            // successive rows in that state use up two skips. Skipped rows still get a NaN to hold
            // their place.
            vOut.push_back(kNaN);
            --nRemainingSkips;
            ++i;
        }
        else
        {
            // From a start at 1 to an end at 2, the difference is 1 and the midpoint is 1.5. The
            // index is not advanced here, so the same row is examined again as a possible start.
            vOut.push_back(bDifference ? t[i] - tS : (t[i] + tS) * 0.5);
            // The allowance is per interval, so it must be refilled before the next start.
            nRemainingSkips = nSkip;
            // The row that ends an interval may start the next.
            bSeekingStart = true;
        }
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_BlockedToBlocked(const GTreeValue& t, const GTreeValue& g1, const GTreeValue& g2)
{
    return StateToState(1, 1, true, 0, t, g1, g2, L"IDSX_BlockedToBlocked");
}

GTreeValue GMathEngine::tv_BlockedToUnblocked(const GTreeValue& t, const GTreeValue& g1, const GTreeValue& g2)
{
    // The start is sought only in g1 and the end only in g2, so with two different gate columns
    // this times the passage from one gate to the other.
    return StateToState(1, 0, true, 0, t, g1, g2, L"IDSX_BlockedToUnblocked");
}

GTreeValue GMathEngine::tv_UnblockedToBlocked(const GTreeValue& t, const GTreeValue& g1, const GTreeValue& g2)
{
    return StateToState(0, 1, true, 0, t, g1, g2, L"IDSX_UnblockedToBlocked");
}

GTreeValue GMathEngine::tv_UnblockedToUnblocked(const GTreeValue& t, const GTreeValue& g1,
                                                const GTreeValue& g2)
{
    return StateToState(0, 0, true, 0, t, g1, g2, L"IDSX_UnblockedToUnblocked");
}

GTreeValue GMathEngine::tv_BlockedMidTimes(const GTreeValue& t, const GTreeValue& g1, const GTreeValue& g2)
{
    // Passing false selects the time halfway between start and end in place of the interval; the
    // scan itself is the same as for tv_BlockedToBlocked.
    return StateToState(1, 1, false, 0, t, g1, g2, L"IDSX_BlockedMidTimes");
}

GTreeValue GMathEngine::tv_BlockedToUnblockedMidTimes(const GTreeValue& t, const GTreeValue& g1,
                                                      const GTreeValue& g2)
{
    return StateToState(1, 0, false, 0, t, g1, g2, L"IDSX_BlockedToUnblockedMidTimes");
}

GTreeValue GMathEngine::tv_UnblockedToBlockedMidTimes(const GTreeValue& t, const GTreeValue& g1,
                                                      const GTreeValue& g2)
{
    return StateToState(0, 1, false, 0, t, g1, g2, L"IDSX_UnblockedToBlockedMidTimes");
}

GTreeValue GMathEngine::tv_UnblockedMidTimes(const GTreeValue& t, const GTreeValue& g1, const GTreeValue& g2)
{
    return StateToState(0, 0, false, 0, t, g1, g2, L"IDSX_UnblockedMidTimes");
}

GTreeValue GMathEngine::tv_PendulumPeriod(const GTreeValue& t, const GTreeValue& gates)
{
    // A full swing passes the gate twice: every other blocking after a start is skipped.
    return StateToState(1, 1, true, 1, t, gates, gates, L"IDSX_PendulumPeriod");
}

namespace
{
// The times of the blocked rows, in row order; an argument error leaves a message and false.
bool EventTimes(const GTreeValue& times, const GTreeValue& states, const GTreeValue& interval,
                const wchar_t* pName, std::vector<double>* pEvents, GTreeValue* pRejected)
{
    const wchar_t* pArgument = nullptr;
    // The third ordinal is preset because both tests of the interval share it; the two column
    // tests replace it with their own.
    const wchar_t* pOrdinal = L"IDSX_THIRD";
    if (!IsColumn(times))
        pArgument = kColumn, pOrdinal = L"IDSX_FIRST";
    else if (!IsColumn(states))
        pArgument = kColumn, pOrdinal = L"IDSX_SECOND_NUM";
    else if (IsColumn(interval))
        pArgument = L"IDSX_ARGUMENT_SHOULD_BE_REAL";
    // A NaN interval would make no bins: it is refused with the others that are not positive.
    else if (!(interval.m_fNumber >= GUtils::kRealMin))
        pArgument = L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE";
    if (pArgument != nullptr)
    {
        *pRejected = RejectArgument(pArgument, pOrdinal, pName);
        return false;
    }
    const std::size_t n = std::min(times.m_vNumbers.size(), states.m_vNumbers.size());
    // Rows with a time that is not finite are dropped, so the bin arithmetic of both callers sees
    // finite times only. The events are not sorted, which matters to tv_CountEventsOverTimeY, as
    // it takes the first one as its origin.
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(times.m_vNumbers[i]) && states.m_vNumbers[i] == 1.0)
            pEvents->push_back(times.m_vNumbers[i]);
    return true;
}
} // namespace

GTreeValue GMathEngine::tv_CountEventsOverTimeX(const GTreeValue& a, const GTreeValue& b,
                                                const GTreeValue& interval)
{
    constexpr const wchar_t* kName = L"IDSX_CountEventsOverTimeX";
    std::vector<double> vEvents;
    GTreeValue rejected;
    if (!EventTimes(a, b, interval, kName, &vEvents, &rejected))
        return rejected;
    std::vector<double> vBins;
    if (vEvents.empty())
        return GTreeValue(std::move(vBins));
    const auto [itMin, itMax] = std::minmax_element(vEvents.begin(), vEvents.end());
    const double d = interval.m_fNumber;
    // The row count is worked out before the loop, so an oversized request is refused before
    // memory is filled. Events at 1, 2.5 and 4 with interval 1 need floor(3 / 1) + 1 = 4 rows,
    // with starts 1, 2, 3 and 4.
    if (!IsWithinRowLimit(std::floor((*itMax - *itMin) / d) + 1.0))
        return RejectTooManyRows(L"IDSX_THIRD", kName);
    // Each start from the first, not by adding: a small interval on large times still moves on.
    for (uint64_t k = 0;; ++k)
    {
        const double fStart = *itMin + static_cast<double>(k) * d;
        // A start equal to the last event time is still kept, because an event on a boundary
        // belongs to the bin that begins there.
        if (fStart > *itMax)
            break;
        vBins.push_back(fStart);
    }
    return GTreeValue(std::move(vBins));
}

GTreeValue GMathEngine::tv_CountEventsOverTimeY(const GTreeValue& a, const GTreeValue& b,
                                                const GTreeValue& interval)
{
    constexpr const wchar_t* kName = L"IDSX_CountEventsOverTimeY";
    std::vector<double> vEvents;
    GTreeValue rejected;
    if (!EventTimes(a, b, interval, kName, &vEvents, &rejected))
        return rejected;
    std::vector<double> vCounts;
    if (vEvents.empty())
        return GTreeValue(std::move(vCounts));
    // The bins are measured from the first event in row order. When the times ascend this is also
    // the smallest time, where tv_CountEventsOverTimeX begins.
    const double fOrigin = vEvents.front();
    const double d = interval.m_fNumber;
    for (double t : vEvents)
    {
        // Events before the first one in row order have no bin.
        if (t < fOrigin)
            continue;
        // A bin includes its start and excludes its end: with origin 1 and interval 1, an event at
        // 2 falls in bin 1, not bin 0.
        const double fBin = std::floor((t - fOrigin) / d);
        // The limit is tested on the double, before the cast, since converting a value too large
        // for size_t is undefined. One is added because bin k needs k + 1 rows.
        if (!IsWithinRowLimit(fBin + 1.0))
            return RejectTooManyRows(L"IDSX_THIRD", kName);
        const std::size_t k = static_cast<std::size_t>(fBin);
        // Growing on demand fills the bins passed over with 0. Events at 1, 2.5 and 4 with
        // interval 1 fall in bins 0, 1 and 3 and give the counts 1, 1, 0, 1.
        if (k >= vCounts.size())
            vCounts.resize(k + 1, 0.0);
        vCounts[k] += 1.0;
    }
    return GTreeValue(std::move(vCounts));
}
