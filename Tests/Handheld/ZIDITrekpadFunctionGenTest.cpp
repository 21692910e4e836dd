// The full-size unit's signal generator: channel records, their repairs when read back, the play state and
// its commands, and what a refusing or silent unit gives.
#include "FullSizeFixture.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Handheld/SFuncGenParams.h"
#include "Support/Simulated/GSimulatedFunctionGenerator.h"
#include "Support/StTraceCapture.h"

#include <array>

namespace
{
using Generator = GSimulatedFunctionGenerator;

// Copies the raw record into a std::array, which EXPECT_EQ can compare as a whole; two C arrays
// would compare as pointers. The copy runs to the end of m_Bytes without a check, so m_Bytes must
// hold no more than the 12 bytes of the result.
std::array<uint8_t, 12> Bytes(const tagHBIOSetFgenChannelParams& record)
{
    std::array<uint8_t, 12> bytes{};
    std::copy(std::begin(record.m_Bytes), std::end(record.m_Bytes), bytes.begin());
    return bytes;
}

SFuncGenParams Params(uint8_t nWaveform, int32_t nPhase, uint8_t nGain, double fFrequency, uint8_t nOffset)
{
    SFuncGenParams params;
    params.waveform = nWaveform;
    params.phase = nPhase;
    params.gain = nGain;
    params.frequency = fFrequency;
    params.offset = nOffset;
    return params;
}

// Each test talks to a real source object whose commands end up in the simulated generator. The
// tests look at both ends: what the source returns, traces or stores, and which bytes the
// generator recorded.
class ZIDITrekpadFunctionGenTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        // The cast gives null if the child found is of another class. The fatal assertion then
        // ends SetUp, and GoogleTest skips the test body, so tests can use m_pGenerator without
        // checking it.
        m_pGenerator = std::dynamic_pointer_cast<Generator>(m_pUnit->ChildOfType(11));
        ASSERT_NE(m_pGenerator, nullptr);
        // The window opens the generator's handle; the commands never do.
        ASSERT_NE(m_pSource->GetHBIOFuncGenDeviceHandle(true), nullptr);
    }
    void TearDown() override
    {
        // Queued messages are dropped while the source still exists. The generator is released
        // next, so that this fixture's share does not keep it alive once the base class takes the
        // rest down.
        GMessenger::ClearPendingMessages();
        m_pGenerator.reset();
        FullSizeFixture::TearDown();
    }
    // Gives the first byte of each recorded command, in the order received. That byte is the
    // command code; what follows it, such as the channel in {65, 1}, is left out. A recorded
    // command must not be empty, because front() is called on it.
    std::vector<uint8_t> Codes() const
    {
        std::vector<uint8_t> vCodes;
        for (const auto& vCommand : m_pGenerator->Commands())
            vCodes.push_back(vCommand.front());
        return vCodes;
    }

    std::shared_ptr<Generator> m_pGenerator;
};
} // namespace

// Checks both directions of the conversion. In the record, byte 1 is the waveform, 2 to 5 the
// phase, 6 the gain, 7 to 10 the frequency in millihertz and 11 the offset, with the lowest byte
// of each number first.
TEST(SFuncGenParamsTest, TheRecordCarriesWholeMillihertzAndLittleEndianNumbers)
{
    struct SCase
    {
        double fFrequency;
        std::array<uint8_t, 4> millihertz;
        double fReadBack;
    };
    // 440.0005 Hz is stored as 440000 millihertz, 0x06B6C0, hence C0 B6 06 00. The part below one
    // millihertz is lost, so it reads back as 440.0. In the same way 380.952380952 becomes 380952,
    // or 0x05D018, and reads back as 380.952.
    for (const SCase& c :
         {SCase{440.0005, {0xC0, 0xB6, 0x06, 0x00}, 440.0}, SCase{0.125, {125, 0, 0, 0}, 0.125},
          SCase{10000.0, {0x80, 0x96, 0x98, 0x00}, 10000.0},
          SCase{380.952380952, {0x18, 0xD0, 0x05, 0x00}, 380.952}})
    {
        tagHBIOSetFgenChannelParams record{};
        // Byte 0 is filled beforehand to show that ConvertTo leaves it alone. The channel goes
        // there, and SFuncGenParams does not carry one.
        record.m_Bytes[0] = 0xAA;
        Params(3, -1, 73, c.fFrequency, 251).ConvertTo(&record);
        EXPECT_EQ(Bytes(record),
                  (std::array<uint8_t, 12>{0xAA, 3, 0xFF, 0xFF, 0xFF, 0xFF, 73, c.millihertz[0],
                                           c.millihertz[1], c.millihertz[2], c.millihertz[3], 251}))
            << c.fFrequency;
        SFuncGenParams back;
        back.ConvertFrom(record);
        EXPECT_DOUBLE_EQ(back.frequency, c.fReadBack);
        EXPECT_EQ(back.phase, -1);
        EXPECT_EQ(back.waveform, 3);
        EXPECT_EQ(back.gain, 73);
        EXPECT_EQ(back.offset, 251);
    }
    tagHBIOSetFgenChannelParams record{};
    // A phase of -1 is FF in all four bytes and says nothing about their order. This value has
    // four different bytes, so 04 in byte 2 and 01 in byte 5 prove that the lowest comes first.
    Params(0, 0x01020304, 0, 1.0, 0).ConvertTo(&record);
    EXPECT_EQ(record.m_Bytes[2], 0x04);
    EXPECT_EQ(record.m_Bytes[5], 0x01);
}

TEST_F(ZIDITrekpadFunctionGenTest, APhaseIsSentOnlyWhenAskedForAndMinusOneOtherwise)
{
    const SFuncGenParams params = Params(2, 1234, 50, 440.0005, 3);
    // With the last argument false, the phase of 1234 in params is not sent and the record carries
    // -1, four FF bytes. With true, 1234 is 0x04D2 and goes out as D2 04 00 00.
    ASSERT_TRUE(m_pSource->TPFGenSetParams(params, 1, false));
    EXPECT_EQ(m_pGenerator->ChannelRecord(1),
              (Generator::Record{1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 50, 0xC0, 0xB6, 0x06, 0x00, 3}));
    ASSERT_TRUE(m_pSource->TPFGenSetParams(params, 0, true));
    EXPECT_EQ(m_pGenerator->ChannelRecord(0),
              (Generator::Record{0, 2, 0xD2, 0x04, 0x00, 0x00, 50, 0xC0, 0xB6, 0x06, 0x00, 3}));
    // The other channel is left as it was.
    EXPECT_EQ(m_pGenerator->ChannelRecord(1)[2], 0xFF);
}

// Each case puts a raw record into the generator and reads it through the source. Waveforms 6 and
// 7 come back as 0, a gain of 0 as 5 and a frequency of 0 as 440 Hz. The fields are repaired one
// by one: "Silent" loses its waveform but keeps gain 30 and its 1000 millihertz, 0x03E8, as 1 Hz.
TEST_F(ZIDITrekpadFunctionGenTest, ARecordReadBackIsRepairedWhereNoWindowWouldSetIt)
{
    struct SCase
    {
        const char* pName;
        Generator::Record record;
        uint8_t nWaveform;
        uint8_t nGain;
        double fFrequency;
    };
    for (const SCase& c :
         {SCase{"Nonsense", {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 5, 440.0},
          SCase{"Silent", {0, 6, 0, 0, 0, 0, 30, 0xE8, 0x03, 0, 0, 0}, 0, 30, 1.0},
          SCase{"SteadyLevelKept",
                {0, 5, 0xFF, 0xFF, 0xFF, 0xFF, 100, 0x18, 0xD0, 0x05, 0x00, 251},
                5,
                100,
                380.952},
          SCase{"Played", {0, 1, 0, 0, 0, 0, 100, 0x80, 0x96, 0x98, 0x00, 0}, 1, 100, 10000.0}})
    {
        m_pGenerator->SetChannelRecord(1, c.record);
        SFuncGenParams params;
        ASSERT_TRUE(m_pSource->TPFGenGetParams(&params, 1)) << c.pName;
        EXPECT_EQ(params.waveform, c.nWaveform) << c.pName;
        EXPECT_EQ(params.gain, c.nGain) << c.pName;
        EXPECT_DOUBLE_EQ(params.frequency, c.fFrequency) << c.pName;
    }
    EXPECT_EQ(m_pGenerator->Commands().back(), (std::vector<uint8_t>{65, 1}));
    // A short reply is traced; what it left out reads as zero and is repaired.
    m_pGenerator->SetChannelRecord(0, {0, 2, 0, 0, 0, 0, 50, 0x80, 0x96, 0x98, 0x00, 0});
    // Seven bytes reach up to the gain in byte 6, so waveform 2 and gain 50 arrive. The frequency
    // bytes are cut off and count as zero, which gives 440 Hz instead of the 10000 Hz stored in
    // the generator.
    m_pGenerator->SetReadReplyBytes(7);
    StTraceCapture traces;
    SFuncGenParams params;
    ASSERT_TRUE(m_pSource->TPFGenGetParams(&params, 0));
    EXPECT_EQ(traces.Count(L"*** fgen-get-params channel=0, short reply of 7 bytes"), 1u);
    EXPECT_EQ(params.waveform, 2);
    EXPECT_EQ(params.gain, 50);
    EXPECT_DOUBLE_EQ(params.frequency, 440.0);
    // A short reply is still an answer, so the source is not marked as in trouble.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadFunctionGenTest, StartPauseResumePauseResumeStopEndsStopped)
{
    struct SStep
    {
        bool (ZIDITrekpadSource::*pCommand)();
        EFGenPlayState eState;
        uint8_t nCode;
    };
    // The steps build on each other and must keep this order. After each one, the source's own
    // state and the last command are compared; the command must be the code byte alone, without a
    // channel.
    for (const SStep& step : {SStep{&ZIDITrekpadSource::TPFGenStart, kFGenPlayStatePlaying, 66},
                              SStep{&ZIDITrekpadSource::TPFGenPause, kFGenPlayStatePaused, 67},
                              SStep{&ZIDITrekpadSource::TPFGenResume, kFGenPlayStatePlaying, 68},
                              SStep{&ZIDITrekpadSource::TPFGenPause, kFGenPlayStatePaused, 67},
                              SStep{&ZIDITrekpadSource::TPFGenResume, kFGenPlayStatePlaying, 68},
                              SStep{&ZIDITrekpadSource::TPFGenStop, kFGenPlayStateStopped, 69}})
    {
        EXPECT_TRUE((m_pSource->*step.pCommand)()) << int(step.nCode);
        EXPECT_EQ(m_pSource->m_FGenPlayState.m_eCurrentState, step.eState) << int(step.nCode);
        EXPECT_EQ(m_pGenerator->Commands().back(), std::vector<uint8_t>{step.nCode});
    }
    // The loop looks at the state kept by the source. This looks at the generator's own, so the
    // two must agree at the end.
    EXPECT_EQ(m_pGenerator->PlayState(), Generator::kStopped);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

// A unit that refuses a record did answer: false, traced, and no trouble. A unit that does not answer, or a
// generator handle held elsewhere, is trouble.
TEST_F(ZIDITrekpadFunctionGenTest, ARefusedRecordIsFalseWithoutTroubleAndAFailedCommandIsTrouble)
{
    // Only the start of the message, so that it matches whichever command is named in the
    // brackets.
    const cppstring sSendFailed = L"*** Could not send command (";
    struct SCase
    {
        const char* pName;
        // arrange prepares the generator and act runs one command on the source. The first two
        // cases need no preparation, since the values sent, a gain of 150 or channel 2, are what
        // the generator refuses.
        std::function<void(Generator&)> arrange;
        std::function<bool(ZIDITrekpadSource&)> act;
        bool bTrouble;
        const wchar_t* pTrace;
    };
    const std::vector<SCase> vCases{
        {"GainAbove100", [](Generator&) {},
         [](ZIDITrekpadSource& s) { return s.TPFGenSetParams(Params(0, 0, 150, 440, 0), 0, false); }, false,
         L"*** fgen-set-params channel=0, err-resp=33 (refused)"},
        {"ChannelTwo", [](Generator&) {},
         [](ZIDITrekpadSource& s) { return s.TPFGenSetParams(Params(0, 0, 10, 440, 0), 2, false); }, false,
         L"*** fgen-set-params channel=2, err-resp=33 (refused)"},
        {"SetUnanswered", [](Generator& g) { g.FailOnce(64); },
         [](ZIDITrekpadSource& s) { return s.TPFGenSetParams(Params(0, 0, 10, 440, 0), 0, false); }, true,
         L"*** Could not send command (fgen-set-params). Device communication failed."},
        {"GetUnanswered", [](Generator& g) { g.FailOnce(65); },
         [](ZIDITrekpadSource& s)
         {
             SFuncGenParams params;
             return s.TPFGenGetParams(&params, 0);
         },
         true, L"*** Could not send command (fgen-get-params). Device communication failed."},
        {"StartUnanswered", [](Generator& g) { g.FailOnce(66); },
         [](ZIDITrekpadSource& s) { return s.TPFGenStart(); }, true,
         L"*** Could not send command (fgen-start). Device communication failed."},
        {"LockHeldElsewhere", [](Generator& g) { g.SetLockHeldElsewhere(true); },
         [](ZIDITrekpadSource& s) { return s.TPFGenStart(); }, true,
         L"*** Could not acquire lock on fgen handle (fgen-start)"},
    };
    for (const SCase& c : vCases)
    {
        // State, trouble flag and queued messages are reset for every case, so that nothing
        // carries over. It also gives the check after the loop its meaning: only the last case's
        // start can have moved the state from stopped to playing.
        m_pSource->m_FGenPlayState.m_eCurrentState = kFGenPlayStateStopped;
        m_pSource->m_bTroubleCommunicating.store(false);
        GMessenger::ClearPendingMessages();
        c.arrange(*m_pGenerator);
        StTraceCapture traces;
        EXPECT_FALSE(c.act(*m_pSource)) << c.pName;
        // Released straight after the command, so that the lock is free again whatever the checks
        // below find.
        m_pGenerator->SetLockHeldElsewhere(false);
        EXPECT_EQ(traces.Count(c.pTrace), 1u) << c.pName;
        EXPECT_EQ(m_pSource->m_bTroubleCommunicating.load(), c.bTrouble) << c.pName;
        // The case with the lock held traces twice: its own line about the lock and the general
        // line that the command could not be sent. A refusal gives no such line.
        EXPECT_EQ(traces.Count(sSendFailed), c.bTrouble ? 1u : 0u) << c.pName;
    }
    // The play state moved before the command, whatever its outcome.
    EXPECT_EQ(m_pSource->m_FGenPlayState.m_eCurrentState, kFGenPlayStatePlaying);
}

// Without a port the commands return false before they do anything. The play state stays stopped,
// unlike a start that fails on a connected unit, which leaves it at playing. Nothing is traced
// either.
TEST_F(ZIDITrekpadFunctionGenTest, ASourceWithoutAPortSendsNothing)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pOffline = new ZIDITrekpadOneSource(pServer);
    pServer->AddNewSource(pOffline);
    GPortRef none;
    pOffline->InitDevice(&none);
    StTraceCapture traces;
    SFuncGenParams params;
    EXPECT_FALSE(pOffline->TPFGenStart());
    EXPECT_FALSE(pOffline->TPFGenSetParams(params, 0, true));
    EXPECT_FALSE(pOffline->TPFGenGetParams(&params, 0));
    EXPECT_EQ(pOffline->m_FGenPlayState.m_eCurrentState, kFGenPlayStateStopped);
    EXPECT_EQ(traces.Count(L"fgen"), 0u);
    // The generator belongs to the connected unit from SetUp. An empty list shows that the offline
    // source did not reach it, and also that opening the handle in SetUp is not recorded as a
    // command.
    EXPECT_TRUE(m_pGenerator->Commands().empty());
    EXPECT_EQ(pOffline->GetHBIOFuncGenDeviceHandle(true), nullptr);
}

TEST_F(ZIDITrekpadFunctionGenTest, AUnitHasTheGeneratorFromTheMinimumVersionOn)
{
    StResourceText minimum(L"IDSX_TP_FGEN_MIN_VERSION", cppstring(L"1.4.0.0"));
    struct SCase
    {
        const wchar_t* pVersion;
        bool bSupported;
    };
    for (const SCase& c : {SCase{L"1.3.9.9", false}, SCase{L"1.4.0.0", true}, SCase{L"1.4.0.1", true},
                           SCase{L"2.0.0.0", true}, SCase{L"0.0.0.0", false}})
    {
        m_pSource->m_SystemVersion = GVersion(cppstring(c.pVersion));
        EXPECT_EQ(m_pSource->TPSupportsFunctionGenerator(), c.bSupported)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.pVersion);
    }
}

// With false, TPGetFGenWindow only looks for the window; with true, it makes one if there is none.
// The source owns the result, so a pointer obtained here is dead after TPDestroyFGenWindow.
TEST_F(ZIDITrekpadFunctionGenTest, TheSourceOwnsOneWindowMadeOnDemand)
{
    EXPECT_EQ(m_pSource->TPGetFGenWindow(false), nullptr);
    GFunctionGeneratorWindow* pWindow = m_pSource->TPGetFGenWindow(true);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(m_pSource->TPGetFGenWindow(true), pWindow);
    EXPECT_EQ(m_pSource->TPGetFGenWindow(false), pWindow);
    // The window read both channels on set-up.
    EXPECT_EQ(Codes(), (std::vector<uint8_t>{65, 65}));
    m_pSource->TPDestroyFGenWindow();
    EXPECT_EQ(m_pSource->TPGetFGenWindow(false), nullptr);
    // Destroying without a window must do no harm.
    m_pSource->TPDestroyFGenWindow();
    // A window left open goes with its source.
    ASSERT_NE(m_pSource->TPGetFGenWindow(true), nullptr);
}
