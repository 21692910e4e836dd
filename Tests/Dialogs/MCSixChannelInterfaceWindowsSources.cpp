// The sources' settings the six-channel window tests change, kept apart from their GTK code.
#include "Acquisition/ZIDIBrain.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include <cstdint>

bool SetOlderInterfaceWaveform(uint64_t nSourceID, int32_t nWaveform)
{
    auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(ZIDIBrain::GetSourceByID(nSourceID, false));
    if (pSource == nullptr)
        return false;
    pSource->m_AnalogOut.m_nWaveform = nWaveform;
    return true;
}
