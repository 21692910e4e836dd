#pragma once

#include <cstdint>

// The live reading of one channel, as columns pass it to their listeners.
struct SChannelReadout
{
    double m_fValue = 0.0;
    double m_fRawValue = 0.0;
    double m_fTime = 0.0;
    int32_t m_nChannel = 0;
    uint64_t m_nColumnID = 0;
    // The device source that read it; 0 for a value of no source.
    uint64_t m_nSourceID = 0;
};
