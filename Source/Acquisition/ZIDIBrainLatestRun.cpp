// The latest data set every collection writes into, and storing it as a numbered run of its own.
#include "Acquisition/ZIDIBrain.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"

#include <algorithm>

namespace
{
// Gives null when there is no such object or it has another type, so callers test the result
// before use.
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// Lookup by ID instead of a kept pointer: after messages that may delete columns, a stale ID
// yields null where a stale pointer would dangle.
GColumn* ColumnByID(uint64_t nColumnID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
}

// The columns of the latest data set that go into the stored run: those with cells, and calculated
// columns that depend on one already chosen.
std::vector<GColumn*> ColumnsToStore(const std::vector<uint64_t>& vIDs)
{
    std::vector<bool> vSelected(vIDs.size(), true);
    std::vector<GColumn*> vColumns(vIDs.size(), nullptr);
    for (std::size_t i = 0; i < vIDs.size(); ++i)
    {
        vColumns[i] = ColumnByID(vIDs[i]);
        GUtils::AssertPreamble(vColumns[i] != nullptr, __FILE__, "StoreLatestRun", __LINE__, L"No column");
        // A missing column is unselected here and skipped by the next loop, so no null pointer can
        // reach the result.
        if (vColumns[i] == nullptr || vColumns[i]->GetNumCells() == 0)
            vSelected[i] = false;
    }
    // Gives empty calculated columns a second chance. Selections take effect at once, so a column
    // chosen here can in turn bring in a later one that depends on it.
    for (std::size_t i = 0; i < vIDs.size(); ++i)
    {
        if (vSelected[i] || vColumns[i] == nullptr || !vColumns[i]->IsCalculatedColumn())
            continue;
        for (std::size_t j = 0; j < vIDs.size() && !vSelected[i]; ++j)
            if (vSelected[j] && vColumns[i]->IsDependentOn(vIDs[j]))
                vSelected[i] = true;
    }
    std::vector<GColumn*> vChosen;
    for (std::size_t i = 0; i < vIDs.size(); ++i)
        if (vSelected[i])
            vChosen.push_back(vColumns[i]);
    return vChosen;
}
} // namespace

// Needs a latest data set that is not empty and, unless the caller allows it, no running
// collection. A true result therefore also tells callers that the pointer is not null.
bool ZIDIBrain::IsLatestDataSetStorable(bool bEvenWhileCollecting) const
{
    const GDataSet* pLatest = GetLatestDataSetPtr();
    return pLatest != nullptr && (bEvenWhileCollecting || !m_bCollecting) && !pLatest->IsEmpty();
}

GDataSet* ZIDIBrain::FindOrCreateLatestDataSet()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"no data world");
    if (pWorld == nullptr)
        return nullptr;
    // The m_bLatest flag identifies the set, not its name, so a user may rename it without a
    // second one being made.
    for (GStdObject* pChild : pWorld->m_lChildren)
        if (auto* pSet = dynamic_cast<GDataSet*>(pChild); pSet != nullptr && pSet->m_bLatest)
            return pSet;
    // Repeated until a call reports nothing more to delete; the work is done in the condition,
    // hence the empty body.
    while (pWorld->DeleteEmptyAutoCreatedDataSets())
    {
    }
    GDataSet* pLatest = pWorld->AddNewDataSet(QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"));
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set made");
    if (pLatest == nullptr)
        return nullptr;
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pLatest->RegisterListener(pManager->GetID());
    // Without this mark the next call would not recognise the set and would create another.
    pLatest->m_bLatest = true;
    return pLatest;
}

// Takes the highest number among names that fit the pattern and adds one, so gaps are not filled:
// runs 1 and 4 lead to 5. Names without a readable number are ignored, and with no numbered run
// the result is 1.
cppstring ZIDIBrain::GetNextRunName()
{
    const cppstring sPattern = QBXResourceStrings::StringValueForKey(L"IDSX_RUN");
    const cppstring sMarker = QBXResourceStrings::StringValueForKey(L"IDSX_RUN_SUB");
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"no data world");
    int64_t n = 1;
    if (pWorld != nullptr)
    {
        for (GStdObject* pChild : pWorld->m_lChildren)
        {
            const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
            if (pSet == nullptr)
                continue;
            const cppstring sNumber = GTextUtils::MatchSubString(pSet->GetName(), sPattern, sMarker);
            int64_t k = 0;
            if (!sNumber.empty() && GTextUtils::IsStringLong(sNumber, &k))
                n = std::max(n, k + 1);
        }
    }
    return GTextUtils::StringReplace(sPattern, sMarker, GTextUtils::LongToCPPString(n));
}

// The two application calls enclose the attempt and are made even when nothing can be stored, so
// whatever the first begins the second can end. The result is the new run's ID, or 0 if none was
// made.
uint64_t ZIDIBrain::StoreLatestRun(bool bEvenWhileCollecting)
{
    GApplicationServices& app = GApplicationServices::Get();
    app.WillStoreLatest();
    uint64_t nStoredID = 0;
    if (IsLatestDataSetStorable(bEvenWhileCollecting))
        nStoredID = StoreLatestRunNow();
    app.DidStoreLatest();
    return nStoredID;
}

// Copies the filled columns into a new data set, then empties the latest one, which stays the same
// object with the same columns and IDs. Old and new column IDs are paired on the way, and
// everything that refers to columns is moved over by these pairs.
uint64_t ZIDIBrain::StoreLatestRunNow()
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr && GetLatestDataSetPtr() != nullptr, __FILE__, "StoreLatestRun",
                           __LINE__, L"No latest data set");
    if (pWorld == nullptr || GetLatestDataSetPtr() == nullptr)
        return 0;
    // Recorded before the first change, so that undo leads back to the state before storing.
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_STORELATESTRUN"),
                                                true, false);
    // The undo snapshot leaves the objects as they are; the latest data set is fetched after it all the same.
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return 0;

    const cppstring sLatestName = QBXResourceStrings::StringValueForKey(L"IDSX_LATEST");
    cppstring sRunName;
    // A name the user gave belongs to the data, so it goes to the run, and the latest set returns
    // to its standard name. That renaming comes before the run is created, which keeps the two
    // from holding the same name at once.
    if (pLatest->GetName() == sLatestName)
        sRunName = GetNextRunName();
    else
    {
        sRunName = pLatest->GetName();
        pLatest->SetName(pWorld->GetUniqueDataSetName(sLatestName));
    }
    GDataSet* pRun = pWorld->AddNewDataSet(sRunName);
    GUtils::AssertPreamble(pRun != nullptr, __FILE__, "StoreLatestRun", __LINE__, L"no stored run");
    if (pRun == nullptr)
        return 0;
    pRun->m_bStoredRun = true;
    // Both positions are read before either is set. With the latest at 2 and the run at 5, the run
    // ends up at 2, in the place where its data stood.
    const int32_t nLatestPosition = pLatest->GetPosition();
    const int32_t nRunPosition = pRun->GetPosition();
    pRun->SetPosition(nLatestPosition);
    pLatest->SetPosition(nRunPosition);

    // Taken before copying, and used again after clearing to tell these same columns that their
    // data has been stored.
    const std::vector<uint64_t> vLatestIDs = pLatest->GetColumnIDs(true);
    std::vector<SStdIDPair> vPairs;
    bool bTimeOfDay = false;
    for (GColumn* pColumn : ColumnsToStore(vLatestIDs))
    {
        GColumn* pCopy = nullptr;
        if (pColumn->IsCalculatedColumn())
        {
            auto* pSource = dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
            GUtils::AssertPreamble(pSource != nullptr, __FILE__, "StoreLatestRun", __LINE__,
                                   L"A calculated column without its source");
            if (pSource == nullptr)
                continue;
            // The copied equation still refers to the latest set's columns; the kReplaceOldID
            // messages further down redirect it to the run's own.
            pCopy = pRun->AddNewCalcColumn(pColumn->GetName(), pColumn->GetShortName(), pColumn->m_sUnits,
                                           pSource->GetEquation());
            GUtils::AssertPreamble(pCopy != nullptr, __FILE__, "StoreLatestRun", __LINE__, L"No column made");
            if (pCopy == nullptr)
                continue;
            // The computed cells are carried over along with the equation.
            pCopy->SetCellVector(pColumn->GetCellVector());
            pCopy->SetCalcColumnMultiDlgOptions(pColumn->GetCalcColumnMultiDlgOptions());
            pCopy->m_sSiblingCalcEquation = pColumn->m_sSiblingCalcEquation;
        }
        else
        {
            pCopy = pRun->AddNewColumn(pColumn->GetName(), pColumn->GetShortName(), pColumn->m_sUnits, false,
                                       true);
            GUtils::AssertPreamble(pCopy != nullptr, __FILE__, "StoreLatestRun", __LINE__, L"No column made");
            if (pCopy == nullptr)
                continue;
            pCopy->SetCellVector(pColumn->GetCellVector());
            pCopy->SetManualColumnMultiDlgOptions(pColumn->GetManualColumnMultiDlgOptionsToCopy());
            pCopy->m_eGeoRole = pColumn->m_eGeoRole;
            pCopy->SetGeoPositionalDisplayType(pColumn->m_eGeoDisplayType);
            if (pColumn->IsTimeOfDayDataType())
            {
                pCopy->SetDataType(pColumn->m_eDataType);
                pCopy->m_sTimeOfDayFormat = pColumn->m_sTimeOfDayFormat;
                bTimeOfDay = true;
            }
            pCopy->m_nStartTime = pColumn->m_nStartTime;
            pCopy->m_nLastDataCollectedMode = pColumn->m_nLastDataCollectedMode;
        }
        // The copy is plain data now: it is no longer marked as a sensor's column, and the user
        // may delete it.
        pCopy->m_bThickLines = false;
        pCopy->m_bUserCreated = false;
        pCopy->m_bProtected = pColumn->m_bProtected;
        pCopy->m_bSensorColumn = false;
        pCopy->m_bSensorInputColumn = false;
        pCopy->m_bAllowUserDelete = true;
        pCopy->m_eCollectionTimeUnit = pColumn->m_eCollectionTimeUnit;
        pCopy->m_nGroupID = pColumn->m_nGroupID;
        // Reached only by columns that really got a copy, so every pair names two existing columns
        // at this point.
        vPairs.push_back(SStdIDPair{pColumn->GetID(), pCopy->GetID()});
    }
    GApplicationServices::Get().RemapStoredDataset(pLatest->GetID(), pRun->GetID());
    // Order matters: the metadata is copied first, its column IDs are then changed to the run's,
    // and only after that is the original cleared.
    pRun->GetMetadata().ReplaceMetadata(pLatest->GetMetadata());
    pRun->GetMetadata().UpdateMetadataWithNewColumnIDs(vPairs);
    pLatest->GetMetadata().ClearMetadata();
    for (const SStdIDPair& pair : vPairs)
    {
        GColumn* pCopy = ColumnByID(pair.m_nNewID);
        GUtils::AssertPreamble(pCopy != nullptr, __FILE__, "StoreLatestRun", __LINE__, L"No stored column");
        if (pCopy != nullptr)
            pCopy->Broadcast(GMsg::kColumnCellsChanged, nullptr);
    }
    // Must follow the copying, as it deletes the cells. False leaves out kDeleteMoviesOfDataSet,
    // since the data lives on in the run.
    ClearLatestDataSet(false);
    const uint64_t nPrimaryID = pLatest->GetPrimaryColumnID();
    for (uint64_t nID : vLatestIDs)
    {
        GColumn* pColumn = ColumnByID(nID);
        // Clearing sends messages, so a column from the earlier list may have gone or moved to
        // another parent by now.
        if (pColumn == nullptr || pColumn->GetParent() != pLatest)
            continue;
        if (nID != nPrimaryID)
        {
            // A new colour for what is collected next; the primary column keeps its own.
            pLatest->ChooseColumnColor(pColumn);
            GMessenger::AppMessage(GMsg::kColumnOptionsChanged, pColumn);
        }
        pColumn->Broadcast(GMsg::kLatestRunStored, pColumn);
    }
    // The stored run's calculated columns refer to its own columns instead of the latest ones.
    const std::vector<uint64_t> vStoredIDs = pRun->GetColumnIDs(true);
    // Each pair goes to each stored column, so 2 pairs and 3 columns make 6 messages. The loop
    // variable is a copy because the message takes a pointer to modifiable data, and vPairs is
    // still needed below.
    for (SStdIDPair pair : vPairs)
        for (uint64_t nStoredID : vStoredIDs)
            GMessenger::DispatchMessage(nStoredID, GMsg::kReplaceOldID, &pair);
    // A stored run is not live: what its calculated columns took as live values when they were computed
    // again is no readout of anything.
    for (uint64_t nStoredID : vStoredIDs)
        if (GColumn* pCopy = ColumnByID(nStoredID))
            pCopy->ClearLiveDataValue();
    if (bTimeOfDay)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_STORED_RUN"));

    // Announced only now, when the run's cells, metadata and references are complete, so listeners
    // can read it at once.
    GMessenger::AppMessage(GMsg::kLatestRunColumns, &vPairs);
    std::vector<uint64_t> vNewIDs = vStoredIDs;
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNewIDs);
    SStdIDPair sets{pLatest->GetID(), pRun->GetID()};
    GMessenger::AppMessage(GMsg::kLatestRunStoredDataSet, &sets);
    uint64_t nPrimary = nPrimaryID;
    GMessenger::AppMessage(GMsg::kShowTableColumn, &nPrimary);
    // Posted instead of sent, so it is handled apart from this call.
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kConnectedInterfacesChanged, __FILE__,
                                 __func__, __LINE__);
    return pRun->GetID();
}

// Empties the columns but keeps them and the data set. Columns the user created are left alone, as
// are those without cells.
void ZIDIBrain::ClearLatestDataSet(bool bAnnounce)
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    m_bRepeat = false;
    // The rows' live values are cleared with them, also those of calculated columns that their inputs
    // empty first; a sensor read live gives its next one.
    for (uint64_t nID : pLatest->GetColumnIDs(true))
        if (GColumn* pColumn = ColumnByID(nID);
            pColumn != nullptr && !pColumn->m_bUserCreated && pColumn->GetNumCells() > 0)
            pColumn->ClearLiveDataValue();
    // The IDs are fetched anew and each column is looked up and tested again, because emptying one
    // column can empty or change others that depend on it.
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        GColumn* pColumn = ColumnByID(nID);
        if (pColumn == nullptr || pColumn->m_bUserCreated || pColumn->GetNumCells() == 0)
            continue;
        uint64_t nColumnID = nID;
        // Sent while the cells still exist, so a listener can read them a last time.
        GMessenger::AppMessage(GMsg::kColumnAboutToBeDeleted, &nColumnID);
        pColumn->DeleteAllCells(true);
        pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
    }
    pLatest->GetMetadata().ClearMetadata();
    if (bAnnounce)
    {
        uint64_t nSetID = pLatest->GetID();
        GMessenger::AppMessage(GMsg::kDeleteMoviesOfDataSet, &nSetID);
    }
}

// Drops the latest data set when a lone time column is all it has. With any other column beside it
// the set stays.
void ZIDIBrain::SanityCheckLatestDataSet()
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    const std::vector<uint64_t> vIDs = pLatest->GetColumnIDs(true);
    if (vIDs.size() != 1)
        return;
    const GColumn* pColumn = ColumnByID(vIDs.front());
    if (pColumn == nullptr || pColumn->m_sMatchTag != GColumn::k_sIdentifierTime)
        return;
    if (GDataWorld* pWorld = DataWorld())
    {
        // Taken out of the world's children before the delete, or the list would keep a dangling
        // pointer. Pointers to the set held by callers are invalid afterwards.
        pWorld->RemoveChild(pLatest->GetID());
        delete pLatest;
    }
}

// Decides whether the user's data merits a question before it is lost. A changed setup is enough;
// otherwise the collected time counts, and without any time cells it is the primary column that
// decides.
bool ZIDIBrain::IsDataWorthSaving() const
{
    // Also guarantees that the latest data set exists, which the unguarded pointer below relies
    // on.
    if (!IsLatestDataSetStorable(false))
        return false;
    if (m_bSetupChanged)
        return true;
    const GDataSet* pLatest = GetLatestDataSetPtr();
    const GColumn* pTime = ColumnByID(pLatest->GetTimeColumnID());
    if (pTime != nullptr && pTime->GetNumCells() > 0)
    {
        double fLast = 0;
        // Time cells without a single valid value count as nothing collected.
        if (!pTime->GetLastValidValue(&fLast))
            return false;
        const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(pTime->m_sUnits, false);
        static const double fAskAfter =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_DATA_COLLECTION_ASK_TO_STORE", 60);
        // The comparison is made in seconds whatever the column's unit: with a limit of 60, a last
        // time of 1.5 minutes is 90 and passes, while 45 seconds does not.
        return GTimeUtils::ConvertTimeToSeconds(fLast, eUnit) >= fAskAfter;
    }
    const GColumn* pPrimary = ColumnByID(pLatest->GetPrimaryColumnID());
    // Only a primary column that exists and is empty speaks against saving. If there is none, the
    // data counts as worth keeping, since the set was found not empty above.
    return !(pPrimary != nullptr && pPrimary->GetNumCells() == 0);
}
