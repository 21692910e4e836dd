#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXArray.h"
#include "DataServer/QBXDictionary.h"
#include "DataServer/QBXValue.h"
#include "Formula/GCalcColumnSource.h"

#include <algorithm>
#include <limits>

cppstring GColumn::GetInfoString()
{
    if (GetDataSourceType() == kStdObjectTypeSourceCalcColumn)
    {
        if (const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr()))
            return pSource->GetEquation();
    }
    if (m_bProtected)
        return QBXResourceStrings::StringValueForKey(L"IDSX_INFO_READ_ONLY");
    return L"---";
}

QBXDictionary* GColumn::BriefDescription()
{
    GDSInterface* pServerModel = GDSInterface::SharedInterface();
    auto* pDescription = new QBXDictionary();
    if (m_pParent != nullptr)
        pDescription->SetPropForKey(L"setID",
                                    new QBXValue(pServerModel->ObjectIDToClientID(m_pParent->GetID())));
    pDescription->SetPropForKey(L"id", new QBXValue(pServerModel->ObjectIDToClientID(GetID())));
    pDescription->SetPropForKey(L"name", new QBXValue(GetName()));
    pDescription->SetPropForKey(L"units", new QBXValue(GetUnits()));
    pDescription->SetPropForKey(L"liveValue", new QBXValue(GetLiveReadoutStringValue()));
    pDescription->SetPropForKey(L"valueCount", new QBXValue(static_cast<uint64_t>(GetNumCells())));
    pDescription->SetPropForKey(L"formatStr", new QBXValue(GetCStyleFormatString()));
    pDescription->SetPropForKey(L"groupID",
                                new QBXValue(GTextUtils::LongToCPPString(static_cast<int64_t>(m_nGroupID))));
    if (const auto* pSet = dynamic_cast<const GDataSet*>(m_pParent))
    {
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

QBXArray* GColumn::GetCellsAsPropertyTreeEntity(uint64_t nFirstRow, uint64_t nRowCount)
{
    auto* pValues = new QBXArray();
    const uint64_t nCells = m_vCells.size();
    if (nFirstRow >= nCells)
        return pValues;
    const uint64_t nEnd = nRowCount == 0 || nRowCount > nCells - nFirstRow ? nCells : nFirstRow + nRowCount;
    for (uint64_t i = nFirstRow; i < nEnd; ++i)
    {
        const GCell& cell = m_vCells[i];
        pValues->PushBack(new QBXValue(
            cell.m_eKind == kCellKindNumber ? cell.m_fValue : std::numeric_limits<double>::quiet_NaN()));
    }
    return pValues;
}
