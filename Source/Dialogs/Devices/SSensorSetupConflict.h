#pragma once

#include "Sensors/SConflictMatch.h"
#include "Sensors/ZIDICommon.h"

#include <vector>

// What the sensor-conflict dialog works on: the decisions between the document's sensors and the detected
// ones, which it changes in place, and the detection they were built from.
struct SSensorSetupConflict
{
    std::vector<SConflictMatch>* m_pvMatches = nullptr;
    const ZIDICommon::ChannelSensorLists* m_pvDetected = nullptr;
};
