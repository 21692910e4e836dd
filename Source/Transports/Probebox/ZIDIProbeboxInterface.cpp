/*
 * Sets the window up on construction and tears it down on destruction; a collection's start and
 * end are handled here, other messages by the base class.
 */
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

ZIDIProbeboxInterface::ZIDIProbeboxInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}

ZIDIProbeboxInterface::~ZIDIProbeboxInterface()
{
    OSDestroy();
}

int64_t ZIDIProbeboxInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kCollectionStarting || eMessage == GMsg::kCollectionEnded)
    {
        OSUpdateSensorDisplays();
        OSUpdateControls();
        return 0;
    }
    return ZIDIInterface::Message(eMessage, pData);
}
