#pragma once

#include <cstdint>

// One side of a sensor-conflict entry: a source and a channel on it.
struct ZUZEChannelSource
{
    uint64_t m_nSourceID = 0;
    uint64_t m_nChannel = 0;
};
