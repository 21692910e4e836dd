/*
 * Creates, connects, disconnects and destroys the brain's device sources, and remembers which
 * interfaces and channels the user removed. A menu choice goes from
 * AddOnlineSourceOrCheckForRemoteData to AddOnlineSource, which turns a connect type into a port
 * and calls CreateRUDSource; that makes the source through the source server and has
 * ConnectRUDSource open and test the device. Sources are passed around by ID and looked up again
 * after steps that may have deleted them. DestroyRUDSource disconnects first, then takes the
 * sensors off, then deletes the object. A removal is remembered before the source is destroyed,
 * because its port can no longer be read afterwards, and creating a source on that port again
 * clears the memory.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/GUSBVendors.h"
#include "Collection/ZIDISource.h"
#include "GPS/GMBLGPSSource.h"
#include "GPS/GMBLQGPSSource.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Transports/Bluetooth/GBluetoothDevice.h"
#include "Transports/Hopper/ZIDIHopperSource.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include <algorithm>

namespace
{
// Time in milliseconds between creating a source and judging by its firmware version whether the
// device answered.
constexpr uint64_t kConnectSettleMs = 50;

// The cast gives null both when there is no such object and when it has another type, so callers
// check before use.
GSourceServer* Factory()
{
    return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The integer a description ends with after its last ":".
int64_t NumberAfterLastColon(const cppstring& sDescription)
{
    // With two colons only the part after the second counts: "A:B:12" gives 12. Without a colon
    // the whole text is converted.
    const std::size_t nColon = sDescription.rfind(L':');
    return GTextUtils::CPPStringToLong(
        nColon == cppstring::npos ? sDescription : cppstring(sDescription.substr(nColon + 1)));
}

// One row of the connect types: the port it makes, what the user is told on failure and the source type.
struct SConnectRow
{
    EPortType m_ePortType;
    // 0 with a product: the maker's own vendor ID.
    uint32_t m_nVendorID;
    uint32_t m_nProductID;
    // Resource key of the question asked after a failed connection; the device's name is put into
    // its text.
    const wchar_t* m_pFailureKey;
    // Null when the port's display name serves as the device's name in that question.
    const wchar_t* m_pDeviceNameKey;
    EStdObjectType m_eType;
};

// Indexed directly by the connect type's value, so the order of the rows is part of their meaning:
// a row inserted or moved would shift every type after it. The index is not the product ID; index
// 3 happens to hold product 3, but index 4 holds product 7. The last row has the same vendor and
// product as the balance at index 7, so only the connect type tells those two devices apart.
constexpr SConnectRow kConnectRows[] = {
    {kPortTypeSerial, 0, 0, L"IDSX_COULD_NOT_CONNECT_BENCHLINK", nullptr, kStdObjectTypeSourceRUDBenchlink},
    {kPortTypeSerial, 0, 0, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr,
     kStdObjectTypeSourceRUDOhausScoutPro},
    {kPortTypeUSB, 0, 1, L"IDSX_COULD_NOT_CONNECT_BENCHLINK", nullptr, kStdObjectTypeSourceRUDBenchlink},
    {kPortTypeUSB, 0, 3, L"IDSX_COULD_NOT_CONNECT_HOPPER", L"IDSX_CONNECT_HOPPER",
     kStdObjectTypeSourceRUDHopper},
    {kPortTypeUSB, 0, 7, L"IDSX_COULD_NOT_CONNECT_ELUTOR", L"IDSX_CONNECT_ELUTOR",
     kStdObjectTypeSourceRUDElutor},
    {kPortTypeUSB, 0, 2, L"IDSX_COULD_NOT_CONNECT_USB_DIRECT_TEMP", L"IDSX_CONNECT_USBDIRECTTEMP",
     kStdObjectTypeSourceRUDUSBDirectTemp},
    {kPortTypeUSB, 0, 4, L"IDSX_COULD_NOT_CONNECT_MONOCLE", L"IDSX_CONNECT_MONOCLE",
     kStdObjectTypeSourceRUDMonocle},
    {kPortTypeUSB, GUSBVendors::kFTDI, 0x6001, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr,
     kStdObjectTypeSourceRUDOhausScoutPro},
    {kPortTypeUSB, GUSBVendors::kFTDI, 0x6015, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr,
     kStdObjectTypeSourceRUDOhausScoutPro},
    {kPortTypeUSB, GUSBVendors::kOceanOptics, 0x1002, L"IDSX_COULD_NOT_CONNECT_SPECTROMETER", nullptr,
     kStdObjectTypeSourceRUDSpectrometer},
    {kPortTypeSerial, 0, 0, L"IDSX_COULD_NOT_CONNECT_GPSGARMIN", nullptr, kStdObjectTypeSourceRUDGPSGarmin},
    {kPortTypeUSB, 0, 0, L"IDSX_COULD_NOT_CONNECT_GPSGARMIN", nullptr, kStdObjectTypeSourceRUDGPSGarmin},
    {kPortTypeBluetooth, 0, 0, L"IDSX_COULD_NOT_CONNECT_BLUETOOTH", nullptr, kStdObjectTypeSourceRUDStuntman},
    {kPortTypeUSB, GUSBVendors::kNationalInstruments, 0x72CC, L"IDSX_COULD_NOT_CONNECT_PROBEBOX", nullptr,
     kStdObjectTypeSourceRUDProbebox},
    {kPortTypeUSB, 0, 5, L"IDSX_COULD_NOT_CONNECT_TREKPAD", nullptr, kStdObjectTypeSourceRUDTrekpad},
    {kPortTypeUSB, 0, 8, L"IDSX_COULD_NOT_CONNECT_TREKPAD", nullptr, kStdObjectTypeSourceRUDTrekpadMini},
    {kPortTypeUSB, 0, 11, L"IDSX_COULD_NOT_CONNECT_TREKPAD", nullptr, kStdObjectTypeSourceRUDTrekpadTwo},
    {kPortTypeUSB, 0, 14, L"IDSX_COULD_NOT_CONNECT_TREKPAD", nullptr, kStdObjectTypeSourceRUDTrekpadStream},
    {kPortTypeUSB, 0, 0, L"IDSX_COULD_NOT_CONNECT_QGPS", nullptr, kStdObjectTypeSourceRUDQGPS},
    {kPortTypeUSB, GUSBVendors::kFTDI, 0x6001, L"IDSX_COULD_NOT_CONNECT_OHAUSSCOUTPRO", nullptr,
     kStdObjectTypeSourceRUDWattsUp},
};

// The connect-menu entries of a family: names with their connect types, then devices holding stored runs.
struct SConnectEntries
{
    // Runs parallel to m_vConnectTypes: entry i of one belongs to entry i of the other.
    std::vector<cppstring> m_vNames;
    std::vector<int32_t> m_vConnectTypes;
    std::vector<cppstring> m_vRemoteNames;
    // The sources behind m_vRemoteNames, in the same order; both stay empty for families that
    // offer no stored runs.
    std::vector<uint64_t> m_vRemoteSourceIDs;
};

// Asks the family's own class for its entries. An unknown family asserts and yields empty lists,
// so no index finds anything in them.
SConnectEntries ConnectEntries(EStdObjectType eType)
{
    SConnectEntries entries;
    std::vector<cppstring>* pNames = &entries.m_vNames;
    std::vector<int32_t>* pTypes = &entries.m_vConnectTypes;
    switch (eType)
    {
    case kStdObjectTypeSourceRUDBenchlink:
        ZIDIBenchlinkSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDHopper:
        ZIDIHopperSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDUSBDirectTemp:
        GMBLUSBDirectTempSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDMonocle:
        ZIDIMonocleSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDOhausScoutPro:
        ZIDIOhausScoutProSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDSpectrometer:
        ZIDISpectrometerSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDWattsUp:
        ZIDIWattsUpSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDProbebox:
        ZIDIProbeboxSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDStuntman:
        ZIDIStuntmanSource::GetUnusedPorts(false, pNames, pTypes);
        ZIDIStuntmanSource::GetRemoteRetrievalNames(&entries.m_vRemoteNames, &entries.m_vRemoteSourceIDs);
        break;
    case kStdObjectTypeSourceRUDTrekpadMini:
    case kStdObjectTypeSourceRUDTrekpadStream:
        // The units' port names, which the connection opens; the menu shows its own texts for them.
        ZIDITrekpadBaseSource::GetUnusedPortsOfType(
            eType == kStdObjectTypeSourceRUDTrekpadMini ? kTrekpadDeviceMini : kTrekpadDeviceStream, false,
            pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDGPSGarmin:
        GMBLGPSSource::GetRemoteRetrievalNames(true, pNames, pTypes, &entries.m_vRemoteNames,
                                               &entries.m_vRemoteSourceIDs);
        break;
    case kStdObjectTypeSourceRUDQGPS:
        GMBLQGPSSource::GetUnusedPorts(false, pNames, pTypes, nullptr);
        break;
    case kStdObjectTypeSourceRUDTrekpadStreamBluetooth:
        GTrekpadStreamBluetoothDevice::GetUnusedPortsOfType(kTrekpadDeviceStreamBluetooth, false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDElutor:
        ZIDIElutorSource::GetUnusedPorts(false, pNames, pTypes);
        break;
    case kStdObjectTypeSourceRUDTrekpad:
    case kStdObjectTypeSourceRUDTrekpadTwo:
        // Both full-size models, the first before the second, then the connected ones holding stored runs.
        ZIDITrekpadBaseSource::GetRemoteRetrievalNames(false, pNames, pTypes, &entries.m_vRemoteNames,
                                                       &entries.m_vRemoteSourceIDs);
        break;
    default:
        GUtils::AssertPreamble(false, "Source/ZIDIBrain", "AddOnlineSourceOrCheckForRemoteData", 10591, L"");
        break;
    }
    return entries;
}
} // namespace

// Makes a source, on a port or as an offline placeholder, and returns its ID. The result is 0 when
// the location is already in use or there is no source server. A failed connection does not change
// the result: ConnectRUDSource's return value is not looked at here, so a caller that needs a
// working device must test for it, as AddOnlineSource does.
uint64_t ZIDIBrain::CreateRUDSource(EStdObjectType eType, GPortRef portRef)
{
    // Called for its side effect: it drops the location from the removed interfaces. That happens
    // even if the checks below then refuse the new source.
    IsRemovedInterfaceReCreated(portRef.m_sLocation);
    // Taken before the new source exists, so the searches that use this list cannot find the new
    // source itself.
    const std::vector<uint64_t> vBefore = DevUZASourceIDs(kStdObjectTypeNone);
    const ZIDISource* pExisting = nullptr;
    if (portRef.m_ePortType != kPortTypeNone)
    {
        for (uint64_t nID : vBefore)
        {
            const ZIDISource* pSource = GetSourceByID(nID, false);
            // Only a source with a device occupies a location; placeholders are skipped and do not
            // block the port.
            if (pSource != nullptr && !pSource->IsOfflinePlaceholder() &&
                pSource->GetPortRef().m_sLocation == portRef.m_sLocation)
                pExisting = pSource;
        }
    }
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L": Create new SourceDevice of type <" + GStdObject::GetStdTypeName(eType) +
                               L"> = " + portRef.m_sLocation,
                           __FILE__, __func__, __LINE__);
    // Checked after the log entry, so the log also shows requests that were refused because the
    // location was taken.
    if (pExisting != nullptr)
        return 0;
    GSourceServer* pFactory = Factory();
    GUtils::AssertPreamble(pFactory != nullptr, "Source/ZIDIBrain", "CreateRUDSource", 2202,
                           L"No source factory");
    if (pFactory == nullptr)
        return 0;
    const bool bPort = portRef.m_ePortType != kPortTypeNone;
    uint64_t nID = pFactory->NewRUDSource(eType, bPort ? &portRef : nullptr);
    ZIDISource* pSource = GetSourceByID(nID, false);
    // The control unit's source has no device to connect and no window.
    if (pSource == nullptr)
        return nID;
    // The device is connected before the collect handler is made and InitializeSource runs; a
    // placeholder skips both the connection and InitializeSource.
    if (bPort)
        ConnectRUDSource(nID);
    pSource->RUDCreateCollectHandler();
    if (bPort)
        pSource->InitializeSource();
    m_bUserLiveReadouts = true;
    GMessenger::PostAsyncMessage(GetID(), GMsg::kUserLiveReadoutsOn, __FILE__, __func__, __LINE__);

    // A usable port name becomes the description. Otherwise the source gets the lowest number not
    // yet used by sources of the same type and port type.
    if (pSource->IsGoodPortDescription())
        pSource->SetPortDescription(portRef.m_sDisplayName);
    else
    {
        const cppstring sOffline = Text(L"IDSX_OFFLINE") + L" ";
        const EPortType ePortType = pSource->GetPortRef().m_ePortType;
        int64_t nCandidate = 1;
        // The scan starts over after each hit, because an ID already passed may hold the next
        // number. With others numbered 2 and 1 in that order, candidate 1 passes the first, hits
        // the second and becomes 2; the new scan hits the first and makes it 3; the last scan
        // finds nothing and 3 is used.
        for (bool bTaken = true; bTaken;)
        {
            bTaken = false;
            for (uint64_t nOtherID : DevUZASourceIDs(eType))
            {
                ZIDISource* pOther = GetSourceByID(nOtherID, false);
                if (pOther == nullptr || pOther == pSource || pOther->GetPortRef().m_ePortType != ePortType)
                    continue;
                // Takes the offline prefix off before the conversion, so that a placeholder's
                // description is compared by its number alone.
                const cppstring sNumber = GTextUtils::StringReplace(pOther->GetPortDescription(), sOffline,
                                                                    cppstring(), cppstring(), cppstring());
                if (GTextUtils::CPPStringToLong(sNumber) == nCandidate)
                {
                    ++nCandidate;
                    bTaken = true;
                    break;
                }
            }
        }
        const cppstring sNumber = GTextUtils::LongToCPPString(nCandidate);
        // Only a source without a port carries the offline prefix; one with a port gets the bare
        // number.
        pSource->SetPortDescription(ePortType == kPortTypeNone ? cppstring(sOffline + sNumber) : sNumber);
    }

    // A new source of this type takes over the attributes of an earlier placeholder whose
    // description ends in the same number. The first match in list order wins, and with none the
    // call is made with ID 0.
    if (eType == kStdObjectTypeSourceRUDBenchlink)
    {
        const int64_t nNumber = NumberAfterLastColon(pSource->GetDescription(false));
        unsigned long nMatch = 0;
        for (uint64_t nOtherID : vBefore)
        {
            ZIDISource* pOther = GetSourceByID(nOtherID, false);
            if (pOther != nullptr && pOther->IsOfflinePlaceholder() &&
                NumberAfterLastColon(pOther->GetDescription(false)) == nNumber)
            {
                nMatch = static_cast<unsigned long>(nOtherID);
                break;
            }
        }
        pSource->CopySourceAttributes(nMatch);
    }

    GMessenger::AppMessage(GMsg::kSourceCreated, &nID);

    // By type; device sources of one type by port description, so "10" comes before "2".
    std::vector<GStdObject*> vChildren(pFactory->m_lChildren.begin(), pFactory->m_lChildren.end());
    // Sorted in a vector, since stable_sort needs random-access iterators, then written back.
    // Children of one type that are not device sources compare as equal and so keep their relative
    // order.
    std::stable_sort(vChildren.begin(), vChildren.end(),
                     [](GStdObject* pA, GStdObject* pB)
                     {
                         if (pA->m_eStdType != pB->m_eStdType)
                             return pA->m_eStdType < pB->m_eStdType;
                         auto* pSourceA = dynamic_cast<ZIDISource*>(pA);
                         auto* pSourceB = dynamic_cast<ZIDISource*>(pB);
                         return pSourceA != nullptr && pSourceB != nullptr &&
                                pSourceA->GetPortDescription() < pSourceB->GetPortDescription();
                     });
    pFactory->m_lChildren.assign(vChildren.begin(), vChildren.end());
    return nID;
}

// Opens the device if needed, configures it and tests that it answers. Returns 0 on success and -1
// otherwise, also for an unknown ID; the interfaces-changed message is posted in every case.
int64_t ZIDIBrain::ConnectRUDSource(uint64_t nSourceID)
{
    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    bool bConnected = false;
    if (pSource != nullptr)
    {
        const auto DeviceOpen = [pSource]
        { return pSource->GetDevice() != nullptr && pSource->GetDevice()->IsOpen(); };
        // Asked again after OpenDevice, since opening can change whether the source is a
        // placeholder.
        bool bPort = !pSource->IsOfflinePlaceholder();
        if (!bPort || !DeviceOpen())
        {
            if (pSource->m_eStdType == kStdObjectTypeSourceRUDStuntman)
            {
                GApplicationServices::Get().PreventSleep();
            }
            // A copy, so OpenDevice gets a pointer to this local port and not to the one the
            // source holds.
            GPortRef port = pSource->GetPortRef();
            pSource->OpenDevice(&port);
            bPort = !pSource->IsOfflinePlaceholder();
        }
        if (bPort && DeviceOpen())
        {
            GDeviceIO* pDevice = pSource->GetDevice();
            pSource->ConfigureSerialDevice(pDevice);
            // Old bytes are cleared before the test, so that they cannot be taken for the device's
            // reply.
            pDevice->ClearIO();
            if (pSource->RUDTestConnection() == -1)
            {
                // A device busy with its new firmware stays open.
                bConnected = pSource->m_bFirmwareUpdating;
                if (!bConnected)
                    pSource->CloseDevice();
            }
            else
            {
                pSource->m_sRecordedDeviceID = pSource->GetDeviceID();
                pSource->SetInitialState();
                if (m_bAutoSetupAfterConnect)
                    GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoSetupLiveInterfaces, __FILE__, __func__,
                                                 __LINE__);
                // Updates the list in memory after each good connection; the preferences are not
                // written out here, unlike in UserRemoveInterfaces.
                if (GPreferences* pPrefs = GApplicationServices::Get().GetPreferences())
                    pPrefs->m_sLastGoodAutoOpenPortNames = GetAllRUDPortsToAutoOpen();
                // The connected and disconnected messages carry a pointer to a 32-bit copy of the
                // ID, while the created and destroyed messages point to the 64-bit one. A handler
                // has to read the width that belongs to its message.
                int32_t nID = static_cast<int32_t>(nSourceID);
                GMessenger::AppMessage(GMsg::kSourceConnected, &nID);
                bConnected = true;
            }
        }
    }
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kConnectedInterfacesChanged, __FILE__,
                                 __func__, __LINE__);
    return bConnected ? 0 : -1;
}

// Drops the device but leaves the source and its sensors in place. An ID that no longer exists is
// only traced, and no message goes out.
void ZIDIBrain::DisconnectRUDSource(uint64_t nSourceID)
{
    ZIDISource* pSource = GetSourceByID(nSourceID, false);
    if (pSource == nullptr)
    {
        GUtils::Trace(L"Attempt to disconnect source that no longer exists!", __FILE__, __func__, __LINE__);
        return;
    }
    pSource->Disconnect();
    int32_t nID = static_cast<int32_t>(nSourceID);
    GMessenger::AppMessage(GMsg::kSourceDisconnected, &nID);
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kConnectedInterfacesChanged, __FILE__,
                                 __func__, __LINE__);
}

// Removes a source and everything that refers to it. Pointers to the source or its sensors must
// not be used after this call. A caller that destroys several sources can pass false for
// bSensorSetupChanged and report the change once at the end.
void ZIDIBrain::DestroyRUDSource(uint64_t nSourceID, bool bSensorSetupChanged)
{
    DisconnectRUDSource(nSourceID);
    GCollectionRecord* pRecord = GetCollectionRecord(false);
    // A trigger on this source could never fire again, so it is switched off, except in a record
    // set to fast start.
    if (pRecord != nullptr && pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart &&
        GetTriggerSourceAndChannel().m_nSourceID == nSourceID)
        pRecord->m_bTriggerEnabled = false;
    const std::vector<ZIDISensor*> vSensors = GetSensorPtrVector(kSensorTypeAll, nSourceID);
    const bool bReport = m_bReportSetupChanges;
    // Reporting is silenced while the sensors come off one by one, then put back to its former
    // value, not simply to true, so that a caller's own silence survives. The single call below
    // reports them all together.
    m_bReportSetupChanges = false;
    for (ZIDISensor* pSensor : vSensors)
        RemoveSensorFromChannel(pSensor->m_nSourceID, pSensor->m_nChannelIndex, false, false);
    m_bReportSetupChanges = bReport;
    if (bSensorSetupChanged && !vSensors.empty())
        SensorSetupHasChanged(true);
    // The object is deleted only after its sensors have left their channels, as that step still
    // uses the source's ID.
    if (GSourceServer* pFactory = Factory())
        DeleteObject(pFactory, nSourceID);
    // The source is gone by now, so the message can hand over only its ID.
    GMessenger::AppMessage(GMsg::kSourceDestroyed, &nSourceID);
    GMessenger::PostAsyncMessage(GetID(), GMsg::kResumeLiveReadouts, __FILE__, __func__, __LINE__);
}

void ZIDIBrain::DestroyAllRUDSources()
{
    // Each call stays quiet about the sensor setup; the one report after the loop stands for all
    // of them, and is made even when there was no source.
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        DestroyRUDSource(nID, false);
    SensorSetupHasChanged(true);
}

void ZIDIBrain::DestroyTransitorySources()
{
    // Only online sources are looked at, so a transitory source that is offline stays.
    for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->m_bTransitory)
            DestroyRUDSource(nID, true);
    }
}

// Connects the device named by a menu entry and returns the new source's ID, or 0 if nothing was
// connected. When a scan finds several devices, each is tried and the last one that connected
// gives the result.
uint64_t ZIDIBrain::AddOnlineSource(const cppstring& sName, EConnectTypes eConnectType)
{
    if (eConnectType == kConnectNothing || eConnectType < 0)
        return 0;
    // Has to come before the table lookup, as the connect type is used as an index there.
    if (eConnectType > kConnectTrekpadStreamBluetooth)
    {
        GUtils::AssertPreamble(false, "Source/ZIDIBrain", "AddOnlineSource", 10419, L"Unknown connect type");
        return 0;
    }
    // A stream handheld over Bluetooth is made as the stream source; its failure text is the device's own.
    static constexpr SConnectRow kStreamBluetoothRow = {kPortTypeBluetooth, 0, 0, nullptr, nullptr,
                                                        kStdObjectTypeSourceRUDTrekpadStreamBluetooth};
    const bool bStreamBluetooth = eConnectType == kConnectTrekpadStreamBluetooth;
    const SConnectRow& row = bStreamBluetooth ? kStreamBluetoothRow : kConnectRows[eConnectType];
    // Vendor 0 with product 3 becomes the maker's vendor ID with product 3. Vendor 0 with product
    // 0 stays 0, which leaves the port without USB IDs, and a vendor named in the row is kept.
    GPortRef port(row.m_ePortType, sName, sName,
                  row.m_nVendorID == 0 && row.m_nProductID != 0 ? GDeviceIO::GetMakerUSBVendorID()
                                                                : row.m_nVendorID,
                  row.m_nProductID, nullptr, 0);
    std::vector<GPortRef> vPorts{port};
    if (eConnectType == kConnectStuntman)
    {
        if (!GBluetoothDevice::OSBluetoothAvailable(true))
            return 0;
        vPorts.clear();
        // The manual entry scans and may yield several ports; any other name must belong to a
        // known device and yields one. An empty list ends the call without a question to the user.
        if (sName == Text(L"IDSX_BLUETOOTH_MANUAL_CONNECT_ENTRY"))
            ZIDIStuntmanSource::ScanForCartwheelDevices(&vPorts);
        else if (GPortRef known; ZIDIStuntmanSource::GetPortRefFromDisplayName(sName, &known))
            vPorts.push_back(known);
        if (vPorts.empty())
            return 0;
    }
    if (bStreamBluetooth)
    {
        if (!GBluetoothDevice::OSBluetoothAvailable(true))
            return 0;
        vPorts.clear();
        if (sName == Text(L"IDSX_STREAM_MANUAL_CONNECT_ENTRY"))
            GTrekpadStreamBluetoothDevice::ScanForTrekpadBluetoothDevices(&vPorts);
        else if (GPortRef known; GTrekpadStreamBluetoothDevice::GetPortRefFromDisplayName(sName, &known))
            vPorts.push_back(known);
        if (vPorts.empty())
            return 0;
    }
    // Each port is tried until it answers or the user gives it up.
    const auto TryPort = [this, &row, bStreamBluetooth](GPortRef& port) -> uint64_t
    {
        uint64_t nLastID = 0;
        for (bool bTry = true; bTry;)
        {
            bTry = false;
            // A result of 0, such as for a port already in use, also leads to the failure question
            // below.
            const uint64_t nID = CreateRUDSource(row.m_eType, port);
            if (nID != 0)
            {
                GUtils::OSSleep(kConnectSettleMs);
                const ZIDISource* pSource = GetSourceByID(nID, false);
                // A firmware version of -1.0 marks a device that did not answer. The source can
                // exist all the same, because CreateRUDSource returns its ID even when the
                // connection failed.
                if (pSource != nullptr && pSource->m_fFirmwareVersion != -1.0)
                {
                    nLastID = nID;
                    break;
                }
                // The failed source must go before another try, or CreateRUDSource could find its
                // location occupied and refuse.
                DestroyRUDSource(nID, true);
            }
            const cppstring sDevice =
                row.m_pDeviceNameKey != nullptr ? Text(row.m_pDeviceNameKey) : port.m_sDisplayName;
            // The stream row has no failure key, so its text has to come from the device class;
            // Text must not be called with that null key.
            const cppstring sFailure = GTextUtils::StringReplace(
                bStreamBluetooth ? GTrekpadStreamBluetoothDevice::OSCannotConnectToTPSMessage()
                                 : Text(row.m_pFailureKey),
                Text(L"IDSX_COULD_NOT_CONNECT_DEVICE"), sDevice, cppstring(), cppstring());
            if (!bStreamBluetooth)
            {
                // The answer becomes the loop condition: Yes tries the same port again, No leaves
                // with 0.
                bTry = GUtils::YesNo(sFailure);
                continue;
            }
            // Try again, give up, or open the system's Bluetooth settings.
            std::vector<cppstring> vButtons{Text(L"IDSX_BLE_CONNECT"), Text(L"IDSX_CANCEL")};
            // Added last so that its index is 2 whenever it is shown; the tests below rely on this
            // order of buttons.
            if (GTrekpadStreamBluetoothDevice::OSShowOpenPanelButton(&port))
                vButtons.push_back(GTrekpadStreamBluetoothDevice::OSShowPanelButtonText());
            const int32_t nButton = GUtils::CustomMessageBox(cppstring(), sFailure, &vButtons, 0);
            // Opening the settings also ends the tries for this port, since only button 0 repeats
            // the loop.
            if (nButton == 2)
                GTrekpadStreamBluetoothDevice::OSOpenSystemPanel();
            bTry = nButton == 0;
        }
        return nLastID;
    };
    uint64_t nLastID = 0;
    for (GPortRef& each : vPorts)
    {
        if (const uint64_t nID = TryPort(each); nID != 0)
            nLastID = nID;
    }
    // When the only source present is a spectrometer, the collect mode becomes full spectrum. This
    // looks at all sources, so it applies even if the device just tried did not connect.
    const std::vector<uint64_t> vSources = DevUZASourceIDs(kStdObjectTypeNone);
    if (vSources.size() == 1 && GetStdObjectType(vSources.front()) == kStdObjectTypeSourceRUDSpectrometer)
        GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    return nLastID;
}

// Carries out the menu entry at nIndex, counting the connectable names first and the devices with
// stored runs after them. With 2 names and 3 remote sources, index 1 connects the second name and
// index 4 gives 4 - 2 = 2, the third remote source. An index past both lists does nothing.
void ZIDIBrain::AddOnlineSourceOrCheckForRemoteData(uint64_t nIndex, EStdObjectType eType)
{
    const SConnectEntries entries = ConnectEntries(eType);
    GUtils::AssertPreamble(entries.m_vNames.size() == entries.m_vConnectTypes.size(), __FILE__, __func__,
                           __LINE__, L"Connect entries without their types");
    if (nIndex < entries.m_vNames.size() && nIndex < entries.m_vConnectTypes.size())
        AddOnlineSource(entries.m_vNames[nIndex],
                        static_cast<EConnectTypes>(entries.m_vConnectTypes[nIndex]));
    else if (nIndex >= entries.m_vNames.size() &&
             nIndex - entries.m_vNames.size() < entries.m_vRemoteSourceIDs.size())
        CheckAndRetrieveRemoteData(entries.m_vRemoteSourceIDs[nIndex - entries.m_vNames.size()]);
}

uint64_t ZIDIBrain::AddOfflineSource(EStdObjectType eType)
{
    // A default port reference makes CreateRUDSource take its path without a connection.
    const uint64_t nID = CreateRUDSource(eType, GPortRef());
    ZIDISource* pSource = GetSourceByID(nID, false);
    if (pSource == nullptr)
        return 0;
    const cppstring sFixedSensor = pSource->GetFixedSensorID();
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);
    // A source with a built-in sensor gets it on channel 1 at once, as no device is there to
    // report it.
    if (!sFixedSensor.empty())
        ConnectSensorToChannel(nID, 1, sFixedSensor, 0, false);
    const std::vector<uint64_t> vSources = DevUZASourceIDs(kStdObjectTypeNone);
    if (eType == kStdObjectTypeSourceRUDSpectrometer && vSources.size() == 1)
        GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    GMessenger::AppMessage(GMsg::kUpdateSensorDisplays, nullptr);
    return nID;
}

// The user's variant of AddOfflineSource: it also adds the offline sensors and asks for the sensor
// setup to be shown. If no source was made, both are skipped and 0 is returned.
uint64_t ZIDIBrain::UserAddOfflineSource(EStdObjectType eType)
{
    uint64_t nID = AddOfflineSource(eType);
    if (ZIDISource* pSource = GetSourceByID(nID, false))
    {
        pSource->AddOfflineSensors();
        GMessenger::AppMessage(GMsg::kShowSensorSetup, &nID);
    }
    return nID;
}

// An index out of range asserts and then gives 0, which callers can take as no source.
uint64_t ZIDIBrain::GetSourceIDByIndex(uint64_t nIndex) const
{
    const std::vector<uint64_t> vIDs = DevUZASourceIDs(kStdObjectTypeNone);
    GUtils::AssertPreamble(nIndex < vIDs.size(), "Source/ZIDIBrain", "GetSourceIDByIndex", 10001, L"");
    return nIndex < vIDs.size() ? vIDs[nIndex] : 0;
}

std::vector<uint64_t> ZIDIBrain::DevUZASourceRemoteSetupCapableIDs(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : DevUZASourceIDs(eType))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        // Placeholders are left out even if their type could be set up remotely, because there is
        // no device to receive the setup.
        if (pSource != nullptr && pSource->IsRemoteSetupCapable() && !pSource->IsOfflinePlaceholder())
            vIDs.push_back(nID);
    }
    return vIDs;
}

std::vector<GPortRef> ZIDIBrain::DevUZAPortRefs() const
{
    std::vector<GPortRef> vPorts;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        // Placeholders are included, so the result can hold port references without a real port.
        if (const ZIDISource* pSource = GetSourceByID(nID, false))
            vPorts.push_back(pSource->GetPortRef());
    }
    return vPorts;
}

bool ZIDIBrain::IsOfflineSourceExist() const
{
    return !GetOfflineRUDSourceIDs(kStdObjectTypeNone).empty();
}

// Must run before the source is destroyed, since the location is read from it. A placeholder has
// no location worth remembering and returns early.
void ZIDIBrain::RememberRemovedInterface(uint64_t nSourceID)
{
    const ZIDISource* pSource = GetSourceByID(nSourceID, false);
    GUtils::AssertPreamble(pSource != nullptr, "Source/ZIDIBrain", "RememberRemovedInterface", 4233, L"");
    if (pSource == nullptr || pSource->IsOfflinePlaceholder())
        return;
    const cppstring& sLocation = pSource->GetPortRef().m_sLocation;
    // Keeps each location in the list once, so the single erase in IsRemovedInterfaceReCreated is
    // enough to forget it.
    if (!IsInterfaceWasPreviouslyRemoved(sLocation))
        m_vRemovedInterfaces.push_back(sLocation);
    // With the whole interface remembered, the entries for its single channels are no longer
    // needed.
    ForgetRemovedChannelsOnSource(nSourceID);
}

bool ZIDIBrain::IsInterfaceWasPreviouslyRemoved(const cppstring& sLocation) const
{
    return std::find(m_vRemovedInterfaces.begin(), m_vRemovedInterfaces.end(), sLocation) !=
           m_vRemovedInterfaces.end();
}

// Not a plain query: a hit is erased, so a second call for the same location returns false. Use
// IsInterfaceWasPreviouslyRemoved to look without forgetting.
bool ZIDIBrain::IsRemovedInterfaceReCreated(const cppstring& sLocation)
{
    const auto it = std::find(m_vRemovedInterfaces.begin(), m_vRemovedInterfaces.end(), sLocation);
    if (it == m_vRemovedInterfaces.end())
        return false;
    m_vRemovedInterfaces.erase(it);
    return true;
}

// Keeps at most one entry per channel, because the check also erases an entry whose sensor
// differs. If channel 2 was stored with auto-ID 5 and is now removed with 7, the entry with 5 goes
// and one with 7 is added.
void ZIDIBrain::RememberRemovedChannel(const ZUZEChannelID& channel)
{
    if (!IsChannelWasPreviouslyRemoved(channel))
        m_vRemovedChannels.push_back(channel);
}

// True only while the same channel still has the same auto-ID value as at its removal. A different
// value erases the entry, so this query can change the list.
bool ZIDIBrain::IsChannelWasPreviouslyRemoved(const ZUZEChannelID& channel)
{
    const auto it = std::find_if(m_vRemovedChannels.begin(), m_vRemovedChannels.end(),
                                 [&channel](const ZUZEChannelID& entry) {
                                     return entry.m_nSourceID == channel.m_nSourceID &&
                                            entry.m_nChannelIndex == channel.m_nChannelIndex;
                                 });
    if (it == m_vRemovedChannels.end())
        return false;
    if (it->m_nAutoIDValue == channel.m_nAutoIDValue)
        return true;
    // Another sensor sits on the channel now.
    m_vRemovedChannels.erase(it);
    return false;
}

void ZIDIBrain::ForgetRemovedChannelsOnSource(uint64_t nSourceID)
{
    std::erase_if(m_vRemovedChannels,
                  [nSourceID](const ZUZEChannelID& entry) { return entry.m_nSourceID == nSourceID; });
}

void ZIDIBrain::ForgetRemovedInterfacesAndChannels()
{
    m_vRemovedInterfaces.clear();
    m_vRemovedChannels.clear();
}

// Removes interfaces at the user's request and remembers them. Does nothing during a collection.
void ZIDIBrain::UserRemoveInterfaces(const std::vector<uint64_t>& vSourceIDs)
{
    if (m_bCollecting)
        return;
    {
        // The inner block ends this object's life before the preferences are written, so it covers
        // the removals only.
        StStopRUDActivity stopActivity;
        for (uint64_t nID : vSourceIDs)
        {
            // The order matters: after the destruction the location could no longer be looked up.
            RememberRemovedInterface(nID);
            DestroyRUDSource(nID, true);
        }
    }
    if (GPreferences* pPrefs = GApplicationServices::Get().GetPreferences())
    {
        // Built after the loop, so the removed ports are no longer in the list, and written out
        // once for all of them.
        pPrefs->m_sLastGoodAutoOpenPortNames = GetAllRUDPortsToAutoOpen();
        pPrefs->WriteApplicationPrefs();
    }
}

void ZIDIBrain::UserRemoveInterface(uint64_t nSourceID)
{
    UserRemoveInterfaces({nSourceID});
}

void ZIDIBrain::UserRemoveAllInterfaces()
{
    // The list holds placeholders too; they are destroyed like the rest, but nothing is remembered
    // for them.
    UserRemoveInterfaces(DevUZASourceIDs(kStdObjectTypeNone));
}

void ZIDIBrain::SetAppPrefs()
{
    // Only online sources are asked to set their preferences; placeholders are passed over.
    for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
    {
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->SetPrefs();
    }
}
