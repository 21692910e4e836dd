#pragma once

#include "TablesMeters/Types/STableTypes.h"

#include <cstdint>
#include <vector>

// The data of message 123: the rows inside a graph's selected x range, one entry per column in the order
// first met, and the graph that sent them. Without rows the tables clear their selection.
struct SSetTableSelectionFromGraph
{
    bool m_bHasSelection = false;
    std::vector<SColumnSelection> m_vColumnSelections;
    uint64_t m_nGraphID = 0;
};
