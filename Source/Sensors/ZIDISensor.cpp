#include "Sensors/ZIDISensor.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Sensors/ZIDICommon.h"

#include <algorithm>
#include <initializer_list>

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
// The collect mode that takes whole spectra.
constexpr int32_t kUserCollectModeFullSpectrum = 4;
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
    // The acquisition manager keeps no collection record yet, so the collect mode is the default one,
    // time based.
    const int32_t nUserCollectMode = 0;
    return DefaultSpecSensorLiveReadouts() ||
           (IsTunableOn(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES") &&
            nUserCollectMode != kUserCollectModeFullSpectrum);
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
