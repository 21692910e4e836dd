/*
 * Makes the first full-size handheld's source by fixing the object type its base receives.
 */
#include "Handheld/ZIDITrekpadOneSource.h"

ZIDITrekpadOneSource::ZIDITrekpadOneSource(GStdObject* pParent)
    : ZIDITrekpadSource(kStdObjectTypeSourceRUDTrekpad, pParent)
{
}
