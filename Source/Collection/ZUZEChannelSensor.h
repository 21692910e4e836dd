#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// One channel's auto-identification result as a source reports it.
struct ZUZEChannelSensor
{
    uint64_t m_nChannel = 0;
    // Empty when the channel holds no identified sensor.
    cppstring m_sSensorIDName;
    // The raw identification value read from the channel.
    int32_t m_nAutoIDValue = 0;
};
