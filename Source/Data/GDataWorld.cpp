/*
 * Finds, lists and prunes data objects by walking the tree below the data world. Most lists are
 * built from GetDataSetPtrs or GetAllColumnPtrs, so they follow child order, and a lookup by name
 * takes the first match in that order. The lookups by plain or qualified name come together in the
 * two-name GetDataObject; the column and function model forms cast its result, so an object of
 * another class becomes null. Pointers handed out belong to the tree and hold only until the
 * object is deleted, which is why most results are IDs that a caller can look up again.
 */
#include "Data/GDataWorld.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GPageServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"

#include <algorithm>

namespace
{
// The function and line come from the caller, so the report points at the failed check and not at
// this helper. Callers still test the pointer afterwards and do not count on a failed assertion
// ending the call.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

// A descendant that has the ID but is of another class fails the first cast, and the search goes
// on among all objects. The result therefore need not lie below the given world.
template <class T> T* FindDescendantFirst(const GStdObject& world, uint64_t nID)
{
    if (T* pFound = dynamic_cast<T*>(world.GetDeepChildPtrByID(nID)))
        return pFound;
    return dynamic_cast<T*>(GStdObject::GetStdObjectPtr(nID));
}

// Every child of the data world is a data set; one that is not is asserted and skipped.
GDataSet* AsDataSet(GStdObject* pChild, const char* pFunction, int32_t nLine)
{
    auto* pSet = dynamic_cast<GDataSet*>(pChild);
    Assert(pSet != nullptr, pFunction, nLine);
    return pSet;
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}
} // namespace

GDataWorld::GDataWorld(GStdObject* pParent) : GStdObject(kStdObjectTypeDataWorld, pParent)
{
    // Counted up, not set, so that whatever the base class left in the counter is kept.
    ++m_nBroadcastEnabled;
}

GDataWorld::~GDataWorld() = default;

// ---- Lifetime and factory

void GDataWorld::DestroyDataWorld()
{
    DestroyAllChildren();
}

GStdObject* GDataWorld::FactoryCreate(EStdObjectType eType, GStdObject* pParent)
{
    switch (eType)
    {
    case kStdObjectTypeDataColumn:
        return new GColumn(pParent);
    case kStdObjectTypeFunctionModel:
        return new GFunctionModel(pParent);
    case kStdObjectTypeDataSet:
        return new GDataSet(pParent);
    default:
        return nullptr;
    }
}

bool GDataWorld::IsNormal(const GDataSet& set)
{
    return set.m_bShownInDataBrowser && !set.m_bHistogram && !set.m_bFFT;
}

// The vector is a copy of the child list, so a caller may take a data set off the list while it
// loops, as DeleteEmptyAutoCreatedDataSets does. No entry is null, and callers dereference without
// a test.
std::vector<GDataSet*> GDataWorld::GetDataSetPtrs() const
{
    std::vector<GDataSet*> vSets;
    vSets.reserve(m_lChildren.size());
    for (GStdObject* pChild : m_lChildren)
    {
        if (GDataSet* pSet = AsDataSet(pChild, __func__, __LINE__))
            vSets.push_back(pSet);
    }
    return vSets;
}

// ---- Single lookups

GDataSet* GDataWorld::GetDataSet(uint64_t nDataSetID) const
{
    return FindDescendantFirst<GDataSet>(*this, nDataSetID);
}

GDataSet* GDataWorld::GetDataSet(const cppstring& sName) const
{
    for (GDataSet* pSet : GetDataSetPtrs())
    {
        if (pSet->GetName() == sName)
            return pSet;
    }
    return nullptr;
}

uint64_t GDataWorld::GetDataSetID(const cppstring& sName) const
{
    const GDataSet* pSet = GetDataSet(sName);
    return pSet != nullptr ? pSet->GetID() : 0;
}

int64_t GDataWorld::GetDataSetIndex(uint64_t nDataSetID) const
{
    return GetChildIndex(nDataSetID);
}

uint64_t GDataWorld::GetLatestDataSetID() const
{
    // Without a list: the collection tick asks every 5 ms.
    for (GStdObject* pChild : m_lChildren)
    {
        const GDataSet* pSet = AsDataSet(pChild, __func__, __LINE__);
        if (pSet != nullptr && pSet->m_bLatest)
            return pSet->GetID();
    }
    return 0;
}

// Has no fallback to all objects, unlike GetColumn by ID. The Validate functions rely on this to
// drop IDs whose objects lie outside the data world.
GQBXData* GDataWorld::GetDataObject(uint64_t nID) const
{
    return dynamic_cast<GQBXData*>(GetDeepChildPtrByID(nID));
}

GDataSet* GDataWorld::GetDataSetByDataObjectID(uint64_t nID) const
{
    const GQBXData* pData = FindDescendantFirst<GQBXData>(*this, nID);
    // Only the direct parent is looked at; an object that hangs below anything but a data set
    // gives null.
    return pData != nullptr ? dynamic_cast<GDataSet*>(pData->m_pParent) : nullptr;
}

GColumn* GDataWorld::GetColumn(uint64_t nColumnID) const
{
    return FindDescendantFirst<GColumn>(*this, nColumnID);
}

// Goes straight to the lookup among all objects, so a model outside the data world is found as
// well.
GFunctionModel* GDataWorld::GetFunctionModel(uint64_t nID) const
{
    return dynamic_cast<GFunctionModel*>(GetStdObjectPtr(nID));
}

GQBXData* GDataWorld::GetDataObject(const cppstring& sName) const
{
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR");
    // Searching for an empty text succeeds at position 0 and would split every name there, so an
    // empty separator counts as not found. With "|" as separator, "Run 1|Time|2" is cut at
    // position 5 into the set "Run 1" and the object "Time|2".
    const std::size_t nAt = sSeparator.empty() ? cppstring::npos : sName.find(sSeparator);
    // The empty set name matches no named data set, which makes the two-name form search all of
    // them.
    if (nAt == cppstring::npos)
        return GetDataObject(cppstring(), sName);
    return GetDataObject(sName.substr(0, nAt), sName.substr(nAt + sSeparator.size()));
}

GQBXData* GDataWorld::GetDataObject(const cppstring& sSetName, const cppstring& sObjectName) const
{
    if (const GDataSet* pSet = GetDataSet(sSetName))
        return pSet->GetDataObject(sObjectName);
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (GQBXData* pData = pSet->GetDataObject(sObjectName))
            return pData;
    }
    return nullptr;
}

GQBXData* GDataWorld::GetDataObject(uint64_t nSetID, const cppstring& sObjectName) const
{
    const GDataSet* pSet = GetDataSet(nSetID);
    return pSet != nullptr ? pSet->GetDataObject(sObjectName) : nullptr;
}

// The class is tested only after the name search has ended. When the first object of that name is
// a function model the answer is null, even if a later data set holds a column so named.
GColumn* GDataWorld::GetColumn(const cppstring& sName) const
{
    return dynamic_cast<GColumn*>(GetDataObject(sName));
}

GColumn* GDataWorld::GetColumn(const cppstring& sSetName, const cppstring& sName) const
{
    return dynamic_cast<GColumn*>(GetDataObject(sSetName, sName));
}

GFunctionModel* GDataWorld::GetFunctionModel(const cppstring& sName) const
{
    return dynamic_cast<GFunctionModel*>(GetDataObject(sName));
}

GFunctionModel* GDataWorld::GetFunctionModel(const cppstring& sSetName, const cppstring& sName) const
{
    return dynamic_cast<GFunctionModel*>(GetDataObject(sSetName, sName));
}

uint64_t GDataWorld::GetChildID(const cppstring& sName) const
{
    if (const GQBXData* pData = GetDataObject(sName))
        return pData->GetID();
    return GetDataSetID(sName);
}

GColumn* GDataWorld::GetColumnWithUnits(const cppstring& sNameWithUnits) const
{
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (GColumn* pColumn = pSet->GetColumnWithUnits(sNameWithUnits))
            return pColumn;
    }
    return nullptr;
}

// An unknown data set gives null here; the other data sets are not searched, in contrast to the
// two-name GetDataObject.
GColumn* GDataWorld::GetColumnWithUnits(const cppstring& sSetName, const cppstring& sNameWithUnits) const
{
    const GDataSet* pSet = GetDataSet(sSetName);
    return pSet != nullptr ? pSet->GetColumnWithUnits(sNameWithUnits) : nullptr;
}

cppstring GDataWorld::GetColumnName(uint64_t nID) const
{
    const GColumn* pColumn = GetColumn(nID);
    return pColumn != nullptr ? pColumn->GetName() : cppstring();
}

cppstring GDataWorld::GetColumnShortName(uint64_t nID) const
{
    const GColumn* pColumn = GetColumn(nID);
    return pColumn != nullptr ? pColumn->GetShortName() : cppstring();
}

cppstring GDataWorld::GetColumnUnits(uint64_t nID) const
{
    GColumn* pColumn = GetColumn(nID);
    return pColumn != nullptr ? pColumn->GetUnits() : cppstring();
}

SColor GDataWorld::GetColumnColorByID(uint64_t nID) const
{
    // A new colour is black with index 0.
    if (const GColumn* pColumn = GetColumn(nID))
        return pColumn->m_Color;
    return SColor();
}

bool GDataWorld::ColumnWithNameExists(const cppstring& sName) const
{
    return !FindColumnsByName(sName).empty();
}

bool GDataWorld::ColumnsDataSetIncludesNamedColumn(uint64_t nColumnID, const cppstring& sName) const
{
    const GDataSet* pSet = GetDataSetByDataObjectID(nColumnID);
    return pSet != nullptr && pSet->GetColumn(sName) != nullptr;
}

bool GDataWorld::IsNameInMultipleDataSets(const cppstring& sNameWithUnits) const
{
    int nSets = 0;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        // The counter moves only when the data set has such a column, so several in one set count
        // once. With the column in the first and third of three sets it runs 1, 1, 2 and the walk
        // ends at the third.
        if (pSet->GetColumnWithUnits(sNameWithUnits) != nullptr && ++nSets == 2)
            return true;
    }
    return false;
}

bool GDataWorld::GetIndexAndColumnOfEditedCell(unsigned long* pRow, unsigned long* pColumnID) const
{
    if (pRow != nullptr)
        *pRow = static_cast<unsigned long>(-1);
    if (pColumnID != nullptr)
        *pColumnID = 0;
    // Only a data table that is the current page's target edits cells in place.
    // A target that is no table leaves the cell as none.
    int64_t nRow = -1;
    uint64_t nColumnID = 0;
    // The locals start as no cell, so a call that leaves them alone still reports row -1 and
    // column 0.
    const bool bEditing = GPageServices::Get().GetCurrentEditCell(
        GApplicationServices::Get().GetCurrentTargetID(), &nRow, &nColumnID);
    // Both results are written whether or not a cell is being edited, and either pointer may be
    // null. Row -1 arrives as the largest unsigned long, so a caller must compare with that value
    // and not test for a negative one.
    if (pRow != nullptr)
        *pRow = static_cast<unsigned long>(nRow);
    if (pColumnID != nullptr)
        *pColumnID = static_cast<unsigned long>(nColumnID);
    return bEditing;
}

// ---- Lists of IDs

std::vector<uint64_t> GDataWorld::GetDataSetIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
        vIDs.push_back(pSet->GetID());
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetDataSetIDsByBaseName(const cppstring& sBase) const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        // A data set named "Run 12" has the base name "Run" and is listed when sBase is "Run". The
        // comparison is exact, including case.
        if (GTextUtils::ExtractBaseName(pSet->GetName(), nullptr) == sBase)
            vIDs.push_back(pSet->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetNormalDataSetIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (IsNormal(*pSet))
            vIDs.push_back(pSet->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetAddColumnDataSetIDs() const
{
    return GetNormalDataSetIDs();
}

std::vector<uint64_t> GDataWorld::GetColumnIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : GetAllColumnPtrs())
        vIDs.push_back(pColumn->GetID());
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetAllColumnIDs() const
{
    // Selects by type number at any depth, whereas GetAllColumnPtrs casts the direct children of
    // the data sets.
    return GetDeepChildIDVectorByType(kStdObjectTypeDataColumn);
}

std::vector<uint64_t> GDataWorld::GetAllFunctionModelIDs() const
{
    return GetDeepChildIDVectorByType(kStdObjectTypeFunctionModel);
}

// The common source of the column lists and totals here. It covers hidden, FFT and histogram data
// sets too; a caller that wants only normal ones has to filter. Children of other classes, such as
// function models, fail the cast and are passed over.
std::vector<GColumn*> GDataWorld::GetAllColumnPtrs() const
{
    std::vector<GColumn*> vColumns;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        for (GStdObject* pChild : pSet->GetChildPtrList())
        {
            if (auto* pColumn = dynamic_cast<GColumn*>(pChild))
                vColumns.push_back(pColumn);
        }
    }
    return vColumns;
}

std::vector<uint64_t> GDataWorld::GetObjectsInDataSetByType(uint64_t nDataSetID, EStdObjectType eType) const
{
    // Asks for a child of the data world itself, without the fallback to all objects that
    // GetDataSet has.
    const GDataSet* pDataSet = dynamic_cast<const GDataSet*>(GetChildPtrByID(nDataSetID));
    if (pDataSet == nullptr)
        return {};
    return pDataSet->GetChildIDVectorByType(eType);
}

std::vector<uint64_t> GDataWorld::GetColumnsInDataSet(uint64_t nDataSetID) const
{
    return GetObjectsInDataSetByType(nDataSetID, kStdObjectTypeDataColumn);
}

std::vector<uint64_t> GDataWorld::GetFunctionModelsInDataSet(uint64_t nDataSetID) const
{
    return GetObjectsInDataSetByType(nDataSetID, kStdObjectTypeFunctionModel);
}

// Lists every column of the name, also several from one data set, where FindColumnsByName takes at
// most one from each.
std::vector<uint64_t> GDataWorld::GetColumnIDs(const cppstring& sName) const
{
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : GetAllColumnPtrs())
    {
        if (pColumn->GetName() == sName)
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetColumnIDs(const cppstring& sName, const cppstring& sUnits) const
{
    std::vector<uint64_t> vIDs;
    for (GColumn* pColumn : GetAllColumnPtrs())
    {
        if (pColumn->GetName() == sName && pColumn->GetUnits() == sUnits)
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetColumnIDsFromNameWithUnits(const cppstring& sNameWithUnits) const
{
    std::vector<uint64_t> vIDs;
    for (GColumn* pColumn : GetAllColumnPtrs())
    {
        if (pColumn->GetNameWithUnits() == sNameWithUnits)
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::FindColumnsByName(const cppstring& sName) const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (const GColumn* pColumn = pSet->GetColumn(sName))
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetDataSetsWithNamedChild(const cppstring& sNameWithUnits) const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (pSet->GetColumnWithUnits(sNameWithUnits) != nullptr)
            vIDs.push_back(pSet->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetSetsAndObjectsWithNamedChild(const cppstring& sNameWithUnits) const
{
    std::vector<uint64_t> vIDs;
    for (const uint64_t nSetID : GetDataSetsWithNamedChild(sNameWithUnits))
    {
        vIDs.push_back(nSetID);
        // The lookup is not tested for null because the ID was collected from the data world's own
        // children just before, and nothing in the loop changes the tree.
        for (const uint64_t nChildID : GetDataSet(nSetID)->GetChildIDVector())
            vIDs.push_back(nChildID);
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetValidValueColumnIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : GetAllColumnPtrs())
    {
        if (pColumn->HasValidValueCells())
            vIDs.push_back(pColumn->GetID());
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetNonEmptyColumnIDs(const std::vector<uint64_t>& vIDs) const
{
    std::vector<uint64_t> vNonEmpty;
    for (const uint64_t nID : vIDs)
    {
        const GColumn* pColumn = GetColumn(nID);
        // IDs that belong to no column are dropped along with the empty columns. The order and any
        // duplicates of the given list are kept.
        if (pColumn != nullptr && pColumn->GetNumberOfCellsExcludingTrailingEmpties() > 0)
            vNonEmpty.push_back(nID);
    }
    return vNonEmpty;
}

std::vector<uint64_t> GDataWorld::GetExposedDeepChildIDVector(bool bWithFFT, bool bWithHistogram) const
{
    std::vector<uint64_t> vIDs;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        // A hidden data set is left out whatever the arguments say. The two flags are tested
        // separately, so a set marked as both FFT and histogram is listed only when both are asked
        // for.
        if (!pSet->m_bShownInDataBrowser || (pSet->m_bFFT && !bWithFFT) ||
            (pSet->m_bHistogram && !bWithHistogram))
            continue;
        vIDs.push_back(pSet->GetID());
        for (const uint64_t nID : pSet->GetDeepChildIDVector())
            vIDs.push_back(nID);
    }
    return vIDs;
}

// ---- Pruning ID lists

std::list<uint64_t> GDataWorld::ValidateIDList(std::list<uint64_t> lIDs) const
{
    // The list came in by value, so the caller's own stays as it was and must be replaced by the
    // result. The IDs that remain keep their order.
    lIDs.remove_if([this](uint64_t nID) { return GetDataObject(nID) == nullptr; });
    return lIDs;
}

std::vector<uint64_t> GDataWorld::ValidateIDVector(const std::vector<uint64_t>& vIDs) const
{
    std::vector<uint64_t> vValid;
    std::copy_if(vIDs.begin(), vIDs.end(), std::back_inserter(vValid),
                 [this](uint64_t nID) { return GetDataObject(nID) != nullptr; });
    return vValid;
}

std::vector<SStdIDPair> GDataWorld::ValidateIDPairVector(const std::vector<SStdIDPair>& vPairs) const
{
    std::vector<SStdIDPair> vValid;
    for (const SStdIDPair& pair : vPairs)
    {
        if (GetDataObject(pair.m_nNewID) == nullptr)
            continue;
        // The new ID is y and the old ID is x. With an x that no longer exists, a pair whose y is
        // a function model stays and one whose y is a column goes. The y must lie below the data
        // world, while GetColumn accepts an x from anywhere.
        if (GetColumn(pair.m_nOldID) != nullptr ||
            GetStdObjectType(pair.m_nNewID) == kStdObjectTypeFunctionModel)
            vValid.push_back(pair);
    }
    return vValid;
}

// ---- The data as a whole

bool GDataWorld::IsEmpty() const
{
    // Hidden, FFT and histogram data sets are not consulted, so the answer can be true while they
    // still hold cells.
    for (const uint64_t nID : GetNormalDataSetIDs())
    {
        const GDataSet* pSet = GetDataSet(nID);
        Assert(pSet != nullptr, __func__, __LINE__);
        if (pSet != nullptr && !pSet->IsEmpty())
            return false;
    }
    return true;
}

// Adds up the columns of all data sets, including those that IsEmpty leaves out, so a total above
// 0 does not contradict an empty data world.
uint64_t GDataWorld::GetTotalColumnPoints() const
{
    uint64_t nPoints = 0;
    for (const GColumn* pColumn : GetAllColumnPtrs())
        nPoints += pColumn->GetNumCells();
    return nPoints;
}

std::vector<uint64_t> GDataWorld::GetSimilarDataSets(const uint64_t& nSetID) const
{
    const GDataSet* pGiven = GetDataSet(nSetID);
    Assert(pGiven != nullptr, __func__, __LINE__);
    if (pGiven == nullptr)
        return {};
    const std::vector<cppstring> vNames = pGiven->GetColumnNames(false, false);
    std::vector<uint64_t> vSimilar;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        // Sets of the same kind agree in all three flags: histogram, FFT and shown in the data
        // browser.
        if (pSet == pGiven || pSet->m_bHistogram != pGiven->m_bHistogram || pSet->m_bFFT != pGiven->m_bFFT ||
            pSet->m_bShownInDataBrowser != pGiven->m_bShownInDataBrowser)
            continue;
        // The test runs one way. For a given set with Time and Force, a set with Time, Force and
        // Speed is similar, but asked from the larger set the smaller one is not. A given set that
        // yields no names matches every other set of its kind.
        if (std::all_of(vNames.begin(), vNames.end(),
                        [pSet](const cppstring& sName) { return pSet->GetColumn(sName) != nullptr; }))
            vSimilar.push_back(pSet->GetID());
    }
    return vSimilar;
}

// Grows the given list until a full pass adds nothing, since a column may stand before its input
// in child order. With the children C (from B), B (from A) and A, and A given, the first pass
// skips C and adds B, the second adds C and the third ends the loop. The given IDs come first in
// the result and are not checked for existence.
std::vector<uint64_t> GDataWorld::GetAllDependentColumnIDs(const std::vector<uint64_t>& vIDs) const
{
    std::vector<uint64_t> vResult = vIDs;
    bool bAppended = true;
    while (bAppended)
    {
        bAppended = false;
        for (const GColumn* pColumn : GetAllColumnPtrs())
        {
            // A column already listed is not added again, so the loop also ends when calculated
            // columns refer to each other in a circle.
            if (Contains(vResult, pColumn->GetID()))
                continue;
            const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
            // Only a source whose value depends on a single point counts as computed row by row. A
            // column of another kind is not added, and so does not pull in the columns computed
            // from it.
            if (pSource == nullptr || pSource->GetNumDependentPoints() != 1)
                continue;
            const std::vector<uint64_t> vInputs = pSource->GetInputIDs();
            if (std::any_of(vInputs.begin(), vInputs.end(),
                            [&](uint64_t nID) { return Contains(vResult, nID); }))
            {
                vResult.push_back(pColumn->GetID());
                bAppended = true;
            }
        }
    }
    return vResult;
}

bool GDataWorld::DeleteEmptyAutoCreatedDataSets()
{
    for (GDataSet* pSet : GetDataSetPtrs())
    {
        // A data set that was not auto-created stays even when it is empty.
        if (pSet->m_bAutoCreated && pSet->IsDataSetDeletableByUser() && pSet->IsEmpty())
        {
            // Taken off the child list before it is deleted, or later walks of the children would
            // meet a dangling pointer. The return right after means that a caller who wants all
            // such sets gone has to call again until the answer is false.
            RemoveChild(pSet->GetID());
            delete pSet;
            return true;
        }
    }
    return false;
}

// Only announces a change: the shown flag is not touched here, so a caller sets it first for the
// listeners to see the new state. The first message carries the address of this call's parameter,
// so a receiver must copy the ID and not keep the pointer.
void GDataWorld::UpdateDataSetVisibility(uint64_t nSetID)
{
    GMessenger::AppMessage(GMsg::kDataSetVisibilityChanged, &nSetID);
    GMessenger::AppMessage(GMsg::kRefreshGraphHelpers, nullptr);
    GMessenger::AppMessage(GMsg::kRefresh, nullptr);
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
}
