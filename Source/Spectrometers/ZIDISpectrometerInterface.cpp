/*
 * Drives the spectrometer's set-up window: it shows the source's settings in the controls and
 * writes the user's valid edits back to the source. The source holds the settings; the window
 * keeps only the list of modes and the selected index. SetEditControlsExceptLED and
 * SetLEDEditControl copy from source to window, while the On... handlers mostly go the other way,
 * leaving the source as it was when a number is out of range. UpdateControls decides what is shown
 * and enabled, depending on the kind of spectrometer, the active mode and whether a collection or
 * firmware update is running.
 */
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <cmath>
#include <limits>

// The place in this array is the mode's index: button i takes its text from m_vModeTexts[i] and
// its channel type from m_vModeTypes[i].
const GControlID ZIDISpectrometerInterface::kModeButtons[kNumModeButtons] = {
    ControlIDForOutlet("mSpecModeBtn0"), ControlIDForOutlet("mSpecModeBtn1"),
    ControlIDForOutlet("mSpecModeBtn2"), ControlIDForOutlet("mSpecModeBtn3"),
    ControlIDForOutlet("mSpecModeBtn4"), ControlIDForOutlet("mSpecModeBtn5"),
    ControlIDForOutlet("mSpecModeBtn6"), ControlIDForOutlet("mSpecModeBtn7")};
const GControlID ZIDISpectrometerInterface::kSensorViewName = ControlIDForOutlet("mSensorViewName");
const GControlID ZIDISpectrometerInterface::kSensorViewButton = ControlIDForOutlet("mSensorViewButton");
const GControlID ZIDISpectrometerInterface::kVersion = ControlIDForOutlet("mVersion");
const GControlID ZIDISpectrometerInterface::kSerialNumber = ControlIDForOutlet("mSerialNumber");
const GControlID ZIDISpectrometerInterface::kSpectrometerType = ControlIDForOutlet("mSpectrometerTypeStatic");
const GControlID ZIDISpectrometerInterface::kIntegrationTimeEdit = ControlIDForOutlet("mIntegrationTimeEdit");
const GControlID ZIDISpectrometerInterface::kIntegrationTimeStatic =
    ControlIDForOutlet("mIntegrationTimeStatic");
const GControlID ZIDISpectrometerInterface::kSmoothingEdit = ControlIDForOutlet("mWavelengthSmoothingEdit");
const GControlID ZIDISpectrometerInterface::kSmoothingStatic = ControlIDForOutlet("mWaveSmoothingStatic");
const GControlID ZIDISpectrometerInterface::kAverageEdit = ControlIDForOutlet("mSamplesToAverageEdit");
const GControlID ZIDISpectrometerInterface::kAverageStatic = ControlIDForOutlet("mNumSamplesStatic");
const GControlID ZIDISpectrometerInterface::kRangeMin = ControlIDForOutlet("mRangeMin");
const GControlID ZIDISpectrometerInterface::kRangeMax = ControlIDForOutlet("mRangeMax");
const GControlID ZIDISpectrometerInterface::kRangeStatic = ControlIDForOutlet("mWaveRangeStatic");
const GControlID ZIDISpectrometerInterface::kEmissionCheckbox = ControlIDForOutlet("mEmissionCheckbox");
const GControlID ZIDISpectrometerInterface::kLEDLabel = ControlIDForOutlet("mLEDIntensityLabel");
const GControlID ZIDISpectrometerInterface::kLEDIntensity = ControlIDForOutlet("mLEDIntensity");
const GControlID ZIDISpectrometerInterface::kLEDApply = ControlIDForOutlet("mLEDIntensityApplyBtn");

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The text of the key with each placeholder (itself a text by key) replaced.
cppstring Filled(const wchar_t* pKey, const wchar_t* pSub1, const cppstring& s1,
                 const wchar_t* pSub2 = nullptr, const cppstring& s2 = cppstring())
{
    cppstring sText = GTextUtils::StringReplace(Text(pKey), Text(pSub1), s1);
    return pSub2 != nullptr ? GTextUtils::StringReplace(sText, Text(pSub2), s2) : sText;
}

// Drops the fraction rather than rounding, so 30.9 is shown as 30.
cppstring Whole(double fValue)
{
    return GTextUtils::LongToCPPString(static_cast<int64_t>(fValue));
}

// The fields' number form: three places in the general style.
cppstring Shown(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false);
}

cppstring OneDecimal(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 1, kFloatStyleFixed, false);
}

// Accepts the characters of a number, including both decimal marks, signs and the exponent's e. It
// judges single characters only, so text such as 1-2 passes.
bool IsNumberCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L',' || c == L'-' || c == L'+' || c == L'e' ||
           c == L'E';
}

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}
} // namespace

ZIDISpectrometerInterface::ZIDISpectrometerInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    // The controls are added before SetAvailableUI, which writes to them.
    OSInitialize();
    OSAddControls();
    std::vector<cppstring> vTexts;
    // Without a source the list of texts stays empty, and so no mode button is shown.
    if (ZIDISpectrometerSource* pSource = Source())
        pSource->GetSpecSupportedChannelsAndDisplayStrings(&m_vModeTypes, &vTexts);
    SetAvailableUI(vTexts, 0);
}

// Looks the source up by its ID on each call, so no pointer is kept between events. The result is
// null when the lookup finds nothing or an object of another kind, which is why callers test it.
ZIDISpectrometerSource* ZIDISpectrometerInterface::Source() const
{
    return dynamic_cast<ZIDISpectrometerSource*>(GStdObject::GetStdObjectPtr(GetSourceID()));
}

// Having no manager counts as not collecting.
bool ZIDISpectrometerInterface::IsCollecting() const
{
    const ZIDIBrain* pManager = Manager();
    return pManager != nullptr && pManager->m_bCollecting;
}

cppstring ZIDISpectrometerInterface::FieldText(GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(OSControlHost(), nID, &sText);
    return sText;
}

void ZIDISpectrometerInterface::SetText(GControlID nID, const cppstring& sText)
{
    GDialogs::OSSetControlText(OSControlHost(), nID, sText);
}

// Removes the first character that cannot belong to a number, writes the field back and returns
// the value: 5a0 becomes 50. An empty field gives NaN, which the handlers that store the number
// reject with isfinite.
double ZIDISpectrometerInterface::ReadValidatedNumber(GControlID nID)
{
    cppstring sText = FieldText(nID);
    for (std::size_t i = 0; i < sText.size(); ++i)
        if (!IsNumberCharacter(sText[i]))
        {
            sText.erase(i, 1);
            SetText(nID, sText);
            // At most one character is taken out per call, and the index is not used again after
            // the erase.
            break;
        }
    if (sText.empty())
        return std::numeric_limits<double>::quiet_NaN();
    return GTextUtils::CPPStringToReal(sText);
}

// With a source present, the refresh below replaces the given texts and index with the source's
// own; they stand only when there is none.
void ZIDISpectrometerInterface::SetAvailableUI(const std::vector<cppstring>& vModeTexts,
                                               uint64_t nSelectedMode)
{
    m_vModeTexts = vModeTexts;
    m_nSelectedMode = nSelectedMode;
    SetEditControlsExceptLED();
    SetLEDEditControl();
}

// Refreshes the window from the source, then the enabled states even if there is no source. The
// LED intensity's text is left alone, so a caller that wants it renewed also calls
// SetLEDEditControl.
void ZIDISpectrometerInterface::SetEditControlsExceptLED()
{
    if (ZIDISpectrometerSource* pSource = Source())
    {
        GControlHost* pHost = OSControlHost();
        GDialogs::OSSetDialogTitle(
            pHost, Filled(L"IDSX_SENSOR_SETUP", L"IDSX_SENSOR_SETUP_SUB", pSource->GetDescription(false)));
        // Shown as 30 ms if the call below leaves the value as it is. The source counts in
        // microseconds and the field in whole milliseconds, so 30500 is shown as 30.
        int32_t nMicroseconds = 30000;
        pSource->SpecGetIntegrationTime(&nMicroseconds);
        SetText(kIntegrationTimeEdit, Whole(nMicroseconds / 1000));
        SetText(kSmoothingEdit, Whole(pSource->m_nBoxcar));
        SetText(kAverageEdit, Whole(pSource->m_nAverage));
        SetText(kRangeMin, Shown(pSource->m_dWavelengthMin));
        SetText(kRangeMax, Shown(pSource->m_dWavelengthMax));
        // The labels beside the fields state the limits that the edit handlers check against, both
        // taken from the same source methods.
        SetText(kIntegrationTimeStatic, Filled(L"IDSX_SPECTROMETER_DLG_INTEGRATION_TIME",
                                               L"IDSX_SPECTROMETER_DLG_INTEGRATION_TIME_MIN_SUB",
                                               Whole(pSource->GetDeviceSampleTimeMin()),
                                               L"IDSX_SPECTROMETER_DLG_INTEGRATION_TIME_MAX_SUB",
                                               Whole(pSource->GetDeviceSampleTimeMax())));
        SetText(kSmoothingStatic,
                Filled(L"IDSX_SPECTROMETER_DLG_WAVE_SMOOTING", L"IDSX_SPECTROMETER_DLG_WAVE_SMOOTING_MIN_SUB",
                       Whole(pSource->GetDeviceBoxcarMin()), L"IDSX_SPECTROMETER_DLG_WAVE_SMOOTING_MAX_SUB",
                       Whole(pSource->GetDeviceBoxcarMax())));
        SetText(kAverageStatic,
                Filled(L"IDSX_SPECTROMETER_DLG_NUM_SAMPLES", L"IDSX_SPECTROMETER_DLG_NUM_SAMPLES_MIN_SUB",
                       Whole(pSource->GetDeviceNumScansMin()), L"IDSX_SPECTROMETER_DLG_NUM_SAMPLES_MAX_SUB",
                       Whole(pSource->GetDeviceNumScansMax())));
        SetText(kRangeStatic,
                Filled(L"IDSX_SPECTROMETER_DLG_WAVELENGTHS", L"IDSX_SPECTROMETER_DLG_WAVELENGTH_MIN_SUB",
                       Whole(pSource->GetDeviceWaveLengthRangeMin()),
                       L"IDSX_SPECTROMETER_DLG_WAVELENGTH_MAX_SUB",
                       Whole(pSource->GetDeviceWaveLengthRangeMax())));
        GDialogs::OSSetButtonValue(pHost, kEmissionCheckbox, pSource->GetWavelengthCompensation());
        // Types and texts are fetched together so that one index fits both lists. The button to
        // select is then found from the source's active channel, with the first mode as the
        // fallback when the index has no text.
        pSource->GetSpecSupportedChannelsAndDisplayStrings(&m_vModeTypes, &m_vModeTexts);
        const uint64_t nIndex = pSource->GetChannelIndexFromActiveChannel(m_vModeTypes);
        UpdateModeUI(nIndex < m_vModeTexts.size() ? nIndex : 0);
    }
    // Comes after UpdateModeUI has stored the index, because it draws the mode buttons again from
    // m_nSelectedMode.
    UpdateControls();
}

void ZIDISpectrometerInterface::SetLEDEditControl()
{
    if (ZIDISpectrometerSource* pSource = Source())
        SetText(kLEDIntensity, Shown(pSource->GetLEDIntensity()));
}

// Sets which controls are visible and enabled from the present state, and renews the name, version
// and serial number. It does not touch the numbers in the edit fields, so it can run without
// discarding what the user is typing there.
void ZIDISpectrometerInterface::UpdateControls()
{
    GControlHost* pHost = OSControlHost();
    ZIDISpectrometerSource* pSource = Source();
    const ZIDIBrain* pManager = Manager();
    const bool bCollecting = IsCollecting();
    const bool bUpdating = pManager != nullptr && pManager->IsUpdatingFirmware();
    SetText(kSensorViewName, Text(L"IDSX_SPECTROMETER"));
    GDialogs::OSEnableControl(pHost, kSensorViewButton, !bCollecting && !bUpdating);
    EnableFirmwareUpdate();
    SetText(kVersion, GetVersionInfo(true));
    GDialogs::OSEnableControl(pHost, kEmissionCheckbox, ShouldEnableEmissionCorrection());
    if (pSource != nullptr)
    {
        // An offline placeholder gets an empty serial number instead of the label.
        SetText(kSerialNumber,
                pSource->IsOfflinePlaceholder()
                    ? cppstring()
                    : Filled(L"IDSX_SPECTROMETER_SERIAL_NUMBER", L"IDSX_SPECTROMETER_SERIAL_NUMBER_SUB",
                             pSource->m_sSerialNumber));
        SetText(kSpectrometerType,
                Filled(L"IDSX_SPECTROMETER_PRODUCT_NAME", L"IDSX_SPECTROMETER_PRODUCT_NAME_SUB",
                       pSource->GetPublicProductName()));
    }
    UpdateLEDUI();
    // The integration time stays editable during a collection, unlike smoothing, averaging and the
    // wavelength range, which are locked until it ends.
    GDialogs::OSEnableControl(pHost, kIntegrationTimeEdit, true);
    for (const GControlID nID : {kSmoothingEdit, kAverageEdit, kRangeMin, kRangeMax})
        GDialogs::OSEnableControl(pHost, nID, !bCollecting);
    GDialogs::OSEnableControl(pHost, kLEDIntensity, ShouldEnableLEDUI());
    // Visibility depends on the kind of spectrometer, enabling also on the mode and on what is
    // running, so the box can be visible but grey.
    GDialogs::OSShowControl(pHost, kEmissionCheckbox, ShouldDisplayEmissionCorrection());
    GDialogs::OSEnableControl(pHost, kEmissionCheckbox, ShouldEnableEmissionCorrection());
    EnableFirmwareUpdate();
    UpdateModeUI(m_nSelectedMode);
}

void ZIDISpectrometerInterface::UpdateLEDUI()
{
    GControlHost* pHost = OSControlHost();
    // Label, field and button are shown and enabled together: shown for an SPFL source, enabled
    // only while its LED fluorescence channel is active.
    for (const GControlID nID : {kLEDLabel, kLEDIntensity, kLEDApply})
    {
        GDialogs::OSShowControl(pHost, nID, ShouldDisplayLEDUI());
        GDialogs::OSEnableControl(pHost, nID, ShouldEnableLEDUI());
    }
}

// Stores the selected index and redraws the row of buttons without changing the source. With three
// texts, buttons 0 to 2 are shown, and 3 to 7 are blanked, hidden and disabled. The index is not
// checked here; callers replace one that has no text with 0.
void ZIDISpectrometerInterface::UpdateModeUI(uint64_t nIndex)
{
    m_nSelectedMode = nIndex;
    GControlHost* pHost = OSControlHost();
    // The mode cannot be changed during a collection, so the shown buttons are disabled while one
    // runs.
    const bool bRunning = Source() != nullptr && IsCollecting();
    for (std::size_t i = 0; i < kNumModeButtons; ++i)
    {
        const bool bShown = i < m_vModeTexts.size();
        SetText(kModeButtons[i], bShown ? m_vModeTexts[i] : cppstring());
        GDialogs::OSShowControl(pHost, kModeButtons[i], bShown);
        GDialogs::OSEnableControl(pHost, kModeButtons[i], bShown && !bRunning);
        // Every button is set, not just the new one, so that exactly the button at nIndex is on.
        GDialogs::OSSetButtonValue(pHost, kModeButtons[i], i == nIndex);
    }
}

// Selects a button in the window only; the sensors and the source's active channel are changed by
// OnModeButton.
void ZIDISpectrometerInterface::SetMode(uint64_t nIndex)
{
    UpdateModeUI(nIndex < m_vModeTexts.size() ? nIndex : 0);
}

bool ZIDISpectrometerInterface::ShouldDisplayLEDUI() const
{
    ZIDISpectrometerSource* pSource = Source();
    return pSource != nullptr && pSource->IsSPFL();
}

bool ZIDISpectrometerInterface::ShouldEnableLEDUI() const
{
    // The first test is true only with a source, and it is evaluated first, so the second Source()
    // call can be used without a check of its own.
    return ShouldDisplayLEDUI() && Source()->GetActiveSensor() == kSpecChannelFluorescenceLED;
}

bool ZIDISpectrometerInterface::ShouldDisplayEmissionCorrection() const
{
    ZIDISpectrometerSource* pSource = Source();
    if (pSource == nullptr)
        return false;
    // An SP2 offers the correction from firmware 2.5 on: 2.41 does not pass this test, 2.5 does.
    // The other kinds below have it whatever their firmware.
    if (pSource->IsSP2() && GTextUtils::CPPStringToReal(pSource->m_sFirmwareVersion) >= 2.5)
        return true;
    return pSource->IsSPEM() || pSource->IsSP3() || pSource->IsSPFL() || pSource->IsSPUV();
}

bool ZIDISpectrometerInterface::ShouldEnableEmissionCorrection() const
{
    ZIDISpectrometerSource* pSource = Source();
    const ZIDIBrain* pManager = Manager();
    if (pSource == nullptr || IsCollecting() || (pManager != nullptr && pManager->IsUpdatingFirmware()))
        return false;
    // The box must be visible and the source measuring intensity; in other modes the correction is
    // shown but cannot be switched.
    return pSource->IsSpecificallyIntensity() && ShouldDisplayEmissionCorrection();
}

// Changes the mode by putting the new mode's sensor on each channel the source uses, then makes
// that type active and refreshes the window. The selected wavelengths are carried over the change.
void ZIDISpectrometerInterface::OnModeButton(uint64_t nIndex)
{
    // Choosing the current mode again must not replace the sensors.
    if (nIndex == m_nSelectedMode)
        return;
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    // An index without a channel type changes no sensors; the window is still refreshed below.
    if (nIndex < m_vModeTypes.size())
    {
        const bool bFull = pSource->IsSpectrometerFullSpectrum();
        const cppstring sName =
            ZIDISpectrometerSource::GetSpecSensorNameForChannel(m_vModeTypes[nIndex], bFull);
        // The wavelengths are read before the sensors are replaced and set again afterwards, so
        // the new sensors measure where the old ones did. A full-spectrum source skips both steps.
        std::vector<double> vWavelengths;
        std::vector<double> vEnds;
        if (!bFull)
            pSource->GetSensorWavelengths(&vWavelengths, &vEnds);
        const ZIDIBrain* pManager = Manager();
        const std::vector<ZIDISensor*> vSensors =
            pManager != nullptr ? pManager->GetSensorPtrVector(cppstring(), pSource->GetID())
                                : std::vector<ZIDISensor*>();
        // The channel numbers are copied out first, so the loop that replaces the sensors no
        // longer uses the sensor pointers.
        std::vector<uint64_t> vChannels;
        for (const ZIDISensor* pSensor : vSensors)
            vChannels.push_back(pSensor->m_nChannelIndex);
        for (const uint64_t nChannel : vChannels)
            DragSpecSensorToChannel(pSource->GetID(), nChannel, sName);
        if (!bFull)
            pSource->SetSensorWavelengths(vWavelengths, vEnds);
        // The source is told after its sensors have been replaced and their wavelengths set.
        NotifySpecOfModeChange(m_vModeTypes[nIndex]);
    }
    UpdateModeUI(nIndex < m_vModeTexts.size() ? nIndex : 0);
    // Reads the settings back from the source, including the active channel, which then decides
    // the selected button.
    SetEditControlsExceptLED();
    SetLEDEditControl();
}

// Stores the integration time if it lies within the device's limits. A number that is still
// incomplete or out of range is ignored without a message, and the text stays as typed.
void ZIDISpectrometerInterface::OnSampleTime()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const double v = ReadValidatedNumber(kIntegrationTimeEdit);
    // NaN is tested by itself because both comparisons with it are false, so the limits alone
    // would let it through.
    if (!std::isfinite(v) || v < pSource->GetDeviceSampleTimeMin() || v > pSource->GetDeviceSampleTimeMax())
        return;
    // The fraction is dropped, then the value is passed on in two units: 15.7 gives 15 ms for
    // SetSampleTime and 15000 microseconds for SpecSetIntegrationTime.
    const auto nMs = static_cast<int32_t>(v);
    pSource->SetSampleTime(nMs);
    pSource->SpecSetIntegrationTime(nMs * 1000);
}

void ZIDISpectrometerInterface::OnBoxcar()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const double v = ReadValidatedNumber(kSmoothingEdit);
    // The limits themselves are accepted, and the typed value is tested before its fraction is
    // dropped.
    if (std::isfinite(v) && v >= pSource->GetDeviceBoxcarMin() && v <= pSource->GetDeviceBoxcarMax())
        pSource->m_nBoxcar = static_cast<int32_t>(v);
}

// Works as OnBoxcar does, but stores the number through SetAverage rather than in the field
// directly.
void ZIDISpectrometerInterface::OnAverage()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const double v = ReadValidatedNumber(kAverageEdit);
    if (std::isfinite(v) && v >= pSource->GetDeviceNumScansMin() && v <= pSource->GetDeviceNumScansMax())
        pSource->SetAverage(static_cast<int32_t>(v));
}

// Stores the lower end of the range if it is within the device's limits and below the upper end.
void ZIDISpectrometerInterface::OnWavelengthRangeMin()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const double v = ReadValidatedNumber(kRangeMin);
    // The other end is taken from its field, not from the source, so the two are compared as the
    // user sees them.
    const cppstring sMax = FieldText(kRangeMax);
    const double fMax =
        sMax.empty() ? std::numeric_limits<double>::quiet_NaN() : GTextUtils::CPPStringToReal(sMax);
    // An empty upper field sets no bound. With 700 in it and a device range of 380 to 950, 400 is
    // stored, while 700 is refused because the range must have a width.
    if (std::isfinite(v) && (!std::isfinite(fMax) || fMax > v) &&
        v >= pSource->GetDeviceWaveLengthRangeMin() && v <= pSource->GetDeviceWaveLengthRangeMax())
        pSource->m_dWavelengthMin = v;
}

void ZIDISpectrometerInterface::OnWavelengthRangeMax()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const double v = ReadValidatedNumber(kRangeMax);
    const cppstring sMin = FieldText(kRangeMin);
    const double fMin =
        sMin.empty() ? std::numeric_limits<double>::quiet_NaN() : GTextUtils::CPPStringToReal(sMin);
    // Mirrors OnWavelengthRangeMin: the upper end must be greater than the lower one, and an empty
    // lower field sets no bound.
    if (std::isfinite(v) && (!std::isfinite(fMin) || v > fMin) &&
        v >= pSource->GetDeviceWaveLengthRangeMin() && v <= pSource->GetDeviceWaveLengthRangeMax())
        pSource->m_dWavelengthMax = v;
}

void ZIDISpectrometerInterface::OnEditLEDIntensity()
{
    // Called only to strip a character that does not belong; the intensity reaches the source when
    // it is applied.
    ReadValidatedNumber(kLEDIntensity);
}

void ZIDISpectrometerInterface::OnApplyLEDIntensity()
{
    int64_t nValue = GTextUtils::CPPStringToLong(FieldText(kLEDIntensity));
    if (ZIDISpectrometerSource* pSource = Source())
    {
        // Outside 0 to 100 the source's present intensity takes the place of the entry: 150 with a
        // present value of 40 puts 40 back in the field and sends 40 again.
        if (nValue < 0 || nValue > 100)
            nValue = pSource->GetLEDIntensity();
        SetText(kLEDIntensity, Shown(static_cast<double>(nValue)));
        pSource->SetLEDIntensity(static_cast<int32_t>(nValue));
    }
}

// Puts the device's defaults into the source and the fields, and switches the emission correction
// off. The LED field is only refreshed from the source; no default intensity is set here.
void ZIDISpectrometerInterface::OnRestoreDefaults()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    const int32_t nSampleTime = pSource->GetDeviceSampleTimeDefault();
    SetText(kIntegrationTimeEdit, Whole(nSampleTime));
    pSource->SetSampleTime(nSampleTime);
    // The default is in milliseconds, as the field is, so it is multiplied by 1000 for the
    // microseconds expected here.
    pSource->SpecSetIntegrationTime(nSampleTime * 1000);
    pSource->m_nBoxcar = pSource->GetDefaultBoxCar();
    SetText(kSmoothingEdit, Whole(pSource->m_nBoxcar));
    pSource->SetAverage(pSource->GetDefaultNumScans());
    // Read back from the source after SetAverage, so the field shows what the source holds.
    SetText(kAverageEdit, Whole(pSource->m_nAverage));
    pSource->m_dWavelengthMin = pSource->GetDefaultWaveLengthMin();
    pSource->m_dWavelengthMax = pSource->GetDefaultWaveLengthMax();
    SetText(kRangeMin, OneDecimal(pSource->m_dWavelengthMin));
    SetText(kRangeMax, OneDecimal(pSource->m_dWavelengthMax));
    GDialogs::OSSetButtonValue(OSControlHost(), kEmissionCheckbox, false);
    pSource->SetWavelengthCompensation(false);
    // Fills the fields again from the source, so the range ends up in the general number form
    // rather than with one fixed decimal.
    SetEditControlsExceptLED();
    SetLEDEditControl();
}

void ZIDISpectrometerInterface::OnWavelengthCompensation()
{
    ZIDISpectrometerSource* pSource = Source();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No spectrometer source"))
        return;
    // Stays false, which means no correction, if the button's value cannot be read into it.
    bool bOn = false;
    GDialogs::OSGetButtonValue(OSControlHost(), kEmissionCheckbox, &bOn);
    pSource->SetWavelengthCompensation(bOn);
}

void ZIDISpectrometerInterface::OnUpdateFirmware()
{
    // Checked here as well as through the button's state, so no update is requested during a
    // collection.
    if (IsCollecting())
        return;
    // The message carries the address of this local, so the ID must be read before the method
    // returns.
    uint64_t nID = GetSourceID();
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kUpdateSourceFirmware, &nID);
}

void ZIDISpectrometerInterface::NotifySpecOfModeChange(SpecChannelType eType)
{
    if (ZIDISpectrometerSource* pSource = Source())
        pSource->SetActiveSensor(eType);
}

// Calls the base class's drag with the document's m_bForceAutomatic switched on for just that
// call. Without a current document the drag goes ahead with no flag to set.
bool ZIDISpectrometerInterface::DragSpecSensorToChannel(uint64_t nSourceID, uint64_t nChannelIndex,
                                                        const cppstring& sIDName)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    const bool bWasForced = pDocument != nullptr && pDocument->m_bForceAutomatic;
    if (pDocument != nullptr)
        pDocument->m_bForceAutomatic = true;
    const bool bResult = ZIDIInterface::DragSensorToChannel(nSourceID, nChannelIndex, sIDName);
    // Puts back the earlier value rather than false, so a caller that had already switched the
    // flag on finds it still on.
    if (pDocument != nullptr)
        pDocument->m_bForceAutomatic = bWasForced;
    return bResult;
}
