// The handheld's sampling: periods and motion-detector factors, decoding across reads, live readouts.
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "HandheldFixture.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
// Tests how the handheld's source picks sampling periods, turns raw values from the unit into
// readings and serves live readouts. A test connects sensors, sets a period, injects raw values or
// a signal into the simulated unit, and reads through the source. The order matters: the period
// set-up fixes the motion detector factor, which decides how later reads on the digital channels
// are spread or thinned. Some decoding state also carries over from one read to the next. Faults
// in the unit should end in a failed result and m_bTroubleCommunicating, while mere oddities in
// the data should not.
class ZIDITrekpadSamplingTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        // With ticks of 0.0001 s, a period of 0.001 s is ten ticks. The same figure is the
        // shortest period allowed, which the period cases below rely on.
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pSource = AddSource<ZIDITrekpadMiniSource>("mini");
        // Connecting sensors starts no live-readout worker: the tests read on their own thread.
        Manager()->m_bUserLiveReadouts = false;
    }
    void TearDown() override
    {
        // The virtual clock goes first, so that the fixture is torn down on real time.
        m_Clock.reset();
        HandheldFixture::TearDown();
    }
    ZIDISensor* Sensor(const wchar_t* pIDName, uint64_t nChannel) { return AddSensor(m_pSource, pIDName, nChannel); }
    // Live readouts as they start, read by the test's thread rather than by a handler's worker.
    void StartLiveReadoutsHere() { m_pSource->m_bLiveReadoutsNeedSetup = true; }
    // A sensor connected as the manager connects one, with its columns, so that it reads live.
    ZIDISensor* LiveSensor(const wchar_t* pIDName, uint64_t nChannel, bool bLive = true)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        // Connecting a sensor does not always make it live: the test that puts a motion detector
        // beside a probe passes false here.
        EXPECT_EQ(Manager()->IsChannelDoingLiveReadout(m_pSource->GetID(), nChannel), bLive);
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    // Reads what the channel holds.
    std::vector<int> Read(int nChannel, long nCount, int64_t* pResult = nullptr)
    {
        // The filler -7 appears in no expected result, so a value that was counted as read but
        // never written shows up.
        std::vector<int> v(static_cast<size_t>(nCount), -7);
        long nRead = 0;
        const int64_t nResult = m_pSource->ReadMeasurements(nChannel, v.data(), nullptr, nCount, &nRead);
        if (pResult != nullptr)
            *pResult = nResult;
        // Cut to what was really read. A negative count becomes 0, since converted to size_t it
        // would be a huge size.
        v.resize(static_cast<size_t>(std::max(nRead, 0L)));
        return v;
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadMiniSource* m_pSource = nullptr;
    std::optional<StVirtualClock> m_Clock;
};

TEST_F(ZIDITrekpadSamplingTest, APeriodKeepsTheTickThatAQuotientRoundedBelow)
{
    // 0.0003 / 0.0001 is a hair below 3 in binary: the plain floor would give two ticks.
    EXPECT_LT(0.0003 / 0.0001, 3.0);
    EXPECT_NEAR(m_pSource->TruncateToTicks(0.0003), 0.0003, 1e-15);
    // 3.9 ticks still give three. The allowance for rounding must rescue a quotient just under a
    // whole number without becoming rounding to the nearest.
    EXPECT_NEAR(m_pSource->TruncateToTicks(0.00039), 0.0003, 1e-15);
}

// The first four values after the name are the request; fPeriod and nFactor are the expected
// answer.
struct SPeriodCase
{
    const char* pName;
    std::vector<const wchar_t*> vSensors; // on channels 1, 2, … (digital ones from 5)
    double fRequested;
    uint64_t nOversample;
    bool bNoDecimation;
    double fPeriod;
    uint64_t nFactor;
};

class ZIDITrekpadPeriodTest : public ZIDITrekpadSamplingTest, public ::testing::WithParamInterface<SPeriodCase>
{
};

TEST_P(ZIDITrekpadPeriodTest, TheBasePeriodAndMotionDetectorFactorFollowTheSensors)
{
    const SPeriodCase& c = GetParam();
    uint64_t nAnalog = 1;
    uint64_t nDigital = 5;
    for (const wchar_t* pIDName : c.vSensors)
    {
        // Just these two names go to the digital channels. Another digital sensor added to the
        // table must be added here too, or it lands on an analog channel.
        const bool bDigital = cppstring(pIDName) == L"MD" || cppstring(pIDName) == L"ENC";
        Sensor(pIDName, bDigital ? nDigital++ : nAnalog++);
    }
    double fPeriod = 0.0;
    uint64_t nFactor = 0;
    m_pSource->GetNonMDPeriodAndMDFactor(c.fRequested, c.nOversample, &fPeriod, &nFactor, 0.02, 0.04, c.bNoDecimation);
    EXPECT_NEAR(fPeriod, c.fPeriod, 1e-12);
    EXPECT_EQ(nFactor, c.nFactor);
}

// The factor of 40 is 0.04 / 0.001. With nothing but motion detectors and carts it falls to 1,
// unless bNoDecimation is set. Oversampling divides the period, 0.01 / 10 = 0.001, and a request
// of 0.00001 is raised to the unit's shortest period, 0.0001. The 0.0137 case is 137 whole ticks
// and so comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadPeriodTest,
    ::testing::Values(SPeriodCase{"MotionDetectorBesideAnalog", {L"VP", L"MD"}, 0.001, 1, false, 0.001, 40},
                      SPeriodCase{"OnlyMotionDetectorsAndCarts", {L"MD", L"ENC"}, 0.001, 1, false, 0.001, 1},
                      SPeriodCase{"OnlyMotionDetectorsNoDecimation", {L"MD"}, 0.001, 1, true, 0.001, 40},
                      SPeriodCase{"SlowerThanTheThreshold", {L"VP", L"MD"}, 0.05, 1, false, 0.05, 1},
                      SPeriodCase{"Oversampled", {L"VP"}, 0.01, 10, false, 0.001, 1},
                      SPeriodCase{"BelowTheMinimum", {L"VP"}, 0.00001, 1, false, 0.0001, 1},
                      SPeriodCase{"NoSensors", {}, 0.0137, 1, false, 0.0137, 1}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDITrekpadSamplingTest, MotionDetectorsNeverUndersampleWhenTheTunableSaysSo)
{
    Sensor(L"VP", 1);
    Sensor(L"MD", 5);
    StResourceText never(L"IDSX_TREKPAD_MD_NEVER_UNDERSAMPLES", cppstring(L"1"));
    uint64_t nFactor = 0;
    double fPeriod = 0.0;
    // The same sensors and request give a factor of 40 in the table above, so the 1 below is due
    // to the tunable alone.
    m_pSource->GetNonMDPeriodAndMDFactor(0.001, 1, &fPeriod, &nFactor, 0.02, 0.04, false);
    EXPECT_EQ(nFactor, 1u);
}

TEST_F(ZIDITrekpadSamplingTest, SettingThePeriodGivesMotionDetectorsTheirMultiple)
{
    Sensor(L"VP", 1);
    Sensor(L"MD", 5);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.001, 1, 0.02, 0.04, false), 0);
    EXPECT_EQ(m_pSource->GetMDFactor(), 40u);
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.001, 1e-12);
    // The probe keeps the base period, and the detector gets 40 times that: 40 * 0.001 = 0.04.
    EXPECT_NEAR(m_pUnit->ChannelPeriod(5), 0.04, 1e-12);
    EXPECT_TRUE(m_pSource->IsChannelMD(5));

    // The same call has just succeeded, so its failure now can come from nothing but the silent
    // unit.
    m_pUnit->SetFault(GSimulatedHandheld::kFaultSilent);
    EXPECT_NE(m_pSource->SetMeasurementPeriodWithOversample(0.001, 1, 0.02, 0.04, false), 0);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSamplingTest, MotionDetectorPairsBecomeEchoTimesSpreadOverTheirGroups)
{
    // The probe is needed: with motion detectors alone the factor would be 1 and nothing would be
    // spread.
    Sensor(L"VP", 1);
    Sensor(L"MD", 5);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.01, 1, 0.02, 0.04, false), 0);
    ASSERT_EQ(m_pSource->GetMDFactor(), 4u);
    // The values are taken in pairs, and an echo time is the difference of a pair's two times. The
    // pairs are (0, 1) with 150 - 100 = 50, (0, 2), which yields 0 in spite of its 60, and (0, 1)
    // with 390 - 300 = 90.
    m_pUnit->Inject(5, {0, 1, 0, 2, 0, 1}, {100, 150, 200, 260, 300, 390});
    // Six raw values are three pairs, and each stands for a group of four: 3 * 4 = 12.
    EXPECT_EQ(m_pSource->MeasurementsAvailable(5), 12);
    // An echo time takes the first place of its group and zeros fill the other three, so the
    // detector has as many values as the faster channels.
    EXPECT_EQ(Read(5, 12), (std::vector<int>{50, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 0}));

    // A pair that does not start with 0 marks the read.
    m_pUnit->Inject(5, {3, 1}, {100, 120});
    int64_t nResult = 0;
    // The time 120 - 100 = 20 is still delivered along with the -1. Bad data marks this one read
    // but does not mean that the link to the unit is in trouble, so the flag stays false.
    EXPECT_EQ(Read(5, 4, &nResult), (std::vector<int>{20, 0, 0, 0}));
    EXPECT_EQ(nResult, -1);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSamplingTest, AnOddMotionDetectorReadIsTroubleNotAFatalError)
{
    Sensor(L"VP", 1);
    Sensor(L"MD", 5);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.01, 1, 0.02, 0.04, false), 0);
    m_pUnit->Inject(5, {0, 1, 0, 1}, {1, 2, 3, 4});
    // The two pairs are whole in the unit; the fault makes the read itself come back odd. Half a
    // pair cannot be decoded, so this counts as trouble with the unit, unlike the bad first value
    // in the test above.
    m_pUnit->SetFault(GSimulatedHandheld::kFaultOddRead);
    StTraceCapture traces;
    int64_t nResult = 0;
    Read(5, 8, &nResult);
    EXPECT_EQ(nResult, -1);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadSamplingTest, EncoderCartsKeepOneSampleInEveryFactorAcrossReads)
{
    Sensor(L"VP", 1);
    Sensor(L"ENC", 5);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.0133, 1, 0.02, 0.04, false), 0);
    // 0.04 / 0.0133 is a little over 3, and the factor is the whole number.
    ASSERT_EQ(m_pSource->GetMDFactor(), 3u);
    m_pUnit->Inject(5, {1, 2, 3, 4, 5, 6, 7, 8}, {});
    // One sample in three is kept and the others become 0xFFFF. Of the eight values 1, 4 and 7
    // survive.
    EXPECT_EQ(Read(5, 4), (std::vector<int>{1, 0xFFFF, 0xFFFF, 4}));
    // The first read ended just after a kept sample, so two more are dropped before 7. If the
    // position in the group started afresh with each read, 5 would be kept instead.
    EXPECT_EQ(Read(5, 4), (std::vector<int>{0xFFFF, 0xFFFF, 7, 0xFFFF}));
    // A later set-up without a factor thins nothing.
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.05, 1, 0.02, 0.04, false), 0);
    m_pUnit->Inject(5, {1, 2, 3}, {});
    EXPECT_EQ(Read(5, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ZIDITrekpadSamplingTest, RunningCountsBecomeIncrementsFromTheFirstValueOfAStart)
{
    Sensor(L"VP", 1);
    Sensor(L"QDC", 6);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.05, 1, 0.02, 0.04, false), 0);
    m_pUnit->Inject(6, {5, 7}, {});
    // The first count has nothing before it and gives 0; the next gives 7 - 5 = 2.
    EXPECT_EQ(Read(6, 2), (std::vector<int>{0, 2}));
    m_pUnit->Inject(6, {7, 12}, {});
    // The last raw count, 7, is remembered from the previous read: 7 - 7 = 0, then 12 - 7 = 5.
    EXPECT_EQ(Read(6, 2), (std::vector<int>{0, 5}));
    // The value remembered for display is the increment, not the raw count of 12.
    EXPECT_DOUBLE_EQ(m_pSource->GetMostRecentCollectedValue(6), 5.0);
    // A new start begins from its own first value.
    ASSERT_TRUE(m_pSource->StartMeasurements(true));
    m_pSource->StopAndClear();
    m_pUnit->Inject(6, {40, 41}, {});
    // Had the old count of 12 survived the new start, the first value would be 40 - 12 = 28.
    EXPECT_EQ(Read(6, 2), (std::vector<int>{0, 1}));
}

TEST_F(ZIDITrekpadSamplingTest, AShortReadOrANegativeCountIsTrouble)
{
    Sensor(L"VP", 1);
    m_pUnit->Inject(1, {1, 2, 3}, {});
    m_pUnit->SetFault(GSimulatedHandheld::kFaultShortRead);
    StTraceCapture traces;
    int64_t nResult = 0;
    Read(1, 3, &nResult);
    // Two values out of three did arrive, but the read as a whole fails.
    EXPECT_EQ(nResult, -1);
    EXPECT_NE(traces.Text().find(L"ReadMeasurements got: 2 But expected: 3"), cppstring::npos);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());

    // The flag is still set from the short read. Without clearing it, the last check would pass
    // whatever the negative count did.
    m_pSource->m_bTroubleCommunicating = false;
    m_pUnit->SetFault(GSimulatedHandheld::kFaultNegativeCount);
    EXPECT_LT(m_pSource->MeasurementsAvailable(1), 0);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}

struct SCountCase
{
    const char* pName;
    bool bMotionDetector; // channel 5 holds a motion detector at a factor of 40, else channel 1 a probe
    int32_t nReported;    // raw values
    int64_t nAvailable;   // what the source answers: negative for the unit's trouble
};

class ZIDITrekpadCountTest : public ZIDITrekpadSamplingTest, public ::testing::WithParamInterface<SCountCase>
{
};

TEST_P(ZIDITrekpadCountTest, ACountOfWaitingValuesIsTheUnitsOnlyUpToWhatAChannelHolds)
{
    const SCountCase& c = GetParam();
    Sensor(L"VP", 1);
    Sensor(L"MD", 5);
    ASSERT_EQ(m_pSource->SetMeasurementPeriodWithOversample(0.001, 1, 0.02, 0.04, false), 0);
    ASSERT_EQ(m_pSource->GetMDFactor(), 40u);
    // Set after the period, so that the false count affects the query below and not the set-up.
    m_pUnit->SetFalseCount(c.nReported);
    StTraceCapture traces;
    // On the motion detector's channel the answer is in spread values, 40 for each raw pair. On
    // the probe's channel it is the raw count.
    EXPECT_EQ(m_pSource->MeasurementsAvailable(c.bMotionDetector ? 5 : 1), c.nAvailable);
    EXPECT_EQ(m_pSource->m_bTroubleCommunicating.load(), c.nAvailable < 0);
    // The message belongs to counts that are too large. Negative ones are trouble as well, but
    // they are answered as they came, without it.
    EXPECT_EQ(traces.Text().find(L"more than a channel holds") != cppstring::npos,
              c.nAvailable < 0 && c.nReported >= 0);
}

// The limit itself is accepted and one more is refused. The cases with pairs come out exactly only
// while kHBIOMaxMeasurementsHeld is a multiple of 40: a fortieth of it in pairs, times 40, fills
// the channel, and two more raw values add one group too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadCountTest,
    ::testing::Values(SCountCase{"AFullChannel", false, kHBIOMaxMeasurementsHeld, kHBIOMaxMeasurementsHeld},
                      SCountCase{"OneMore", false, kHBIOMaxMeasurementsHeld + 1, -1},
                      SCountCase{"TheLargest", false, std::numeric_limits<int32_t>::max(), -1},
                      SCountCase{"Negative", false, -1, -1},
                      SCountCase{"TheSmallest", false, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::min()},
                      // Each pair stands for 40 values: as many as a full channel, and one group more.
                      SCountCase{"PairsOfAFullChannel", true, 2 * kHBIOMaxMeasurementsHeld / 40,
                                 kHBIOMaxMeasurementsHeld},
                      SCountCase{"PairsOfMore", true, 2 * kHBIOMaxMeasurementsHeld / 40 + 2, -1}),
    [](const auto& info) { return std::string(info.param.pName); });

// The table is built before any source exists, so it cannot hold the source's own delta for
// events. NaN marks that case and the test fills it in.
struct SDeltaCase
{
    const char* pName;
    EUserCollectMode eMode;
    double fDeltaT;
    double fDuration;
    bool bContinuous;
    double fExpected; // NaN: the events delta
};

class ZIDITrekpadDeltaTest : public ZIDITrekpadSamplingTest, public ::testing::WithParamInterface<SDeltaCase>
{
};

TEST_P(ZIDITrekpadDeltaTest, TheDeltaTUsedIsWhatTheUnitWillReallyDo)
{
    const SDeltaCase& c = GetParam();
    // A finer tick than the one from SetUp, under which a delta of 1e-5 would lie below the
    // shortest period. Now it is ten ticks.
    m_pUnit->SetTick(1e-6);
    m_pUnit->SetPeriodLimits(1e-6, 100.0);
    Sensor(L"VP", 1);
    GCollectionRecord record;
    record.m_eUserCollectMode = c.eMode;
    record.m_fDeltaT = c.fDeltaT;
    record.m_fMaxDuration = c.fDuration;
    record.m_bContinuous = c.bContinuous;
    const double fExpected = std::isnan(c.fExpected) ? m_pSource->GetEventsWithEntryDelta() : c.fExpected;
    EXPECT_NEAR(m_pSource->GetActualDeltaTUsed(record), fExpected, 1e-12);
}

// At 1e-5 s, one second makes 100000 points and the delta is stretched to 2.5e-5, while 0.01 s
// makes 1000 points and keeps it. A continuous run has no final count, so it is stretched even
// with that short duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadDeltaTest,
    ::testing::Values(SDeltaCase{"Slow", kUserCollectModeTimeBased, 0.5, 10, false, 0.5},
                      SDeltaCase{"Ordinary", kUserCollectModeTimeBased, 0.001, 10, false, 0.001},
                      SDeltaCase{"TooManyFastPoints", kUserCollectModeTimeBased, 1e-5, 1, false, 2.5e-5},
                      SDeltaCase{"FewFastPoints", kUserCollectModeTimeBased, 1e-5, 0.01, false, 1e-5},
                      SDeltaCase{"FastAndContinuous", kUserCollectModeTimeBased, 1e-5, 0.01, true, 2.5e-5},
                      SDeltaCase{"Events", kUserCollectModeEventsWithEntry, 0.001, 10, false, std::nan("")}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDITrekpadSamplingTest, ALiveReadoutAveragesItsPointsInVolts)
{
    m_Clock.emplace();
    LiveSensor(L"VP", 1);
    // Values alternate between 2000 and 2011. Ten of them sum to 20055, and the mean is taken in
    // whole numbers, hence the 2005 expected below and not 2005.5.
    m_pUnit->SetSignal([](int8_t, uint64_t n) { return static_cast<int32_t>(2000 + (n % 2) * 11); });
    StartLiveReadoutsHere();
    double fValue = 0.0;
    ASSERT_TRUE(m_pSource->QueryForLiveData(1, &fValue));
    EXPECT_DOUBLE_EQ(fValue, m_pSource->ConvertToVoltage(1, 2005, kProbeTypeAnalog10V, true));
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.02, 1e-12);
    EXPECT_EQ(m_pUnit->InputRange(1), 4);
}

TEST_F(ZIDITrekpadSamplingTest, ALiveReadoutSumsInSixtyFourBits)
{
    m_Clock.emplace();
    LiveSensor(L"VP", 1);
    m_pUnit->SetSignal([](int8_t, uint64_t) { return INT_MAX - 1; });
    StartLiveReadoutsHere();
    double fValue = 0.0;
    ASSERT_TRUE(m_pSource->QueryForLiveData(1, &fValue));
    // Ten such values would wrap a 32-bit sum.
    EXPECT_DOUBLE_EQ(fValue, m_pSource->ConvertToVoltage(1, INT_MAX - 1, kProbeTypeAnalog10V, true));
}

TEST_F(ZIDITrekpadSamplingTest, AMotionDetectorWithoutEchoesReadsZeroLive)
{
    m_Clock.emplace();
    LiveSensor(L"VP", 1);
    LiveSensor(L"MD", 5, false);
    StartLiveReadoutsHere();
    double fValue = 1.0;
    // This first query does the set-up for live readouts, which also fixes the motion detector's
    // factor. The checks on channel 5 depend on it.
    ASSERT_TRUE(m_pSource->QueryForLiveData(1, &fValue));
    // Set up for live readouts, the detector's readings spread over its factor: all of them 0.
    ASSERT_GE(m_pSource->GetMDFactor(), 10u);
    // Muting stops the unit's own values, so channel 5 holds just the injected pair. With a factor
    // of at least 10, that pair alone spreads into the ten points a live readout averages.
    m_pUnit->SetMuted(true);
    m_pUnit->Inject(5, {0, 2}, {100, 100});
    ASSERT_TRUE(m_pSource->QueryForLiveData(5, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 0.0);
}

TEST_F(ZIDITrekpadSamplingTest, APhotogateBeforeItsFirstEventHasNoValueAndIsNoTrouble)
{
    m_Clock.emplace();
    LiveSensor(L"QPG", 5);
    StartLiveReadoutsHere();
    // A photogate reports events, so silence is normal for it. For the probe in the last test of
    // this group the same silence is trouble.
    m_pUnit->SetMuted(true);
    double fValue = 1.0;
    EXPECT_FALSE(m_pSource->QueryForLiveData(5, &fValue));
    // The 1.0 set beforehand must be overwritten, so that a caller who ignores the result does not
    // show an old value.
    EXPECT_TRUE(std::isnan(fValue));
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    m_pUnit->Inject(5, {1}, {10});
    // One event is enough; a photogate does not wait for ten points.
    EXPECT_TRUE(m_pSource->QueryForLiveData(5, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 1.0);
}

TEST_F(ZIDITrekpadSamplingTest, ALiveReadoutThatGetsNoPointsTimesOutIntoTrouble)
{
    m_Clock.emplace();
    LiveSensor(L"VP", 1);
    StartLiveReadoutsHere();
    // A muted unit still answers commands but delivers no values, so the readout gets through its
    // set-up and then waits in vain.
    m_pUnit->SetMuted(true);
    StTraceCapture traces;
    const uint32_t nBefore = GTimeUtils::OSGetTimeStamp();
    double fValue = 0.0;
    EXPECT_FALSE(m_pSource->QueryForLiveData(1, &fValue));
    // Ten points of 0.02 s, twice over, and a second more.
    EXPECT_GE(GTimeUtils::OSGetTimeStamp() - nBefore, 1400u);
    // The upper bound leaves 100 ms for the steps in which the wait polls the clock.
    EXPECT_LT(GTimeUtils::OSGetTimeStamp() - nBefore, 1500u);
    EXPECT_NE(traces.Text().find(L"Couldn't get livereadouts on: "), cppstring::npos);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}
} // namespace
