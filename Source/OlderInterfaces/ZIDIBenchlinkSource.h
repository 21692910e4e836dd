#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>
#include <string>
#include <vector>

class GDeviceIO;
class GPortRef;

// The source of one older interface: CH1-CH4 (CH4 also the analog output), DIG1 and DIG2, on a serial
// line or USB. Commands go out unacknowledged with a pause after each (5 ms on USB, the serial delay on a
// serial line); the last good status reply is cached under a lock that workers share. The protocol is
// Benchlink's (GBenchlinkCommon); timing and collect modes are in ZIDIBenchlinkSourceCollection.cpp,
// sensor operations in ZIDIBenchlinkSourceSensors.cpp.
class ZIDIBenchlinkSource : public ZIDISource
{
public:
    explicit ZIDIBenchlinkSource(GStdObject* pParent);
    ~ZIDIBenchlinkSource() override;

    // -- Port and device.
    int64_t InitDevice(GPortRef* pPortRef) override;
    void DeleteDevice() override;
    static GDeviceIO* CreateBenchlinkPortDevice(GPortRef* pPortRef, GStdObject* pOwner);
    void ConfigureSerialDevice(GDeviceIO* pDevice) override;
    // The free serial ports (not a balance's), then the attached USB units that no source uses (with the
    // display flag, the entry text).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);
    // --

    // -- Delays and status.
    uint64_t RUDGetWakeupTimeout() override;
    uint64_t RUDGetArchiveProtocolTimeout();
    int32_t CommandDelay() { return static_cast<int32_t>(RUDGetWakeupTimeout()); }
    // Whether a good 17-term status reply is cached afterwards.
    bool GetStatus();
    // The cached term; NaN without a full status.
    double GetLastStatusValue(uint64_t nIndex) const;
    int64_t RUDTestConnection() override;
    cppstring GetDeviceID() override;
    void SetDeviceID(const cppstring& sDeviceID) override;
    bool IsBatteryStatusOK() override;
    // --

    // -- Basic commands.
    void Wakeup() override;
    void Reset() override;
    void Stop(ZIDICollectHandler* pHandler) override;
    void PowerAlwaysOn() override;
    void SetupSensor(ZIDISensor* pSensor) override;
    void ResetChannel(unsigned long nChannelIndex, bool bForce) override;
    void SetInitialState() override;
    void SavePowerMode() override;
    void ResetAndReInit() override;
    // The power command SavePowerMode would choose now.
    std::string ChoosePowerCommand();
    // --

    // -- Channels and capabilities.
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    int64_t GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex) override;
    bool IsChannelIndexAnalog(unsigned long nChannelIndex) override;
    bool IsChannelIndexDigital(unsigned long nChannelIndex) override;
    bool IsChannelIndexAnalogOut(unsigned long nChannelIndex) override;
    uint64_t GetFirstChannelIndex() override;
    uint64_t GetLastChannelIndex() override;
    cppstring GetFullChannelName(unsigned long nChannelIndex) override;
    cppstring GetShortChannelName(uint64_t nChannelIndex) override;
    uint64_t GetSensorOrder(ZIDISensor* pSensor) override;
    bool IsAnalogOutCapable() override;
    int64_t GetAnalogOutChannelIndex() override;
    bool IsRemoteRetrievalCapable() override;
    bool IsRemoteSetupCapable() override;
    bool IsDisableSensorOnRemote() override;
    bool IsPollingForSensorsPossible() override;
    bool IsSetDeviceIDPossible() override;
    bool IsRemoteDataProtected() override;
    int64_t GetDelayedRemoteRetreivalOptions() override;
    bool IsFirmwareUpdatable() override;
    double GetRequiredFirmwareVersion() override;
    bool IsIdentifyPossible() override;
    cppstring GetFirmwareFileBaseName() override;
    cppstring GetFirmwareFileName() override;
    double GetFirmwareFileVersion() override;
    bool IsOSUpdateAvailable() override;
    void RUDSleepAfterStoppingLiveReadouts() override;
    void CopySourceAttributes(unsigned long nSourceID) override;
    // --

    // -- Messages and the document element.
    static constexpr GMsg::EMessage kGetBenchlink4Beep = static_cast<GMsg::EMessage>(19);
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void GetBenchlink4Beep();
    // The base's content and the enhanced-timing element; the source element around it is the base's.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // --

    // -- Sampling limits and collect mode (ZIDIBenchlinkSourceCollection.cpp).
    // The fastest interval for a run of that duration.
    double GetFastestPossibleDeltaT(double fDuration, bool bSampleAtZero, bool bTriggerEnabled) override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    bool IsDeltaTForceNRT(double fDeltaT) override;
    int64_t GetMaxNRTPoints() override;
    uint64_t ComputeOversampleFactorFromDelta(double fDeltaT) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    void ValidateSettings() override;
    // 0 slow real time, 1 real time, 2 stored, 3 digital real time.
    enum ECollectMode : int32_t
    {
        kCollectModeSlowRT = 0,
        kCollectModeRT = 1,
        kCollectModeNRT = 2,
        kCollectModeDigitalRT = 3,
    };
    ECollectMode ComputeCollectMode();
    void RUDCreateCollectHandler() override;
    // Deferred-command kinds beyond the base's three.
    static constexpr int32_t kCommandStartDigital = 3;
    static constexpr int32_t kCommandStopForAnalogOut = 4;
    static constexpr int32_t kCommandRestartAfterAnalogOut = 5;
    static constexpr int32_t kCommandAnalogOutChange = 6;
    void ProcessDeferredCommand(const SDeferredCommand& command) override;
    // --

    // -- Sensor operations (ZIDIBenchlinkSourceSensors.cpp).
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFullSetup) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    std::vector<uint64_t> ScanForActiveChannels();
    // The mean of the answered readings; NaN when none of the count was answered.
    void ReadChannelInputValue(uint64_t nChannelIndex, double* pValue, uint64_t nCount);
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool IsSensorPollingAllowed() override;
    void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes) override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;
    void DoAnalogOut() override;
    void StopAnalogOut() override;
    void StopDigitalOut() override;
    void SetMDUnderSampleForChannelIndex(uint64_t nChannelIndex, uint64_t nUnderSample) override;
    void Identify() override;
    // The room-temperature correction of a motion detector's mean reading.
    static double CorrectMotionDetectorReading(double fDistance, double fRoomCelsius);
    // --

    // -- Remote logging (Benchlink/ZIDIBenchlinkSourceRemote.cpp).
    bool IsRemoteSetupOK() override;
    // The remote set-up dialog for this source; true on OK.
    bool DoRemoteSetupDlg() override;
    bool DoRemoteSetup() override;
    // The texts of the remote set-up dialog, each line ended by a carriage return.
    cppstring GetRemoteInstructions() const;
    cppstring GetDescriptionForRemoteSettings();
    cppstring GetDescriptionForRemoteSensors() const;
    // From the status last read; nothing is asked of the interface.
    cppstring GetDescriptionForBatteryStatus() const;
    cppstring GetDescriptionForSensorCurrentReq() const;
    cppstring GetDescriptionForWarmUpTime() const;
    void CheckRemoteDataAvailable() override;
    void ProtectRemoteData() override;
    void ClearRemoteData() override;
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText) override;
    std::vector<ZIDISensor*> GetRemoteSensors() const;
    bool IsFirmwareBefore60627() const;
    // The program's own data list in the interface: the column descriptions of a remote run.
    int64_t SetArchivedRemoteColumnInformation(const std::vector<SRemoteColumnInfo>& vColumns);
    int64_t GetArchivedRemoteColumnInformation(std::vector<SRemoteColumnInfo>* pColumns);
    int64_t GetNumberOfDataLists(int64_t* pCount);
    int64_t CheckForSpecialDataList(int64_t n, bool* pIsOurs);
    int64_t DeleteDataList(int64_t n);
    int64_t AddDataList(int64_t nSize, double fA, double fB);
    // Polls until the interface reports its memory clean-up finished, or the time limit.
    int64_t WaitForArchiveGarbageCollect();
    int64_t WriteDataList(int64_t n, const std::vector<double>& vValues);
    int64_t GetDataListSize(int64_t n, uint64_t* pSize);
    // The interface's size is bounded: at most kMaxDataListValues values are asked for.
    int64_t GetDataListValues(int64_t n, uint64_t nCount, std::vector<double>* pValues);
    static constexpr double kfColumnListIDA = 1.23456;
    static constexpr double kfColumnListIDB = 9.87654;
    static constexpr uint64_t kMaxDataListValues = 65535;
    static constexpr int64_t kGarbageCollectLimitMs = 180000;
    static constexpr int64_t kRetrieveBlockPoints = 100;
    static constexpr int32_t kRetrieveMaxStalls = 1000;
    // --

    // Sends a command with the delay; the send's result.
    int64_t Send(const std::string& sCommand, int32_t nDelayMs);
    // Whether the port is set, the device exists and is open.
    bool IsPortUsable() const;
    // Drops what the port has received. A serial line's own clearing also drops the commands it has not
    // sent yet, so there the bytes are read and thrown away.
    void ClearInput();

    static constexpr double kfMaxSerialDelayMs = 1000;

    // -- The source's fields, in order.
    bool m_bEnhancedTiming = true;
    std::vector<double> m_vLastStatus;
    QBXMutexHandle m_hStatusMutex = nullptr;
    bool m_bPowerAlwaysOn = false;
    bool m_bAnalogOutputActive = false;
    int32_t m_nSerialCommandDelayMs = 0;
    // --
    // How long the status reply may take to come; a test of a unit that answers badly waits less.
    uint64_t m_nStatusReadTimeoutMs = 3000;

private:
    bool ReadStatusReply(std::string* pReply);
};
