#include "Transports/Hopper/ZIDIHopperInterfaces.h"

ZIDIHopperInterface::ZIDIHopperInterface(GStdObject* pParent, unsigned long nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}

ZIDIMonocleInterface::ZIDIMonocleInterface(GStdObject* pParent, unsigned long nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}

GMBLUSBDirectTempInterface::GMBLUSBDirectTempInterface(GStdObject* pParent, unsigned long nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
