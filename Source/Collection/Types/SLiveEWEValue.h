#pragma once

#include <cstdint>

// One column's current value in an events-with-entry collection; a vector of them is the data of
// message 105.
struct SLiveEWEValue
{
    double m_fValue = 0.0;
    uint64_t m_nColumnID = 0;
};
