#pragma once

#include "Base/SRealPoint.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

// While one lives, the integral helpers gather the valid points of a trace once and take their ranges
// from that, so that a pass over many peaks of one trace (linking them after reading, the summary's
// table) reads the trace once and not once per range. Nothing may change the data while it lives: it
// is made for one synchronous pass. Passes nest; the outermost one keeps the points.
class StHelperPointsPass
{
public:
    StHelperPointsPass();
    ~StHelperPointsPass();
    StHelperPointsPass(const StHelperPointsPass&) = delete;
    StHelperPointsPass& operator=(const StHelperPointsPass&) = delete;

    // The points of the trace against its base within [fLow, fHigh] as the data world gives them
    // (GDataWorld::GetValidPointsInRangeWithEndPoints); a NaN end takes every valid point. False when no
    // pass is running, and the caller asks the data world itself.
    static bool PointsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow, double fHigh,
                              std::vector<SRealPoint>* pPoints);

    // Only the first and the last of those points; false without a pass or without points.
    static bool EndsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow, double fHigh,
                            SRealPoint* pFirst, SRealPoint* pLast);

private:
    struct STrace
    {
        std::vector<SRealPoint> m_vPoints;
        bool m_bRising = false;
        bool m_bFalling = false;
    };
    const STrace& Trace(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID);

    std::map<std::tuple<uint64_t, uint64_t, uint64_t>, STrace> m_Traces;
    bool m_bOutermost = false;
};
