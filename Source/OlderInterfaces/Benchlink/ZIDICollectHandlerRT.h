#pragma once

#include "OlderInterfaces/Benchlink/ZIDICollectHandlerBenchlink.h"

// Real time: the interface streams binary rows while it samples, down to 4 ms, averaging bursts of
// sub-rows when oversampling; each row's time is the interval it covers.
class ZIDICollectHandlerRT : public ZIDICollectHandlerBenchlink
{
public:
    using ZIDICollectHandlerBenchlink::ZIDICollectHandlerBenchlink;

    int64_t PrepareForStart() override;
    void StartCollection() override;
    void SynchronizedStart() override;
    void SynchronizedStartCleanup() override;
    int64_t DoProcessCollectBuffer() override;
    int64_t SilenceLimitMs() override;

    bool m_bFirstRow = false;
    bool m_bSingleFirstRow = false;

private:
    std::vector<double> m_vFlat;
};
