#include "GPS/GMBLQGPSInterface.h"

GMBLQGPSInterface::GMBLQGPSInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
