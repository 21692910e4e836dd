#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class GColumn;

// The section shapes of a target run, in the order the document's settings list them.
enum EGraphMatchType : int32_t
{
    kGraphMatchTypeConstant = 0,
    kGraphMatchTypeLinear = 1,
    kGraphMatchTypeQuadratic = 2,
};

// Graph matching: a random target run with the columns of the latest run, shown on the graphs that plot
// that run, and the score of an attempt against it. No state: the target data set lives in the document.
class GGraphMatch
{
public:
    GGraphMatch() = delete;

    // The command (page message 382): builds or rebuilds the target data set.
    static void OnGraphMatch();
    static GColumn* FindGraphMatchBaseColumn(const std::vector<uint64_t>& vGraphIDs);
    static std::vector<uint64_t> FilterGraphsWithBaseColumn(const std::vector<uint64_t>& vGraphIDs,
                                                            GColumn* pBase, double* pfMin, double* pfMax);
    static std::vector<uint64_t> FindTraceIDsFromGraphs(const std::vector<uint64_t>& vGraphIDs);
    static void FindUsableGraphMatchGraphsFromColumns(const std::vector<uint64_t>& vColumnIDs,
                                                      const std::vector<uint64_t>& vCandidates,
                                                      std::vector<uint64_t>* pMatchGraphs);
    static void FindTraceMinAndMaxValuesAndAppend(double* pfMin, double* pfMax, GColumn* pSource,
                                                  GColumn* pTarget,
                                                  const std::vector<uint64_t>& vMatchGraphs);
    static void GenerateGraphMatchColumn(GColumn* pSource, GColumn* pTarget, double fUpper, double fLower,
                                         double fDeltaT, unsigned long nPoints, bool bSampleAtTimeZero);
    // The starting slope of the parabola from y0 at 0 to y1 at the length whose extreme value is v; NaN
    // when no such parabola exists (v equal to y0, or no real root).
    static double FindBFromPointsAndVertexYValue(double fY0, double fLength, double fY1, double fVertex);
    // The score text of the latest run's column named like the target column.
    static cppstring GetGraphMatchRMSEString(GColumn* pTarget);

    // The document's allowed shapes, ascending.
    static std::vector<EGraphMatchType> GetAllowedShapes();
    // The generator behind every draw, the C library's by default; a test may put its own in.
    static inline std::function<int()> s_Random;
    // The divisor of a draw: glibc's RAND_MAX.
    static constexpr double kRandomDivisor = 2147483647.0;

private:
    static int Random();
};
