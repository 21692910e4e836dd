#pragma once

#include <cstdint>

// The collection warning's record: what becomes of the latest run before a new collection.
struct SCollectWarning
{
    virtual ~SCollectWarning() = default;
    // 0 store the latest run first, 1 discard it, 2 append to it, 3 cancel; 3 until the user chooses.
    int32_t m_nChoice = 3;
    bool m_bOfferAppend = true;
};
