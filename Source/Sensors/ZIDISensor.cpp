#include "Sensors/ZIDISensor.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"

#include <algorithm>

ZIDISensor::ZIDISensor() : GStdObject(kStdObjectTypeSensor, nullptr)
{
    InitZIDISensor();
}

ZIDISensor::~ZIDISensor() = default;

void ZIDISensor::InitZIDISensor()
{
    m_nSourceID = 0;
    m_nChannelIndex = ~uint64_t(0);
    m_vColumnMatches.clear();
}

void ZIDISensor::SetSourceID(uint64_t nSourceID)
{
    m_nSourceID = nSourceID;
}

cppstring ZIDISensor::GetDisplayedUnits() const
{
    return cppstring();
}

std::vector<uint64_t> ZIDISensor::GetSensorColumnIDs() const
{
    std::vector<uint64_t> vIDs;
    vIDs.reserve(m_vColumnMatches.size());
    for (const SColumnMatch& match : m_vColumnMatches)
        vIDs.push_back(match.m_nColumnID);
    return vIDs;
}

bool ZIDISensor::IsSensorColumnID(uint64_t nColumnID) const
{
    return std::any_of(m_vColumnMatches.begin(), m_vColumnMatches.end(),
                       [nColumnID](const SColumnMatch& match) { return match.m_nColumnID == nColumnID; });
}

void ZIDISensor::RemoveSensorColumn(uint64_t nColumnID)
{
    std::erase_if(m_vColumnMatches,
                  [nColumnID](const SColumnMatch& match) { return match.m_nColumnID == nColumnID; });
}

void ZIDISensor::SetSensorColumnIDs(const std::vector<uint64_t>& vColumnIDs)
{
    m_vColumnMatches.clear();
    for (uint64_t nID : vColumnIDs)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "SetSensorColumnIDs", __LINE__, cppstring());
        if (pColumn != nullptr)
            m_vColumnMatches.push_back(SColumnMatch{nID, pColumn->m_sMatchTag});
    }
}

void ZIDISensor::SetColumnMatchVector(const std::vector<SColumnMatch>& vMatches)
{
    m_vColumnMatches.clear();
    for (const SColumnMatch& match : vMatches)
        AddColumnMatch(match);
}

void ZIDISensor::AddColumnMatch(const SColumnMatch& match)
{
    if (std::find(m_vColumnMatches.begin(), m_vColumnMatches.end(), match) == m_vColumnMatches.end())
        m_vColumnMatches.push_back(match);
}
