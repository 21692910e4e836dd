#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of every handheld interface model. Its platform window and sensor catalogues come
// with the family's window; until then it is window-less.
class ZIDITrekpadInterface : public ZIDIInterface
{
public:
    ZIDITrekpadInterface(GStdObject* pParent, uint64_t nSourceID);
};
