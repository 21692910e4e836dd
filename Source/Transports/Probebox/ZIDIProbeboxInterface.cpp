#include "Transports/Probebox/ZIDIProbeboxInterface.h"

ZIDIProbeboxInterface::ZIDIProbeboxInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
