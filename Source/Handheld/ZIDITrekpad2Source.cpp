#include "Handheld/ZIDITrekpad2Source.h"

ZIDITrekpad2Source::ZIDITrekpad2Source(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpadTwo, pParent)
{
}

double ZIDITrekpad2Source::GetMeasurementTickInSeconds()
{
    return 0.001;
}
