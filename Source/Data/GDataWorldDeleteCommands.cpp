/*
 * Carries out the commands that sort a data set, clear all data and delete data sets or columns.
 * DeleteObjects first filters a selection into a queue, then records one undo step and hands each
 * entry to DeleteDataSet or DeleteDataObject, which record nothing of their own on that path.
 * HandleClearAllData deletes the sets it may delete and empties the others, then gives empty
 * graphs new columns and rearranges pages. Message order matters: warnings about a column go out
 * while it still exists, and the notice about a set's movies goes out after the set is gone, from
 * a saved ID.
 */
#include "Data/GDataWorld.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GPageServices.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"

#include <algorithm>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

bool Contains(const std::vector<cppstring>& vNames, const cppstring& sName)
{
    return std::find(vNames.begin(), vNames.end(), sName) != vNames.end();
}

// The column pair a page's graphs start from when every graph on it is empty: the latest data set's
// primary column, else the first data set the user may delete, else the last data set; the trace is the
// first other child. False without a data set.
bool SeedColumns(const GDataWorld& world, uint64_t* pBaseID, uint64_t* pTraceID)
{
    // The base ID is written before a set is known to exist, so callers must not use either output
    // when the result is false.
    const GDataSet* pSet = world.GetDataSet(world.GetLatestDataSetID());
    *pBaseID = pSet != nullptr ? pSet->GetPrimaryColumnID() : 0;
    if (pSet == nullptr)
    {
        for (const GStdObject* pChild : world.GetChildPtrList())
        {
            const auto* pCandidate = dynamic_cast<const GDataSet*>(pChild);
            if (pCandidate != nullptr && pCandidate->IsDataSetDeletableByUser())
            {
                pSet = pCandidate;
                break;
            }
        }
    }
    // The last child need not be a data set; the cast then gives null and the function reports
    // false.
    if (pSet == nullptr && !world.GetChildPtrList().empty())
        pSet = dynamic_cast<const GDataSet*>(world.GetChildPtrList().back());
    if (pSet == nullptr)
        return false;
    *pTraceID = 0;
    // The children are walked in order, whatever their type. With children 11, 12, 13 and a
    // primary of 0, 11 becomes the base and 12 the trace; with a primary of 12 the trace is 11. A
    // set with a single child leaves the trace at 0.
    for (const GStdObject* pChild : pSet->GetChildPtrList())
    {
        const uint64_t nID = pChild->GetID();
        if (*pBaseID == 0)
            *pBaseID = nID;
        else if (nID != 0 && nID != *pBaseID)
        {
            *pTraceID = nID;
            break;
        }
    }
    return true;
}

// A page whose graphs are all empty gets columns in its last graph, so that the next run shows at once.
void ReseedEmptyGraphs(const GDataWorld& world)
{
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr)
        return;
    GPageServices& pages = GPageServices::Get();
    for (GStdObject* pChild : pDocument->GetChildPtrList())
    {
        const bool bPage = pChild->m_eStdType == kStdObjectTypePage;
        Assert(bPage, __func__, __LINE__);
        if (!bPage)
            continue;
        std::vector<uint64_t> vGraphs;
        for (const uint64_t nID : pages.GetAllGraphs(pChild->GetID()))
        {
            const bool bGraph = pages.IsTwoDimensionalGraph(nID);
            Assert(bGraph, __func__, __LINE__);
            if (bGraph)
                vGraphs.push_back(nID);
        }
        // all_of is true for an empty range, so the empty test must come first: without it a page
        // with no two-dimensional graph would get as far as vGraphs.back(), which is undefined on
        // an empty vector. One graph with content is enough to leave the whole page alone.
        if (vGraphs.empty() || !std::all_of(vGraphs.begin(), vGraphs.end(),
                                            [&pages](uint64_t nID) { return pages.IsGraphEmpty(nID); }))
            continue;
        uint64_t nBaseID = 0;
        uint64_t nTraceID = 0;
        if (!SeedColumns(world, &nBaseID, &nTraceID))
            continue;
        pages.SetBaseColumnID(vGraphs.back(), nBaseID, true);
        pages.AppendTraceID(vGraphs.back(), nTraceID, 0);
    }
}
} // namespace

void GDataWorld::SortDataSet(const uint64_t* pSetID)
{
    const GStWaitCursor wait;
    // A null pointer, an unknown ID and a set that hangs under another parent all end the command
    // silently, before any dialog appears.
    GDataSet* pSet = pSetID != nullptr ? GetDataSet(*pSetID) : nullptr;
    if (pSet == nullptr || pSet->m_pParent != this)
        return;
    // The same list serves twice: it supplies the names offered in the dialog and the columns that
    // Sort moves. A set that yields no column here can't be sorted, and the user is told so.
    const std::vector<uint64_t> vColumnIDs = pSet->GetColumnIDs(false);
    if (vColumnIDs.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_ALL_CALC_COLUMNS"));
        return;
    }
    SSortDataSet record;
    record.m_bAscending = true;
    for (const uint64_t nID : vColumnIDs)
        record.m_vColumnNames.push_back(pSet->GetDataObjectName(nID));
    record.m_sDataSetName = pSet->GetName();
    if (!GDialogs::OSSortDataSetDialog(&record))
        return;
    // Recorded only once the dialog is accepted, so cancelling leaves no undo step, and before
    // Sort, so that the step holds the old order.
    RecordUndoStep(L"IDSX_SORTDATASET");
    const GColumn* pKey = pSet->GetColumn(record.m_sSortColumnName);
    Assert(pKey != nullptr, __func__, __LINE__);
    if (pKey == nullptr)
        return;
    // Calculated columns follow from their inputs; only the others move.
    pSet->Sort(pKey->GetID(), vColumnIDs, record.m_bAscending);
    GMessenger::AppMessage(GMsg::kDataSetSorted, nullptr);
}

void GDataWorld::HandleClearAllData()
{
    RecordUndoStep(L"IDSX_CLEARALLDATA");
    // Sets are matched by name against this list. It is fetched again after each deletion, because
    // which sets may go can depend on those that remain.
    std::vector<cppstring> vDeletable = GetDeletableDataSetNames(false);
    // A copy of the IDs is walked instead of the child list, since DeleteObject changes that list
    // during the loop.
    const std::vector<uint64_t> vSetIDs = GetChildIDVector();
    std::vector<SColor> vKeptColors;
    // Going from back to front makes the first stored run met the one that stands last in the
    // list.
    for (auto it = vSetIDs.rbegin(); it != vSetIDs.rend(); ++it)
    {
        GDataSet* pSet = GetDataSet(*it);
        Assert(pSet != nullptr, __func__, __LINE__);
        if (pSet == nullptr)
            continue;
        if (Contains(vDeletable, pSet->GetName()))
        {
            // The latest run takes over the colours of the stored run that came last.
            if (pSet->m_bStoredRun && vKeptColors.empty())
            {
                // The colours must be read before DeleteObject destroys the columns. An empty
                // vKeptColors doubles as the sign that none were taken yet, so a stored run
                // without columns leaves the chance to the one before it.
                for (const uint64_t nID : pSet->GetColumnIDs(true))
                    vKeptColors.push_back(pSet->GetColumn(nID)->m_Color);
            }
            DeleteObject(this, *it);
            vDeletable = GetDeletableDataSetNames(false);
            continue;
        }
        // A set that may not be deleted keeps its columns and loses only their cells; each column
        // then announces the change itself.
        pSet->ClearAllColumnData();
        for (const uint64_t nID : pSet->GetColumnIDs(true))
        {
            GColumn* pColumn = pSet->GetColumn(nID);
            pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
            pColumn->m_nLastDataCollectedMode = 0;
        }
    }
    if (uint64_t nLatestID = GetLatestDataSetID())
    {
        GDataSet* pLatest = GetDataSet(nLatestID);
        const std::vector<uint64_t> vColumnIDs = pLatest->GetColumnIDs(true);
        // Colours are paired with columns by position, up to the shorter list. With three kept
        // colours and two columns the third colour goes unused; with two colours and three columns
        // the third column keeps its own.
        for (std::size_t i = 0; i < vColumnIDs.size() && i < vKeptColors.size(); ++i)
        {
            GColumn* pColumn = pLatest->GetColumn(vColumnIDs[i]);
            pColumn->m_Color = vKeptColors[i];
            pColumn->Broadcast(GMsg::kColumnOptionsChanged, pColumn);
        }
        GMessenger::AppMessage(GMsg::kDeleteMoviesOfDataSet, &nLatestID);
    }
    ReseedEmptyGraphs(*this);

    std::vector<uint64_t> vPageIDs;
    GMessenger::AppMessage(GMsg::kDeleteEmptyAutoCreated, &vPageIDs);
    // The message's receivers fill the list, and an ID may turn up more than once; reducing it to
    // unique IDs arranges a page once. The lookup then confirms that the ID still stands for a
    // page.
    for (const uint64_t nPageID : GUtils::GetUniqueIDs(vPageIDs))
    {
        const GStdObject* pPage = GetStdObjectPtr(nPageID);
        const bool bPage = pPage != nullptr && pPage->m_eStdType == kStdObjectTypePage;
        Assert(bPage, __func__, __LINE__);
        if (bPage)
            GPageServices::Get().AutoArrange(nPageID);
    }
    GMessenger::DispatchMessage(kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser, nullptr);
}

void GDataWorld::DeleteObjects(const std::vector<uint64_t>& vIDs, bool bRecordUndo)
{
    if (vIDs.empty())
        return;
    // The selection cannot take the only deletable data set while no data set is the latest one.
    const std::vector<cppstring> vAll = GetDeletableDataSetNames(true);
    std::vector<cppstring> vDeletable = vAll;
    const std::vector<cppstring> vRestricted = GetDeletableDataSetNames(false);
    // Differing sizes mean that the restricted list holds something back. With A and B in vAll and
    // only A in vRestricted, selecting both counts 2 of 2, so A is queued and B is refused with a
    // message. Selecting B alone counts 1 of 2, and B may go.
    if (vAll.size() != vRestricted.size())
    {
        const auto nListed = std::count_if(vIDs.begin(), vIDs.end(),
                                           [&](uint64_t nID)
                                           {
                                               const auto* pSet =
                                                   dynamic_cast<const GDataSet*>(GetStdObjectPtr(nID));
                                               return pSet != nullptr && Contains(vAll, pSet->GetName());
                                           });
        if (static_cast<std::size_t>(nListed) == vAll.size())
            vDeletable = vRestricted;
    }

    // This pass only judges and changes no data. A refused entry brings up its message, and the
    // rest of the selection is still considered.
    std::vector<uint64_t> vQueued;
    for (const uint64_t nID : vIDs)
    {
        GStdObject* pObject = GetStdObjectPtr(nID);
        if (const auto* pSet = dynamic_cast<const GDataSet*>(pObject))
        {
            if (Contains(vDeletable, pSet->GetName()))
                vQueued.push_back(nID);
            else
                GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_CANT_DELETE_DATASET"),
                                                             Text(L"IDSX_CANT_DELETE_DATASET_SUB"),
                                                             pSet->GetName()));
        }
        else if (const auto* pColumn = dynamic_cast<const GColumn*>(pObject))
        {
            if (!pColumn->m_bAllowUserDelete)
            {
                GUtils::MessageBox(Text(L"IDSX_CANT_DELETE_SENSOR_COLUMN"));
                continue;
            }
            const auto* pParent = dynamic_cast<const GDataSet*>(pColumn->m_pParent);
            if (pParent == nullptr)
                continue;
            // The latest set's columns may be deleted even where the set itself may not be deleted
            // by the user.
            if (pParent->IsDataSetDeletableByUser() || pParent->m_bLatest)
                vQueued.push_back(nID);
            else
                GUtils::MessageBox(Text(L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN"));
        }
    }
    // Leaving here when everything was refused avoids an undo step that would undo nothing.
    if (vQueued.empty())
        return;
    if (bRecordUndo)
        RecordUndoStep(L"IDSX_EDITDELETE");
    // Objects are looked up afresh, because deleting a queued set can take a queued column with
    // it. A null result matches neither branch and is passed over.
    for (uint64_t nID : vQueued)
    {
        GStdObject* pObject = GetStdObjectPtr(nID);
        if (const auto* pSet = dynamic_cast<const GDataSet*>(pObject))
        {
            DeleteDataSet(pSet->GetName(), false);
        }
        else if (const auto* pColumn = dynamic_cast<const GColumn*>(pObject))
        {
            const auto* pParent = dynamic_cast<const GDataSet*>(pColumn->m_pParent);
            if (pParent == nullptr)
                continue;
            // Both names are copied while the column exists, since DeleteDataObject still works
            // with them while the column is being removed.
            const cppstring sSetName = pParent->GetName();
            const cppstring sName = pColumn->GetName();
            GMessenger::AppMessage(GMsg::kColumnAboutToBeDeleted, &nID);
            DeleteDataObject(sSetName, sName);
        }
    }
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kDataSetListChanged, nullptr);
}

void GDataWorld::DeleteDataSet(const cppstring& sName, bool bRecordUndo)
{
    if (bRecordUndo)
        RecordUndoStep(L"IDSX_DELETE_DATASETS");
    // Removes the first set that has this name and that the user may delete; a set with the name
    // that fails the second test is passed over. The return after the deletion is essential,
    // because DeleteObject alters the very list this loop is walking.
    for (GStdObject* pChild : GetChildPtrList())
    {
        auto* pSet = dynamic_cast<GDataSet*>(pChild);
        if (pSet == nullptr || pSet->GetName() != sName || !pSet->IsDataSetDeletableByUser())
            continue;
        for (uint64_t nColumnID : pSet->GetChildIDVectorByType(kStdObjectTypeDataColumn))
            GMessenger::AppMessage(GMsg::kColumnAboutToBeDeleted, &nColumnID);
        // The ID is saved first, as pSet dangles once DeleteObject has run and the movie message
        // still needs the number.
        uint64_t nSetID = pSet->GetID();
        DeleteObject(this, nSetID);
        GMessenger::AppMessage(GMsg::kDeleteMoviesOfDataSet, &nSetID);
        return;
    }
}

void GDataWorld::DeleteDataObject(const cppstring& sSetName, const cppstring& sObjectName)
{
    if (GDataSet* pSet = GetDataSet(sSetName))
        pSet->DeleteDataObject(sObjectName);
}

void GDataWorld::DeleteDataObject(const cppstring& sQualifiedName)
{
    const cppstring sSeparator = Text(L"IDSX_SEPARATOR");
    if (sQualifiedName.size() < sSeparator.size())
        return;
    // Splits at the first separator. Were the separator "|", "Run 1|Time" would be cut at position
    // 5 into set "Run 1" and object "Time". Text without a separator is ignored, and any later
    // separator stays in the object's name.
    const std::size_t nAt = sSeparator.empty() ? 0 : sQualifiedName.find(sSeparator);
    if (nAt == cppstring::npos)
        return;
    DeleteDataObject(sQualifiedName.substr(0, nAt), sQualifiedName.substr(nAt + sSeparator.size()));
}
