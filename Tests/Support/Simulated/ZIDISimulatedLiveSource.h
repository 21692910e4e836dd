#pragma once

#include "Support/Simulated/ZIDISimulatedSource.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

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

    // The control unit's line words sent, and how often all lines were turned off, by channel.
    void SetSWBLineConfiguration(unsigned long nChannelIndex, unsigned long nConfiguration) override
    {
        m_vLineWords.push_back({nChannelIndex, nConfiguration});
    }
    void TurnOffAllSWBLines(unsigned long nChannelIndex) override { ++m_LinesTurnedOff[nChannelIndex]; }
    std::vector<std::pair<uint64_t, uint64_t>> m_vLineWords;
    std::map<uint64_t, int> m_LinesTurnedOff;

    int m_nLiveStarts = 0;
    int m_nLiveStops = 0;
};
