// The spectrometer's channel types as sensors: the name, calibration and lamp tables, the predicates on a
// sensor's mode, the source's answers about its channels, and the change between full-spectrum and
// wavelength sensors when the collect mode changes.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// By channel type value.
constexpr const wchar_t* kDisplayKeys[kSpecNumChannelTypes] = {
    L"IDSX_SPECTROMETER_CHANNEL_RAW", L"IDSX_SPECTROMETER_CHANNEL_ABS", L"IDSX_SPECTROMETER_CHANNEL_TRANS",
    L"IDSX_SPECTROMETER_CHANNEL_INT", L"IDSX_SPECTROMETER_CHANNEL_FL1", L"IDSX_SPECTROMETER_CHANNEL_FL2",
    L"IDSX_SPECTROMETER_CHANNEL_FL"};

// What a source without an open spectrometer offers: absorbance first, raw last.
constexpr SpecChannelType kOfflineChannelTypes[] = {
    kSpecChannelAbsorbance,    kSpecChannelTransmittance,   kSpecChannelIntensity, kSpecChannelFluorescence1,
    kSpecChannelFluorescence2, kSpecChannelFluorescenceLED, kSpecChannelRaw};

// The range check to make before a type is used as an index into the tables here, as some types
// come from the device.
bool IsKnownType(int32_t nType)
{
    return nType >= 0 && nType < kSpecNumChannelTypes;
}

// Null when there is no acquisition manager; the callers here check for that before using it.
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

// The calibration's pretty units equal the displayed units: the sensor shows that mode.
bool ShowsCalibration(const ZIDISensor* pSensor, const wchar_t* pCalibName)
{
    // A calibration the sensor does not have counts as not shown, and the record's units are then
    // not compared.
    ZUZECalibrationRecord record;
    return pSensor->GetCalibrationByIDName(pCalibName, &record) &&
           pSensor->GetDisplayedUnits() == record.PrettyUnits;
}
} // namespace

// Indexed directly by channel type value, so raw comes first. Keep this order in step with the
// type values and with kDisplayKeys, or a channel gets another channel's sensor.
const std::vector<cppstring> ZIDISpectrometerSource::g_vsFullSpectrumSensorIDNames = {
    ZIDICommon::k_sSpectrometerRawFullSpectrumIDName,   ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerTransFullSpectrumIDName, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName,   ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName,
    ZIDICommon::k_sSpectrometerFLFullSpectrumIDName};
// Same order as the full-spectrum list: the two conversions between full-spectrum and wavelength
// names pair entries by position.
const std::vector<cppstring> ZIDISpectrometerSource::g_vsWavelengthSensorIDNames = {
    ZIDICommon::k_sSpectrometerRawWavelengthIDName,   ZIDICommon::k_sSpectrometerAbsWavelengthIDName,
    ZIDICommon::k_sSpectrometerTransWavelengthIDName, ZIDICommon::k_sSpectrometerIntWavelengthIDName,
    ZIDICommon::k_sSpectrometerFL1WavelengthIDName,   ZIDICommon::k_sSpectrometerFL2WavelengthIDName,
    ZIDICommon::k_sSpectrometerFLWavelengthIDName};
// Not in type value order: raw is last here. Position n goes with position n of
// g_veAllSpecChannelTypes, so these seven names use the first half of that list.
const std::vector<cppstring> ZIDISpectrometerSource::g_vsSensorCalibrationNames = {
    ZIDICommon::k_sSpectrometerAbsCalibName, ZIDICommon::k_sSpectrometerTransCalibName,
    ZIDICommon::k_sSpectrometerIntCalibName, ZIDICommon::k_sSpectrometerFL1CalibName,
    ZIDICommon::k_sSpectrometerFL2CalibName, ZIDICommon::k_sSpectrometerFLCalibName,
    ZIDICommon::k_sSpectrometerRawCalibName};
// Seven full-spectrum names, then the seven wavelength names in the same order. The positions are
// shared with g_veAllSpecChannelTypes and g_veAllLampTypes, so a new sensor needs an entry at the
// same place in all three.
const std::vector<cppstring> ZIDISpectrometerSource::g_vsAllSensorIDNames = {
    ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, ZIDICommon::k_sSpectrometerTransFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, ZIDICommon::k_sSpectrometerFL1FullSpectrumIDName,
    ZIDICommon::k_sSpectrometerFL2FullSpectrumIDName, ZIDICommon::k_sSpectrometerFLFullSpectrumIDName,
    ZIDICommon::k_sSpectrometerRawFullSpectrumIDName, ZIDICommon::k_sSpectrometerAbsWavelengthIDName,
    ZIDICommon::k_sSpectrometerTransWavelengthIDName, ZIDICommon::k_sSpectrometerIntWavelengthIDName,
    ZIDICommon::k_sSpectrometerFL1WavelengthIDName,   ZIDICommon::k_sSpectrometerFL2WavelengthIDName,
    ZIDICommon::k_sSpectrometerFLWavelengthIDName,    ZIDICommon::k_sSpectrometerRawWavelengthIDName};
// The seven types stand here twice, once for each half of g_vsAllSensorIDNames. For example the
// absorbance wavelength name is at position 7, and entry 7 here is absorbance again.
const std::vector<SpecChannelType> ZIDISpectrometerSource::g_veAllSpecChannelTypes = {
    kSpecChannelAbsorbance,
    kSpecChannelTransmittance,
    kSpecChannelIntensity,
    kSpecChannelFluorescence1,
    kSpecChannelFluorescence2,
    kSpecChannelFluorescenceLED,
    kSpecChannelRaw,
    kSpecChannelAbsorbance,
    kSpecChannelTransmittance,
    kSpecChannelIntensity,
    kSpecChannelFluorescence1,
    kSpecChannelFluorescence2,
    kSpecChannelFluorescenceLED,
    kSpecChannelRaw};
// The lamp for each name in g_vsAllSensorIDNames. Intensity, at positions 2 and 9, is the one mode
// with the lamp off; absorbance, transmittance and raw use the white lamp, and each fluorescence
// type its own excitation.
const std::vector<eSpec_Lamp> ZIDISpectrometerSource::g_veAllLampTypes = {
    kSpecLampWhite,         kSpecLampWhite,         kSpecLampOff,         kSpecLampExcitation1,
    kSpecLampExcitation2,   kSpecLampExcitationLED, kSpecLampWhite,       kSpecLampWhite,
    kSpecLampWhite,         kSpecLampOff,           kSpecLampExcitation1, kSpecLampExcitation2,
    kSpecLampExcitationLED, kSpecLampWhite};
// Shared by all sources: GetDefaultActiveSensor overwrites it on each call, whichever source asks.
cppstring ZIDISpectrometerSource::g_sMostRecentDefaultSensor;

// The type value is the index into either list, so a value outside the known types is refused with
// an empty name before it can read past the end.
cppstring ZIDISpectrometerSource::GetSpecSensorNameForChannel(SpecChannelType eType, bool bFullSpectrum)
{
    if (!GUtils::AssertPreamble(IsKnownType(eType), __FILE__, __func__, __LINE__, L"No such channel type"))
        return cppstring();
    const auto nIndex = static_cast<std::size_t>(eType);
    return bFullSpectrum ? g_vsFullSpectrumSensorIDNames[nIndex] : g_vsWavelengthSensorIDNames[nIndex];
}

bool ZIDISpectrometerSource::IsSpecCalibNameFullSpectrum(const cppstring& sName)
{
    // Any name without "WAVE" counts as full spectrum, an unknown one included. The wavelength ID
    // names must therefore contain that text in capitals.
    return sName.find(L"WAVE") == cppstring::npos;
}

// Finds the name's position and reads the type at the same position. An unknown name gives
// absorbance, so the result alone does not show that the name was found. The flag is worked out
// from the text of the name and is set even when the lookup fails.
SpecChannelType ZIDISpectrometerSource::SpecChannelFromSensorIDName(const cppstring& sName,
                                                                    bool* pFullSpectrum)
{
    if (pFullSpectrum != nullptr)
        *pFullSpectrum = IsSpecCalibNameFullSpectrum(sName);
    const auto it = std::find(g_vsAllSensorIDNames.begin(), g_vsAllSensorIDNames.end(), sName);
    return it == g_vsAllSensorIDNames.end()
               ? kSpecChannelAbsorbance
               : g_veAllSpecChannelTypes[static_cast<std::size_t>(it - g_vsAllSensorIDNames.begin())];
}

// The same lookup for a calibration name, again with absorbance for an unknown one.
// PostReadSensorConfiguration compares its result with that of SpecChannelFromSensorIDName.
SpecChannelType ZIDISpectrometerSource::SpecChannelFromCalibIDName(const cppstring& sName)
{
    const auto it = std::find(g_vsSensorCalibrationNames.begin(), g_vsSensorCalibrationNames.end(), sName);
    return it == g_vsSensorCalibrationNames.end()
               ? kSpecChannelAbsorbance
               : g_veAllSpecChannelTypes[static_cast<std::size_t>(it - g_vsSensorCalibrationNames.begin())];
}

// An unknown name gives lamp off, which is also what the intensity names give; CalibrationChanged
// handles the two alike.
eSpec_Lamp ZIDISpectrometerSource::LampTypeFromSensorName(const cppstring& sName)
{
    const auto it = std::find(g_vsAllSensorIDNames.begin(), g_vsAllSensorIDNames.end(), sName);
    return it == g_vsAllSensorIDNames.end()
               ? kSpecLampOff
               : g_veAllLampTypes[static_cast<std::size_t>(it - g_vsAllSensorIDNames.begin())];
}

// Empty when the name is not a wavelength sensor's, which includes a name that is already a
// full-spectrum one.
cppstring ZIDISpectrometerSource::GetFullSensorNameFromWave(const cppstring& sName)
{
    const auto it = std::find(g_vsWavelengthSensorIDNames.begin(), g_vsWavelengthSensorIDNames.end(), sName);
    return it == g_vsWavelengthSensorIDNames.end() ? cppstring()
                                                   : g_vsFullSpectrumSensorIDNames[static_cast<std::size_t>(
                                                         it - g_vsWavelengthSensorIDNames.begin())];
}

// The reverse of GetFullSensorNameFromWave, with the same empty answer for a name that is not in
// the full-spectrum list.
cppstring ZIDISpectrometerSource::GetWaveSensorNameFromFull(const cppstring& sName)
{
    const auto it =
        std::find(g_vsFullSpectrumSensorIDNames.begin(), g_vsFullSpectrumSensorIDNames.end(), sName);
    return it == g_vsFullSpectrumSensorIDNames.end() ? cppstring()
                                                     : g_vsWavelengthSensorIDNames[static_cast<std::size_t>(
                                                           it - g_vsFullSpectrumSensorIDNames.begin())];
}

// The mode is judged by the units the sensor displays, not by its ID name, so it follows a change
// of units before the sensor itself is replaced.
bool ZIDISpectrometerSource::IsSensorIntensityMode(const ZIDISensor* pSensor)
{
    return pSensor != nullptr && ShowsCalibration(pSensor, ZIDICommon::k_sSpectrometerIntCalibName);
}

bool ZIDISpectrometerSource::IsSensorUncalibratedType(const ZIDISensor* pSensor)
{
    return pSensor != nullptr && ShowsCalibration(pSensor, ZIDICommon::k_sSpectrometerRawCalibName);
}

// Unlike the other predicates on a sensor, this one answers true for null: absorbance is the mode
// assumed when there is no sensor.
bool ZIDISpectrometerSource::IsSensorAbsorbance(const ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return true;
    ZUZECalibrationRecord record;
    pSensor->GetCalibrationByIDName(ZIDICommon::k_sSpectrometerAbsCalibName, &record);
    return pSensor->GetDisplayedUnits() == record.PrettyUnits;
}

// Wider than IsSensorIntensityMode: the three fluorescence calibrations count too. DoCalibration
// uses this one to choose the dark sample without the dialog.
bool ZIDISpectrometerSource::IsSensorIntensityType(const ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return false;
    return IsSensorIntensityMode(pSensor) ||
           ShowsCalibration(pSensor, ZIDICommon::k_sSpectrometerFL1CalibName) ||
           ShowsCalibration(pSensor, ZIDICommon::k_sSpectrometerFL2CalibName) ||
           ShowsCalibration(pSensor, ZIDICommon::k_sSpectrometerFLCalibName);
}

void ZIDISpectrometerSource::SetColumnName(ZIDISensor* pSensor)
{
    GColumn* pColumn = nullptr;
    if (pSensor != nullptr)
    {
        // Just the first column is renamed. An ID that no longer leads to a column leaves the
        // pointer null and ends in the assertion below.
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        if (!vColumns.empty())
            pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    }
    if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No sensor column"))
        return;
    // A column can only have been found through a sensor, so pSensor is not null here.
    pColumn->SetName(pSensor->GetDefaultWavelengthColumnNameString(false), true);
    pColumn->SetShortName(pSensor->GetDefaultWavelengthColumnNameString(true));
}

// Fills two lists that run in parallel: text i names type i. Both are cleared first, so whatever
// the caller had in them is lost. The order matters, because GetDefaultActiveSensor takes the
// first entry as the default.
void ZIDISpectrometerSource::GetSpecSupportedChannelsAndDisplayStrings(std::vector<SpecChannelType>* pvTypes,
                                                                       std::vector<cppstring>* pvTexts) const
{
    if (!GUtils::AssertPreamble(pvTypes != nullptr && pvTexts != nullptr, __FILE__, __func__, __LINE__,
                                L"No lists"))
        return;
    pvTypes->clear();
    pvTexts->clear();
    if (m_pSpecDevice == nullptr)
    {
        for (const SpecChannelType eType : kOfflineChannelTypes)
        {
            pvTypes->push_back(eType);
            pvTexts->push_back(QBXResourceStrings::StringValueForKey(kDisplayKeys[eType]));
        }
        return;
    }
    // The count goes in as the room in the array and comes back as the number of types.
    SpecChannelType types[kSpecNumChannelTypes] = {};
    int32_t nCount = kSpecNumChannelTypes;
    // A failed read counts as no types, which leads to the offline list at the end rather than to
    // an empty choice.
    if (WarnIfMutexLockFailed(Spec_GetChannelsSupported(m_pSpecDevice, types, &nCount)) != kSpec_StatusOK)
        nCount = 0;
    // The clamp keeps the loop inside the array whatever count comes back: 9 is treated as 7, and
    // a negative count as 0.
    for (int32_t i = 0; i < std::clamp(nCount, 0, kSpecNumChannelTypes); ++i)
    {
        // Every table here is indexed by the seven known types: another is no mode of ours.
        if (!IsKnownType(types[i]))
        {
            GUtils::Trace(L"Spectrometer reports an unknown channel type " + std::to_wstring(types[i]),
                          __FILE__, __func__, __LINE__);
            continue;
        }
        pvTypes->push_back(types[i]);
        pvTexts->push_back(QBXResourceStrings::StringValueForKey(kDisplayKeys[types[i]]));
    }
    // A device that offers no type we know answers as an offline source does.
    if (pvTypes->empty())
        for (const SpecChannelType eType : kOfflineChannelTypes)
        {
            pvTypes->push_back(eType);
            pvTexts->push_back(QBXResourceStrings::StringValueForKey(kDisplayKeys[eType]));
        }
}

// Asks the device afresh on each call. Without a device all seven types are supported, as the
// offline list holds each of them.
bool ZIDISpectrometerSource::IsChannelSupported(SpecChannelType eType) const
{
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    return std::find(vTypes.begin(), vTypes.end(), eType) != vTypes.end();
}

// The default is the first type the device reports, or absorbance without a device. Although
// const, the method also records the matching full-spectrum sensor name in the class-wide
// g_sMostRecentDefaultSensor.
SpecChannelType ZIDISpectrometerSource::GetDefaultActiveSensor() const
{
    std::vector<SpecChannelType> vTypes;
    std::vector<cppstring> vTexts;
    GetSpecSupportedChannelsAndDisplayStrings(&vTypes, &vTexts);
    const SpecChannelType eType = vTypes.empty() ? kSpecChannelAbsorbance : vTypes.front();
    g_sMostRecentDefaultSensor = GetSpecSensorNameForChannel(eType, true);
    return eType;
}

// Gives a position in the caller's list, not a type. A type missing from the list gives 0, the
// same as a match on the first entry, and if the type is listed twice the last place wins.
uint64_t
ZIDISpectrometerSource::GetChannelIndexFromActiveChannel(const std::vector<SpecChannelType>& vTypes) const
{
    SpecChannelType eActive = m_eActiveChannel;
    if (m_pSpecDevice != nullptr)
    {
        // With a device open, the library's own active channel counts and m_eActiveChannel is set
        // aside; absorbance is just the starting value for the read.
        eActive = kSpecChannelAbsorbance;
        WarnIfMutexLockFailed(Spec_GetActiveChannel(m_pSpecDevice, &eActive));
    }
    uint64_t nIndex = 0;
    for (std::size_t i = 0; i < vTypes.size(); ++i)
        if (vTypes[i] == eActive)
            nIndex = i;
    return nIndex;
}

// The source's field changes first and stays changed even when there is no device or the library
// call fails, so the field and the device can differ after a failure.
void ZIDISpectrometerSource::SetActiveSensor(SpecChannelType eType)
{
    m_eActiveChannel = eType;
    if (m_pSpecDevice != nullptr)
        WarnIfMutexLockFailed(Spec_SetActiveChannel(m_pSpecDevice, eType));
}

// A spectrometer's sensor sits on channel 1, which is where this file connects it. Null without a
// manager, so callers must check.
ZIDISensor* ZIDISpectrometerSource::GetSpectrometerSensor() const
{
    const ZIDIBrain* pManager = Manager();
    return pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), 1) : nullptr;
}

// The sensor's first column, or null when there is no sensor, no column, or the ID leads to an
// object that is not a column.
GColumn* ZIDISpectrometerSource::GetSpecSensorColumn() const
{
    const ZIDISensor* pSensor = GetSpectrometerSensor();
    if (pSensor == nullptr)
        return nullptr;
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    return vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
}

std::vector<ZIDISensor*> ZIDISpectrometerSource::SensorsOfKind(int32_t nKind) const
{
    const ZIDIBrain* pManager = Manager();
    return pManager != nullptr ? pManager->GetSensorPtrVector(static_cast<ESensorType>(nKind), GetID())
                               : std::vector<ZIDISensor*>();
}

// Judged by the sensors attached, not by the collect mode in the collection record. With no sensor
// at all, both this and IsSpectrometerWavelength answer no.
bool ZIDISpectrometerSource::IsSpectrometerFullSpectrum()
{
    return !SensorsOfKind(kSensorTypeSpectrometerFull).empty();
}

bool ZIDISpectrometerSource::IsSpectrometerWavelength() const
{
    return !SensorsOfKind(kSensorTypeSpectrometerWave).empty();
}

bool ZIDISpectrometerSource::IsIntensityType() const
{
    const ZIDISensor* pSensor = GetSpectrometerSensor();
    // The assertion does not end the method: a null sensor goes on to the predicate, which answers
    // false for it.
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer sensor");
    return IsSensorIntensityType(pSensor);
}

bool ZIDISpectrometerSource::IsSpecificallyIntensity() const
{
    return IsSensorIntensityMode(GetSpectrometerSensor());
}

bool ZIDISpectrometerSource::IsUncalibrated() const
{
    const ZIDISensor* pSensor = GetSpectrometerSensor();
    GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer sensor");
    return IsSensorUncalibratedType(pSensor);
}

// Intensity and raw have nothing to calibrate, but fluorescence still does: its calibration is the
// dark sample taken in DoCalibration.
bool ZIDISpectrometerSource::CanSourceBeCalibrated()
{
    if (IsSpecificallyIntensity())
        return false;
    return !IsUncalibrated();
}

// Stricter than CanSourceBeCalibrated, as fluorescence is ruled out here too. What remains is
// absorbance, transmittance and any sensor whose units match none of the calibrations tested.
bool ZIDISpectrometerSource::ShouldDisplayRainbow() const
{
    if (IsIntensityType())
        return false;
    return !IsUncalibrated();
}

// Lines join the points in a time-based collection or with a full-spectrum sensor attached; either
// is enough. Without a manager or a record, the sensor alone decides.
bool ZIDISpectrometerSource::ShouldConnectLines()
{
    const ZIDIBrain* pManager = Manager();
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    return (pRecord != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeTimeBased) ||
           IsSpectrometerFullSpectrum();
}

eSpec_Lamp ZIDISpectrometerSource::GetSensorLampType(const ZIDISensor* pSensor)
{
    return pSensor == nullptr ? kSpecLampOff : LampTypeFromSensorName(pSensor->m_SensorRecord.IDName);
}

// Takes the channel from the sensor's ID name, despite the method's name. The setup-changed
// message goes out even for a null sensor, and the result is always true, so it says nothing of
// whether the device accepted the channel.
bool ZIDISpectrometerSource::ChangeChannelBasedOnUnits(ZIDISensor* pSensor)
{
    if (pSensor != nullptr)
        SetActiveSensor(SpecChannelFromSensorIDName(pSensor->m_SensorRecord.IDName));
    GMessenger::AppMessage(GMsg::kCollectionSetupChanged, nullptr);
    return true;
}

int64_t ZIDISpectrometerSource::RUDGetChannelType(unsigned long)
{
    return 2;
}

void ZIDISpectrometerSource::SetupSensor(ZIDISensor*)
{
    SetSensorLiveReadouts();
}

// Starts with an absorbance full-spectrum sensor, whatever the collect mode.
void ZIDISpectrometerSource::AddOfflineSensors()
{
    ZIDIBrain* pManager = Manager();
    if (pManager == nullptr)
        return;
    pManager->ConnectSensorToChannel(GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false);
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
    // In other modes the sensor just connected is exchanged for a wavelength one by the usual mode
    // change. The new mode is passed as time-based even when the record holds another, as
    // CollectionModeChanged tells full spectrum from the rest.
    if (pRecord != nullptr && pRecord->m_eUserCollectMode != kUserCollectModeFullSpectrum)
        CollectionModeChanged(kUserCollectModeFullSpectrum, kUserCollectModeTimeBased);
}

// Reports the sensors already connected, with their channels. With none, it proposes one
// full-spectrum sensor of the device's default type on channel 1. What the list held before is
// dropped.
void ZIDISpectrometerSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pvSensors->clear();
    const ZIDIBrain* pManager = Manager();
    const std::vector<ZIDISensor*> vSensors =
        pManager != nullptr ? pManager->GetSensorPtrVector(cppstring(), GetID()) : std::vector<ZIDISensor*>();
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

// Checks a sensor read from a file against the device now attached. A mode the device lacks is
// replaced by its default, keeping the sensor's kind: a wavelength sensor becomes a wavelength
// sensor of the default type. Without a device there is nothing to check against.
void ZIDISpectrometerSource::PostReadSensorConfiguration()
{
    ZIDISensor* pSensor = GetSpectrometerSensor();
    if (pSensor == nullptr || m_pSpecDevice == nullptr)
        return;
    const SpecChannelType eA = SpecChannelFromSensorIDName(pSensor->m_SensorRecord.IDName);
    const SpecChannelType eB = SpecChannelFromCalibIDName(pSensor->GetCalibrationIDName());
    // A disagreement is reported but does not stop the method; the type from the sensor's ID name
    // is the one used from here on.
    GUtils::AssertPreamble(eA == eB, __FILE__, __func__, __LINE__, L"Sensor and calibration disagree");
    if (IsChannelSupported(eA))
        return;
    const cppstring sName =
        GetSpecSensorNameForChannel(GetDefaultActiveSensor(), IsSpectrometerFullSpectrum());
    ZIDISpectrometerInterface::DragSpecSensorToChannel(GetID(), 1, sName);
    // Set after the new sensor is on the channel, so that the source and device end on the type
    // that sensor measures.
    SetActiveSensor(GetDefaultActiveSensor());
}

// Exchanges the source's sensors between the two kinds. The old mode is not used: what is attached
// decides what must change, so a call for a mode that already has its kind of sensor makes no new
// one. The measured quantity carries over, for example transmittance full spectrum to
// transmittance wavelength.
void ZIDISpectrometerSource::CollectionModeChanged(EUserCollectMode, EUserCollectMode eNew)
{
    ZIDIBrain* pManager = Manager();
    if (pManager == nullptr)
        return;
    // Both lists are taken before anything is removed, so they describe the state at the start of
    // the change.
    const std::vector<ZIDISensor*> vWave = SensorsOfKind(kSensorTypeSpectrometerWave);
    const std::vector<ZIDISensor*> vFull = SensorsOfKind(kSensorTypeSpectrometerFull);
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    if (eNew == kUserCollectModeFullSpectrum)
    {
        cppstring sRemembered;
        for (ZIDISensor* pSensor : vWave)
        {
            // The name is read before the sensor is removed, since the pointer may not be usable
            // afterwards. With several sensors the first one's name is kept.
            if (sRemembered.empty())
                sRemembered = pSensor->m_SensorRecord.IDName;
            pManager->RemoveSensorFromChannel(GetID(), pSensor->m_nChannelIndex, true, false);
        }
        // The record is switched before the new sensor is connected, so that whatever runs on
        // connecting already sees the full-spectrum mode.
        if (pRecord != nullptr)
            pRecord->m_eUserCollectMode = kUserCollectModeFullSpectrum;
        if (vFull.empty())
        {
            // With no wavelength sensor to take the type from, the device's default type is used.
            const cppstring sName = sRemembered.empty()
                                        ? GetSpecSensorNameForChannel(GetDefaultActiveSensor(), true)
                                        : GetFullSensorNameFromWave(sRemembered);
            pManager->ConnectSensorToChannel(GetID(), 1, sName, 0, false);
            ZIDISensor* pSensor = GetSpectrometerSensor();
            if (GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor made"))
            {
                SetColumnName(pSensor);
                GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kResumeLiveReadouts, __FILE__,
                                             __func__, __LINE__);
                GAcquisitionPages::Get().TweakSettingsForNewSensor(*this, pSensor,
                                                                   kUserCollectModeFullSpectrum);
            }
        }
    }
    else if (vWave.empty())
    {
        // Without a sensor to replace there is nothing to convert, and the return also skips the
        // live readout setup at the end.
        if (!GUtils::AssertPreamble(GetSpectrometerSensor() != nullptr, __FILE__, __func__, __LINE__,
                                    L"No spectrometer sensor"))
            return;
        // The new sensor's wavelength is chosen from the peak of a spectrum, so one must exist. If
        // none was taken yet, a single scan is read at the device's own integration time, with 15
        // ms as the preset when that cannot be read.
        if (!IsOfflinePlaceholder() && m_vdLatestSpectrum.empty())
        {
            GUtils::OSSleep(80);
            GetValuesFromDevice(&m_vdLatestSpectrum, DeviceSampleTimeMs(15), 0, 1);
        }
        // Works on a copy, because the values ruled out below are overwritten and the latest
        // spectrum must keep them.
        std::vector<double> vSpectrum = m_vdLatestSpectrum;
        // Pixels outside the wavelength range, or with no known wavelength, become NaN so that
        // they cannot win the peak search. With the initial range of 380 to 950, a strong peak at
        // 350 is passed over.
        for (std::size_t i = 0; i < vSpectrum.size(); ++i)
            if (i >= m_vdWavelengths.size() ||
                !GUtils::IsBetween(m_dWavelengthMin, GetWavelengthFromIndex(i), m_dWavelengthMax))
                vSpectrum[i] = std::numeric_limits<double>::quiet_NaN();
        uint64_t nIndex = 0;
        bool bFound = false;
        // Finds the highest finite value. The strict comparison keeps the first of equal peaks:
        // 0.2, 0.9, 0.9 gives index 1. The flag is needed because nIndex starts at 0, where the
        // value may be NaN, and no comparison with NaN is ever true.
        for (std::size_t i = 0; i < vSpectrum.size(); ++i)
            if (std::isfinite(vSpectrum[i]) && (!bFound || vSpectrum[i] > vSpectrum[nIndex]))
            {
                nIndex = i;
                bFound = true;
            }
        // Covers an empty spectrum or wavelength list. When no value was finite the index is still
        // 0 as well, so the first pixel is chosen.
        if (nIndex >= vSpectrum.size() || nIndex >= m_vdWavelengths.size())
            nIndex = 0;
        // The trigger settings are read before the sensors are exchanged and written back
        // afterwards, so that removing the old sensor cannot lose the user's trigger.
        const bool bTrigger = pRecord != nullptr && pRecord->m_bTriggerEnabled;
        const double fTriggerValue = pRecord != nullptr ? pRecord->m_Trigger.m_fTriggerValue : 0.0;
        cppstring sRemembered;
        // All full-spectrum sensors go, and the first one's name is kept to choose the
        // replacement.
        for (ZIDISensor* pSensor : vFull)
        {
            if (sRemembered.empty())
                sRemembered = pSensor->m_SensorRecord.IDName;
            pManager->RemoveSensorFromChannel(GetID(), pSensor->m_nChannelIndex, true, false);
        }
        // Absorbance is the fallback here, not the device's default type as in the full-spectrum
        // branch.
        const cppstring sName = sRemembered.empty()
                                    ? cppstring(ZIDICommon::k_sSpectrometerAbsWavelengthIDName)
                                    : GetWaveSensorNameFromFull(sRemembered);
        pManager->ConnectSensorToChannel(GetID(), 1, sName, 0, false);
        ZIDISensor* pSensor = GetSpectrometerSensor();
        if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor made"))
            return;
        // Without a wavelength list there is nothing to look the index up in, so the sensor keeps
        // the wavelength it was connected with.
        if (!m_vdWavelengths.empty())
        {
            // Connecting may have started live readouts, whose worker reads the wavelength.
            StStopRUDActivity stopWhileSet;
            pSensor->m_fWavelength = GetWavelengthFromIndex(nIndex);
        }
        // Restored only when the trigger was on; otherwise the record stays as the exchange left
        // it.
        if (bTrigger && pRecord != nullptr)
        {
            pRecord->m_Trigger.m_fTriggerValue = fTriggerValue;
            pRecord->m_bTriggerEnabled = true;
        }
        // Must follow the setting of the wavelength, as the column's name is made from it.
        SetColumnName(pSensor);
        GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kResumeLiveReadouts, __FILE__, __func__,
                                     __LINE__);
        GAcquisitionPages::Get().TweakSettingsForNewSensor(*this, pSensor, eNew);
    }
    else if (ZIDISensor* pSensor = GetSpectrometerSensor())
        GAcquisitionPages::Get().TweakSettingsForNewSensor(*this, pSensor, eNew);
    // Also reached when no sensor was exchanged, so the live readouts are set up again after each
    // mode change that was not broken off early.
    SetSensorLiveReadouts();
}
