#include "Handheld/ZIDITrekpadInterface.h"

ZIDITrekpadInterface::ZIDITrekpadInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
