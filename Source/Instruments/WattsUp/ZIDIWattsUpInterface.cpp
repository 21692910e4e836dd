#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"

ZIDIWattsUpInterface::ZIDIWattsUpInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
