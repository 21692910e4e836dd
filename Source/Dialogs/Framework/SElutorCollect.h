#pragma once

#include <cstdint>

// The gas chromatograph's wait before a run: the instrument the dialog waits for.
struct SElutorCollect
{
    uint64_t m_nSourceID = 0;
};
