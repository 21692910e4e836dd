/*
 * Builds the lists of data set and column names that callers offer for a choice, and keeps names
 * legal and distinct when objects are named, renamed or moved. The data set lists mostly share one
 * filtered walk with a different test apiece; the unique column lists share a second walk that
 * fills texts and, on request, the matching IDs. List order follows the order in which the world
 * hands out its sets. Renaming checks first, then records an undo step, then sets the name and
 * broadcasts it. The last two methods derive a marker style and a colour for a new column from
 * what the world holds.
 */
#include "Data/GDataWorld.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <array>
#include <functional>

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

bool IsCollecting()
{
    // Stays false when no receiver of the message writes an answer, so the latest data set is then
    // treated like the others.
    bool bCollecting = false;
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeMBLBrain), GMsg::kIsCollecting,
                                &bCollecting);
    return bCollecting;
}

// Shows the message and returns false, so that a failed check can report and leave in one return
// statement.
bool Refuse(const wchar_t* pKey)
{
    GUtils::MessageBox(Text(pKey));
    return false;
}
} // namespace

// ---- Name lists

namespace
{
// The pointers are dereferenced unchecked, so the list must hold no null. Names come out in the
// order of the sets, and duplicates are kept.
std::vector<cppstring> NamesOfSets(const std::vector<GDataSet*>& vSets,
                                   const std::function<bool(const GDataSet&)>& keep)
{
    std::vector<cppstring> vNames;
    for (const GDataSet* pSet : vSets)
    {
        if (keep(*pSet))
            vNames.push_back(pSet->GetName());
    }
    return vNames;
}
} // namespace

std::vector<cppstring> GDataWorld::GetExposedDataSetNames() const
{
    return NamesOfSets(GetDataSetPtrs(), [](const GDataSet& set) { return set.m_bShownInDataBrowser; });
}

std::vector<cppstring> GDataWorld::GetShowableDataSetNames() const
{
    return NamesOfSets(GetDataSetPtrs(),
                       [](const GDataSet& set) { return set.m_bShownInDataBrowser && !set.IsVisible(); });
}

std::vector<cppstring> GDataWorld::GetHideableDataSetNames() const
{
    // Asked once before the walk, since the question is a message dispatch and its answer holds
    // for the whole list.
    const bool bCollecting = IsCollecting();
    return NamesOfSets(
        GetDataSetPtrs(), [bCollecting](const GDataSet& set)
        { return set.m_bShownInDataBrowser && set.IsVisible() && !(set.m_bLatest && bCollecting); });
}

// A set without a column at index 0 has nothing to sort by. The latest set drops out while data is
// being collected, as it does in the list of hideable sets.
std::vector<cppstring> GDataWorld::GetSortableDataSetNames() const
{
    const bool bCollecting = IsCollecting();
    return NamesOfSets(
        GetDataSetPtrs(), [bCollecting](const GDataSet& set)
        { return IsNormal(set) && set.GetColumnByIndex(0) != nullptr && !(set.m_bLatest && bCollecting); });
}

std::vector<cppstring> GDataWorld::GetDeletableDataSetNames(bool bAllowLast) const
{
    // With A deletable and B the latest but not deletable, B sets bLatestRemains and the result is
    // A. With A alone the single name is removed again unless bAllowLast is true. With A and B
    // both deletable, both names are returned.
    std::vector<cppstring> vNames;
    bool bLatestRemains = false;
    for (const GDataSet* pSet : GetDataSetPtrs())
    {
        if (pSet->IsDataSetDeletableByUser())
            vNames.push_back(pSet->GetName());
        else
            bLatestRemains = bLatestRemains || pSet->m_bLatest;
    }
    // The last ordinary data set stays unless a latest one remains.
    if (!bLatestRemains && !bAllowLast && vNames.size() == 1)
        vNames.clear();
    return vNames;
}

std::vector<cppstring> GDataWorld::GetDataSetNamesWithTime() const
{
    return NamesOfSets(GetDataSetPtrs(), [](const GDataSet& set) { return set.GetTimeColumnID() != 0; });
}

uint64_t GDataWorld::GetNumExposedDataSets() const
{
    // Counts the list itself, so that the number cannot drift from what GetExposedDataSetNames
    // returns.
    return GetExposedDataSetNames().size();
}

std::vector<cppstring> GDataWorld::GetSelectableColumnNames() const
{
    const std::vector<uint64_t> vNormal = GetNormalDataSetIDs();
    std::vector<cppstring> vNames;
    for (const uint64_t nID : vNormal)
    {
        // The first argument becomes true as soon as there are two normal sets, and it is the same
        // for each of them, so the names of one list share one form. Unlike in the unique lists
        // below, equal names are not merged here.
        for (const cppstring& sName : GetDataSet(nID)->GetColumnNames(vNormal.size() > 1, false))
            vNames.push_back(sName);
    }
    return vNames;
}

namespace
{
// The first column of each item text, over the data sets kept; the texts and the columns in one walk.
void CollectUniqueColumns(const std::vector<GDataSet*>& vSets,
                          const std::function<bool(const GDataSet&)>& keepSet, bool bWithUnits,
                          bool bOnlyDeletable, std::vector<cppstring>* pNames, std::vector<uint64_t>* pIDs)
{
    for (const GDataSet* pSet : vSets)
    {
        if (!keepSet(*pSet))
            continue;
        for (const uint64_t nID : pSet->GetColumnIDs(true))
        {
            GColumn* pColumn = pSet->GetColumn(nID);
            Assert(pColumn != nullptr, __func__, __LINE__);
            // Tested before the text is entered, so that a column the user may not delete does not
            // block a deletable column of the same name in a later set.
            if (pColumn == nullptr || (bOnlyDeletable && !pColumn->m_bAllowUserDelete))
                continue;
            const cppstring sItem = bWithUnits ? pColumn->GetNameWithUnits() : pColumn->GetName();
            // Items are the same when their texts are the same. If two kept sets both have a
            // column "Time", the first one met supplies the ID and the second is dropped.
            if (std::find(pNames->begin(), pNames->end(), sItem) != pNames->end())
                continue;
            pNames->push_back(sItem);
            // Pushed in step with the names: with both lists empty at the start, entry i of one
            // belongs to entry i of the other.
            if (pIDs != nullptr)
                pIDs->push_back(nID);
        }
    }
}
} // namespace

std::vector<cppstring> GDataWorld::GetUniqueColumnNames(bool bAllSets, bool bWithUnits,
                                                        bool bOnlyDeletable) const
{
    std::vector<cppstring> vNames;
    CollectUniqueColumns(
        GetDataSetPtrs(), [bAllSets](const GDataSet& set) { return bAllSets || set.m_bShownInDataBrowser; },
        bWithUnits, bOnlyDeletable, &vNames, nullptr);
    return vNames;
}

// Called with the same three arguments on an unchanged world, this gives the IDs in the order of
// GetUniqueColumnNames, so an index chosen in that list can be used here.
std::vector<uint64_t> GDataWorld::GetUniqueColumnNameIDs(bool bAllSets, bool bWithUnits,
                                                         bool bOnlyDeletable) const
{
    std::vector<cppstring> vNames;
    std::vector<uint64_t> vIDs;
    CollectUniqueColumns(
        GetDataSetPtrs(), [bAllSets](const GDataSet& set) { return bAllSets || set.m_bShownInDataBrowser; },
        bWithUnits, bOnlyDeletable, &vNames, &vIDs);
    return vIDs;
}

std::vector<cppstring> GDataWorld::GetUniqueNonFFTHistogramColumnNames(bool bWithUnits) const
{
    std::vector<cppstring> vNames;
    CollectUniqueColumns(GetDataSetPtrs(), IsNormal, bWithUnits, false, &vNames, nullptr);
    return vNames;
}

// ---- Unique names and renaming

cppstring GDataWorld::GetUniqueDataSetName(const cppstring& sBase, const GDataSet* pFree) const
{
    // If "Run" is held by another set, the candidates are "Run 2", "Run 3" and so on until one is
    // free. Separators are replaced and quotes dropped first, because ChangeObjectName refuses
    // both.
    cppstring sStem = sBase.empty() ? Text(L"IDSX_DATA_SET") : sBase;
    GTextUtils::StringReplace(&sStem, Text(L"IDSX_SEPARATOR"), Text(L"IDSX_BLANK"));
    // A double quote would end a quoted qualified name in a formula.
    std::erase(sStem, L'"');
    const auto isTaken = [&](const cppstring& sName)
    {
        const GDataSet* pHolder = GetDataSet(sName);
        // A set passed as pFree does not block its own name, so it can keep the name it already
        // has.
        return pHolder != nullptr && pHolder != pFree;
    };
    if (!isTaken(sStem))
        return sStem;
    const cppstring sSpace = Text(L"IDSX_SPACE");
    // Counting starts at 2 because the bare stem stands for the first. The loop ends since a
    // finite number of sets cannot hold every number.
    for (int64_t n = 2;; ++n)
    {
        cppstring sCandidate = sStem + sSpace + GTextUtils::LongToCPPString(n);
        if (!isTaken(sCandidate))
            return sCandidate;
    }
}

// Returns true only when the name was really changed. An unchanged name gives false without a
// message, while a refused one gives false after a message.
bool GDataWorld::ChangeObjectName(const cppstring& sNewName, GStdObject* pObject)
{
    const cppstring sSeparator = Text(L"IDSX_SEPARATOR");
    if (sNewName.find(sSeparator) != cppstring::npos || sNewName.find(L'"') != cppstring::npos)
        return Refuse(L"IDSX_ILLEGAL_CHARACTER_ERROR");
    if (sNewName.empty())
        return Refuse(L"IDSX_EMPTY_NAME_ERROR");
    if (pObject == nullptr)
        return false;

    if (auto* pSet = dynamic_cast<GDataSet*>(pObject))
    {
        if (sNewName == pSet->GetName())
            return false;
        // The set's present name was handled above, so a holder found here is a different set.
        if (GetDataSet(sNewName) != nullptr)
            return Refuse(L"IDSX_DUPLICATE_NAME_ERROR");
        // Recorded before SetName, while the set still has its old name for the undo step to keep.
        RecordUndoStep(L"IDSX_EDITCURRENTDATASET");
        pSet->SetName(sNewName);
        pSet->Broadcast(GMsg::kNameChanged, pSet);
        GMessenger::AppMessage(GMsg::kDataSetListChanged, nullptr);
        return true;
    }

    if (auto* pData = dynamic_cast<GQBXData*>(pObject))
    {
        if (sNewName == pData->GetName())
            return false;
        const auto* pParentSet = dynamic_cast<const GDataSet*>(pData->m_pParent);
        Assert(pParentSet != nullptr && GApplicationServices::Get().GetApplicationObject() != nullptr,
               __func__, __LINE__);
        // Column names need to differ only within their data set: two sets may both have a "Time".
        if (pParentSet != nullptr && pParentSet->GetDataObject(sNewName) != nullptr)
            return Refuse(L"IDSX_DUPLICATE_NAME_ERROR");
        RecordUndoStep(L"IDSX_EDITCURRENTCOLUMN");
        pData->SetName(sNewName, true);
        pData->Broadcast(GMsg::kNameChanged, pData);
        return true;
    }
    return false;
}

void GDataWorld::MoveColumn(const cppstring& sColumnName, const cppstring& sFromSetName,
                            const cppstring& sToSetName)
{
    GDataSet* pFrom = GetDataSet(sFromSetName);
    GDataSet* pTo = GetDataSet(sToSetName);
    Assert(pFrom != nullptr && pTo != nullptr, __func__, __LINE__);
    if (pFrom == nullptr || pTo == nullptr || pFrom == pTo)
        return;
    GColumn* pColumn = pFrom->GetColumn(sColumnName);
    if (pColumn == nullptr)
        return;
    // The clash is resolved before the move, so that the target set does not hold two columns of
    // one name even for a moment.
    if (pTo->GetColumn(sColumnName) != nullptr)
    {
        const cppstring sNewName = pTo->GetUniqueDataObjectName(sColumnName, cppstring());
        pColumn->SetName(sNewName, true);
        GUtils::MessageBox(Text(L"IDSX_TRIED_TO_ADD_SAME_NAME_COLUMN") + sNewName);
    }
    // The pointer is used again on the next line, so this relies on RemoveChild detaching the
    // column without destroying it. In between no set holds the column.
    pFrom->RemoveChild(pColumn->GetID());
    pTo->AddNewColumn(pColumn, true);
}

// ---- Colours and point-marker styles

EPointProtectorStyle GDataWorld::GetDefaultNewPPStyle() const
{
    constexpr int32_t kNumStyles = 17;
    std::array<uint64_t, kNumStyles> counts{};
    for (const GColumn* pColumn : GetAllColumnPtrs())
    {
        // Values outside 0 to 16 are not counted, which also keeps the array index in range.
        if (pColumn->m_ePPStyle >= 0 && pColumn->m_ePPStyle < kNumStyles)
            ++counts[static_cast<std::size_t>(pColumn->m_ePPStyle)];
    }
    // Style 0 is counted but not offered, since the search starts at 1. Ties go to the lower
    // number: with styles 1 and 2 used once and the rest unused, the answer is 3; with no columns
    // it is 1.
    int32_t nLeastUsed = 1;
    for (int32_t k = 2; k < kNumStyles; ++k)
    {
        if (counts[static_cast<std::size_t>(k)] < counts[static_cast<std::size_t>(nLeastUsed)])
            nLeastUsed = k;
    }
    return static_cast<EPointProtectorStyle>(nLeastUsed);
}

void GDataWorld::SetColumnColorAndPPStyle(SColor* pColor, EPointProtectorStyle* pStyle, uint64_t nSetID) const
{
    const int64_t nIndex = GetDataSetIndex(nSetID);
    const GDataSet* pSet = GetDataSet(nSetID);
    // An unknown set leaves both outputs as the caller had them. The index fetched above is used
    // only past this point.
    if (pSet == nullptr)
        return;
    const std::size_t nColumns = pSet->GetColumnIDs(true).size();
    if (pColor != nullptr)
        *pColor = GXColor::GetDefaultNewColumnColor(static_cast<unsigned long>(nIndex),
                                                    static_cast<unsigned long>(nColumns));
    if (pStyle != nullptr)
        *pStyle = GetDefaultNewPPStyle();
}
