#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// One request to put a sensor of a catalogue kind on a channel of a device source.
struct ZUZEChannelSetup
{
    uint64_t m_nSourceID = 0;
    uint64_t m_nChannelIndex = 0;
    cppstring m_sSensorIDName;
    int32_t m_nAutoIDValue = 0;
};

// A channel whose identified sensor the user removed, with that sensor's auto-ID value.
struct ZUZEChannelID
{
    uint64_t m_nSourceID = 0;
    uint64_t m_nChannelIndex = 0;
    int32_t m_nAutoIDValue = 0;
};
