// The application controller's USB hot-plug notifications: one registration per supported vendor and
// product, serviced on the main thread by the half-second timer.
#include "Shell/TallyscopeAppController.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GUSBVendors.h"
#include "Collection/Types/GPortRef.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"
#include "Platform/USB/MUSBX.h"
#include "Platform/USB/QBXUSBNotification.h"
#include "Platform/ZipIO/ZipIOSimulatedBus.h"
#include "Platform/ZipIO/ZipIOSimulatedKind.h"
#include "Shell/MCCoreLink.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace
{
// How long a spectrometer of these products needs after it appears before it answers.
constexpr uint64_t kSpectrometerSettleMs = 1000;
// The location's text that a handheld source's port begins with: "0x" and the hexadecimal location.
constexpr size_t kTrekpadLocationPrefixLength = 10;

// The simulated units' ports, one a port: bus 0x0E, ports 1 to 14.
constexpr uint32_t kFirstSimulatedLocation = 0x0E100000;
constexpr uint32_t kSimulatedLocationStep = 0x00100000;
constexpr std::size_t kMostSimulatedUnits = 14;

// One row of the registration table; 0 as the vendor stands for the maker's.
struct SRegistration
{
    uint32_t m_nVendorID;
    uint32_t m_nProductID;
    bool m_bHID;
};

constexpr std::array<SRegistration, 25> kRegistrations = {{
    {0, 1, false},                                     // the older data-collection interface
    {GUSBVendors::kFTDI, 0x6001, false},               // FTDI serial adapter (balances)
    {GUSBVendors::kFTDI, 0x6015, false},               // FTDI serial adapter (balances)
    {0, 2, true},                                      // USB temperature probe
    {0, 3, true},                                      // one-channel USB sensor interface
    {0, 4, true},                                      // USB motion detector
    {GUSBVendors::kNationalInstruments, 0x72CC, true}, // sensor DAQ box
    {GUSBVendors::kOceanOptics, 0x1022, false},        // spectrometers
    {GUSBVendors::kOceanOptics, 0x1012, false},
    {GUSBVendors::kOceanOptics, 0x1002, false},
    {GUSBVendors::kOceanOptics, 0x1014, false},
    {GUSBVendors::kOceanOptics, 0x1024, false},
    {0, 6, false},
    {0, 9, true},
    {0, 10, true},
    {0, 13, true},
    {0, 15, true},
    {0, 17, true},
    {0, 5, false},                             // handheld interface
    {0, 7, true},                              // mini gas chromatograph
    {0, 8, false},                             // handheld interface, mini
    {0, 11, false},                            // handheld interface, second generation
    {0, 14, false},                            // handheld interface, stream
    {0, 12, false},                            // second generation in viewer mode
    {GUSBVendors::kUSBNetwork, 0xA4A2, false}, // the same, as a USB network device
}};

bool IsMakers(uint32_t nVendorID)
{
    return nVendorID == GDeviceIO::GetMakerUSBVendorID();
}

bool IsOneOf(uint32_t nProductID, std::initializer_list<uint32_t> products)
{
    return std::find(products.begin(), products.end(), nProductID) != products.end();
}

bool NeedsSettling(uint32_t nVendorID, uint32_t nProductID)
{
    return IsMakers(nVendorID) && IsOneOf(nProductID, {9, 10, 13, 15, 17});
}

bool IsSpectrometer(uint32_t nVendorID, uint32_t nProductID)
{
    return nVendorID == GUSBVendors::kOceanOptics ||
           (IsMakers(nVendorID) && IsOneOf(nProductID, {6, 9, 10, 13, 15, 17}));
}

// The handheld's device type of the product, or -1 for another device.
int32_t TrekpadDeviceType(uint32_t nVendorID, uint32_t nProductID)
{
    if (!IsMakers(nVendorID))
        return -1;
    switch (nProductID)
    {
    case 5:
        return 0;
    case 8:
        return 1;
    case 11:
        return 2;
    case 14:
        return 3;
    default:
        return -1;
    }
}
} // namespace

void TallyscopeAppController::registerForUSBNotifications()
{
    GUtils::AssertPreamble(m_pvNotifications == nullptr, __FILE__, __func__, __LINE__,
                           L"USB notifications are registered already");
    m_pvNotifications = std::make_unique<std::vector<SDeviceNotification>>();
    const uint32_t nMaker = GDeviceIO::GetMakerUSBVendorID();
    for (const SRegistration& row : kRegistrations)
        _registerForUSBNotificationOnVendorID(row.m_nVendorID == 0 ? nMaker : row.m_nVendorID,
                                              row.m_nProductID, row.m_bHID);
}

void TallyscopeAppController::plugSimulatedUnits()
{
    m_pSimulatedUnits.reset();
    const char* pNames = std::getenv("TALLYSCOPE_SIMULATED_UNITS");
    if (pNames == nullptr)
        return;
    std::vector<std::string> vUnknown;
    const std::vector<const ZipIOSimulatedKind*> vKinds = ZipIOSimulatedKind::ParseNames(pNames, &vUnknown);
    for (const std::string& sName : vUnknown)
        std::fprintf(stderr,
                     "TALLYSCOPE_SIMULATED_UNITS: no kind of unit is called \"%s\"; the kinds are %s\n",
                     sName.c_str(), ZipIOSimulatedKind::KnownNames().c_str());
    if (vKinds.size() > kMostSimulatedUnits)
        std::fprintf(stderr, "TALLYSCOPE_SIMULATED_UNITS: only the first %zu units are plugged in\n",
                     kMostSimulatedUnits);
    if (vKinds.empty())
        return;
    m_pSimulatedUnits = std::make_unique<ZipIOSimulatedBus>();
    for (std::size_t i = 0; i < vKinds.size() && i < kMostSimulatedUnits; ++i)
        m_pSimulatedUnits->Plug(vKinds[i]->MakeUnit(), GDeviceIO::GetMakerUSBVendorID(),
                                kFirstSimulatedLocation + static_cast<uint32_t>(i) * kSimulatedLocationStep);
}

void TallyscopeAppController::_registerForUSBNotificationOnVendorID(uint32_t nVendorID, uint32_t nProductID,
                                                                    bool bHID)
{
    QBX_USBNotificationRecord* pRecord = nullptr;
    if (QBX_RegisterForUSBNotification(nVendorID, nProductID, bHID, &pRecord) != 0 || pRecord == nullptr)
        return;
    m_pvNotifications->push_back({nVendorID, nProductID, bHID, pRecord});
}

void TallyscopeAppController::_forgetUSBNotifications()
{
    if (m_pvNotifications == nullptr)
        return;
    for (const SDeviceNotification& notification : *m_pvNotifications)
    {
        if (notification.m_pNotification == nullptr)
            continue;
        while (QBX_GetDeviceAdded(notification.m_pNotification) != 0)
        {
        }
    }
}

void TallyscopeAppController::_cleanUpUSBNotifications()
{
    if (m_pvNotifications == nullptr)
        return;
    for (SDeviceNotification& notification : *m_pvNotifications)
    {
        if (notification.m_pNotification != nullptr)
            QBX_DestroyUSBNotificationThread(notification.m_pNotification);
        notification.m_pNotification = nullptr;
    }
    m_pvNotifications->clear();
}

void TallyscopeAppController::_checkUSBNotifications()
{
    // Cameras are plugged in and out on the same beat, whatever the sensors do.
    MCCameraMgr::sharedMgr().checkForDeviceChanges();
    if (!core().HasAcquisitionManager() || m_pvNotifications == nullptr || core().IsUpdatingFirmware())
        return;
    // A copy: the messages may reach code that registers or cleans up.
    const std::vector<SDeviceNotification> vNotifications = *m_pvNotifications;
    for (const SDeviceNotification& notification : vNotifications)
    {
        if (notification.m_pNotification == nullptr)
            continue;
        for (const bool bAdd : {false, true})
        {
            const uint32_t nLocation = bAdd ? QBX_GetDeviceAdded(notification.m_pNotification)
                                            : QBX_GetDeviceRemoved(notification.m_pNotification);
            if (nLocation == 0)
                continue;
            cppstring sName;
            MUSBX::USBRefToString(nLocation, sName);
            // The registered pair goes with the port: the manager tells the device's kind by it.
            GPortRef port(kPortTypeUSB, sName, sName, notification.m_nVendorID, notification.m_nProductID,
                          nullptr, 0);
            if (bAdd && NeedsSettling(notification.m_nVendorID, notification.m_nProductID))
                GUtils::OSSleep(kSpectrometerSettleMs);
            prepareDeviceSpecificPort(&port, notification, nLocation, bAdd);
            if (!bAdd)
                core().AppMessage(GMsg::kUSBUnplugMessage, &port);
            else if (!core().SourceWithPortRefExists(port))
                core().AppMessage(GMsg::kUSBPlugMessage, &port);
        }
    }
    // The GPS sensor has no hot-plug notices of its own: its library's device list is polled.
    core().PollGPSSensors();
}

void TallyscopeAppController::prepareDeviceSpecificPort(GPortRef* pPort,
                                                        const SDeviceNotification& notification,
                                                        uint32_t nLocation, bool bDeviceAdd)
{
    if (pPort == nullptr)
        return;
    const uint32_t nVendor = notification.m_nVendorID;
    const uint32_t nProduct = notification.m_nProductID;
    if (IsSpectrometer(nVendor, nProduct))
    {
        if (bDeviceAdd)
            core().RefreshSpectrometers();
        std::string sSerial;
        const int32_t nStatus = core().SpectrometerSerialNumber(nLocation, &sSerial);
        core().WarnIfSpectrometerMutexLockFailed(nStatus);
        // On an error the location's text stays the port's name.
        if (nStatus == kSpec_StatusOK)
        {
            const cppstring sName = GTextUtils::ConvertUTF8StringToUTF16WideString(sSerial);
            pPort->m_sLocation = sName;
            pPort->m_sDisplayName = sName;
        }
        return;
    }
    const int32_t nDeviceType = TrekpadDeviceType(nVendor, nProduct);
    if (nDeviceType < 0)
        return;
    if (bDeviceAdd)
    {
        const std::vector<cppstring> vPorts = core().UnusedTrekpadPorts(nDeviceType);
        if (!vPorts.empty())
        {
            pPort->m_sLocation = vPorts.front();
            pPort->m_sDisplayName = vPorts.front();
        }
        GSystemLog::Writef("### --- Trekpad device plug-in, nloc=0x%x", nLocation);
        return;
    }
    cppstring sLocationText;
    MUSBX::USBRefToString(nLocation, sLocationText);
    const cppstring sPrefix = sLocationText.substr(0, kTrekpadLocationPrefixLength);
    for (const GPortRef& sourcePort : core().TrekpadSourcePorts())
    {
        // The later match wins.
        if (sourcePort.m_sLocation.find(sPrefix) != cppstring::npos)
        {
            pPort->m_sLocation = sourcePort.m_sLocation;
            pPort->m_sDisplayName = sourcePort.m_sDisplayName;
        }
    }
    GSystemLog::Writef("### --- Trekpad device unplug, nloc=0x%x", nLocation);
}
