// The automatic set-up of the live interfaces: what the sensors on the channels say against the
// document's sensors, and the notice that the sensor set-up changed.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/EAppType.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Devices/GSensorConflictDialog.h"
#include "Dialogs/Devices/SSensorSetupConflict.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>

void ZIDIBrain::SensorSetupHasChanged(bool bClearResults)
{
    StStopRUDActivity pause;
    GUtils::AssertPreamble(GApplicationServices::Get().GetDataWorld() != nullptr, "Source/ZIDIBrain",
                           "SensorSetupHasChanged", 3745, L"No data world");
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || pSource->m_bFirmwareUpdating)
            continue;
        if (bClearResults)
            pSource->SetAutoIDValuesCopy({});
        pSource->ResetAndReInit();
    }
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GUtils::AssertPreamble(pDocument != nullptr, "Source/ZIDIBrain", "SensorSetupHasChanged", 3766,
                           L"No document");
    if (pDocument != nullptr && (pDocument->m_nCreatorApp == 0 || pDocument->m_nCreatorApp == -1))
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart)
    {
        const std::vector<ZIDISensor*> vTriggerable = GetSensorPtrVector(kSensorTypeTriggerable, 0);
        pRecord->m_bTriggerEnabled = std::any_of(vTriggerable.begin(), vTriggerable.end(),
                                                 [](const ZIDISensor* p) { return p->m_bIsTrigger; });
    }
    GApplicationServices::Get().ClearUndoAndRedo();
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser, nullptr);
}

namespace
{
constexpr uint64_t kNoChannel = ~uint64_t(0);

bool HasDocumentSide(const SConflictMatch& match)
{
    return match.m_nDocumentChannel != kNoChannel;
}

bool HasLiveSide(const SConflictMatch& match)
{
    return match.m_nConnectedChannel != kNoChannel;
}

// Decisions whose sensor ID name is empty (channels to empty) first, in the reverse of their order, then
// the others in theirs.
void EmptyingDecisionsFirst(std::vector<SConflictMatch>* pvDecisions)
{
    std::vector<SConflictMatch> vOrdered;
    for (auto it = pvDecisions->rbegin(); it != pvDecisions->rend(); ++it)
        if (it->m_sResolvedIDName.empty())
            vOrdered.push_back(*it);
    for (const SConflictMatch& match : *pvDecisions)
        if (!match.m_sResolvedIDName.empty())
            vOrdered.push_back(match);
    *pvDecisions = std::move(vOrdered);
}
} // namespace

void ZIDIBrain::AutoIDAllSources(ZIDICommon::ChannelSensorLists* pvDetected, bool bKeepCopy,
                                 bool bRemoteDataTaken)
{
    GUtils::AssertPreamble(pvDetected != nullptr, "Source/ZIDIBrain", "AutoIDAllSources", 4637, L"No output");
    if (pvDetected == nullptr)
        return;
    pvDetected->clear();
    for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, true);
        std::vector<ZUZEChannelSensor> vSensors;
        if (pSource != nullptr)
        {
            pSource->AutoIDAllChannels(&vSensors, true);
            if (bKeepCopy)
                pSource->SetAutoIDValuesCopy(vSensors);
            if (bRemoteDataTaken && pSource->IsDisableSensorOnRemote())
                for (ZUZEChannelSensor& entry : vSensors)
                {
                    entry.m_sSensorIDName.clear();
                    entry.m_nAutoIDValue = 0;
                }
        }
        pvDetected->push_back(std::move(vSensors));
    }
}

void ZIDIBrain::AutoIDAllBuiltInSources(ZIDICommon::ChannelSensorLists* pvBuiltIn)
{
    pvBuiltIn->clear();
    for (uint64_t nID : GetOnlineRUDSourceIDs(kStdObjectTypeNone))
    {
        std::vector<ZUZEChannelSensor> vSensors;
        if (ZIDISource* pSource = GetSourceByID(nID, true))
            pSource->AutoIDAllBuiltInSensors(&vSensors);
        pvBuiltIn->push_back(std::move(vSensors));
    }
}

bool ZIDIBrain::ReconcileSensorConflicts(ZIDICommon::ChannelSensorLists* pvDetected,
                                         std::vector<SConflictMatch>* pvDecisions)
{
    GUtils::AssertPreamble(pvDetected != nullptr && pvDecisions != nullptr, "Source/ZIDIBrain",
                           "ReconcileSensorConflicts", 4434, L"No detection or decisions");
    if (pvDetected == nullptr || pvDecisions == nullptr)
        return false;
    auto OfKind = [pvDecisions](int32_t nKind)
    {
        return std::any_of(pvDecisions->begin(), pvDecisions->end(),
                           [nKind](const SConflictMatch& match) { return match.m_nState == nKind; });
    };
    if (std::all_of(pvDecisions->begin(), pvDecisions->end(),
                    [](const SConflictMatch& match) { return match.m_nState == SConflictMatch::kMatched; }))
        return true;
    if (m_nAutoSetupCounter > 0)
    {
        ResolveAllConflicts(pvDecisions);
        return true;
    }
    GDocument* pDocument = GDocument::GetCurrentDocument();
    if (GetNumSensors(cppstring(), 0) > 0)
    {
        if (!OfKind(SConflictMatch::kDocumentSensorOnly))
            return true;
        GApplicationServices::Get().PreventSleep();
        const bool bAfterConnect = m_bAutoSetupAfterConnect;
        m_bAutoSetupAfterConnect = false;
        m_bSensorConflictDialogRunning = true;
        SSensorSetupConflict conflict{pvDecisions, pvDetected};
        bool bConfirmed = false;
        {
            GSensorConflictDialog dialog(this, &conflict);
            bConfirmed = dialog.IsResolved();
        }
        m_bAutoSetupAfterConnect = bAfterConnect;
        m_bSensorConflictDialogRunning = false;
        // Queued: the readouts kept from starting while the dialog ran start once the set-up is over.
        GMessenger::PostAsyncMessage(GetID(), GMsg::kResumeLiveReadouts, __FILE__, __func__, __LINE__);
        GApplicationServices::Get().RestoreSleep();
        return bConfirmed;
    }
    if (pDocument != nullptr && pDocument->m_bOpenedAtStartup)
    {
        ResolveAllConflicts(pvDecisions);
        return true;
    }
    if (pDocument == nullptr || !pDocument->m_bSensorConflictEnabled)
        return false;
    const std::vector<cppstring> vButtons = {
        QBXResourceStrings::StringValueForKey(L"IDSX_USE_FILE_ASIS"),
        QBXResourceStrings::StringValueForKey(L"IDSX_SETUP_USING_SENSORS")};
    if (GUtils::CustomMessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_CONFLICT_TITLE"),
                                 QBXResourceStrings::StringValueForKey(L"IDSX_EMPTY_FILE_CONFLICT"),
                                 &vButtons, 0) != 1)
        return false;
    m_bQuietSensorChange = false;
    ResolveAllConflicts(pvDecisions);
    return true;
}

void ZIDIBrain::ResolveAllConflicts(std::vector<SConflictMatch>* pvDecisions)
{
    std::vector<SConflictMatch>& vDecisions = *pvDecisions;
    for (std::size_t nAt = 0; nAt < vDecisions.size(); ++nAt)
    {
        while (nAt < vDecisions.size() && vDecisions[nAt].m_nState == SConflictMatch::kDocumentSensorOnly)
        {
            const SConflictMatch& current = vDecisions[nAt];
            const auto itLive =
                std::find_if(vDecisions.begin(), vDecisions.end(),
                             [&current](const SConflictMatch& other)
                             {
                                 return !(other == current) &&
                                        other.m_nConnectedSourceID == current.m_nDocumentSourceID &&
                                        other.m_nConnectedChannel == current.m_nDocumentChannel;
                             });
            if (itLive != vDecisions.end())
            {
                ZUZESensorRecord documentRecord;
                ZUZESensorRecord liveRecord;
                const bool bCompatible =
                    itLive->m_sResolvedIDName == current.m_sDocumentIDName ||
                    (ZIDISensorMap::FindSensorRecordByIDName(itLive->m_sResolvedIDName, &liveRecord) &&
                     ZIDISensorMap::FindSensorRecordByIDName(current.m_sDocumentIDName, &documentRecord) &&
                     !liveRecord.SensorFamily.empty() &&
                     liveRecord.SensorFamily == documentRecord.SensorFamily);
                if (!bCompatible || HasDocumentSide(*itLive))
                    break;
                // The detected sensor takes the document sensor's place, and updates it.
                itLive->m_nDocumentSourceID = current.m_nDocumentSourceID;
                itLive->m_nDocumentChannel = current.m_nDocumentChannel;
                itLive->m_sDocumentIDName = current.m_sDocumentIDName;
                vDecisions.erase(vDecisions.begin() + static_cast<std::ptrdiff_t>(nAt));
                continue;
            }
            ZIDISensor* pSensor =
                GetSensorForChannelIndex(current.m_nDocumentSourceID, current.m_nDocumentChannel);
            GUtils::AssertPreamble(pSensor != nullptr, "Source/ZIDIBrain", "ResolveAllConflicts", 4597,
                                   L"No document sensor");
            // A sensor chosen by hand stays where it is; an identified one that is not there is left alone.
            if (pSensor != nullptr && pSensor->m_nAutoIDValue == 0)
            {
                vDecisions[nAt].m_nConnectedSourceID = current.m_nDocumentSourceID;
                vDecisions[nAt].m_nConnectedChannel = current.m_nDocumentChannel;
                vDecisions[nAt].m_sResolvedIDName = pSensor->m_SensorRecord.IDName;
            }
            break;
        }
    }
    for (SConflictMatch& match : vDecisions)
        if (HasDocumentSide(match) || HasLiveSide(match))
            match.m_nState = SConflictMatch::kMatched;
}

int64_t ZIDIBrain::AutoSetupAllLiveInterfaces(bool bForgetRemovedChannels)
{
    // Rebuilding the collect handlers would end a running collection.
    if (m_bCollecting)
        return -1;
    if (bForgetRemovedChannels)
        m_vRemovedChannels.clear();
    m_bQuietSensorChange = false;
    int64_t nResult = -1;
    if (!GetOnlineRUDSourceIDs(kStdObjectTypeNone).empty())
    {
        bool bDecided = false;
        {
            StStopRUDActivity pause;
            nResult = SetUpFromTheHardware(&bDecided);
        }
        if (bDecided)
            GAcquisitionPages::Get().SetupGPSGraph(*this);
        SanityCheckLatestDataSet();
        const std::vector<uint64_t> vSources = DevUZASourceIDs(kStdObjectTypeNone);
        for (uint64_t nID : vSources)
            if (ZIDISource* pSource = GetSourceByID(nID, false))
                pSource->RUDCreateCollectHandler();
        for (uint64_t nID : vSources)
            if (ZIDISource* pSource = GetSourceByID(nID, false))
                pSource->MatchEnabledFlagWithSensors();
    }
    HandlePrimaryColumns(true, true);
    m_bRemoteDataCheck = true;
    if (QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MANUAL_SENSOR_CONFIG", 0) == 1)
        GApplicationServices::Get().SetManualSensorConfig(1);
    return nResult;
}

int64_t ZIDIBrain::SetUpFromTheHardware(bool* pbDecided)
{
    *pbDecided = false;
    // An update that starts, or one that runs, keeps the sensors as they are until it ends.
    if (!UpdateFirmware(0, true))
        return -1;
    // Listed again: an update may have replaced sources.
    const std::vector<uint64_t> vOnline = GetOnlineRUDSourceIDs(kStdObjectTypeNone);
    if (std::any_of(vOnline.begin(), vOnline.end(),
                    [](uint64_t nID)
                    {
                        const ZIDISource* pSource = GetSourceByID(nID, false);
                        return pSource != nullptr && pSource->m_bTransitory;
                    }))
    {
        DestroyTransitorySources();
        return -1;
    }
    bool bTextMode = true;
    for (uint64_t nID : vOnline)
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->Message(GMsg::kSetDeviceTextMode, &bTextMode);
    bool bRemoteDataTaken = false;
    const bool bMayRemove = !m_bRemoteDataCheck || CheckAndRetrieveRemoteData(0, &bRemoteDataTaken);
    GApplicationServices& app = GApplicationServices::Get();
    GDocument* pDocument = GDocument::GetCurrentDocument();
    const bool bApp = app.GetApplicationObject() != nullptr;
    GUtils::AssertPreamble(bApp && pDocument != nullptr, "Source/ZIDIBrain", "AutoSetupAllLiveInterfaces",
                           3865, L"No document");
    if (!bApp || pDocument == nullptr)
        return -1;
    if (pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis)
    {
        ++m_nAutoSetupCounter;
        DestroyAllRUDSources();
        return -1;
    }
    // A new document's first run only counts: destroying every source here would drop the devices that
    // are plugged in when the program starts.
    if (pDocument->m_nCreatorApp == -1 && m_nAutoSetupCounter <= 0)
    {
        ++m_nAutoSetupCounter;
        return -1;
    }
    if (app.GetManualSensorConfig() == 1)
        return -1;

    ZIDICommon::ChannelSensorLists vDetected;
    ZIDICommon::ChannelSensorLists vBuiltIn;
    AutoIDAllSources(&vDetected, true, bRemoteDataTaken);
    AutoIDAllBuiltInSources(&vBuiltIn);
    if (!m_bAutoSetupLiveInterfaces)
        ZIDICommon::FixSourcesWithChangableSensors(&vDetected);
    std::vector<SConflictMatch> vDecisions;
    ZIDICommon::IdentifySensorConflicts(vDetected, &vBuiltIn, &vDecisions);
    bool bApply = pDocument->m_nCreatorApp != kAppTypeSiblingAnalysis4 &&
                  ReconcileSensorConflicts(&vDetected, &vDecisions);
    bApply = bApply && std::none_of(vOnline.begin(), vOnline.end(),
                                    [](uint64_t nID)
                                    {
                                        const ZIDISource* pSource = GetSourceByID(nID, false);
                                        return pSource != nullptr && pSource->m_bTroubleCommunicating;
                                    });
    *pbDecided = true;
    if (!bApply)
    {
        // The document stays as it is; interfaces that bring it nothing go.
        for (uint64_t nID : vOnline)
        {
            if (GetSourceByID(nID, false) == nullptr || GetNumSensors(kSensorTypeAll, nID) > 0)
                continue;
            RememberRemovedInterface(nID);
            DestroyRUDSource(nID, false);
        }
        return -1;
    }
    const std::vector<SSourceBeforeSetup> vBefore = ApplySensorDecisions(vDecisions, bMayRemove);
    if (!pDocument->m_bOpenedByUser)
        SetUpCollectionUsingSensorDefaults();
    ReconcileAnalogOutFromFile();
    for (const SSourceBeforeSetup& before : vBefore)
    {
        ZIDISource* pSource = GetSourceByID(before.m_nSourceID, false);
        if (pSource == nullptr || GetNumSensors(kSensorTypeAll, before.m_nSourceID) > 0)
            continue;
        const bool bHasPort = !pSource->IsOfflinePlaceholder();
        // An interface the user fills by hand may stay empty.
        if ((bHasPort || before.m_bHadNoSensor) && pSource->IsUserChooseSensorOK())
            continue;
        if (bHasPort)
            RememberRemovedInterface(before.m_nSourceID);
        DestroyRUDSource(before.m_nSourceID, false);
    }
    SensorSetupHasChanged(false);
    pDocument->m_bOpenedAtStartup = false;
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kConnectedInterfacesChanged,
                                 "Source/ZIDIBrain", "AutoSetupAllLiveInterfaces", __LINE__);
    return 0;
}

std::vector<ZIDIBrain::SSourceBeforeSetup>
ZIDIBrain::ApplySensorDecisions(std::vector<SConflictMatch> vDecisions, bool bMayRemove)
{
    ++m_nAutoSetupCounter;
    m_bReportSetupChanges = false;
    std::vector<SSourceBeforeSetup> vBefore;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        vBefore.push_back(SSourceBeforeSetup{nID, GetNumSensors(kSensorTypeAll, nID) == 0});
    std::vector<ZIDISensor*> vWork;
    for (GStdObject* pChild : m_lChildren)
        vWork.push_back(dynamic_cast<ZIDISensor*>(pChild));
    m_lChildren.clear();
    auto PutBack = [this, &vWork](uint64_t nSourceID, uint64_t nChannel) -> ZIDISensor*
    {
        const auto it = std::find_if(vWork.begin(), vWork.end(),
                                     [&](const ZIDISensor* pSensor) {
                                         return pSensor != nullptr && pSensor->m_nSourceID == nSourceID &&
                                                pSensor->m_nChannelIndex == nChannel;
                                     });
        if (it == vWork.end())
            return nullptr;
        ZIDISensor* pSensor = *it;
        vWork.erase(it);
        InsertSensor(pSensor);
        return pSensor;
    };
    auto RemoveFrom = [this, bMayRemove](uint64_t nSourceID, uint64_t nChannel)
    {
        if (bMayRemove && GetSensorForChannelIndex(nSourceID, nChannel) != nullptr)
            RemoveSensorFromChannel(nSourceID, nChannel, false, false);
    };

    EmptyingDecisionsFirst(&vDecisions);
    for (const SConflictMatch& decision : vDecisions)
    {
        if (decision.m_nState == SConflictMatch::kIdentifiedSensorOnly)
        {
            ZIDISource* pLive = GetSourceByID(decision.m_nConnectedSourceID, false);
            if (pLive != nullptr && HasLiveSide(decision) && pLive->IsUserChooseSensorOK())
                RememberRemovedChannel(ZUZEChannelID{decision.m_nConnectedSourceID,
                                                     decision.m_nConnectedChannel, decision.m_nAutoIDValue});
            continue;
        }
        if (decision.m_nState != SConflictMatch::kMatched)
        {
            if (HasDocumentSide(decision))
                PutBack(decision.m_nDocumentSourceID, decision.m_nDocumentChannel);
            continue;
        }
        const bool bSameChannel = decision.m_nDocumentSourceID == decision.m_nConnectedSourceID &&
                                  decision.m_nDocumentChannel == decision.m_nConnectedChannel;
        if (!HasDocumentSide(decision) || !HasLiveSide(decision) || bSameChannel)
        {
            const uint64_t nSourceID =
                HasDocumentSide(decision) ? decision.m_nDocumentSourceID : decision.m_nConnectedSourceID;
            const uint64_t nChannel =
                HasDocumentSide(decision) ? decision.m_nDocumentChannel : decision.m_nConnectedChannel;
            if (HasDocumentSide(decision))
                PutBack(decision.m_nDocumentSourceID, decision.m_nDocumentChannel);
            if (decision.m_sResolvedIDName.empty())
                RemoveFrom(nSourceID, nChannel);
            else if (!IsChannelWasPreviouslyRemoved(
                         ZUZEChannelID{nSourceID, nChannel, decision.m_nAutoIDValue}))
                ConnectSensorToChannel(nSourceID, nChannel, decision.m_sResolvedIDName,
                                       decision.m_nAutoIDValue, false);
            continue;
        }
        // The document sensor moves to another live channel.
        ZIDISensor* pMoving = PutBack(decision.m_nDocumentSourceID, decision.m_nDocumentChannel);
        GUtils::AssertPreamble(pMoving != nullptr, "Source/ZIDIBrain", "AutoSetupAllLiveInterfaces", 4083,
                               L"The moving sensor is not in the work list");
        if (pMoving == nullptr)
            continue;
        const ZUZEChannelSource live{decision.m_nConnectedSourceID, decision.m_nConnectedChannel};
        if (decision.m_bOccupied && ZIDICommon::FindChannelMatchEntry(vDecisions, live, false) == -1)
        {
            PutBack(live.m_nSourceID, live.m_nChannel);
            RemoveFrom(live.m_nSourceID, live.m_nChannel);
        }
        pMoving->m_nChannelIndex = decision.m_nConnectedChannel;
        pMoving->SetSourceID(decision.m_nConnectedSourceID);
        if (!decision.m_sResolvedIDName.empty())
            ConnectSensorToChannel(live.m_nSourceID, live.m_nChannel, decision.m_sResolvedIDName,
                                   decision.m_nAutoIDValue, false);
    }
    GUtils::AssertPreamble(vWork.empty(), "Source/ZIDIBrain", "AutoSetupAllLiveInterfaces", 4140,
                           L"A sensor was not put back");
    for (ZIDISensor* pSensor : vWork)
        if (pSensor != nullptr)
            InsertSensor(pSensor);
    m_bReportSetupChanges = true;
    return vBefore;
}
