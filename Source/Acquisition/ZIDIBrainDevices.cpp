/*
 * Creates, reconnects and destroys sources as their devices come and go. InitAndConnect starts
 * from the saved port list and a USB pass, then sets the flag without which the arrival and
 * removal handlers do not act on a port. An arriving port is turned into a source type by
 * DetermineSourceTypeFromPortRef and handed to CreateRUDSource; a firmware version of -1.0
 * afterwards marks a source that has to be destroyed again. Live readouts and collection are
 * stopped before a source in use is taken away. Posted messages then bring the displays, the
 * no-interfaces hint and the battery warning up to date.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/GUSBVendors.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLQGPSSource.h"
#include "GPS/GUSBGarminDevice.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Instruments/Stuntman/GStuntmanDevice.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Transports/FTDI/GFTDISerialDevice.h"
#include "Transports/Hopper/GHopperBaseDevice.h"

#include <algorithm>

// Shared by all instances and false at first, so the first InitAndConnect of a run skips the
// Stuntman and Bluetooth handheld entries. It is set at the end of that call, which lets later
// calls reopen them.
bool ZIDIBrain::s_bReopenBluetoothDevices = false;

namespace
{
constexpr uint32_t kVendorQGPS = 0x1546;
constexpr uint64_t kOlderInterfaceSettleMs = 1000;
constexpr uint64_t kRetryMs = 1000;
// With kRetryMs this bounds the retry loop in HandleDeviceArrived at ten seconds of sleeping, plus
// the time the creation attempts take.
constexpr int kRetries = 10;
constexpr uint64_t kWakeSettleMs = 200;
constexpr uint64_t kFluxWaitMs = 300;
constexpr int kFluxWaits = 11;
// A table key, not a source type: it gives the second Ohaus product a row of its own. It must
// differ from the types in the other rows, because AttachedPortNames tests for it first and would
// divert them.
constexpr EStdObjectType kFTDIOhausXEntry = static_cast<EStdObjectType>(40);
constexpr double kLowWirelessBatteryPercent = 15.0;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

bool InADialog()
{
    return GApplicationServices::Get().IsInADialog();
}

bool Asleep()
{
    return GApplicationServices::Get().IsSleeping();
}

void Log(const cppstring& sText)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sText, __FILE__, __func__, __LINE__);
}

// The handheld family names the kind of a port from its name once it comes; until then the kind its
// product stands for.
int32_t TrekpadTypeForPort(const GPortRef& portRef)
{
    switch (portRef.m_nProductID)
    {
    case 5:
        return kTrekpadDeviceOriginal;
    case 8:
        return kTrekpadDeviceMini;
    case 11:
        return kTrekpadDeviceSecondGeneration;
    case 14:
        return kTrekpadDeviceStream;
    default:
        return -1;
    }
}

// One family of the USB pass: how its attached devices are listed and what their ports carry.
struct SUSBFamily
{
    // Selects the search in AttachedPortNames and, except for kFTDIOhausXEntry, is also the type
    // of source that gets created.
    EStdObjectType m_eEntry;
    uint32_t m_nVendorID;
    uint32_t m_nProductID;
    // Looked at only in the create pass; the wake pass waits for the device database up front
    // instead.
    bool m_bSkipInFlux;
};

// Lists the ports of one row. Only the Hopper group searches by the row's vendor and product; the
// other searches are chosen by the entry alone.
std::vector<cppstring> AttachedPortNames(const SUSBFamily& family)
{
    std::vector<cppstring> vNames;
    if (family.m_eEntry == kFTDIOhausXEntry)
        return GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutSKX,
                                                            GFTDISerialDevice::kSelectAll);
    switch (family.m_eEntry)
    {
    case kStdObjectTypeSourceRUDBenchlink:
        return GUSBBenchlinkDevice::OSGetAvailableDevices();
    case kStdObjectTypeSourceRUDHopper:
    case kStdObjectTypeSourceRUDElutor:
    case kStdObjectTypeSourceRUDUSBDirectTemp:
    case kStdObjectTypeSourceRUDMonocle:
        return GHopperBaseDevice::OSGetAvailableDevicesOfType(family.m_nVendorID, family.m_nProductID);
    case kStdObjectTypeSourceRUDOhausScoutPro:
        return GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro,
                                                            GFTDISerialDevice::kSelectAll);
    case kStdObjectTypeSourceRUDWattsUp:
        return GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceWattsUp,
                                                            GFTDISerialDevice::kSelectAll);
    case kStdObjectTypeSourceRUDSpectrometer:
        return ZIDISpectrometerSource::GetAvailableDevices();
    case kStdObjectTypeSourceRUDTrekpad:
    case kStdObjectTypeSourceRUDTrekpadMini:
    case kStdObjectTypeSourceRUDTrekpadTwo:
    case kStdObjectTypeSourceRUDTrekpadStream:
    case kStdObjectTypeSourceRUDTrekpadStreamBluetooth:
    {
        // The kind is the entry's distance from kStdObjectTypeSourceRUDTrekpad, which itself gives
        // 0, so the handheld source types and ETrekpadDeviceType must stay in the same order. The
        // Bluetooth entry does not follow that rule and is given 4 directly.
        const auto eKind =
            static_cast<ETrekpadDeviceType>(family.m_eEntry == kStdObjectTypeSourceRUDTrekpadStreamBluetooth
                                                ? 4
                                                : family.m_eEntry - kStdObjectTypeSourceRUDTrekpad);
        ZIDITrekpadBaseSource::GetUnusedPortsOfType(eKind, false, &vNames, nullptr);
        return vNames;
    }
    default:
        // The Garmin receivers, the sensor DAQ box and the GPS sensor are not searched here.
        return vNames;
    }
}
} // namespace

// Narrows the port down by transport, then vendor, then product. kStdObjectTypeNone means that no
// source can be made for it, and callers must check for that before creating one.
EStdObjectType ZIDIBrain::DetermineSourceTypeFromPortRef(GPortRef* pPortRef)
{
    GUtils::AssertPreamble(pPortRef != nullptr && pPortRef->m_ePortType != kPortTypeSerial,
                           "Source/ZIDIBrain", "DetermineSourceTypeFromPortRef", 10645, L"");
    if (pPortRef == nullptr)
        return kStdObjectTypeNone;
    // A Bluetooth LE port is known by its location alone, so one without a location cannot be
    // used.
    if (pPortRef->m_ePortType == kPortTypeBluetoothLE)
        return pPortRef->m_sLocation.empty() ? kStdObjectTypeNone : kStdObjectTypeSourceRUDBLE;
    if (pPortRef->m_ePortType != kPortTypeUSB)
        return kStdObjectTypeNone;
    const uint32_t nVendor = pPortRef->m_nVendorID;
    const uint32_t nProduct = pPortRef->m_nProductID;
    // Products of this vendor are settled completely in this block; a number that is not listed
    // returns none and does not reach the vendor switch below.
    if (nVendor == GDeviceIO::GetMakerUSBVendorID())
    {
        switch (nProduct)
        {
        case 1:
            return kStdObjectTypeSourceRUDBenchlink;
        case 3:
            return kStdObjectTypeSourceRUDHopper;
        case 7:
            return kStdObjectTypeSourceRUDElutor;
        case 2:
            return kStdObjectTypeSourceRUDUSBDirectTemp;
        case 4:
            return kStdObjectTypeSourceRUDMonocle;
        case 6:
        case 9:
        case 10:
        case 13:
        case 15:
        case 17:
            return kStdObjectTypeSourceRUDSpectrometer;
        case 5:
        case 8:
        case 11:
        case 14:
            switch (TrekpadTypeForPort(*pPortRef))
            {
            case kTrekpadDeviceMini:
                return kStdObjectTypeSourceRUDTrekpadMini;
            case kTrekpadDeviceOriginal:
                return kStdObjectTypeSourceRUDTrekpad;
            case kTrekpadDeviceSecondGeneration:
                return kStdObjectTypeSourceRUDTrekpadTwo;
            case kTrekpadDeviceStream:
                return kStdObjectTypeSourceRUDTrekpadStream;
            default:
                return kStdObjectTypeNone;
            }
        default:
            return kStdObjectTypeNone;
        }
    }
    switch (nVendor)
    {
    case GUSBVendors::kFTDI:
    {
        // The vendor and product name only the serial chip, which quite different instruments
        // share. The display name is therefore needed to find the kind, and a non-zero result from
        // that lookup leaves the port without a type.
        if (nProduct != GFTDISerialDevice::kProductID && nProduct != GFTDISerialDevice::kProductID_FTX)
            return kStdObjectTypeNone;
        EFTDIDeviceType eKind = kFTDIDeviceNotIdentified;
        if (GFTDISerialDevice::GetDeviceTypeAndUpdateDisplayName(pPortRef->m_sDisplayName, &eKind,
                                                                 nProduct) != 0)
            return kStdObjectTypeNone;
        // Both Ohaus kinds use one source type, matching the USB pass, which maps its extra Ohaus
        // row to the same type.
        if (eKind == kFTDIDeviceOhausScoutPro || eKind == kFTDIDeviceOhausScoutSKX)
            return kStdObjectTypeSourceRUDOhausScoutPro;
        return eKind == kFTDIDeviceWattsUp ? kStdObjectTypeSourceRUDWattsUp : kStdObjectTypeNone;
    }
    case GUSBGarminDevice::kVendorID:
        return kStdObjectTypeSourceRUDGPSGarmin;
    case GUSBVendors::kOceanOptics:
        return nProduct == 0x1002 || nProduct == 0x1012 || nProduct == 0x1014 || nProduct == 0x1022 ||
                       nProduct == 0x1024
                   ? kStdObjectTypeSourceRUDSpectrometer
                   : kStdObjectTypeNone;
    case GUSBVendors::kNationalInstruments:
        return nProduct == 0x72CC ? kStdObjectTypeSourceRUDProbebox : kStdObjectTypeNone;
    case kVendorQGPS:
        return nProduct == 0x01A4 ? kStdObjectTypeSourceRUDQGPS : kStdObjectTypeNone;
    default:
        return kStdObjectTypeNone;
    }
}

// Type and location must both match, so equal location text on another transport is not taken for
// the same port. Placeholders are not filtered out; HandleDeviceArrived tests for them afterwards.
ZIDISource* ZIDIBrain::GetSourceByPortRef(const GPortRef& portRef) const
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->GetPortRef().m_ePortType == portRef.m_ePortType &&
            pSource->GetPortRef().m_sLocation == portRef.m_sLocation)
            return pSource;
    }
    return nullptr;
}

// Sources without a display name are skipped first, so an empty sDisplayName gives false instead
// of matching an unnamed port.
bool ZIDIBrain::IsDeviceConnected(const cppstring& sDisplayName) const
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->IsOfflinePlaceholder() &&
            !pSource->GetPortRef().m_sDisplayName.empty() &&
            pSource->GetPortRef().m_sDisplayName == sDisplayName)
            return true;
    }
    return false;
}

// Writes type and location as pairs, each piece ended by a semicolon: two sources give
// "type1;location1;type2;location2;". InitAndConnect cuts its list in the same form, so neither
// piece may contain a semicolon.
cppstring ZIDIBrain::GetAllRUDPortsToAutoOpen() const
{
    cppstring sList;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->IsTreatAsSerialForAutoOpen() && !pSource->IsOfflinePlaceholder())
            sList += GStdObject::GetStdTypeName(pSource->m_eStdType) + L";" +
                     pSource->GetPortRef().GetLocationForAutoOpen() + L";";
    }
    return sList;
}

void ZIDIBrain::InitAndConnect()
{
    ForgetRemovedInterfacesAndChannels();
    GApplicationServices& app = GApplicationServices::Get();
    GUtils::AssertPreamble(app.GetApplicationObject() != nullptr, "Source/ZIDIBrain", "InitAndConnect", 922,
                           L"No application");
    if (app.GetApplicationObject() == nullptr)
        return;
    const GPreferences* pPrefs = app.GetPreferences();
    // Works on a copy because the loop below eats the list piece by piece. Without preferences the
    // list is empty, and the USB pass still runs.
    cppstring sList = pPrefs != nullptr ? pPrefs->m_sLastGoodAutoOpenPortNames : cppstring();
    // Takes the text up to the next semicolon and removes both from the list: "A;x;" returns "A"
    // and leaves "x;". With no semicolon left it takes everything and empties the list, which
    // guarantees that the loop ends.
    const auto CutToSemicolon = [&sList]
    {
        const std::size_t nEnd = sList.find(L';');
        cppstring sPiece = sList.substr(0, nEnd);
        sList.erase(0, nEnd == cppstring::npos ? cppstring::npos : nEnd + 1);
        return sPiece;
    };
    bool bBLEStarted = false;
    // Needs both an earlier InitAndConnect in this run and a setting of exactly 1.0.
    const bool bReopenBluetooth =
        s_bReopenBluetoothDevices &&
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STUNTMAN_OPEN_ON_INIT_AND_CONNECT", 0.5) == 1.0;
    while (!sList.empty())
    {
        const cppstring sTypeName = CutToSemicolon();
        const cppstring sLocation = CutToSemicolon();
        // Each entry begins as a serial port with the location doubling as its name. The cases for
        // other transports change the port before they use it.
        GPortRef port(kPortTypeSerial, sLocation, sLocation, 0, 0, nullptr, 0);
        const EStdObjectType eType = GStdObject::GetStdType(sTypeName);
        switch (eType)
        {
        case kStdObjectTypeNone:
            Log(L"Tried to open unknown device: " + sTypeName + L"\n");
            break;
        // Left to the USB pass below, which has its own spectrometer row; creating one here as
        // well would open the device twice.
        case kStdObjectTypeSourceRUDSpectrometer:
            break;
        case kStdObjectTypeSourceRUDBLE:
            // One scan serves all saved Bluetooth LE entries, so only the first one in the list
            // starts it.
            if (!bBLEStarted)
            {
                bBLEStarted = true;
                port.m_ePortType = kPortTypeBluetoothLE;
                ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(port);
            }
            break;
        case kStdObjectTypeSourceRUDStuntman:
            if (bReopenBluetooth)
            {
                // The location is looked up in what is already known before the scan is paid for.
                // If it is still missing after one scan, the entry is dropped without creating a
                // source.
                bool bFound = ZIDIStuntmanSource::GetPortRefFromLocation(sLocation, &port);
                if (!bFound)
                {
                    ZIDIStuntmanSource::ScanForCartwheelDevices();
                    bFound = ZIDIStuntmanSource::GetPortRefFromLocation(sLocation, &port);
                }
                if (bFound)
                    CreateRUDSource(eType, port);
            }
            break;
        case kStdObjectTypeSourceRUDTrekpadStream:
            // A stream handheld reopens over Bluetooth by the address it was kept under, after one scan when
            // the last one did not find it.
            if (bReopenBluetooth)
            {
                bool bFound = GTrekpadStreamBluetoothDevice::GetPortRefFromRestartLocation(sLocation, &port);
                if (!bFound)
                {
                    GTrekpadStreamBluetoothDevice::ScanForTrekpadBluetoothDevices(nullptr);
                    bFound = GTrekpadStreamBluetoothDevice::GetPortRefFromRestartLocation(sLocation, &port);
                }
                if (bFound)
                    CreateRUDSource(eType, port);
            }
            break;
        default:
            CreateRUDSource(eType, port);
            break;
        }
    }
    ConnectOrCreateUSBDevices(true);
    // Sweeps out sources that were created but whose firmware version still reads -1.0.
    // Placeholders are spared, since they have no device that could have reported one.
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->IsOfflinePlaceholder() && pSource->m_fFirmwareVersion == -1.0)
            DestroyRUDSource(nID, true);
    }
    // Set only after both passes, so a device announced while they run is not given a second
    // source by HandleDeviceArrived.
    m_bReadyForDeviceEvents = true;
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateDisplays, __FILE__, __func__, __LINE__);
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, __FILE__, __func__,
                                 __LINE__);
    GMessenger::PostAsyncMessage(GetID(), GMsg::kUpdateNoInterfacesHint, __FILE__, __func__, __LINE__);
    s_bReopenBluetoothDevices = true;
}

// Works in two ways. With bCreate each port found gets a new source. Without it, as after sleep,
// each port is opened by a temporary probe, its device ID is compared with the existing sources,
// and a new source is made only when none matches.
void ZIDIBrain::ConnectOrCreateUSBDevices(bool bCreate)
{
    if (!bCreate)
    {
        // Gives the system time to list its devices again: 200 ms, then up to 11 waits of 300 ms,
        // so at most about 3.5 seconds. The pass goes ahead after that even if the database is
        // still changing.
        GUtils::OSSleep(kWakeSettleMs);
        for (int i = 0; i < kFluxWaits && GDeviceIO::OSIsDeviceDatabaseInFlux(); ++i)
            GUtils::OSSleep(kFluxWaitMs);
    }
    // Emptied here because two rows add to it below; without this, names from the previous pass
    // would pile up.
    GFTDISerialDevice::s_svOhausSnapshot.clear();
    const uint32_t nMaker = GDeviceIO::GetMakerUSBVendorID();
    const SUSBFamily kFamilies[] = {
        {kStdObjectTypeSourceRUDBenchlink, nMaker, 1, false},
        {kStdObjectTypeSourceRUDHopper, nMaker, 3, true},
        {kStdObjectTypeSourceRUDElutor, nMaker, 7, true},
        {kStdObjectTypeSourceRUDUSBDirectTemp, nMaker, 2, true},
        {kStdObjectTypeSourceRUDMonocle, nMaker, 4, true},
        {kStdObjectTypeSourceRUDOhausScoutPro, GUSBVendors::kFTDI, 0x6001, false},
        {kFTDIOhausXEntry, GUSBVendors::kFTDI, 0x6015, false},
        {kStdObjectTypeSourceRUDGPSGarmin, 0, 0, false},
        {kStdObjectTypeSourceRUDProbebox, GUSBVendors::kNationalInstruments, 0x72CC, true},
        {kStdObjectTypeSourceRUDTrekpad, nMaker, 5, true},
        {kStdObjectTypeSourceRUDTrekpadMini, nMaker, 8, true},
        {kStdObjectTypeSourceRUDTrekpadTwo, nMaker, 11, true},
        {kStdObjectTypeSourceRUDTrekpadStream, nMaker, 14, true},
        {kStdObjectTypeSourceRUDTrekpadStreamBluetooth, nMaker, 14, true},
        {kStdObjectTypeSourceRUDSpectrometer, GUSBVendors::kOceanOptics, 0x1002, true},
        {kStdObjectTypeSourceRUDQGPS, 0, 0, false},
        {kStdObjectTypeSourceRUDWattsUp, GUSBVendors::kFTDI, 0x6001, false},
    };
    for (const SUSBFamily& family : kFamilies)
    {
        // Asked again for each row, so a row can be skipped and a later one still run once the
        // database has settled. A skipped row also keeps its old snapshot.
        if (bCreate && family.m_bSkipInFlux && GDeviceIO::OSIsDeviceDatabaseInFlux())
            continue;
        const std::vector<cppstring> vNames = AttachedPortNames(family);
        const EStdObjectType eType =
            family.m_eEntry == kFTDIOhausXEntry ? kStdObjectTypeSourceRUDOhausScoutPro : family.m_eEntry;
        for (const cppstring& sName : vNames)
        {
            GPortRef port(kPortTypeUSB, sName, sName, family.m_nVendorID, family.m_nProductID, nullptr, 0);
            if (bCreate)
            {
                CreateRUDSource(eType, port);
                continue;
            }
            // Keeps the wake pass from bringing back an interface that was removed. The create
            // pass has no such test; InitAndConnect forgets those removals before it runs.
            if (IsInterfaceWasPreviouslyRemoved(sName))
                continue;
            // The probe belongs with the temporary objects: the manager's children are its sensors.
            std::unique_ptr<GStdObject> pObject(GSourceServer::FactoryCreate(
                eType, static_cast<GStdObject*>(GApplicationServices::Get().GetTemporaryObjects())));
            auto* pProbe = dynamic_cast<ZIDISource*>(pObject.get());
            if (pProbe == nullptr)
                continue;
            pProbe->InitDevice(&port);
            pProbe->OpenDevice(&port);
            if (pProbe->IsOfflinePlaceholder() || pProbe->GetDevice() == nullptr ||
                !pProbe->GetDevice()->IsOpen())
                continue;
            // The device ID, not the port name, decides which source a device belongs to, so a
            // device that wakes up under another name still finds its old source.
            const cppstring sIdentity = pProbe->GetDeviceID();
            if (sIdentity.empty())
                break;
            bool bMatched = false;
            for (uint64_t nID : DevUZASourceIDs(eType))
            {
                ZIDISource* pSource = GetSourceByID(nID, false);
                if (pSource == nullptr || pSource->m_sRecordedDeviceID != sIdentity)
                    continue;
                // The probe has to let go of the port before the existing source opens the same
                // one.
                pProbe->CloseDevice();
                pSource->InitDevice(&port);
                ConnectRUDSource(nID);
                bMatched = true;
                break;
            }
            // Destroys the probe, and with it any hold on the port, before CreateRUDSource opens
            // that port for a new source.
            pObject.reset();
            // While the device database is changing, a port without a match is not trusted to be
            // new, and no source is made for it.
            if (bMatched || GDeviceIO::OSIsDeviceDatabaseInFlux())
                continue;
            GUtils::Trace(L"Creating a new device that was plugged in during sleep", __FILE__, __func__,
                          __LINE__);
            CreateRUDSource(eType, port);
        }
        // Remembers the names seen in this pass. The two Ohaus rows append, because an assignment
        // by the second would lose the ports of the first; the other snapshots have one row each
        // and are replaced.
        if (family.m_eEntry == kStdObjectTypeSourceRUDSpectrometer)
            ZIDISpectrometerSource::g_snapshotOfAvailableDevices = vNames;
        else if (eType == kStdObjectTypeSourceRUDWattsUp)
            GFTDISerialDevice::s_svWUSnapshot = vNames;
        else if (eType == kStdObjectTypeSourceRUDOhausScoutPro)
            GFTDISerialDevice::s_svOhausSnapshot.insert(GFTDISerialDevice::s_svOhausSnapshot.end(),
                                                        vNames.begin(), vNames.end());
    }
    // The GPS sensors attached now are announced again by the next device poll.
    GMBLQGPSSource::sDeviceNameSnapshot.clear();
}

// Reconnects Stuntman sources that are online and creates none; the argument is ignored.
void ZIDIBrain::ConnectOrCreateWirelessDevices(bool)
{
    const std::vector<GPortRef> vAvailable =
        GStuntmanDevice::OSGetAvailableDevicesOfType(GStuntmanDevice::ksCartwheelDeviceName, nullptr);
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman))
    {
        auto* pSource = dynamic_cast<ZIDIStuntmanSource*>(GetSourceByID(nID, false));
        if (pSource == nullptr || pSource->IsOfflinePlaceholder())
            continue;
        // Matched by location, the one part of the port that is compared here.
        const auto it = std::find_if(vAvailable.begin(), vAvailable.end(), [pSource](const GPortRef& port)
                                     { return port.m_sLocation == pSource->GetPortRef().m_sLocation; });
        // A device that was found is given its fresh port and connected again. For one that was
        // not, the user gets the lost signal dialog and the source is left in place.
        if (it != vAvailable.end())
        {
            GPortRef port = *it;
            pSource->InitDevice(&port);
            ConnectRUDSource(nID);
        }
        else
            GDialogs::OSStuntmanLostSignalDialog(pSource);
    }
}

void ZIDIBrain::HandleDeviceArrived(const GPortRef* pPortRef)
{
    // Starts the launch timer over, so it runs from the latest arrival. This comes before the
    // ready test, so devices announced during startup push it back too.
    if (m_pLaunchTimer)
    {
        m_pLaunchTimer->OSStopTimer();
        m_pLaunchTimer->OSStartTimer();
    }
    if (!m_bReadyForDeviceEvents || Asleep())
        return;
    GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__, L"No port");
    if (pPortRef == nullptr)
        return;
    Log(L": USB Device Plugged IN = \"" + pPortRef->m_sLocation + L"\"");
    // A handheld in this mode only leads to a warning; it gets no source and does not interrupt a
    // collection.
    if (ZIDITrekpadBaseSource::isTP2Viewer(pPortRef->m_nVendorID, pPortRef->m_nProductID))
    {
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kWarnHandheldViewerMode, __FILE__,
                                     __func__, __LINE__);
        return;
    }
    // The first search needs port type and location to match. If it finds nothing, the offline
    // sources are searched by location alone, with an empty location matching none.
    ZIDISource* pExisting = GetSourceByPortRef(*pPortRef);
    if (pExisting == nullptr)
    {
        // A document's source keeps where its device was, without a port.
        for (uint64_t nID : GetOfflineRUDSourceIDs(kStdObjectTypeNone))
        {
            ZIDISource* pSource = GetSourceByID(nID, false);
            if (pSource != nullptr && !pPortRef->m_sLocation.empty() &&
                pSource->GetPortRef().m_sLocation == pPortRef->m_sLocation)
            {
                pExisting = pSource;
                break;
            }
        }
    }
    // An online source means that the port was announced twice, and there is nothing to do. A
    // placeholder is destroyed to make room for the source created below.
    if (pExisting != nullptr)
    {
        if (!pExisting->IsOfflinePlaceholder())
            return;
        DestroyRUDSource(pExisting->GetID(), true);
    }
    // Placed after the duplicate test, so a repeated announcement does not end a running
    // collection.
    if (m_bCollecting)
        StopCollection();
    GPortRef port = *pPortRef;
    EStdObjectType eType = DetermineSourceTypeFromPortRef(&port);
    // The settling second has to pass before CreateRUDSource opens the device.
    if (eType == kStdObjectTypeSourceRUDBenchlink)
        GUtils::OSSleep(kOlderInterfaceSettleMs);
    if (eType == kStdObjectTypeNone)
    {
        GUtils::Trace(L"*** Could not resolve source type for a given port ref.", __FILE__, __func__,
                      __LINE__);
        return;
    }
    uint64_t nID = CreateRUDSource(eType, port);
    bool bFailed = false;
    if (nID != 0)
    {
        ZIDISource* pSource = GetSourceByID(nID, true);
        if (pSource->m_fFirmwareVersion != -1.0)
        {
            // A source whose firmware is being or needs to be updated cannot stay while the sensor
            // conflict dialog is up. With 2.0 required and 1.5 reported it is destroyed if the
            // dialog is running and kept if not.
            if ((pSource->m_bFirmwareUpdating ||
                 pSource->GetRequiredFirmwareVersion() > pSource->m_fFirmwareVersion) &&
                m_bSensorConflictDialogRunning)
                DestroyRUDSource(nID, true);
        }
        else
        {
            // Asked first, because the pointer is no longer valid once the source is destroyed.
            const bool bAgain = pSource->IsTryCreationAgain();
            DestroyRUDSource(nID, true);
            nID = 0;
            bFailed = !bAgain;
            // Tries up to ten times, a second apart. An attempt that creates no source uses up one
            // try, but the first source created ends the loop, good or bad: a version of -1.0 then
            // destroys it and counts as failure.
            for (int i = 0; bAgain && i < kRetries; ++i)
            {
                GUtils::OSSleep(kRetryMs);
                // Worked out anew each time, because the device may not have been recognisable on
                // the earlier try.
                eType = DetermineSourceTypeFromPortRef(&port);
                nID = eType != kStdObjectTypeNone ? CreateRUDSource(eType, port) : 0;
                if (nID == 0)
                    continue;
                if (GetSourceByID(nID, true)->m_fFirmwareVersion == -1.0)
                {
                    DestroyRUDSource(nID, true);
                    nID = 0;
                    bFailed = true;
                }
                break;
            }
        }
    }
    // With a dialog open, neither the hint nor the battery check is carried out.
    if (InADialog())
        return;
    GMessenger::PostAsyncMessage(GetID(), GMsg::kUpdateNoInterfacesHint, __FILE__, __func__, __LINE__);
    // A source destroyed above for its firmware still has its ID here, and its sensor is still warned about.
    if (!bFailed && nID != 0 && eType == kStdObjectTypeSourceRUDBLE)
        CheckWirelessBatteryOnArrival(port.m_sLocation);
}

// Finds the interface paired with the peripheral of this identifier. An unknown peripheral, or one
// not yet paired, has no battery level to judge and gives no warning.
void ZIDIBrain::CheckWirelessBatteryOnArrival(const cppstring& sIdentifier)
{
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = pManager->PeripheralWithIdentifier(sIdentifier);
    const std::shared_ptr<Lumo::HWInterface> pInterface =
        pPeripheral != nullptr ? pManager->InterfaceAlreadyPairedWithPeripheral(pPeripheral) : nullptr;
    // The limit itself passes: 15.0 gives no warning, 14.9 does.
    if (pInterface == nullptr || pInterface->m_batteryLevel >= kLowWirelessBatteryPercent)
        return;
    SMessage message;
    message.m_nTargetID = GetID();
    message.m_eMessage = GMsg::kWirelessBatteryLow;
    // The posted message is handled after this method has returned, so it carries a port of its
    // own on the heap, and m_bOwnsData makes the message responsible for freeing it.
    message.m_pData =
        new GPortRef(kPortTypeBluetoothLE, pPeripheral->Identifier(), pPeripheral->Name(), 0, 0, nullptr, 0);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}

void ZIDIBrain::HandleDeviceRemoved(GMsg::EMessage eMessage, const GPortRef* pPortRef)
{
    Log(L"GMsg::kUSBUnplugMessage received");
    if (!m_bReadyForDeviceEvents)
    {
        // A removal that comes too early is posted again as a copy for as long as the ready
        // message is still queued, so it is handled once events are accepted. With no ready
        // message waiting it is dropped, which keeps it from circling forever.
        if (pPortRef != nullptr && GMessenger::IsMessageInPostedQueue(GMsg::kReadyForDeviceEvents))
        {
            SMessage message;
            message.m_nTargetID = GetID();
            message.m_eMessage = eMessage;
            message.m_pData = new GPortRef(*pPortRef);
            message.m_bOwnsData = true;
            GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
        }
        return;
    }
    if (Asleep() || pPortRef == nullptr ||
        ZIDITrekpadBaseSource::isTP2Viewer(pPortRef->m_nVendorID, pPortRef->m_nProductID))
        return;
    Log(L": USB Device UNPlugged = \"" + pPortRef->m_sLocation + L"\"");
    ZIDISource* pSource = GetSourceByPortRef(*pPortRef);
    // A source that is updating its firmware is left alone even though its port has gone, so the
    // update is not cut off by destroying it.
    if (pSource != nullptr && !pSource->m_bFirmwareUpdating)
    {
        // A lost signal only informs the user and keeps the source, which
        // ConnectOrCreateWirelessDevices can connect again later. A real removal destroys it.
        if (eMessage == GMsg::kDeviceLostSignal)
            GDialogs::OSStuntmanLostSignalDialog(pSource);
        else
        {
            // Everything that may be reading from the source is stopped before the source is
            // destroyed.
            StopLiveReadouts();
            StopCollection();
            StopDropCounterCalibration();
            DestroyRUDSource(pSource->GetID(), true);
        }
    }
    if (!InADialog())
        GMessenger::PostAsyncMessage(GetID(), GMsg::kUpdateNoInterfacesHint, __FILE__, __func__, __LINE__);
}

// Picks one text key from four flags. The first group of handhelds combines with the two
// interfaces: a Benchlink and a Trekpad without a Hopper give the KX_AND_TP text. The second
// generation handheld counts only when none of the others is online, so with a Benchlink beside it
// the Benchlink text is used.
const wchar_t* ZIDIBrain::GetNoInterfacesHintKey() const
{
    const bool bA = !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDBenchlink).empty();
    const bool bB = !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDHopper).empty();
    const bool bC = !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad).empty() ||
                    !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpadMini).empty() ||
                    !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpadStream).empty();
    const bool bD = !GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpadTwo).empty();
    if (bC)
        return bA ? (bB ? L"IDSX_DEFAULT_PB_TEXT_KX_ZIP_LINK_AND_TP" : L"IDSX_DEFAULT_PB_TEXT_KX_AND_TP")
                  : (bB ? L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK_AND_TP" : L"IDSX_DEFAULT_PB_TEXT_TREKPAD");
    if (bA || bB)
        return bA ? (bB ? L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK_AND_KX" : L"IDSX_DEFAULT_PB_TEXT_BENCHLINK")
                  : L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK";
    return bD ? L"IDSX_DEFAULT_PB_TEXT_TREKPAD2" : L"IDSX_DEFAULT_PB_TEXT_NO_SOURCES";
}

void ZIDIBrain::UpdateNoInterfacesHint()
{
    // The hint is meant for an empty setup, so one sensor is enough to suppress it.
    if (InADialog() || GetNumSensors(cppstring(), 0) != 0)
        return;
    cppstring sHint = Text(GetNoInterfacesHintKey());
    // Passes the address of a local string, so the receiver must be finished with it when the call
    // returns.
    GMessenger::AppMessage(GMsg::kAutoCreatedDefaultText, &sHint);
}

void ZIDIBrain::WarnLowWirelessBattery(const GPortRef* pPortRef)
{
    GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__, L"No port");
    if (pPortRef == nullptr)
        return;
    // Joins three pieces with spaces; the middle one is the device's display name, or a general
    // wording from the resources when the port has no name.
    cppstring sText =
        Text(L"IDSX_BLE_BATTERY_WARNING_A") + L" " +
        (!pPortRef->m_sDisplayName.empty() ? pPortRef->m_sDisplayName : Text(L"IDSX_BLE_BATTERY_WARNING_B")) +
        L" " + Text(L"IDSX_BLE_BATTERY_WARNING_C");
    const std::vector<cppstring> vButtons{Text(L"IDSX_OK")};
    GUtils::CustomMessageBox(Text(L"IDSX_BLE_BATTERY_WARNING_TITLE"), sText, &vButtons, 0);
}

// Ends a source that has stopped working. Several reports can come in for the same one, so it is
// looked up by ID each time instead of being passed as a pointer.
void ZIDIBrain::HandleSourceTrouble(uint64_t nSourceID)
{
    ZIDISource* pSource = GetSourceByID(nSourceID, false);
    // Every report after the first finds the source gone.
    if (pSource == nullptr)
        return;
    // Activity is stopped before the message box opens, so nothing goes on using the source while
    // the user reads it.
    StopLiveReadouts();
    StopCollection();
    StopDropCounterCalibration();
    // A failed firmware update, which also ends its source, has told the user already.
    if (pSource->m_bTroubleCommunicating.load())
        GUtils::MessageBox(GTextUtils::StringReplace(
            Text(L"IDSX_SOURCE_STOPPED_ANSWERING"), Text(L"IDSX_SOURCE_STOPPED_ANSWERING_SUB"),
            pSource->GetDescription(false), cppstring(), cppstring()));
    // Comes last because the message text above still needs the source's description.
    DestroyRUDSource(nSourceID, true);
}
