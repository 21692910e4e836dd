/*
 * Keeps one readout per channel, written by hand, and counts starts and stops of the live
 * readouts.
 */
#include "Support/Simulated/ZIDISimulatedLiveSource.h"

void ZIDISimulatedLiveSource::SetLiveVolts(uint64_t nChannelIndex, double fVolts)
{
    for (SChannelReadout& readout : m_vLastReadouts)
        if (readout.m_nChannel == static_cast<int32_t>(nChannelIndex))
        {
            readout.m_fValue = fVolts;
            readout.m_fRawValue = fVolts;
            return;
        }
    // The first value for a channel adds its readout; later ones change it in place, so no channel
    // appears twice.
    SChannelReadout readout;
    readout.m_fValue = fVolts;
    readout.m_fRawValue = fVolts;
    readout.m_nSourceID = GetID();
    readout.m_nChannel = static_cast<int32_t>(nChannelIndex);
    m_vLastReadouts.push_back(readout);
}

void ZIDISimulatedLiveSource::RUDStartLiveReadouts()
{
    ++m_nLiveStarts;
}

void ZIDISimulatedLiveSource::RUDStopLiveReadouts()
{
    // IsCalibrationLive is false after a stop.
    m_bCalibrationLiveReadouts = false;
    ++m_nLiveStops;
}
