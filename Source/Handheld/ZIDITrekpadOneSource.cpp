#include "Handheld/ZIDITrekpadOneSource.h"

ZIDITrekpadOneSource::ZIDITrekpadOneSource(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpad, pParent)
{
}
