#include "Data/GColumn.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GBulkSource.h"
#include "Data/GDataFilterSource.h"
#include "Data/GDataSet.h"
#include "DataServer/GDSInterface.h"
#include "Formula/GCalcColumnSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace
{
bool Lists(const void* pData, uint64_t nID)
{
    const auto* pIDs = static_cast<const std::vector<uint64_t>*>(pData);
    return std::find(pIDs->begin(), pIDs->end(), nID) != pIDs->end();
}
} // namespace

int64_t GColumn::Message(GMsg::EMessage eMessage, void* pData)
{
    if (HandleDocumentMessage(eMessage, pData))
        return 0;
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kRefreshData:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kObjectChanged:
        DependentObjectChanged(eMessage, static_cast<GStdObject*>(pData));
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kGetName:
    case GMsg::kGetNameAsWell:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = m_sName;
        return 0;
    case GMsg::kClearColumn:
        DeleteCells(0, kEndOfColumn);
        Broadcast(GMsg::kColumnCellsChanged, this);
        return 0;
    case GMsg::kGetUnits:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            *static_cast<cppstring*>(pData) = GetUnits();
        return 0;
    case GMsg::kMarkCellCount:
        m_nCellsAtCollectionStart = GetNumCells();
        return 0;
    case GMsg::kClearCellCountMark:
        m_nCellsAtCollectionStart = 0;
        return 0;
    case GMsg::kColumnRangeChanged:
        // The received notice goes on: its listeners recompute what depends on the named column.
        if (pData != nullptr && static_cast<const SColumnDataChange*>(pData)->m_nColumnID != GetID())
            Broadcast(GMsg::kColumnRangeChanged, pData);
        return 0;
    case GMsg::kSuspendCalculatedColumns:
        if (pData != nullptr && IsCalculatedColumn() && Lists(pData, GetID()))
            GetDataSourcePtr()->m_bListening = false;
        return 0;
    case GMsg::kResumeCalculatedColumns:
        if (pData != nullptr && IsCalculatedColumn() && Lists(pData, GetID()))
        {
            if (auto* pSource = dynamic_cast<GDataFilterSource*>(GetDataSourcePtr()))
            {
                pSource->m_bListening = true;
                pSource->FilterData(nullptr);
            }
        }
        return 0;
    case GMsg::kCollectionStarting:
        if (ZIDIBrain* pBrain = DevUZABrain(false);
            pBrain != nullptr && m_pParent != nullptr && m_pParent == ZIDIBrain::GetLatestDataSetPtr())
        {
            if (const GCollectionRecord* pRecord = pBrain->GetCollectionRecord(true))
                m_nLastDataCollectedMode = static_cast<uint32_t>(pRecord->m_eUserCollectMode);
        }
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
            DependentObjectDeleted(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
        // A bulk source outlives one pair of its outputs: it drops the pair itself and belongs to its graph.
        if (auto* pSource = dynamic_cast<GDataFilterSource*>(GetDataSourcePtr());
            pSource != nullptr && dynamic_cast<GBulkSource*>(pSource) == nullptr)
            pSource->DeleteSelf();
        return 0;
    case GMsg::kReplaceOldID:
    {
        const auto* pPair = static_cast<const SStdIDPair*>(pData);
        if (pPair != nullptr && pPair->m_nOldID == GetID())
            GDSInterface::SharedInterface()->ObjectWillChangeID(pPair->m_nOldID, pPair->m_nNewID);
        GQBXData::Message(eMessage, pData);
        if (pPair != nullptr)
        {
            if (m_nErrorColumnID == pPair->m_nOldID)
                m_nErrorColumnID = pPair->m_nNewID;
            if (m_nDisplayPPColumnID == pPair->m_nOldID)
                m_nDisplayPPColumnID = pPair->m_nNewID;
        }
        return 0;
    }
    default:
        return GQBXData::Message(eMessage, pData);
    }
}

void GColumn::DependentObjectChanged(GMsg::EMessage eMessage, GStdObject* pChanged)
{
    if (pChanged != this)
        Broadcast(eMessage, this);
}

void GColumn::DependentObjectDeleted(uint64_t nID)
{
    if (nID == m_nErrorColumnID)
        SetErrorColumnID(0);
    else if (nID == m_nDisplayPPColumnID)
        SetDisplayPPColumnID(0);
}

bool GColumn::BroadcastToDuplicateObjects(uint64_t nID)
{
    GUtils::AssertPreamble(GetStdObjectPtr(nID) != nullptr, __FILE__, __func__, __LINE__, cppstring());
    const EStdObjectType eType = GetStdObjectType(nID);
    return eType != kStdObjectTypePageGraphHistogram && eType != kStdObjectTypePageGraphFFT;
}

bool GColumn::GetNonPageRefIDs(void* pIDs)
{
    auto* pList = static_cast<std::vector<uint64_t>*>(pIDs);
    auto* pSource = dynamic_cast<GCalcColumnSource*>(GetDataSourcePtr());
    if (pList == nullptr || pSource == nullptr)
        return false;
    pSource->GetNonPageRefIDs(pList);
    pList->push_back(pSource->GetID());
    return true;
}

// ---- Sensor columns

GColumn* GColumn::MatchOldSensorColumn(ZIDISensor* pSensor, GDataSet* pDataSet, uint64_t* pConversionIndex,
                                       uint64_t nColumnIndex, const cppstring& sEquation)
{
    constexpr uint64_t kNoConversion = ~uint64_t(0);
    if (pConversionIndex != nullptr)
        *pConversionIndex = kNoConversion;
    if (pSensor == nullptr || pDataSet == nullptr)
        return nullptr;

    std::vector<GColumn*> vCandidates;
    for (uint64_t nID : pDataSet->GetColumnIDs(true))
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pColumn != nullptr && pColumn->m_bHasFormerSensor &&
            pColumn->m_nFormerSensorColumnIndex == nColumnIndex)
            vCandidates.push_back(pColumn);
    }

    const ZUZESensorRecord& record = pSensor->m_SensorRecord;
    const cppstring sDisplayedUnits = pSensor->GetDisplayedUnits();
    const cppstring sPrettyUnits = pSensor->GetPrettyUnits();
    // Every fitting conversion writes its position, so the last one wins.
    auto conversionFits = [&](GColumn& column)
    {
        bool bFits = false;
        const cppstring& sUnits = column.GetUnits();
        for (std::size_t i = 0; i < record.UnitConversions.size(); ++i)
        {
            const SUnitConversion& conversion = record.UnitConversions[i];
            if (conversion.m_sFrom == sPrettyUnits && conversion.m_sTo == sUnits)
            {
                *pConversionIndex = i;
                bFits = true;
            }
        }
        return bFits;
    };
    using Test = bool (*)(GColumn&, const ZUZESensorRecord&);
    const std::array<Test, 3> identities = {
        [](GColumn& c, const ZUZESensorRecord& r) { return c.m_sFormerSensorIDName == r.IDName; },
        [](GColumn& c, const ZUZESensorRecord& r)
        { return c.m_sFormerSensorSubFamily == r.SensorSubFamily && !c.m_sFormerSensorSubFamily.empty(); },
        [](GColumn& c, const ZUZESensorRecord& r) { return c.m_sFormerSensorFamily == r.SensorFamily; },
    };
    // The conversion passes: an empty sub-family may match an empty one there.
    const std::array<Test, 3> conversionIdentities = {
        identities[0],
        [](GColumn& c, const ZUZESensorRecord& r) { return c.m_sFormerSensorSubFamily == r.SensorSubFamily; },
        identities[2],
    };

    for (std::size_t nLevel = 0; nLevel < identities.size(); ++nLevel)
    {
        for (GColumn* pColumn : vCandidates)
        {
            if (identities[nLevel](*pColumn, record) && pColumn->m_sFormerSensorUnits == sDisplayedUnits)
                return pColumn;
        }
        if (pConversionIndex == nullptr)
            continue;
        for (GColumn* pColumn : vCandidates)
        {
            if (conversionIdentities[nLevel](*pColumn, record) && conversionFits(*pColumn))
                return pColumn;
        }
    }
    if (nColumnIndex == 0 || sEquation.empty())
        return nullptr;
    for (GColumn* pColumn : vCandidates)
    {
        const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
        if (pSource != nullptr && pSource->GetEquation() == sEquation)
            return pColumn;
    }
    return nullptr;
}

void GColumn::InitWithSensorName(const cppstring& sIDName)
{
    struct SRoleOfName
    {
        const wchar_t* m_pIDName;
        EGeoDataCoordinateRole m_eRole;
    };
    static constexpr SRoleOfName kRoles[] = {
        {ZIDICommon::k_sGPSGarminLatitudeIDName, kGeoRoleLatitude},
        {ZIDICommon::k_sGPSGarminLongitudeIDName, kGeoRoleLongitude},
        {ZIDICommon::k_sGPSGarminAltitudeIDName, kGeoRoleAltitude},
        {ZIDICommon::k_sGPSGroundSpeedIDName, kGeoRoleSpeed},
        {ZIDICommon::k_sGPSGroundDirectionIDName, kGeoRoleDirection},
    };
    for (const SRoleOfName& entry : kRoles)
    {
        if (sIDName != entry.m_pIDName)
            continue;
        m_eGeoRole = entry.m_eRole;
        SetGeoPositionalDisplayType(m_eGeoDisplayType);
        SetDataType(kColumnDataTypeNumbers);
        return;
    }
}
