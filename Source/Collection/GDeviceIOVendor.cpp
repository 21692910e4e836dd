/*
 * Supplies the USB vendor ID from a macro set at build time.
 */
#include "Collection/GDeviceIO.h"

uint32_t GDeviceIO::GetMakerUSBVendorID()
{
    return TALLYSCOPE_MAKER_USB_VENDOR_ID;
}
