// Collection control: starting a collection across every collecting source, the 5 ms tick that moves their
// points into columns, repeats, stopping; the keyboard trigger, the graphs' waiting text, extending a run
// and the pause after a keep.
#include "Acquisition/ZIDIBrain.h"

#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GQBXThread.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Graphs/Types/SCollectionLengthChange.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerDigitalRT.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/Types/STableTypes.h"
#include "Transports/Bluetooth/GBluetoothDevice.h"

#include <algorithm>
#include <cmath>

namespace
{
// Null when there is no data world or the object is of another type, so callers have to check.
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// An ID that belongs to something other than a column gives null, just like one that is not found.
GColumn* ColumnByID(uint64_t nColumnID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
}

// Takes a null data set and returns null for it, so callers can pass on the result of
// GetLatestDataSetPtr unchecked.
GColumn* TimeColumnOf(const GDataSet* pSet)
{
    return pSet != nullptr ? ColumnByID(pSet->GetTimeColumnID()) : nullptr;
}

void ShowText(const wchar_t* pKey)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
}

void AudioFeedback()
{
    GApplicationServices::Get().DoAudioFeedback();
}
} // namespace

// Called at the head of StartCollection, before a source is prepared. StopCollection ends with the
// counterpart, PowerAlwaysOn.
void ZIDIBrain::SavePowerMode()
{
    if (ZIDIBrain* pManager = DevUZABrain(false))
        for (uint64_t nID : pManager->DevUZASourceIDs(kStdObjectTypeNone))
            if (ZIDISource* pSource = GetSourceByID(nID, false))
                pSource->SavePowerMode();
}

void ZIDIBrain::PowerAlwaysOn()
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->PowerAlwaysOn();
}

// Returns 0 once the sources have been told to start and -1 when the preparation refused. The
// preparation does the checks, the questions and the synchronized start; this method adds the time
// stamps, the timers and the final start call.
int64_t ZIDIBrain::StartCollection(bool bPrepare, bool bStoreFirst)
{
    SavePowerMode();
    // 1 for a plain start, 2 for one that stores the last run first. StopCollection posts
    // kCollectionStopped only for 2. It is set before the preparation, so a refused start with
    // bStoreFirst also sends that message.
    m_nStartOrigin = 1 + (bStoreFirst ? 1 : 0);
    if (bPrepare && !PrepareToStartCollection(bStoreFirst))
    {
        // The preparation may fail before or after m_bCollecting is set. StopCollection handles
        // both: early on only its closing steps run, later it also stops the sources that were
        // already prepared.
        StopCollection();
        return -1;
    }
    GApplicationServices::Get().PreventSleep();
    GDataSet* pLatest = GetLatestDataSetPtr();
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    GColumn* pPrimary = pLatest != nullptr ? ColumnByID(pLatest->GetPrimaryColumnID()) : nullptr;
    // A run appended to existing rows keeps its first start time; only an empty primary column
    // gets a new one.
    if (pPrimary != nullptr && pPrimary->GetNumCells() == 0)
    {
        const int64_t nNow = GTimeUtils::OSTime();
        pPrimary->m_nStartTime = nNow;
        m_nCollectionStartStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
        GDataWorld* pWorld = DataWorld();
        GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"No data world");
        if (pWorld != nullptr)
        {
            // Prediction sets share the new run's start time, so their times count from the same
            // moment.
            for (GStdObject* pChild : pWorld->m_lChildren)
            {
                auto* pSet = dynamic_cast<GDataSet*>(pChild);
                GUtils::AssertPreamble(pSet != nullptr, __FILE__, __func__, __LINE__, L"Not a data set");
                if (pSet != nullptr && pSet->m_bPrediction)
                    if (GColumn* pTime = TimeColumnOf(pSet))
                        pTime->m_nStartTime = nNow;
            }
        }
    }
    m_nAutoStoreCountdown = GetCollectionRecord(true)->m_nStoreLatestMax != 0 ? 2 : 0;
    AudioFeedback();
    for (ZIDISource* pSource : GetCollectionSourcePtrs(nullptr))
        pSource->RUDStartCollection();
    // False selects the collection timer, not the one for live readouts.
    StartUIUpdateTimer(false);
    GApplicationServices::Get().StartAutoSaveTimerIfEnabled();
    return 0;
}

// Comes in stages: refusals that change nothing in the setup, then questions to the user, then the
// switch to collecting and the start of the sources. A false return means no run; StartCollection
// then calls StopCollection to clear up.
bool ZIDIBrain::PrepareToStartCollection(bool bStoreFirst)
{
    m_nCollectionStartStamp = ~uint64_t(0);
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return false;
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    cppstring sErrors;
    const std::vector<ZIDISource*> vSources = GetCollectionSourcePtrs(&sErrors);
    const SSourceAndChannel trigger = GetTriggerSourceAndChannel();

    // Even when the user agrees to show the data set, this start is given up, and the user has to
    // start again with the set in view.
    if (!pLatest->IsVisible())
    {
        if (GUtils::OKCancel(QBXResourceStrings::StringValueForKey(L"IDSX_LATEST_DATA_SET_HIDDEN")))
            if (GDataWorld* pWorld = DataWorld())
                pWorld->ShowOrHideDataSet(pLatest->GetName(), true, true);
        return false;
    }
    if (!sErrors.empty())
    {
        // One particular text means that the start is refused without a message box, so it is
        // compared and not displayed.
        if (sErrors != QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG"))
            GUtils::MessageBox(sErrors);
        return false;
    }
    if (vSources.empty())
    {
        switch (pRecord->m_eUserCollectMode)
        {
        case kUserCollectModeEventsWithEntry:
        case kUserCollectModeSelectedEvents:
            ShowText(L"IDSX_COLLECTCONNECTIONERROR_EWEMODE");
            break;
        case kUserCollectModeDigitalEvents:
            ShowText(L"IDSX_COLLECTCONNECTIONERROR_DEMODE");
            break;
        case kUserCollectModeFullSpectrum:
            ShowText(L"IDSX_COLLECTCONNECTIONERROR_FULL_SPECTRUM");
            break;
        default:
            ShowText(L"IDSX_COLLECTCONNECTIONERROR_GENERIC");
            break;
        }
        return false;
    }
    // With fast start the trigger comes from the keyboard, as OnKeyboardTrigger shows, so no
    // trigger source has to be online.
    if (pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart)
    {
        ZIDISource* pTriggerSource = GetSourceByID(trigger.m_nSourceID, false);
        if (pTriggerSource != nullptr && pTriggerSource->IsOfflinePlaceholder())
        {
            GUtils::MessageBox(GTextUtils::StringReplace(
                QBXResourceStrings::StringValueForKey(L"IDSX_COLLECTCONNECTIONERROR_TRIGGER_SOURCE_OFFLINE"),
                QBXResourceStrings::StringValueForKey(
                    L"IDSX_COLLECTCONNECTIONERROR_TRIGGER_SOURCE_OFFLINE_SUB"),
                pTriggerSource->GetDescription(false)));
            return false;
        }
    }
    // Digital real-time handlers cannot run side by side: one among several sources is accepted,
    // two or more are refused. A single source needs no count.
    if (vSources.size() >= 2)
    {
        const auto nDigital =
            std::count_if(vSources.begin(), vSources.end(),
                          [](const ZIDISource* pSource)
                          {
                              return dynamic_cast<ZIDICollectHandlerDigitalRT*>(
                                         pSource->RUDGetFirstNonBuiltinCollectHandlerPtr()) != nullptr;
                          });
        if (nDigital > 1)
        {
            ShowText(L"IDSX_COLLECTCONNECTIONERROR_MULTIPLE_DIG");
            return false;
        }
    }

    // Stopped only after the checks above, so their returns have no readouts to restart. The paths
    // on which the user cancels below start them again.
    StopLiveReadouts();
    GMessenger::AppMessage(GMsg::kCollectionSetupChanged, nullptr);

    bool bAppend = false;
    // Stays true unless the last run is stored first; stored data is not lost by the clearing
    // below, so no undo step is recorded for it.
    bool bRecordUndo = true;
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    // With automatic storing on or a start that asks for it, a storable run is put away without a
    // question. The warning dialog is for the remaining cases with data worth saving.
    if (IsLatestDataSetStorable(false) &&
        ((pPrefs != nullptr && pPrefs->m_bAutomaticallyStoreRuns) || bStoreFirst))
    {
        StoreLatestRun(false);
        bRecordUndo = false;
    }
    else if (IsDataWorthSaving())
    {
        SCollectWarning warning;
        // 3 is the cancel choice, so a dialog that closes without setting another value cancels
        // the start instead of clearing data.
        warning.m_nChoice = 3;
        warning.m_bOfferAppend = true;
        // Appending makes no sense for a full spectrum, a repeating run or a start on capture, so
        // the choice is withheld.
        if (pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum ||
            GApplicationServices::Get().IsStartCollectionOnCapture() || pRecord->m_bRepeat)
            warning.m_bOfferAppend = false;
        GDialogs::OSCollectionWarningDialog(&warning);
        // 0 stores the run, 1 lets the clearing below discard it, 2 appends to it, and 3 gives up
        // the start and brings the live readouts back.
        switch (warning.m_nChoice)
        {
        case 0:
            StoreLatestRun(false);
            m_bSetupChanged = false;
            bRecordUndo = false;
            break;
        case 1:
            m_bSetupChanged = false;
            break;
        case 2:
            m_bSetupChanged = false;
            bAppend = true;
            break;
        case 3:
            StartLiveReadouts();
            return false;
        default:
            break;
        }
    }

    // The setup dialog is reached only in chromatograph mode, and a false from it cancels the
    // start as the user's choice.
    if (pRecord->m_eUserCollectMode == kUserCollectModeGasChromatograph && !SetupAndStartGCDataCollection())
    {
        StartLiveReadouts();
        return false;
    }
    // Recorded before ClearLatestDataSet runs, so that the step holds the data about to be
    // cleared.
    if (bRecordUndo)
        GApplicationServices::Get().RecordComboUndo(
            QBXResourceStrings::StringValueForKey(L"IDSX_STARTCOLLECTION"), true, false);
    // The latest data set may have been replaced by the undo snapshot's restore: fetch it again.
    pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return false;
    if (const GColumn* pTime = TimeColumnOf(pLatest); pTime != nullptr && pTime->m_bTimePrecisionAutomatic)
        SetNumPlacesForTime();

    // From here on a false return leaves the flag set, and it is this flag that makes
    // StopCollection take down the whole run.
    m_bCollecting = true;

    if (GDocument::GetCurrentDocument() != nullptr)
    {
        // A page ID of 0 means that there is no current page and so no graphs or tables to notify.
        if (const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID(); nPageID != 0)
        {
            GPageServices& pages = GPageServices::Get();
            const std::vector<uint64_t> vGraphs = pages.GetAllGraphs(nPageID);
            const std::vector<uint64_t> vTables = pages.GetObjectIDsOfType(nPageID, kStdObjectTypePageTable);
            GMessenger::DispatchMessage(&vGraphs, GMsg::kExamineOff, nullptr, true);
            GMessenger::DispatchMessage(&vTables, GMsg::kExamineOff, nullptr, true);
            GMessenger::DispatchMessage(&vGraphs, GMsg::kValidateGraph, nullptr, true);
        }
    }
    GMessenger::AppMessage(GMsg::kCollectionStarting, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);

    // Points kept from before the trigger are part of the run's length, so their time comes off
    // the end. With a maximum of 10 s and 20 such points at 0.1 s, the run ends at 8 s, converted
    // to the record's time unit.
    const double fTriggerPart =
        pRecord->m_bTriggerEnabled
            ? static_cast<double>(pRecord->m_Trigger.m_nPreTriggerPoints) * pRecord->m_fDeltaT
            : 0.0;
    m_fCollectionEndTime =
        GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration - fTriggerPart, pRecord->m_eTimeUnit);
    const int64_t nNow = GTimeUtils::OSTime();
    GColumn* pTime = TimeColumnOf(pLatest);
    double fOffset = 0;
    // An appended run continues on the first run's clock. If that began 60 s ago and the maximum
    // is 10 s, the offset is 60 and the end, without a trigger, is at 70 s. The sources get the
    // same offset through SetStartTime.
    if (bAppend)
    {
        if (pTime != nullptr)
        {
            fOffset = static_cast<double>(nNow - pTime->m_nStartCollectTime);
            m_fCollectionEndTime = GTimeUtils::ConvertSecondsToTime(
                pRecord->m_fMaxDuration + fOffset - fTriggerPart, pRecord->m_eTimeUnit);
        }
        GMessenger::AppMessage(GMsg::kMarkCellCount, nullptr);
    }
    else
    {
        ClearLatestDataSet(true);
        // A later append measures its offset from this moment, so it is set only when the data set
        // starts afresh.
        if (pTime != nullptr)
            pTime->m_nStartCollectTime = nNow;
        GMessenger::AppMessage(GMsg::kClearCellCountMark, nullptr);
    }
    if (pTime != nullptr)
        pTime->m_eCollectionTimeUnit = pRecord->m_eTimeUnit;

    ValidateTriggerSourceAndChannel();
    DisplayTriggerWaitingMessage();
    // Set for either kind of trigger; OnKeyboardTrigger itself also asks for fast start before it
    // acts on the key.
    m_bWaitingForKeyboardTrigger = pRecord->m_bTriggerEnabled;

    // All sources are prepared before the first one starts, so slow preparation does not pull
    // their starts apart. If one reports -1, no source gets the synchronized start.
    for (ZIDISource* pSource : vSources)
    {
        pSource->SetStartTime(fOffset);
        if (pSource->RUDPrepareToStart() == -1)
            return false;
    }
    SynchronizedStart(vSources);
    return true;
}

// Starts the sources as close together as it can: the loop between the two Bluetooth calls runs at
// the highest thread priority and holds nothing but the start calls.
void ZIDIBrain::SynchronizedStart(const std::vector<ZIDISource*>& vSources)
{
    const EThreadPriority ePriority = GQBXThread::OSGetCurrentThreadPriority();
    GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHighest);
    GBluetoothDevice::OSSynchronizeOperations(true);
    for (ZIDISource* pSource : vSources)
        pSource->RUDSynchronizedStart();
    GBluetoothDevice::OSSynchronizeOperations(false);
    GQBXThread::OSSetCurrentThreadPriority(ePriority);
    // Cleanup waits until the priority is back to its old value, so it neither delays a start nor
    // runs at the raised priority.
    for (ZIDISource* pSource : vSources)
        pSource->RUDSynchronizedStartCleanup();
}

// One tick of the running collection: it lets unfinished sources process their data, refreshes the
// displays, and ends or repeats the run once all sources are done.
void ZIDIBrain::DoCollectionUIUpdate()
{
    if (!GApplicationServices::Get().CanUpdateUI())
        return;
    std::vector<ZIDISource*> vSources = GetCollectionSourcePtrs(nullptr);
    // Stays true when there are no sources, so a run that has lost them all ends at the next tick.
    bool bAllComplete = true;
    for (ZIDISource* pSource : vSources)
    {
        // Asked before processing, so a source that finishes on this tick is noticed on the next
        // one, when its last data has already been processed.
        if (pSource->IsCollectionComplete())
            continue;
        bAllComplete = false;
        pSource->RUDProcessCollectedData();
    }
    int32_t nWhat = 6;
    GMessenger::AppMessage(GMsg::kUpdateDisplays, &nWhat);
    GMessenger::AppMessage(GMsg::kUpdateInterfaceLiveReadouts, nullptr);
    if (!bAllComplete || !m_bCollecting)
        return;
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    // Only a repeating record that is not continuous goes round again; the other combinations end
    // the run here.
    if (!pRecord->m_bRepeat || pRecord->m_bContinuous)
    {
        GUtils::Trace(L"Collection Ended", __FILE__, __func__, __LINE__);
        StopCollection();
        return;
    }
    DisplayTriggerWaitingMessage();
    m_bWaitingForKeyboardTrigger = pRecord->m_bTriggerEnabled;
    // Repeating goes in separate passes over the sources, so that all have stopped before the
    // first is made ready again.
    for (ZIDISource* pSource : vSources)
        pSource->RepeatStop();
    m_bRepeat = true;
    for (ZIDISource* pSource : vSources)
    {
        pSource->StartCollection();
        pSource->ClearSharedData();
    }
    std::vector<ZIDISource*> vRemaining;
    for (ZIDISource* pSource : vSources)
    {
        // True from RepeatStart1 means that the source could not be readied. It is disconnected
        // and left out, and from here on only vRemaining is used, as the pointer in vSources may
        // no longer be good.
        if (pSource->RepeatStart1())
            DisconnectRUDSource(pSource->GetID());
        else
            vRemaining.push_back(pSource);
    }
    if (vRemaining.empty())
    {
        StopCollection();
        return;
    }
    SynchronizedStart(vRemaining);
    for (ZIDISource* pSource : vRemaining)
        pSource->RepeatStart2();
}

// Can be called with no run under way, as after a refused start. The first block then does
// nothing, while the trigger flag, the heat pulsers and the start origin are still reset.
void ZIDIBrain::StopCollection()
{
    if (m_bCollecting)
    {
        GApplicationServices::Get().RestoreSleep();
        // The timers go first, so that no further tick is set off while the sources are being
        // stopped.
        m_LiveReadoutTimer.OSStopTimer();
        m_CollectionUpdateTimer.OSStopTimer();
        StopAverageDataTimer();
        const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
        if (pPrefs != nullptr && pPrefs->m_bAutoSaveEnabled)
            GApplicationServices::Get().StopAutoSaveTimerAndSave();
        for (ZIDISource* pSource : GetCollectionSourcePtrs(nullptr))
            pSource->RUDStopCollection();
        // Cleared before the messages below go out, so a receiver that asks whether the brain is
        // collecting learns that the run is over.
        m_bCollecting = false;
        // What no live readout follows keeps nothing of the run's last rows.
        ClearLiveValuesNotReadLive();
        AudioFeedback();
        GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
        GMessenger::AppMessage(GMsg::kCollectionEnded, nullptr);
        if (const GDataSet* pLatest = GetLatestDataSetPtr())
        {
            STableRowToShow row{pLatest->GetID(), 1};
            GMessenger::AppMessage(GMsg::kShowTableRow, &row);
        }
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
        {
            if (const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID(); nPageID != 0)
                if (GStdObject* pPage = GetStdObjectPtr(nPageID))
                    pPage->MessageToAllChildren(GMsg::kRefresh, nullptr, true);
            pDocument->SetDirty(true);
        }
        PowerAlwaysOn();
        // Posted and not sent directly, so the readouts resume after this method has finished its
        // remaining steps.
        GMessenger::PostAsyncMessage(GetID(), GMsg::kResumeLiveReadouts, __FILE__, __func__, __LINE__);
    }
    m_bWaitingForKeyboardTrigger = false;
    // Outside the block above on purpose: heat pulsers are turned off even if the run never got as
    // far as collecting.
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->TurnOffHeatPulsers();
    if (m_nStartOrigin == 2)
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kCollectionStopped, __FILE__, __func__,
                                     __LINE__);
    // Reset after the test above, so a second stop does not post the message again.
    m_nStartOrigin = 0;
}

// Repeats the setup dialog until at least one instrument has been told to run, the user cancels,
// or no connected instrument is left. True means that something was started.
bool ZIDIBrain::SetupAndStartGCDataCollection()
{
    // Only chromatographs with a device take part: a source read from a document has none.
    auto Connected = [](uint64_t nID)
    {
        auto* pElutor = dynamic_cast<ZIDIElutorSource*>(GetStdObjectPtr(nID));
        return pElutor != nullptr && pElutor->GetElutorDevice() != nullptr ? pElutor : nullptr;
    };
    for (;;)
    {
        const std::vector<uint64_t> vElutors = DevUZASourceIDs(kStdObjectTypeSourceRUDElutor);
        if (!vElutors.empty())
        {
            uint8_t nVersion = 0;
            // The version is taken from the first chromatograph alone, and stored only when the
            // query returns 0, its sign of success.
            if (ZIDIElutorSource* pFirst = Connected(vElutors.front());
                pFirst != nullptr && pFirst->ZIDIElutorSourceGetGCVersion(&nVersion) == 0)
                GetCollectionRecord(true)->m_nElutorVersion = nVersion;
        }
        // Cancelling the setup sends STOP to each connected instrument; the caller then restarts
        // the live readouts.
        if (UserSetUpCollection() != 0)
        {
            for (uint64_t nID : vElutors)
                if (ZIDIElutorSource* pElutor = Connected(nID))
                    pElutor->WriteGCCommand("STOP");
            return false;
        }
        bool bStarted = false;
        // A copy, so that each instrument gets the same program even if the record changes while a
        // wait dialog is open.
        const GCollectionRecord settings = *GetCollectionRecord(true);
        for (uint64_t nID : vElutors)
        {
            ZIDIElutorSource* pElutor = Connected(nID);
            if (pElutor == nullptr)
                continue;
            // A program the instrument did not take is no run to wait for.
            if (pElutor->SetGCParameters(settings.m_fElutorStartTemp, settings.m_fElutorHoldTime,
                                         settings.m_fElutorRampRate, settings.m_fElutorFinalTemp,
                                         settings.m_fElutorFinalHoldTime, settings.m_fElutorPressure,
                                         settings.m_nElutorSensitivity) != 0)
            {
                GUtils::Trace(L"The chromatograph did not take its program: " + pElutor->GetDescription(false),
                              __FILE__, __func__, __LINE__);
                GUtils::MessageBox(GTextUtils::StringReplace(
                    QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_PROGRAM_FAILED"), L"%DEVICE%",
                    pElutor->GetDescription(false), cppstring(), cppstring()));
                continue;
            }
            SElutorCollect wait;
            wait.m_nSourceID = nID;
            // The instrument is told to run only after its dialog returns true. If that happens
            // for none of them, the loop goes back to the setup.
            if (GDialogs::OSElutorWaitForCollectDialog(&wait))
            {
                pElutor->WriteGCCommand("Run");
                bStarted = true;
            }
        }
        if (bStarted)
            return true;
        // Nothing to wait for: without an instrument the dialog cannot start one.
        if (std::none_of(vElutors.begin(), vElutors.end(), [&](uint64_t nID) { return Connected(nID) != nullptr; }))
            return false;
    }
}

// True means that stopping may go on. Modes other than the chromatograph's need no question;
// there, only the first button, index 0, agrees to the stop.
bool ZIDIBrain::CheckForElutorAndWarnOnStop()
{
    if (GetCollectionRecord(true)->m_eUserCollectMode != kUserCollectModeGasChromatograph)
        return true;
    const std::vector<cppstring> vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STOP"),
                                             QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_CANCEL")};
    return GUtils::CustomMessageBox(
               QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STOP_COLLECTION_WARNING_TITLE"),
               QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STOP_COLLECTION_WARNING"), &vButtons,
               0) == 0;
}

// Sent for a run with a trigger, and also for a time-based run longer than 1.0 in m_fMaxDuration.
// One of exactly 1.0 without a trigger sends nothing.
void ZIDIBrain::DisplayTriggerWaitingMessage()
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord->m_bTriggerEnabled ||
        (pRecord->m_eUserCollectMode == kUserCollectModeTimeBased && pRecord->m_fMaxDuration > 1.0))
        GMessenger::AppMessage(GMsg::kWaitingForTrigger, nullptr);
}

void ZIDIBrain::SetNumPlacesForTime()
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    GColumn* pTime = TimeColumnOf(pLatest);
    // Also covers a missing data set, for which TimeColumnOf returns null.
    if (pTime == nullptr)
        return;
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    // The value for modes that neither branch below handles. A time-based run takes the places its
    // sample interval needs in the chosen unit, at most 6: an interval of 0.05 s shown in seconds
    // gives 2.
    int32_t nPlaces = 1;
    if (pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents)
    {
        // The larger the unit, the more places are needed to keep events close in time apart: none
        // for milliseconds, 7 for hours.
        switch (GTimeUtils::GetTimeUnitFromString(pTime->m_sUnits))
        {
        case kTimeUnitMilliseconds:
            nPlaces = 0;
            break;
        case kTimeUnitMinutes:
            nPlaces = 3;
            break;
        case kTimeUnitHours:
            nPlaces = 7;
            break;
        default:
            nPlaces = 1;
            break;
        }
    }
    else if (pRecord->m_eUserCollectMode == kUserCollectModeTimeBased)
        nPlaces = static_cast<int32_t>(
            std::min<uint32_t>(GUtils::GetDecimalPlacesUsed(GTimeUtils::ConvertSecondsToTime(
                                   pRecord->m_fDeltaT, pRecord->m_eTimeUnit)),
                               6));
    // Calibrations can only raise the number. With 0 places for milliseconds and a sensor that
    // shows 3, the time column gets 3; the limit of 6 does not apply to this step.
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeInput, 0))
    {
        ZUZECalibrationRecord cal;
        if (pSensor->GetCurrentCalibrationRecord(&cal))
            nPlaces = std::max(nPlaces, static_cast<int32_t>(cal.DecimalPlaces));
    }
    pTime->SetPrecisionRelatedFlags(nPlaces);
}

void ZIDIBrain::StartUIUpdateTimer(bool bLive)
{
    // Both timers are stopped first, so live readouts and collection never tick side by side.
    StopUIUpdateTimer();
    if (bLive)
        m_LiveReadoutTimer.OSStartTimer();
    else
        m_CollectionUpdateTimer.OSStartTimer();
}

void ZIDIBrain::StopUIUpdateTimer()
{
    m_LiveReadoutTimer.OSStopTimer();
    m_CollectionUpdateTimer.OSStopTimer();
}

bool ZIDIBrain::IsColumnCollecting(uint64_t nColumnID) const
{
    if (!m_bCollecting)
        return false;
    const GDataSet* pLatest = GetLatestDataSetPtr();
    // With a run under way but no latest data set to check against, the column counts as
    // collecting, which is the cautious answer.
    if (pLatest == nullptr)
        return true;
    const GColumn* pColumn = ColumnByID(nColumnID);
    // A column of the latest data set is being collected unless the user created it. A column
    // found elsewhere counts only if it depends on the collected ones, directly or through others.
    if (pColumn != nullptr && pColumn->GetParent() == pLatest)
        return !pColumn->m_bUserCreated;
    const GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return false;
    const std::vector<uint64_t> vDependent =
        pWorld->GetAllDependentColumnIDs(pLatest->GetNonUserCreatedColumns());
    return std::find(vDependent.begin(), vDependent.end(), nColumnID) != vDependent.end();
}

// ---- Trigger timing, extending and the pause after a keep

int64_t ZIDIBrain::OnKeyboardTrigger()
{
    // Returns 0 when the key has no meaning for the run and 1 when it was taken, even if it came
    // too early to trigger.
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (!m_bCollecting || !m_bWaitingForKeyboardTrigger || !pRecord->m_bTriggerEnabled ||
        !pRecord->m_bFastStart)
        return 0;
    // While the start time is still pending the key counts as handled, but no trigger time is set.
    if (m_bStartTimePending)
        return 1;
    // Subtracting in 32 bits survives a wrap of the counter: with a first stamp of 4294967000 and
    // a present one of 704, the result is 1000 ms, or 1.0 s.
    const uint32_t nElapsedMs =
        static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - m_nFirstDataTimeStamp.load();
    const double fElapsed = static_cast<double>(nElapsedMs) / 1000.0;
    // A key pressed before the pre-trigger time is filled changes nothing. With 2.0 s required and
    // 1.5 s elapsed, the run goes on waiting and a later press can still trigger it.
    if (fElapsed >= GetPreTriggerTime())
    {
        // The time first: a worker that sees the flag clear reads the time stored before it.
        m_fKeyboardTriggerTime.store(fElapsed);
        m_bWaitingForKeyboardTrigger.store(false, std::memory_order_release);
    }
    return 1;
}

cppstring ZIDIBrain::GetGraphWaitingMsg() const
{
    // Without a pending trigger the graph is merely waiting for data; with one, fast start decides
    // whether the text asks for the key.
    if (!m_bWaitingForKeyboardTrigger)
        return QBXResourceStrings::StringValueForKey(L"IDSX_WAITING_FOR_DATA");
    return QBXResourceStrings::StringValueForKey(GetCollectionRecord(true)->m_bFastStart
                                                     ? L"IDSX_WAITING_FOR_KEYBOARD_TRIGGER"
                                                     : L"IDSX_WAITING_FOR_TRIGGER_OR_DATA");
}

void ZIDIBrain::OnExtendCollection()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    // Read before SetMaxDuration, since the old length is needed both for the shift of the end
    // time and for the message.
    const double fOld = pRecord->m_fMaxDuration;
    const ETimeUnit eUnit = pRecord->m_eTimeUnit;
    const double fProposed = GetExtendCollectionTime();
    const double fNew = GTimeUtils::ConvertTimeToSeconds(fProposed, eUnit);
    pRecord->SetMaxDuration(fNew);
    // Shifted by the difference, not set anew, so that an append offset or a pre-trigger part
    // stays in it. A run with a maximum of 10 s that ends at 8 s, extended to 15 s, ends at 13 s.
    m_fCollectionEndTime += GTimeUtils::ConvertSecondsToTime(fNew - fOld, eUnit);
    SCollectionLengthChange change;
    const GDataSet* pLatest = GetLatestDataSetPtr();
    change.m_nColumnID = pLatest != nullptr ? pLatest->GetTimeColumnID() : 0;
    // Both lengths go out in the record's time unit, not in seconds.
    change.m_fOldLength = GTimeUtils::ConvertSecondsToTime(fOld, eUnit);
    change.m_fNewLength = GTimeUtils::ConvertSecondsToTime(fNew, eUnit);
    GMessenger::AppMessage(GMsg::kCollectionLengthChanged, &change);
}

// True means that the collection goes on. Only the second button, index 1, ends it; another result
// from the box counts as continue.
bool ZIDIBrain::DoPauseAfterKeep()
{
    const std::vector<cppstring> vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_CONTINUE"),
                                             QBXResourceStrings::StringValueForKey(L"IDSX_STOP_COLLECTION")};
    return GUtils::CustomMessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_COLLECTION_PAUSED"),
                                    QBXResourceStrings::StringValueForKey(L"IDSX_PAUSE_AFTER_COLLECT"),
                                    &vButtons, 0) != 1;
}
