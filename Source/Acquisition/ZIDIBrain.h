#pragma once

#include "Acquisition/GFirmwareUpdateWindow.h"
#include "Acquisition/SFirmwareUpdateStatus.h"
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/ZUZEChannelSetup.h"
#include "Base/SRealPoint.h"
#include "Base/SStdIDPair.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/SAnalogOut.h"
#include "Collection/Types/GPortRef.h"
#include "Collection/ZUZEChannelSensor.h"
#include "Dialogs/Devices/ECalibrationSubPage.h"
#include "GPS/GGoogleMaps.h"
#include "Objects/GQBXTimer.h"
#include "Objects/GStdObject.h"
#include "Sensors/EProbeType.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/SConflictMatch.h"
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
namespace Lumo
{
class BLECentral;
}
struct SColumnMatch;
struct SColumnDataChange;
class GDataWorld;
class GPage;
class GProgressMonitor;
class GUIGraph2D;
class GTriggerRecord;
struct SSensorUnitsChange;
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

// The kinds of device the connect menu offers.
enum EConnectTypes : int32_t
{
    kConnectSerialBenchlink = 0,
    kConnectSerialOhaus = 1,
    kConnectUSBBenchlink = 2,
    kConnectHopper = 3,
    kConnectElutor = 4,
    kConnectUSBDirectTemp = 5,
    kConnectMonocle = 6,
    kConnectOhausFTDI = 7,
    kConnectOhausFTDIX = 8,
    kConnectSpectrometer = 9,
    kConnectSerialGarmin = 10,
    kConnectUSBGarmin = 11,
    kConnectStuntman = 12,
    kConnectProbebox = 13,
    kConnectTrekpad = 14,
    kConnectTrekpadMini = 15,
    kConnectTrekpadTwo = 16,
    kConnectTrekpadStream = 17,
    kConnectQGPS = 18,
    kConnectWattsUp = 19,
    kConnectNothing = 20,
    kConnectTrekpadStreamBluetooth = 21,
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
    // One list of channel results per online source, in source order.
    using ChannelSensorLists = std::vector<std::vector<ZUZEChannelSensor>>;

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

    // -- Creating, connecting and destroying device sources (ZIDIBrainSources.cpp).
    // A source of the type on the port, connected when the port is one, named, sorted among the others
    // and given its sensor-setup window; 0 when a source already has the port.
    uint64_t CreateRUDSource(EStdObjectType eType, GPortRef portRef);
    // 0 connected, -1 not.
    int64_t ConnectRUDSource(uint64_t nSourceID);
    // The source's collection and live readouts stop and its device closes; it stays as a placeholder.
    void DisconnectRUDSource(uint64_t nSourceID);
    // Disconnected, off the trigger, without its sensors, gone with its sensor-setup window.
    void DestroyRUDSource(uint64_t nSourceID, bool bSensorSetupChanged);
    void DestroyAllRUDSources();
    void DestroyTransitorySources();
    // The connect menu's choice: the source made on the named port, the user asked again on failure; 0
    // when none was made.
    uint64_t AddOnlineSource(const cppstring& sName, EConnectTypes eConnectType);
    void AddOnlineSourceOrCheckForRemoteData(uint64_t nIndex, EStdObjectType eType);
    // A source of the type the user adds without its device, and its sensor-setup window shown.
    uint64_t UserAddOfflineSource(EStdObjectType eType);
    uint64_t GetSourceIDByIndex(uint64_t nIndex) const;
    std::vector<uint64_t> DevUZASourceRemoteSetupCapableIDs(EStdObjectType eType) const;
    std::vector<GPortRef> DevUZAPortRefs() const;
    bool IsOfflineSourceExist() const;
    // The interfaces and channels the user removed, until the next start-up pass. A channel's identified
    // sensor is not set up again while it stays attached.
    void RememberRemovedInterface(uint64_t nSourceID);
    bool IsInterfaceWasPreviouslyRemoved(const cppstring& sLocation) const;
    // True, and forgotten, when the location was remembered.
    bool IsRemovedInterfaceReCreated(const cppstring& sLocation);
    void RememberRemovedChannel(const ZUZEChannelID& channel);
    // A remembered channel now holding another sensor is forgotten and answers false.
    bool IsChannelWasPreviouslyRemoved(const ZUZEChannelID& channel);
    void ForgetRemovedChannelsOnSource(uint64_t nSourceID);
    void ForgetRemovedInterfacesAndChannels();
    // Refused while collecting; the remaining sources' auto-open list is kept in the preferences.
    void UserRemoveInterfaces(const std::vector<uint64_t>& vSourceIDs);
    void UserRemoveInterface(uint64_t nSourceID);
    void SetAppPrefs();
    // --

    // -- Finding devices and their arrival and removal (ZIDIBrainDevices.cpp).
    // The source type for the port, 0 when none; an FTDI port may be renamed.
    EStdObjectType DetermineSourceTypeFromPortRef(GPortRef* pPortRef);
    ZIDISource* GetSourceByPortRef(const GPortRef& portRef) const;
    bool IsDeviceConnected(const cppstring& sDisplayName) const;
    // The attached USB devices of the vendor and product, as the USB layer lists them.
    static uint64_t OSCountUSBDevices(uint32_t nVendorID, uint32_t nProductID);
    // "type name;location;" for every source that reopens like a serial port.
    cppstring GetAllRUDPortsToAutoOpen() const;
    // The start-up pass: the auto-open list, the USB devices, and sources that never answered dropped.
    void InitAndConnect();
    // Create mode at start-up; after wake a device's identity finds its old source.
    void ConnectOrCreateUSBDevices(bool bCreate);
    void ConnectOrCreateWirelessDevices(bool bUnused);
    // 329, 330 and 332, 533, 647 and 274.
    void HandleDeviceArrived(const GPortRef* pPortRef);
    void HandleDeviceRemoved(GMsg::EMessage eMessage, const GPortRef* pPortRef);
    void UpdateNoInterfacesHint();
    // The hint's resource key for the kinds of interface online.
    const wchar_t* GetNoInterfacesHintKey() const;
    void WarnLowWirelessBattery(const GPortRef* pPortRef);
    // A wireless sensor that arrived paired and low on battery is warned about (647 queued).
    void CheckWirelessBatteryOnArrival(const cppstring& sIdentifier);
    // The run stops, keeping what was collected; the user hears once which interface stopped answering,
    // then the source goes.
    void HandleSourceTrouble(uint64_t nSourceID);
    // Off at launch; on after the first start-up pass.
    static bool s_bReopenBluetoothDevices;
    // --

    // -- Sources for the repeat path and the live readouts.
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
    // How many sensors pass the test, and whether a sensor of the type does: asked in no order, with no
    // list made.
    uint64_t GetNumSensors(bool (*pTest)(const ZIDISensor&)) const;
    bool AnySensorOfType(ESensorType eType, bool (*pTest)(const ZIDISensor&)) const;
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
    // The rows that a pre-trigger time holds at that spacing, the product's rounding taken back.
    static uint64_t GetPreTriggerRows(double fPreTriggerTime, double fDeltaT);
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
    // --

    // -- Primary columns (ZIDIBrainPrimaryColumns.cpp): the latest data set holds exactly those that the
    // collect mode needs, reusing what is there.
    void HandlePrimaryColumns(bool bArrange, bool bKeepNames);
    // The index must be below 3.
    SColumnHeader GetEWEColumnHeader(unsigned long nIndex) const;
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

    // The main column of the first sensor, in sensor order, on that source and channel; 0 when there is
    // none or it has no column.
    uint64_t GetDataObjectIDByChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const;

    // The first sensor, in sensor order, whose main column has that ID (0: the first sensor without
    // columns); null when none has.
    ZIDISensor* GetSensorPtrByDataObjectID(uint64_t nDataObjectID) const;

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
    // The latest data set's columns of each sensor that is not read live, and those computed from them,
    // keep no live value, which no readout would replace: each one dropped is told (104) as a readout is.
    void ClearLiveValuesNotReadLive();
    // The 1000 ms tick (311) of an averaged keep: the last tick keeps the value.
    void DoAverageDataTimer();
    void StopAverageDataTimer();
    // --

    // -- Keeps and event markers (ZIDIBrainKeep.cpp).
    // A keep (291): at once, or at the end of an averaging period with its progress window.
    void UserKeepLastValue();
    // One row in the event modes: the typed entries or the event number, then every input sensor's live
    // value; the sources hold their data back meanwhile and resume as they ask.
    void KeepValue();
    // An event marker on the latest data set at the row closest to the time stamp (milliseconds on the
    // clock of GTimeUtils::OSGetTimeStamp), while a collection runs; message 292 carries it too.
    void AddEventMarkerToCurrentTime(uint64_t nTimeStamp);
    void AddEventTagForCurrentSelection();
    // --

    // Set when a collection is prepared, cleared when it stops.
    bool m_bCollecting = false;
    // The collection is armed and no trigger has fired, by level or by key. Collect handlers' threads read
    // it; the one that finds the crossing stores the trigger time first and then clears the flag.
    std::atomic<bool> m_bWaitingForKeyboardTrigger{false};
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

    // -- The launch delay and the manager's own rows (ZIDIBrainRouting.cpp).
    // After a document is read or a new experiment begun: the sources re-read their sensors, the page
    // fills the window, and the launch timer starts.
    void StartLaunchDelay();
    // The first launch tick: the timer goes, automatic set-up is allowed again, and the application is
    // asked to activate a table when nothing on the current page is selected.
    void OnLaunchTimerTick();
    // Every source pulses its heat pulsers.
    void HeatAllSources();
    // The trigger level follows its user constant; retried later while a source's shared data is busy.
    void MathConstantsChanged();
    // The document's switch that shows the data-mark button (the one message 619 turns on).
    static bool IsShowDataMarkSwitchOn();
    // With 0 every source's live readouts and collection, then the drop-counter calibration; else that
    // source's.
    void StopWorkerThreads(uint64_t nSourceID);

    // -- Zeroing (ZIDIBrainZeroing.cpp). Nothing happens while a collection runs; live readouts pause
    // meanwhile, and when they were not running the current page's meters hear of the zeroed inputs (625).
    // The user picks among the zeroable sensors of online sources, those zeroed last time preselected.
    void ZeroAllSensors();
    // Each source zeroes its own listed channels, in list order, in one call.
    static void ZeroSensors(const std::vector<ZIDISensor*>& vSensors);
    // The sensor on the pair's channel; a null pair zeroes nothing.
    void ZeroSingleSensor(const SSourceAndChannel* pPair);
    // --

    // -- Calibration (ZIDIBrainCalibration.cpp).
    // The calibration dialog for the sensor on the channel, with the sources' live-readout display off
    // meanwhile; what the user chose is applied on OK to an input sensor. A memory that may not be written,
    // or does not read back as written, ends it without applying anything.
    void UserCalibrateSensor(uint64_t nSourceID, uint64_t nChannelIndex, bool bInformationFirst,
                             ECalibrationSubPage eSubPage);
    // 345 to 347: a drop counter, a spectrometer or any other sensor on the channel; nothing without one.
    void CalibrateSensorOnChannel(GMsg::EMessage eMessage, const SSourceAndChannel& input);
    // The drop counter's dialog; on OK its calibration becomes the drops per mL chosen.
    void DoDropCounterCalibration(uint64_t nSourceID, uint64_t nChannelIndex);
    // The dialog's counting run: the source alone collects digital events until the stop, which brings the
    // collect mode back.
    void StartDropCounterCalibration(uint64_t nSourceID, uint64_t nChannelIndex);
    // Harmless when no run is active.
    void StopDropCounterCalibration();
    // The drops counted since the last call; 0 when the handler's data cannot be taken within 10 ms, the
    // drops then waiting for the next call.
    int64_t GetDropCounterNumDrops();
    void DoSpectrometerCalibration(uint64_t nSourceID);
    // Every spectrometer source's choice of wavelengths.
    static void OnToolbarSpectrometer();
    bool m_bDropCalibrationRunning = false;
    int32_t m_nSavedCollectMode = -1;
    uint64_t m_nDropCalibrationSourceID = 0;
    uint64_t m_nDropCalibrationChannel = ~uint64_t(0);
    // --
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
    // A new offline device source of that type, its fixed sensor on channel 1 once sensors connect; the
    // document becomes modified.
    uint64_t AddOfflineSource(EStdObjectType eType);
    // Every device source goes, with its sensors, as the user asked.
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
    std::vector<cppstring> m_vRemovedInterfaces;
    std::vector<ZUZEChannelID> m_vRemovedChannels;
    // Sources renumbered while a document was read, for their sensors to follow.
    std::vector<SStdIDPair> m_vSourceIDChanges;
    // --

    // Platform half: the process-wide Bluetooth LE central, made on first use.
    static Lumo::BLECentral* OSInitBLE();
    // Platform half: the application's pending USB hot-plug notices are processed now.
    static void OSCheckUSBNotifications();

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
    // Every temperature sensor and temperature column switches to the setting's next units.
    void ChangeThermometerUnits();
    // Messages 340 and 426 (ZIDIBrainTemperature.cpp), recorded for undo; false, changing nothing, while a
    // collection runs.
    bool UserChangeSensorUnits(const SSensorUnitsChange& change);
    bool UserSwitchTemperatureUnits();
    // The first device source whose description is the text, or null.
    ZIDISource* GetSourceByDescription(const cppstring& sDescription) const;
    std::vector<cppstring> GetSourceDescriptions(EStdObjectType eType) const;
    // The text names a spectrometer source.
    bool ChangeUnitsItemIsSpec(const cppstring& sText) const;
    // The enable queries 335 to 370; false for any other message.
    bool HandleCommandQuery(GMsg::EMessage eMessage, void* pData);
    // --

    // -- Analog and digital output and the control unit (ZIDIBrainOutputs.cpp).
    // The analog-output dialog for the source; on OK the device follows, and when asked the amplitude and
    // frequency become document constants with a parameter control each, made once.
    void UserAnalogOut(uint64_t nSourceID);
    // The digital-output dialog for the control unit on the interface's channel; its source is made with
    // the first set-up, and the limit constants with it.
    void UserDigitalOut(uint64_t nSourceID, uint64_t nChannelIndex);
    // A control unit found on the interface's channel: its source is the one of that channel, or the only
    // one when a single unit is connected.
    void HookupSWBWithSource(uint64_t nSourceID, uint64_t nChannelIndex);
    // --

    // -- Connecting a sensor to a channel (ZIDIBrainSensorConnect.cpp). True when the request was accepted:
    // the kind is supported on the source and conflicts with none of its sensors, whether the channel's
    // sensor was replaced or kept. Keep-columns carries a replaced sensor's columns over to the new one.
    bool ConnectSensorToChannel(uint64_t nSourceID, uint64_t nChannelIndex, const cppstring& sIDName,
                                int32_t nAutoID, bool bKeepColumns);
    bool ConnectSensorToChannel(const ZUZEChannelSetup& setup, bool bKeepColumns);
    // After a single sensor changed in a sensor-setup window: the settings, primary columns and handler.
    void UpdateForSingleSensor(uint64_t nSourceID);
    // The source and channel last warned of an unsupported kind; the warning is not repeated there.
    uint64_t m_nLastUnsupportedSourceID = 0;
    uint64_t m_nLastUnsupportedChannel = ~uint64_t(0);
    // --

    // -- Columns for a sensor (ZIDIBrainSensorColumns.cpp): the main column and the catalogue's calculated
    // columns, taken over from a replaced or unplugged sensor where they match, then their page objects.
    void AddColumnsForSensor(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                             bool bWithPrimaryColumns);
    // A new column's Y range on a graph: the catalogue's with fewer than two traces, else widened to hold
    // the graph's; a logarithmic axis starts at a thousandth of its maximum. The range applied comes back.
    static void ApplyYRangeRule(GUIGraph2D* pGraph, double* pfMin, double* pfMax);
    // --

    // -- Removing sensors (ZIDIBrainSensorRemove.cpp). The channel must have a sensor. Force acts on the
    // columns even while a document is read; same-family keeps even empty columns.
    void RemoveSensorFromChannel(uint64_t nSourceID, uint64_t nChannelIndex, bool bForce, bool bSameFamily);
    void DeleteSensorInChannel(uint64_t nSourceID, uint64_t nChannelIndex);
    // 0: every source.
    void RemoveAllSensors(uint64_t nSourceID);
    // False when the channel had no sensor.
    bool UserRemoveSensor(uint64_t nSourceID, uint64_t nChannelIndex);
    // --

    // -- Graphs and meters for sensors (ZIDIBrainSensorPageObjects.cpp).
    // The time axis of the current page's graphs over the latest time column follows the collection length.
    void SetTimeAxisForGraphs();
    // One GPS source: a graph plots latitude against longitude.
    void SetupGPSGraph();
    // In digital-events mode the drop counter's column is the base of its graphs; new pages are listed.
    void SetupGraphsForDropCounter(std::vector<uint64_t>* pvPageIDs);
    // The new default data set, left when the last sensor went, gets a graph of its two columns on the
    // current page.
    void GraphNewDefaultDataSet(uint64_t nDataSetID);
    // Auto-created graphs of a page whose traces fit another's are merged into it.
    bool MergeGraphs(std::vector<uint64_t>* pvObjectIDs);
    bool IsGraphASubset(std::vector<uint64_t> vSourceTraces, std::vector<uint64_t> vTargetTraces,
                        GUIGraph2D* pSourceGraph, GUIGraph2D* pTargetGraph,
                        std::vector<uint64_t>* pvObjectIDs);
    // Every thermometer stays Y-linked to a graph of its column.
    void VerifyYLinks();
    // The display range (minimum, maximum) of the sensor whose main column has that ID, the collection's
    // length for the latest time column, else 0 to 100.
    std::pair<double, double> GetYMinAndMaxForColumn(uint64_t nColumnID) const;
    // A meter of the type shows the column: one reused or made, within the type's limit.
    void AutoAddMeters(uint64_t nColumnID, EStdObjectType eMeterType, std::vector<uint64_t>* pvPageIDs);
    // The graphs made for sensors, for merging.
    std::vector<uint64_t> m_vSensorGraphIDs;
    // --

    // -- Column names and table order (ZIDIBrainCalcColumns.cpp).
    // The latest data set's columns that carry the base name are numbered in sensor order.
    void AdjustColumnNames(const cppstring& sBaseName, const cppstring& sBaseShortName);
    // Program columns, then the sensors' columns in sensor order, then the user's.
    void ReorderColumnsInTables();
    // --

    // -- Automatic set-up and sensor conflicts (ZIDIBrainAutoSetup.cpp).
    // 0 when the sensors were set up from the hardware, -1 otherwise.
    int64_t AutoSetupAllLiveInterfaces(bool bForgetRemovedChannels);
    void SensorSetupHasChanged(bool bClearResults);
    // Every online source's channels, in source order; with keep-copy each source keeps its result, and
    // sources that disable sensors once remote data was taken report none.
    void AutoIDAllSources(ChannelSensorLists* pvDetected, bool bKeepCopy, bool bRemoteDataTaken);
    void AutoIDAllBuiltInSources(ChannelSensorLists* pvBuiltIn);
    // Whether the decisions are applied: settled by the rules, or on the first run by the user.
    bool ReconcileSensorConflicts(ChannelSensorLists* pvDetected, std::vector<SConflictMatch>* pvDecisions);
    // Conflicts settled without asking: a compatible detected sensor takes the document sensor's place.
    void ResolveAllConflicts(std::vector<SConflictMatch>* pvDecisions);
    // --

    // -- Runs interfaces stored on their own (ZIDIBrainRemote.cpp, ZIDIBrainRemoteRuns.cpp).
    // Message 297: the interface is set up to log on its own, then the user disconnects it.
    void DoRemoteSetup(uint64_t nSourceID);
    // With 0, the online sources whose stored runs were not offered yet, after asking the user; a source
    // given is retrieved without asking. The runs are used once the message posted for them arrives. The
    // answer says whether the user chose to retrieve, and after a retrieval whether to disable sensors.
    // False when the stored data stays on the devices for the current document.
    bool CheckAndRetrieveRemoteData(uint64_t nSourceID, bool* pbAnswer = nullptr);
    // Message 299: each retrieved run becomes a data set with its graphs, with one undo step.
    void UseTemporaryRemoteData();
    // Message 300: the user opens a document first; the next automatic set-up asks of no stored runs.
    void OpenDocumentAndUseTemporaryRemoteData();
    // Message 301: the document that came with the runs opens as an untitled copy, and its file goes.
    void OpenRemoteDocAndDiscardTemporaryRemoteData(GFileRef* pFileRef);
    // The online sources of the type (0: every type) that hold stored runs, in source order.
    std::vector<uint64_t> DevUZASourceIDsWithRemoteData(EStdObjectType eType) const;
    // Column descriptions on a device follow a version line; only version 1.1 is read.
    static bool IsRemoteVersionValid(double fVersion);
    // From the start of a retrieval until the runs were used or dropped.
    std::vector<SOneRunOfRemoteData> m_vRetrievedRuns;
    // --

    // -- Reconciling a read document (ZIDIBrainReconcile.cpp).
    void HandleSensorSourceIDChanges();
    void ReconcileOldSensors();
    // Sensors whose source ID names no source are destroyed with a trace; their columns stay as data.
    void DropSensorsWithoutSource();
    void PostReadSensorConfiguration();
    // Analog output kept on offline sources of the document moves to the live capable sources.
    void ReconcileAnalogOutFromFile();
    // --

private:
    // -- Connecting and the columns' page objects.
    void WarnUnsupportedSensor(ZIDISource& source, uint64_t nChannelIndex, const cppstring& sIDName);
    // The requested value to go on with; replace is set when the user takes the sensor's new setting.
    int32_t AskAboutRangeConflict(ZIDISource& source, uint64_t nChannelIndex, ZIDISensor& sensor,
                                  int32_t nRequested, int32_t nCurrent, bool* pbReplace);
    void FinishSensorInChannel(ZIDISource& source, ZIDISensor& sensor, int32_t nAutoID, bool bBuiltColumns,
                               bool bWasDirty);
    struct SColumnToTrace
    {
        uint64_t m_nColumnID = 0;
        bool m_bStripChart = false;
        double m_fYMin = 0.0;
        double m_fYMax = 0.0;
    };
    // What the columns of one sensor ask of the page objects, in the order they were handled.
    struct SSensorColumnLists
    {
        std::vector<SColumnToTrace> m_vTrace;
        std::vector<uint64_t> m_vDigitalMeters;
        std::vector<uint64_t> m_vGauges;
        std::vector<uint64_t> m_vThermometers;
        std::vector<uint64_t> m_vNew;
        uint64_t m_nDistanceColumnID = 0;
    };
    void BuildSensorColumns(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                            bool bWithPrimaryColumns);
    void AddCalculatedColumns(ZIDISensor* pSensor, const ZUZECalibrationRecord& cal, GColumn* pMain,
                              GDataSet* pLatest, bool bNewFamily, std::vector<SColumnMatch>* pvSaved,
                              SSensorColumnLists* pLists);
    void ShowSensorColumns(ZIDISensor* pSensor, const SSensorColumnLists& lists, bool bNewFamily,
                           bool bHeatPulser);
    // The pages floor shows the columns for the devices floor's connecting.
    friend class GAcquisitionPages;
    friend class GAcquisitionPageObjects;
    void PlaceSensorColumnsInGraphs(ZIDISensor* pSensor, const SSensorColumnLists& lists, bool bHeatPulser,
                                    std::vector<uint64_t>* pvPageIDs);
    void SeparateTracesOfOtherUnits(const SSensorColumnLists& lists);
    // An auto-created graph on the page, listed as made for sensors; 0 leaves its base unset.
    GUIGraph2D* CreateSensorGraph(GPage* pPage, uint64_t nBaseColumnID, int32_t nLine);
    void TidyAfterLastSensorColumns(GDataWorld* pWorld, GDataSet* pLatest);
    // Automatic set-up (ZIDIBrainAutoSetup.cpp): the part that runs with device activity stopped.
    // The out flag is set once the decisions were taken, applied or not.
    int64_t SetUpFromTheHardware(bool* pbDecided);
    // A device source as it was when the decisions began to be applied.
    struct SSourceBeforeSetup
    {
        uint64_t m_nSourceID = 0;
        bool m_bHadNoSensor = false;
    };
    std::vector<SSourceBeforeSetup> ApplySensorDecisions(std::vector<SConflictMatch> vDecisions,
                                                         bool bMayRemove);
    // The events-with-entry dialog and its values in a new row; false when cancelled.
    bool KeepEnteredValues(GDataSet& latest, int64_t* pnRow, std::vector<SColumnDataChange>* pvChanges,
                           std::vector<GColumn*>* pvColumns);
    // --

    // The retrieve dialog, then each source's runs; sources that failed to deliver a run go to the keep
    // list.
    void RetrieveRemoteRuns(const std::vector<uint64_t>& vSourceIDs, int32_t* pnDestination, bool* pbAnswer,
                            std::vector<uint64_t>* pvKeepStored);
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

// The acquisition manager owned by the application object, or null; with bAssert a missing application
// object or manager is fatal.
ZIDIBrain* DevUZABrain(bool bAssert);
