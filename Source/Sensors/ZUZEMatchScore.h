#pragma once

#include <cstdint>

// How well a connected source suits an offline source of the document.
struct ZUZEMatchScore
{
    uint64_t m_nOfflineSourceID = 0;
    uint64_t m_nConnectedSourceID = 0;
    int32_t m_nScore = 0;
};
