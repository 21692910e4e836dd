// Sensors on the handheld: set-up per sensor kind, auto-ID, zeroing, sensor memory and digital lines.
#include "Collection/ZIDICollectHandler.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "HandheldFixture.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace
{
using Bytes = std::vector<uint8_t>;

// Covers what the source does for the sensors plugged into a handheld: the commands that prepare a
// channel, identification, zeroing, sensor memory and digital lines. Most tests call the source
// and then compare the simulated unit's recorded commands byte for byte, so the list must hold
// nothing older when a test begins. The zeroing tests instead run on a virtual clock, feed the
// unit a signal or mute it, and look at how the sensor's calibration moved. They connect sensors
// through the manager, while the command tests add them directly to the source.
class ZIDITrekpadSensorsTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pSource = AddSource<ZIDITrekpadMiniSource>("mini");
        // Connecting sensors starts no live-readout worker: the tests read on their own thread.
        Manager()->m_bUserLiveReadouts = false;
        // Adding the source may leave commands behind, and the tests compare whole lists.
        m_pUnit->ClearCommands();
    }
    void TearDown() override
    {
        m_Clock.reset();
        HandheldFixture::TearDown();
    }
    ZIDISensor* Connected(const wchar_t* pIDName, uint64_t nChannel)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadMiniSource* m_pSource = nullptr;
    std::optional<StVirtualClock> m_Clock;
};

struct SSetupCase
{
    const char* pName;
    const wchar_t* pIDName;
    uint64_t nChannel;
    bool bX4;
    std::vector<Bytes> vCommands;
};

// A separate suite, so that the table's cases run on the same prepared unit as the plain tests.
class ZIDITrekpadSetupTest : public ZIDITrekpadSensorsTest, public ::testing::WithParamInterface<SSetupCase>
{
};

TEST_P(ZIDITrekpadSetupTest, EachSensorKindPreparesItsChannel)
{
    const SSetupCase& c = GetParam();
    ZIDISensor* pSensor = AddSensor(m_pSource, c.pIDName, c.nChannel);
    // Must come before SetupSensor, which chooses the mode byte by it: 4 for a rotary sensor, 5 in
    // X4 mode.
    pSensor->m_bX4Mode = c.bX4;
    m_pSource->SetupSensor(pSensor);
    EXPECT_EQ(m_pUnit->Commands(), c.vCommands);
}

// In these commands the byte after the command is the channel. The control unit sits on channel 2,
// yet its commands go to port 6; the heat pulser on 5 uses its own port. Both set the mode first
// and then their lines. A photogate needs no command at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadSetupTest,
    ::testing::Values(SSetupCase{"MotionDetector", L"MD", 5, false, {{0x29, 5, 3}}},
                      SSetupCase{"TenVoltProbe", L"VP", 1, false, {{0x21, 1, 4}}},
                      SSetupCase{"FiveVoltProbe", L"TMP", 2, false, {{0x21, 2, 0}}},
                      SSetupCase{"Rotary", L"RMS", 5, false, {{0x29, 5, 4}}},
                      SSetupCase{"RotaryInX4Mode", L"RMS", 6, true, {{0x29, 6, 5}}},
                      SSetupCase{"Counter", L"QDC", 6, false, {{0x29, 6, 2}}},
                      SSetupCase{"HeatPulserOnPort5",
                                 L"HP",
                                 5,
                                 false,
                                 {{0x29, 5, 6}, {0x39, 5, 0x0F, 0, 0}, {0x37, 5, 0x0F, 0, 0}}},
                      SSetupCase{"ControlUnitElsewhere",
                                 L"SWB",
                                 2,
                                 false,
                                 {{0x29, 6, 6}, {0x39, 6, 0x0F, 0, 0}, {0x37, 6, 0x0F, 0, 0}}},
                      SSetupCase{"Photogate", L"QPG", 5, false, {}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDITrekpadSensorsTest, RotarySensorsAreSetUpAgainBeforeEveryCollectionAndOneFailureIsReported)
{
    AddSensor(m_pSource, L"RMS", 5)->m_bX4Mode = true;
    AddSensor(m_pSource, L"ENC", 6)->m_bX4Mode = false;
    AddSensor(m_pSource, L"VP", 1);
    EXPECT_TRUE(m_pSource->SetupSensorsBeforeCollection());
    // The probe is absent: this pass repeats the set-up of the rotary sensors alone. The modes
    // follow the flags, 5 for X4 and 4 without.
    EXPECT_EQ(m_pUnit->Commands(), (std::vector<Bytes>{{0x29, 5, 5}, {0x29, 6, 4}}));
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x29);
    StTraceCapture traces;
    EXPECT_FALSE(m_pSource->SetupSensorsBeforeCollection());
    // Two messages show that the second sensor is still tried after the first has failed. The
    // single false result covers both.
    EXPECT_EQ(traces.Count(L"Error sending HBIO_CMD_ID_SET_SAMPLING_MODE on: "), 2u);
}

TEST_F(ZIDITrekpadSensorsTest, DigitalLinesAndDeferredCommandsSetTheirPortsBytes)
{
    // Here the high byte is sent too: 0x0301 goes out as 0x03, 0x01. The plain call on the next
    // line sends just the low byte, 0x34 of 0x1234, after a fixed 0x0F.
    EXPECT_EQ(m_pSource->SetDigitalOutLinesSWB(6, 0x0301), 0);
    EXPECT_EQ(m_pSource->SetDigitalOutLines(5, 0x1234), 0);
    SDeferredCommand on;
    on.m_nKind = ZIDISource::kCommandPowerOn;
    on.m_nChannelIndex = 5;
    m_pSource->ProcessDeferredCommand(on);
    // Copied from the first command to keep its channel; just the kind changes.
    SDeferredCommand off = on;
    off.m_nKind = ZIDISource::kCommandPowerOff;
    m_pSource->ProcessDeferredCommand(off);
    SDeferredCommand lines = on;
    lines.m_nKind = ZIDISource::kCommandLineConfiguration;
    // The low byte, 0x05, is the one that appears as the value in the last command.
    lines.m_nValue = 0x0F05;
    m_pSource->ProcessDeferredCommand(lines);
    EXPECT_EQ(m_pUnit->Commands(), (std::vector<Bytes>{{0x39, 6, 0x03, 0x01, 0},
                                                       {0x39, 5, 0x0F, 0x34, 0},
                                                       {0x39, 5, 0x0F, 2, 0},
                                                       {0x39, 5, 0x0F, 0, 0},
                                                       {0x39, 5, 0x0F, 0x05, 0}}));
}

TEST_F(ZIDITrekpadSensorsTest, AutoIDReadsEachChannelAndSkipsBuiltInsThatAreNotEnabled)
{
    m_pUnit->SetAutoID(1, 2);
    // Both channels report the same ID, 2, but it means a voltage probe on analog channel 1 and a
    // motion detector on digital channel 5. The lookup has to take the kind of channel into
    // account.
    m_pUnit->SetAutoID(5, 2);
    int32_t nAutoID = -1;
    EXPECT_TRUE(m_pSource->QueryChannelForID(1, &nAutoID));
    EXPECT_EQ(nAutoID, 2);
    EXPECT_FALSE(m_pSource->QueryChannelForID(3, &nAutoID));
    // The output is set to 0 when nothing is found, so neither the starting -1 nor the previous 2
    // is left in it.
    EXPECT_EQ(nAutoID, 0);
    // Channels 7 and 8 are the built-in ones. They report their IDs without having been given any
    // by this test.
    EXPECT_TRUE(m_pSource->QueryChannelForID(7, &nAutoID));
    EXPECT_EQ(nAutoID, 110);
    EXPECT_TRUE(m_pSource->QueryChannelForID(8, &nAutoID));
    EXPECT_EQ(nAutoID, 111);

    std::vector<ZUZEChannelSensor> vChannels;
    m_pSource->AutoIDAllChannels(&vChannels, false);
    // Channels 1 to 6 each get an entry even when empty, so entry n belongs to channel n + 1. The
    // built-in channels are left out because they are not enabled.
    ASSERT_EQ(vChannels.size(), 6u);
    EXPECT_EQ(vChannels[0].m_nChannel, 1u);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, L"VP");
    EXPECT_EQ(vChannels[4].m_sSensorIDName, L"MD");
    EXPECT_EQ(vChannels[1].m_sSensorIDName, L"");
    m_pSource->AutoIDAllBuiltInSensors(&vChannels);
    // The built-in sensors are appended after the six entries, which stay in place.
    ASSERT_EQ(vChannels.size(), 8u);
    EXPECT_EQ(vChannels[6].m_nAutoIDValue, 110);
    EXPECT_EQ(vChannels[7].m_nAutoIDValue, 111);
}

TEST_F(ZIDITrekpadSensorsTest, AnAutoIDReplyOfTheWrongLengthIsTrouble)
{
    m_pUnit->SetAutoID(1, 2);
    m_pUnit->SetFault(GSimulatedHandheld::kFaultShortReply);
    int32_t nAutoID = -1;
    EXPECT_FALSE(m_pSource->QueryChannelForID(1, &nAutoID));
    EXPECT_EQ(nAutoID, 0);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    // One entry is put in beforehand, so the empty result shows that a failed pass also drops what
    // the caller had.
    std::vector<ZUZEChannelSensor> vChannels{{}};
    m_pSource->AutoIDAllChannels(&vChannels, false);
    EXPECT_TRUE(vChannels.empty());
}

TEST_F(ZIDITrekpadSensorsTest, SensorMemoryIsWrittenAndReadInBlocksOf128Bytes)
{
    std::array<uint8_t, 128> block{};
    // Multiples of 3, cut to a byte, differ for all 128 positions, so a shifted or swapped byte
    // cannot go unnoticed.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 3);
    ASSERT_EQ(m_pSource->RUDWriteSensorDDSMemoryBlock(2, block.data(), nullptr, -1), 0);
    EXPECT_EQ(m_pUnit->Memory(2), block);
    // The whole block travels in one command: seven bytes that end with the length, 128, and then
    // the data.
    Bytes vWrite{0x26, 2, 0, 0, 0, 0, 128};
    vWrite.insert(vWrite.end(), block.begin(), block.end());
    EXPECT_EQ(m_pUnit->Commands().back(), vWrite);

    std::array<uint8_t, 128> read{};
    ASSERT_EQ(m_pSource->RUDReadSensorDDSMemoryBlock(2, read.data(), -1), 0);
    EXPECT_EQ(read, block);
    EXPECT_EQ(m_pUnit->Commands().back(), (Bytes{0x27, 2, 0, 0, 0, 0, 128, 0}));
}

TEST_F(ZIDITrekpadSensorsTest, ZeroingAveragesEveryValueAndZeroesTheSensor)
{
    m_Clock.emplace();
    ZIDISensor* pProbe = Connected(L"VP", 1);
    // Values alternate between 3000 and 3010, so the mean is 3005 when both occur equally often.
    // Zeroing on a single value would miss it by 5.
    m_pUnit->SetSignal([](int8_t, uint64_t n) { return static_cast<int32_t>(3000 + (n % 2) * 10); });
    m_pSource->RUDZeroSensors({1});
    const double fVolts = m_pSource->ConvertToVoltage(1, 3005, kProbeTypeAnalog10V, true);
    EXPECT_NEAR(pProbe->CalibrateData(fVolts), 0.0, 1e-9);
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.02, 1e-12);
    // Zeroing starts the unit measuring for itself and must stop it again.
    EXPECT_FALSE(m_pUnit->IsMeasuring());
}

TEST_F(ZIDITrekpadSensorsTest, ZeroingSumsInSixtyFourBits)
{
    m_Clock.emplace();
    // The tunables ask for a thousand points; the shorter period keeps that to one second of
    // virtual time.
    StResourceText points(L"IDSX_TREKPAD_ZERO_NUM_POINTS", cppstring(L"1000"));
    StResourceText period(L"IDSX_TREKPAD_ZERO_PERIOD", cppstring(L"0.001"));
    ZIDISensor* pProbe = Connected(L"VP", 1);
    m_pUnit->SetSignal([](int8_t, uint64_t) { return INT_MAX - 1; });
    m_pSource->RUDZeroSensors({1});
    // A 32-bit sum of a thousand such values would have wrapped to a negative mean.
    EXPECT_NEAR(pProbe->CalibrateData(m_pSource->ConvertToVoltage(1, INT_MAX - 1, kProbeTypeAnalog10V, true)), 0.0,
                1e-3);
}

TEST_F(ZIDITrekpadSensorsTest, AMotionDetectorZeroesOnFivePointsWithinHalfASecond)
{
    m_Clock.emplace();
    // The probe is not zeroed. It is here so that the base period can be read from channel 1.
    Connected(L"VP", 1);
    Connected(L"MD", 5);
    // With no values coming, the wait runs to its limit, which is what the test measures.
    m_pUnit->SetMuted(true);
    StTraceCapture traces;
    const uint32_t nBefore = GTimeUtils::OSGetTimeStamp();
    m_pSource->RUDZeroSensors({5});
    // Zeroing a motion detector uses 0.05 s, where the probe above was zeroed at 0.02 s. Five such
    // points take 0.25 s, half of the wait allowed.
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.05, 1e-12);
    EXPECT_GE(GTimeUtils::OSGetTimeStamp() - nBefore, 500u);
    EXPECT_LT(GTimeUtils::OSGetTimeStamp() - nBefore, 520u);
    EXPECT_FALSE(m_pUnit->IsMeasuring());
}

TEST_F(ZIDITrekpadSensorsTest, ZeroingWhenNothingArrivesChangesNoSensor)
{
    m_Clock.emplace();
    ZIDISensor* pProbe = Connected(L"VP", 1);
    // Kept for an exact comparison: a mean taken over no values must not reach the calibration.
    const double fBefore = pProbe->CalibrateData(1.0);
    m_pUnit->SetMuted(true);
    m_pSource->RUDZeroSensors({1});
    EXPECT_DOUBLE_EQ(pProbe->CalibrateData(1.0), fBefore);
    EXPECT_FALSE(m_pUnit->IsMeasuring());
    // Unlike a live readout, zeroing that gets no values gives up without marking the unit as in
    // trouble.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}
} // namespace
