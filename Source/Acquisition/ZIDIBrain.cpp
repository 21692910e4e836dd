#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "App/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SLatestRunBaseRange.h"
#include "DataServer/GDSInterface.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/HopperFamily.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

ZIDIBrain::ZIDIBrain(GStdObject* pParent) : GStdObject(kStdObjectTypeMBLBrain, pParent)
{
    ++m_nBroadcastEnabled;
    m_LiveReadoutTimer.Initialize(kLiveReadoutIntervalMs, this, GMsg::kLiveReadoutTick, nullptr);
    m_CollectionUpdateTimer.Initialize(kCollectionUpdateIntervalMs, this, GMsg::kCollectionUpdateTick,
                                       nullptr);
    const double fBatteryMinutes =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BATTERY_STATUS_TIMER_MIN", 15);
    m_BatteryTimer.Initialize(static_cast<int>(fBatteryMinutes * 60 * 1000), this, GMsg::kBatteryCheckTick,
                              nullptr);
    m_BatteryTimer.OSStartTimer();
    m_AveragingTimer.Initialize(kAveragingIntervalMs, this, GMsg::kAveragingTick, nullptr);

    ClearSensors();
    CreateDefaultCollectionRecord();
    RegisterListener(GDSInterface::SharedInterface()->GetID());
    m_nStartOrigin = 0;
    OSInitBLE();
}

ZIDIBrain::~ZIDIBrain()
{
    m_BatteryTimer.OSStopTimer();
    m_AveragingTimer.OSStopTimer();
    // The sources' workers read the sensors, which go below.
    StopWorkerThreads(0);
    StopEverything();
    ClearSensors();
    ZIDISensorMap::FreeMap();
    if (m_pFirmwareProgressTimer)
        m_pFirmwareProgressTimer->OSStopTimer();
}

void ZIDIBrain::Initialize()
{
    ZIDISensorMap::InitMap();
    LoadAutoIDFiles(GUtils::OSGetSupportFolder() + kAutoIDValuesFileName);
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kDealWithAutoSaveFile, __FILE__, __func__,
                                 __LINE__);
}

GCollectionRecord* ZIDIBrain::GetCollectionRecord(bool bAssert) const
{
    if (bAssert)
        GUtils::AssertPreamble(m_pCollectionRecord != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return m_pCollectionRecord.get();
}

GTriggerRecord* ZIDIBrain::GetTriggerPtr() const
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    return pRecord != nullptr ? &pRecord->m_Trigger : nullptr;
}

void ZIDIBrain::CreateDefaultCollectionRecord()
{
    m_pCollectionRecord = std::make_unique<GCollectionRecord>();
    m_bSettingsAreDefault = true;
}

void ZIDIBrain::ClearSensors()
{
    std::list<GStdObject*> lChildren;
    lChildren.swap(m_lChildren);
    for (GStdObject* pChild : lChildren)
        delete dynamic_cast<ZIDISensor*>(pChild);
}

bool ZIDIBrain::IsGettingLiveReadouts() const
{
    return m_bLiveReadoutsRunning && !m_bCollecting;
}

void ZIDIBrain::StartLiveReadouts()
{
    static const bool bEnabled = QBXResourceStrings::StringValueForKey(L"IDSX_ENABLE_LIVEREADOUTS") == L"ON";
    if (m_bCollecting || !m_bUserLiveReadouts || !bEnabled)
        return;
    m_bLiveReadoutsRunning = true;
}

void ZIDIBrain::StopLiveReadouts()
{
    m_LiveReadoutTimer.OSStopTimer();
    m_bLiveReadoutsRunning = false;
}

int64_t ZIDIBrain::Message(GMsg::EMessage eMessage, void* pData)
{
    if (HandleCommandQuery(eMessage, pData))
        return 0;
    switch (eMessage)
    {
    case GMsg::kAddDataMarker:
        AddEventMarkerToCurrentTime(pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0);
        return 0;
    case GMsg::kLatestRunBaseRange:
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
    case GMsg::kIsCollecting:
    case GMsg::kIsNotCollecting:
        if (pData != nullptr)
            *static_cast<bool*>(pData) = (eMessage == GMsg::kIsCollecting) == m_bCollecting;
        return 0;
    case GMsg::kStartStopCollection:
        m_bCollecting = !m_bCollecting;
        m_bWaitingForKeyboardTrigger = false;
        return 0;
    case GMsg::kKeyboardTrigger:
        if (!m_bWaitingForKeyboardTrigger)
            return 0;
        m_bWaitingForKeyboardTrigger = false;
        return 1;
    case GMsg::kIsUpdatingFirmware:
        // No device's firmware is updated from here.
        if (pData != nullptr)
            *static_cast<bool*>(pData) = false;
        return 0;
    case GMsg::kDocumentOpened:
        m_bNoDocumentLoadedSinceLaunch = false;
        return GStdObject::Message(eMessage, pData);
    case GMsg::kNewDefaultExperimentMade:
        m_bNoNewExperimentSinceLaunch = false;
        return GStdObject::Message(eMessage, pData);
    case GMsg::kAutoIDFileTick:
        OpenAutoIDFile();
        return 0;
    case GMsg::kStopAutoIDFileTimer:
        StopOpenAutoIDFileTimer();
        return 0;
    case GMsg::kDocumentSaved:
        UpdateAfterDocumentSave();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kReadYourElement:
        if (auto* pReader = static_cast<GFileIO*>(pData))
            ReadFromFile(*pReader);
        return 0;
    default:
        return GStdObject::Message(eMessage, pData);
    }
}

void ZIDIBrain::AddEventMarkerToCurrentTime(uint64_t nTimeStamp)
{
    m_vEventMarkerTimes.push_back(nTimeStamp);
}

GDataSet* ZIDIBrain::GetLatestDataSetPtr()
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pWorld == nullptr)
        return nullptr;
    return pWorld->GetDataSet(pWorld->GetLatestDataSetID());
}

ZIDISource* ZIDIBrain::GetSourceByID(uint64_t nSourceID, bool bAssert)
{
    auto* pSource = dynamic_cast<ZIDISource*>(GetStdObjectPtr(nSourceID));
    if (bAssert)
        GUtils::AssertPreamble(pSource != nullptr, __FILE__, "GetSourceByID", __LINE__, L"no device source");
    return pSource;
}

bool ZIDIBrain::IsLatestDataSetStorable(bool bEvenWhileCollecting) const
{
    const GDataSet* pLatest = GetLatestDataSetPtr();
    return pLatest != nullptr && (bEvenWhileCollecting || !m_bCollecting) && !pLatest->IsEmpty();
}

GDataSet* ZIDIBrain::FindOrCreateLatestDataSet()
{
    if (GDataSet* pLatest = GetLatestDataSetPtr())
        return pLatest;
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"no data world");
    if (pWorld == nullptr)
        return nullptr;
    while (pWorld->DeleteEmptyAutoCreatedDataSets())
    {
    }
    GDataSet* pLatest = pWorld->AddNewDataSet(QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"));
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set made");
    if (pLatest == nullptr)
        return nullptr;
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pLatest->RegisterListener(pManager->GetID());
    pLatest->m_bLatest = true;
    return pLatest;
}

cppstring ZIDIBrain::GetNextRunName()
{
    int64_t nHighest = 0;
    if (auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld)))
    {
        for (uint64_t nID : pWorld->GetDataSetIDs())
        {
            const GDataSet* pSet = pWorld->GetDataSet(nID);
            if (pSet == nullptr)
                continue;
            const cppstring& sName = pSet->GetName();
            const std::size_t nDigit = sName.find_first_of(L"0123456789");
            if (nDigit != cppstring::npos)
                nHighest = std::max<int64_t>(nHighest, GTextUtils::CPPStringToLong(sName.substr(nDigit)));
        }
    }
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_RUN"),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_RUN_SUB"),
                                     GTextUtils::LongToCPPString(std::max<int64_t>(nHighest + 1, 1)));
}

uint64_t ZIDIBrain::StoreLatestRun(bool bEvenWhileCollecting)
{
    if (!IsLatestDataSetStorable(bEvenWhileCollecting))
        return 0;
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GDataSet* pLatest = GetLatestDataSetPtr();
    GUtils::AssertPreamble(pWorld != nullptr && pLatest != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pWorld == nullptr || pLatest == nullptr)
        return 0;
    GDataSet* pRun = pWorld->AddNewDataSet(GetNextRunName());
    GUtils::AssertPreamble(pRun != nullptr, __FILE__, __func__, __LINE__, L"no stored run");
    if (pRun == nullptr)
        return 0;
    pRun->m_bStoredRun = true;
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || pColumn->GetNumCells() == 0)
            continue;
        GColumn* pCopy =
            pRun->AddNewColumn(pColumn->GetName(), pColumn->GetShortName(), pColumn->GetUnits(), false, true);
        if (pCopy == nullptr)
            continue;
        for (const GCell& cell : pColumn->GetCellVector())
            pCopy->AddCell(cell);
    }
    ClearLatestDataSet(false);
    return pRun->GetID();
}

void ZIDIBrain::ClearLatestDataSet(bool bAnnounce)
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || pColumn->m_bUserCreated || pColumn->GetNumCells() == 0)
            continue;
        pColumn->DeleteAllCells(true);
        pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
    }
    (void)bAnnounce;
}

void ZIDIBrain::AddColumnsForSensor(ZIDISensor* pSensor, bool, bool bKeepColumns, bool)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Brain-AddColumnsForSensor", __FILE__, __func__, __LINE__);
    ZUZECalibrationRecord cal;
    if (pSensor != nullptr && !pSensor->m_SensorRecord.Calibrations.empty() &&
        pSensor->GetCurrentCalibrationRecord(&cal))
    {
        const std::vector<SColumnMatch> vSaved = pSensor->m_vColumnMatches;
        pSensor->m_vColumnMatches.clear();
        GDataSet* pLatest = FindOrCreateLatestDataSet();
        GColumn* pColumn = nullptr;
        bool bTakenOver = false;
        if (!vSaved.empty() && pLatest != nullptr)
        {
            pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(vSaved.front().m_nColumnID));
            bTakenOver = pColumn != nullptr && pColumn->GetParent() == pLatest;
            if (!bTakenOver)
                pColumn = nullptr;
        }
        if (pColumn == nullptr && pLatest != nullptr)
            pColumn = pLatest->AddNewColumn();
        if (pColumn != nullptr && !(bTakenOver && bKeepColumns))
        {
            const cppstring sWanted = cal.ColumnName.empty() ? pColumn->GetName() : cal.ColumnName;
            pColumn->SetName(pLatest->GetUniqueDataObjectName(sWanted, pColumn->GetName()), true);
            pColumn->SetShortName(cal.ShortColumnName);
            pColumn->SetUnits(cal.PrettyUnits);
            pColumn->SetPrecision(static_cast<int32_t>(cal.DecimalPlaces));
            pColumn->m_bSensorColumn = true;
            pColumn->m_bUserCreated = false;
            pColumn->m_bSensorInputColumn = true;
            pColumn->m_nDataSourceID = pSensor->m_nSourceID;
            pColumn->m_sMatchTag = cal.ColumnName;
            pSensor->AddColumnMatch(SColumnMatch{pColumn->GetID(), cal.ColumnName});
        }
        else if (pColumn != nullptr)
            pSensor->AddColumnMatch(SColumnMatch{pColumn->GetID(), pColumn->m_sMatchTag});
    }
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Brain-AddColumnsForSensor-end", __FILE__, __func__, __LINE__);
}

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
    if (const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_GoogleMaps.m_nValueColumnID)))
        GFileIO::WriteValueElement(pOut, kTagRUDGoogleMapsValueColumn, pColumn->GetFullName());
    GFileIO::WriteValueElement(pOut, kTagRUDGoogleMapsOpenAnnotations,
                               m_GoogleMaps.m_bOpenAnnotations ? 1 : 0);
    m_GoogleMaps.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagRUDBrain, true);
}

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
        if (const GColumn* pColumn = pWorld != nullptr ? pWorld->GetColumn(sName) : nullptr)
            m_GoogleMaps.m_nValueColumnID = pColumn->GetID();
        return true;
    }
    case kTagRUDChannel:
    {
        auto* pSensor = new ZIDISensor();
        pSensor->ReadFromFile(reader);
        pSensor->m_pParent = this;
        InsertObject(pSensor, 0, true);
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

bool ZIDIBrain::ApplyCalibrationDialogMemory(ZIDISensor* pSensor, const GSensorDDSRec& dialogRecord,
                                             bool bFactoryWrite, bool bCalibrationChanged,
                                             const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                             const ZUZECalibrationRecord& chosen)
{
    if (pSensor == nullptr)
        return false;
    GDocument* pDocument = GDocument::GetCurrentDocument();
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
    pSensor->UpdateSensorRecCalibrations(vCalibrations);
    pSensor->ChangeCalibration(chosen, true, true);
    if (pDocument != nullptr)
        pDocument->SetDirty(true);
    return true;
}

// ---- What the document asks of the manager

bool ZIDIBrain::IsOKToQuit() const
{
    if (!m_bCollecting)
        return true;
    return GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_QUIT_WHILE_COLLECTING"));
}

void ZIDIBrain::StopEverything()
{
    StopCollection();
    StopLiveReadouts();
    StopAnalogOut();
    StopDigitalOut();
    StopLaunchTimer();
    StopOpenAutoIDFileTimer();
}

void ZIDIBrain::StopCollection()
{
    m_CollectionUpdateTimer.OSStopTimer();
    m_bCollecting = false;
    m_bWaitingForKeyboardTrigger = false;
}

namespace
{
// The sources that exist and are not updating their firmware.
std::vector<ZIDISource*> SourcesNotUpdatingFirmware(const ZIDIBrain& manager)
{
    std::vector<ZIDISource*> vSources;
    for (uint64_t nID : manager.DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (pSource != nullptr && !pSource->m_bFirmwareUpdating)
            vSources.push_back(pSource);
    }
    return vSources;
}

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
    if (ZIDISource* pSource = GetSourceByID(nSourceID, true))
    {
        pSource->RUDStopLiveReadouts();
        pSource->RUDStopCollection();
    }
}

void ZIDIBrain::StopDropCounterCalibration()
{
    // No drop-counter calibration runs yet.
}

uint64_t ZIDIBrain::AddOfflineSource(EStdObjectType eType)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer));
    GUtils::AssertPreamble(pServer != nullptr, __FILE__, __func__, __LINE__, L"No source factory");
    if (pServer == nullptr)
        return 0;
    ZIDISource* pSource = MakeHopperFamilySource(eType, pServer);
    if (pSource == nullptr)
        pSource = new ZIDISource(eType, pServer);
    pServer->AddNewSource(pSource);
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);
    GMessenger::AppMessage(GMsg::kUpdateSensorDisplays, nullptr);
    return pSource->GetID();
}

void ZIDIBrain::UserRemoveAllInterfaces()
{
    GStdObject* pServer = GetStdObjectPtr(kStdObjectTypeSourceServer);
    for (uint64_t nSourceID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeAll, nSourceID))
            DeleteObject(this, pSensor->GetID());
        DeleteObject(pServer, nSourceID);
    }
}

cppstring ZIDIBrain::GetGraphWaitingMsg() const
{
    return QBXResourceStrings::StringValueForKey(
        m_bWaitingForKeyboardTrigger ? L"IDSX_WAITING_FOR_KEYBOARD_TRIGGER" : L"IDSX_WAITING_FOR_DATA");
}
