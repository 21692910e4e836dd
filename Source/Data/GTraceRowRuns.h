#pragma once

#include <cstdint>
#include <vector>

// The rows that a selection over a trace's base values takes, as runs of consecutive rows: the rows that
// GDataWorld::GetValidPointsInRange lists for the pair, without listing them one by one (a drag over a
// million rows selects again at every move). Defined with the trace point queries.
namespace GTraceRowRuns
{
// Appends the first and the last row of each run to the lists; neither is cleared.
void GetValidRunsInRange(uint64_t nXID, uint64_t nYID, double fA, double fB, long nReferenceTime,
                         std::vector<int64_t>* pStarts, std::vector<int64_t>* pEnds);
} // namespace GTraceRowRuns
