#include "GPS/GMBLGPSGarminInterface.h"

GMBLGPSGarminInterface::GMBLGPSGarminInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
