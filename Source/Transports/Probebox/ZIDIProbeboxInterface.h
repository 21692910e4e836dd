#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the sensor DAQ box. Its platform window and sensor catalogues come with the
// family's window; until then it is window-less.
class ZIDIProbeboxInterface : public ZIDIInterface
{
public:
    ZIDIProbeboxInterface(GStdObject* pParent, uint64_t nSourceID);
};
