// The acquisition manager's count of attached USB devices.
#include "Acquisition/ZIDIBrain.h"

#include "Platform/USB/QBXUSB.h"

uint64_t ZIDIBrain::OSCountUSBDevices(uint32_t nVendorID, uint32_t nProductID)
{
    QBX_USBSpecArray* pSpecs = nullptr;
    QBX_GetUSBSpecsForDevice(nVendorID, nProductID, false, &pSpecs);
    const uint64_t nCount = pSpecs != nullptr ? pSpecs->size() : 0;
    QBX_ReleaseUSBSpecArray(pSpecs);
    return nCount;
}
