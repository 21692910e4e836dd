/*
 * Makes the small handheld's source by passing its fixed object type to the base class.
 */
#include "Handheld/ZIDITrekpadMiniSource.h"

ZIDITrekpadMiniSource::ZIDITrekpadMiniSource(GStdObject* pParent)
    : ZIDITrekpadMiniBaseSource(kStdObjectTypeSourceRUDTrekpadMini, pParent)
{
}
