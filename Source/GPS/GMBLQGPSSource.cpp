#include "GPS/GMBLQGPSSource.h"

GMBLQGPSSource::GMBLQGPSSource(GStdObject* pParent) : ZIDISource(kStdObjectTypeSourceRUDQGPS, pParent)
{
}
