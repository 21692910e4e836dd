#pragma once

#include <cstdint>

// The data of message 377: the collection's length changed.
struct SCollectionLengthChange
{
    uint64_t m_nColumnID = 0;
    double m_fOldLength = 0.0;
    double m_fNewLength = 0.0;
};
