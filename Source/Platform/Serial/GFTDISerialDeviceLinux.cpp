/*
 * Lists FTDI adapters by USB location and opens the serial node behind one of them. The listing
 * turns a location into a name, and a port reference brings such a name back as its display name.
 * Opening converts the locations of the listed serial ports in the same way and compares the
 * texts, so both sides must share one conversion. The path found becomes a port record attached to
 * the device, which the base class then opens.
 */
#include "Transports/FTDI/GFTDISerialDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Serial/MSerialX.h"
#include "Platform/USB/MUSBX.h"

// An adapter is known by its USB location; its node is the serial port the system lists behind an FTDI
// adapter at that location.

std::vector<cppstring> GFTDISerialDevice::OSGetFTDIDeviceNames(uint32_t nProductID)
{
    std::vector<cppstring> vNames;
    QBX_USBSpecArray* pSpecs = nullptr;
    QBX_GetUSBSpecsForDevice(kVendorID, nProductID, false, &pSpecs);
    for (int32_t i = 0; pSpecs != nullptr && i < static_cast<int32_t>(pSpecs->size()); ++i)
    {
        uint32_t nLocation = 0;
        QBX_GetUSBSpecLocation(MUSBX::GetUSBSpecByIndex(pSpecs, i), &nLocation);
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        GUtils::Trace(L"Found FTDI Device: " + sName, __FILE__, __func__, __LINE__);
        vNames.push_back(sName);
    }
    QBX_ReleaseUSBSpecArray(pSpecs);
    return vNames;
}

// Leaves the path untouched when nothing matches, so the caller tells failure by a string that is
// still empty.
void LocationNameToPathName(const cppstring& sLocation, std::string* pPath)
{
    if (pPath == nullptr)
        return;
    QBX_SerialPortSpecArray* pSpecs = nullptr;
    if (MSerialX::GetSerialPortSpecs(&pSpecs) != 0 || pSpecs == nullptr)
    {
        GSystemLog::Writef("*** The serial ports could not be listed.");
        return;
    }
    for (const QBX_IOKitSerialPortSpec* pSpec : *pSpecs)
    {
        // Location 0 marks a port with no known USB location, so there is nothing to compare.
        if (pSpec->nLocationID == 0)
            continue;
        cppstring sName;
        MUSBX::USBRefToString(pSpec->nLocationID, sName);
        if (sName == sLocation && pSpec->nVendorID == GFTDISerialDevice::kVendorID &&
            (pSpec->nProductID == GFTDISerialDevice::kProductID ||
             pSpec->nProductID == GFTDISerialDevice::kProductID_FTX))
        {
            *pPath = pSpec->sCalloutPath;
            break;
        }
    }
    MSerialX::ReleaseSerialPortSpecArray(pSpecs);
}

int64_t GFTDISerialDevice::OSOpen(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        pPortRef = &m_PortRef;
    const cppstring& sDisplayName = pPortRef->m_sDisplayName;
    GUtils::Trace(L"Opening FTDI Device: " + sDisplayName, __FILE__, __func__, __LINE__);
    // Port references come from documents: only a node found behind an adapter at the location is
    // opened, never a path the reference names.
    const cppstring sPrefix = QBXResourceStrings::StringValueForKey(L"IDSX_0X");
    // A search from the end that may start no later than position 0 matches at the front alone, so
    // this is a prefix test.
    if (sDisplayName.rfind(sPrefix, 0) != 0)
    {
        GUtils::Trace(L"*** Not an FTDI adapter's location, not opened: " + sDisplayName, __FILE__, __func__,
                      __LINE__);
        return -1;
    }
    GUtils::Trace(L"Converting location: " + sDisplayName, __FILE__, __func__, __LINE__);
    std::string sPath;
    LocationNameToPathName(sDisplayName, &sPath);
    if (sPath.empty())
    {
        GUtils::Trace(L"*** No FTDI serial node at " + sDisplayName, __FILE__, __func__, __LINE__);
        return -1;
    }
    GUtils::Trace(L"Converted location to path: " + GTextUtils::ConvertUTF8StringToUTF16WideString(sPath),
                  __FILE__, __func__, __LINE__);
    // Attached before the base class runs: its OSOpen looks a port up by short name only when none
    // is attached.
    AttachPort(UTermios_MakePort(sPath.c_str()));
    return GSerialDevice::OSOpen(pPortRef);
}
