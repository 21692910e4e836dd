#pragma once

#include "GPS/GMBLGPSCore.h"
#include "GPS/GarminGPSPacket.h"

#include <string>

// The Garmin binary protocol: identification (product data and protocol capabilities), the PVT stream of
// live positions, the connectivity check and the download of waypoints, routes and tracks. On a serial
// port the engine frames packets itself (DLE, ID, size, data, checksum, DLE, ETX, every DLE inside
// doubled); on USB it hands them to the receiver's device in the USB packet form. All numbers on the wire
// are little-endian.
class GMBLGPSCoreGarmin : public GMBLGPSCore
{
public:
    explicit GMBLGPSCoreGarmin(GMBLGPSGarminSource* pSource);
    // Stops the PVT stream when it runs.
    ~GMBLGPSCoreGarmin() override;

    void StartLiveReadouts() override;
    void StopLiveReadouts() override;
    double FastestDTForThisInterface() override { return 1.0; }
    long GetBaudRate() override { return 9600; }
    void ResetReadPacket() override;
    int64_t TestConnection(cppstring* pDescription, double* pVersion) override;
    bool CheckGPSAttached() override;
    bool CheckRemoteDataAvailable() override;
    bool SupportsDetails() override { return true; }
    void DisplayDetailsDlg() override;
    void BeginCollecting() override;
    int64_t UpdateLocation(SGPSLocation* pLocation, bool bWait) override;
    void BeginDownloadingGPSData() override;
    void FinishedDownloadingGPSData() override;
    int64_t GetWaypointData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;
    int64_t GetRouteData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;
    int64_t GetTrackData(cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal) override;

    // The source's raw-write result: 0 when written.
    int64_t SendPacket(uint8_t nPacketID, uint64_t nCount, const uint8_t* pData);
    // Serial only: one whole, checked frame within the time-out. A frame whose size byte or checksum is
    // wrong is refused (NAK) and dropped, and the read goes on; a lone DLE inside a frame that is not
    // DLE ETX starts the next frame over the cut-off one.
    bool ReadOneGarminPacket(uint64_t nTimeoutMs, GarminGPSPacket* pPacket);
    // 0 with the next packet (serial: acknowledged unless it is a PVT record), else -1. A USB packet longer
    // than the record holds is dropped.
    int64_t WaitForNextGarminData(uint64_t nTimeoutMs, GarminGPSPacket* pPacket);
    int64_t WaitForSpecificPacketType(uint64_t nTimeoutMs, GarminGPSPacket* pPacket, uint32_t nPacketID);
    int64_t SendRequest(int32_t nCommand);
    int64_t SendCmdPacket(int32_t nCommand);
    int64_t SendProductRqstPacket();
    int64_t AckPacket(uint8_t nPacketID);
    int64_t NakPacket(uint8_t nPacketID);
    static uint8_t CalcCheckSum(uint64_t nCount, const uint8_t* pBytes);
    // The serial frame of one packet.
    static std::string FrameSerialPacket(uint8_t nPacketID, uint64_t nCount, const uint8_t* pData);
    // 0 started, 1 already running, else the send result.
    int64_t StartPVT();
    int64_t StopPVT();
    int64_t GetOnePVTRecord();
    // Whether the record holds a position; one without a 2D or 3D fix leaves every position channel NaN.
    bool ParsePVTData(const GarminGPSPacket& packet);
    bool ParsePositionData(const GarminGPSPacket& packet);
    void ParseProductData(const GarminGPSPacket& packet);
    void CreateUserReadableProtocolString(const GarminGPSPacket& packet);
    // 1 none, 0 records present, else the failure.
    int64_t CheckForAvailableDataType(int32_t nCommand);
    static double SemiToDegree(int32_t nSemicircles);
    // The receiver's seconds since 1989-12-31 00:00 UTC as Unix seconds (the two offsets are kept).
    static int64_t GPSGMTSecondsToUnixLocalSeconds(uint32_t nSeconds);
    // Forgets the kept offsets, for a changed time zone.
    static void ResetLocalTimeOffsets();
    // Appended, except that a point earlier than the last one takes its place before it.
    static void AddGarminTrackPoint(std::vector<SGPSWaypoint>* pPoints, const SGPSWaypoint& point);
    void ResetForNewRequest();
    // False when the data type is not one of 108, 109 and 110 or the record is too short.
    static bool ParseWaypoint(int32_t nDataType, const GarminGPSPacket& packet, SGPSWaypoint* pPoint);
    bool ParseD301TrackData(const GarminGPSPacket& packet, SGPSWaypoint* pPoint);

    // Packet IDs.
    static constexpr uint8_t kPidAck = 6;
    static constexpr uint8_t kPidCommand = 10;
    static constexpr uint8_t kPidTransferComplete = 12;
    static constexpr uint8_t kPidPosition = 17;
    static constexpr uint8_t kPidNak = 21;
    static constexpr uint8_t kPidRecords = 27;
    static constexpr uint8_t kPidRouteHeader = 29;
    static constexpr uint8_t kPidRouteWaypoint = 30;
    static constexpr uint8_t kPidTrackPoint = 34;
    static constexpr uint8_t kPidWaypoint = 35;
    static constexpr uint8_t kPidPVT = 51;
    static constexpr uint8_t kPidRouteLink = 98;
    static constexpr uint8_t kPidTrackHeader = 99;
    static constexpr uint8_t kPidSatellite = 114;
    static constexpr uint8_t kPidProtocolArray = 253;
    static constexpr uint8_t kPidProductRequest = 254;
    static constexpr uint8_t kPidProductData = 255;
    // Device commands.
    static constexpr int32_t kCmdAbortTransfer = 0;
    static constexpr int32_t kCmdTransferPosition = 2;
    static constexpr int32_t kCmdTransferRoutes = 4;
    static constexpr int32_t kCmdTransferTracks = 6;
    static constexpr int32_t kCmdTransferWaypoints = 7;
    static constexpr int32_t kCmdStartPVT = 49;
    static constexpr int32_t kCmdStopPVT = 50;

    // The D800 record's fix type: 0 unusable, 1 invalid, 2 and up a 2D or 3D fix.
    static constexpr uint64_t kPVTFixTypeOffset = 16;
    static constexpr uint16_t kPVTFixType2D = 2;

    static constexpr uint8_t kDLE = 0x10;
    static constexpr uint8_t kETX = 0x03;
    static constexpr uint64_t kNoiseLimit = 519;
    static constexpr int kPacketsPerCall = 25;
    static constexpr uint64_t kPacketTimeoutMs = 1000;
    // The longest any wait for a particular answer goes on while other packets keep arriving.
    static constexpr int64_t kAnswerBoundMs = 3000;
    static constexpr double kRadiansToDegrees = 57.29577951308232;

    bool m_bUSB = false;
    cppstring m_sProductDescription;
    cppstring m_sProtocolText;
    double m_fSoftwareVersion = 0.0;
    int32_t m_nWaypointDataType = 0;
    int32_t m_nRouteWaypointDataType = 0;
    bool m_bPVTRunning = false;
    double m_fLastPVTTime = 0.0;
    bool m_bLastByteWasDLE = false;
    bool m_bRequestInProgress = false;
    bool m_bRecordsHeaderSeen = false;
    bool m_bRecordOpen = false;
    int64_t m_nRecordsRemaining = -1;
    int64_t m_nFirstTrackTime = 0;
    cppstring m_sCurrentName;
    std::vector<SGPSWaypoint> m_vCurrentPoints;

private:
    enum class EKind
    {
        kWaypoints,
        kRoutes,
        kTracks,
    };
    int64_t DownloadKind(EKind eKind, cppstring* pStatus, uint64_t* pDone, uint64_t* pTotal);
    // The packet of one kind; -1 fails the download, 1 completes it, 0 goes on.
    int64_t HandleDownloadPacket(EKind eKind, const GarminGPSPacket& packet);
    void CloseOpenRecord(EKind eKind);
    // Whether the last wait brought a packet (one with ID 0 fails the wait too).
    bool m_bLastWaitHadPacket = false;
};
