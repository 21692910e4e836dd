#include "GPS/GMBLGPSGarminSource.h"

GMBLGPSGarminSource::GMBLGPSGarminSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDGPSGarmin, pParent)
{
}
