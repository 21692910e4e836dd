#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the wireless dynamics sensor. Its platform window and sensor catalogues come
// with the family's window; until then it is window-less.
class ZIDIStuntmanInterface : public ZIDIInterface
{
public:
    ZIDIStuntmanInterface(GStdObject* pParent, uint64_t nSourceID);
};
