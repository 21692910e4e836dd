#include "Collection/GDeviceIO.h"

// The device list here never changes under the system's feet while it is read.
bool GDeviceIO::OSIsDeviceDatabaseInFlux()
{
    return false;
}
