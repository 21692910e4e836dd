#include "Sensors/ZIDISensor.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Formula/GTreeNode.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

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

namespace
{
bool IDNameIsOneOf(const cppstring& sIDName, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const wchar_t* pName) { return sIDName == pName; });
}

// A tunable of the strings files, truncated to a whole number.
bool IsTunableOn(const wchar_t* pKey)
{
    return static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(pKey, 0.0)) != 0;
}

constexpr int32_t kDigitalDirectionOutput = 2;
} // namespace

bool ZIDISensor::IsPhotogate() const
{
    return IDNameIsOneOf(m_SensorRecord.IDName,
                         {ZIDICommon::k_sPhotogateSensorIDName, ZIDICommon::k_sQPLPhotogateSensorIDName});
}

bool ZIDISensor::IsSpectrometerFull() const
{
    return IDNameIsOneOf(
        m_SensorRecord.IDName,
        {ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, ZIDICommon::k_sSpectrometerTransFullSpectrumIDName,
         ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName,
         ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName, ZIDICommon::k_sSpectrometerFLFullSpectrumIDName,
         ZIDICommon::k_sSpectrometerRawFullSpectrumIDName});
}

bool ZIDISensor::IsSpectrometerWave() const
{
    return IDNameIsOneOf(
        m_SensorRecord.IDName,
        {ZIDICommon::k_sSpectrometerAbsWavelengthIDName, ZIDICommon::k_sSpectrometerTransWavelengthIDName,
         ZIDICommon::k_sSpectrometerIntWavelengthIDName, ZIDICommon::k_sSpectrometerFL1WavelengthIDName,
         ZIDICommon::k_sSpectrometerFL2WavelengthIDName, ZIDICommon::k_sSpectrometerFLWavelengthIDName,
         ZIDICommon::k_sSpectrometerRawWavelengthIDName});
}

bool ZIDISensor::IsSpectrometer() const
{
    return IsSpectrometerFull() || IsSpectrometerWave();
}

bool ZIDISensor::IsInputSensor() const
{
    return m_SensorRecord.DigitalDirection != kDigitalDirectionOutput;
}

bool ZIDISensor::DefaultSpecSensorLiveReadouts()
{
    return IsTunableOn(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES");
}

bool ZIDISensor::IsDisplaySpecLiveReadouts() const
{
    const ZIDIBrain* pBrain = DevUZABrain(false);
    const GCollectionRecord* pRecord = pBrain != nullptr ? pBrain->GetCollectionRecord(false) : nullptr;
    const EUserCollectMode eMode =
        pRecord != nullptr ? pRecord->m_eUserCollectMode : kUserCollectModeTimeBased;
    return DefaultSpecSensorLiveReadouts() ||
           (IsTunableOn(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES") &&
            eMode != kUserCollectModeFullSpectrum);
}

cppstring ZIDISensor::GetPrettyUnits() const
{
    return m_pCalibration != nullptr ? m_pCalibration->GetCalibrationRecord().PrettyUnits : cppstring();
}

cppstring ZIDISensor::GetDisplayedUnits() const
{
    if (m_pCalibration == nullptr)
        return cppstring();
    const uint64_t nIndex = m_SensorRecord.CurrentConversionIndex;
    if (nIndex < m_SensorRecord.UnitConversions.size())
        return m_SensorRecord.UnitConversions[nIndex].m_sTo;
    return GetPrettyUnits();
}

std::vector<cppstring> ZIDISensor::GetSupportedUnitConversions() const
{
    std::vector<cppstring> vUnits;
    for (const SUnitConversion& conversion : m_SensorRecord.UnitConversions)
    {
        if (std::find(vUnits.begin(), vUnits.end(), conversion.m_sTo) == vUnits.end())
            vUnits.push_back(conversion.m_sTo);
    }
    return vUnits;
}

void ZIDISensor::SetCalibration(const ZUZECalibrationRecord& calibrationRecord)
{
    m_pCalibration.reset(ZIDIDataCalibration::CreateCalibration(calibrationRecord, this));
}

cppstring ZIDISensor::GetSensorDescription(bool, bool) const
{
    return m_SensorRecord.LocalName;
}

void ZIDISensor::SwitchDisplayedUnits(const cppstring& sUnits)
{
    const cppstring sOldUnits = GetDisplayedUnits();
    const std::vector<uint64_t> vOwnColumns = GetSensorColumnIDs();
    GColumn* pFirst = vOwnColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GetStdObjectPtr(vOwnColumns[0]));
    GUtils::AssertPreamble(pFirst != nullptr && m_pCalibration != nullptr, __FILE__, __func__, __LINE__,
                           cppstring());
    if (pFirst == nullptr || m_pCalibration == nullptr)
        return;
    std::vector<uint64_t> vColumnIDs;
    if (auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld)))
        vColumnIDs = pWorld->GetColumnIDs(pFirst->GetName(), sOldUnits);

    const std::vector<SUnitConversion>& vConversions = m_SensorRecord.UnitConversions;
    const cppstring& sPretty = m_pCalibration->GetCalibrationRecord().PrettyUnits;
    const auto itSelected =
        std::find_if(vConversions.begin(), vConversions.end(),
                     [&](const SUnitConversion& c) { return c.m_sFrom == sPretty && c.m_sTo == sUnits; });
    m_SensorRecord.CurrentConversionIndex = itSelected != vConversions.end()
                                                ? static_cast<uint64_t>(itSelected - vConversions.begin())
                                                : ~uint64_t(0);

    const auto itConversion =
        std::find_if(vConversions.begin(), vConversions.end(),
                     [&](const SUnitConversion& c) { return c.m_sFrom == sOldUnits && c.m_sTo == sUnits; });
    if (itConversion != vConversions.end() && itConversion->m_pTree != nullptr)
    {
        for (uint64_t nID : vColumnIDs)
        {
            auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
            if (pColumn == nullptr)
                continue;
            for (uint64_t nRow = 0; nRow < pColumn->GetNumCells(); ++nRow)
            {
                double fValue = 0.0;
                if (!pColumn->GetValidCellValue(nRow, &fValue, true))
                    continue;
                double fConverted = std::numeric_limits<double>::quiet_NaN();
                GTreeNode::EvaluateTreeAtX(itConversion->m_pTree.get(), fValue, m_vConversionParameters,
                                           &fConverted);
                if (std::isfinite(fConverted))
                    pColumn->SetCellValue(nRow, fConverted);
            }
            pColumn->SetUnits(pFirst->GetUnits());
        }
    }
    GMessenger::AppMessage(GMsg::kRefresh, nullptr);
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
