// Runs retrieved from interfaces become data sets of the document: columns named, calibrated, zeroed and
// formatted as their descriptions say, calculated columns rebuilt, and graphs for them.
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Turns the runs in m_vRetrievedRuns into data sets of the current document. A run with value
// lists is built column by column, while a run with a file is imported through the application.
// Both ways return the new columns and the pairs to graph, and UseTemporaryRemoteData gathers
// these over all runs before it recalculates, announces and graphs. Values are converted in place
// inside the runs, so a run may be used only once; the list is emptied at the end.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Gives null when the ID leads to no object or to one that is no column, so callers have to test
// the result.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// What one run adds: its new columns and the (base, column) pairs to graph.
struct SRunOutcome
{
    // Filled only for runs built from value lists; ImportRunFile leaves it empty.
    std::vector<uint64_t> m_vNewColumnIDs;
    // The first ID of a pair is the base column, the second the column drawn against it.
    std::vector<SStdIDPair> m_vGraphPairs;
};

// The row whose time lies at zero: the first whose time's magnitude is below a thousandth of the first
// step, else row 0.
std::size_t RowAtTimeZero(const GColumn* pTime, std::size_t nRows)
{
    // A step needs two times; with fewer, row 0 is taken.
    if (pTime == nullptr || pTime->GetNumCells() < 2)
        return 0;
    const std::vector<double> vTimes = pTime->GetValueCellVectorWithNANs();
    // Times -0.2, -0.1, 0.00001 and 0.1 give a step of 0.1 and a limit of 0.0001, so row 2 is
    // found. The comparison is strict: two equal first times give a limit of 0, no row passes, and
    // the result is row 0.
    const double fLimit = std::fabs(vTimes[1] - vTimes[0]) / 1000.0;
    // Bounded by the number of values as well, because the caller uses the row as an index into
    // them.
    const std::size_t nEnd = std::min(nRows, vTimes.size());
    for (std::size_t k = 0; k < nEnd; ++k)
        if (std::fabs(vTimes[k]) < fLimit)
            return k;
    return 0;
}

// Calibration, then the description's expression, then zeroing, in place.
void PrepareMeasuredValues(const SRemoteColumnInfo& info, const GColumn* pTime, std::vector<double>* pvValues)
{
    // Kind 1 is a straight line: slope 2 and offset 1 turn a raw 3 into 7. Other kinds leave the
    // values as they came.
    if (info.m_nCalibrationKind == 1)
        for (double& fValue : *pvValues)
            fValue = info.m_fSlope * fValue + info.m_fOffset;
    // Without a tree the calibrated values stay as they are. The tree belongs to this function and
    // is deleted after use.
    if (GTreeNode* pTree = GParser::ParseString(info.m_sFormula))
    {
        GTreeNode::EvaluateTreeAtVector(pTree, pvValues);
        GTreeNode::DeleteTree(pTree);
    }
    // The test for emptiness also guards the access to the first value below.
    if (!info.m_bZero || pvValues->empty())
        return;
    // Without a time column to look at, the first value is the zero.
    double fZero = (*pvValues)[0];
    // The offset is the reading wanted at time zero. If that row holds 5 and the offset is 2, then
    // 3 is subtracted everywhere and the row reads 2. Zeroing on the first value ignores the
    // offset.
    if (info.m_bZeroAtTimeZero && pTime != nullptr)
        fZero = (*pvValues)[RowAtTimeZero(pTime, pvValues->size())] - info.m_fZeroOffset;
    for (double& fValue : *pvValues)
        fValue -= fZero;
}

// Copies names, units and number format from the device's description to the column. Values the
// device could send out of range are tamed: the display interval is capped at the largest 32-bit
// signed number before the cast, so a huge one cannot turn negative, and an unknown geographic
// role becomes none.
void ApplyDisplaySettings(const SRemoteColumnInfo& info, GColumn* pColumn)
{
    pColumn->m_bProtected = true;
    pColumn->SetName(info.m_sName, true);
    pColumn->SetShortName(info.m_sShortName);
    pColumn->SetUnits(info.m_sUnits);
    // Automatic decimals imply that the precision counts decimal places, even if the description
    // does not say so.
    pColumn->m_bPrecisionIsDecimal = info.m_bDecimalPlaces || info.m_bAutoDecimal;
    pColumn->m_bAutomaticDecimal = info.m_bAutoDecimal;
    pColumn->SetPrecision(info.m_nPrecision);
    pColumn->m_bForceScientific = info.m_bForceScientific;
    // As a document's interval is read: the nearest the interval menu offers.
    pColumn->m_nDisplayPPInterval = GColumn::GetValidDisplayInterval(static_cast<int32_t>(
        std::min<uint64_t>(info.m_nDisplayInterval, std::numeric_limits<int32_t>::max())));
    pColumn->m_bDisplayPPIntervalAuto = info.m_bDisplayIntervalAuto;
    if (info.m_nGeoRole != kGeoRoleNone)
    {
        // A role this program does not know counts as none, as in documents.
        const bool bKnown = info.m_nGeoRole >= kGeoRoleLatitude && info.m_nGeoRole <= kGeoRoleDirection;
        pColumn->m_eGeoRole = bKnown ? static_cast<EGeoDataCoordinateRole>(info.m_nGeoRole) : kGeoRoleNone;
        pColumn->SetGeoPositionalDisplayType(GGeoDataUtils::s_eGeoDisplay);
    }
}

// One data set for a run that came as value lists; the run must be usable.
SRunOutcome BuildRunDataSet(GDataWorld& world, SOneRunOfRemoteData& run, int64_t nStartCollectTime)
{
    SRunOutcome outcome;
    // Empty automatic data sets go before the new one is added, while the new set is itself still
    // to be filled.
    world.DeleteEmptyAutoCreatedDataSets();
    GDataSet* pSet = world.AddNewDataSet(Text(L"IDSX_BENCHLINK_REMOTE"));
    GUtils::AssertPreamble(pSet != nullptr, __FILE__, "UseTemporaryRemoteData", __LINE__, L"No data set");
    if (pSet == nullptr)
        return outcome;
    pSet->m_sComments = GTextUtils::StringReplace(Text(L"IDSX_REMOTE_DATASET_COMMENTS"),
                                                  Text(L"IDSX_REMOTE_DATASET_COMMENTS_SUB"), run.m_sName);
    uint64_t nBaseID = 0;
    // Set when the loop meets the time column, so zeroing at time zero works only for columns
    // listed after it. Earlier ones are zeroed on their first value.
    const GColumn* pTime = nullptr;
    for (std::size_t i = 0; i < run.m_vColumns.size(); ++i)
    {
        const SRemoteColumnInfo& info = run.m_vColumns[i];
        // The formula has two uses: a calculated column keeps it as its definition, while for a
        // measured column PrepareMeasuredValues applies it once to the numbers.
        GColumn* pColumn = info.m_bCalculated ? pSet->AddNewCalcColumn(info.m_sName, info.m_sShortName,
                                                                       info.m_sUnits, info.m_sFormula)
                                              : pSet->AddNewColumn();
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "UseTemporaryRemoteData", __LINE__,
                               L"No column");
        if (pColumn == nullptr)
            continue;
        outcome.m_vNewColumnIDs.push_back(pColumn->GetID());
        ApplyDisplaySettings(info, pColumn);
        // The base column may come later in the list, so its place in the pair holds 0 until the
        // loop is done.
        if (info.m_bGraph)
            outcome.m_vGraphPairs.push_back(SStdIDPair{0, pColumn->GetID()});
        // If several columns are marked as base, the last one counts.
        if (info.m_bBase)
            nBaseID = pColumn->GetID();
        if (info.m_bTime)
        {
            pColumn->m_nStartCollectTime = nStartCollectTime;
            // A start time of 0 means the run has none, and the column then keeps plain elapsed
            // times.
            if (run.m_nStartTime != 0)
            {
                pColumn->m_nStartTime = run.m_nStartTime;
                pColumn->m_sTimeOfDayFormat = Text(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME");
                pColumn->SetDataType(kColumnDataTypeDateAndTime);
            }
            const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(info.m_sUnits, false);
            // The device's times are in seconds and are converted to the column's unit before they
            // are stored: 120 becomes 2 in minutes.
            if (eUnit != kTimeUnitSeconds && i < run.m_vData.size())
                for (double& fValue : run.m_vData[i])
                    fValue = GTimeUtils::ConvertSecondsToTime(fValue, eUnit);
            pTime = pColumn;
        }
        // A run may bring fewer value lists than columns; a column without a list stays empty.
        if (!info.m_bCalculated && i < run.m_vData.size())
        {
            std::vector<double>& vValues = run.m_vData[i];
            PrepareMeasuredValues(info, pTime, &vValues);
            // The last index is size minus one, which would wrap to a huge number for an empty
            // list.
            if (!vValues.empty())
                pColumn->AddValueCellVector(vValues, 0, vValues.size() - 1);
        }
    }
    // If no column was marked as base, the pairs keep 0.
    for (SStdIDPair& pair : outcome.m_vGraphPairs)
        pair.m_nOldID = nBaseID;
    return outcome;
}

// A run stored as a document of this program: its data sets join under remote names, each graphed against
// its column that matches the document's base, and the file goes.
SRunOutcome ImportRunFile(GDocument& document, GDataWorld& world, SOneRunOfRemoteData& run)
{
    SRunOutcome outcome;
    const SImportResult imported = GApplicationServices::Get().OnFileImportTallyscope(
        document, kFileTypeHandheldDocument, &run.m_File, false, false, false);
    GColumn* pImportBase = ColumnOf(imported.m_nBaseColumnID);
    // The base is compared by name and units because its ID fits only one column, while each
    // imported data set has columns of its own.
    const cppstring sBaseName = pImportBase != nullptr ? pImportBase->GetNameWithUnits() : cppstring();
    for (uint64_t nSetID : imported.m_vDataSetIDs)
    {
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
        GUtils::AssertPreamble(pSet != nullptr, __FILE__, "UseTemporaryRemoteData", __LINE__, L"No data set");
        if (pSet == nullptr)
            continue;
        pSet->SetName(world.GetUniqueDataSetName(Text(L"IDSX_BENCHLINK_REMOTE"), pSet));
        const std::vector<uint64_t> vColumnIDs = pSet->GetColumnIDs(true);
        uint64_t nBaseID = 0;
        for (uint64_t nID : vColumnIDs)
        {
            GColumn* pColumn = ColumnOf(nID);
            GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "UseTemporaryRemoteData", __LINE__,
                                   L"No column");
            if (pColumn != nullptr && pImportBase != nullptr && pColumn->GetNameWithUnits() == sBaseName)
            {
                nBaseID = nID;
                // The first column with the base's name and units is taken.
                break;
            }
        }
        // Each column but the base itself is paired. If the data set has no matching column,
        // nBaseID is still 0 and all its columns are paired with 0.
        for (uint64_t nID : vColumnIDs)
            if (nID != nBaseID)
                outcome.m_vGraphPairs.push_back(SStdIDPair{nBaseID, nID});
    }
    run.m_File.OSDeleteFile();
    return outcome;
}
} // namespace

// Does nothing without runs, a data world or a document, and in the last two cases the runs stay
// in the list. Otherwise it clears away unused empty data sets, adds the runs, and only then
// refreshes calculations and graphs for all of them together.
void ZIDIBrain::UseTemporaryRemoteData()
{
    GStWaitCursor waitCursor;
    const int64_t nNow = GTimeUtils::OSTime();
    if (m_vRetrievedRuns.empty())
        return;
    GApplicationServices& app = GApplicationServices::Get();
    GDataWorld* pWorld = app.GetDataWorld();
    GDocument* pDocument = app.GetDocument();
    GUtils::AssertPreamble(pWorld != nullptr && pDocument != nullptr, __FILE__, __func__, __LINE__,
                           L"No data world");
    if (pWorld == nullptr || pDocument == nullptr)
        return;
    // Recorded before the first change to the document, ahead of the hiding and deleting below.
    app.RecordComboUndo(Text(L"IDSX_RETRIEVEREMOTEDATA"), true, false);
    if (GDataSet* pLatest = GetLatestDataSetPtr(); pLatest != nullptr && pLatest->IsEmpty())
        pWorld->ShowOrHideDataSet(pLatest->GetName(), false, false);
    // Names are collected first and deleted in a second loop, so that no set disappears while the
    // sets are being walked. Only empty sets that were created automatically and that the user
    // could delete are taken.
    std::vector<cppstring> vUnused;
    for (uint64_t nSetID : pWorld->GetDataSetIDs())
        if (const GDataSet* pSet = pWorld->GetDataSet(nSetID);
            pSet != nullptr && pSet->IsEmpty() && pSet->IsDataSetDeletableByUser() && pSet->m_bAutoCreated)
            vUnused.push_back(pSet->GetName());
    for (const cppstring& sName : vUnused)
        pWorld->DeleteDataSet(sName, false);

    // Computed once, so the time columns of all runs built here share the same collection start.
    const int64_t nStartCollectTime = nNow - 10;
    std::vector<uint64_t> vNewColumnIDs;
    std::vector<SStdIDPair> vGraphPairs;
    for (SOneRunOfRemoteData& run : m_vRetrievedRuns)
    {
        // BuildRunDataSet relies on a usable run, so this is tested again although
        // RetrieveRemoteRuns already filters its results.
        if (!run.IsUsable())
        {
            // A device that described its run badly loses that run only.
            GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_REMOTE_RUN_UNUSABLE"),
                                                         Text(L"IDSX_REMOTE_RUN_UNUSABLE_SUB"), run.m_sName));
            continue;
        }
        // The file path decides the way: a run without one carries its values itself, and one with
        // a path is read from that document.
        const SRunOutcome outcome = run.m_File.GetFilePath().empty()
                                        ? BuildRunDataSet(*pWorld, run, nStartCollectTime)
                                        : ImportRunFile(*pDocument, *pWorld, run);
        vNewColumnIDs.insert(vNewColumnIDs.end(), outcome.m_vNewColumnIDs.begin(),
                             outcome.m_vNewColumnIDs.end());
        vGraphPairs.insert(vGraphPairs.end(), outcome.m_vGraphPairs.begin(), outcome.m_vGraphPairs.end());
    }

    // Done after all columns exist and are filled, because a calculated column may have been
    // created before the columns its formula needs.
    for (uint64_t nID : vNewColumnIDs)
        if (GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && pColumn->IsCalculatedColumn())
            GMessenger::DispatchMessage(pColumn->m_nDataSourceID, GMsg::kColumnCellsChanged, nullptr);
    if (!vNewColumnIDs.empty())
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNewColumnIDs);
    app.EnsureColumnsAreGraphed(
        vGraphPairs, QBXResourceStrings::GetRealFromStringsFile(L"IDSX_REMOTE_ALLOW_GRAPH_CREATION", 1) == 1);
    // Emptying the list makes a second call return early. Otherwise the same runs would be added
    // again, with calibration and zeroing applied twice to values already changed in place.
    pDocument->SetDirty(true);
    m_vRetrievedRuns.clear();
}
