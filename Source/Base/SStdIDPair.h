#pragma once

#include <cstdint>

// An object's ID before and after it was renumbered because another object already held it.
struct SStdIDPair
{
    uint64_t m_nOldID = 0;
    uint64_t m_nNewID = 0;
};
