#pragma once

#include "Support/Simulated/ZIDISimulatedSource.h"

#include <cstdint>
#include <map>

// A simulated interface whose live readouts are set by the test: each channel shows the raw volts last
// given to it, and starting or stopping the readouts only records it, so no worker runs. Its channels
// may be of other kinds than analog.
class ZIDISimulatedLiveSource : public ZIDISimulatedSource
{
public:
    using ZIDISimulatedSource::ZIDISimulatedSource;

    // The channel reads these volts from now on (its calibrated value is the same number).
    void SetLiveVolts(uint64_t nChannelIndex, double fVolts);

    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    bool IsCalibrationLive() const { return m_bCalibrationLiveReadouts; }

    // Channel kinds by channel (0 analog, 1 digital, 2 a sensor built into the device); analog otherwise.
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override
    {
        const auto kind = m_ChannelKinds.find(nChannelIndex);
        return kind != m_ChannelKinds.end() ? kind->second : 0;
    }
    std::map<uint64_t, int64_t> m_ChannelKinds;

    int m_nLiveStarts = 0;
    int m_nLiveStops = 0;
};
