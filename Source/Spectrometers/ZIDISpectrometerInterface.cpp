#include "Spectrometers/ZIDISpectrometerInterface.h"

ZIDISpectrometerInterface::ZIDISpectrometerInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
