#pragma once

#include "GPS/GMBLGPSCore.h"

#include <string>
#include <vector>

// NMEA 0183 at 4800 baud: the receiver talks on its own. Positions come from "GGA" sentences; a
// waypoint transfer started on the receiver sends "WPL" waypoints and the "RTE" route naming them, in
// either order. Sentences are read alike from every two-letter talker ("$GPGGA", "$GNGGA", "$GLGGA"...).
// A reading without a fix (GGA quality 0, RMC status V) is no position: NaN. A sentence runs from '$' to
// its line feed; one whose "*hh" checksum does not match is dropped. One engine collects one transfer:
// its counters never reset.
class GMBLGPSCoreNMEA : public GMBLGPSCore
{
public:
    explicit GMBLGPSCoreNMEA(GMBLGPSGarminSource* pSource);
    ~GMBLGPSCoreNMEA() override;

    double FastestDTForThisInterface() override { return 2.0; }
    long GetBaudRate() override { return 4800; }
    int64_t TestConnection(cppstring* pDescription, double* pVersion) override;
    bool CheckGPSAttached() override;
    bool CheckRemoteDataAvailable() override;
    void BeginCollecting() override;
    int64_t UpdateLocation(SGPSLocation* pLocation, bool bWait) override;
    int64_t GetWaypointData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;
    int64_t GetRouteData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;
    int64_t GetTrackData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;

    int64_t StartNMEAData();
    // The number of sentences read from what the port holds now.
    uint64_t ReadAllAvailableNMEASentences(bool* pNewPosition);
    bool ReadNextNMEASentence(bool* pNewPosition, int64_t* pBudget);
    bool ReadOneNMEASentence(uint64_t nTimeoutMs, std::string* pSentence, int64_t* pBudget);
    bool ProcessNMEASentence(const std::string& sSentence, bool* pNewPosition);
    bool ProcessNMEAPosition(const std::string& sSentence, bool* pNewPosition);
    bool ProcessNMEARouteHeader(const std::string& sSentence);
    bool ProcessNMEAWaypoint(const std::string& sSentence);
    // An RMC sentence: its status V clears the position; its position is not read (GGA gives it).
    bool ProcessNMEAFixStatus(const std::string& sSentence, bool* pNewPosition);
    // The fields, or none when the sentence breaks the rules (a second '$', no line feed, a wrong
    // checksum).
    static std::vector<cppstring> ReadNMEASentenceParams(const std::string& sSentence);
    // Whether a "*hh" at the end matches the XOR of the bytes between '$' and '*'; true without one.
    static bool IsChecksumValid(const std::string& sSentence);
    static double NMEAPositionToReal(const cppstring& sDegrees, const cppstring& sMinutes,
                                     const cppstring& sHemisphere);
    // A device number, read the same whatever the user's decimal separator.
    static double ReadDeviceReal(const cppstring& sText);
    static void SetNMEAPreHeaderStatusMessage(cppstring* pStatus, uint64_t nCount);

    // The route of the transfer: its name and every waypoint, in order.
    void BuildRoute();
    bool IsRouteComplete() const;
    bool IsTransferComplete() const;

    static constexpr uint64_t kSentenceTimeoutMs = 200;
    static constexpr double kSilenceSeconds = 2.0;
    // The longest any wait for a position goes on.
    static constexpr double kPositionWaitSeconds = 3.0;

    bool m_bNoInput = false;
    double m_fNoInputStart = 0.0;
    uint64_t m_nPositionSentences = 0;
    uint64_t m_nRouteSentencesExpected = 0;
    uint64_t m_nRouteSentencesReceived = 0;
    uint64_t m_nRouteNames = 0;
    uint64_t m_nWaypointsReceived = 0;
    int64_t m_nNextWaypointIndex = -1;
    std::vector<SGPSWaypoint> m_vPendingWaypoints;
    cppstring m_sRouteName;
    int64_t m_nRouteStartTime = 0;
    std::vector<SGPSWaypoint> m_vRoutePoints;
};
