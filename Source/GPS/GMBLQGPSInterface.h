#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the GPS sensor. Its platform window and sensor catalogues come with the family's
// window; until then it is window-less.
class GMBLQGPSInterface : public ZIDIInterface
{
public:
    GMBLQGPSInterface(GStdObject* pParent, uint64_t nSourceID);
};
