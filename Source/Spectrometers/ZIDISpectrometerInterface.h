#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlID.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"

#include <vector>

class ZIDISpectrometerSource;

// The logic of a spectrometer's sensor-setup window: the device's identity, up to eight mode buttons,
// the acquisition settings within the model's limits, the fluorescence LED and the wavelength
// compensation. It reaches its controls only by outlet name; the platform half builds them.
class ZIDISpectrometerInterface : public ZIDIInterface
{
public:
    static constexpr std::size_t kNumModeButtons = 8;

    ZIDISpectrometerInterface(GStdObject* pParent, uint64_t nSourceID);

    void SetAvailableUI(const std::vector<cppstring>& vModeTexts, uint64_t nSelectedMode);
    void SetEditControlsExceptLED();
    void SetLEDEditControl();
    void UpdateControls();
    void UpdateLEDUI();
    void UpdateModeUI(uint64_t nIndex);
    void SetMode(uint64_t nIndex);

    bool ShouldDisplayLEDUI() const;
    bool ShouldEnableLEDUI() const;
    bool ShouldDisplayEmissionCorrection() const;
    bool ShouldEnableEmissionCorrection() const;

    // The platform window's calls; a number field's on every change of its text.
    void OnModeButton(uint64_t nIndex);
    void OnSampleTime();
    void OnBoxcar();
    void OnAverage();
    void OnWavelengthRangeMin();
    void OnWavelengthRangeMax();
    void OnEditLEDIntensity();
    void OnApplyLEDIntensity();
    void OnRestoreDefaults();
    void OnWavelengthCompensation();
    void OnUpdateFirmware();
    void NotifySpecOfModeChange(SpecChannelType eType);
    static bool DragSpecSensorToChannel(uint64_t nSourceID, uint64_t nChannelIndex, const cppstring& sIDName);

    // Platform half: the family's window controller; true when made.
    bool OSInitialize() override;
    void OSEnable() override {}
    void OSDisable() override {}
    // Platform half: the settings refilled, and the controller told while shown.
    void OSUpdateControls() override;
    // Platform half: the settings refilled, and the controller's sensor views.
    void OSUpdateSensorDisplays() override;

    uint64_t GetSelectedMode() const { return m_nSelectedMode; }
    const std::vector<cppstring>& GetModeTexts() const { return m_vModeTexts; }

    // The outlets.
    static const GControlID kModeButtons[kNumModeButtons];
    static const GControlID kSensorViewName;
    static const GControlID kSensorViewButton;
    static const GControlID kVersion;
    static const GControlID kSerialNumber;
    static const GControlID kSpectrometerType;
    static const GControlID kIntegrationTimeEdit;
    static const GControlID kIntegrationTimeStatic;
    static const GControlID kSmoothingEdit;
    static const GControlID kSmoothingStatic;
    static const GControlID kAverageEdit;
    static const GControlID kAverageStatic;
    static const GControlID kRangeMin;
    static const GControlID kRangeMax;
    static const GControlID kRangeStatic;
    static const GControlID kEmissionCheckbox;
    static const GControlID kLEDLabel;
    static const GControlID kLEDIntensity;
    static const GControlID kLEDApply;

private:
    // The source when it exists and is a spectrometer.
    ZIDISpectrometerSource* Source() const;
    // Platform half: the window's controls.
    void OSAddControls();
    // The field's text with the first character that cannot belong to a number taken out (and put back
    // into the field), read as a number; NaN for none.
    double ReadValidatedNumber(GControlID nID);
    cppstring FieldText(GControlID nID);
    void SetText(GControlID nID, const cppstring& sText);
    bool IsCollecting() const;

    std::vector<cppstring> m_vModeTexts;
    uint64_t m_nSelectedMode = 0;
    std::vector<SpecChannelType> m_vModeTypes;
};
