// The column's info text and its descriptions for the data server.
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <limits>

// An equation comes before the protection flag, so a protected column with a formula source still
// shows its equation. The cast gives null for a missing source too.
cppstring GColumn::GetInfoString()
{
    // A source that is gone no longer counts.
    if (const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr()))
        return pSource->GetEquation();
    if (m_bProtected)
        return QBXResourceStrings::StringValueForKey(L"IDSX_INFO_READ_ONLY");
    return L"---";
}

QBXDictionary* GColumn::BriefDescription()
{
    GApplicationServices& application = GApplicationServices::Get();
    auto* pDescription = new QBXDictionary();
    if (GetParent() != nullptr)
        pDescription->SetPropForKey(L"setID",
                                    new QBXValue(application.ObjectIDToClientID(GetParent()->GetID())));
    pDescription->SetPropForKey(L"id", new QBXValue(application.ObjectIDToClientID(GetID())));
    pDescription->SetPropForKey(L"name", new QBXValue(GetName()));
    pDescription->SetPropForKey(L"units", new QBXValue(GetUnits()));
    pDescription->SetPropForKey(L"liveValue", new QBXValue(GetLiveReadoutStringValue()));
    pDescription->SetPropForKey(L"valueCount", new QBXValue(static_cast<uint64_t>(GetNumCells())));
    pDescription->SetPropForKey(L"formatStr", new QBXValue(GetCStyleFormatString()));
    pDescription->SetPropForKey(L"groupID",
                                new QBXValue(GTextUtils::LongToCPPString(static_cast<int64_t>(m_nGroupID))));
    if (const auto* pSet = dynamic_cast<const GDataSet*>(GetParent()))
    {
        // The position counts from 0 in the order the set lists its IDs: with 7, 9, 12, column 9
        // gets 1. If the parent is no data set or does not list this column, the key is left out.
        const std::vector<uint64_t> vIDs = pSet->GetColumnIDs(true);
        const auto it = std::find(vIDs.begin(), vIDs.end(), GetID());
        if (it != vIDs.end())
            pDescription->SetPropForKey(L"position", new QBXValue(static_cast<uint64_t>(it - vIDs.begin())));
    }
    return pDescription;
}

QBXDictionary* GColumn::DetailedDescription()
{
    auto* pDescription = new QBXDictionary();
    pDescription->SetPropForKey(L"values", GetCellsAsPropertyTreeEntity(0, 0));
    return pDescription;
}

// A count of 0 means up to the last cell, so 0, 0 asks for the whole column. A first row at or
// past the end gives an empty array.
QBXArray* GColumn::GetCellsAsPropertyTreeEntity(uint64_t nFirstRow, uint64_t nCount) const
{
    auto* pValues = new QBXArray();
    const uint64_t nCells = m_vCells.size();
    if (nFirstRow >= nCells)
        return pValues;
    // Counted against the rows left, so that a huge count cannot wrap past the end.
    const uint64_t nEnd = nCount == 0 || nCount >= nCells - nFirstRow ? nCells : nFirstRow + nCount;
    // With 10 cells, first row 4 and count 3, six rows are left, so nEnd is 7 and rows 4 to 6 go
    // out; a count of 6 or more gives 10.
    for (uint64_t i = nFirstRow; i < nEnd; ++i)
    {
        // A cell of another kind still takes its place as NaN, so that element i stands for row
        // nFirstRow + i.
        const GCell& cell = m_vCells[i];
        pValues->PushBack(new QBXValue(
            cell.GetKind() == kCellKindNumber ? cell.m_fValue : std::numeric_limits<double>::quiet_NaN()));
    }
    return pValues;
}
