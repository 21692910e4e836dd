#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// What the six-channel windows read of their sources, looked up by source ID each time (kept apart from
// the windows' GTK code).
namespace MCInterfaceFamilyState
{
struct SOlderInterface
{
    bool m_bIsOlderInterface = false;
    bool m_bEnhancedTiming = false;
    // 0 no output, 1 to 6 the waveforms.
    int32_t m_nWaveform = 0;
};
SOlderInterface OlderInterface(uint64_t nSourceID);

struct SHandheld
{
    // The source's object type; 0 without a source.
    int32_t m_nObjectType = 0;
    // First and second generation and the One (not the mini and the stream).
    bool m_bIsTrekpadSource = false;
    cppstring m_sHBIOVersion;
};
SHandheld Handheld(uint64_t nSourceID);

// Channels 1 to 4 are analog, 5 and 6 digital.
bool IsAnalogChannelIndex(int32_t nChannel);
// Message 327 to the acquisition manager for the source.
void UpdateFirmware(uint64_t nSourceID);
} // namespace MCInterfaceFamilyState
