#include "Handheld/ZIDITrekpadMiniSource.h"

ZIDITrekpadMiniSource::ZIDITrekpadMiniSource(GStdObject* pParent)
    : ZIDITrekpadBaseSource(kStdObjectTypeSourceRUDTrekpadMini, pParent)
{
}

double ZIDITrekpadMiniSource::GetMeasurementTickInSeconds()
{
    return 0.001;
}
