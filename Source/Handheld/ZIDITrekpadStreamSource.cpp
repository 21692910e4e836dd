#include "Handheld/ZIDITrekpadStreamSource.h"

ZIDITrekpadStreamSource::ZIDITrekpadStreamSource(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpadStream, pParent)
{
}

double ZIDITrekpadStreamSource::GetMeasurementTickInSeconds()
{
    return 0.001;
}
