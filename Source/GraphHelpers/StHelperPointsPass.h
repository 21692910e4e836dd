#pragma once

#include "Base/SRealPoint.h"
#include "Data/GDataWorld.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

// While one lives, the integral helpers take the ranges of a trace from what the pass learnt of it once,
// so that a pass over many peaks of one trace (linking them after reading, the summary's table) does not
// read the whole trace once per range: a trace whose base never falls is searched by halving at each
// range, any other is gathered once and sliced. The pass also keeps each peak's area and highest point.
// Nothing may change the data while it lives: it is made for one synchronous pass. Passes nest; the
// outermost one keeps what it learns.
class StHelperPointsPass
{
public:
    StHelperPointsPass();
    ~StHelperPointsPass();
    StHelperPointsPass(const StHelperPointsPass&) = delete;
    StHelperPointsPass& operator=(const StHelperPointsPass&) = delete;

    // Whether a pass is running.
    static bool IsActive();
    // Where the points of a finite range lie (GDataWorld::GetOrderedRange), while a pass is running and
    // the trace's base never falls; false otherwise.
    static bool OrderedRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow,
                             double fHigh, GDataWorld::SOrderedRange* pRange);

    // The points of the trace against its base within [fLow, fHigh] as the data world gives them
    // (GDataWorld::GetValidPointsInRangeWithEndPoints); a NaN end takes every valid point. False when no
    // pass is running, and the caller asks the data world itself.
    static bool PointsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow, double fHigh,
                              std::vector<SRealPoint>* pPoints);

    // The same points appended to the list, which is not cleared.
    static bool AppendPointsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow,
                                    double fHigh, std::vector<SRealPoint>* pPoints);

    // Only the first and the last of those points; false without a pass or without points.
    static bool EndsInRange(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID, double fLow, double fHigh,
                            SRealPoint* pFirst, SRealPoint* pLast);

    // What a peak's area and highest point are worked out from: its graph, and the range and trace of
    // the peak and of its group's outer peaks (whose points the pass's unchanging data leaves alone).
    struct SPeakRange
    {
        uint64_t m_nID = 0;
        uint64_t m_nTraceID = 0;
        double m_fStart = 0.0;
        double m_fEnd = 0.0;
        bool m_bEntire = false;
        bool operator==(const SPeakRange&) const = default;
    };
    struct SPeakInputs
    {
        uint64_t m_nGraphID = 0;
        SPeakRange m_Own;
        SPeakRange m_Leftmost;
        SPeakRange m_Rightmost;
        bool operator==(const SPeakInputs&) const = default;
    };
    // A peak's area and highest point worked out earlier in the pass from the same inputs, so that the
    // summary's table after a pass over the peaks does not work them out again; false without.
    static bool RecallPeak(uint64_t nPeakID, const SPeakInputs& inputs, double* pArea, SRealPoint* pHighest);
    static void KeepPeak(uint64_t nPeakID, const SPeakInputs& inputs, double fArea,
                         const SRealPoint& highest);

private:
    struct SPeak
    {
        SPeakInputs m_Inputs;
        double m_fArea = 0.0;
        SRealPoint m_Highest;
    };
    struct STrace
    {
        std::vector<SRealPoint> m_vPoints;
        bool m_bRising = false;
        bool m_bFalling = false;
        // The base never falls: the data world halves its rows and the points are not kept.
        bool m_bOrdered = false;
    };
    const STrace& Trace(uint64_t nBaseID, uint64_t nTraceID, uint64_t nGraphID);

    std::map<std::tuple<uint64_t, uint64_t, uint64_t>, STrace> m_Traces;
    std::map<uint64_t, SPeak> m_Peaks;
    bool m_bOutermost = false;
};
