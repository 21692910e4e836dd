#pragma once

#include "Transports/Hopper/ZIDICollectHandlerHopperBase.h"

class ZIDIMonocleSource;

// The motion detector's collect handler: on the detector's own clock below a threshold interval, above it
// one averaged live readout per point on the computer's clock. A detector that stops delivering while it
// still answers was stopped by its trigger button, and so is the whole collection.
class ZIDICollectHandlerMonocle : public ZIDICollectHandlerHopperBase
{
public:
    explicit ZIDICollectHandlerMonocle(ZIDIMonocleSource* pSource);

    int64_t DoRetrieveData() override;

private:
    // "IDSX_MONOCLE_COLLECTION_HOST_COMPUTER_TIMEBASE_THRESHOLD_PERIOD", seconds.
    double m_fThresholdPeriod;
    // The silence after which the detector is asked whether its trigger stopped it, seconds.
    double m_fTriggerCheckDelay;
    uint32_t m_nLastCheckMs = 0;
};
