#pragma once

#include "Handheld/ZIDICollectHandlerTrekpad.h"

// Slow rates: one averaged reading per sample interval, timed by the computer's clock; the unit runs only
// while the raw samples of a reading are taken.
class ZIDICollectHandlerTrekpadSlow : public ZIDICollectHandlerTrekpad
{
public:
    explicit ZIDICollectHandlerTrekpadSlow(ZIDITrekpadBaseSource* pSource);

    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

    uint64_t m_nPointsPerReading = 0;
    double m_fOversamplePeriod = 0.0;
    bool m_bStarted = false;
    uint64_t m_nSampleCounter = 0;
};
