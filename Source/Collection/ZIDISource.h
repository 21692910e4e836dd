#pragma once

#include "Base/GQBXThread.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIOSource.h"
#include "Collection/SAnalogOut.h"
#include "Collection/Types/GPortRef.h"
#include "Collection/ZUZEChannelSensor.h"
#include "Data/SChannelReadout.h"
#include "Objects/GQBXTimer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GColumn;
class GDeviceIO;
class GFirmwareUpdater;
class GProgressMonitor;
class GUIGraph2D;
class ZIDIBrain;
class ZIDICollectHandler;
class ZIDISensor;
struct SDeferredCommand;
struct SOneRunOfRemoteData;
struct SPollingChange;
struct SRemoteColumnInfo;
struct ZUZESensorRecord;

// One heat pulser's running pulses; a channel index of all ones marks a finished entry.
struct SHeatPulserTimerInfo
{
    uint64_t m_nChannelIndex = ~uint64_t(0);
    std::unique_ptr<GQBXTimer> m_pPulseTimer;
    int64_t m_nPulsesLeft = 0;
};

// The base of every data-acquisition source: one object per connected or remembered interface. It owns
// its device connection through its base and holds its port and the neutral defaults of the operations
// that sensors call; the collect handlers and the document element come with the device classes. The
// operations that a family answers from its device are virtual.
class ZIDISource : public GDeviceIOSource
{
public:
    // Makes the auto-ID copy mutex, named after the source's ID.
    ZIDISource(EStdObjectType eType, GStdObject* pParent);
    // The collect handlers with their workers first, then heat pulsers off, the mutex and the identify
    // timer gone; the base closes and deletes the device last.
    ~ZIDISource() override;
    ZIDISource(const ZIDISource&) = delete;
    ZIDISource& operator=(const ZIDISource&) = delete;

    bool UsesLiveDataStreaming() const override;
    bool GenerateData(void* pData) override;
    // Stops the collection, then the live readouts.
    bool StopGeneratingData() override;

    // -- Collection control, fanned out to the collect handlers in list order (ZIDISourceCollection.cpp).
    // The handlers' collecting (live-reading) flag, which all of them share; false without an open device
    // or without handlers.
    virtual bool RUDIsCollecting() const;
    virtual bool RUDIsGettingLiveReadouts() const;
    // The result of the last handler prepared, -1 when none was (handlers already collecting are not).
    virtual int64_t RUDPrepareToStart();
    void RUDSynchronizedStart();
    void RUDSynchronizedStartCleanup();
    // Seconds on the collection clock, to every handler's start and latest sample time.
    void SetStartTime(double fTime);
    virtual void RUDStartCollection();
    // The handlers' starts alone: the next repeat of a repeated collection.
    void StartCollection();
    virtual void RUDStopCollection();
    // True when every handler is complete, and without handlers.
    bool IsCollectionComplete() const;
    void RepeatStop();
    // True when every handler's restart failed (a handler answering 0 succeeded), and without handlers.
    bool RepeatStart1();
    void RepeatStart2();
    // Whether some handler holds new points; a shared-data lock that times out answers false for now.
    bool RUDIsCollectedDataAvailable();
    virtual void RUDStartLiveReadouts();
    void RUDStartCalibrationLiveReadouts();
    virtual void RUDStopLiveReadouts();
    // The channel's last live readout: its column's live value while the column exists, else the value
    // kept; NaN when the channel gave none.
    double RUDGetLastReadoutForChannel(unsigned long nChannelIndex);
    // Stops at the first handler that cannot be locked; the caller unlocks all whatever the answer.
    bool LockAllSharedData(unsigned long nTimeoutMs);
    void UnlockAllSharedData();
    void ClearSharedData();
    // Events modes with a counter stop after each kept value.
    bool IsPauseAfterKeep();
    void ResumeAfterKeep();
    // The command a handler's thread takes from its queue during a collection, or the main thread at once.
    virtual void ProcessDeferredCommand(const SDeferredCommand& command);
    // A heat column gets a blank first row at the start, and a blank last row at the stop unless a pulse
    // counted there, so that it spans the whole run.
    void InitializeHeatColumnsForCollection();
    void PostProcessHeatColumnsAfterCollection();
    // --

    // -- Moving collected points into the latest data set's columns (ZIDISourceProcessing.cpp), on the
    // main thread. Every tick of a collection: each handler's points since the last tick go into the
    // columns by time, and the changes are broadcast once at the end. 0.
    virtual int64_t RUDProcessCollectedData();
    // The same pass for one handler whose worker has been joined at a stop, so that nothing it delivered
    // is lost; the shared data is left for the caller to clear.
    void ProcessCollectedDataOfStoppedHandler(ZIDICollectHandler* pHandler);
    // A continuous run's columns keep every second row; the handlers thin their own points alike.
    void CutDataInHalf(std::vector<GColumn*>& vChangedColumns, std::vector<GColumn*>& vSensorInputColumns);
    // --

    // -- Events-mode values, live readouts and sampling helpers (ZIDISourceReadouts.cpp).
    int64_t RUDProcessEWEData();
    // One tick of live readouts; the record, when given, learns of changed auto-ID values.
    int64_t RUDProcessLiveReadoutData(SPollingChange* pPollingChange);
    // The live-readout texts of the source's columns, long and short, in parallel.
    void GetLiveReadoutStrings(std::vector<cppstring>* pvLong, std::vector<cppstring>* pvShort);
    uint64_t GetNumSamplesToCollect();
    double GetEventsWithEntryDelta();
    uint64_t GetOversampleFactor();
    // The record's interval, never below what the device allows.
    double GetCollectionDeltaT(const GCollectionRecord& record, double fDeltaT, bool bForce,
                               bool bOversample);
    // --

    // -- Raw I/O over the device (ZIDISourceRawIO.cpp), from the main thread or a handler's worker. A write
    // that times out and a read that brings nothing report trouble communicating.
    virtual int64_t RUDRawBytesToInterface(void* pBuffer, unsigned long* pCount);
    virtual int64_t RUDCommandToInterface(const std::string& sCommand, int32_t nDelayMs);
    // In: the bytes wanted; out: the bytes read, at most nMax.
    virtual int64_t RUDRawBytesFromInterface(void* pBuffer, unsigned long* pCount, unsigned long nMax,
                                             long nTimeoutMs);
    virtual int64_t RUDRawBytesAvailable();
    // One byte at a time until the delimiter (kept) or nMax bytes; out: the bytes stored.
    virtual int64_t RUDRawBytesToDelimeterFromInterface(void* pBuffer, unsigned char nDelimiter,
                                                        unsigned long* pCount, unsigned long nMax,
                                                        long nTimeoutMs);
    // --

    // -- Runs a device kept away from the computer (ZIDISourceRawIO.cpp).
    // Never for a source without a port; the device is asked until it knows.
    bool IsRemoteDataAvailable();
    // The columns a remote run produces: the primary column, the remote-capable sensors' columns by
    // channel, then the calculated columns built only from those. The latest data set must exist.
    std::vector<SRemoteColumnInfo> GetRemoteColumnInformation();
    // The catalogue's ID name for the channel's auto-ID (-1 when the device cannot read it).
    cppstring GetBuiltInSensorIDNameFromChannelIndex(unsigned long nChannelIndex);
    // --

    // -- Firmware, heat pulser and control lines (ZIDISourceFirmware.cpp); their messages 325 and 372 come
    // through Message.
    // Rounded to six significant digits; the text has three places.
    void SetFirmwareVersion(double fVersion);
    // The newest file of the support folder that matches the pattern ("*" where the version stands).
    cppstring FindFirmwareFileName(const cppstring& sPattern);
    // The version of the file GetFirmwareFileName names, read by the pattern.
    double FindFirmwareFileVersion(const cppstring& sPattern);
    // The updater's thread takes the device until FinishFirmwareUpdate.
    void StartFirmwareUpdate();
    // Waits for a running updater thread to end.
    void FinishFirmwareUpdate();
    bool HasFirmwareUpdater() const { return m_pFirmwareUpdaterThread != nullptr; }
    // A pulse on each heat pulser of the source; one already pulsing queues another behind it.
    void OnHeat();
    void OnTurnHeatOff(unsigned long nChannelIndex);
    void DoHeatPulse(unsigned long nChannelIndex);
    void DoHeatOff(unsigned long nChannelIndex);
    virtual void SetSWBLineConfiguration(unsigned long nChannelIndex, unsigned long nConfiguration);
    // At once, without queuing and without stopping live readouts.
    virtual void TurnOffAllSWBLines(unsigned long nChannelIndex);
    // While collecting, queued on the first non-built-in handler for its worker; otherwise now, with live
    // readouts stopped for the moment.
    void RunDeviceCommand(SDeferredCommand command);
    // The device command kinds of heat pulsers and control lines.
    static constexpr int32_t kCommandLineConfiguration = 0;
    static constexpr int32_t kCommandPowerOn = 1;
    static constexpr int32_t kCommandPowerOff = 2;
    // --

    // Workers stopped, device closed and deleted, port type back to none: the source stays, so that its
    // interface can be matched again later.
    virtual void Disconnect();

    // -- Messages, identity, trouble and the document element (ZIDISourceDocument.cpp).
    // The identify timer's message to its source (622), no data.
    static constexpr GMsg::EMessage kIdentifyTimerFired = static_cast<GMsg::EMessage>(622);
    // 84 events-with-entry column renamed, 313 and 314 live readouts, 325 firmware update ended, 372 heat
    // pulse ended, 622 identify timer, 627 constants changed; others go to the base.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // Two seconds of identifying, during which no second identify starts.
    void StartIdentifyTimer();
    // Opened, a source on a port asks at once whether the device holds stored data.
    int64_t OpenDevice(GPortRef* pPortRef) override;
    // A fixed-sensor source in full-spectrum mode sets the collection up from its sensor's defaults.
    virtual void AddOfflineSensors();
    // The sensor the device reports on the record's channel: its ID name and auto-ID, or an empty name
    // for an auto-ID the catalogue does not know; a channel that cannot be read leaves the record alone.
    virtual void AutoIDOneChannel(ZUZEChannelSensor* pRecord);
    // The base content of the element: the object's tags, port, analog output and serial number. The
    // family's element around it is written by WriteSourceElement.
    void WriteToVODEStream(std::wostream* pOut) override;
    // A port read back has port type none: a source from a document is never connected.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The element of the source's object type around WriteToVODEStream.
    void WriteSourceElement(std::wostream* pOut);
    // The element tag of a device source type; both handheld families share one tag each; kTagStop
    // for a type without one.
    static ETagType ElementTagForType(EStdObjectType eType);
    // The type a device-source element makes when read; kStdObjectTypeNone for other tags.
    static EStdObjectType TypeForElementTag(ETagType eTag);
    // From any thread: marks the source and posts its destruction (274) to the acquisition manager,
    // unless a firmware update runs.
    void HandleTroubleCommunicating();
    // Under the auto-ID copy mutex (1000 ms); a time-out is an assertion.
    void SetAutoIDValuesCopy(const std::vector<ZUZEChannelSensor>& vValues);
    std::vector<ZUZEChannelSensor> GetAutoIDValuesCopy();
    // --

    virtual void RUDZeroSensor(uint64_t nChannelIndex);
    // Each channel in turn through RUDZeroSensor.
    virtual void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes);
    // Told after a sensor of the source changed its calibration.
    virtual void CalibrationChanged(ZIDISensor* pSensor);
    // The channel's raw auto-ID; false when it cannot be read.
    virtual bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID);
    // 0 on success, -1 for a source kind without sensor memory; a negative time-out is the source's own.
    virtual int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs);
    virtual int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                 GProgressMonitor* pMonitor, int64_t nTimeoutMs);
    virtual uint64_t GetFirstChannelIndex();
    virtual uint64_t GetLastChannelIndex();
    virtual cppstring GetShortChannelName(uint64_t nChannelIndex);
    // The ID name of the sensor built into a one-sensor source; empty when there is none.
    virtual cppstring GetFixedSensorID();
    // Whether the source calibrates its readings itself.
    virtual bool IsSourceCalibration();
    virtual void SetMDUnderSampleForChannelIndex(uint64_t nChannelIndex, uint64_t nUnderSample);
    virtual uint64_t GetSensorOrder(ZIDISensor* pSensor);
    // Whether the source's device exists and is open.
    virtual bool IsDeviceOpen() const;
    virtual cppstring GetSourceTypeName();
    virtual cppstring GetPortDescription();
    virtual void SetPortDescription(const cppstring& sDescription);

    // -- What a device family overrides (ZIDISourceDefaults.cpp): the neutral defaults.
    virtual void InitializeSource();
    virtual int64_t RUDTestConnection();
    virtual bool RUDIsAnyDeviceAccessible();
    virtual void SetInitialState();
    // Families make their handlers here and add them with RUDAddCollectHandler.
    virtual void RUDCreateCollectHandler();
    // The first handler's answer; empty without handlers.
    virtual cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect);
    virtual void SetPrefs();
    // When "IDSX_SENSOR_POLLING_ALLOWED" reads as 1.
    virtual bool IsSensorPollingAllowed();
    virtual void CopySourceAttributes(unsigned long nSourceID);
    virtual void RUDSleepAfterStoppingLiveReadouts();
    virtual int64_t RUDGetChannelType(unsigned long nChannelIndex);
    virtual void AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors);
    virtual void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag);
    virtual uint64_t RUDGetWakeupTimeout();
    // Every concrete family supplies this, the synch delay and the delta-t used; the base asserts.
    virtual double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample);
    virtual bool IsDeltaTForceNRT(double fDeltaT);
    // -1: no limit.
    virtual int64_t GetMaxNRTPoints();
    virtual uint64_t GetStartCollectionSynchDelayMs();
    virtual bool IsAnalogOutCapable();
    virtual int64_t GetAnalogOutChannelIndex();
    virtual void DoAnalogOut();
    virtual void StopAnalogOut();
    virtual void StopDigitalOut();
    virtual bool IsBatteryStatusOK();
    virtual bool IsOSUpdateAvailable();
    virtual bool IsAllSensorsMustMatchEnabledState();
    virtual void Reset();
    virtual void ResetAndReInit();
    virtual void ResetChannel(unsigned long nChannelIndex, bool bFlag);
    virtual void SetupSensor(ZIDISensor* pSensor);
    virtual void Wakeup();
    virtual bool QueryForLiveData(unsigned long nChannelIndex, double* pValue);
    virtual void Stop(ZIDICollectHandler* pHandler);
    virtual bool IsFirmwareUpdatable();
    virtual double GetRecommendedFirmwareVersion();
    virtual double GetRequiredFirmwareVersion();
    virtual GFirmwareUpdater* InstantiateFirmwareUpdater();
    virtual cppstring GetFirmwareFileBaseName();
    virtual cppstring GetFirmwareFileName();
    virtual double GetFirmwareFileVersion();
    virtual bool IsTryCreationAgain();
    virtual void SavePowerMode();
    virtual void PowerAlwaysOn();
    virtual uint64_t GetTimeIndex();
    virtual bool IsChannelIndexAnalogOut(unsigned long nChannelIndex);
    virtual bool IsChannelIndexAnalog(unsigned long nChannelIndex);
    virtual bool IsChannelIndexDigital(unsigned long nChannelIndex);
    virtual cppstring GetFullChannelName(unsigned long nChannelIndex);
    // True when the source has no fixed sensor.
    virtual bool IsUserChooseSensorOK();
    virtual bool IsChannelBuiltIn(unsigned long nChannelIndex);
    virtual bool IsConflictingSensors(unsigned long nChannelIndex, const cppstring& sIDName);
    virtual void DeleteSensorInChannel(unsigned long nChannelIndex);
    virtual bool CanSourceBeCalibrated();
    virtual int64_t GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex);
    virtual void ValidateSettings();
    virtual void FilterConversions(ZUZESensorRecord* pRecord);
    virtual void PostReadSensorConfiguration();
    virtual bool IsRemoteRetrievalCapable();
    virtual bool IsRemoteSetupCapable();
    virtual bool IsRemoteSetupOK();
    virtual bool DoRemoteSetupDlg();
    virtual bool DoRemoteSetup();
    virtual void ProtectRemoteData();
    virtual void ClearRemoteData();
    // Appends the runs the device stored; a run that cannot be read sets the error text instead.
    virtual void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText);
    virtual bool IsRemoteDataProtected();
    virtual int64_t GetDelayedRemoteRetreivalOptions();
    virtual bool IsMakeAvailableUIOverloaded();
    virtual bool IsAbleToEraseRemoteData();
    virtual bool IsUserMustDisconnect();
    virtual bool IsRemoteDataRaw();
    virtual void CancelRemoteSetupWaitForDisconnect();
    virtual bool IsShowRemoteDocChoice();
    virtual bool IsDisableSensorOnRemote();
    virtual void MatchEnabledFlagWithSensors();
    virtual void ConfigureSerialDevice(GDeviceIO* pDevice);
    // True for a serial port.
    virtual bool IsTreatAsSerialForAutoOpen();
    virtual void Identify();
    // False for USB and for an unconnected source.
    virtual bool IsGoodPortDescription();
    virtual bool IsPollingForSensorsPossible();
    virtual bool IsIdentifyPossible();
    virtual bool IsSetDeviceIDPossible();
    // The port's location.
    virtual cppstring GetDeviceID();
    virtual void SetDeviceID(const cppstring& sDeviceID);
    // Seconds between samples the device really uses for the settings.
    virtual double GetActualDeltaTUsed(const GCollectionRecord& record);
    virtual bool IsSpectrometerFullSpectrum();
    virtual void CollectionModeChanged(EUserCollectMode eOld, EUserCollectMode eNew);
    virtual void SetupSpecialSensor(ZIDISensor* pSensor, GUIGraph2D* pGraph);
    virtual double GetFirmwareVersionDivisor();
    virtual void CheckRemoteDataAvailable();
    virtual uint64_t ComputeOversampleFactorFromDelta(double fDeltaT);
    // --

    // -- The collect handlers, which the source owns, in order (ZIDISourceHandlers.cpp).
    void RUDAddCollectHandler(ZIDICollectHandler* pHandler);
    ZIDICollectHandler* RUDGetCollectHandlerPtrByIndex(unsigned long nIndex) const;
    ZIDICollectHandler* RUDGetFirstCollectHandlerPtr() const;
    // Device commands during a collection go to this one.
    ZIDICollectHandler* RUDGetFirstNonBuiltinCollectHandlerPtr() const;
    ZIDICollectHandler* RUDGetAutoIDCollectHandlerPtr() const;
    void RUDDestroyCollectHandler();
    // Every heater off and the pulse list empty. A family that carries out commands calls it in its own
    // destructor, while its ProcessDeferredCommand still runs.
    void TurnOffHeatPulsers();
    // --

    // The source's type name and port; with bForFileName without ":", "\\" and "/".
    cppstring GetDescription(bool bForFileName);
    // After a document save, each of its sensors keeps its calibration with the document.
    void UpdateAfterDocumentSave();

    // At the start of collection: each sensor's calibration prepares, and sensors that zero at collection
    // latch their next reading.
    void SetZeroAtCollection();
    // The sensors on this source, in the acquisition manager's order.
    std::vector<ZIDISensor*> GetSensors() const;

    const GPortRef& GetPortRef() const { return m_PortRef; }
    // A source of a document whose interface is not connected has no port.
    bool IsOfflinePlaceholder() const { return m_PortRef.m_ePortType == kPortTypeNone; }

    // The one-channel USB family's block time-outs, taken when a caller passes a negative one.
    static constexpr int64_t kDefaultDDSReadTimeoutMs = 5000;
    static constexpr int64_t kDefaultDDSWriteTimeoutMs = 15000;

    // -- The source's fields, in order.
    bool m_bEWELiveValuesEnabled = true;
    std::vector<ZIDICollectHandler*> m_vCollectHandlers;
    bool m_bLiveReadoutsToColumns = true;
    std::vector<SChannelReadout> m_vLastReadouts;
    bool m_bEWEDisplayRefreshed = false;
    std::vector<ZUZEChannelSensor> m_vAutoIDValuesCopy;
    GPortRef m_PortRef;
    SAnalogOut m_AnalogOut;
    cppstring m_sSerialNumber;
    uint64_t m_nSensorSetupWindowID = 0;
    bool m_bDiscardCollectedData = false;
    cppstring m_sPortDescription;
    bool m_bDisconnectedForSleep = false;
    bool m_bIdentifying = false;
    std::unique_ptr<GQBXTimer> m_pIdentifyTimer;
    QBXMutexHandle m_hAutoIDValuesCopyMutex = nullptr;
    bool m_bRemoteDataPresent = false;
    bool m_bRemoteDataStatusKnown = false;
    bool m_bRemoteDataOffered = false;
    bool m_bLowBatteryReported = false;
    bool m_bCalibrationLiveReadouts = false;
    std::atomic<bool> m_bTroubleCommunicating{false};
    double m_fFirmwareVersion = -1.0;
    cppstring m_sFirmwareVersion;
    bool m_bFirmwareUpdating = false;
    GQBXThread* m_pFirmwareUpdaterThread = nullptr;
    // Taken on the main thread when an update starts: the updater's thread reaches the manager through it.
    ZIDIBrain* m_pFirmwareUpdateManager = nullptr;
    std::vector<SHeatPulserTimerInfo> m_vHeatPulserTimers;
    bool m_bTransitory = false;
    // The device's identity at its last successful connection, by which it is found again.
    cppstring m_sRecordedDeviceID;
    // --

    static cppstring AutoIDValuesCopyMutexName(uint64_t nSourceID);

private:
    // The handlers whose shared-data locks LockAllSharedData took, which UnlockAllSharedData gives back.
    std::vector<ZIDICollectHandler*> m_vSharedDataLocked;

    // A raw read needs a buffer, a count and an open device; without the device the count becomes 0.
    bool IsReadPossible(void* pBuffer, unsigned long* pCount, const char* pFunction);
};
