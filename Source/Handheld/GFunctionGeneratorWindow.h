#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Dialogs/Framework/GXControlBindingTarget.h"
#include "Handheld/SFuncGenParams.h"

#include <cstdint>
#include <memory>

class GControlHost;
class GXControlBinding;
class MCFunctionGenController;
class ZIDITrekpadSource;

enum EFGenWindowMode : int32_t
{
    kFGenWindowHidden = 0,
    kFGenWindowFunctionGenerator = 1,
    kFGenWindowPowerAmplifier = 2,
};

// -- The window's controls by outlet name.
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP = ControlIDForOutlet("_fgenLeftWaveform");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_TEXT = ControlIDForOutlet("_fgenLeftFreqText");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_STEPPER =
    ControlIDForOutlet("_fgenLeftFreqStepper");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_SLIDER = ControlIDForOutlet("_fgenLeftFreqSlider");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_VOLUME_TEXT = ControlIDForOutlet("_fgenLeftGainText");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_VOLUME_SLIDER = ControlIDForOutlet("_fgenLeftGainSlider");
inline const GControlID IDC_TP_FGEN_LEFTCHANNEL_START_STOP_BUTTON =
    ControlIDForOutlet("_fgenLeftStartButton");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_WAVEFORM_POPUP = ControlIDForOutlet("_fgenRightWaveform");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_TEXT = ControlIDForOutlet("_fgenRightFreqText");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_STEPPER =
    ControlIDForOutlet("_fgenRightFreqStepper");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_SLIDER =
    ControlIDForOutlet("_fgenRightFreqSlider");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_VOLUME_TEXT = ControlIDForOutlet("_fgenRightGainText");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_VOLUME_SLIDER = ControlIDForOutlet("_fgenRightGainSlider");
inline const GControlID IDC_TP_FGEN_RIGHTCHANNEL_START_STOP_BUTTON =
    ControlIDForOutlet("_fgenRightStartButton");
inline const GControlID IDC_TP_FGEN_LINK_CHANNELS_START_STOP_BUTTON =
    ControlIDForOutlet("_fgenLinkStartStop");
inline const GControlID IDC_TP_PAMP_FREQ_EDIT = ControlIDForOutlet("_pampFreqText");
inline const GControlID IDC_TP_PAMP_FREQ_STEPPER = ControlIDForOutlet("_pampFreqStepper");
inline const GControlID IDC_TP_PAMP_FREQ_SLIDER = ControlIDForOutlet("_pampFreqSlider");
inline const GControlID IDC_TP_PAMP_VAC_EDIT = ControlIDForOutlet("_pampVACText");
inline const GControlID IDC_TP_PAMP_VAC_STEPPER = ControlIDForOutlet("_pampVACStepper");
inline const GControlID IDC_TP_PAMP_VDC_EDIT = ControlIDForOutlet("_pampVDCText");
inline const GControlID IDC_TP_PAMP_VDC_STEPPER = ControlIDForOutlet("_pampVDCStepper");
inline const GControlID IDC_TP_PAMP_START_STOP_BUTTON = ControlIDForOutlet("_pampStartStop");
inline const GControlID IDC_TP_PAMP_OCTAVE_UP_BUTTON = ControlIDForOutlet("_pampOctUp");
inline const GControlID IDC_TP_PAMP_OCTAVE_DN_BUTTON = ControlIDForOutlet("_pampOctDown");
// --

// The floating window that drives a full-size unit's two generator channels, either as two channels of
// their own (mode 1) or together as one power-amplifier output of AC and DC volts (mode 2). It keeps the
// settings it last sent; nothing is read back from the unit after set-up. Before each call on the unit it
// looks its source up again by ID: once the source is gone or in trouble, the window gives up, hides and
// says so once.
class GFunctionGeneratorWindow : public GUtilityWindow, public GXControlBindingTarget
{
public:
    explicit GFunctionGeneratorWindow(ZIDITrekpadSource* pSource);
    ~GFunctionGeneratorWindow() override;
    GFunctionGeneratorWindow(const GFunctionGeneratorWindow&) = delete;
    GFunctionGeneratorWindow& operator=(const GFunctionGeneratorWindow&) = delete;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool OSInitialize() override;
    void OnValueChanged(GXControlBinding* pBinding, double fValue, EValueChangeType eType) override;

    void Initialize();
    void SetMode(EFGenWindowMode eMode);
    void UpdateFGenUI();
    void UpdatePAmpUI();
    void SetFreqOnControl(GXControlBinding* pBinding, double fFrequency);
    void FuncGenStartStop(bool bLeft, bool bRight);
    // Either record may be absent; nothing is sent when both are.
    void FuncGenSendChannelChangeToDevice(const SFuncGenParams* pLeft, bool bLeftPhase,
                                          const SFuncGenParams* pRight, bool bRightPhase, bool bPauseResume);
    void PowerAmpStartStop(bool bStart);

    // -- The function-generator face.
    void OnFGENPlayChannelL();
    void OnFGENPlayChannelR();
    void OnFGENLinkToggle();
    void OnFGENWaveformSelectL();
    void OnFGENWaveformSelectR();
    void OnFGENFreqEditStepperChangeL();
    void OnFGENFreqEditStepperChangeR();
    void OnFGENGainSliderChangeL();
    void OnFGENGainSliderChangeR();
    void OnFGENOctaveBumpUpL();
    void OnFGENOctaveBumpUpR();
    void OnFGENOctaveBumpDownL();
    void OnFGENOctaveBumpDownR();
    // --

    // -- The power-amplifier face.
    void OnPAMPWaveformSelect();
    void OnPAMPFreqEditStepperChange();
    void OnPAMPEditStepperChangeVAC();
    void OnPAMPEditStepperChangeVDC();
    void OnPAMPOctaveBumpUp();
    void OnPAMPOctaveBumpDown();
    void OnPAMPStart();
    // --

    void OnClose();

    // -- Platform half.
    void OSChangeMode(EFGenWindowMode eMode);
    GControlHost* ControlHost() const;
    MCFunctionGenController* Controller() const { return m_pController.get(); }
    // --

    // Limited to 0.25 .. 10000 Hz, then in steps of 0.125 Hz up to 10 Hz, 0.25 Hz up to 30 Hz, 0.5 Hz up to
    // 100 Hz and whole hertz above; the decimals that show the step.
    static double TrimFrequencyValue(double fFrequency, int32_t* pDecimals = nullptr);
    // The nearest whole number of 0.2-volt steps, halves away from zero.
    static int32_t VoltSteps(double fVolts);
    // 7.3 percent per volt, at most 100.
    static uint8_t GainForVolts(double fVolts);
    // The steady level of a number of steps on the second channel; silent at none.
    static SFuncGenParams DCRecordForSteps(int32_t nSteps);

    static constexpr double kMinFrequency = 0.25;
    static constexpr double kMaxFrequency = 10000.0;
    static constexpr double kDCFrequency = 380.952380952;

    // -- Fields, in order.
    uint64_t m_nSourceID;
    EFGenWindowMode m_eMode = kFGenWindowHidden;
    SFuncGenParams m_LeftRecord;
    SFuncGenParams m_RightRecord;
    int32_t m_nChannelPlayState = 0;
    bool m_bLink = false;
    SFuncGenParams m_ACRecord;
    SFuncGenParams m_DCRecord;
    bool m_bAmpRunning = false;
    std::unique_ptr<GXControlBinding> m_pLeftFrequency;
    std::unique_ptr<GXControlBinding> m_pRightFrequency;
    std::unique_ptr<GXControlBinding> m_pAmpFrequency;
    std::unique_ptr<GXControlBinding> m_pACVolts;
    std::unique_ptr<GXControlBinding> m_pDCVolts;
    std::shared_ptr<MCFunctionGenController> m_pController;
    // Set once the source was found gone or in trouble.
    bool m_bSourceLost = false;
    // --

    static constexpr uint64_t kLeftFrequencyID = 4096;
    static constexpr uint64_t kRightFrequencyID = 4097;
    static constexpr uint64_t kAmpFrequencyID = 4098;
    static constexpr uint64_t kACVoltsID = 4099;
    static constexpr uint64_t kDCVoltsID = 4100;

private:
    bool LeftPlaying() const { return m_nChannelPlayState == 1 || m_nChannelPlayState == 3; }
    bool RightPlaying() const { return m_nChannelPlayState == 2 || m_nChannelPlayState == 3; }
    // The source, looked up again; null, after the window gave up, when it is gone or in trouble.
    ZIDITrekpadSource* Source();
    void SourceLost();
    // One generator call on the source when there still is one; false when there is none.
    template <typename F> bool OnSource(F call);
    bool SetParams(const SFuncGenParams& params, unsigned long nChannel, bool bSendPhase);
    void SendRecordIfPlaying(bool bLeft);
    void ChannelStartStop(bool bLeft);
    void OctaveBump(bool bLeft, bool bUp);
    void AmpOctaveBump(bool bUp);
    void SendAmpRecords(bool bACPhase);
    int32_t AmpWaveform() const;
};
