// The column's members that work with the sensors that feed it.
#include "Data/GColumn.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Formula/GCalcColumnSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <array>
#include <vector>

// The result is null unless the whole chain holds: a sensor feeds the column, the column's data
// source resolves to an object, a brain exists and knows a sensor for this column's ID, and that
// sensor's own source resolves too. Latitude and longitude columns get null even when a sensor
// feeds them.
const ZIDISensor* GColumn::GetUnitsSensor() const
{
    if (!m_bSensorInputColumn || (m_eGeoRole == kGeoRoleLatitude || m_eGeoRole == kGeoRoleLongitude) ||
        GetStdObjectPtr(m_nDataSourceID) == nullptr)
        return nullptr;
    const ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor = pManager != nullptr ? pManager->GetSensorPtrByDataObjectID(GetID()) : nullptr;
    return pSensor != nullptr && GetStdObjectPtr(pSensor->m_nSourceID) != nullptr ? pSensor : nullptr;
}

// Identity is tried from strict to loose: sensor ID name, then sub-family, then family. Within a
// level, equal units win over a conversion, yet a conversion at a strict level beats equal units
// at a looser one. Ties go to the column that comes first in the data set's list of IDs, and the
// equation is tried only when all levels fail.
GColumn* GColumn::MatchOldSensorColumn(ZIDISensor* pSensor, GDataSet* pDataSet, uint64_t* pConversionIndex,
                                       uint64_t nColumnIndex, const cppstring& sEquation)
{
    constexpr uint64_t kNoConversion = ~uint64_t(0);
    // Written before the null checks so that the caller reads a defined value on every return.
    // Zero would not do as the mark, being the position of the first conversion.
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
            // The column's present units count here, not those of its former sensor. With
            // conversions C to F at 0 and C to K at 1, a sensor in C and a column in K store 1.
            if (conversion.m_sFrom == sPrettyUnits && conversion.m_sTo == sUnits)
            {
                *pConversionIndex = i;
                bFits = true;
            }
        }
        return bFits;
    };
    using Test = bool (*)(GColumn&, const ZUZESensorRecord&);
    // An empty sub-family identifies nothing, so the middle test refuses it.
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
        // conversionFits writes through the pointer unchecked, so this test must stay ahead of the
        // conversion pass.
        if (pConversionIndex == nullptr)
            continue;
        for (GColumn* pColumn : vCandidates)
        {
            if (conversionIdentities[nLevel](*pColumn, record) && conversionFits(*pColumn))
                return pColumn;
        }
    }
    // Column 0 is never matched by equation. For the others the text must be identical, and
    // neither sensor identity nor units are looked at.
    if (nColumnIndex == 0 || sEquation.empty())
        return nullptr;
    for (GColumn* pColumn : vCandidates)
    {
        const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
        if (pSource != nullptr && pSource->GetEquation() == sEquation)
            return pColumn;
    }
    // A conversion position is stored only just before a column is returned, so the mark for none
    // still stands here.
    return nullptr;
}

// A name outside the table leaves the column as it was.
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
