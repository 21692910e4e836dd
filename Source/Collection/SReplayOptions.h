#pragma once

#include <cstdint>

// What starts a replay. As the data of a queued start message it lives on the heap and the queue frees it,
// so it stays a plain record.
struct SReplayOptions
{
    uint64_t m_nDataSetID = 0;
    bool m_bRepeat = false;
    // Seconds of data per millisecond of clock time.
    double m_fRate = 0.001;
    // The clock (GTimeUtils::OSGetTimeStamp) at the start, as a 32-bit count.
    uint32_t m_nStartTimeStamp = 0;
};
