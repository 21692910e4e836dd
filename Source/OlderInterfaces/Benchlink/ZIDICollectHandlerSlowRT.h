#pragma once

#include "OlderInterfaces/Benchlink/ZIDICollectHandlerBenchlink.h"

// Slow real time: the computer's clock paces the samples; each is one live query per channel, or one
// stored burst of N points whose mean is the sample when the run oversamples at 1 s or longer.
class ZIDICollectHandlerSlowRT : public ZIDICollectHandlerBenchlink
{
public:
    using ZIDICollectHandlerBenchlink::ZIDICollectHandlerBenchlink;

    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;
    bool IsNeedRestartOnAnalogOutChange() override;
    bool IsUsingPCClock() override;

    // Seconds after the start at which sample k is due.
    double DueTime(uint64_t nSample) const;

    uint64_t m_nBurstSize = 0;
    double m_fBurstPeriod = 0.0;

private:
    // One burst's means, calibrated; false when the row is dropped. An empty row passes without values.
    bool TakeBurst(std::vector<double>* pvRow);
    bool TakeQueries(std::vector<double>* pvRow);

    bool m_bStarted = false;
    uint64_t m_nSamples = 0;
    bool m_bOversampleBursts = false;
};
