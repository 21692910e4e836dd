#pragma once

#include "Handheld/ZIDICollectHandlerTrekpad.h"

// Real time: the handheld samples on its own clock and each pass drains the same number of raw samples from
// every analog channel, averaged by the oversample factor.
class ZIDICollectHandlerTrekpadRT : public ZIDICollectHandlerTrekpad
{
public:
    explicit ZIDICollectHandlerTrekpadRT(ZIDITrekpadBaseSource* pSource);

    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;
    void SynchronizedStart() override;
    void SynchronizedStartCleanup() override;
    // Discards the first raw sample of each analog channel once, while the flag is set.
    int64_t TakeCareOfFirstMeasurement(int64_t nCount);

    uint64_t m_nOversampleFactor = 1;
    bool m_bFirstMeasurement = false;
};
