#pragma once

#include <cstdint>

// The data of message 338: a strip chart asks the acquisition manager for the valid range of the latest
// run's primary column. The sender fills zeros; the manager leaves the record alone without a latest
// run or a primary column.
struct SLatestRunBaseRange
{
    double m_fMin = 0.0;
    double m_fMax = 0.0;
    uint64_t m_nColumnID = 0;
};
