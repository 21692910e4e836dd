/*
 * Ties a bulk-pipe device's setup and teardown to its lifetime, closing an open port before
 * destroying.
 */
#include "Transports/GUSBBulkPipeDevice.h"

GUSBBulkPipeDevice::GUSBBulkPipeDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
    OSInitialize();
}

GUSBBulkPipeDevice::~GUSBBulkPipeDevice()
{
    if (IsOpen())
        Close();
    OSDestroy();
}
