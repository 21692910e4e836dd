#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the older interface. Its platform window and sensor catalogues come with the
// family's window; until then it is window-less.
class ZIDIBenchlinkInterface : public ZIDIInterface
{
public:
    ZIDIBenchlinkInterface(GStdObject* pParent, uint64_t nSourceID);
};
