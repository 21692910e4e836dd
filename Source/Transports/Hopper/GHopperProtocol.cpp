#include "Transports/Hopper/GHopperProtocol.h"

uint32_t GetMakerUSBVendorID()
{
    return TALLYSCOPE_USB_VENDOR_ID;
}
