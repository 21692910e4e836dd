/*
 * Provides the protocol-neutral part of a receiver engine: the answers given without a receiver,
 * the status texts and the sequence of a stored-data download. GetStoredGPSData advances that
 * download by one step per call and keeps its place in m_nDownloadPhase, while the virtual methods
 * for waypoints, routes and tracks do the work of one kind. BeginDownloadingGPSData sets the phase
 * and the record total back to zero, so that a new download starts with the waypoints.
 */
#include "GPS/GMBLGPSCore.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GPS/GMBLGPSGarminSource.h"

#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

GMBLGPSCore::GMBLGPSCore(GMBLGPSGarminSource* pSource) : m_pSource(pSource) {}

GMBLGPSCore::~GMBLGPSCore() = default;

void GMBLGPSCore::StartLiveReadouts()
{
    m_fLastValidInput = GTimeUtils::OSGetSystemClockTime();
}

void GMBLGPSCore::ResetReadPacket()
{
    m_nReadCount = 0;
    m_bInPacket = false;
}

int64_t GMBLGPSCore::TestConnection(cppstring* /*pDescription*/, double* /*pVersion*/)
{
    return -1;
}

void GMBLGPSCore::DisplayDetailsDlg()
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No details without a protocol");
}

int64_t GMBLGPSCore::UpdateLocation(SGPSLocation* /*pLocation*/, bool /*bWait*/)
{
    return -1;
}

void GMBLGPSCore::BeginDownloadingGPSData()
{
    m_nDownloadPhase = 0;
    m_nRecordsTotal = 0;
    m_fLastValidInput = GTimeUtils::OSGetSystemClockTime();
}

void GMBLGPSCore::FinishedDownloadingGPSData()
{
    // The qualified call runs this class's reset even for a derived object, so an override of
    // BeginDownloadingGPSData, which may stop a live stream, is not triggered at the end of a
    // download.
    GMBLGPSCore::BeginDownloadingGPSData();
}

int64_t GMBLGPSCore::GetWaypointData(cppstring*, uint64_t*, uint64_t*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No stored data without a protocol");
    return -1;
}

int64_t GMBLGPSCore::GetRouteData(cppstring*, uint64_t*, uint64_t*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No stored data without a protocol");
    return -1;
}

int64_t GMBLGPSCore::GetTrackData(cppstring*, uint64_t*, uint64_t*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No stored data without a protocol");
    return -1;
}

GDeviceIO* GMBLGPSCore::GetDeviceIOPtr() const
{
    return m_pSource != nullptr ? m_pSource->GetDevice() : nullptr;
}

void GMBLGPSCore::ClearMostRecentLocation()
{
    m_bHasLocation = false;
    m_MostRecentLocation.m_fLatitude = NAN;
    m_MostRecentLocation.m_fLongitude = NAN;
    m_MostRecentLocation.m_fAltitude = NAN;
}

void GMBLGPSCore::SetGetDataStatusMessage(cppstring* pStatus, const cppstring& sKind, uint64_t nCount)
{
    cppstring sText = GTextUtils::StringReplace(Text(L"IDSX_GPS_GET_DATA_STATUS"),
                                                Text(L"IDSX_GPS_GET_DATA_STATUS_TYPE_SUB"), sKind);
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_GPS_GET_DATA_STATUS_NUMBER_SUB"),
                                      GTextUtils::Size_tToCPPString(nCount));
    // The status pointer may be null; the text is then traced but not handed out.
    GUtils::Trace(sText, __FILE__, __func__, __LINE__);
    if (pStatus != nullptr)
        *pStatus = sText;
}

void GMBLGPSCore::SetStatusDoneMessage(cppstring* pStatus, const cppstring& sKind)
{
    const cppstring sText = GTextUtils::StringReplace(Text(L"IDSX_GPS_GET_DATA_DONE"),
                                                      Text(L"IDSX_GPS_GET_DATA_STATUS_TYPE_SUB"), sKind);
    GUtils::Trace(sText, __FILE__, __func__, __LINE__);
    if (pStatus != nullptr)
        *pStatus = sText;
}

cppstring GMBLGPSCore::WaypointsKindName()
{
    return Text(L"IDSX_GPS_WAYPOINTS");
}

cppstring GMBLGPSCore::RoutesKindName()
{
    return Text(L"IDSX_GPS_ROUTES");
}

cppstring GMBLGPSCore::TracksKindName()
{
    return Text(L"IDSX_GPS_TRACKS");
}

// Phases 1, 2 and 3 stand for waypoints, routes and tracks, and 0 for not started. A kind that
// answers 0 is complete, yet the caller gets 1 until the tracks are complete too, so 0 means that
// the whole download is done.
int64_t GMBLGPSCore::GetStoredGPSData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal)
{
    if (m_nDownloadPhase == 0)
        m_nDownloadPhase = 1;
    int64_t nResult = 0;
    switch (m_nDownloadPhase)
    {
    case 1:
        nResult = GetWaypointData(pStatus, pDone, pTotal);
        break;
    case 2:
        nResult = GetRouteData(pStatus, pDone, pTotal);
        break;
    case 3:
        nResult = GetTrackData(pStatus, pDone, pTotal);
        break;
    default:
        ClearMostRecentLocation();
        return 0;
    }
    // A failure goes back to phase 0, so the next call starts over with the waypoints.
    if (nResult == -1)
    {
        m_nDownloadPhase = 0;
        return -1;
    }
    if (nResult != 0)
        return nResult;
    if (m_nDownloadPhase == 3)
    {
        m_nDownloadPhase = 0;
        // The position held from before the download may be out of date by now, so it is dropped
        // and the next readout has to supply a new one.
        ClearMostRecentLocation();
        return 0;
    }
    ++m_nDownloadPhase;
    return 1;
}
