#include "Handheld/ZIDITrekpadOneSource.h"

ZIDITrekpadOneSource::ZIDITrekpadOneSource(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpad, pParent)
{
}

double ZIDITrekpadOneSource::GetMeasurementTickInSeconds()
{
    return 0.001;
}
