/*
 * Drives data collection from connected devices: it takes application messages, and either acts on
 * them itself or passes them on to its sensors. The sensors are its children and it owns them,
 * while the device sources hang under the source server and are looked up by ID whenever they are
 * needed. One collection record, which holds the trigger, is shared by the message handlers, the
 * document reader and the writer. A message runs through HandleCommandQuery, then the switch in
 * Message, then the sensors and last the base object. The timers report through the same path, as
 * tick messages. On teardown, workers must stop before the sensors they read are deleted.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/SSensorUnitsChange.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Data/SLatestRunBaseRange.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

// Initialize ties each timer to an interval, to this object and to the message it sends. Only the
// battery timer is started here; the others stay idle until something else starts them.
ZIDIBrain::ZIDIBrain(GStdObject* pParent) : GStdObject(kStdObjectTypeMBLBrain, pParent)
{
    ++m_nBroadcastEnabled;
    m_LiveReadoutTimer.Initialize(kLiveReadoutIntervalMs, this, GMsg::kLiveReadoutTick, nullptr);
    m_CollectionUpdateTimer.Initialize(kCollectionUpdateIntervalMs, this, GMsg::kCollectionUpdateTick,
                                       nullptr);
    // The setting is in minutes and may be fractional, while the timer takes whole milliseconds:
    // 15 minutes gives 15 * 60 * 1000 = 900000, and 0.5 gives 30000.
    const double fBatteryMinutes =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BATTERY_STATUS_TIMER_MIN", 15);
    m_BatteryTimer.Initialize(static_cast<int>(fBatteryMinutes * 60 * 1000), this, GMsg::kBatteryCheckTick,
                              nullptr);
    m_BatteryTimer.OSStartTimer();
    m_AveragingTimer.Initialize(kAveragingIntervalMs, this, GMsg::kAveragingTick, nullptr);

    // The record has to exist before any message arrives, since handlers such as the one for
    // kQueryEventMode use it without a test for null.
    ClearSensors();
    CreateDefaultCollectionRecord();
    // Without an application object there is no data server model to tell.
    if (GStdObject* pModel = GApplicationServices::Get().GetDataServerModel())
        RegisterListener(pModel->GetID());
    m_nStartOrigin = 0;
    OSInitBLE();
}

ZIDIBrain::~ZIDIBrain()
{
    // The timers send their ticks to this object, so these two stop before anything they could
    // reach is taken down. StopEverything stops further timers later on.
    m_BatteryTimer.OSStopTimer();
    m_AveragingTimer.OSStopTimer();
    // The sources' workers read the sensors, which go below.
    StopWorkerThreads(0);
    StopEverything();
    ClearSensors();
    ZIDISensorMap::FreeMap();
    // Updater threads reach the manager's status records until they are joined.
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = GetSourceByID(nID, false);
            pSource != nullptr && pSource->HasFirmwareUpdater())
            pSource->FinishFirmwareUpdate();
    // With the updaters finished, one more progress check deals with status records or a progress
    // timer that are still left.
    if (!m_vFirmwareUpdateStatus.empty() || m_pFirmwareProgressTimer)
        CheckFirmwareUpdateProgress();
}

// The auto-save message is posted, not called, so it is dealt with apart from this call, after the
// sensor map and the auto-ID values have been set up.
void ZIDIBrain::Initialize()
{
    ZIDISensorMap::InitMap();
    LoadAutoIDFiles(GUtils::OSGetSupportFolder() + kAutoIDValuesFileName);
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kDealWithAutoSaveFile, __FILE__, __func__,
                                 __LINE__);
}

// bAssert only chooses whether a missing record is reported; null is returned either way. The
// manager keeps ownership, and the pointer goes stale once CreateDefaultCollectionRecord runs.
GCollectionRecord* ZIDIBrain::GetCollectionRecord(bool bAssert) const
{
    if (bAssert)
        GUtils::AssertPreamble(m_pCollectionRecord != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return m_pCollectionRecord.get();
}

// The result points into the collection record and is not a copy, so writing through it changes
// the live trigger. Fetch it again after the record has been replaced.
GTriggerRecord* ZIDIBrain::GetTriggerPtr() const
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    return pRecord != nullptr ? &pRecord->m_Trigger : nullptr;
}

// Assigning the new record destroys the old one at once, and with it whatever GetCollectionRecord
// and GetTriggerPtr handed out earlier. The flag marks the settings as defaults, not as someone's
// choice.
void ZIDIBrain::CreateDefaultCollectionRecord()
{
    m_pCollectionRecord = std::make_unique<GCollectionRecord>();
    m_bSettingsAreDefault = true;
}

// The list is swapped into a local one first, so m_lChildren is already empty while the
// destructors run. Code reached from a destructor then finds no half-deleted sensors, and a change
// to the member list cannot upset this loop.
void ZIDIBrain::ClearSensors()
{
    std::list<GStdObject*> lChildren;
    lChildren.swap(m_lChildren);
    for (GStdObject* pChild : lChildren)
        delete dynamic_cast<ZIDISensor*>(pChild);
}

namespace
{
// Reports missing data but does not stop the handler, so callers still test pData before they use
// it. The line number is passed in so that the report points at the case and not at this helper.
void AssertData(const void* pData, int32_t nLine)
{
    GUtils::AssertPreamble(pData != nullptr, "Source/ZIDIBrain", "Message", nLine, L"No message data");
}

// The two 64-bit numbers of 345 to 347, source ID then channel, as the menus and the windows send them.
SSourceAndChannel InputFromMessage(const void* pData)
{
    // The copy takes 16 bytes as they stand: bytes 0 to 7 are the source ID and 8 to 15 the
    // channel. A change to the struct's size stops the build here. The caller must have ruled out
    // null.
    static_assert(sizeof(SSourceAndChannel) == 2 * sizeof(int64_t));
    SSourceAndChannel input;
    std::memcpy(&input, pData, sizeof input);
    return input;
}

// T is deduced from the value, so the type of the expression decides how many bytes are written: a
// bool writes a bool, a GDataSet* writes a pointer. The sender's variable must have exactly that
// type, and changing the type of an answered member changes what every sender must provide. With
// null data nothing is written.
template <typename T> void Answer(void* pData, T value)
{
    if (pData != nullptr)
        *static_cast<T*>(pData) = value;
}
} // namespace

// For most cases 0 means dealt with and -1 means refused; some return the result of the method
// they call. Query answers travel back through pData, not through the return value.
int64_t ZIDIBrain::Message(GMsg::EMessage eMessage, void* pData)
{
    // This gets the first look at each message. Once it returns true, the switch, the sensors and
    // the base object do not see the message.
    if (HandleCommandQuery(eMessage, pData))
        return 0;
    switch (eMessage)
    {
    case GMsg::kClearLatestRun:
        // The test comes before the undo step is recorded, so a refused clear leaves no empty
        // entry in the undo list.
        if (!IsLatestDataSetStorable(false))
            return -1;
        GApplicationServices::Get().RecordComboUndo(
            QBXResourceStrings::StringValueForKey(L"IDSX_CLEARLATESTRUN"), true, false);
        // The undo step is recorded above while the data still exists; clearing first would leave
        // it nothing to bring back.
        ClearLatestDataSet(true);
        return 0;
    case GMsg::kChangeSensorUnits:
        AssertData(pData, __LINE__);
        return pData != nullptr && UserChangeSensorUnits(*static_cast<const SSensorUnitsChange*>(pData)) ? 0
                                                                                                         : -1;
    case GMsg::kSwitchTemperatureUnits:
        return UserSwitchTemperatureUnits() ? 0 : -1;
    case GMsg::kDocumentSaved:
        UpdateAfterDocumentSave();
        return 0;
    case GMsg::kMathConstantRenamed:
    {
        AssertData(pData, __LINE__);
        // pData points at two strings in a row, the old name and then the new one. If the trigger
        // uses constant "A" and the pair is "A", "B", the trigger now names "B"; a trigger on "C"
        // stays as it is.
        const auto* pNames = static_cast<const cppstring*>(pData);
        GTriggerRecord* pTrigger = GetTriggerPtr();
        if (pNames != nullptr && pTrigger->m_bUseConstant && pTrigger->m_sConstantName == pNames[0])
            pTrigger->m_sConstantName = pNames[1];
        return 0;
    }
    case GMsg::kDeleteUnusedPhotogateConstants:
    {
        GDocument* pDocument = GDocument::GetCurrentDocument();
        GUtils::AssertPreamble(pDocument != nullptr, "Source/ZIDIBrain", "Message", __LINE__, L"No document");
        if (pDocument != nullptr)
            pDocument->DeleteUnusedPhotogateConstants();
        return 0;
    }
    case GMsg::kStartCollection:
        return StartCollection(true, false);
    case GMsg::kStopCollection:
        StopCollection();
        return 0;
    case GMsg::kStartStopCollection:
    case GMsg::kStartStopCollectionFromServer:
        // While collecting, the elutor check can veto the stop, and collection then goes on. The
        // sender gets 0 in each case, unlike kStartCollection, which hands back the result of
        // StartCollection.
        if (m_bCollecting)
        {
            if (CheckForElutorAndWarnOnStop())
                StopCollection();
        }
        else
            StartCollection(true, eMessage == GMsg::kStartStopCollectionFromServer);
        return 0;
    case GMsg::kKeyboardTrigger:
        return OnKeyboardTrigger();
    case GMsg::kIsCollecting:
        Answer(pData, m_bCollecting);
        return 0;
    case GMsg::kIsUpdatingFirmware:
        Answer(pData, IsUpdatingFirmware());
        return 0;
    case GMsg::kUserLiveReadoutsOn:
        UserTurnOnLiveReadouts();
        return 0;
    case GMsg::kUserLiveReadoutsOff:
        UserTurnOffLiveReadouts();
        return 0;
    case GMsg::kToggleLiveReadouts:
        if (m_bUserLiveReadouts)
            UserTurnOffLiveReadouts();
        else
            UserTurnOnLiveReadouts();
        return 0;
    case GMsg::kQueryUserLiveReadouts:
        AssertData(pData, __LINE__);
        Answer(pData, m_bUserLiveReadouts);
        return 0;
    case GMsg::kIsGettingLiveReadouts:
        Answer(pData, IsGettingLiveReadouts());
        return 0;
    case GMsg::kStoreLatestRun:
        StoreLatestRun(false);
        return 0;
    case GMsg::kKeepPoint:
        UserKeepLastValue();
        return 0;
    case GMsg::kAddDataMarker:
        AddEventMarkerToCurrentTime(pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0);
        return 0;
    case GMsg::kLatestRunBaseRange:
        // The sender's range is written only when there is a latest data set with a primary column
        // that has a valid minimum and maximum. Otherwise it keeps its earlier contents, so the
        // sender should preset it. Values running from 0 to 10 give 0, 10 and the column's ID.
        if (auto* pRange = static_cast<SLatestRunBaseRange*>(pData))
        {
            GDataSet* pLatest = GetLatestDataSetPtr();
            GColumn* pPrimary = pLatest != nullptr
                                    ? dynamic_cast<GColumn*>(GetStdObjectPtr(pLatest->GetPrimaryColumnID()))
                                    : nullptr;
            SRealPoint range;
            if (pPrimary != nullptr && pPrimary->GetValidMinMax(&range, false))
                *pRange = SLatestRunBaseRange{range.x, range.y, pPrimary->GetID()};
        }
        return 0;
    // Nothing is done for these, but returning here keeps them from going on to the sensors and
    // the base object.
    case GMsg::kManagerAccepted303:
    case GMsg::kManagerAccepted304:
    case GMsg::kManagerAccepted305:
    case GMsg::kManagerAccepted306:
        return 0;
    case GMsg::kLiveReadoutTick:
        DoLiveReadoutsUIUpdate();
        return 0;
    case GMsg::kCollectionUpdateTick:
        DoCollectionUIUpdate();
        return 0;
    case GMsg::kAveragingTick:
        DoAverageDataTimer();
        return 0;
    case GMsg::kQueryLatestDataSet:
        AssertData(pData, __LINE__);
        Answer(pData, GetLatestDataSetPtr());
        return 0;
    case GMsg::kLiveReadoutPrefChanged:
        // The readouts switched off take their live values with them, also where they are shared; the
        // sensors hear of the change too.
        ClearLiveValuesNotReadLive();
        // Leaving the switch, where the other cases return, is what leads to the forwarding at the
        // end of the method. A return here would keep the message from the sensors.
        break;
    // Resuming needs both the user's wish for readouts and that none are running, so a resume
    // without an earlier pause does not start them twice.
    case GMsg::kResumeLiveReadouts:
        if (m_bUserLiveReadouts && !IsGettingLiveReadouts())
            StartLiveReadouts();
        return 0;
    case GMsg::kPauseLiveReadouts:
        if (IsGettingLiveReadouts())
            StopLiveReadouts();
        return 0;
    case GMsg::kAutoSetupLiveInterfaces:
        AutoSetupAllLiveInterfaces(false);
        return 0;
    case GMsg::kAutoIDFileTick:
        OpenAutoIDFile();
        return 0;
    case GMsg::kStopAutoIDFileTimer:
        StopOpenAutoIDFileTimer();
        return 0;
    // Forgets the previous set-up without connecting to anything. That sets it apart from
    // kNewDefaultExperimentMade, which also connects and starts the launch delay.
    case GMsg::kClearSensorsForNewDocument:
        m_bSetupChanged = false;
        m_nAutoSetupCounter = 0;
        ForgetRemovedInterfacesAndChannels();
        ClearSensors();
        CreateDefaultCollectionRecord();
        return 0;
    case GMsg::kReadyForDeviceEvents:
        m_bReadyForDeviceEvents = true;
        return 0;
    case GMsg::kReadYourElement:
        if (auto* pReader = static_cast<GFileIO*>(pData))
            ReadFromFile(*pReader);
        return 0;
    case GMsg::kExtendCollection:
        OnExtendCollection();
        return 0;
    case GMsg::kQueryPortText:
        if (pData == nullptr)
            return -1;
        // Answer assigns to the target, so pData must point at a cppstring that has already been
        // constructed, not at raw memory.
        Answer(pData, m_PortRef.m_ePortType != kPortTypeNone ? m_PortRef.m_sRestartLocation : cppstring());
        return 0;
    case GMsg::kDataCollectionSettings:
        return UserSetUpCollection();
    case GMsg::kUnitsSwitched:
    {
        AssertData(pData, __LINE__);
        const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
        if (pChange == nullptr)
            return 0;
        // The threshold is stored in the units of the trigger sensor's first column, so it is
        // converted only when that very column changes. If Change maps Celsius to Fahrenheit, a
        // threshold of 20 becomes 68. The break keeps it from being converted a second time.
        for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, 0))
        {
            const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
            if (pSensor->m_bIsTrigger && !vColumns.empty() && vColumns.front() == pChange->m_nColumnID)
            {
                GTriggerRecord* pTrigger = GetTriggerPtr();
                pTrigger->m_fTriggerValue = pChange->Change(pTrigger->m_fTriggerValue);
                break;
            }
        }
        return 0;
    }
    case GMsg::kStoredDataChanged:
        if (pData != nullptr)
        {
            if (GDocument* pDocument = GDocument::GetCurrentDocument())
                pDocument->SetDirty(true);
            GMessenger::AppMessage(GMsg::kRefresh, nullptr);
        }
        return 0;
    case GMsg::kQueryLatestRunStorable:
        Answer(pData, IsLatestDataSetStorable(false));
        return 0;
    case GMsg::kQueryEventMode:
        Answer(pData, GetCollectionRecord(true)->IsEventMode());
        return 0;
    case GMsg::kIsNotCollecting:
        AssertData(pData, __LINE__);
        Answer(pData, !m_bCollecting);
        return 0;
    case GMsg::kQueryColumnCollecting:
        // The same variable carries question and answer: the sender puts in a column ID and gets 0
        // back if that column is being collected. An ID of 57 that comes back as 57 means it is
        // not.
        if (pData != nullptr && IsColumnCollecting(*static_cast<uint64_t*>(pData)))
            *static_cast<uint64_t*>(pData) = 0;
        return 0;
    // This and kDocumentLoadingEnds form a pair around loading. The flag is a plain bool and does
    // not count, so with nested pairs the first end already lifts the quiet.
    case GMsg::kDocumentLoadingBegins:
        m_bQuietSensorChange = true;
        return 0;
    case GMsg::kDocumentLoadingEnds:
        m_bQuietSensorChange = false;
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectDestroyed:
    {
        AssertData(pData, __LINE__);
        const uint64_t nID = pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0;
        // A sensor may refer to the destroyed object as one of its columns, so each one is told to
        // drop the ID.
        for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, 0))
            pSensor->RemoveSensorColumn(nID);
        return 0;
    }
    case GMsg::kReplaceOldID:
    {
        AssertData(pData, __LINE__);
        // An ID can be held in three places: the base object, the sensors and the map settings.
        // Each must learn the new one, or it would go on pointing at the old. Only the sensors'
        // answer is returned.
        GStdObject::Message(eMessage, pData);
        const int64_t nAnswer = MessageToAllChildren(eMessage, pData, false);
        if (pData != nullptr)
            m_GoogleMaps.ChangeOldIDToNewID(*static_cast<const SStdIDPair*>(pData));
        return nAnswer;
    }
    case GMsg::kRememberSensorColumns:
        // The lists are saved by position and carry no sensor ID. Restoring works only if the
        // input sensors keep their number and order between the two messages.
        m_vSavedSensorColumnIDs.clear();
        for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeInput, 0))
            m_vSavedSensorColumnIDs.push_back(pSensor->GetSensorColumnIDs());
        return 0;
    case GMsg::kRestoreSensorColumns:
    {
        const std::vector<ZIDISensor*> vSensors = GetSensorPtrVector(kSensorTypeInput, 0);
        GUtils::AssertPreamble(vSensors.size() == m_vSavedSensorColumnIDs.size(), "Source/ZIDIBrain",
                               "Message", __LINE__, L"Sensors and saved column lists differ");
        // Stops at the shorter of the two lists: with three lists saved and two sensors now
        // present, the first two sensors get theirs and the third list goes unused.
        for (std::size_t i = 0; i < vSensors.size() && i < m_vSavedSensorColumnIDs.size(); ++i)
            vSensors[i]->SetSensorColumnIDs(m_vSavedSensorColumnIDs[i]);
        return 0;
    }
    case GMsg::kBatteryCheckTick:
        return CheckBatteryStatus();
    case GMsg::kFirmwareUpdateProgress:
        CheckFirmwareUpdateProgress();
        return 0;
    case GMsg::kUpdateSourceFirmware:
        AssertData(pData, __LINE__);
        if (pData != nullptr)
            UpdateFirmware(*static_cast<const uint64_t*>(pData), false);
        return 0;
    case GMsg::kRestoreSleepCollectionRecord:
        *GetCollectionRecord(true) = m_SavedCollectionRecord;
        return 0;
    case GMsg::kDocumentOpened:
        m_bNoDocumentLoadedSinceLaunch = false;
        // The document's sensors are reconciled first; the launch tick allows automatic set-up again.
        m_bAutoSetupLiveInterfaces = false;
        // The order matters: changed source IDs are settled first, then old sensors are matched,
        // and only what still has no source is dropped. Dropping earlier would lose sensors that
        // could have been matched.
        HandleSensorSourceIDChanges();
        ReconcileOldSensors();
        DropSensorsWithoutSource();
        // Posted and not called, so that the connecting below is not held up by the automatic
        // set-up.
        GMessenger::PostAsyncMessage(GetID(), GMsg::kAutoSetupLiveInterfaces, __FILE__, __func__, __LINE__);
        InitAndConnect();
        GMessenger::PostAsyncMessage(GetID(), GMsg::kStartLaunchDelay, __FILE__, __func__, __LINE__);
        return GStdObject::Message(eMessage, pData);
    case GMsg::kNewDefaultExperimentMade:
        m_bNoNewExperimentSinceLaunch = false;
        // No sensors are carried over here, so nothing needs reconciling: the old ones are
        // deleted, the settings go back to defaults, and connecting starts afresh.
        m_nAutoSetupCounter = 0;
        ClearSensors();
        CreateDefaultCollectionRecord();
        InitAndConnect();
        GMessenger::PostAsyncMessage(GetID(), GMsg::kStartLaunchDelay, __FILE__, __func__, __LINE__);
        return GStdObject::Message(eMessage, pData);
    case GMsg::kDestroyAllDeviceSources:
        DestroyAllRUDSources();
        return 0;
    case GMsg::kLaunchTimerTick:
        OnLaunchTimerTick();
        return 0;
    case GMsg::kStartLaunchDelay:
        StartLaunchDelay();
        return 0;
    case GMsg::kSensorSetupChanged:
        SensorSetupHasChanged(true);
        return 0;
    case GMsg::kQueryFileSettingsSwitch:
        AssertData(pData, __LINE__);
        Answer(pData, IsShowDataMarkSwitchOn());
        return 0;
    case GMsg::kHeatAction:
        HeatAllSources();
        return 0;
    case GMsg::kMathConstantsChanged:
        MathConstantsChanged();
        return 0;
    case GMsg::kDestroySource:
        AssertData(pData, __LINE__);
        if (pData != nullptr)
            HandleSourceTrouble(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kUSBPlugMessage:
        HandleDeviceArrived(static_cast<const GPortRef*>(pData));
        return 0;
    case GMsg::kUSBUnplugMessage:
    case GMsg::kDeviceLostSignal:
        // Unplugging and a lost signal share one handler; the message is passed along so that it
        // can tell the two apart.
        HandleDeviceRemoved(eMessage, static_cast<const GPortRef*>(pData));
        return 0;
    case GMsg::kUpdateNoInterfacesHint:
        UpdateNoInterfacesHint();
        return 0;
    case GMsg::kWirelessBatteryLow:
        WarnLowWirelessBattery(static_cast<const GPortRef*>(pData));
        return 0;
    case GMsg::kCalibrateSensor:
    case GMsg::kCalibrateSensorWithPage:
    case GMsg::kCalibrateSensorWithPage3:
        AssertData(pData, __LINE__);
        if (pData != nullptr)
            CalibrateSensorOnChannel(eMessage, InputFromMessage(pData));
        return 0;
    case GMsg::kSpectrometerToolbarAction:
        OnToolbarSpectrometer();
        return 0;
    case GMsg::kZeroSensors:
        ZeroAllSensors();
        return 0;
    case GMsg::kIdentifySource:
        AssertData(pData, __LINE__);
        // The ID may belong to a source that has gone in the meantime. It is looked up without an
        // assertion, and the request is then quietly dropped.
        if (ZIDISource* pSource =
                pData != nullptr ? GetSourceByID(*static_cast<const uint64_t*>(pData), false) : nullptr)
            pSource->StartIdentifyTimer();
        return 0;
    case GMsg::kRemoteSetupSource:
        AssertData(pData, __LINE__);
        if (pData != nullptr)
            DoRemoteSetup(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kUseTemporaryRemoteData:
        UseTemporaryRemoteData();
        return 0;
    case GMsg::kOpenDocumentUseRemoteData:
        OpenDocumentAndUseTemporaryRemoteData();
        return 0;
    case GMsg::kOpenRemoteDocument:
        OpenRemoteDocAndDiscardTemporaryRemoteData(static_cast<GFileRef*>(pData));
        return 0;
    default:
        break;
    }
    // What the manager does not handle goes to its sensors, then to the base object.
    if (const int64_t nAnswer = MessageToAllChildren(eMessage, pData, false); nAnswer != 0)
        return nAnswer;
    // Reached only when the sensors answered 0, which counts as not handled. A sensor that wants
    // to keep a message from the base object must answer something else.
    return GStdObject::Message(eMessage, pData);
}

// The latest data set is looked up on each call and not cached, so the result follows the data
// world. It can be null, and callers test for that.
GDataSet* ZIDIBrain::GetLatestDataSetPtr()
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pWorld == nullptr)
        return nullptr;
    return pWorld->GetDataSet(pWorld->GetLatestDataSetID());
}

// The cast turns an ID of some other kind of object into null, just like an ID that finds nothing.
// Callers hold IDs and resolve them right before use, since a source can go away in between.
ZIDISource* ZIDIBrain::GetSourceByID(uint64_t nSourceID, bool bAssert)
{
    auto* pSource = dynamic_cast<ZIDISource*>(GetStdObjectPtr(nSourceID));
    if (bAssert)
        GUtils::AssertPreamble(pSource != nullptr, __FILE__, "GetSourceByID", __LINE__, L"no device source");
    return pSource;
}

// The result is a list of IDs copied out of the server's child list, so callers can walk it even
// while sources are stopped or removed. A type of 0 selects each source; the calls with
// kStdObjectTypeNone rely on that constant being 0.
std::vector<uint64_t> ZIDIBrain::DevUZASourceIDs(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    const GStdObject* pFactory = GetStdObjectPtr(kStdObjectTypeSourceServer);
    if (pFactory == nullptr)
        return vIDs;
    for (GStdObject* pChild : pFactory->m_lChildren)
    {
        if (dynamic_cast<ZIDISource*>(pChild) != nullptr && (eType == 0 || pChild->m_eStdType == eType))
            vIDs.push_back(pChild->GetID());
    }
    return vIDs;
}

// A source counts as online only if it is no placeholder and its device is open. With A open, B a
// placeholder and C a real source not open, this gives A and GetOfflineRUDSourceIDs gives B. C is
// found only through DevUZASourceIDs.
std::vector<uint64_t> ZIDIBrain::GetOnlineRUDSourceIDs(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : DevUZASourceIDs(eType))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->IsOfflinePlaceholder() && pSource->IsDeviceOpen())
            vIDs.push_back(nID);
    }
    return vIDs;
}

std::vector<uint64_t> ZIDIBrain::GetOfflineRUDSourceIDs(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : DevUZASourceIDs(eType))
    {
        const ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->IsOfflinePlaceholder())
            vIDs.push_back(nID);
    }
    return vIDs;
}

// Writes the counterpart of what ProcessTag reads, with the collection settings nested in an
// element of their own. A tag added here needs a case there, or in the class that writes it.
void ZIDIBrain::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagRUDBrain, true);
    GFileIO::WriteStartTag(pOut, kTagRUDCollection, true);
    GetCollectionRecord(true)->WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagRUDCollection, true);
    for (ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
        pSensor->WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagRUDGoogleMapsMarkerOptions, m_GoogleMaps.m_nMarkerOptions);
    // The column is stored by its full name and not by its ID, and ProcessTag finds it again by
    // that name. If the ID no longer leads to a column, the element is left out.
    if (const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_GoogleMaps.m_nValueColumnID)))
        GFileIO::WriteValueElement(pOut, kTagRUDGoogleMapsValueColumn, pColumn->GetFullName());
    GFileIO::WriteValueElement(pOut, kTagRUDGoogleMapsOpenAnnotations,
                               m_GoogleMaps.m_bOpenAnnotations ? 1 : 0);
    m_GoogleMaps.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagRUDBrain, true);
}

// The collection record is offered each tag first, and a tag it accepts never reaches the switch.
// True means the element has been dealt with.
bool ZIDIBrain::ProcessTag(GFileIO& reader, ETagType eTag)
{
    if (GetCollectionRecord(true)->ProcessTag(&reader, eTag))
        return true;
    switch (eTag)
    {
    case kTagRUDCollection:
        GetCollectionRecord(true)->ReadFromFile(&reader);
        return true;
    case kTagGoogleMapsSettings:
        m_GoogleMaps.ReadFromFile(reader);
        return true;
    case kTagRUDGoogleMapsMarkerOptions:
        m_GoogleMaps.m_nMarkerOptions =
            static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagRUDGoogleMapsOpenAnnotations:
        m_GoogleMaps.m_bOpenAnnotations = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagRUDGoogleMapsValueColumn:
    {
        const cppstring sName = reader.GetTagContent(eTag);
        auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
        // The name can be resolved only if the column already exists at this point. An unknown
        // name leaves the ID as it was, and the tag still counts as read.
        if (const GColumn* pColumn = pWorld != nullptr ? pWorld->GetColumn(sName) : nullptr)
            m_GoogleMaps.m_nValueColumnID = pColumn->GetID();
        return true;
    }
    case kTagRUDChannel:
    {
        // The sensor joins the list only after it has been read, so no half-filled sensor is
        // visible there. InsertSensor takes over ownership, and ClearSensors deletes it later.
        auto* pSensor = new ZIDISensor();
        pSensor->ReadFromFile(reader);
        pSensor->m_pParent = this;
        InsertSensor(pSensor);
        // kAddListener takes a pointer to an ID, hence the local copy. It makes the manager a
        // listener of each column the sensor uses; IDs that lead to no object are skipped.
        uint64_t nManagerID = GetID();
        for (uint64_t nColumnID : pSensor->GetSensorColumnIDs())
        {
            if (GStdObject* pColumn = GetStdObjectPtr(nColumnID))
                pColumn->Message(GMsg::kAddListener, &nManagerID);
        }
        return true;
    }
    case kTagRUDCollectConfig:
    {
        // The manager reads the element as its own; a document that holds one was written by this program.
        GFileIOObject::ReadFromFile(reader);
        GDocument* pDocument = GDocument::GetCurrentDocument();
        GUtils::AssertPreamble(pDocument != nullptr, __FILE__, __func__, __LINE__, L"no document");
        if (pDocument != nullptr)
            pDocument->m_nCreatorApp = kAppTypeTallyscope;
        return true;
    }
    case kTagID:
        // The manager keeps its own ID.
        reader.GetTagContent(eTag);
        // Returning true keeps the base class from treating the stored ID as the manager's.
        return true;
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

void ZIDIBrain::UpdateAfterDocumentSave()
{
    for (ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
        pSensor->UpdateAfterDocumentSave();
}

// Returns true only if something was applied. Changed memory must be written and verified first,
// and a failure there leaves the calibrations alone. With unchanged memory but changed
// calibrations, nothing is written to the sensor and only the calibrations are applied. With
// neither changed, the result is false and the document stays as it was.
bool ZIDIBrain::ApplyCalibrationDialogMemory(ZIDISensor* pSensor, const GSensorDDSRec& dialogRecord,
                                             bool bFactoryWrite, bool bCalibrationChanged,
                                             const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                             const ZUZECalibrationRecord& chosen)
{
    if (pSensor == nullptr)
        return false;
    GDocument* pDocument = GDocument::GetCurrentDocument();
    // Whole records are compared byte by byte and not field by field, so a single differing byte
    // is enough to start a write.
    const bool bMemoryChanged = std::memcmp(&dialogRecord, &pSensor->m_DDSRecord, sizeof(GSensorDDSRec)) != 0;
    if (bMemoryChanged)
    {
        // Only a write that reads back as written counts: a failed one keeps the old memory in use.
        if (!pSensor->OKToBurn(dialogRecord, bFactoryWrite) ||
            pSensor->BurnAndVerifyDDSMemory(dialogRecord, bFactoryWrite, true, false) != 0)
            return false;
        if (pDocument != nullptr)
            pDocument->SetDirty(true);
    }
    else if (!bCalibrationChanged)
        return false;
    // The list goes in before the choice, so that the chosen calibration is applied on top of the
    // new set.
    pSensor->UpdateSensorRecCalibrations(vCalibrations);
    pSensor->ChangeCalibration(chosen, true, true);
    if (pDocument != nullptr)
        pDocument->SetDirty(true);
    return true;
}

// ---- What the document asks of the manager

bool ZIDIBrain::IsOKToQuit() const
{
    // The question appears only during a collection. This method stops nothing itself; it just
    // reports the user's answer.
    if (!m_bCollecting)
        return true;
    return GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_QUIT_WHILE_COLLECTING"));
}

// Can be called when little or nothing is running: the timer helpers do nothing without a timer,
// and sources in the middle of a firmware update are left out of the output stops.
void ZIDIBrain::StopEverything()
{
    StopCollection();
    StopLiveReadouts();
    StopAnalogOut();
    StopDigitalOut();
    StopLaunchTimer();
    StopOpenAutoIDFileTimer();
}

namespace
{
// The sources that exist and are not updating their firmware.
std::vector<ZIDISource*> SourcesNotUpdatingFirmware(const ZIDIBrain& manager)
{
    // A source that is updating is passed over so that no output command reaches its device
    // halfway. The pointers are meant for immediate use and should not be kept.
    std::vector<ZIDISource*> vSources;
    for (uint64_t nID : manager.DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->m_bFirmwareUpdating)
            vSources.push_back(pSource);
    }
    return vSources;
}

// Takes the owning pointer by reference, so the member itself ends up null and a second call does
// nothing. The timer is stopped before it is destroyed.
void StopAndDelete(std::unique_ptr<GQBXTimer>& pTimer)
{
    if (!pTimer)
        return;
    pTimer->OSStopTimer();
    pTimer.reset();
}
} // namespace

void ZIDIBrain::StopAnalogOut()
{
    for (ZIDISource* pSource : SourcesNotUpdatingFirmware(*this))
        pSource->StopAnalogOut();
}

void ZIDIBrain::StopDigitalOut()
{
    for (ZIDISource* pSource : SourcesNotUpdatingFirmware(*this))
        pSource->StopDigitalOut();
}

void ZIDIBrain::StopLaunchTimer()
{
    StopAndDelete(m_pLaunchTimer);
}

void ZIDIBrain::StopOpenAutoIDFileTimer()
{
    StopAndDelete(m_pAutoIDFileTimer);
}

void ZIDIBrain::StopWorkerThreads(uint64_t nSourceID)
{
    // An ID of 0 stands for all sources. Each running source is stopped directly, and the
    // manager's own stop methods follow, so that its collecting and readout state is brought to
    // rest too.
    if (nSourceID == 0)
    {
        for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        {
            if (ZIDISource* pSource = GetSourceByID(nID, false))
            {
                // Only what runs: a source at rest is not talked to.
                if (pSource->RUDIsGettingLiveReadouts())
                    pSource->RUDStopLiveReadouts();
                if (pSource->RUDIsCollecting())
                    pSource->RUDStopCollection();
            }
        }
        StopLiveReadouts();
        StopCollection();
        StopDropCounterCalibration();
        return;
    }
    // For a single source the manager's own state is not touched, and both stops are sent without
    // asking whether the source is running. The lookup asserts, because the caller named a
    // particular source.
    if (ZIDISource* pSource = GetSourceByID(nSourceID, true))
    {
        pSource->RUDStopLiveReadouts();
        pSource->RUDStopCollection();
    }
}

// Looks only at online sources, so with none connected the answer is true. The first source that
// is updating or behind settles it as false.
bool ZIDIBrain::IsAllFirmwareUpdated() const
{
    for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        if (pSource->m_bFirmwareUpdating)
            return false;
        // Only a family that can update its firmware states a version to compare.
        if (!pSource->IsFirmwareUpdatable())
            continue;
        const double fRequired = pSource->GetRequiredFirmwareVersion();
        // A negative version on either side counts as not updated. Against a required 1.5, an
        // installed 1.4 or -1 gives false, while 1.5 or more lets the loop go on.
        if (pSource->m_fFirmwareVersion < 0 || fRequired < 0 || pSource->m_fFirmwareVersion < fRequired)
            return false;
    }
    return true;
}

// Hands the sensor over to the manager, and ClearSensors deletes it. The same sensor must not be
// inserted twice, or it would be deleted twice. The parent pointer is not set here; ProcessTag
// does that itself.
void ZIDIBrain::InsertSensor(ZIDISensor* pSensor)
{
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor");
    if (pSensor != nullptr)
        m_lChildren.push_back(pSensor);
}

// The trigger and latest data set lines appear only when there is something to show, so their
// absence from the trace tells something as well.
void ZIDIBrain::DebugTrace()
{
    GStdObject::DebugTrace();
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    cppstring sText = L"    UserCollectMode: " + GTextUtils::LongToCPPString(pRecord->m_eUserCollectMode) +
                      L" Time Unit: " + GTextUtils::LongToCPPString(pRecord->m_eTimeUnit) + kOSNewlineChar;
    if (pRecord->m_bTriggerEnabled)
    {
        const SSourceAndChannel trigger = GetTriggerSourceAndChannel();
        sText += L"    Trigger ON Source: " +
                 GTextUtils::LongToCPPString(static_cast<int64_t>(trigger.m_nSourceID)) +
                 L" Channel Index: " + GTextUtils::LongToCPPString(trigger.m_nChannelIndex) +
                 L" Trigger Value:" + GTextUtils::RealToCPPString(GetTriggerPtr()->m_fTriggerValue) +
                 kOSNewlineChar;
    }
    sText += L"    RUDSourceIDs: " +
             GUtils::ConvertIDVectorToString(DevUZASourceIDs(kStdObjectTypeNone), true, false) +
             kOSNewlineChar;
    if (const GDataSet* pLatest = GetLatestDataSetPtr())
        sText += L"    LatestDataSet ID: " +
                 GTextUtils::LongToCPPString(static_cast<int64_t>(pLatest->GetID())) + kOSNewlineChar;
    GUtils::Trace(sText, nullptr, nullptr, -1);
    for (ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
        pSensor->DebugTrace();
}

// Null comes back both without an application object and without a manager; bAssert adds a report
// but does not change the result. Callers that may run while the application object is absent pass
// false and test the pointer, as StStopRUDActivity does.
ZIDIBrain* DevUZABrain(bool bAssert)
{
    GApplicationServices& services = GApplicationServices::Get();
    const bool bApplication = services.GetApplicationObject() != nullptr;
    if (bAssert)
        GUtils::AssertPreamble(bApplication, __FILE__, __func__, __LINE__, L"");
    if (!bApplication)
        return nullptr;
    ZIDIBrain* pManager = services.GetAcquisitionManager();
    if (bAssert)
        GUtils::AssertPreamble(pManager != nullptr, __FILE__, __func__, __LINE__, L"");
    return pManager;
}
