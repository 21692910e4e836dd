#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"
#include "Platform/USB/MUSBX.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <array>

namespace
{
// Per channel type, by its value: the display key and the two sensor ID names.
struct SChannelTypeRow
{
    const wchar_t* m_pDisplayKey;
    const wchar_t* m_pFullSpectrumIDName;
    const wchar_t* m_pWavelengthIDName;
};

constexpr std::array<SChannelTypeRow, 7> kChannelTypes = {{
    {L"IDSX_SPECTROMETER_CHANNEL_RAW", ZIDICommon::k_sSpectrometerRawFullSpectrumIDName,
     ZIDICommon::k_sSpectrometerRawWavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_ABS", ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName,
     ZIDICommon::k_sSpectrometerAbsWavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_TRANS", ZIDICommon::k_sSpectrometerTransFullSpectrumIDName,
     ZIDICommon::k_sSpectrometerTransWavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_INT", ZIDICommon::k_sSpectrometerIntFullSpectrumIDName,
     ZIDICommon::k_sSpectrometerIntWavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_FL1", ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName,
     ZIDICommon::k_sSpectrometerFL1WavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_FL2", ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName,
     ZIDICommon::k_sSpectrometerFL2WavelengthIDName},
    {L"IDSX_SPECTROMETER_CHANNEL_FL", ZIDICommon::k_sSpectrometerFLFullSpectrumIDName,
     ZIDICommon::k_sSpectrometerFLWavelengthIDName},
}};

// What a source without an open spectrometer offers: absorbance first, raw last.
constexpr std::array<SpecChannelType, 7> kOfflineChannelTypes = {
    kSpecChannelAbsorbance,    kSpecChannelTransmittance,   kSpecChannelIntensity, kSpecChannelFluorescence1,
    kSpecChannelFluorescence2, kSpecChannelFluorescenceLED, kSpecChannelRaw};
} // namespace

ZIDISpectrometerSource::ZIDISpectrometerSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDSpectrometer, pParent)
{
}

bool ZIDISpectrometerSource::IsSourceCalibration()
{
    return true;
}

double ZIDISpectrometerSource::GetCurrentMaxCount() const
{
    return IsOfflinePlaceholder() ? kfDefaultMaxCount : m_fCalculatedDarkMaxCount;
}

std::vector<cppstring> ZIDISpectrometerSource::g_snapshotOfAvailableDevices;

void ZIDISpectrometerSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                            std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    for (const cppstring& sSerial : GetAvailableDevices())
    {
        if (pBrain != nullptr && pBrain->IsDeviceConnected(sSerial))
            continue;
        pNames->push_back(sSerial);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectSpectrometer);
    }
}

std::vector<cppstring> ZIDISpectrometerSource::GetAvailableDevices()
{
    std::vector<cppstring> vNames;
    for (uint32_t nLocation : Spec_GetDeviceLocations())
    {
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        vNames.push_back(sName);
    }
    g_snapshotOfAvailableDevices = vNames;
    return vNames;
}

void ZIDISpectrometerSource::WarnIfMutexLockFailed(int32_t nStatus)
{
    // Device errors are traced in fixed English; the user is not told.
    if (nStatus == kSpecErrorMutexTimeout)
        GUtils::Trace(L"*** WARNING: the spectrometer library's mutex lock timed out", __FILE__, __func__,
                      __LINE__);
}

cppstring ZIDISpectrometerSource::g_sMostRecentDefaultSensor;

void ZIDISpectrometerSource::SetColumnName(ZIDISensor* pSensor)
{
    GColumn* pColumn = nullptr;
    if (pSensor != nullptr)
    {
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        if (!vColumns.empty())
            pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    }
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No sensor column");
    if (pColumn == nullptr)
        return;
    pColumn->SetName(pSensor->GetDefaultWavelengthColumnNameString(false), true);
    pColumn->SetShortName(pSensor->GetDefaultWavelengthColumnNameString(true));
}

cppstring ZIDISpectrometerSource::GetSpecSensorNameForChannel(SpecChannelType eType, bool bFullSpectrum)
{
    const bool bKnown = eType >= 0 && static_cast<std::size_t>(eType) < kChannelTypes.size();
    GUtils::AssertPreamble(bKnown, __FILE__, __func__, __LINE__, L"No such channel type");
    if (!bKnown)
        return cppstring();
    const SChannelTypeRow& row = kChannelTypes[static_cast<std::size_t>(eType)];
    return bFullSpectrum ? row.m_pFullSpectrumIDName : row.m_pWavelengthIDName;
}

void ZIDISpectrometerSource::GetSpecSupportedChannelsAndDisplayStrings(std::vector<SpecChannelType>* pvTypes,
                                                                       std::vector<cppstring>* pvTexts) const
{
    if (!GUtils::AssertPreamble(pvTypes != nullptr && pvTexts != nullptr, __FILE__, __func__, __LINE__,
                                L"No lists"))
        return;
    pvTypes->clear();
    pvTexts->clear();
    // The source opens no spectrometer of its own yet (the library's device access is not built), so it
    // offers what an offline source does.
    for (const SpecChannelType eType : kOfflineChannelTypes)
    {
        pvTypes->push_back(eType);
        pvTexts->push_back(QBXResourceStrings::StringValueForKey(
            kChannelTypes[static_cast<std::size_t>(eType)].m_pDisplayKey));
    }
}

bool ZIDISpectrometerSource::IsChannelSupported(SpecChannelType eType) const
{
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    return std::find(vTypes.begin(), vTypes.end(), eType) != vTypes.end();
}

SpecChannelType ZIDISpectrometerSource::GetDefaultActiveSensor() const
{
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    // A device that offers nothing is taken as absorbance, the offline default.
    const SpecChannelType eType = vTypes.empty() ? kSpecChannelAbsorbance : vTypes.front();
    g_sMostRecentDefaultSensor = GetSpecSensorNameForChannel(eType, true);
    return eType;
}

void ZIDISpectrometerSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pvSensors->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    const std::vector<ZIDISensor*> vSensors =
        pBrain != nullptr ? pBrain->GetSensorPtrVector(cppstring(), GetID()) : std::vector<ZIDISensor*>();
    if (vSensors.empty())
    {
        ZUZEChannelSensor channel;
        channel.m_nChannel = 1;
        channel.m_sSensorIDName = GetSpecSensorNameForChannel(GetDefaultActiveSensor(), true);
        pvSensors->push_back(channel);
        return;
    }
    for (const ZIDISensor* pSensor : vSensors)
    {
        ZUZEChannelSensor channel;
        channel.m_nChannel = pSensor->m_nChannelIndex;
        channel.m_sSensorIDName = pSensor->m_SensorRecord.IDName;
        pvSensors->push_back(channel);
    }
}
