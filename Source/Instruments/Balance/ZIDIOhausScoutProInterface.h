#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the balance. Its platform window and sensor catalogues come with the family's
// window; until then it is window-less.
class ZIDIOhausScoutProInterface : public ZIDIInterface
{
public:
    ZIDIOhausScoutProInterface(GStdObject* pParent, uint64_t nSourceID);
};
