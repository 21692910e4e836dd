#include "OlderInterfaces/ZIDIBenchlinkInterface.h"

ZIDIBenchlinkInterface::ZIDIBenchlinkInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
