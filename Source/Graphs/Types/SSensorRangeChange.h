#pragma once

#include <cstdint>

// The data of message 296: a sensor's display range changed.
struct SSensorRangeChange
{
    double m_fOldMin = 0.0;
    double m_fOldMax = 0.0;
    double m_fNewMin = 0.0;
    double m_fNewMax = 0.0;
    uint64_t m_nColumnID = 0;
};
