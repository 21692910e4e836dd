// What the older interface's source does to its sensors, against the simulated unit on both transports.
#include "App/Services/GProgressMonitor.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Support/StTraceCapture.h"

#include <cmath>

namespace
{
// Runs the source's sensor operations against the simulated unit, once for each transport. A test
// first prepares the unit with live values, auto-IDs, sensor memory or a number of replies to
// drop, then calls the source and checks both its results and the commands the unit saw. Replies
// are dropped only after connecting, so that the connection itself gets its answers. The motion
// tests at the end are plain calculations and need no unit.
class BenchlinkSensorTest : public BenchlinkTransportTest
{
protected:
    // The unit gets its live value and auto-ID before Connect, so that they are in place when the
    // source looks for its sensors. GoogleTest's ASSERT macros need a function returning void, so
    // a failed connection is only noted here and the null source returned; each caller has to
    // assert on it.
    ZIDIBenchlinkSource* ConnectWithVoltage()
    {
        m_Unit.SetLiveValue(1, 2.0);
        m_Unit.SetAutoID(5, 2);
        ZIDIBenchlinkSource* pSource = Connect(GetParam());
        EXPECT_NE(pSource, nullptr);
        if (pSource != nullptr)
        {
            EXPECT_NE(SensorOn(pSource, 1), nullptr);
        }
        return pSource;
    }
};

TEST_P(BenchlinkSensorTest, AutoIDAskedOfAllChannelsAtOnceNamesWhatTheCatalogueKnows)
{
    ZIDIBenchlinkSource* pSource = MakeSource(GetParam());
    ASSERT_EQ(pSource->OpenDevice(nullptr), 0);
    m_Unit.SetAutoID(1, 20);
    std::vector<ZUZEChannelSensor> vFound;
    pSource->AutoIDAllChannels(&vFound, false);
    // The list has one entry for each of the six channels, and the entry at index i belongs to
    // channel i + 1.
    ASSERT_EQ(vFound.size(), 6u);
    EXPECT_EQ(vFound[0].m_nAutoIDValue, 20);
    EXPECT_EQ(vFound[0].m_sSensorIDName, L"PH");
    for (std::size_t i = 1; i < 6; ++i)
    {
        EXPECT_EQ(vFound[i].m_nChannel, i + 1);
        EXPECT_EQ(vFound[i].m_nAutoIDValue, 0);
    }
    // A reply of five numbers leaves every channel unidentified.
    m_Unit.SetAutoIDAllCount(5);
    // vFound still holds the six entries of the first call, so this also shows that a reply of the
    // wrong length clears the old result.
    pSource->AutoIDAllChannels(&vFound, false);
    EXPECT_TRUE(vFound.empty());
}

TEST_P(BenchlinkSensorTest, OneChannelsAutoIDAndTheScanForActiveChannels)
{
    m_Unit.SetAutoID(1, 0);
    m_Unit.SetAutoID(5, 3);
    ZIDIBenchlinkSource* pSource = MakeSource(GetParam());
    ASSERT_EQ(pSource->OpenDevice(nullptr), 0);
    int32_t nID = -1;
    EXPECT_TRUE(pSource->QueryChannelForID(5, &nID));
    EXPECT_EQ(nID, 3);
    // An auto-ID of 0 means nothing is plugged in, so channel 1 is left out and channel 5 with its
    // 3 is listed.
    EXPECT_EQ(pSource->ScanForActiveChannels(), std::vector<uint64_t>{5});
    m_Unit.SetSilent(true);
    EXPECT_TRUE(pSource->ScanForActiveChannels().empty()) << "a channel that never answers fails the scan";
    EXPECT_FALSE(pSource->QueryChannelForID(5, &nID));
}

// Mended: a request that gets no answer is no reading, so only the answers are averaged.
TEST_P(BenchlinkSensorTest, ALiveReadingAveragesOnlyTheAnswers)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    // Of three requests the first gets no answer. The two answers of 2.0 average to 2.0, whereas
    // counting the lost one as 0 would give 4 / 3.
    m_Unit.SetLiveRepliesToDrop(1);
    double fValue = 0;
    pSource->ReadChannelInputValue(1, &fValue, 3);
    EXPECT_DOUBLE_EQ(fValue, 2.0);
}

// Mended: no answer at all is NaN, never a valid 0.
TEST_P(BenchlinkSensorTest, ALiveReadingWithoutAnyAnswerIsNoReading)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    m_Unit.SetLiveRepliesToDrop(2);
    double fValue = 0;
    pSource->ReadChannelInputValue(1, &fValue, 2);
    EXPECT_TRUE(std::isnan(fValue));
    // Far more drops than the calls below can use up. QueryForLiveData both returns false and
    // writes NaN, so a caller who ignores the result still gets no number.
    m_Unit.SetLiveRepliesToDrop(1000);
    EXPECT_FALSE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
    pSource->ReadChannelInputValue(3, &fValue, 1);
    EXPECT_TRUE(std::isnan(fValue)) << "no sensor on the channel";
}

// Mended: each channel's mean is over its own readings; one without any keeps its zero.
TEST_P(BenchlinkSensorTest, ZeroingDividesByTheReadingsThatCame)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pSensor = SensorOn(pSource, 1);
    const double fBefore = pSensor->CalibrateData(2.0);
    // If 2.0 already calibrated to 0, the check after the zeroing would prove nothing.
    ASSERT_NE(fBefore, 0.0);
    // Four replies are lost and the readings that do come are all 2.0, so their mean is 2.0 and
    // calibrates to 0. Dividing by the number of requests instead would give a smaller mean and
    // leave a remainder.
    m_Unit.SetLiveRepliesToDrop(4);
    pSource->RUDZeroSensors({1});
    EXPECT_NEAR(pSensor->CalibrateData(2.0), 0.0, 1e-9);

    ZIDISensor* pOther = SensorOn(pSource, 5);
    ASSERT_NE(pOther, nullptr);
    const double fOtherBefore = pOther->CalibrateData(1000);
    StTraceCapture trace;
    m_Unit.SetLiveRepliesToDrop(1000);
    // With no reading at all the mean would be 0 divided by 0, and a NaN zero would spoil each
    // later value. The calibration stays as it was and the trace tells which channel got nothing.
    pSource->RUDZeroSensors({5});
    EXPECT_DOUBLE_EQ(pOther->CalibrateData(1000), fOtherBefore);
    EXPECT_EQ(trace.Count(L"No readings to zero channel 5"), 1u);
}

TEST_P(BenchlinkSensorTest, SensorMemoryIsReadInOneReplyAndWrittenInSixteenBlocks)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    std::array<uint8_t, 128> record{};
    // The bytes run from 255 down to 128, all different, so a misplaced one would show, and all
    // above 127, so a signed conversion would too.
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(255 - i);
    m_Unit.SetSensorMemory(1, record);
    std::array<uint8_t, 128> read{};
    EXPECT_EQ(pSource->RUDReadSensorDDSMemoryBlock(1, read.data(), 0), 0);
    EXPECT_EQ(read, record);
    // The -1 in place of a block number asks for all 128 bytes in a single reply.
    EXPECT_TRUE(m_Unit.SawCommand("s{110,1,-1}"));

    // Clears the record of commands, so that the reset searched for below is the one sent by the
    // write.
    m_Unit.ClearCommands();
    GProgressMonitor monitor(false);
    std::array<uint8_t, 128> written = record;
    written[0] = 7;
    EXPECT_EQ(pSource->RUDWriteSensorDDSMemoryBlock(1, written.data(), &monitor, 0), 0);
    EXPECT_EQ(m_Unit.SensorMemory(1), written);
    EXPECT_EQ(monitor.GetMonitorProgress(), 99u);
    const std::vector<std::string> vCommands = m_Unit.Commands();
    const auto itReset = std::find(vCommands.begin(), vCommands.end(), "s{0}");
    ASSERT_NE(itReset, vCommands.end());
    // After the reset: the set-up, sixteen blocks and the two set-ups that close the write.
    ASSERT_GE(vCommands.end() - itReset, 20);
    EXPECT_EQ(itReset[1], "s{1,1,1}");
    // A block command carries the channel, the block number and eight bytes; sixteen of them make
    // the 128. The first byte is the 7 changed above.
    EXPECT_EQ(itReset[2], "s{111,1,0,7,254,253,252,251,250,249,248}");
    // Block 15 is the last and stands at 2 + 15 = 17 after the reset. Finding the text at position
    // 0 checks that the command starts with it.
    EXPECT_EQ(itReset[17].rfind("s{111,1,15,", 0), 0u);
    EXPECT_EQ(itReset[18], "s{1,1,1}");
    EXPECT_EQ(itReset[19], "s{1,1,14}");
}

// Values that are no auto-ID or no byte are never cast: the reply counts as none.
TEST_P(BenchlinkSensorTest, RepliesHoldingNoIDOrNoByteIdentifyAndReadNothing)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    std::vector<double> vMemory(128, 7);
    // 256 is one more than a byte can hold; a cast would turn it into 0 and pass off a damaged
    // block as a good one.
    vMemory[5] = 256;
    // The hook is set after connecting, so the connection gets ordinary replies. It returns true
    // for the two commands it answers itself and false for the others, which are left to the
    // simulated unit.
    m_Unit.SetLabUnitHook(
        [&](const std::vector<double>& vCommand, const std::string&, std::string* pReply)
        {
            if (vCommand == std::vector<double>{80, 0})
                *pReply = SimulatedBenchlink::TextBlock({std::nan(""), 0, 0, 0, 0, 0});
            else if (vCommand == std::vector<double>{110, 1, -1})
                *pReply = SimulatedBenchlink::TextBlock(vMemory);
            else
                return false;
            return true;
        });
    std::vector<ZUZEChannelSensor> vFound;
    pSource->AutoIDAllChannels(&vFound, false);
    EXPECT_TRUE(vFound.empty());
    std::array<uint8_t, 128> read{};
    EXPECT_EQ(pSource->RUDReadSensorDDSMemoryBlock(1, read.data(), 0), -1);
    EXPECT_EQ(read, (std::array<uint8_t, 128>{})) << "nothing of the block taken";
    // The hook refers to vMemory, a local of this test, so it is removed before that goes out of
    // scope.
    m_Unit.SetLabUnitHook(nullptr);
}

TEST_P(BenchlinkSensorTest, OutputsAndTheMotionDetectorsUndersampling)
{
    ZIDIBenchlinkSource* pSource = ConnectWithVoltage();
    ASSERT_NE(pSource, nullptr);
    pSource->m_AnalogOut.m_nWaveform = 1;
    pSource->m_AnalogOut.m_fFrequency = 10;
    pSource->m_AnalogOut.m_fAmplitude = 1.2;
    pSource->DoAnalogOut();
    EXPECT_TRUE(pSource->m_bAnalogOutputActive);
    EXPECT_TRUE(m_Unit.SawCommand("s{401,1,500,0,100}"));
    pSource->StopAnalogOut();
    EXPECT_FALSE(pSource->m_bAnalogOutputActive);
    EXPECT_TRUE(m_Unit.SawCommand("s{401,0,0,0,1000}"));

    ZIDISensor* pMotion = SensorOn(pSource, 5);
    ASSERT_NE(pMotion, nullptr);
    // Starts as true, so that the call with a factor of 1 can be seen to clear it.
    pMotion->m_bMDUnderSample = true;
    pSource->SetMDUnderSampleForChannelIndex(5, 1);
    EXPECT_FALSE(pMotion->m_bMDUnderSample);
    // Command 106 addresses channel 5 as 11, not by its plain channel number.
    EXPECT_TRUE(m_Unit.SawCommand("s{106,11,1}"));
    // Channel 1 holds the voltage sensor, so the request is passed over without a command.
    pSource->SetMDUnderSampleForChannelIndex(1, 3);
    EXPECT_FALSE(m_Unit.SawCommand("s{106,1,3}")) << "not a motion detector";
}

INSTANTIATE_TEST_SUITE_P(Transports, BenchlinkSensorTest,
                         testing::Values(EBenchlinkTransport::kSerial, EBenchlinkTransport::kUSB),
                         TransportName);

// Sound travels faster in warmer air, so the same echo means a longer distance: a reading of 1
// becomes 1.0489 at 26.37 degrees and 1.06705085 ten degrees higher.
TEST(BenchlinkMotionTest, TheRoomTemperatureCorrectsTheDistance)
{
    EXPECT_NEAR(ZIDIBenchlinkSource::CorrectMotionDetectorReading(1.0, 26.37), 1.0489, 1e-12);
    EXPECT_NEAR(ZIDIBenchlinkSource::CorrectMotionDetectorReading(1.0, 36.37), 1.06705085, 1e-12);
}

TEST(BenchlinkMotionTest, EchoTicksAreCalibratedAsSecondsOfOnePointSixMicroseconds)
{
    ZUZECalibrationRecord record;
    record.EquationType = kEquationMotion;
    ZIDIDataCalibMotionBenchlink benchlink(record);
    ZIDIDataCalibMotion plain(record);
    const double fValue = benchlink.CalibrateData(1000, false, 0);
    // 1000 ticks of 1.6 microseconds are 0.0016 s, the value the plain motion calibration expects,
    // so both must give the same distance.
    EXPECT_DOUBLE_EQ(fValue, plain.CalibrateData(0.0016, false, 0));
    // The way back ends in ticks again, 1000 and not 0.0016, so the two directions undo each
    // other.
    EXPECT_NEAR(benchlink.UnCalibrateData(kProbeTypeMD, fValue, false, 0), 1000, 1e-6);
    // An echo the stream has rejected arrives as NaN and has to stay NaN, not turn into a
    // distance.
    EXPECT_TRUE(std::isnan(benchlink.CalibrateData(std::nan(""), false, 0)));
}
} // namespace
