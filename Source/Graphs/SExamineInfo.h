#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <vector>

// What a graph with examine on tells its x-linked graphs (message 254) and the tables and movies (255): who
// sent it, the examined point in data units, the sender's base column by name with units and its units,
// and for each trace pair the base's data set when that is visible (repeats kept).
struct SExamineInfo
{
    uint64_t m_nGraphID = 0;
    SRealPoint m_Point;
    cppstring m_sBaseNameWithUnits;
    cppstring m_sBaseUnits;
    std::vector<uint64_t> m_vDataSetIDs;
};

// One examined trace: the point read in data units, the trace's base and trace, and the row of the point
// (-1 for an interpolated or computed one).
struct SExaminePoint
{
    SRealPoint m_Point;
    unsigned long m_nBaseID = 0;
    unsigned long m_nTraceID = 0;
    long m_nIndex = -1;
};
