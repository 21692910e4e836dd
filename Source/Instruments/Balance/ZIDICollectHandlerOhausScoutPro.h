#pragma once

#include "Collection/ZIDICollectHandler.h"

class ZIDIOhausScoutProSource;

// Polls the balance once per interval on the computer's clock; a failed reading repeats the last value,
// so a collection keeps its rows whole.
class ZIDICollectHandlerOhausScoutPro : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerOhausScoutPro(ZIDIOhausScoutProSource* pSource);
    // The worker stops before the members it reads go.
    ~ZIDICollectHandlerOhausScoutPro() override;

    // -1 for an offline source or a device that is not open.
    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

    double m_fLastValue = 0;

private:
    bool m_bStarted = false;
    uint32_t m_nStartMs = 0;
    uint64_t m_nSamples = 0;
};
