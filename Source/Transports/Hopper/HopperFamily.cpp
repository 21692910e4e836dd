/*
 * Maps a source type to a newly allocated source of the matching class, passing the parent to its
 * constructor; an unmatched type allocates nothing.
 */
#include "Transports/Hopper/HopperFamily.h"

#include "Transports/Hopper/ZIDIHopperSource.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

ZIDISource* MakeHopperFamilySource(EStdObjectType eType, GStdObject* pParent)
{
    switch (eType)
    {
    case kStdObjectTypeSourceRUDHopper:
        return new ZIDIHopperSource(pParent);
    case kStdObjectTypeSourceRUDUSBDirectTemp:
        return new GMBLUSBDirectTempSource(pParent);
    case kStdObjectTypeSourceRUDMonocle:
        return new ZIDIMonocleSource(pParent);
    default:
        return nullptr;
    }
}
