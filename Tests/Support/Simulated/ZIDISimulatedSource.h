#pragma once

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDISource.h"
#include "Support/Simulated/GSimulatedDevice.h"
#include "Support/Simulated/GSimulatedSamplingDevice.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// A scripted device source: its channels, whether it collects or reads live, the raw auto-ID of each
// channel, a simulated device made on opening, the 128-byte sensor memory of each channel (which keeps what
// is written), scripted failures of the block reads, block writes and auto-ID queries, and a record of the
// calls the sensors make of it. Online unless its port is taken away or its device closed.
class ZIDISimulatedSource : public ZIDISource
{
public:
    // What a simulated device plugged in at a location answers: its stored identity (kept when it is
    // plugged in elsewhere), its firmware version (-1: it never answers), whether its source asks to be
    // tried again, and how many connection tests it fails before it answers.
    struct SUnit
    {
        cppstring m_sIdentity;
        double m_fFirmwareVersion = 1.0;
        bool m_bTryCreationAgain = true;
        int32_t m_nSilentTests = 0;
    };

    explicit ZIDISimulatedSource(EStdObjectType eType = kStdObjectTypeSourceRUDBenchlink,
                                 GStdObject* pParent = nullptr);
    // The workers stop while this source's own members still exist.
    ~ZIDISimulatedSource() override;

    // A scripted state, or else what the collect handlers say.
    bool RUDIsCollecting() const override { return m_bCollecting || ZIDISource::RUDIsCollecting(); }
    bool RUDIsGettingLiveReadouts() const override
    {
        return m_bLiveReadouts || ZIDISource::RUDIsGettingLiveReadouts();
    }
    // One simulated collect handler for all channels, silent for as long as given before it is trouble.
    void RUDCreateCollectHandler() override;
    uint64_t m_nHandlerDeadAfterMs = 1000;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    void ProcessDeferredCommand(const SDeferredCommand& command) override;
    void Stop(ZIDICollectHandler* pHandler) override;
    GSimulatedSamplingDevice* GetSamplingDevice() const;
    // An analog sensor on the channel whose calibration passes readings through unchanged, its column
    // named "Potential"; not yet the acquisition manager's.
    static ZIDISensor* MakeIdentitySensor(const ZIDISource* pSource, uint64_t nChannel);
    // The same sensor connected: the acquisition manager's, with its column in the latest data set.
    static ZIDISensor* ConnectIdentitySensor(const ZIDISource* pSource, uint64_t nChannel);
    // From any thread.
    void SetAutoID(uint64_t nChannelIndex, int32_t nAutoID);
    // A sensor plugged into the channel by its auto-ID (negative values stand for none): both the
    // channel's own query and the identification of all channels report it.
    void PlugIn(uint64_t nChannelIndex, int32_t nAutoID);
    void Unplug(uint64_t nChannelIndex);
    struct SLoggedCommand
    {
        int32_t m_nKind = 0;
        int64_t m_nValue = 0;
        std::thread::id m_Thread;
        uint64_t m_nChannelIndex = 0;
    };
    std::vector<SLoggedCommand> LoggedCommands() const;
    // When set, every command is logged there too: a log that outlives the source.
    std::vector<SLoggedCommand>* m_pCommandLogCopy = nullptr;
    void RUDZeroSensor(uint64_t nChannelIndex) override;
    // Each request keeps its channels, in order.
    void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes) override
    {
        m_vZeroRequests.push_back(vChannelIndexes);
        ZIDISource::RUDZeroSensors(vChannelIndexes);
    }
    std::vector<std::vector<int32_t>> m_vZeroRequests;
    void CalibrationChanged(ZIDISensor* pSensor) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetFirstChannelIndex() override { return m_nFirstChannel; }
    uint64_t GetLastChannelIndex() override { return m_nLastChannel; }
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;
    // A source that looks its devices up by location is open when its device is.
    bool IsDeviceOpen() const override
    {
        return m_pUnits != nullptr ? ZIDISource::IsDeviceOpen() : m_bDeviceOpen;
    }
    // The unit at the port's location answers; without units every test succeeds.
    int64_t RUDTestConnection() override;
    cppstring GetDeviceID() override;
    bool IsTryCreationAgain() override;
    // Makes a simulated device for the port, unless told to make none or no unit is plugged in there.
    int64_t InitDevice(GPortRef* pPortRef) override;
    GSimulatedDevice* GetSimulatedDevice() const;
    cppstring GetShortChannelName(uint64_t nChannelIndex) override;
    cppstring GetFixedSensorID() override { return m_sFixedSensorID; }
    bool IsSourceCalibration() override { return m_bSourceCalibration; }

    void SetOffline() { m_PortRef.m_ePortType = kPortTypeNone; }

    // The sampling a family would answer from its device: the settings' delta-t unless one is set.
    double GetFastestPossibleDeltaT(double fDeltaT, bool, bool) override;
    uint64_t GetStartCollectionSynchDelayMs() override { return m_nSynchDelayMs; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    bool IsDeltaTForceNRT(double) override { return m_bForceNRT; }
    int64_t GetMaxNRTPoints() override { return m_nMaxNRTPoints; }
    bool CanSourceBeCalibrated() override { return m_bCanBeCalibrated; }
    bool IsAnalogOutCapable() override { return m_bAnalogOutCapable; }
    // Counts the outputs started, and keeps the settings applied, in order.
    void DoAnalogOut() override
    {
        ++m_nAnalogOutsStarted;
        m_vAppliedAnalogOut.push_back(m_AnalogOut);
    }
    std::vector<SAnalogOut> m_vAppliedAnalogOut;

    // The interface's channels from the first on, and an unpaced budget of samples (0: real time).
    std::vector<SSimulatedChannel> m_vSimulatedChannels = std::vector<SSimulatedChannel>(4);
    uint64_t m_nUnpacedBudget = 0;
    // Zero or less: the settings' delta-t.
    double m_fDeltaT = 0;
    // Zero or more: the fastest interval the family answers, in place of m_fDeltaT.
    double m_fFastestDeltaT = -1;
    uint64_t m_nSynchDelayMs = 0;
    bool m_bForceNRT = false;
    int64_t m_nMaxNRTPoints = -1;
    bool m_bCanBeCalibrated = true;
    bool m_bAnalogOutCapable = false;
    int m_nAnalogOutsStarted = 0;

    bool m_bCollecting = false;
    bool m_bLiveReadouts = false;
    uint64_t m_nFirstChannel = 1;
    uint64_t m_nLastChannel = 4;
    bool m_bDeviceOpen = true;
    cppstring m_sFixedSensorID;
    bool m_bSourceCalibration = false;
    bool m_bMakeNoDevice = false;
    // The devices plugged in, by location, when the source looks them up (the factory hook's sources).
    std::map<cppstring, SUnit>* m_pUnits = nullptr;
    std::map<uint64_t, int32_t> m_AutoIDs;
    // Auto-ID queries answer false while set.
    bool m_bFailAutoIDQueries = false;

    using Block = std::array<uint8_t, 128>;
    // Each channel's memory; a channel without one answers reads with -1.
    std::map<uint64_t, Block> m_Memory;
    // Non-zero: the next reads (or writes) fail with it, changing nothing.
    int64_t m_nReadResult = 0;
    int64_t m_nWriteResult = 0;
    // A write that reports success but leaves the memory as it was.
    bool m_bStaleWrites = false;
    // Set: a write stamps this lot code into bytes 5 and 6 and sets the checksum, as a device library may.
    bool m_bStampWrites = false;
    uint8_t m_nStampWeek = 0x07;
    uint8_t m_nStampYear = 0x26;
    // Every block written, whether kept or not, with the time-outs asked for.
    std::vector<Block> m_vWrittenBlocks;
    std::vector<int64_t> m_vReadTimeouts;
    std::vector<int64_t> m_vWriteTimeouts;
    std::vector<GProgressMonitor*> m_vWriteMonitors;
    std::vector<uint64_t> m_vZeroedChannels;
    // The IDs of the sensors that told of a change of calibration, in order.
    std::vector<uint64_t> m_vCalibrationChanges;

    // -- Battery, firmware and remote data, as a family answers them from its device.
    bool IsBatteryStatusOK() override { return m_bBatteryOK; }
    bool IsFirmwareUpdatable() override { return m_bFirmwareUpdatable; }
    double GetRequiredFirmwareVersion() override { return m_fRequiredFirmware; }
    double GetRecommendedFirmwareVersion() override { return m_fRecommendedFirmware; }
    // The newest file's version; zero or less: no file.
    double GetFirmwareFileVersion() override { return m_fFirmwareFileVersion; }
    cppstring GetFirmwareFileBaseName() override { return L"simulated_fw_*.bin"; }
    // A simulated updater that advances on the updater thread (GSimulatedFirmwareUpdater).
    GFirmwareUpdater* InstantiateFirmwareUpdater() override;
    void CheckRemoteDataAvailable() override;
    bool IsRemoteDataRaw() override { return m_bRemoteDataRaw; }

    bool m_bBatteryOK = true;
    bool m_bFirmwareUpdatable = false;
    double m_fRequiredFirmware = 0;
    double m_fRecommendedFirmware = 0;
    double m_fFirmwareFileVersion = 0;
    // The updater's outcome (an EFirmwareUpdateError) and its steps, each reported as progress.
    int32_t m_nFirmwareUpdateOutcome = 0;
    uint64_t m_nFirmwareUpdateSteps = 4;
    // While set, the updater waits before its first step; the step it has reached.
    std::atomic<bool> m_bHoldFirmwareUpdate{false};
    std::atomic<uint64_t> m_nFirmwareUpdateStep{0};
    // What CheckRemoteDataAvailable learns from the device, and how often it was asked.
    bool m_bRemoteStatusAnswered = true;
    bool m_bRemoteDataAnswer = false;
    int32_t m_nRemoteDataChecks = 0;
    bool m_bRemoteDataRaw = false;
    // --

    // -- Stored runs and remote set-up. A stored run is kept as a device keeps it: a version line, then
    // each column description in its text form, and one value list per measured column.
    struct SStoredRun
    {
        cppstring m_sName;
        cppstring m_sDescriptions;
        std::vector<std::vector<double>> m_vData;
        int64_t m_nStartTime = 0;
        // A device that stores whole documents hands over this file with the run.
        cppstring m_sFilePath;
    };
    // Stores the run; the device reports stored data when it is next asked.
    SStoredRun& StoreRun(const cppstring& sName, const std::vector<SRemoteColumnInfo>& vColumns,
                         std::vector<std::vector<double>> vData, const cppstring& sVersion = L"1.1");
    // Every stored run read back; a version it does not take or a description cut short ends the
    // retrieval with an error text naming the run.
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText) override;
    bool IsRemoteSetupOK() override { return m_bRemoteSetupOK; }
    bool DoRemoteSetupDlg() override { return m_bRemoteSetupDialogOK; }
    bool DoRemoteSetup() override
    {
        ++m_nRemoteSetups;
        return m_bRemoteSetupSucceeds;
    }
    bool IsUserMustDisconnect() override { return m_bUserMustDisconnect; }
    void CancelRemoteSetupWaitForDisconnect() override { ++m_nRemoteSetupWaitsCancelled; }
    int64_t GetDelayedRemoteRetreivalOptions() override { return m_nDelayedRetrieval; }
    bool IsMakeAvailableUIOverloaded() override { return m_bMakeAvailableOverloaded; }
    bool IsShowRemoteDocChoice() override { return m_bShowRemoteDocChoice; }
    bool IsDisableSensorOnRemote() override { return m_bDisableSensorOnRemote; }
    bool IsRemoteDataProtected() override { return m_bRemoteDataProtected; }
    void ProtectRemoteData() override { ++m_nRemoteProtects; }
    // The stored runs are gone.
    void ClearRemoteData() override;

    std::vector<SStoredRun> m_vStoredRuns;
    // Not empty: added to the error text of every retrieval.
    cppstring m_sRetrieveError;
    bool m_bRemoteSetupOK = true;
    bool m_bRemoteSetupDialogOK = true;
    bool m_bRemoteSetupSucceeds = true;
    int32_t m_nRemoteSetups = 0;
    bool m_bUserMustDisconnect = true;
    int32_t m_nRemoteSetupWaitsCancelled = 0;
    int64_t m_nDelayedRetrieval = 1;
    bool m_bMakeAvailableOverloaded = false;
    bool m_bShowRemoteDocChoice = false;
    bool m_bDisableSensorOnRemote = false;
    bool m_bRemoteDataProtected = true;
    int32_t m_nRemoteProtects = 0;
    int32_t m_nRemoteClears = 0;
    // --

private:
    mutable std::mutex m_ThreadedMutex;
    std::vector<SLoggedCommand> m_vLoggedCommands;
    std::map<uint64_t, int32_t> m_LiveAutoIDs;
};

// A source of the kind in the source factory, on a serial port and opened there (see IsDeviceOpen); null
// where there is no source factory.
template <class TSource = ZIDISimulatedSource> TSource* AddSimulatedSourceOnSerialPort(EStdObjectType eType)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    if (pServer == nullptr)
        return nullptr;
    auto* pSource = new TSource(eType);
    pServer->AddNewSource(pSource);
    pSource->m_PortRef.m_ePortType = kPortTypeSerial;
    GPortRef port = pSource->m_PortRef;
    pSource->OpenDevice(&port);
    return pSource;
}

// A source of the kind in the source factory as a found device is: opened (see IsDeviceOpen), answering with
// a firmware version, so that the start-up pass of an opened document keeps it, and with its collect handler.
template <class TSource = ZIDISimulatedSource> TSource* AddOpenedSimulatedSource(EStdObjectType eType)
{
    TSource* pSource = AddSimulatedSourceOnSerialPort<TSource>(eType);
    if (pSource == nullptr)
        return nullptr;
    pSource->m_fFirmwareVersion = 1.0;
    pSource->RUDCreateCollectHandler();
    return pSource;
}
