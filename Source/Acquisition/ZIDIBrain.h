#pragma once

#include "Acquisition/GFirmwareUpdateWindow.h"
#include "Acquisition/SFirmwareUpdateStatus.h"
#include "Base/GQBXTimer.h"
#include "Base/SRealPoint.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GPortRef.h"
#include "Collection/SAnalogOut.h"
#include "GPS/GGoogleMaps.h"
#include "Objects/GStdObject.h"
#include "Sensors/EProbeType.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class GColumn;
class GDataSet;
class GProgressMonitor;
class GUIGraph2D;
class GTriggerRecord;
class ZIDISensor;
class ZIDISource;

// Classes of sensors that the sensor queries select; any other value selects none.
enum ESensorType : int32_t
{
    kSensorTypeAll = 0,
    // Every sensor but the digital outputs.
    kSensorTypeInput = 1,
    kSensorTypeAnalogInput = 2,
    kSensorTypeAnalogInputAndMD = 3,
    kSensorTypeAnalogInputMDAndCounters = 4,
    kSensorTypeAnalogInputFirstEight = 5,
    kSensorTypeDigitalInput = 6,
    kSensorTypeDigitalInputNotMD = 7,
    kSensorTypeDigitalInputNotMDNorCounters = 8,
    kSensorTypeUserRemote = 9,
    kSensorTypeLiveReadout = 10,
    kSensorTypeTriggerable = 11,
    kSensorTypeZeroable = 12,
    kSensorTypeUnitConversions = 13,
    kSensorTypeFakeUnitConversion = 14,
    kSensorTypeSpectrometer = 15,
    kSensorTypeSpectrometerFull = 16,
    kSensorTypeSpectrometerWave = 17,
};

// One input: a source and a channel index (-1 for none).
struct SSourceAndChannel
{
    uint64_t m_nSourceID = 0;
    int64_t m_nChannelIndex = -1;
};

// One line of the auto-ID values file: the sensors' auto-ID values, sorted, and the document they open.
struct SAutoIDFiles
{
    std::vector<int32_t> m_vSensorIDs;
    cppstring m_sFileName;
};

// The data-acquisition manager (object 4), owned by the application object: the sensors (its only
// children), the document's collection settings, and the timers that drive collection, live readouts,
// averaging and battery checks. Device sources live in the source factory and are named by ID.
class ZIDIBrain : public GStdObject
{
public:
    // The auto-ID values file in the support folder, and the folder of the documents it names.
    static constexpr wchar_t kAutoIDValuesFileName[] = L"KXAutoIDValuesToFiles.dat";
    static constexpr wchar_t kAutoIDFilesFolderName[] = L"AutoIDValuesToFiles";
    static constexpr int kLiveReadoutIntervalMs = 500;
    static constexpr int kCollectionUpdateIntervalMs = 5;
    static constexpr int kAveragingIntervalMs = 1000;
    static constexpr int kLaunchIntervalMs = 5000;
    // The sensor position of a column that belongs to no sensor.
    static constexpr uint64_t kNoSensorIndex = 4096;

    // Makes the timers (the battery timer runs from here on), the default collection settings, and
    // registers the data server's document model as a listener.
    explicit ZIDIBrain(GStdObject* pParent);
    // Stops the timers and everything running, lets go of the sensors and the sensor catalogue.
    ~ZIDIBrain() override;

    // Once at start-up: loads the sensor catalogue and the auto-ID values file, then asks the application
    // to deal with a left-over auto-save file.
    void Initialize();
    // Reads the auto-ID values file; a missing file leaves the table empty, and unusable lines are skipped.
    void LoadAutoIDFiles(const cppstring& sPath);
    const std::vector<SAutoIDFiles>& GetAutoIDFiles() const { return m_vAutoIDFiles; }

    // 282 answers whether a collection is under way, 364 whether none is; 278 starts a collection when
    // none runs and stops it otherwise; 281 is a key press that a collection waiting for a keyboard
    // trigger takes (answer 1).
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // -- Collection control (ZIDIBrainCollection.cpp).
    // 0 when the collection started, -1 when it did not; store-first stores the latest run without asking.
    int64_t StartCollection(bool bPrepare, bool bStoreFirst);
    // The refusals, the collection warning, the latest run's fate, then every collecting source prepared
    // and started together; false when the collection does not start.
    bool PrepareToStartCollection(bool bStoreFirst);
    static void SynchronizedStart(const std::vector<ZIDISource*>& vSources);
    // The 5 ms tick: incomplete sources move their points into columns; the run then stops or repeats.
    void DoCollectionUIUpdate();
    bool SetupAndStartGCDataCollection();
    // True when a stop may go ahead; the gas chromatograph asks first.
    bool CheckForElutorAndWarnOnStop();
    void DisplayTriggerWaitingMessage();
    void SetNumPlacesForTime();
    // Only one of the two display timers runs: the 500 ms one for live readouts, else the 5 ms one.
    void StartUIUpdateTimer(bool bLive);
    void StopUIUpdateTimer();
    bool IsColumnCollecting(uint64_t nColumnID) const;
    // Every source's power mode, kept before a collection and restored after it.
    static void SavePowerMode();
    void PowerAlwaysOn();
    // 1 when a keyboard trigger applies (it fires once enough pre-trigger data is in), else 0.
    int64_t OnKeyboardTrigger();
    void OnExtendCollection();
    // False when the user chose to stop after a keep.
    bool DoPauseAfterKeep();
    // --

    // -- Sources for the repeat path and the live readouts.
    // The source's collection and live readouts stop and its device closes; it stays as a placeholder.
    void DisconnectRUDSource(uint64_t nSourceID);
    // The source goes from the source factory, its sensors with it.
    void DestroyRUDSource(uint64_t nSourceID, bool bSensorSetup);
    // No firmware update runs and no online source needs one before it may collect.
    bool IsAllFirmwareUpdated() const;
    // A sensor read from a document or connected joins the manager's children, in sensor order.
    void InsertSensor(ZIDISensor* pSensor);
    // --

    // The data world's first data set marked as the latest run; the data world must exist.
    static GDataSet* GetLatestDataSetPtr();
    // The text graphs show while a collection waits for its trigger or its first data.
    cppstring GetGraphWaitingMsg() const;

    // -- Sensor queries (ZIDIBrainSensorQueries.cpp). Lists come in sensor order; a source ID of 0 means
    // every source.
    std::vector<ZIDISensor*> GetSensorPtrVector(ESensorType eType, uint64_t nSourceID) const;
    // The sensors with that ID name (empty: all).
    std::vector<ZIDISensor*> GetSensorPtrVector(const cppstring& sIDName, uint64_t nSourceID) const;
    std::vector<ZIDISensor*> GetSensorPtrVector(EProbeType eProbeType, uint64_t nSourceID) const;
    // The sensors of that family (empty: all).
    std::vector<ZIDISensor*> GetSensorFamilyPtrVector(const cppstring& sFamily, uint64_t nSourceID) const;
    uint64_t GetNumSensors(ESensorType eType, uint64_t nSourceID) const;
    uint64_t GetNumSensors(const cppstring& sIDName, uint64_t nSourceID) const;
    uint64_t GetNumSensorsInFamily(const cppstring& sFamily, uint64_t nSourceID) const;
    // Whether the sensor belongs to the class.
    bool IsSensorOfType(const ZIDISensor* pSensor, ESensorType eType) const;
    // Into sensor order: by the source's object ID, then by the source's order of its sensors. An exchange
    // sort, because the comparison leaves sensors of missing sources where they are and so orders nothing
    // strictly; a null list is fatal.
    static void SortSensorPtrs(std::vector<ZIDISensor*>* pvSensors);
    // The first child, in child order, on that source and channel.
    ZIDISensor* GetSensorForChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const;
    // The last sensor, in sensor order, that feeds the column.
    ZIDISensor* GetSensorForColumnID(uint64_t nColumnID) const;
    uint64_t GetSourceIDByDataObjectID(uint64_t nDataObjectID) const;
    // The position of the column's sensor among all sensors (a calculated column's inputs count), or
    // kNoSensorIndex.
    uint64_t GetSensorIndex(uint64_t nColumnID) const;
    std::vector<cppstring> GetSensorNames(ESensorType eType, uint64_t nSourceID) const;
    static std::vector<cppstring> GetSensorNames(const std::vector<ZIDISensor*>& vSensors);
    std::vector<double> GetSensorDefaultTrigger(ESensorType eType, uint64_t nSourceID) const;
    // Sensors of calibratable sources; a source calibrated as a whole offers its first sensor only.
    std::vector<ZIDISensor*> GetSensorsForCalibrateMenu() const;
    // Whether a column of the latest data set that shows live readouts depends on the channel's sensor.
    bool IsChannelDoingLiveReadout(uint64_t nSourceID, uint64_t nChannelIndex) const;
    // The sources that take part in the next collection; each refusing source's reply goes, one per line,
    // into the reasons text when one is given.
    std::vector<ZIDISource*> GetCollectionSourcePtrs(cppstring* pReasons);
    // --

    // -- Collection set-up (ZIDIBrainCollectionSetup.cpp).
    // The first triggerable sensor with its trigger flag set, in sensor order; (0, -1) when none.
    static SSourceAndChannel GetTriggerSourceAndChannel();
    // The trigger flag goes to the triggerable sensor on that source and channel only; (0, -1) clears all.
    static void SetTriggerSourceAndChannel(const SSourceAndChannel& sourceAndChannel);
    // Every older-interface source gets its enhanced-timing flag.
    void SetEnhancedTimingForAllBenchlinks(bool bOn);
    // Whether some (online) source with sensors is forced out of real time at the settings' delta-t.
    bool IsHaveNRTsensors();
    bool IsHaveOnlineNRTsensors();
    // Pre-trigger points times delta-t while the trigger is on, else 0.
    double GetPreTriggerTime() const;
    // Whether the collect mode records time: the time-based and chromatograph modes, selected events with
    // time, and digital events unless a drop counter is connected without a photogate.
    bool NeedsTimeColumn() const;
    // From a collect handler's thread as it adds points: once per armed run, stamps the first data and
    // posts the stamp (176) to the application.
    void TestIfNeedToSetStartTime();
    // The proposed new length of the running collection, in its time unit.
    double GetExtendCollectionTime();
    // The trigger record follows the trigger sensor; a trigger level that is no number is repaired.
    void ValidateTriggerSourceAndChannel();
    // The data-collection dialog on a copy of the settings, written back on OK: 1 when cancelled in gas
    // chromatograph mode, else 0.
    int64_t UserSetUpCollection();
    // The settings follow the connected sensors' catalogue defaults.
    void SetUpCollectionUsingSensorDefaults();
    // Seconds between samples from the dialog's rate and interval texts; 0 when neither is a number.
    static double GetDeltaTsFromDialogParams(const cppstring& sRate, const cppstring& sInterval,
                                             ETimeUnit eUnit);
    // Nothing yet: the graphs' time axes follow with the graphs' set-up for sensors.
    void SetTimeAxisForGraphs();
    // --

    // -- Primary columns (ZIDIBrainPrimaryColumns.cpp): the latest data set holds exactly those that the
    // collect mode needs, reusing what is there.
    void HandlePrimaryColumns(bool bArrange, bool bKeepNames);
    // The index must be below 3.
    SColumnHeader GetEWEColumnHeader(unsigned long nIndex) const;
    // Nothing yet: the graphs and tables for the drop counter and the table order come with their own
    // operations.
    void SetupGraphsForDropCounter(std::vector<uint64_t>* pvPageIDs);
    void ReorderColumnsInTables();
    // --

    // -- Device sources: the source factory's, in its child order, of one type (0: every type). Online
    // sources have a port and an open device; offline ones have no port.
    std::vector<uint64_t> DevUZASourceIDs(EStdObjectType eType) const;
    std::vector<uint64_t> GetOnlineRUDSourceIDs(EStdObjectType eType) const;
    std::vector<uint64_t> GetOfflineRUDSourceIDs(EStdObjectType eType) const;
    // --

    // -- The document element: "RUDBrain" with one "RUDChannel" per sensor.
    void WriteToVODEStream(std::wostream* pOut) override;
    // A "RUDChannel" element becomes a new sensor, whose columns then tell the manager of changes.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // The settings, the trigger, the sources and the latest data set, then every sensor's own trace.
    void DebugTrace() override;
    // After a document save every sensor keeps its calibration with the document.
    void UpdateAfterDocumentSave();
    // --

    // What follows the calibration dialog for a sensor with memory: when the dialog's record differs from
    // the sensor's, the checks, the write and its verification; only a verified write lets the dialog's
    // calibrations and the chosen one take over (as they also do, unwritten, after a change of
    // calibration alone). False when the operation ends without a change.
    bool ApplyCalibrationDialogMemory(ZIDISensor* pSensor, const GSensorDDSRec& dialogRecord,
                                      bool bFactoryWrite, bool bCalibrationChanged,
                                      const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                      const ZUZECalibrationRecord& chosen);
    // The device source of that ID, or null; with bAssert a missing one is a programming error.
    static ZIDISource* GetSourceByID(uint64_t nSourceID, bool bAssert);
    // The equation of a sensor's calculated column from its template: the sensor's, the time's and the
    // earlier calculated columns' names put in quoted, and a photogate's distance made a user constant.
    cppstring MakeEquationForCalcColumn(cppstring sEquation, const cppstring& sSensorColumnName,
                                        const cppstring& sDistanceUnits, const cppstring& sTimeColumnName,
                                        const std::vector<cppstring>& vCalcColumnNames, uint64_t nSourceID,
                                        unsigned long nChannelIndex);

    // -- The latest run. Storable: a latest data set that is not empty, while no collection runs unless
    // asked for even then.
    bool IsLatestDataSetStorable(bool bEvenWhileCollecting) const;
    // The latest data set's columns with their cells go to a new stored run, and the latest data set
    // empties; the run's ID, 0 when nothing was stored.
    uint64_t StoreLatestRun(bool bEvenWhileCollecting);
    // Empties every column but those the user made; the columns stay.
    void ClearLatestDataSet(bool bAnnounce);
    // The latest data set, made when there is none.
    static GDataSet* FindOrCreateLatestDataSet();
    // The run name one above the highest number in any data set's name.
    static cppstring GetNextRunName();
    // A latest data set that holds nothing but its time column goes.
    void SanityCheckLatestDataSet();
    // Whether the user is asked before the latest data is overwritten.
    bool IsDataWorthSaving() const;
    // --

    // The sensor's main column in the latest data set, taken over when it is still there, named, with the
    // current calibration's units and places, and matched to the sensor.
    void AddColumnsForSensor(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                             bool bWithPrimaryColumns);

    // The main column of the first sensor, in sensor order, on that source and channel; 0 when there is
    // none or it has no column.
    uint64_t GetDataObjectIDByChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const;

    // The first sensor, in sensor order, whose main column has that ID (0: the first sensor without
    // columns); null when none has.
    ZIDISensor* GetSensorPtrByDataObjectID(uint64_t nDataObjectID) const;
    // The display range (minimum, maximum) of the sensor whose main column has that ID; 0 to 100 for
    // any other column.
    std::pair<double, double> GetYMinAndMaxForColumn(uint64_t nColumnID) const;

    // The collection settings; with bAssert a missing record is fatal. Replaced, never edited in place, on
    // a new experiment or a closed document: fetch it each time.
    GCollectionRecord* GetCollectionRecord(bool bAssert) const;
    GTriggerRecord* GetTriggerPtr() const;
    // Fresh default settings; the settings-are-default flag goes up.
    void CreateDefaultCollectionRecord();
    // Every child goes; the children are the sensors.
    void ClearSensors();

    // -- Live readouts and averaged data (ZIDIBrainLiveReadouts.cpp).
    // True when an online device source that is not collecting is taking live readouts.
    bool IsGettingLiveReadouts() const;
    // Starts the readouts on every online source when no collection runs, the user has them switched on,
    // the strings files enable them ("IDSX_ENABLE_LIVEREADOUTS" is "ON") and no firmware is out of date.
    void StartLiveReadouts();
    void StopLiveReadouts();
    // The 500 ms tick (307).
    void DoLiveReadoutsUIUpdate();
    void UserTurnOnLiveReadouts();
    // The main window's answer to its refresh.
    int64_t UserTurnOffLiveReadouts();
    // The 1000 ms tick (311) of an averaged keep: the last tick keeps the value.
    void DoAverageDataTimer();
    void StopAverageDataTimer();
    void KeepValue();
    // Nothing yet: the automatic set-up of the live interfaces comes with its own operation.
    void AutoSetupAllLiveInterfaces(bool bForce);
    // --

    // Adds an event marker to the running collection at the time stamp in milliseconds on the clock of
    // GTimeUtils::OSGetTimeStamp (message 292 carries it too). Until collections keep their markers, the
    // times are only kept.
    void AddEventMarkerToCurrentTime(uint64_t nTimeStamp);

    // Set when a collection is prepared, cleared when it stops.
    bool m_bCollecting = false;
    // The collection is armed and no trigger has fired, by level or by key. Collect handlers' threads read
    // it; the one that finds the crossing stores the trigger time first and then clears the flag.
    std::atomic<bool> m_bWaitingForKeyboardTrigger{false};
    std::vector<uint64_t> m_vEventMarkerTimes;
    // Whether the user has live readouts switched on.
    bool m_bUserLiveReadouts = true;
    // Whether connecting a source sets up its live interfaces; off while the catalogue is empty.
    bool m_bAutoSetupLiveInterfaces = true;

    // -- What the document asks of the manager.
    // False during a collection unless the user agrees to quit.
    bool IsOKToQuit() const;
    // The collection, the live readouts, analog and digital output, the launch and auto-ID file timers.
    void StopEverything();
    void StopCollection();
    void StopAnalogOut();
    void StopDigitalOut();
    void StopLaunchTimer();
    void StopOpenAutoIDFileTimer();
    // With 0 every source's live readouts and collection, then the drop-counter calibration; else that
    // source's.
    void StopWorkerThreads(uint64_t nSourceID);
    void StopDropCounterCalibration();
    // The graph among the Cartesian graphs listed that the column should join, on its right Y axis when the
    // flag says so; null for none (ZIDIBrainGraphSuitability.cpp).
    GUIGraph2D* CheckGraphSuitability(const std::vector<uint64_t>& vGraphIDs, uint64_t nBaseColumnID,
                                      ZIDISensor* pSensor, GColumn* pColumn, bool* pbUseRightAxis) const;
    // -- Batteries, power modes, the system's sleep and wake (ZIDIBrainSleep.cpp). Before a sleep the
    // collection and live readouts stop, running firmware updates end and the devices that would not
    // survive it are disconnected; after it those still without a port go, the user hears of an
    // interrupted collection, the settings come back and the readouts start again.
    // The user is asked once per source with a weak battery whether to keep it; 0.
    int64_t CheckBatteryStatus();
    void HandleSleepDemand();
    void HandleWakeup();
    // --

    // -- Firmware updates (ZIDIBrainFirmware.cpp), each on its source's updater thread.
    // Offers the sources whose firmware is behind (0: every source) and starts the chosen updates; false
    // when updates started, true otherwise.
    bool UpdateFirmware(uint64_t nSourceID, bool bAutomatic);
    // The 300 ms tick: changed statuses are shown; once no updater runs, queued messages flow again and
    // the window, the records and the keep-awake request end.
    void CheckFirmwareUpdateProgress();
    // From the updater threads: each change is dropped when the record's mutex stays busy.
    void SetFUStatusMaxValue(uint64_t nSourceID, uint64_t nMaxValue);
    void SetFUStatusProgressValue(uint64_t nSourceID, uint64_t nValue);
    void SetFUStatusInfoText(uint64_t nSourceID, const cppstring& sText);
    // Empties the information text.
    void SetFUStatusStatusText(uint64_t nSourceID, const cppstring& sText);
    void SetFUResult(uint64_t nSourceID, EUpdateResultType eResult);
    // A copy; a fresh record when there is none or its mutex stays busy.
    SFirmwareUpdateStatus GetFUStatus(uint64_t nSourceID);
    int64_t GetFUIndex(uint64_t nSourceID);
    // The version times 100 with three places, less its first two characters; empty when not finite.
    static cppstring ConvertFirmwareVersionToString(double fVersion);
    // Platform halves of the progress window.
    void OSCreateFirmwareUpdateWindow();
    void OSAddDeviceForUpdating(uint64_t nSourceID);
    void OSDeviceUpdateStatus(const SFirmwareUpdateStatus& status);
    void OSWaitForUserToCloseUpdateWindow();
    void OSDestroyFirmwareUpdateWindow();
    std::unique_ptr<GFirmwareUpdateWindow> m_pFirmwareUpdateWindow;
    // What the last window showed, kept after it closed.
    std::vector<SFirmwareUpdateRow> m_vLastFirmwareUpdateRows;
    // --
    bool m_bCollectionInterruptedBySleep = false;
    bool m_bLiveReadoutsBeforeSleep = false;
    // -- The document chosen by the attached sensors (ZIDIBrainAutoIDFiles.cpp).
    // One auto-ID file timer at a time.
    void StartOpenAutoIDFileTimer(int nIntervalMs);
    // The timer's tick (it fires once): asks the application to open the first listed document whose
    // auto-ID values are the attached sensors'. The path asked for, empty when none matched.
    cppstring OpenAutoIDFile();
    // The sorted auto-ID values of the attached sensors, negative for sensors on digital channels.
    std::vector<int32_t> GetAttachedAutoIDValues() const;
    // --
    // A new offline device source of that type in the source factory; the document becomes modified.
    uint64_t AddOfflineSource(EStdObjectType eType);
    // Every device source goes, with its sensors.
    void UserRemoveAllInterfaces();
    // Raised and lowered by the manager's own set-up messages (305, 306).
    bool m_bAutoSetupMessagesEnabled = true;
    // Set at launch; cleared once a document is loaded (147) or a new experiment begun (148).
    bool m_bNoDocumentLoadedSinceLaunch = true;
    bool m_bNoNewExperimentSinceLaunch = true;
    // --

    // -- The manager's state, in the order of its members.
    std::atomic<uint32_t> m_nFirstDataTimeStamp{0};
    bool m_bAveraging = false;
    GQBXTimer m_AveragingTimer;
    uint64_t m_nAveragingTicksLeft = 0;
    std::unique_ptr<GProgressMonitor> m_pAveragingProgress;
    GQBXTimer m_LiveReadoutTimer;
    GQBXTimer m_CollectionUpdateTimer;
    GQBXTimer m_BatteryTimer;
    bool m_bSettingsAreDefault = false;
    // Around the reading of a document: removing a sensor leaves its columns, connecting one builds none.
    bool m_bQuietSensorChange = false;
    std::vector<std::vector<uint64_t>> m_vSavedSensorColumnIDs;
    // Seconds from the run's first row (rows a handler dropped included) to the trigger.
    std::atomic<double> m_fKeyboardTriggerTime{0.0};
    std::atomic<bool> m_bStartTimePending{false};
    double m_fCollectionEndTime = 0.0;
    bool m_bRepeat = false;
    std::array<uint64_t, GCollectionRecord::kMaxEWEColumns> m_EWEColumnIDs{};
    bool m_bSensorConflictDialogRunning = false;
    // False until start-up ends (message 328).
    bool m_bReadyForDeviceEvents = false;
    bool m_bSetupChanged = false;
    bool m_bConflictReconciliationRunning = false;
    bool m_bRemoteDataCheckPending = false;
    std::unique_ptr<GQBXTimer> m_pLaunchTimer;
    std::unique_ptr<GQBXTimer> m_pAutoIDFileTimer;
    uint64_t m_nAutoStoreCountdown = 0;
    GCollectionRecord m_SavedCollectionRecord;
    GGoogleMaps m_GoogleMaps;
    uint64_t m_nCollectionStartStamp = ~uint64_t(0);
    int32_t m_nStartOrigin = 0;
    bool m_bReportSetupChanges = true;
    bool m_bAutoSetupAfterConnect = true;
    bool m_bRemoteDataCheck = true;
    int32_t m_nAutoSetupCounter = 0;
    bool m_bOfferRecommendedFirmware = true;
    std::unique_ptr<GQBXTimer> m_pFirmwareProgressTimer;
    bool m_bCollectionInterrupted = false;
    bool m_bLiveReadoutsWereOn = false;
    SAnalogOut m_AnalogOut;
    GPortRef m_PortRef;
    // --

    // Platform half: takes the process-wide Bluetooth LE central, made on first use.
    static void OSInitBLE();

    // -- What the command table asks (ZIDIBrainCommandQueries.cpp).
    // A device source with a port carries an enabled sensor, and no replay runs.
    bool IsDoCollectOK() const;
    // Whether an updater thread runs; safe from any thread (ZIDIBrainFirmware.cpp).
    bool IsUpdatingFirmware() const;
    // Counted up when a source starts its updater thread, down as the thread's last act.
    std::atomic<int32_t> m_nFirmwareUpdatesRunning{0};
    // So far no source needs non-real-time collection.
    bool IsHaveOnlineNRTsensors() const { return false; }
    // Some device source has a port.
    bool IsOnlineSourceExist() const;
    // 0 no temperature column; 1 mixed units; 2 Celsius, 3 Fahrenheit, 4 Kelvin throughout.
    int32_t GetCurrentTemperatureSetting() const;
    // The setting the temperature switch would change to; 0 when there is nothing to switch.
    int32_t GetExpectedTemperatureSetting() const;
    // The sensors of the temperature, thermocouple and internal-temperature families, in sensor order.
    std::vector<ZIDISensor*> GetTemperatureSensors(uint64_t nSourceID) const;
    // The first device source whose description is the text, or null.
    ZIDISource* GetSourceByDescription(const cppstring& sDescription) const;
    std::vector<cppstring> GetSourceDescriptions(EStdObjectType eType) const;
    // The text names a spectrometer source.
    bool ChangeUnitsItemIsSpec(const cppstring& sText) const;
    // The enable queries 335 to 370 and the unit change 340; false for any other message.
    bool HandleCommandQuery(GMsg::EMessage eMessage, void* pData);
    // --

private:
    // The store itself, between the data server's two notices.
    uint64_t StoreLatestRunNow();
    // Every child, each asserted to be a sensor, in sensor order.
    std::vector<ZIDISensor*> GetAllSensorPtrs() const;

    std::unique_ptr<GCollectionRecord> m_pCollectionRecord;
    std::vector<SAutoIDFiles> m_vAutoIDFiles;
    // One per update started, in start order. The updater threads search the list; the main thread
    // changes it only under the list's mutex.
    std::vector<std::unique_ptr<SFirmwareUpdateStatus>> m_vFirmwareUpdateStatus;
    std::mutex m_FirmwareStatusListMutex;
    // The record's field changes under its mutex, taken for up to the time given.
    template <typename Change> void ChangeFUStatus(uint64_t nSourceID, int64_t nTimeoutMs, Change change);
};
