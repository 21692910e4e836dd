// The signal generator window on a simulated full-size unit: its frequency steps, the two channels'
// starts and stops, the link, octaves, the amplifier's waveforms and volts, the faces by mode, and a source
// that goes while the window is open.
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXControlBinding.h"
#include "FullSizeFixture.h"
#include "Platform/Interfaces/MCFunctionGenController.h"
#include "Support/Simulated/GSimulatedFunctionGenerator.h"
#include "Support/StTraceCapture.h"

#include <sstream>

namespace
{
using Generator = GSimulatedFunctionGenerator;
using W = GFunctionGeneratorWindow;

// Joins four bytes, lowest first, so C0 B6 06 00 becomes 0x0006B6C0, which is 440000. The bytes
// are widened to unsigned before shifting, because a high byte of 0x80 or more shifted by 24 would
// overflow a signed int. Four bytes of FF come out as -1, the phase that the expected words show
// as p-1.
int32_t Int(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// A command as one readable word: "set0 w6 p-1 g10 f440000 o0", "start", "pause".
std::string Describe(const std::vector<uint8_t>& vCommand)
{
    // The command must not be empty, since front() of an empty vector is undefined.
    switch (vCommand.front())
    {
    case Generator::kCmdSet:
    {
        // A set command is read by fixed places: channel at 1, waveform at 2, phase at 3 to 6,
        // gain at 7, frequency at 8 to 11 and offset at 12, so it needs 13 bytes. The single bytes
        // go through int() because a stream would print a uint8_t as a character. The frequency
        // stays in thousandths of a hertz, so f12250 is 12.25 Hz, and the offset stays an unsigned
        // byte, so -5 reads o251.
        std::ostringstream text;
        text << "set" << int(vCommand[1]) << " w" << int(vCommand[2]) << " p" << Int(&vCommand[3]) << " g"
             << int(vCommand[7]) << " f" << Int(&vCommand[8]) << " o" << int(vCommand[12]);
        return text.str();
    }
    case Generator::kCmdGet:
        return "get" + std::to_string(vCommand[1]);
    case Generator::kCmdStart:
        return "start";
    case Generator::kCmdPause:
        return "pause";
    case Generator::kCmdResume:
        return "resume";
    case Generator::kCmdStop:
        return "stop";
    // An unknown code still yields a word, so an unexpected command makes the comparison of the
    // lists fail instead of vanishing from them.
    default:
        return "?";
    }
}

// Tests drive the window as a user would and compare the exact commands that reached the simulated
// generator. Window() brings up a face with an empty command log, and Sent() takes what was logged
// since the last look.
class GFunctionGeneratorWindowTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        // The cast gives null both when the unit has no such child and when the child is of
        // another class. The assertion then ends the set-up, and the test body is not run.
        m_pGenerator = std::dynamic_pointer_cast<Generator>(m_pUnit->ChildOfType(11));
        ASSERT_NE(m_pGenerator, nullptr);
        AnswerAlerts(0);
    }
    void TearDown() override
    {
        // Messages still waiting go before the generator and the fixture, so that none is left
        // over for objects this test has already given up.
        GMessenger::ClearPendingMessages();
        m_pGenerator.reset();
        FullSizeFixture::TearDown();
    }
    // The window in a mode, with what set-up sent forgotten.
    W* Window(EFGenWindowMode eMode)
    {
        // Passing true creates the window if there is none. Its set-up asks the unit for both
        // channels, and the mode change may send more, so the log is emptied last.
        W* pWindow = m_pSource->TPGetFGenWindow(true);
        pWindow->SetMode(eMode);
        m_pGenerator->ClearCommands();
        return pWindow;
    }
    // Reading also empties the log, so two calls never report the same command twice. A bare
    // Sent() in a test therefore serves to discard what the steps before it sent.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> vWords;
        for (const auto& vCommand : m_pGenerator->Commands())
            vWords.push_back(Describe(vCommand));
        m_pGenerator->ClearCommands();
        return vWords;
    }
    static GHeadlessControl* Control(W* pWindow, const char* pOutlet)
    {
        return pWindow->Controller()->Control(pOutlet);
    }
    // This sets the popup's item without running the window's handler, so a test calls the
    // matching waveform handler itself afterwards.
    static void Select(W* pWindow, GControlID nPopup, int32_t nIndex)
    {
        GDialogs::OSSetSelection(pWindow->ControlHost(), nPopup, nIndex, false);
    }
    // The value goes into the control first and the window is told second, with the kind of
    // change, because that kind decides whether a frequency is trimmed. The expected lists hold a
    // single pause and resume for one such change.
    static void Change(GXControlBinding* pBinding, W* pWindow, double fValue, EValueChangeType eType)
    {
        pBinding->SetValue(fValue);
        pWindow->OnValueChanged(pBinding, fValue, eType);
    }

    // The same object that the unit holds as its child, shared so that the tests can read its log.
    // TearDown lets go of it before the unit is taken down.
    std::shared_ptr<Generator> m_pGenerator;
};

// The unit's factory settings as read back: sine (silent repaired), phase unchanged, gain 10, 440 Hz.
const std::string kLeft = "set0 w0 p-1 g10 f440000 o0";
// Silence is a waveform of its own, number 6. Gain and frequency are sent unchanged with it, so a
// silenced channel differs from a playing one in w alone.
const std::string kLeftSilent = "set0 w6 p-1 g10 f440000 o0";
const std::string kRightSilent = "set1 w6 p-1 g10 f440000 o0";
} // namespace

// Checks both the trimmed value and the number of decimals to show it with. Values outside the
// range land on its ends: 20000 gives 10000 and 0.1 gives 0.25. The upper edge of a band belongs
// to that band, so 10.0 still has three decimals while 12.3 has two. Below 100 a value can go down
// past the nearer step, as 99.8 gives 99.5, whereas 440.6 goes up to 441.
TEST(GFunctionGeneratorWindowStepsTest, FrequenciesAreTrimmedToTheStepsOfTheirBand)
{
    struct SCase
    {
        double fIn;
        double fOut;
        int32_t nDecimals;
    };
    for (const SCase& c :
         {SCase{3.14, 3.125, 3}, SCase{12.3, 12.25, 2}, SCase{47.26, 47.0, 1}, SCase{440.6, 441.0, 0},
          SCase{20000, 10000, 0}, SCase{0.1, 0.25, 3}, SCase{10.0, 10.0, 3}, SCase{30.1, 30.0, 1},
          SCase{99.8, 99.5, 1}, SCase{100.4, 100.0, 0}})
    {
        // Starts at a number that no case expects, so a call that leaves the decimals unset fails.
        int32_t nDecimals = -1;
        EXPECT_DOUBLE_EQ(W::TrimFrequencyValue(c.fIn, &nDecimals), c.fOut) << c.fIn;
        EXPECT_EQ(nDecimals, c.nDecimals) << c.fIn;
    }
    // The pointer for the decimals may be left out; the value is trimmed all the same.
    EXPECT_DOUBLE_EQ(W::TrimFrequencyValue(3.14), 3.125);
}

TEST(GFunctionGeneratorWindowStepsTest, VoltsBecomeGainsAndSteadyLevelSteps)
{
    // Gain is a percentage that ends at 100. 10 V gives 73, which in proportion would put 14 V at
    // about 102, so the top is capped. At the bottom 0.1 V still gives 1, and 0 V alone gives 0.
    struct SGain
    {
        double fVolts;
        uint8_t nGain;
    };
    for (const SGain& c : {SGain{2, 15}, SGain{10, 73}, SGain{14, 100}, SGain{0, 0}, SGain{0.1, 1}})
        EXPECT_EQ(W::GainForVolts(c.fVolts), c.nGain) << c.fVolts;
    // One step is 0.2 V, so 2 V is 10 steps and -1 V is -5. The quotient cannot simply be cut off:
    // 0.6 / 0.2 is slightly less than 3 in a double and would lose a step. Tiny remainders such as
    // -1e-12 must count as zero, and so must 0.05 V, a quarter of a step.
    struct SSteps
    {
        double fVolts;
        int32_t nSteps;
    };
    for (const SSteps& c : {SSteps{2, 10}, SSteps{-1, -5}, SSteps{0.4, 2}, SSteps{-0.4, -2}, SSteps{0.6, 3},
                            SSteps{-0.6, -3}, SSteps{-1e-12, 0}, SSteps{0.05, 0}})
        EXPECT_EQ(W::VoltSteps(c.fVolts), c.nSteps) << c.fVolts;
    // A steady level keeps its gain at 100 and carries its size in the offset, an unsigned byte,
    // so -5 steps are stored as 256 - 5 = 251. Phase -1 leaves the phase as it is.
    const SFuncGenParams level = W::DCRecordForSteps(-5);
    EXPECT_EQ(level.waveform, 5);
    EXPECT_EQ(level.offset, 251);
    EXPECT_EQ(level.gain, 100);
    EXPECT_EQ(level.phase, -1);
    EXPECT_DOUBLE_EQ(level.frequency, 380.952380952);
    // Zero steps are not a steady level of offset 0 but the silent waveform 6, with no frequency.
    const SFuncGenParams none = W::DCRecordForSteps(0);
    EXPECT_EQ(none.waveform, 6);
    EXPECT_DOUBLE_EQ(none.frequency, 0.0);
}

TEST_F(GFunctionGeneratorWindowTest, SetUpReadsBothChannelsAndShowsWhatTheUnitHolds)
{
    // Channel 0 holds a steady level, which the generator face does not offer.
    m_pGenerator->SetChannelRecord(0, {0, 5, 0, 0, 0, 0, 40, 0x10, 0x27, 0, 0, 2});
    // The record set above has the layout of a set command without its code: channel 0, waveform
    // 5, four bytes of phase, gain 40, four of frequency and offset 2. The bytes 0x10 0x27 0 0 are
    // 10000 thousandths, which is why 10.000 is expected below; 10 Hz still falls in the band with
    // three decimals.
    W* pWindow = m_pSource->TPGetFGenWindow(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"get0", "get1"}));
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pWindow->ControlHost(), IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP, &nSelected,
                             false);
    // Waveform 5 has no place in the generator's five items, so the popup falls back to item 0.
    // The amplifier's popup has a sixth item, and there index 5 is the steady level.
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(Control(pWindow, "_fgenLeftWaveform")->NumberOfItems(), 5);
    EXPECT_EQ(Control(pWindow, "_pampWaveform")->NumberOfItems(), 6);
    EXPECT_EQ(Control(pWindow, "_fgenLeftGainText")->StringValue(), L"40%");
    EXPECT_EQ(Control(pWindow, "_fgenLeftFreqText")->StringValue(), L"10.000");
    EXPECT_EQ(Control(pWindow, "_fgenRightFreqText")->StringValue(), L"440");
    EXPECT_EQ(Control(pWindow, "_fgenLeftStartButton")->Title(), L"Start");
    EXPECT_EQ(Control(pWindow, "_pampVACText")->StringValue(), L"2.0");
    EXPECT_FALSE(Control(pWindow, "_pampVDCText")->IsEnabled());
    // The amplifier's record is ready before it is first shown: the 2.0 V in its text become gain
    // 15.
    EXPECT_EQ(pWindow->m_ACRecord.gain, 15);
    EXPECT_DOUBLE_EQ(pWindow->m_pAmpFrequency->GetValue(), 1000.0);
    // Creating the window shows no face; that takes a call of SetMode.
    EXPECT_EQ(pWindow->m_eMode, kFGenWindowHidden);
}

// Follows one window through single and linked play, so each step depends on the state the step
// before it left. Phase tells the two ways apart: a channel playing alone is sent with -1,
// unchanged, while a start with both channels asked for uses 0 to bring them into step.
TEST_F(GFunctionGeneratorWindowTest, TheChannelsStartAndStopAloneOrLinked)
{
    W* pWindow = Window(kFGenWindowFunctionGenerator);
    // The left one alone from silence: sent, the right silenced, started, and both again in a pause.
    pWindow->OnFGENPlayChannelL();
    EXPECT_EQ(Sent(), (std::vector<std::string>{kLeft, kRightSilent, "start", "pause", kLeft, kRightSilent,
                                                "resume"}));
    // The state is 1 with the left channel alone, 3 with both and 0 with neither, so the right
    // channel counts for 2.
    EXPECT_EQ(pWindow->m_nChannelPlayState, 1);
    EXPECT_EQ(Control(pWindow, "_fgenLeftStartButton")->Title(), L"Stop");
    EXPECT_EQ(Control(pWindow, "_fgenRightStartButton")->Title(), L"Start");
    // The right one joins: only it is sent, with both channels asked for, at phase 0.
    pWindow->OnFGENPlayChannelR();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", "set1 w0 p0 g10 f440000 o0", "resume"}));
    EXPECT_EQ(pWindow->m_nChannelPlayState, 3);
    // Stopping the right one sends only its silence.
    pWindow->OnFGENPlayChannelR();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", kRightSilent, "resume"}));
    EXPECT_EQ(pWindow->m_nChannelPlayState, 1);
    // Linking stops everything, silenced first; either button then starts both in step.
    pWindow->OnFGENLinkToggle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", kLeftSilent, kRightSilent, "resume", "stop"}));
    EXPECT_EQ(pWindow->m_nChannelPlayState, 0);
    EXPECT_EQ(Control(pWindow, "_fgenLinkStartStop")->State(), 1);
    pWindow->OnFGENPlayChannelR();
    // With the link on, both records carry phase 0, unlike kLeft with its -1. They are sent once
    // before the start and again between a pause and a resume.
    const std::string sLeftInStep = "set0 w0 p0 g10 f440000 o0";
    const std::string sRightInStep = "set1 w0 p0 g10 f440000 o0";
    EXPECT_EQ(Sent(), (std::vector<std::string>{sLeftInStep, sRightInStep, "start", "pause", sLeftInStep,
                                                sRightInStep, "resume"}));
    EXPECT_EQ(pWindow->m_nChannelPlayState, 3);
    pWindow->OnFGENPlayChannelL();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", kLeftSilent, kRightSilent, "resume", "stop"}));
    // The unit and the source's own idea of the play state must agree after the stop; they are
    // separate records.
    EXPECT_EQ(m_pGenerator->PlayState(), Generator::kStopped);
    EXPECT_EQ(m_pSource->m_FGenPlayState.m_eCurrentState, kFGenPlayStateStopped);
    // The stored records kept their waveforms.
    EXPECT_EQ(pWindow->m_LeftRecord.waveform, 0);
}

// The cases run in order on one window and build on each other. The gain case still expects f12250
// from the frequency case before it, and all of them expect w3 from the first, so they cannot be
// reordered or run alone.
TEST_F(GFunctionGeneratorWindowTest, AChangeReachesThePlayingChannelBetweenAPauseAndAResume)
{
    W* pWindow = Window(kFGenWindowFunctionGenerator);
    // Not playing: kept, not sent.
    Select(pWindow, IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP, 2);
    pWindow->OnFGENWaveformSelectL();
    EXPECT_TRUE(Sent().empty());
    // Starting sends the waveform chosen while stopped. Those commands are dropped here, so that
    // each case below sees its own change and nothing else.
    pWindow->OnFGENPlayChannelL();
    Sent();
    struct SCase
    {
        const char* pName;
        std::function<void()> act;
        std::string sSent;
    };
    const std::vector<SCase> vCases{
        {"Waveform",
         [&]
         {
             Select(pWindow, IDC_TP_FGEN_LEFTCHANNEL_WAVEFORM_POPUP, 3);
             pWindow->OnFGENWaveformSelectL();
         },
         "set0 w3 p-1 g10 f440000 o0"},
        {"FrequencyTrimmed",
         [&] { Change(pWindow->m_pLeftFrequency.get(), pWindow, 12.3, kValueChangeStepper); },
         "set0 w3 p-1 g10 f12250 o0"},
        {"Gain",
         [&]
         {
             GDialogs::OSSetSliderValue(pWindow->ControlHost(), IDC_TP_FGEN_LEFTCHANNEL_VOLUME_SLIDER, 80);
             pWindow->OnFGENGainSliderChangeL();
         },
         "set0 w3 p-1 g80 f12250 o0"},
        {"OctaveUp", [&] { pWindow->OnFGENOctaveBumpUpL(); }, "set0 w3 p-1 g80 f24500 o0"},
        {"OctaveDown", [&] { pWindow->OnFGENOctaveBumpDownL(); }, "set0 w3 p-1 g80 f12250 o0"},
    };
    for (const SCase& c : vCases)
    {
        c.act();
        // Every change costs exactly one pause, one record and one resume. 12.3 is trimmed to
        // 12.25 and sent as 12250; the octave up doubles that to 24500 and the octave down brings
        // it back.
        EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", c.sSent, "resume"})) << c.pName;
    }
    EXPECT_EQ(Control(pWindow, "_fgenLeftGainText")->StringValue(), L"80%");
    EXPECT_EQ(Control(pWindow, "_fgenLeftFreqText")->StringValue(), L"12.25");
    // While the text is typed the value is not trimmed.
    pWindow->m_pLeftFrequency->SetValue(47.26);
    pWindow->OnValueChanged(pWindow->m_pLeftFrequency.get(), 47.26, kValueChangeTextChanged);
    // The text-changed kind leaves 47.26 as it stands, where the trimming gives 47.0 for it.
    EXPECT_DOUBLE_EQ(pWindow->m_LeftRecord.frequency, 47.26);
}

// An octave that would pass a limit is refused, not cut to the limit: 6000 Hz stays, since 12000
// is above 10000, and 0.4 stays, since 0.2 is below 0.25. Landing exactly on the limit is allowed,
// as 0.5 going down to 0.25 shows.
TEST_F(GFunctionGeneratorWindowTest, OctavesStopAtTheFrequencyLimits)
{
    W* pWindow = Window(kFGenWindowFunctionGenerator);
    struct SCase
    {
        double fFrom;
        bool bUp;
        double fTo;
    };
    for (const SCase& c : {SCase{6000, true, 6000}, SCase{4000, true, 8000}, SCase{0.4, false, 0.4},
                           SCase{0.5, false, 0.25}, SCase{3.0, false, 1.5}})
    {
        // The records are written directly, so each case starts from its own frequency whatever
        // the one before it left.
        pWindow->m_LeftRecord.frequency = c.fFrom;
        pWindow->m_RightRecord.frequency = c.fFrom;
        c.bUp ? pWindow->OnFGENOctaveBumpUpL() : pWindow->OnFGENOctaveBumpDownL();
        c.bUp ? pWindow->OnFGENOctaveBumpUpR() : pWindow->OnFGENOctaveBumpDownR();
        EXPECT_DOUBLE_EQ(pWindow->m_LeftRecord.frequency, c.fTo) << c.fFrom;
        EXPECT_DOUBLE_EQ(pWindow->m_RightRecord.frequency, c.fTo) << c.fFrom;
    }
    // The amplifier's octave works on its frequency control.
    pWindow->SetMode(kFGenWindowPowerAmplifier);
    pWindow->m_pAmpFrequency->SetValue(6000);
    pWindow->OnPAMPOctaveBumpUp();
    EXPECT_DOUBLE_EQ(pWindow->m_pAmpFrequency->GetValue(), 6000);
    pWindow->OnPAMPOctaveBumpDown();
    EXPECT_DOUBLE_EQ(pWindow->m_pAmpFrequency->GetValue(), 3000);
    // The step must reach the record as well as the control, because the record is what gets sent.
    EXPECT_DOUBLE_EQ(pWindow->m_ACRecord.frequency, 3000);
}

// Channel 0 carries the wave and channel 1 a steady level. Sine and square put all their volts on
// channel 0 and silence channel 1. A ramp splits them: 4 V gives 2 V of wave, gain 15, and 2 V of
// level, 10 steps. For 1 V the halves are 0.5 V, gain 4, and 2.5 steps, rounded to 3. The steady
// waveform silences channel 0, and at 0 V both are silent.
TEST_F(GFunctionGeneratorWindowTest, TheAmplifierMakesItsWaveformsFromBothChannels)
{
    W* pWindow = Window(kFGenWindowPowerAmplifier);
    struct SCase
    {
        const char* pName;
        int32_t nWaveform;
        double fAC;
        double fDC;
        std::string sChannel0;
        std::string sChannel1;
        bool bWaveControls;
    };
    for (const SCase& c :
         {SCase{"Sine2V", 0, 2, 0, "set0 w0 p0 g15 f1000000 o0", "set1 w6 p0 g0 f0 o0", true},
          SCase{"Square10V", 1, 10, 0, "set0 w1 p0 g73 f1000000 o0", "set1 w6 p0 g0 f0 o0", true},
          SCase{"Ramp4V", 3, 4, 0, "set0 w3 p0 g15 f1000000 o0", "set1 w5 p-1 g100 f380952 o10", true},
          SCase{"RampDown1V", 4, 1, 0, "set0 w4 p0 g4 f1000000 o0", "set1 w5 p-1 g100 f380952 o3", true},
          SCase{"DCMinus1V", 5, 2, -1, "set0 w6 p0 g0 f0 o0", "set1 w5 p-1 g100 f380952 o251", false},
          SCase{"DCZero", 5, 2, 0, "set0 w6 p0 g0 f0 o0", "set1 w6 p-1 g100 f0 o0", false}})
    {
        pWindow->m_pACVolts->SetValue(c.fAC);
        pWindow->m_pDCVolts->SetValue(c.fDC);
        Select(pWindow, IDC_TP_PAMP_WAVEFORM_POPUP, c.nWaveform);
        pWindow->OnPAMPWaveformSelect();
        // While stopped, a choice is kept in the records and nothing is sent until the start.
        EXPECT_TRUE(Sent().empty()) << c.pName << ": not running";
        pWindow->OnPAMPStart();
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.sChannel0, c.sChannel1, "start"})) << c.pName;
        EXPECT_EQ(Control(pWindow, "_pampStartStop")->Title(), L"Stop") << c.pName;
        EXPECT_EQ(Control(pWindow, "_pampFreqText")->IsEnabled(), c.bWaveControls) << c.pName;
        EXPECT_EQ(Control(pWindow, "_pampOctUp")->IsEnabled(), c.bWaveControls) << c.pName;
        // The volts of the steady level and the controls of the wave exclude each other: one group
        // is enabled exactly when the other is not.
        EXPECT_EQ(Control(pWindow, "_pampVDCText")->IsEnabled(), !c.bWaveControls) << c.pName;
        // The same handler starts and stops. The amplifier stops with a bare stop, without
        // silencing the channels first as the generator face does, and the next case then begins
        // from a stopped unit.
        pWindow->OnPAMPStart();
        EXPECT_EQ(Sent(), (std::vector<std::string>{"stop"})) << c.pName;
        EXPECT_EQ(Control(pWindow, "_pampStartStop")->Title(), L"Start") << c.pName;
    }
}

// One running amplifier takes all the changes in turn, so later cases rely on earlier values, such
// as the 441 Hz left by the first. A frequency change resends channel 0 alone, while volts and
// waveform resend both channels. At 10 V the ramp sends half, 5 V, as gain 37 and 25 steps;
// choosing it also sets phase 0, where the other changes leave the phase alone.
TEST_F(GFunctionGeneratorWindowTest, WhileTheAmplifierRunsItsChangesAreSentInAPause)
{
    W* pWindow = Window(kFGenWindowPowerAmplifier);
    pWindow->OnPAMPStart();
    Sent();
    struct SCase
    {
        const char* pName;
        std::function<void()> act;
        std::vector<std::string> vSent;
    };
    const std::vector<SCase> vCases{
        {"Frequency",
         [&] { Change(pWindow->m_pAmpFrequency.get(), pWindow, 440.6, kValueChangeStepper); },
         {"pause", "set0 w0 p-1 g15 f441000 o0", "resume"}},
        {"ACVolts",
         [&] { Change(pWindow->m_pACVolts.get(), pWindow, 10, kValueChangeStepper); },
         {"pause", "set0 w0 p-1 g73 f441000 o0", "set1 w6 p-1 g0 f0 o0", "resume"}},
        {"RampTakesHalf",
         [&]
         {
             Select(pWindow, IDC_TP_PAMP_WAVEFORM_POPUP, 3);
             pWindow->OnPAMPWaveformSelect();
         },
         {"pause", "set0 w3 p0 g37 f441000 o0", "set1 w5 p-1 g100 f380952 o25", "resume"}},
        {"RampACVolts",
         [&] { Change(pWindow->m_pACVolts.get(), pWindow, 4, kValueChangeStepper); },
         {"pause", "set0 w3 p-1 g15 f441000 o0", "set1 w5 p-1 g100 f380952 o10", "resume"}},
        {"DCWaveform",
         [&]
         {
             pWindow->m_pDCVolts->SetValue(1);
             Select(pWindow, IDC_TP_PAMP_WAVEFORM_POPUP, 5);
             pWindow->OnPAMPWaveformSelect();
         },
         {"pause", "set0 w6 p-1 g0 f0 o0", "set1 w5 p-1 g100 f380952 o5", "resume"}},
        {"DCVolts",
         [&] { Change(pWindow->m_pDCVolts.get(), pWindow, -1, kValueChangeStepper); },
         {"pause", "set0 w6 p-1 g0 f0 o0", "set1 w5 p-1 g100 f380952 o251", "resume"}},
    };
    for (const SCase& c : vCases)
    {
        c.act();
        EXPECT_EQ(Sent(), c.vSent) << c.pName;
    }
}

// The unit takes steps of 0.2 V, so a typed odd tenth moves away from zero: 0.3 is 1.5 steps and
// becomes 2, or 0.4 V, and 9.9 is 49.5 steps and becomes 50. Values already on a step, such as
// -0.4, must stay there. Negative steps wrap in the offset byte, so -2 is 254.
TEST_F(GFunctionGeneratorWindowTest, ATypedSteadyLevelEndsOnAnEvenNumberOfTenths)
{
    W* pWindow = Window(kFGenWindowPowerAmplifier);
    GXControlBinding* pDC = pWindow->m_pDCVolts.get();
    struct SCase
    {
        const wchar_t* pTyped;
        double fValue;
        uint8_t nOffset;
    };
    for (const SCase& c : {SCase{L"0.3", 0.4, 2}, SCase{L"-0.3", -0.4, 254}, SCase{L"-0.4", -0.4, 254},
                           SCase{L"-1.0", -1.0, 251}, SCase{L"0.5", 0.6, 3}, SCase{L"9.9", 10.0, 50}})
    {
        Control(pWindow, "_pampVDCText")->SetStringValue(c.pTyped);
        // Two calls stand for typing and then leaving the field; the value and record are checked
        // after the second.
        pDC->OnEditChange();
        pDC->OnEditDidEnd();
        // Compared with a tolerance because multiples of 0.2 have no exact binary form.
        EXPECT_NEAR(pDC->GetValue(), c.fValue, 1e-12)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.pTyped);
        EXPECT_EQ(pWindow->m_DCRecord.offset, c.nOffset)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.pTyped);
    }
}

TEST_F(GFunctionGeneratorWindowTest, ChangingTheFaceStopsWhatTheOldFacePlayed)
{
    W* pWindow = m_pSource->TPGetFGenWindow(true);
    MCFunctionGenController* pController = pWindow->Controller();
    pWindow->SetMode(kFGenWindowFunctionGenerator);
    EXPECT_EQ(pController->FrontFace(), "_fgenWin");
    pWindow->OnFGENPlayChannelL();
    Sent();
    pWindow->SetMode(kFGenWindowPowerAmplifier);
    // Leaving the generator face silences both channels inside a pause before the stop, though the
    // left one alone was playing.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"pause", kLeftSilent, kRightSilent, "resume", "stop"}));
    EXPECT_EQ(pController->FrontFace(), "_pampWin");
    pWindow->OnPAMPStart();
    Sent();
    // Asking for the face already shown must not interrupt the amplifier; the stop sent on hiding
    // below shows that it was still running.
    pWindow->SetMode(kFGenWindowPowerAmplifier);
    EXPECT_TRUE(Sent().empty()) << "the same face";
    pWindow->SetMode(kFGenWindowHidden);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"stop"}));
    EXPECT_FALSE(pWindow->m_bAmpRunning);
    EXPECT_EQ(pController->FrontFace(), "");
    m_pSource->TPDestroyFGenWindow();
    // Hiding has already stopped the output, so destroying the window has nothing left to send.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GFunctionGeneratorWindowTest, WindowAndFacesFollowTheModeAndTheDestructionHidesBoth)
{
    W* pWindow = m_pSource->TPGetFGenWindow(true);
    std::vector<std::string> vExpected;
    for (const EFGenWindowMode eMode : {kFGenWindowFunctionGenerator, kFGenWindowPowerAmplifier,
                                        kFGenWindowFunctionGenerator, kFGenWindowHidden})
    {
        pWindow->SetMode(eMode);
        vExpected.push_back("orderWindowsAccordingToMode:" + std::to_string(eMode));
        EXPECT_EQ(pWindow->m_eMode, eMode);
    }
    // The controller must be asked once per mode change, in the same order, including the return
    // to a face shown before.
    EXPECT_EQ(pWindow->Controller()->Orders(), vExpected);
    pWindow->OnClose();
    // Passing false looks the window up without creating one, so getting the same pointer proves
    // that it survived the close.
    EXPECT_EQ(m_pSource->TPGetFGenWindow(false), pWindow) << "closing only hides it";
}

// The unit stops answering while the window plays: the source goes, and the window ends cleanly.
TEST_F(GFunctionGeneratorWindowTest, AWindowWhoseSourceIsLostSendsNothingMoreAndSaysSoOnce)
{
    W* pWindow = Window(kFGenWindowFunctionGenerator);
    // Taken while the source exists, since the lookup at the end needs the ID after the source is
    // gone.
    const uint64_t nSourceID = m_pSource->GetID();
    pWindow->OnFGENPlayChannelL();
    Sent();
    // Silenced after the left channel has started, so the failure comes in the middle of play. The
    // generator still logs a command that it does not answer, which is why the pause shows up
    // below.
    m_pGenerator->SetSilent(true);
    StTraceCapture traces;
    pWindow->OnFGENPlayChannelR();
    // The pause failed; nothing after it was sent.
    EXPECT_EQ(Sent(), std::vector<std::string>{"pause"});
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(pWindow->m_bSourceLost);
    // An assertion, because the next line reads the first alert and would be out of range without
    // one.
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(m_vAlerts[0], QBXResourceStrings::StringValueForKey(L"IDSX_TP_FGEN_SOURCE_GONE"));
    EXPECT_EQ(pWindow->Controller()->FrontFace(), "");
    // Whatever the user does next reaches no unit and asks nothing more.
    pWindow->OnFGENPlayChannelL();
    pWindow->OnFGENLinkToggle();
    pWindow->SetMode(kFGenWindowPowerAmplifier);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_vAlerts.size(), 1u);
    // The posted deletion takes the source and its window.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nSourceID, false), nullptr);
    // The pointer would dangle after the deletion. pWindow is just as dead from here on and must
    // not be used either.
    m_pSource = nullptr;
}
