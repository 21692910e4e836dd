// The older interface's sampling limits and the collect handler each run gets, from the sensors on an
// unconnected source and the collection settings.
#include "Base/GTextUtils.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerDigitalRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerSlowRT.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Support/StTraceCapture.h"

#include <cmath>

namespace
{
// Supplies an unconnected source and helpers that place sensors and write the collection settings
// directly, so each limit can be tested without a run.
class BenchlinkCollectModeTest : public BenchlinkUnitTest
{
protected:
    void SetUp() override
    {
        BenchlinkUnitTest::SetUp();
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIBenchlinkSource(nullptr);
        pServer->AddNewSource(m_pSource);
        m_pSource->m_PortRef.m_ePortType = kPortTypeSerial;
    }
    // A failed ASSERT here leaves this helper but not the calling test, which goes on without the
    // sensor.
    void Put(uint64_t nChannel, const wchar_t* pIDName)
    {
        ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), nChannel, pIDName)) << pIDName;
    }
    GCollectionRecord* Record() const { return Manager()->GetCollectionRecord(true); }
    // Resets the mode to time based, so a test that wants another mode has to set it after this
    // call. The sample count is derived from interval and duration and is therefore computed last.
    void Timing(double fDeltaT, double fDuration, bool bAtZero = true)
    {
        Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
        Record()->m_bSampleAtTimeZero = bAtZero;
        Record()->m_bTriggerEnabled = false;
        Record()->m_fDeltaT = fDeltaT;
        Record()->m_fMaxDuration = fDuration;
        Record()->ComputeNumSamples();
    }
    ZIDIBenchlinkSource* m_pSource = nullptr;
};

TEST_F(BenchlinkCollectModeTest, FastestIntervalsFollowTheSensorsAndTheRunsLength)
{
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(10, true, false), 2e-05) << "no sensors";
    Put(1, L"TMP");
    // 12286 points for 10 s.
    const double fOne = Benchlink::GetAllowableDeltaT(10.0 / 12286);
    // Rounding to an allowed interval may go down, and then 12286 points no longer cover the run.
    // If fOne were 0.0008, they would span 9.83 s, so one more step of 0.0001 would be needed.
    const double fExpected = 12286 * fOne < 10 ? fOne + 0.0001 : fOne;
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(10, true, false), fExpected);
    // Storing 100 s in 12286 points would take about 8 ms per point, slower than the 4 ms that
    // real time manages, so 4 ms is the answer.
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(100, true, false), 0.004);
    Put(2, L"TMP");
    Put(3, L"TMP");
    // Three analog channels over 1 s without the point at zero: 4095 points, and at least 0.3 ms.
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(1, false, false), 0.0003);
}

TEST_F(BenchlinkCollectModeTest, MotionDetectorsAloneNeedTwentyMilliseconds)
{
    Put(5, L"MD");
    Put(6, L"MD");
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(10, true, false), 0.02);
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(100, true, false), 0.004);
}

// One run: the sensors by channel, the mode and interval chosen, and the collection mode that
// should follow from them.
struct SModeCase
{
    const char* pName;
    std::vector<std::pair<uint64_t, const wchar_t*>> vSensors;
    EUserCollectMode eMode;
    double fDeltaT;
    ZIDIBenchlinkSource::ECollectMode eExpected;
};

class BenchlinkModeChoiceTest : public BenchlinkCollectModeTest, public testing::WithParamInterface<SModeCase>
{
};

TEST_P(BenchlinkModeChoiceTest, PicksTheHandlerOfTheRun)
{
    for (const auto& [nChannel, pIDName] : GetParam().vSensors)
        Put(nChannel, pIDName);
    Timing(GetParam().fDeltaT, 1);
    // Set after Timing, which would otherwise put the mode back to time based.
    Record()->m_eUserCollectMode = GetParam().eMode;
    // The computed mode and the handler created are checked separately, since they have to agree.
    EXPECT_EQ(m_pSource->ComputeCollectMode(), GetParam().eExpected);
    m_pSource->RUDCreateCollectHandler();
    ZIDICollectHandler* pHandler = m_pSource->RUDGetFirstCollectHandlerPtr();
    // The cast gives null for a handler of the wrong class and also when no handler was created,
    // so either one fails the case.
    switch (GetParam().eExpected)
    {
    case ZIDIBenchlinkSource::kCollectModeSlowRT:
        EXPECT_NE(dynamic_cast<ZIDICollectHandlerSlowRT*>(pHandler), nullptr);
        break;
    case ZIDIBenchlinkSource::kCollectModeRT:
        EXPECT_NE(dynamic_cast<ZIDICollectHandlerRT*>(pHandler), nullptr);
        break;
    case ZIDIBenchlinkSource::kCollectModeNRT:
        EXPECT_NE(dynamic_cast<ZIDICollectHandlerNRT*>(pHandler), nullptr);
        break;
    case ZIDIBenchlinkSource::kCollectModeDigitalRT:
        EXPECT_NE(dynamic_cast<ZIDICollectHandlerDigitalRT*>(pHandler), nullptr);
        break;
    }
}

using S = ZIDIBenchlinkSource;
// The cases sit on or near the limits. A temperature probe is stored below 4 ms, runs in real time
// up to 0.49 s and goes to the slow handler from 0.5 s. The carbon dioxide probe is still in real
// time at 2 s. A photogate selects digital real time whatever the interval of 1 s would suggest,
// and events with entry stay in real time even at 2 s.
INSTANTIATE_TEST_SUITE_P(
    Modes, BenchlinkModeChoiceTest,
    testing::Values(
        SModeCase{"Photogate", {{5, L"QPG"}}, kUserCollectModeTimeBased, 1.0, S::kCollectModeDigitalRT},
        SModeCase{"MotionAlone", {{5, L"MD"}}, kUserCollectModeTimeBased, 0.05, S::kCollectModeRT},
        SModeCase{
            "SlowFromHalfASecond", {{1, L"TMP"}}, kUserCollectModeTimeBased, 0.5, S::kCollectModeSlowRT},
        SModeCase{"RealTimeBelow", {{1, L"TMP"}}, kUserCollectModeTimeBased, 0.49, S::kCollectModeRT},
        SModeCase{"StoredBelowFourMilliseconds",
                  {{1, L"TMP"}},
                  kUserCollectModeTimeBased,
                  0.002,
                  S::kCollectModeNRT},
        SModeCase{"CarbonDioxideRealTimeBelowFourSeconds",
                  {{1, L"CO2"}},
                  kUserCollectModeTimeBased,
                  2,
                  S::kCollectModeRT},
        SModeCase{
            "DigitalEvents", {{1, L"TMP"}}, kUserCollectModeDigitalEvents, 0.5, S::kCollectModeDigitalRT},
        SModeCase{"EventsWithEntry", {{1, L"TMP"}}, kUserCollectModeEventsWithEntry, 2, S::kCollectModeRT}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkCollectModeTest, OversamplingFactorsAndTheLimitsOfStoredRuns)
{
    // The factors fit one reading every 10 ms, kept between 1 and 1000: 0.5 s gives 50, 20 s would
    // give 2000 and is capped, and 5 ms or 1 ms can't go below 1.
    const std::pair<double, uint64_t> kFactors[] = {{0.005, 1}, {0.5, 50}, {20, 1000}, {0.001, 1}};
    for (const auto& [fDeltaT, nFactor] : kFactors)
        EXPECT_EQ(m_pSource->ComputeOversampleFactorFromDelta(fDeltaT), nFactor) << fDeltaT;
    // The limit itself still counts as real time; a stored run is forced strictly below 4 ms.
    EXPECT_TRUE(m_pSource->IsDeltaTForceNRT(0.0039));
    EXPECT_FALSE(m_pSource->IsDeltaTForceNRT(0.004));
    EXPECT_EQ(m_pSource->GetMaxNRTPoints(), 12287);
    Put(1, L"TMP");
    Timing(0.002, 1);
    // The delay depends on the kind of handler, so the handler is created again after each change
    // of timing before the delay is read.
    m_pSource->RUDCreateCollectHandler();
    EXPECT_EQ(m_pSource->GetStartCollectionSynchDelayMs(), 620u) << "stored";
    Timing(0.1, 1);
    m_pSource->RUDCreateCollectHandler();
    EXPECT_EQ(m_pSource->GetStartCollectionSynchDelayMs(), 510u);
}

TEST_F(BenchlinkCollectModeTest, ValidatingRaisesTheIntervalSoTheStoredRunFits)
{
    Put(1, L"TMP");
    Put(2, L"TMP");
    // Ten seconds at 1 ms need some 10000 points per channel, but two channels share 12287, which
    // leaves 6143 each.
    Timing(0.001, 10);
    m_pSource->ValidateSettings();
    // At least 10 / 6143, about 1.63 ms. The interval gives way while the duration stays as set,
    // and the result is still below 4 ms, so the run remains a stored one.
    EXPECT_GE(Record()->m_fDeltaT, 10.0 / 6143);
    EXPECT_LE(Record()->m_nNumSamples, 12287u / 2);
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 10);
    EXPECT_NE(dynamic_cast<ZIDICollectHandlerNRT*>(m_pSource->RUDGetFirstCollectHandlerPtr()), nullptr);
}

TEST_F(BenchlinkCollectModeTest, AMotionDetectorBesideFastAnalogChannelsIsUndersampled)
{
    Put(5, L"MD");
    ZIDICollectHandlerRT handler(m_pSource);
    uint64_t n = 0;
    EXPECT_FALSE(handler.NeedCrashModeSetup(0.02, &n)) << "no analog channel";
    Put(1, L"TMP");
    // The factor stretches the detector's interval to 40 ms: 2 * 0.02 and 4 * 0.01. At 0.05 s the
    // interval is already longer, so no factor is needed. That case follows one that left 2 in n,
    // which shows that n is reset to 0 even when the answer is false.
    const std::pair<double, uint64_t> kCases[] = {{0.02, 2}, {0.05, 0}, {0.01, 4}};
    for (const auto& [fDeltaT, nExpected] : kCases)
    {
        EXPECT_EQ(handler.NeedCrashModeSetup(fDeltaT, &n), nExpected != 0) << fDeltaT;
        EXPECT_EQ(n, nExpected) << fDeltaT;
    }
}

TEST_F(BenchlinkCollectModeTest, TheActualIntervalIsAnIntervalTheInterfaceHas)
{
    Put(1, L"TMP");
    Timing(0.01234, 1);
    // The interval lands on a multiple of 0.1 ms: 0.01234 becomes 0.0123.
    EXPECT_DOUBLE_EQ(m_pSource->GetActualDeltaTUsed(*Record()), 0.0123);
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    // For events with entry the interval in the record is ignored and 0.1 s is used.
    EXPECT_DOUBLE_EQ(m_pSource->GetActualDeltaTUsed(*Record()), 0.1);
}
} // namespace

namespace
{
// The set-up and equation each sensor's channel gets for remote logging, from its catalogue calibration.
TEST_F(BenchlinkCollectModeTest, RemoteLoggingSetsUpEachChannelByItsProbeAndEquation)
{
    Put(1, L"TMP");
    Put(5, L"MD");
    Put(6, L"QPG");
    ZIDISensor* pThermistor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1);
    const ZIDISensor* pMotion = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 5);
    const ZIDISensor* pGate = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 6);
    ASSERT_NE(pThermistor, nullptr);
    ASSERT_NE(pMotion, nullptr);
    ASSERT_NE(pGate, nullptr);
    // The second number is the channel as the interface counts it: analog channel 1 stays 1, while
    // digital channel 5, the motion detector below, is sent as 11.
    EXPECT_EQ(Benchlink::MakeRemoteSetupCommandForSensor(pThermistor), "s{1,1,10,0,0,0}\r");
    EXPECT_EQ(Benchlink::MakeRemoteEquationCommandForSensor(pThermistor),
              "s{4,1,12,0.00102119,0.000222468,1.33342e-07}\r");
    ASSERT_TRUE(pThermistor->ChangeCalibration(1));
    // Switching the calibration changes the probe code from 10 to 11, so the command depends on
    // the calibration in use and not just on the sensor.
    EXPECT_EQ(Benchlink::MakeRemoteSetupCommandForSensor(pThermistor), "s{1,1,11,0,0,0}\r") << "Fahrenheit";
    EXPECT_EQ(Benchlink::MakeRemoteSetupCommandForSensor(pMotion), "s{1,11,2,1}\r");
    EXPECT_EQ(Benchlink::MakeRemoteEquationCommandForSensor(pMotion), "s{4,11,13,20,2}\r");
    EXPECT_EQ(Benchlink::MakeRemoteSetupCommandForSensor(pGate), "") << "not logged remotely";
    // A null sensor is accepted and gives no command.
    EXPECT_EQ(Benchlink::MakeRemoteEquationCommandForSensor(nullptr), "");
}

// Only the equations the interface evaluates itself are sent; any other leaves the channel's set-up without
// a command, so that the remote set-up fails instead of logging values read with the wrong equation.
TEST_F(BenchlinkCollectModeTest, RemoteLoggingSendsOnlyTheEquationsTheInterfaceEvaluates)
{
    Put(1, L"TMP");
    ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    ASSERT_NE(pSensor->GetCalibration(), nullptr);
    // A reference into the sensor's own calibration: each change in the loop below is what the
    // command builder sees.
    ZUZECalibrationRecord& record = pSensor->GetCalibration()->GetCalibrationRecord();
    // Three distinct coefficients show how many each equation sends: linear and power use 0.5 and
    // 2, Steinhart-Hart uses all three.
    record.Coefficients = {0.5, 2.0, 3.0};
    const struct
    {
        EEquationType m_eType;
        // Empty marks an equation that is not sent; the checks below derive both the expected
        // answer of IsRemoteEquationType and the trace count from it.
        const char* m_pCommand;
    } kCases[] = {
        {kEquationNone, ""},
        {kEquationLinear, "s{4,1,1,1,0.5,2}\r"},
        {kEquationQuadratic, ""},
        {kEquationPower, "s{4,1,3,0.5,2}\r"},
        {kEquationSteinhartHart, "s{4,1,12,0.5,2,3}\r"},
        {kEquationRotary, ""},
        {kEquationHeatPulser, ""},
        {kEquationDropCounter, ""},
        {kEquationSpectrometer, ""},
    };
    for (const auto& c : kCases)
    {
        record.EquationType = c.m_eType;
        // A new capture for each equation, so the count covers this one alone: one message when
        // there is no command, none otherwise.
        StTraceCapture traces;
        EXPECT_EQ(Benchlink::MakeRemoteEquationCommandForSensor(pSensor), c.m_pCommand) << c.m_eType;
        EXPECT_EQ(Benchlink::IsRemoteEquationType(c.m_eType), *c.m_pCommand != '\0') << c.m_eType;
        EXPECT_EQ(traces.Count(L"Remote Equation for this probe equation type not implemented"),
                  *c.m_pCommand == '\0' ? 1u : 0u)
            << c.m_eType;
    }
}
} // namespace

namespace
{
// Digital channels in real time allow 250 samples a second at most, unless only timed events are wanted.
TEST_F(BenchlinkCollectModeTest, DigitalRealTimeRefusesIntervalsBelowFourMilliseconds)
{
    // Builds a new handler for each interval and returns its error text; an empty text means the
    // settings are accepted.
    const auto Check = [this](double fDeltaT)
    {
        Timing(fDeltaT, 1.0);
        ZIDICollectHandlerDigitalRT handler(m_pSource);
        return handler.CheckDigitalTimeBasedConfig(Record());
    };
    // Puts the message together from the resources, with 250 in place of the marker: one sample
    // every 4 ms is 250 a second.
    const auto Expected = [](const wchar_t* pKey)
    {
        return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pKey),
                                         QBXResourceStrings::StringValueForKey(L"IDSX_DIGRT_MAX_RATE_SUB"),
                                         L"250");
    };
    Put(5, L"QPG");
    EXPECT_EQ(Check(0.002), L"") << "photogates alone";
    // The same 2 ms that photogates alone were allowed is refused as soon as an analog probe joins
    // them.
    Put(1, L"TMP");
    EXPECT_EQ(Check(0.002), Expected(L"IDSX_DIGRT_ERROR_ANALOG_DIGITAL_TOO_FAST"));
    EXPECT_EQ(Check(0.004), L"");
    // Takes the photogate's place on channel 5. The temperature probe is still on channel 1, but
    // with no photogate left a different message is given.
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 5, L"MD"));
    EXPECT_EQ(Check(0.002), Expected(L"IDSX_DIGRT_ERROR_DIGITAL_ONLY_TOO_FAST")) << "no photogate";
}
} // namespace
