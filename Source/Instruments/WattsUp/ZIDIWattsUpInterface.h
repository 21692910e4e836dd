#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the power meter. Its platform window and sensor catalogues come with the
// family's window; until then it is window-less.
class ZIDIWattsUpInterface : public ZIDIInterface
{
public:
    ZIDIWattsUpInterface(GStdObject* pParent, uint64_t nSourceID);
};
