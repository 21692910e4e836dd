#pragma once

#include "Support/Simulated/ZIDISimulatedSource.h"

#include <cstdint>

// A simulated interface whose live readouts are set by the test: each channel shows the raw volts last
// given to it, and starting or stopping the readouts only records it, so no worker runs.
class ZIDISimulatedLiveSource : public ZIDISimulatedSource
{
public:
    using ZIDISimulatedSource::ZIDISimulatedSource;

    // The channel reads these volts from now on (its calibrated value is the same number).
    void SetLiveVolts(uint64_t nChannelIndex, double fVolts);

    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    bool IsCalibrationLive() const { return m_bCalibrationLiveReadouts; }

    int m_nLiveStarts = 0;
    int m_nLiveStops = 0;
};
