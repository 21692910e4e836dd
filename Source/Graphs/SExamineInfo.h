#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>

// What a graph with examine on tells its x-linked graphs (message 254): who sent it, the examined point in
// data units, and the sender's base column by name with units.
struct SExamineInfo
{
    uint64_t m_nGraphID = 0;
    SRealPoint m_Point;
    cppstring m_sBaseNameWithUnits;
};
