/*
 * Ties the USB layer's set-up to the device's lifetime: a failed OSInitialize() is traced but the
 * object still exists, and the destructor closes an open port before OSDestroy() runs.
 */
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"

#include "Base/GUtils.h"

GTIUSBGraphLinkDevice::GTIUSBGraphLinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
    if (!OSInitialize())
        GUtils::Trace(L"Error - GTIUSBGraphLinkDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
}

GTIUSBGraphLinkDevice::~GTIUSBGraphLinkDevice()
{
    if (IsOpen())
        Close();
    OSDestroy();
}

GTIBlackLinkDevice::GTIBlackLinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
}
