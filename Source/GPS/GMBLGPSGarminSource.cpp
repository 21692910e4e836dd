/*
 * Represents one GPS receiver on a serial or USB port and hands the protocol work to an
 * exchangeable engine. InitDevice makes the port object, RUDTestConnection opens it and picks the
 * engine, and on success the collect handler is created to read through both. A plain GMBLGPSCore
 * stands in while no receiver is connected, so calls through GPSCore always have a target. The
 * latest position is shared between threads under a lock. DoRetrieveRemoteData downloads the
 * stored waypoints, routes and tracks and turns the user's choice into one run of columns.
 */
#include "GPS/GMBLGPSGarminSource.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GMBLGPSCoreGarmin.h"
#include "GPS/GMBLGPSCoreNMEA.h"
#include "GPS/GUSBGarminDevice.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "GPS/ZIDICollectHandlerGPSGarmin.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Transports/GSerialDevice.h"

#include <cmath>
#include <cwctype>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Fills in what the columns have in common, with the names and units looked up by key. The caller
// sets the flags for time, graph, base and role afterwards.
SRemoteColumnInfo Column(const wchar_t* pName, const wchar_t* pShort, const wchar_t* pUnits, int32_t nPlaces)
{
    SRemoteColumnInfo info;
    info.m_sName = Text(pName);
    info.m_sShortName = Text(pShort);
    info.m_sUnits = Text(pUnits);
    info.m_bDecimalPlaces = true;
    info.m_nPrecision = nPlaces;
    return info;
}

// Mark which column holds which coordinate, so that this need not be read from its name, which
// comes from the string resources.
constexpr int32_t kGeoRoleLatitude = 1;
constexpr int32_t kGeoRoleLongitude = 2;
constexpr int32_t kGeoRoleAltitude = 3;
} // namespace

// Starts with the plain engine, so GPSCore is usable before the first connection test.
GMBLGPSGarminSource::GMBLGPSGarminSource(GStdObject* pParent)
    : GMBLGPSSource(kStdObjectTypeSourceRUDGPSGarmin, pParent), m_pCore(std::make_unique<GMBLGPSCore>(this))
{
    SetFirmwareVersion(-1.0);
}

GMBLGPSGarminSource::~GMBLGPSGarminSource()
{
    // The workers end before the engine that they read through goes.
    RUDDestroyCollectHandler();
    m_pCore.reset();
}

// The source keeps ownership. A pointer from here is valid only until the next SetCore, so it
// should not be stored across a connection test.
GMBLGPSCore* GMBLGPSGarminSource::GPSCore() const
{
    GUtils::AssertPreamble(m_pCore != nullptr, __FILE__, __func__, __LINE__, L"No GPS engine");
    return m_pCore.get();
}

// Takes ownership of pCore and deletes the engine before it. What was known about stored data came
// from the old engine, so it is marked unknown again.
void GMBLGPSGarminSource::SetCore(GMBLGPSCore* pCore)
{
    m_pCore.reset(pCore);
    m_bRemoteDataStatusKnown = false;
}

void GMBLGPSGarminSource::SetCoreGarmin()
{
    SetCore(new GMBLGPSCoreGarmin(this));
}

void GMBLGPSGarminSource::SetCoreNMEA()
{
    SetCore(new GMBLGPSCoreNMEA(this));
}

void GMBLGPSGarminSource::SetCoreNULL()
{
    SetCore(new GMBLGPSCore(this));
}

// Chooses the port and makes its device object without opening it; RUDTestConnection does that. A
// null reference changes nothing, and a port without a type or location ends with the old device
// deleted and no new one made. The result is 0 in each case.
int64_t GMBLGPSGarminSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return 0;
    // Works on a copy, so the caller's reference keeps the general name even when a real location
    // is filled in below.
    GPortRef port = *pPortRef;
    // The general USB entry from GetUnusedPorts names no particular receiver. It is replaced by
    // the first location that is not connected yet; if there is none, the text stays as it is.
    if (port.m_sLocation == Text(L"IDSX_CONNECT_GPSGARMIN"))
    {
        ZIDIBrain* pManager = DevUZABrain(false);
        for (const cppstring& sLocation : GUSBGarminDevice::OSGetAvailableDevices())
        {
            if (pManager == nullptr || !pManager->IsDeviceConnected(sLocation))
            {
                port.m_sLocation = sLocation;
                port.m_sDisplayName = sLocation;
                break;
            }
        }
    }
    m_PortRef = port;
    DeleteDevice();
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sLocation.empty())
        return 0;
    if (m_PortRef.m_ePortType == kPortTypeUSB)
        m_pDevice = new GUSBGarminDevice(kStdObjectTypeDeviceIOUSBGarmin, this, &m_PortRef);
    else if (m_PortRef.m_ePortType == kPortTypeSerial)
        m_pDevice = new GSerialDevice(kStdObjectTypeDeviceIOSerial, this, &m_PortRef);
    return 0;
}

// Does nothing for a USB device, a null pointer or a closed port, so engines can call it without
// knowing the kind of port. If the lock cannot be had, the settings are left unchanged.
void GMBLGPSGarminSource::ConfigureSerialDevice(GDeviceIO* pDevice)
{
    auto* pSerial = dynamic_cast<GSerialDevice*>(pDevice);
    if (pSerial == nullptr || !pSerial->IsOpen() || !pSerial->LockDevice(1000))
        return;
    pSerial->m_nReadTimeoutMs = 0;
    pSerial->OSSetUpPort(kSerialParityNone, kSerialDataBits8, kSerialStopBits1);
    pSerial->OSSetBufferSize(10000);
    // The rate comes from the engine in place at this moment, for example 4800 for NMEA, so the
    // engine must be set before this call.
    pSerial->OSSetBaudRate(GPSCore()->GetBaudRate());
    pSerial->UnlockDevice();
    pSerial->ClearIO();
    // Bytes received under the old settings are gone from the port, so a sentence begun with them
    // must be forgotten too.
    GPSCore()->ResetReadPacket();
}

// Leaves the source either with a working engine and a collect handler or, on each failure, with
// the plain engine. The result is 0 for success, -1 without an open device, and otherwise what the
// engine's own test returned.
int64_t GMBLGPSGarminSource::RUDTestConnection()
{
    if (m_pDevice == nullptr)
    {
        SetCoreNULL();
        return -1;
    }
    if (!m_pDevice->IsOpen())
    {
        m_pDevice->Open(&m_PortRef);
        if (!m_pDevice->IsOpen())
        {
            SetCoreNULL();
            return -1;
        }
    }
    m_pDevice->ClearIO();
    SetCoreGarmin();
    double fVersion = -1.0;
    // Takes place before the handler exists, so the test does not share the port with a handler
    // made for this connection.
    const int64_t nResult = GPSCore()->TestConnection(&m_sReceiverDescription, &fVersion);
    if (nResult == 0)
    {
        SetFirmwareVersion(fVersion);
        RUDCreateCollectHandler();
        return 0;
    }
    SetCoreNULL();
    return nResult;
}

// Stops the data and removes the old handler before adding the new one, so two handlers never read
// the same port.
void GMBLGPSGarminSource::RUDCreateCollectHandler()
{
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerGPSGarmin(this));
}

void GMBLGPSGarminSource::AddOfflineSensors()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    // The loop runs through kLastChannel itself, and each channel gets the sensor that belongs to
    // its index.
    for (uint64_t nChannel = kFirstChannel; nChannel <= kLastChannel; ++nChannel)
        pManager->ConnectSensorToChannel(GetID(), nChannel, GetSensorIDNameFromChannelIndex(nChannel), 0, false);
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
    if (pDocument != nullptr && pDocument->IsAutomaticEnabled() && pRecord != nullptr &&
        pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pManager->SetUpCollectionUsingSensorDefaults();
}

double GMBLGPSGarminSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    return GPSCore()->FastestDTForThisInterface();
}

bool GMBLGPSGarminSource::IsAbleToEraseRemoteData()
{
    return GPSCore()->IsAbleToEraseRemoteData();
}

// May take seconds, since the NMEA engine listens for sentences before it answers. The answer
// holds until SetCore marks it unknown.
void GMBLGPSGarminSource::CheckRemoteDataAvailable()
{
    m_bRemoteDataStatusKnown = true;
    m_bRemoteDataPresent = GPSCore()->CheckRemoteDataAvailable();
}

// Starts from the previous record, so fields that the engine does not write keep their values. The
// lock is held only for the two copies and not during the read, so a slow port does not block
// threads that ask for the last position. It does not wait for news and returns true even if
// nothing was read.
bool GMBLGPSGarminSource::FetchDataFromDevice()
{
    SGPSLocation record = LastRecord();
    UpdateLocation(&record, false);
    SetLastRecord(record);
    return true;
}

// Returns a copy made under the lock, so the caller cannot see a latitude from one reading with
// the longitude of the next.
SGPSLocation GMBLGPSGarminSource::LastRecord() const
{
    std::lock_guard<std::mutex> lock(m_RecordLock);
    return m_LastRecord;
}

void GMBLGPSGarminSource::SetLastRecord(const SGPSLocation& record)
{
    std::lock_guard<std::mutex> lock(m_RecordLock);
    m_LastRecord = record;
}

// Passes the request to the engine and deals with a lost receiver. A result of -1 counts as
// trouble only for a real source with an open device; an offline placeholder has no receiver to
// lose.
int64_t GMBLGPSGarminSource::UpdateLocation(SGPSLocation* pLocation, bool bWait)
{
    const int64_t nResult = GPSCore()->UpdateLocation(pLocation, bWait);
    if (nResult == -1 && !IsOfflinePlaceholder() && m_pDevice != nullptr && m_pDevice->IsOpen())
    {
        // A running collection is asked to stop by a message, which goes out before the trouble is
        // handled.
        if (RUDIsCollecting())
            GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__,
                                         __LINE__);
        HandleTroubleCommunicating();
    }
    return nResult;
}

void GMBLGPSGarminSource::GPSStartCollect()
{
    GPSCore()->StartLiveReadouts();
}

void GMBLGPSGarminSource::StartGPSLiveReadouts()
{
    GPSCore()->StartLiveReadouts();
}

void GMBLGPSGarminSource::StopGPSLiveReadouts()
{
    GPSCore()->StopLiveReadouts();
}

// Fills two parallel lists: entry n of pKinds is the kind of port of entry n of pNames. pKinds may
// be null, pNames may not. Earlier contents are cleared, and serial ports come before USB devices.
void GMBLGPSGarminSource::GetUnusedPorts(bool bDisplayNames, std::vector<cppstring>* pNames,
                                         std::vector<int32_t>* pKinds)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No names"))
        return;
    pNames->clear();
    if (pKinds != nullptr)
        pKinds->clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    const cppstring sOlderInterface = Text(L"IDSX_BENCHLINK_USB");
    const cppstring sBalance = Text(L"IDSX_TYPE_NAME_SOURCE_RUD_OHAUSSCOUTPRO");
    for (const cppstring& sPort : GSerialDevice::OSGetAvailablePorts(false))
    {
        if (pManager != nullptr && pManager->IsDeviceConnected(sPort))
            continue;
        // Leaves out ports whose name contains the text of either of two other devices. The match
        // is on part of the name, so extra text around it does not matter.
        if (sPort.find(sOlderInterface) != cppstring::npos || sPort.find(sBalance) != cppstring::npos)
            continue;
        pNames->push_back(sPort);
        if (pKinds != nullptr)
            pKinds->push_back(kConnectSerialGarmin);
    }
    for (const cppstring& sLocation : GUSBGarminDevice::OSGetAvailableDevices())
    {
        if (pManager != nullptr && pManager->IsDeviceConnected(sLocation))
            continue;
        // With display names, two free USB receivers give two equal entries. InitDevice later
        // turns that text into the location of a free device.
        pNames->push_back(bDisplayNames ? Text(L"IDSX_CONNECT_GPSGARMIN") : sLocation);
        if (pKinds != nullptr)
            pKinds->push_back(kConnectUSBGarmin);
    }
}

// Downloads, lets the user choose and appends one run to pRuns. Nothing is appended when there is
// no data, the user cancels or the transfer fails. The status is set to the cancel text in the
// first two cases and left alone after a failure.
void GMBLGPSGarminSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pStatus)
{
    if (!GUtils::AssertPreamble(pRuns != nullptr, __FILE__, __func__, __LINE__, L"No runs"))
        return;
    GMBLGPSCore* pCore = GPSCore();
    int64_t nResult = 0;
    {
        GProgressMonitor monitor(false);
        monitor.m_sStatusText = GTextUtils::StringReplace(Text(L"IDSX_REMOTE_PROGRESS"),
                                                          Text(L"IDSX_REMOTE_PROGRESS_SUB"), GetDescription(false));
        monitor.ShowMonitor();
        pCore->BeginDownloadingGPSData();
        // Each pass is one step of the engine: 1 asks for another, and other results end the loop.
        // Data already fetched stays in the engine.
        do
        {
            cppstring sStep;
            uint64_t nDone = 0;
            uint64_t nTotal = 0;
            nResult = pCore->GetStoredGPSData(&sStep, &nDone, &nTotal);
            monitor.m_sInformationText = sStep;
            // A total of 0 means that the engine does not know it yet. The bar then keeps its
            // state, and just the text changes.
            if (nTotal != 0)
            {
                monitor.m_nMaxValue = static_cast<uint32_t>(nTotal);
                monitor.OSUpdateMaxValue();
                monitor.SetMonitorProgress(static_cast<uint32_t>(nDone));
            }
            monitor.OSUpdateMonitor();
        } while (nResult == 1);
        pCore->FinishedDownloadingGPSData();
        monitor.HideMonitor();
    }
    // Tested before the failure, so a receiver that fell silent without sending anything still
    // gets the message that there is no data.
    if (pCore->m_vWaypoints.empty() && pCore->m_vRoutes.empty() && pCore->m_vTracks.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_GPS_NO_DATA_FOR_DOWNLOAD"));
        if (pStatus != nullptr)
            *pStatus = Text(L"IDSX_CANCEL");
        return;
    }
    if (nResult == -1)
        return;
    SGPSGarminRetrieveRemoteData choice;
    // The names go in the engine's order, because the dialog's choice comes back as indexes into
    // these same lists.
    for (const SGPSWaypoint& point : pCore->m_vWaypoints)
        choice.m_vWaypointNames.push_back(point.m_sName);
    for (const SGPSRoute& route : pCore->m_vRoutes)
        choice.m_vRouteNames.push_back(route.m_sName);
    for (const SGPSRoute& track : pCore->m_vTracks)
        choice.m_vTrackNames.push_back(track.m_sName);
    if (!GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&choice))
    {
        if (pStatus != nullptr)
            *pStatus = Text(L"IDSX_CANCEL");
        return;
    }
    std::vector<SGPSWaypoint> vRows;
    std::vector<double> vNumbers;
    bool bTime = false;
    int64_t nStartTime = 0;
    // Kind 0 is waypoints, where several may be chosen. For the others, 1 is a route and the rest
    // are read as tracks, and exactly one must be chosen.
    if (choice.m_nKind == 0)
    {
        for (uint64_t nIndex : choice.m_vChosen)
        {
            if (nIndex >= pCore->m_vWaypoints.size())
                continue;
            const SGPSWaypoint& point = pCore->m_vWaypoints[nIndex];
            vRows.push_back(point);
            const double fNumber = GTextUtils::CPPStringToReal(point.m_sName);
            // A name that starts with a digit is used as its number, so waypoint "12" plots at 12.
            // Others get their place in the list counted from 1: "HOME" at index 4 becomes 5.
            vNumbers.push_back(std::isfinite(fNumber) && !point.m_sName.empty() &&
                                       std::iswdigit(point.m_sName[0])
                                   ? fNumber
                                   : static_cast<double>(nIndex + 1));
        }
    }
    else
    {
        const std::vector<SGPSRoute>& vList = choice.m_nKind == 1 ? pCore->m_vRoutes : pCore->m_vTracks;
        const bool bOne = choice.m_vChosen.size() == 1 && choice.m_vChosen.front() < vList.size();
        if (!GUtils::AssertPreamble(bOne, __FILE__, __func__, __LINE__, L"One route or track is chosen"))
            return;
        const SGPSRoute& chosen = vList[choice.m_vChosen.front()];
        // Copies the points, so the rows no longer depend on the engine's lists.
        vRows = chosen.m_vPoints;
        // Only a track with a known start gets a time column. A route is a plan and carries no
        // times worth plotting.
        if (choice.m_nKind == 2 && chosen.m_nStartTime > 0)
        {
            bTime = true;
            nStartTime = chosen.m_nStartTime;
        }
    }
    SOneRunOfRemoteData run;
    // Data and columns are pushed in pairs, so the same index must describe both. A timed track
    // gives time, latitude, longitude and altitude; waypoints have their number in place of the
    // time, and a route has just the three coordinates.
    if (bTime)
    {
        SRemoteColumnInfo info = Column(L"IDSX_TIME", L"IDSX_SHORT_TIME", L"IDSX_SECONDS_ABBREVIATION", 0);
        info.m_bTime = true;
        std::vector<double> vTimes;
        for (const SGPSWaypoint& point : vRows)
            vTimes.push_back(static_cast<double>(point.m_nTime));
        run.m_vData.push_back(vTimes);
        run.m_vColumns.push_back(info);
    }
    if (choice.m_nKind == 0)
    {
        run.m_vData.push_back(vNumbers);
        run.m_vColumns.push_back(Column(L"IDSX_WAYPOINT", L"IDSX_WAYPOINT_SHORT", L"IDSX_WAYPOINT_UNITS", 0));
    }
    std::vector<double> vLatitudes;
    std::vector<double> vLongitudes;
    std::vector<double> vAltitudes;
    // One pass fills the three lists, so row n of each column belongs to the same point. A
    // coordinate that is NaN keeps its row and does not shift the others.
    for (const SGPSWaypoint& point : vRows)
    {
        vLatitudes.push_back(point.m_fLatitude);
        vLongitudes.push_back(point.m_fLongitude);
        vAltitudes.push_back(point.m_fAltitude);
    }
    // Five decimal places of a degree are about one metre on the ground, while altitude is shown
    // in whole units.
    SRemoteColumnInfo latitude = Column(L"IDSX_LATITUDE", L"IDSX_LATITUDE_SHORT", L"IDSX_LATITUDE_UNITS", 5);
    latitude.m_bGraph = true;
    latitude.m_nGeoRole = kGeoRoleLatitude;
    SRemoteColumnInfo longitude =
        Column(L"IDSX_LONGITUDE", L"IDSX_LONGITUDE_SHORT", L"IDSX_LONGITUDE_UNITS", 5);
    // Longitude is the base column and latitude the graphed one, so the plot looks like a map with
    // east to the right.
    longitude.m_bBase = true;
    longitude.m_nGeoRole = kGeoRoleLongitude;
    SRemoteColumnInfo altitude = Column(L"IDSX_ALTITUDE", L"IDSX_ALTITUDE_SHORT", L"IDSX_ALTITUDE_UNITS", 0);
    altitude.m_nGeoRole = kGeoRoleAltitude;
    run.m_vData.push_back(vLatitudes);
    run.m_vColumns.push_back(latitude);
    run.m_vData.push_back(vLongitudes);
    run.m_vColumns.push_back(longitude);
    run.m_vData.push_back(vAltitudes);
    run.m_vColumns.push_back(altitude);
    run.m_sName = GetDescription(false);
    // Stays 0 unless a track with a known start time was chosen.
    run.m_nStartTime = nStartTime;
    // Appends, so runs already in the caller's list are kept.
    pRuns->push_back(std::move(run));
}
