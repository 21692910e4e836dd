// The column names a calculated column's equation may read: candidates from the data sets in question,
// then only those that resolve and would not make the column depend on itself.
#include "Formula/GMathEngine.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>

namespace
{
GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// Null comes back when the ID finds no object, when the object is not a GQBXData, and when its
// parent is not a GDataSet, so callers must test the result before using it.
GDataSet* ParentDataSet(uint64_t nID)
{
    const GQBXData* pData = dynamic_cast<const GQBXData*>(GStdObject::GetStdObjectPtr(nID));
    return pData != nullptr ? dynamic_cast<GDataSet*>(pData->GetParent()) : nullptr;
}
} // namespace

// The calculated columns decide which data sets matter; vDataSetIDs is read only when no
// calculated column is given. Full and short names are gathered differently, but both lists end in
// FilterColumnNames.
std::vector<cppstring> GMathEngine::GetColumnNames(const std::vector<uint64_t>& vCalcColumnIDs,
                                                   const std::vector<uint64_t>& vDataSetIDs, bool bFullNames)
{
    std::vector<uint64_t> vSets;
    if (vCalcColumnIDs.empty())
        vSets = vDataSetIDs;
    for (uint64_t nID : vCalcColumnIDs)
        if (dynamic_cast<const GQBXData*>(GStdObject::GetStdObjectPtr(nID)) != nullptr)
        {
            const GDataSet* pSet = ParentDataSet(nID);
            // A column without a parent set still adds an entry, 0, so the list is not empty and
            // the function goes on past the check below.
            vSets.push_back(pSet != nullptr ? pSet->GetID() : 0);
        }
    if (vSets.empty())
        return {};
    GDataWorld* pWorld = DataWorld();
    std::vector<cppstring> vCandidates;
    if (bFullNames)
    {
        if (pWorld != nullptr)
            for (uint64_t nID : pWorld->GetColumnIDs())
                if (const GColumn* pColumn = pWorld->GetColumn(nID))
                    vCandidates.push_back(pColumn->GetFullName());
    }
    else
    {
        GUtils::AssertPreamble(pWorld != nullptr, __FILE__, "GetColumnNames", __LINE__, L"");
        if (pWorld == nullptr)
            return {};
        for (const cppstring& sName : pWorld->GetUniqueColumnNames(true, false, false))
        {
            // A short name must exist in every set that resolves. With one set holding Time and
            // Force and another holding only Time, only Time passes. An ID that yields no data set
            // vetoes nothing.
            const bool bEverywhere =
                std::all_of(vSets.begin(), vSets.end(),
                            [&](uint64_t nSetID)
                            {
                                const GDataSet* pSet = pWorld->GetDataSet(nSetID);
                                return pSet == nullptr || pSet->GetColumn(sName) != nullptr;
                            });
            if (bEverywhere)
                vCandidates.push_back(sName);
        }
    }
    return FilterColumnNames(vCalcColumnIDs, vCandidates);
}

std::vector<cppstring> GMathEngine::FilterColumnNames(const std::vector<uint64_t>& vCalcColumnIDs,
                                                      const std::vector<cppstring>& vNames)
{
    // Without a calculated column there is no set to resolve names in and no circularity to test,
    // so the names go back unchanged.
    if (vCalcColumnIDs.empty())
        return vNames;
    GDataWorld* pWorld = DataWorld();
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR");
    std::vector<cppstring> vOut;
    for (uint64_t nCalcID : vCalcColumnIDs)
    {
        const GDataSet* pSet = ParentDataSet(nCalcID);
        if (pSet == nullptr)
            continue;
        for (const cppstring& sName : vNames)
        {
            // A name containing the separator is looked up across the whole data world, any other
            // in the calculated column's own set. The separator is tested for emptiness first
            // because find reports an empty string as present in every name.
            const bool bFullName = !sSeparator.empty() && sName.find(sSeparator) != cppstring::npos;
            const GQBXData* pResolved = bFullName
                                            ? (pWorld != nullptr ? pWorld->GetDataObject(sName) : nullptr)
                                            : pSet->GetDataObject(sName);
            // The null test must come first, since the circularity test reads the resolved
            // object's ID. A name is accepted once it passes for one calculated column, and the
            // search of vOut stops a second column from adding it again.
            if (pResolved == nullptr || GCalcColumnSource::IsCircular(nCalcID, {pResolved->GetID()}) != 0 ||
                std::find(vOut.begin(), vOut.end(), sName) != vOut.end())
                continue;
            vOut.push_back(sName);
        }
    }
    return vOut;
}
