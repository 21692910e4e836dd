#include "Instruments/Elutor/ZIDIElutorInterface.h"

ZIDIElutorInterface::ZIDIElutorInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
