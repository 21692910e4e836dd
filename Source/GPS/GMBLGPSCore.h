#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <limits>
#include <vector>

class GDeviceIO;
class GMBLGPSGarminSource;

// One position of a receiver; NaN marks a value it did not give.
struct SGPSLocation
{
    double m_fLatitude = std::numeric_limits<double>::quiet_NaN();
    double m_fLongitude = std::numeric_limits<double>::quiet_NaN();
    double m_fAltitude = std::numeric_limits<double>::quiet_NaN();
    double m_fSpeed = std::numeric_limits<double>::quiet_NaN();
    double m_fDirection = std::numeric_limits<double>::quiet_NaN();
    double m_fHorizontalError = kStoredHorizontalError;

    static constexpr double kStoredHorizontalError = 99999.0;
};

// A point of the receiver's memory: a waypoint, a route point or a track point.
struct SGPSWaypoint
{
    cppstring m_sName;
    // Track points: seconds since the track's first timed point; 0 otherwise.
    int64_t m_nTime = 0;
    double m_fLatitude = std::numeric_limits<double>::quiet_NaN();
    double m_fLongitude = std::numeric_limits<double>::quiet_NaN();
    double m_fAltitude = std::numeric_limits<double>::quiet_NaN();
    double m_fSpeed = std::numeric_limits<double>::quiet_NaN();
    double m_fDirection = std::numeric_limits<double>::quiet_NaN();
    double m_fHorizontalError = SGPSLocation::kStoredHorizontalError;
};

// A stored route or track; a track's start time is the local-time Unix seconds of its first timed point.
struct SGPSRoute
{
    cppstring m_sName;
    int64_t m_nStartTime = 0;
    std::vector<SGPSWaypoint> m_vPoints;
};

// A receiver's protocol, which the serial GPS source forwards its device work to. This plain engine is the
// one without a receiver: it answers "nothing". The download of stored data runs in three kinds, one
// after the other, a bounded step per call.
class GMBLGPSCore
{
public:
    explicit GMBLGPSCore(GMBLGPSGarminSource* pSource);
    virtual ~GMBLGPSCore();
    GMBLGPSCore(const GMBLGPSCore&) = delete;
    GMBLGPSCore& operator=(const GMBLGPSCore&) = delete;

    virtual void StartLiveReadouts();
    virtual void StopLiveReadouts() {}
    virtual double FastestDTForThisInterface() { return 1.0; }
    virtual long GetBaudRate() { return 9600; }
    virtual void ResetReadPacket();
    // 0 when a receiver of the protocol answered, with its description and version.
    virtual int64_t TestConnection(cppstring* pDescription, double* pVersion);
    virtual bool CheckGPSAttached() { return false; }
    virtual bool CheckRemoteDataAvailable() { return false; }
    virtual bool IsAbleToEraseRemoteData() { return false; }
    virtual bool SupportsDetails() { return false; }
    virtual void DisplayDetailsDlg();
    virtual void BeginCollecting() {}
    // 0 with a valid position, non-zero without one, -1 when the receiver cannot be reached.
    virtual int64_t UpdateLocation(SGPSLocation* pLocation, bool bWait);
    virtual void BeginDownloadingGPSData();
    virtual void FinishedDownloadingGPSData();
    // 1 more to come, 0 this kind complete, -1 failed.
    virtual int64_t GetWaypointData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal);
    virtual int64_t GetRouteData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal);
    virtual int64_t GetTrackData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal);

    GDeviceIO* GetDeviceIOPtr() const;
    GMBLGPSGarminSource* GetSource() const { return m_pSource; }
    void ClearMostRecentLocation();
    static void SetGetDataStatusMessage(cppstring* pStatus, const cppstring& sKind, uint64_t nCount);
    static void SetStatusDoneMessage(cppstring* pStatus, const cppstring& sKind);
    // One step of the whole download, waypoints, routes, then tracks.
    int64_t GetStoredGPSData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal);

    static cppstring WaypointsKindName();
    static cppstring RoutesKindName();
    static cppstring TracksKindName();

    static constexpr uint64_t kReadBufferSize = 1000;

    bool m_bHasLocation = false;
    SGPSLocation m_MostRecentLocation;
    std::vector<SGPSWaypoint> m_vWaypoints;
    std::vector<SGPSRoute> m_vRoutes;
    std::vector<SGPSRoute> m_vTracks;
    uint8_t m_ReadBuffer[kReadBufferSize] = {};
    uint64_t m_nReadCount = 0;
    bool m_bInPacket = false;
    int32_t m_nDownloadPhase = 0;
    uint64_t m_nRecordsTotal = 0;
    // System-clock seconds.
    double m_fLastValidInput = 0.0;

protected:
    GMBLGPSGarminSource* m_pSource;
};
