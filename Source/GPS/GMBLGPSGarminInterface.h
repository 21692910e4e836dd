#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of a Garmin GPS receiver. Its platform window and sensor catalogues come with the
// family's window; until then it is window-less.
class GMBLGPSGarminInterface : public ZIDIInterface
{
public:
    GMBLGPSGarminInterface(GStdObject* pParent, uint64_t nSourceID);
};
