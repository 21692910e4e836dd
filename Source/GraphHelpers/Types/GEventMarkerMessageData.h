#pragma once

#include <cstdint>

// The data of an event-marker message: which data set, and which of its marks or tags by key.
struct GEventMarkerMessageData
{
    uint64_t m_nDataSetID = 0;
    uint64_t m_nElementKey = 0;
};
