#pragma once

#include "Collection/Types/GPortRef.h"
#include "Instruments/Stuntman/SRemoteColumnInfoWithID.h"
#include "Instruments/Stuntman/ZIDIBlobSource.h"
#include "Sensors/GSensorDDSRec.h"

#include <atomic>
#include <vector>

// The wireless dynamics sensor unit: force, three accelerations and altitude on fixed channels, reached
// over a classic-Bluetooth serial link in blobs. Its two force ranges (device channels 1 and 2) are
// combined into one force on channel 7; the user's choice of active sensors is kept in the unit's memory.
struct SOneRunOfRemoteData;

class ZIDIStuntmanSource : public ZIDIBlobSource
{
public:
    explicit ZIDIStuntmanSource(GStdObject* pParent);

    // -- Device and link.
    int64_t InitDevice(GPortRef* pPortRef) override;
    int64_t OpenDevice(GPortRef* pPortRef) override;
    int64_t RUDTestConnection() override;
    void Disconnect() override;
    void RUDCreateCollectHandler() override;

    // -- Blob layer.
    double GetMeasurementTickInSeconds() override { return kMeasurementTickSeconds; }
    double GetMinimumMeasurementPeriodInSeconds(int) override { return kMinimumPeriodSeconds; }
    double GetMaximumMeasurementPeriodInSeconds(int) override { return kMaximumPeriodSeconds; }
    uint64_t GetMaxNonVolatileMemAddr(int nChannel) override;
    double ConvertToVoltage(int nChannel, int nRaw, EProbeType eProbeType, bool bCalibrated) override;
    int64_t MeasurementsAvailable(int nChannel) override;
    std::vector<int32_t> ReadRawMeasurements(int nChannel, long nMax) override;
    int64_t ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                             long* pCount) override;
    int64_t GetLatestRawMeasurementAndFlushBuffer(int nChannel) override;
    int64_t ClearMeasurementBuffer(int nChannel) override;
    int64_t SetSensorMask() override;
    void ProcessMeasurementBlob(const uint8_t* pBlob) override;

    // -- Sensors and channels.
    void AddOfflineSensors() override;
    void AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetSensorOrder(ZIDISensor* pSensor) override;
    uint64_t GetFirstChannelIndex() override { return kFirstChannel; }
    uint64_t GetLastChannelIndex() override { return kForceChannel; }
    bool IsChannelBuiltIn(unsigned long) override { return true; }
    bool IsUserChooseSensorOK() override { return false; }
    bool IsUserMustDisconnect() override { return false; }
    bool IsRemoteRetrievalCapable() override { return true; }
    bool IsRemoteSetupCapable() override { return true; }
    bool IsRemoteDataRaw() override { return true; }
    bool IsTreatAsSerialForAutoOpen() override { return true; }
    void DeleteSensorInChannel(unsigned long nChannelIndex) override;
    void MatchEnabledFlagWithSensors() override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;

    // -- Live readings and zeroing.
    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes) override;

    // -- Collection.
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    bool IsBatteryStatusOK() override;

    // -- The unit.
    void Identify() override;
    cppstring GetDeviceID() override;
    void SetPortDescription(const cppstring& sDescription) override;
    bool DoRemoteSetupDlg() override;

    static cppstring GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex);
    void InitDefaultChannels();
    // 0, the memory read's error, or -1 for a record whose checksum is bad.
    int64_t InitCombinedForceSensor();
    int64_t GetUserSensorMask();
    int64_t SetUserSensorMask();
    void SetChannelCollecting(uint64_t nChannelIndex, bool bOn);
    bool StopAndClear();
    uint8_t ComputeChannelMaskFromActiveSensors();
    int32_t CombineForceMeasurements(int32_t nLowRaw, int32_t nHighRaw);
    uint16_t ConvertFromVoltage(double fVolts, int nChannel, int* pDeviceChannel, bool* pSlopeNotNegative);
    int32_t ConvertFromVoltage(double fVolts, int nChannel, EProbeType eProbeType, bool bCorrection);
    int32_t GetBusyPercentDone();
    int32_t GetCleanupPercentDone();
    bool IsDisableStop();
    // The status record (command 0x10); its error, or 0.
    int64_t GetStatus(uint8_t* pStatus, long* pBytes);
    // The firmware version in a status record's two BCD bytes (major in byte 2, minor in byte 1).
    static double FirmwareVersionFromStatus(const uint8_t* pStatus);

    bool IsChannelEnabled(uint64_t nChannel) const { return nChannel < 8 && m_bChannelEnabled[nChannel]; }
    bool IsCombinedForceReady() const { return m_bCombinedForceReady; }
    bool IsLiveRestartPending() const { return m_bLiveRestart; }

    // -- Run headers, kept in the unit's main memory below its sensor mask (ZIDIStuntmanSourceHeaders.cpp).
    // The stored headers, or the default header alone when none can be read; a damaged area is left as it
    // is and the user told once.
    void GetRemoteControlHeaders(std::vector<SRemoteColumnInfoWithID>* pvHeaders);
    // True only when the header text fitted and the unit stored it; a text too long reports its shortfall.
    bool SetRemoteControlHeaders(const std::vector<SRemoteColumnInfoWithID>& vHeaders, uint64_t* pShortfall = nullptr);
    static uint64_t GetUniqueRemoteControlHeaderID(const std::vector<SRemoteColumnInfoWithID>& vHeaders);
    static void DeleteHeader(std::vector<SRemoteColumnInfoWithID>* pvHeaders, uint64_t nHeaderID);
    static SRemoteColumnInfoWithID DefaultHeader();
    // The area's bytes for a header list; empty when the text does not fit (the shortfall then says by how much).
    static std::vector<uint8_t> EncodeHeaderArea(const std::vector<SRemoteColumnInfoWithID>& vHeaders,
                                                 uint64_t* pShortfall);
    // The header text in an area's bytes; false for an area whose checksum does not match. An erased area is
    // an empty text.
    static bool DecodeHeaderArea(const std::vector<uint8_t>& vArea, cppstring* pText);

    static constexpr uint32_t kHeaderAreaSize = 0x5FFF;

    // -- Stored runs (ZIDIStuntmanSourceRemote.cpp).
    // Every list is filled in the order of the unit's run list; false when a command failed (the lists keep
    // what came before it).
    bool EnumerateRemoteRuns(std::vector<uint32_t>* pvRunIDs, std::vector<uint64_t>* pvPoints,
                             std::vector<std::vector<int>>* pvIndexes, std::vector<double>* pvIntervals,
                             std::vector<uint64_t>* pvHeaderIDs);
    // The data channels of a run's mask, ascending; the two force ranges give the combined force.
    static std::vector<int> ComputeIndexesFromChannelMask(uint8_t nMask);
    static uint64_t ComputeBytesNeededForRemoteRun(uint64_t nPoints, const std::vector<int>& vIndexes);
    // The values a new run may hold when the stored runs take these bytes.
    static uint64_t ComputeRoomForNewRun(uint64_t nUsedBytes);
    uint64_t GetNumRemoteRuns();
    void CheckRemoteDataAvailable() override;
    bool IsRemoteSetupOK() override;
    bool DoRemoteSetup() override;
    // Shows the stored runs; in retrieve mode the chosen ones are added to the list. Either may be null.
    void DoRetrieve(bool bRetrieve, std::vector<SOneRunOfRemoteData>* pvRuns, cppstring* pText);
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText) override;
    void DeleteRemoteRuns(const std::vector<uint32_t>& vRunIDs, const std::vector<bool>& vDelete,
                          const std::vector<uint64_t>& vHeaderIDs);
    cppstring GetRemoteInstructions();
    cppstring GetDescriptionForRemoteSettings();
    cppstring GetDescriptionForRemoteSensors();
    cppstring GetDescriptionForRemoteTrigger();
    cppstring GetDescriptionForBatteryStatus();
    // Sent with the next stored-run set-up: the unit's stop button is disabled during the run.
    void SetDisableStop(bool bDisable) { m_bDisableStop = bDisable; }
    bool GetDisableStop() const { return m_bDisableStop; }

    static constexpr uint64_t kRunMemoryBytes = 0x78000;
    static constexpr uint64_t kRunBlockBytes = 3840;
    static constexpr uint64_t kRunOverheadBytes = 256;
    static constexpr uint64_t kMaxStoredRuns = 20;
    static constexpr uint64_t kPlaybackChunk = 2000;
    static constexpr int64_t kRetrieveTimeoutMicroseconds = 60000000;
    static constexpr uint32_t kSetupRecordBytes = 30;
    static constexpr long kHeaderTimeoutMs = 10000;

    // -- Discovery of units (class-wide).
    static bool ScanForCartwheelDevices(std::vector<GPortRef>* pvChosen = nullptr);
    static std::vector<cppstring> GetUnopenedPotentialDeviceNames();
    static bool GetPortRefFromDisplayName(const cppstring& sName, GPortRef* pPortRef);
    static bool GetPortRefFromLocation(const cppstring& sLocation, GPortRef* pPortRef);
    static std::vector<GPortRef*> GetBlueToothPortRefPtrs();
    static void GetUnusedPorts(bool bFlag, std::vector<cppstring>* pvNames, std::vector<int32_t>* pvTypes);
    // The manual-connect entry and the unused units as ports; the descriptions (and IDs) of the connected
    // units that hold stored runs.
    static void GetRemoteRetrievalNames(bool bFlag, std::vector<cppstring>* pvPortNames,
                                        std::vector<int32_t>* pvKinds, std::vector<cppstring>* pvDescriptions,
                                        std::vector<uint64_t>* pvSourceIDs);
    // The connected units that hold stored runs, for callers that list ports themselves.
    static void GetRemoteRetrievalNames(std::vector<cppstring>* pvDescriptions, std::vector<uint64_t>* pvSourceIDs);

    static std::vector<GPortRef> kvBluetoothPortRefs;

    static constexpr double kVoltsPerBit = 5.0 / 65536.0;
    static constexpr double kVoltsOffset = 0.0;
    static constexpr double kVoltsPerBitCombinedForce = 1.25e-9;
    static constexpr double kVoltsOffsetCombinedForce = 2.5;
    static constexpr double kNewtonsPerRawBitCombinedForce = 5e-8;
    static constexpr double kPositiveLowToHighTransitionForce = 10.0;
    static constexpr double kNegativeLowToHighTransitionForce = -10.0;
    static constexpr double kMeasurementTickSeconds = 0.001;
    static constexpr double kMinimumPeriodSeconds = 0.001;
    static constexpr double kMaximumPeriodSeconds = 65.535;
    static constexpr uint64_t kFirstChannel = 3;
    static constexpr int kLowForceChannel = 1;
    static constexpr int kHighForceChannel = 2;
    static constexpr int kForceChannel = 7;
    static constexpr unsigned long kUserSensorMaskAddress = 0x5FFF;
    static constexpr long kCommandTimeoutMs = 2000;
    static constexpr long kStopTimeoutMs = 2500;
    static constexpr int32_t kStatusBytes = 39;
    static constexpr uint8_t kStatusOverflow = 0x40;
    static constexpr uint8_t kStatusBatteryMask = 0x0C;

protected:
    int32_t DeviceChannelCount() const override;

private:
    // Channel 7 is served from the low range while the combined force is not ready.
    int ServedChannel(int nChannel) const;
    // The mean of the values waiting on the channel as a voltage; false when none are waiting.
    bool MeanVoltage(int nChannel, double* pVolts);
    int64_t RestartStream();
    // One stored run into the list: its points in chunks, its time column and its header's descriptions.
    // False on a failure that ends the retrieval; a run left out for its columns is not added.
    bool RetrieveOneRun(uint32_t nRunID, uint64_t nPoints, const std::vector<int>& vIndexes, double fInterval,
                        uint64_t nHeaderID, const std::vector<SRemoteColumnInfoWithID>& vHeaders,
                        std::vector<SOneRunOfRemoteData>* pvRuns, bool* pbAdded);
    bool IsSensorTriggerOnThisSource();

    bool m_bChannelEnabled[8] = {};
    bool m_bLiveRestart = true;
    GSensorDDSRec m_LowRangeForceRec{};
    GSensorDDSRec m_HighRangeForceRec{};
    // Read on the link's reader thread and the collect worker; set at opening under the priority mutex.
    std::atomic<bool> m_bCombinedForceReady{false};
    uint16_t m_nZeroRaw = 0;
    bool m_bPositiveSlope = false;
    bool m_bDisableStop = false;
    bool m_bToldDamagedHeaders = false;
};

// The default measurement period of live readings and zeroing, and the unit's main memory region.
inline constexpr double kfLiveReadoutZeroPeriod = 0.005;
inline constexpr int kRemoteControlHeaderChannel = -1;
