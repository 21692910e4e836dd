#include "Handheld/GFunctionGeneratorWindow.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXControlBinding.h"
#include "Handheld/ZIDITrekpadSource.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t kWaveformRampUp = 3;
constexpr uint8_t kWaveformRampDown = 4;
constexpr uint8_t kLastWaveform = 4;
constexpr int32_t kPlayLeft = 1;
constexpr int32_t kPlayRight = 2;
constexpr int32_t kPlayBoth = 3;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

SFuncGenParams Record(uint8_t nWaveform, int32_t nPhase, uint8_t nGain, double fFrequency, uint8_t nOffset)
{
    SFuncGenParams params;
    params.waveform = nWaveform;
    params.phase = nPhase;
    params.gain = nGain;
    params.frequency = fFrequency;
    params.offset = nOffset;
    return params;
}

// The settings of a channel before the unit has told its own.
SFuncGenParams UnreadRecord()
{
    return Record(SFuncGenParams::kWaveformSilent, SFuncGenParams::kPhaseUnchanged, 10, 440.0, 0);
}

SFuncGenParams SilentRecord()
{
    return Record(SFuncGenParams::kWaveformSilent, 0, 0, 0.0, 0);
}

bool IsRamp(uint8_t nWaveform)
{
    return nWaveform == kWaveformRampUp || nWaveform == kWaveformRampDown;
}

double Rounded(double f)
{
    return std::floor(f + 0.5);
}
} // namespace

GFunctionGeneratorWindow::GFunctionGeneratorWindow(ZIDITrekpadSource* pSource)
    : GUtilityWindow(kStdObjectTypeMBLInterfaceWindow, GStdObject::GetStdObjectPtr(kStdObjectTypeMainWindow)),
      m_nSourceID(pSource != nullptr ? pSource->GetID() : 0), m_LeftRecord(UnreadRecord()),
      m_RightRecord(UnreadRecord())
{
    Initialize();
}

GFunctionGeneratorWindow::~GFunctionGeneratorWindow()
{
    OSChangeMode(kFGenWindowHidden);
    m_pLeftFrequency.reset();
    m_pRightFrequency.reset();
    m_pAmpFrequency.reset();
    m_pACVolts.reset();
    m_pDCVolts.reset();
    m_pController.reset();
}

int64_t GFunctionGeneratorWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    return GUtilityWindow::Message(eMessage, pData);
}

ZIDITrekpadSource* GFunctionGeneratorWindow::Source()
{
    if (m_bSourceLost)
        return nullptr;
    auto* pSource = dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(m_nSourceID, false));
    if (pSource == nullptr || pSource->m_bTroubleCommunicating.load())
    {
        SourceLost();
        return nullptr;
    }
    return pSource;
}

void GFunctionGeneratorWindow::SourceLost()
{
    // The source's deletion is on its way and takes the window with it; until then nothing more is sent.
    m_bSourceLost = true;
    GUtils::Trace(L"Function generator window: its source is gone or in trouble", __FILE__, __func__,
                  __LINE__);
    m_eMode = kFGenWindowHidden;
    m_bAmpRunning = false;
    m_nChannelPlayState = 0;
    OSChangeMode(kFGenWindowHidden);
    GUtils::MessageBox(Text(L"IDSX_TP_FGEN_SOURCE_GONE"));
}

template <typename F> bool GFunctionGeneratorWindow::OnSource(F call)
{
    ZIDITrekpadSource* pSource = Source();
    return pSource != nullptr && call(*pSource);
}

bool GFunctionGeneratorWindow::SetParams(const SFuncGenParams& params, unsigned long nChannel,
                                         bool bSendPhase)
{
    return OnSource([&](ZIDITrekpadSource& source)
                    { return source.TPFGenSetParams(params, nChannel, bSendPhase); });
}

void GFunctionGeneratorWindow::Initialize()
{
    const bool bInitialized = OSInitialize();
    GUtils::AssertPreamble(bInitialized, __FILE__, __func__, __LINE__, L"No platform window");
    GControlHost* pHost = ControlHost();
    if (ZIDITrekpadSource* pSource = Source();
        pSource != nullptr && pSource->GetHBIOFuncGenDeviceHandle(false) == nullptr)
    {
        StStopRUDActivity stopReadouts;
        pSource->GetHBIOFuncGenDeviceHandle(true);
    }
    SFuncGenParams left = UnreadRecord();
    if (OnSource([&left](ZIDITrekpadSource& source) { return source.TPFGenGetParams(&left, 0); }))
    {
        m_LeftRecord = left;
        SFuncGenParams right = UnreadRecord();
        if (OnSource([&right](ZIDITrekpadSource& source) { return source.TPFGenGetParams(&right, 1); }))
            m_RightRecord = right;
    }
    for (SFuncGenParams* pRecord : {&m_LeftRecord, &m_RightRecord})
        if (pRecord->waveform > kLastWaveform)
            pRecord->waveform = 0;

    std::vector<cppstring> vWaveforms{Text(L"IDSX_TP_FGEN_WF_SINE"), Text(L"IDSX_TP_FGEN_WF_SQUARE"),
                                      Text(L"IDSX_TP_FGEN_WF_TRIANGLE"), Text(L"IDSX_TP_FGEN_WF_RAMPUP"),
                                      Text(L"IDSX_TP_FGEN_WF_RAMPDOWN")};
    GDialogs::OSSetStrings(pHost, IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP, vWaveforms, cppstring(),
                           m_LeftRecord.waveform, false);
    GDialogs::OSSetStrings(pHost, IDC_TP_FGEN_RIGHTCHANNEL_WAVEFORM_POPUP, vWaveforms, cppstring(),
                           m_RightRecord.waveform, false);
    vWaveforms.push_back(Text(L"IDSX_TP_FGEN_WF_DC_MODE"));
    GDialogs::OSSetStrings(pHost, IDC_TP_PAMP_WAVEFORM_POPUP, vWaveforms, cppstring(), 0, false);

    const auto Bind = [this, pHost](uint64_t nID, GControlID nText, GControlID nStepper, GControlID nSlider,
                                    double fMin, double fMax, double fStep)
    {
        auto pBinding = std::make_unique<GXControlBinding>(pHost, nID, nText, nStepper, nSlider);
        pBinding->m_pTarget = this;
        pBinding->SetNumberTextStyle(kFloatStyleFixed, 1);
        pBinding->SetMinMax(fMin, fMax, fStep);
        return pBinding;
    };
    m_pLeftFrequency = Bind(kLeftFrequencyID, IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_TEXT,
                            IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_STEPPER,
                            IDC_TP_FGEN_LEFTCHANNEL_FREQUENCY_SLIDER, 0, kMaxFrequency, 1);
    m_pRightFrequency = Bind(kRightFrequencyID, IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_TEXT,
                             IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_STEPPER,
                             IDC_TP_FGEN_RIGHTCHANNEL_FREQUENCY_SLIDER, 0, kMaxFrequency, 1);
    m_pAmpFrequency = Bind(kAmpFrequencyID, IDC_TP_PAMP_FREQ_EDIT, IDC_TP_PAMP_FREQ_STEPPER,
                           IDC_TP_PAMP_FREQ_SLIDER, 0, kMaxFrequency, 1);
    m_pACVolts = Bind(kACVoltsID, IDC_TP_PAMP_VAC_EDIT, IDC_TP_PAMP_VAC_STEPPER, 0, 0, 10, 0.1);
    m_pDCVolts = Bind(kDCVoltsID, IDC_TP_PAMP_VDC_EDIT, IDC_TP_PAMP_VDC_STEPPER, 0, -10, 10, 0.2);

    UpdateFGenUI();

    m_ACRecord = Record(0, 0, 15, 1000.0, 0);
    m_pACVolts->SetValue(2);
    m_pAmpFrequency->SetValue(1000);
    m_DCRecord = SilentRecord();
    m_pDCVolts->SetValue(0);
    m_pDCVolts->SetEnabledState(false);
    m_bAmpRunning = false;
}

void GFunctionGeneratorWindow::SetMode(EFGenWindowMode eMode)
{
    if (m_bSourceLost)
        return;
    if (m_eMode == kFGenWindowPowerAmplifier && eMode != m_eMode)
        PowerAmpStartStop(false);
    if (m_eMode == kFGenWindowFunctionGenerator && eMode != m_eMode)
        FuncGenStartStop(false, false);
    if (m_bSourceLost)
        return;
    OSChangeMode(eMode);
    UpdateFGenUI();
    m_eMode = eMode;
}

void GFunctionGeneratorWindow::UpdateFGenUI()
{
    GControlHost* pHost = ControlHost();
    SetFreqOnControl(m_pLeftFrequency.get(), m_LeftRecord.frequency);
    SetFreqOnControl(m_pRightFrequency.get(), m_RightRecord.frequency);
    const cppstring sPercent = Text(L"IDSX_SENSORMAP_UNITS_PERCENT");
    GDialogs::OSSetSliderValue(pHost, IDC_TP_FGEN_LEFTCHANNEL_VOLUME_SLIDER, m_LeftRecord.gain);
    GDialogs::OSSetControlText(pHost, IDC_TP_FGEN_LEFTCHANNEL_VOLUME_TEXT,
                               GTextUtils::LongToCPPString(m_LeftRecord.gain) + sPercent);
    GDialogs::OSSetSliderValue(pHost, IDC_TP_FGEN_RIGHTCHANNEL_VOLUME_SLIDER, m_RightRecord.gain);
    GDialogs::OSSetControlText(pHost, IDC_TP_FGEN_RIGHTCHANNEL_VOLUME_TEXT,
                               GTextUtils::LongToCPPString(m_RightRecord.gain) + sPercent);
    GDialogs::OSSetControlText(pHost, IDC_TP_FGEN_LEFTCHANNEL_START_STOP_BUTTON,
                               Text(LeftPlaying() ? L"IDSX_STOP" : L"IDSX_START"));
    GDialogs::OSSetControlText(pHost, IDC_TP_FGEN_RIGHTCHANNEL_START_STOP_BUTTON,
                               Text(RightPlaying() ? L"IDSX_STOP" : L"IDSX_START"));
    GDialogs::OSSetButtonValue(pHost, IDC_TP_FGEN_LINK_CHANNELS_START_STOP_BUTTON, m_bLink);
}

void GFunctionGeneratorWindow::UpdatePAmpUI()
{
    GDialogs::OSSetControlText(ControlHost(), IDC_TP_PAMP_START_STOP_BUTTON,
                               Text(m_bAmpRunning ? L"IDSX_STOP" : L"IDSX_START"));
}

double GFunctionGeneratorWindow::TrimFrequencyValue(double fFrequency, int32_t* pDecimals)
{
    const double f = std::clamp(fFrequency, kMinFrequency, kMaxFrequency);
    // Per band: the scale of the steps and the step in units of that scale.
    struct SBand
    {
        double fUpTo;
        double fScale;
        int64_t nStep;
        int32_t nDecimals;
    };
    static constexpr SBand kBands[] = {{10.0, 1000.0, 125, 3}, {30.0, 100.0, 25, 2}, {100.0, 10.0, 5, 1}};
    for (const SBand& band : kBands)
        if (f <= band.fUpTo)
        {
            const auto n = static_cast<int64_t>(Rounded(f * band.fScale)) / band.nStep * band.nStep;
            if (pDecimals != nullptr)
                *pDecimals = band.nDecimals;
            return static_cast<double>(n) / band.fScale;
        }
    if (pDecimals != nullptr)
        *pDecimals = 0;
    return Rounded(f);
}

int32_t GFunctionGeneratorWindow::VoltSteps(double fVolts)
{
    const double fSteps = fVolts / 0.2;
    return static_cast<int32_t>(
        std::trunc(fVolts < 0.0 && std::fabs(fVolts) > 1e-9 ? fSteps - 0.5 : fSteps + 0.5));
}

uint8_t GFunctionGeneratorWindow::GainForVolts(double fVolts)
{
    const double fGain = std::trunc(fVolts * 73.0 / 10.0 + 0.5);
    return static_cast<uint8_t>(std::clamp(fGain, 0.0, 100.0));
}

SFuncGenParams GFunctionGeneratorWindow::DCRecordForSteps(int32_t nSteps)
{
    return Record(nSteps != 0 ? SFuncGenParams::kWaveformDC : SFuncGenParams::kWaveformSilent,
                  SFuncGenParams::kPhaseUnchanged, 100, nSteps != 0 ? kDCFrequency : 0.0,
                  static_cast<uint8_t>(nSteps));
}

void GFunctionGeneratorWindow::SetFreqOnControl(GXControlBinding* pBinding, double fFrequency)
{
    if (pBinding == nullptr)
        return;
    int32_t nDecimals = 0;
    pBinding->SetValue(TrimFrequencyValue(fFrequency, &nDecimals));
    pBinding->SetNumberTextStyle(kFloatStyleFixed, nDecimals);
}

// -- The function-generator face.

void GFunctionGeneratorWindow::FuncGenSendChannelChangeToDevice(const SFuncGenParams* pLeft, bool bLeftPhase,
                                                                const SFuncGenParams* pRight,
                                                                bool bRightPhase, bool bPauseResume)
{
    if (pLeft == nullptr && pRight == nullptr)
        return;
    // Every call looks the source up again: after one that ended it, the rest send nothing.
    if (bPauseResume)
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenPause(); });
    if (pLeft != nullptr)
        SetParams(*pLeft, 0, bLeftPhase);
    if (pRight != nullptr)
        SetParams(*pRight, 1, bRightPhase);
    if (bPauseResume)
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenResume(); });
}

void GFunctionGeneratorWindow::FuncGenStartStop(bool bLeft, bool bRight)
{
    if (m_bSourceLost || !GUtils::AssertPreamble(m_eMode == kFGenWindowFunctionGenerator, __FILE__, __func__,
                                                 __LINE__, L"Not the function-generator face"))
        return;
    SFuncGenParams left = m_LeftRecord;
    SFuncGenParams right = m_RightRecord;
    if (!bLeft && !bRight)
    {
        if (m_nChannelPlayState == 0)
            return;
        left.waveform = SFuncGenParams::kWaveformSilent;
        right.waveform = SFuncGenParams::kWaveformSilent;
        // Silenced between a pause and a resume, so that the stop ends on silence.
        FuncGenSendChannelChangeToDevice(&left, false, &right, false, true);
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenStop(); });
        m_nChannelPlayState = 0;
        return;
    }
    bool bSendLeft = true;
    bool bSendRight = true;
    if (bLeft)
        bSendLeft = !LeftPlaying();
    else
        left.waveform = SFuncGenParams::kWaveformSilent;
    if (bRight)
        bSendRight = !RightPlaying();
    else
        right.waveform = SFuncGenParams::kWaveformSilent;
    if (bLeft && bRight)
    {
        // In step.
        left.phase = 0;
        right.phase = 0;
    }
    const SFuncGenParams* pLeft = bSendLeft ? &left : nullptr;
    const SFuncGenParams* pRight = bSendRight ? &right : nullptr;
    if (m_nChannelPlayState == 0)
    {
        FuncGenSendChannelChangeToDevice(pLeft, true, pRight, true, false);
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenStart(); });
    }
    FuncGenSendChannelChangeToDevice(pLeft, true, pRight, true, true);
    if (m_bSourceLost)
        return;
    if (right.waveform == SFuncGenParams::kWaveformSilent)
        m_nChannelPlayState = kPlayLeft;
    else if (left.waveform == SFuncGenParams::kWaveformSilent)
        m_nChannelPlayState = kPlayRight;
    else
        m_nChannelPlayState = kPlayBoth;
}

void GFunctionGeneratorWindow::ChannelStartStop(bool bLeft)
{
    const bool bPressedPlaying = bLeft ? LeftPlaying() : RightPlaying();
    if (m_bLink)
        FuncGenStartStop(!bPressedPlaying, !bPressedPlaying);
    else if (bLeft)
        FuncGenStartStop(!bPressedPlaying, RightPlaying());
    else
        FuncGenStartStop(LeftPlaying(), !bPressedPlaying);
    UpdateFGenUI();
}

void GFunctionGeneratorWindow::OnFGENPlayChannelL()
{
    ChannelStartStop(true);
}

void GFunctionGeneratorWindow::OnFGENPlayChannelR()
{
    ChannelStartStop(false);
}

void GFunctionGeneratorWindow::OnFGENLinkToggle()
{
    m_bLink = !m_bLink;
    if (m_bLink)
        FuncGenStartStop(false, false);
    UpdateFGenUI();
}

void GFunctionGeneratorWindow::SendRecordIfPlaying(bool bLeft)
{
    if (bLeft && LeftPlaying())
        FuncGenSendChannelChangeToDevice(&m_LeftRecord, false, nullptr, false, true);
    else if (!bLeft && RightPlaying())
        FuncGenSendChannelChangeToDevice(nullptr, false, &m_RightRecord, false, true);
}

void GFunctionGeneratorWindow::OnFGENWaveformSelectL()
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(ControlHost(), IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP, &nIndex, false);
    m_LeftRecord.waveform = static_cast<uint8_t>(std::clamp<int32_t>(nIndex, 0, kLastWaveform));
    SendRecordIfPlaying(true);
}

void GFunctionGeneratorWindow::OnFGENWaveformSelectR()
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(ControlHost(), IDC_TP_FGEN_RIGHTCHANNEL_WAVEFORM_POPUP, &nIndex, false);
    m_RightRecord.waveform = static_cast<uint8_t>(std::clamp<int32_t>(nIndex, 0, kLastWaveform));
    SendRecordIfPlaying(false);
}

void GFunctionGeneratorWindow::OnFGENFreqEditStepperChangeL()
{
    m_LeftRecord.frequency = m_pLeftFrequency->GetValue();
    SendRecordIfPlaying(true);
}

void GFunctionGeneratorWindow::OnFGENFreqEditStepperChangeR()
{
    m_RightRecord.frequency = m_pRightFrequency->GetValue();
    SendRecordIfPlaying(false);
}

void GFunctionGeneratorWindow::OnFGENGainSliderChangeL()
{
    int32_t nValue = 0;
    GDialogs::OSGetSliderValue(ControlHost(), IDC_TP_FGEN_LEFTCHANNEL_VOLUME_SLIDER, &nValue);
    m_LeftRecord.gain = static_cast<uint8_t>(nValue);
    SendRecordIfPlaying(true);
    UpdateFGenUI();
}

void GFunctionGeneratorWindow::OnFGENGainSliderChangeR()
{
    int32_t nValue = 0;
    GDialogs::OSGetSliderValue(ControlHost(), IDC_TP_FGEN_RIGHTCHANNEL_VOLUME_SLIDER, &nValue);
    m_RightRecord.gain = static_cast<uint8_t>(nValue);
    SendRecordIfPlaying(false);
    UpdateFGenUI();
}

void GFunctionGeneratorWindow::OctaveBump(bool bLeft, bool bUp)
{
    SFuncGenParams& record = bLeft ? m_LeftRecord : m_RightRecord;
    const double fNew = bUp ? record.frequency * 2.0 : record.frequency / 2.0;
    if (fNew < kMinFrequency || fNew > kMaxFrequency)
        return;
    record.frequency = TrimFrequencyValue(fNew);
    SendRecordIfPlaying(bLeft);
    UpdateFGenUI();
}

void GFunctionGeneratorWindow::OnFGENOctaveBumpUpL()
{
    OctaveBump(true, true);
}

void GFunctionGeneratorWindow::OnFGENOctaveBumpUpR()
{
    OctaveBump(false, true);
}

void GFunctionGeneratorWindow::OnFGENOctaveBumpDownL()
{
    OctaveBump(true, false);
}

void GFunctionGeneratorWindow::OnFGENOctaveBumpDownR()
{
    OctaveBump(false, false);
}

// -- The power-amplifier face.

int32_t GFunctionGeneratorWindow::AmpWaveform() const
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(ControlHost(), IDC_TP_PAMP_WAVEFORM_POPUP, &nIndex, false);
    return nIndex;
}

void GFunctionGeneratorWindow::SendAmpRecords(bool bACPhase)
{
    if (m_bAmpRunning)
        FuncGenSendChannelChangeToDevice(&m_ACRecord, bACPhase, &m_DCRecord, false, true);
}

void GFunctionGeneratorWindow::OnPAMPWaveformSelect()
{
    const int32_t nWaveform = AmpWaveform();
    if (!GUtils::AssertPreamble(nWaveform >= 0 && nWaveform <= SFuncGenParams::kWaveformDC, __FILE__,
                                __func__, __LINE__, L"No such amplifier waveform"))
        return;
    const auto w = static_cast<uint8_t>(nWaveform);
    const double fAC = m_pACVolts->GetValue();
    const double fFrequency = m_pAmpFrequency->GetValue();
    if (w == SFuncGenParams::kWaveformDC)
    {
        m_ACRecord = SilentRecord();
        m_DCRecord = DCRecordForSteps(VoltSteps(m_pDCVolts->GetValue()));
    }
    else if (IsRamp(w))
    {
        // The ramp lies between 0 and the AC amplitude.
        const double fHalf = fAC / 2.0;
        m_ACRecord = Record(w, 0, GainForVolts(fHalf), fFrequency, 0);
        m_DCRecord = DCRecordForSteps(VoltSteps(fHalf));
    }
    else
    {
        m_DCRecord = SilentRecord();
        m_ACRecord = Record(w, 0, GainForVolts(fAC), fFrequency, 0);
    }
    const bool bWave = w != SFuncGenParams::kWaveformDC;
    m_pAmpFrequency->SetEnabledState(bWave);
    m_pACVolts->SetEnabledState(bWave);
    GDialogs::OSEnableControl(ControlHost(), IDC_TP_PAMP_OCTAVE_UP_BUTTON, bWave);
    GDialogs::OSEnableControl(ControlHost(), IDC_TP_PAMP_OCTAVE_DN_BUTTON, bWave);
    m_pDCVolts->SetEnabledState(!bWave);
    SendAmpRecords(bWave);
}

void GFunctionGeneratorWindow::OnPAMPFreqEditStepperChange()
{
    m_ACRecord.frequency = m_pAmpFrequency->GetValue();
    if (m_bAmpRunning)
        FuncGenSendChannelChangeToDevice(&m_ACRecord, false, nullptr, false, true);
}

void GFunctionGeneratorWindow::OnPAMPEditStepperChangeVAC()
{
    const double fAC = m_pACVolts->GetValue();
    m_ACRecord.gain = GainForVolts(fAC);
    if (IsRamp(m_ACRecord.waveform))
    {
        m_ACRecord.gain = GainForVolts(fAC / 2.0);
        m_DCRecord = DCRecordForSteps(VoltSteps(fAC / 2.0));
    }
    SendAmpRecords(false);
}

void GFunctionGeneratorWindow::OnPAMPEditStepperChangeVDC()
{
    m_DCRecord = DCRecordForSteps(VoltSteps(m_pDCVolts->GetValue()));
    SendAmpRecords(false);
}

void GFunctionGeneratorWindow::AmpOctaveBump(bool bUp)
{
    const double fNew = bUp ? m_pAmpFrequency->GetValue() * 2.0 : m_pAmpFrequency->GetValue() / 2.0;
    if ((bUp && fNew > kMaxFrequency) || (!bUp && fNew < kMinFrequency))
        return;
    SetFreqOnControl(m_pAmpFrequency.get(), fNew);
    OnPAMPFreqEditStepperChange();
}

void GFunctionGeneratorWindow::OnPAMPOctaveBumpUp()
{
    AmpOctaveBump(true);
}

void GFunctionGeneratorWindow::OnPAMPOctaveBumpDown()
{
    AmpOctaveBump(false);
}

void GFunctionGeneratorWindow::OnPAMPStart()
{
    PowerAmpStartStop(!m_bAmpRunning);
    UpdatePAmpUI();
}

void GFunctionGeneratorWindow::PowerAmpStartStop(bool bStart)
{
    if (m_bSourceLost || !GUtils::AssertPreamble(m_eMode == kFGenWindowPowerAmplifier, __FILE__, __func__,
                                                 __LINE__, L"Not the power-amplifier face"))
        return;
    if (bStart && !m_bAmpRunning)
    {
        SetParams(m_ACRecord, 0, true);
        SetParams(m_DCRecord, 1, true);
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenStart(); });
        m_bAmpRunning = !m_bSourceLost;
    }
    else if (!bStart && m_bAmpRunning)
    {
        OnSource([](ZIDITrekpadSource& source) { return source.TPFGenStop(); });
        m_bAmpRunning = false;
    }
    UpdatePAmpUI();
}

void GFunctionGeneratorWindow::OnValueChanged(GXControlBinding* pBinding, double fValue,
                                              EValueChangeType eType)
{
    if (pBinding == nullptr)
        return;
    const bool bFrequency = pBinding == m_pLeftFrequency.get() || pBinding == m_pRightFrequency.get() ||
                            pBinding == m_pAmpFrequency.get();
    if (bFrequency && eType != kValueChangeTextChanged)
        SetFreqOnControl(pBinding, fValue);
    if (pBinding == m_pLeftFrequency.get())
        OnFGENFreqEditStepperChangeL();
    else if (pBinding == m_pRightFrequency.get())
        OnFGENFreqEditStepperChangeR();
    else if (pBinding == m_pAmpFrequency.get())
        OnPAMPFreqEditStepperChange();
    else if (pBinding == m_pACVolts.get())
        OnPAMPEditStepperChangeVAC();
    else if (pBinding == m_pDCVolts.get())
    {
        if (eType == kValueChangeTextEditEnded)
        {
            // The steady level moves in 0.2-volt steps: odd tenths go one tenth away from zero.
            const auto nTenths = static_cast<int64_t>(std::round(fValue * 10.0));
            pBinding->SetValue(static_cast<double>(nTenths + nTenths % 2) / 10.0);
        }
        OnPAMPEditStepperChangeVDC();
    }
}

void GFunctionGeneratorWindow::OnClose()
{
    HideWindow();
}
