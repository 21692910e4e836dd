#include "Handheld/ZIDITrekpadBaseSource.h"

#include "Collection/GDeviceIO.h"
#include "Collection/GUSBVendors.h"

void* ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
uint32_t ZIDITrekpadBaseSource::m_HBIO_Init_timestamp = 0;

void ZIDITrekpadBaseSource::GetUnusedPortsOfType(ETrekpadDeviceType /*eType*/, bool /*bConnectEntries*/,
                                                 std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds)
{
    // Until the interface library's layer finds devices, no handheld is attached.
    if (pNames != nullptr)
        pNames->clear();
    if (pKinds != nullptr)
        pKinds->clear();
}

bool ZIDITrekpadBaseSource::isTP2Viewer(uint32_t nVendorID, uint32_t nProductID)
{
    // The same unit shows itself either by the maker's pair or as a USB network device.
    constexpr uint32_t kUSBNetworkProductID = 0xA4A2;
    constexpr uint32_t kViewerProductID = 0x000C;
    return (nVendorID == GDeviceIO::GetMakerUSBVendorID() && nProductID == kViewerProductID) ||
           (nVendorID == GUSBVendors::kUSBNetwork && nProductID == kUSBNetworkProductID);
}
