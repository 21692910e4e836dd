#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the gas chromatograph. Its platform window and sensor catalogues come with the
// family's window; until then it is window-less.
class ZIDIElutorInterface : public ZIDIInterface
{
public:
    ZIDIElutorInterface(GStdObject* pParent, uint64_t nSourceID);
};
