/*
 * Opens the first calculator that matches a vendor and product ID: its USB location becomes the
 * port's name, from which the device is created. The result is null when nothing matches or the
 * location cannot be read.
 */
#include "OlderInterfaces/Calculators/GTICARSSource.h"

#include "Base/GUtils.h"
#include "Collection/Types/GPortRef.h"
#include "Platform/USB/MUSBX.h"
#include "Platform/USB/QBXUSB.h"

GDeviceIO* GTICARSSource::CreateDeviceFromUSBInfo(uint32_t nVendorID, uint32_t nProductID)
{
    QBX_USBSpecArray* pSpecs = nullptr;
    QBX_GetUSBSpecsForDevice(nVendorID, nProductID, false, &pSpecs);
    GDeviceIO* pDevice = nullptr;
    uint32_t nLocation = 0;
    if (pSpecs != nullptr && !pSpecs->empty() && QBX_GetUSBSpecLocation(pSpecs->front(), &nLocation) == 0)
    {
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        GPortRef port(kPortTypeUSB, sName, sName, nVendorID, nProductID, nullptr, 0);
        port.m_nCalculatorKind = kCalculatorLinkDirectUSB;
        pDevice = CreateCalculatorDevice(&port, nullptr);
        GUtils::AssertPreamble(pDevice != nullptr, "GTICARSSource", "CreateDeviceFromUSBInfo", __LINE__, L"");
    }
    // Released on success and failure alike, and only after the location has been read from its
    // first entry.
    if (pSpecs != nullptr)
        QBX_ReleaseUSBSpecArray(pSpecs);
    return pDevice;
}
