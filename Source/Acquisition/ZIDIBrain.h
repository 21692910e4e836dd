#pragma once

#include "Objects/GStdObject.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class GCollectionRecord;
class GDataSet;
class ZIDISensor;
class ZIDISource;

// Classes of sensors that the sensor queries select.
enum ESensorType : int32_t
{
    kSensorTypeAll = 0,
    // Every sensor but the digital outputs.
    kSensorTypeInput = 1,
};

// The data-acquisition manager (object 4), owned by the application object. So far the state of live
// readouts (there are no device sources yet, so the readouts the sources would take are one flag) and
// the sensors, its children.
class ZIDIBrain : public GStdObject
{
public:
    explicit ZIDIBrain(GStdObject* pParent);
    // Lets go of the sensor catalogue.
    ~ZIDIBrain() override;

    // Once at start-up, before any catalogue query: loads the sensor catalogue.
    void Initialize();

    // 282 answers whether a collection is under way, 364 whether none is; 278 starts a collection when
    // none runs and stops it otherwise; 281 is a key press that a collection waiting for a keyboard
    // trigger takes (answer 1).
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // The sensors of that class on that source (0: every source).
    uint64_t GetNumSensors(ESensorType eType, uint64_t nSourceID) const;
    // The data world's first data set marked as the latest run; the data world must exist.
    static GDataSet* GetLatestDataSetPtr();

    // The sensors of that class on one source (0: every source), in sensor order.
    std::vector<ZIDISensor*> GetSensorPtrVector(ESensorType eType, uint64_t nSourceID) const;
    // The sensors with that ID name (empty: all) on one source (0: every source), in sensor order.
    std::vector<ZIDISensor*> GetSensorPtrVector(const cppstring& sIDName, uint64_t nSourceID) const;
    ZIDISensor* GetSensorForChannelIndex(uint64_t nSourceID, uint64_t nChannelIndex) const;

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
    // --

    // The sensor's main column in the latest data set, taken over when it is still there, named, with the
    // current calibration's units and places, and matched to the sensor.
    void AddColumnsForSensor(ZIDISensor* pSensor, bool bNewFamily, bool bKeepColumns,
                             bool bWithPrimaryColumns);

    // The first sensor, in sensor order, whose main column has that ID (0: the first sensor without
    // columns); null when none has.
    ZIDISensor* GetSensorPtrByDataObjectID(uint64_t nDataObjectID) const;

    // The collection settings; with bAssert a missing record is fatal.
    GCollectionRecord* GetCollectionRecord(bool bAssert) const;

    // True when a device source that is not collecting is taking live readouts.
    bool IsGettingLiveReadouts() const;
    // Starts the readouts when no collection runs, the user has them switched on and the strings files
    // enable them ("IDSX_ENABLE_LIVEREADOUTS" is "ON"); otherwise does nothing.
    void StartLiveReadouts();
    void StopLiveReadouts();

    // Adds an event marker to the running collection at the time stamp in milliseconds. Until collections
    // keep their markers, the times are only kept.
    void AddEventMarkerToCurrentTime(uint32_t nTimeStamp);

    // Set when a collection is prepared, cleared when it stops.
    bool m_bCollecting = false;
    // On while a started collection waits for a key press as its trigger.
    bool m_bWaitingForKeyboardTrigger = false;
    std::vector<uint32_t> m_vEventMarkerTimes;
    // Whether the user has live readouts switched on.
    bool m_bUserLiveReadouts = true;
    // Whether connecting a source sets up its live interfaces; off while the catalogue is empty.
    bool m_bAutoSetupLiveInterfaces = true;

    // -- What the document asks of the manager.
    // False during a collection unless the user agrees to quit.
    bool IsOKToQuit() const;
    // Stops the collection and the live readouts.
    void StopEverything();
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

    // -- What the command table asks (ZIDIBrainCommandQueries.cpp).
    // A device source with a port carries an enabled sensor, and no replay runs.
    bool IsDoCollectOK() const;
    // So far no source updates its firmware and none needs non-real-time collection.
    bool IsUpdatingFirmware() const { return false; }
    bool IsHaveOnlineNRTsensors() const { return false; }
    // Some device source has a port.
    bool IsOnlineSourceExist() const;
    // 0 no temperature column; 1 mixed units; 2 Celsius, 3 Fahrenheit, 4 Kelvin throughout.
    int32_t GetCurrentTemperatureSetting() const;
    // The setting the temperature switch would change to; 0 when there is nothing to switch.
    int32_t GetExpectedTemperatureSetting() const;
    // The sensors of the temperature, thermocouple and internal-temperature families, in sensor order.
    std::vector<ZIDISensor*> GetTemperatureSensors(uint64_t nSourceID) const;
    // The entry texts (description with source and channel) of the sensors of that class.
    std::vector<cppstring> GetSensorNames(ESensorType eType, uint64_t nSourceID) const;
    // The first device source whose description is the text, or null.
    ZIDISource* GetSourceByDescription(const cppstring& sDescription) const;
    std::vector<cppstring> GetSourceDescriptions(EStdObjectType eType) const;
    // The text names a spectrometer source.
    bool ChangeUnitsItemIsSpec(const cppstring& sText) const;
    // The enable queries 335 to 370 and the unit change 340; false for any other message.
    bool HandleCommandQuery(GMsg::EMessage eMessage, void* pData);
    // --

private:
    // Every child, each asserted to be a sensor, in sensor order. Sensor order sorts by source and the
    // source's order of its channels; without device sources it is the order the sensors were added.
    std::vector<ZIDISensor*> GetAllSensorPtrs() const;

    bool m_bLiveReadoutsRunning = false;
    std::unique_ptr<GCollectionRecord> m_pCollectionRecord;
};
