#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of a spectrometer. Its platform window and sensor catalogues come with the family's
// window; until then it is window-less.
class ZIDISpectrometerInterface : public ZIDIInterface
{
public:
    ZIDISpectrometerInterface(GStdObject* pParent, uint64_t nSourceID);
};
