#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"

ZIDIStuntmanInterface::ZIDIStuntmanInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
