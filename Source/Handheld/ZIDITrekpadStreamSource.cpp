#include "Handheld/ZIDITrekpadStreamSource.h"

ZIDITrekpadStreamSource::ZIDITrekpadStreamSource(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpadStream, pParent)
{
}
