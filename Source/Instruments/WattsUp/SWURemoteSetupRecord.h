#pragma once

#include "Base/QBXTypes.h"
#include "Instruments/WattsUp/WattsUpProtocol.h"

#include <cstdint>
#include <vector>

// What the power meter's logging set-up dialog edits: the meter's source, what it does when its memory is
// full, how often it records and which channels (with the names of the rows, one per channel).
struct SWURemoteSetupRecord
{
    uint64_t nSourceID = 0;
    WU_FullHandlingMode eFullHandling = kWUFullStop;
    double fIntervalSeconds = 0;
    WU_ChannelMap channelMap;
    std::vector<cppstring> vChannelNames;
};
