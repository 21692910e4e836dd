#include "Handheld/ZIDITrekpad2Source.h"

ZIDITrekpad2Source::ZIDITrekpad2Source(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpadTwo, pParent)
{
}
