// The chromatograph's collect handler, its passes run on the test's thread against a simulated instrument
// on the virtual clock: the run commands around a collection, the periods, the oversampling windows and a
// silent instrument.
#include "Instruments/Elutor/ZIDICollectHandlerElutor.h"

#include "Base/GTimeUtils.h"
#include "Instruments/Elutor/ElutorRecord.h"
#include "Instruments/ElutorFixture.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Base/BaseTest.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <functional>
#include <optional>
#include <string>

namespace
{
using Signal = std::function<int32_t(uint64_t)>;

// The fixture runs the handler without its worker, so a test decides when time passes and when
// data is read. Arrive plugs in and connects a unit, Made builds the handler, and Prepared also
// starts it. The test then moves m_Clock forward and calls DoRetrieveData itself, and Values reads
// the points that this left in the shared data. Arrive must come first, because the other helpers
// use m_pSource and m_pUnit unchecked.
class ElutorHandlerTest : public ElutorFixture
{
protected:
    void SetUp() override
    {
        ElutorFixture::SetUp();
        m_Clock.emplace();
    }
    void TearDown() override
    {
        // The handler goes before the base fixture is torn down, and the clock goes last, so the
        // whole teardown still runs on virtual time. The pointer is null when a test never
        // connected a source.
        if (m_pSource != nullptr)
            m_pSource->RUDDestroyCollectHandler();
        ElutorFixture::TearDown();
        m_Clock.reset();
    }
    // A connected chromatograph on the virtual clock, identified as its detector.
    void Arrive(Signal signal = [](uint64_t n) { return static_cast<int32_t>(n); })
    {
        GSimulatedHopper& unit = Plug();
        // The unit takes its time from the same function the tests read, so moving the virtual
        // clock moves the instrument along with the program. Clock and signal are set before
        // Connect, so no count is made from other settings.
        unit.Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        unit.Unit().SetSignal(std::move(signal));
        m_pUnit = &unit.Unit();
        m_pSource = Connect(unit);
        ASSERT_NE(m_pSource, nullptr);
        ASSERT_NE(Sensor(), nullptr);
    }
    ZIDICollectHandlerElutor* Made(double fDeltaT)
    {
        // The interval is in the collection record before the handler is created, and preparation
        // later chooses the clock and period from it.
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        m_pSource->RUDCreateCollectHandler();
        // The cast gives null when there is no first handler or it is of another type, which the
        // callers check.
        return dynamic_cast<ZIDICollectHandlerElutor*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    }
    // Prepared and started as the manager would, without its worker.
    ZIDICollectHandlerElutor* Prepared(double fDeltaT)
    {
        ZIDICollectHandlerElutor* pHandler = Made(fDeltaT);
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        // These checks are EXPECT and not ASSERT because a fatal gtest assertion can only be used
        // in a function returning void. A failure is recorded, and the remaining steps still run.
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        EXPECT_EQ(m_pSource->GetHopperDevice()->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr,
                                                                      nullptr, kHopperDefaultTimeoutMs, nullptr),
                  0);
        pHandler->StartCollection();
        return pHandler;
    }
    ZIDISensor* Sensor() const { return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1); }
    std::vector<double> Values(ZIDICollectHandler* pHandler) const
    {
        SSharedData* pBlock = nullptr;
        // The lock is a local object, so it is released only after the return value has been
        // copied out of the block. An empty result means either that the sensor has no block or
        // that the block holds no values yet.
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(Sensor(), &pBlock) ? pBlock->m_vValues : std::vector<double>();
    }
    std::vector<double> ExpectedOf(const std::vector<int32_t>& vRaw) const
    {
        std::vector<double> v;
        // Raw counts become sensor values in two steps, first voltage for the probe type and then
        // calibration. The tests compare the vectors with exact equality, so the handler's
        // arithmetic must give the very same doubles.
        for (const int32_t n : vRaw)
            v.push_back(Sensor()->CalibrateData(m_pSource->GetHopperDevice()->ConvertToVoltage(
                n, Sensor()->m_SensorRecord.ProbeType, true)));
        return v;
    }
    std::string State() const { return ElutorGetStateText(m_pUnit->Record()); }

    // Optional, so that the clock exists only from the end of SetUp to the end of TearDown.
    std::optional<StVirtualClock> m_Clock;
    ZipIOSimulatedUnit* m_pUnit = nullptr;
    ZIDIElutorSource* m_pSource = nullptr;
};

// Intervals and periods are in seconds. fDevicePeriod is what the unit itself must be set to,
// which differs from fDeltaT once the PC clock paces the points.
struct SPeriodCase
{
    const char* pName;
    double fDeltaT;
    bool bPCClock;
    double fDevicePeriod;
};

class ElutorPeriodTest : public ElutorHandlerTest, public ::testing::WithParamInterface<SPeriodCase>
{
};

TEST_P(ElutorPeriodTest, TheCutOffChoosesTheClockAndTheDetectorsPeriod)
{
    Arrive();
    ZIDICollectHandlerElutor* pHandler = Prepared(GetParam().fDeltaT);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->IsUsingPCClock(), GetParam().bPCClock);
    EXPECT_NEAR(m_pUnit->Period(), GetParam().fDevicePeriod, 1e-9);
}

// The cut-off belongs to the PC clock's side: 0.4 s is passed to the unit as it is, while exactly
// 0.5 s already gives a 0.02 s unit period. Above it the period no longer follows the interval, as
// 6.0 s shows.
INSTANTIATE_TEST_SUITE_P(Intervals, ElutorPeriodTest,
                         ::testing::Values(SPeriodCase{"BelowTheCutOff", 0.4, false, 0.4},
                                           SPeriodCase{"AtTheCutOff", 0.5, true, 0.02},
                                           SPeriodCase{"Slow", 6.0, true, 0.02},
                                           SPeriodCase{"Fast", 0.05, false, 0.05}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ElutorHandlerTest, BelowTheCutOffEveryCountBecomesAPoint)
{
    // The signal falls by 9 with each count, from 1000 to 919 over ten counts, so a lost, repeated
    // or swapped count changes the result.
    Arrive([](uint64_t n) { return 1000 - 9 * static_cast<int32_t>(n); });
    ZIDICollectHandlerElutor* pHandler = Prepared(0.1);
    ASSERT_NE(pHandler, nullptr);
    // One second at 0.1 s makes ten points, split over two passes of 700 ms and 300 ms. The second
    // pass must append after the first without a gap or a repeat.
    m_Clock->AdvanceBy(700);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    m_Clock->AdvanceBy(300);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    std::vector<int32_t> vRaw;
    for (int32_t n = 0; n < 10; ++n)
        vRaw.push_back(1000 - 9 * n);
    EXPECT_EQ(Values(pHandler), ExpectedOf(vRaw));
}

// vMeans holds raw counts, which the test converts with ExpectedOf before comparing. pNumPoints is
// text because the window size is read from a string resource.
struct SOversampleCase
{
    const char* pName;
    const wchar_t* pNumPoints;
    Signal signal;
    std::vector<int32_t> vMeans;
};

class ElutorOversampleTest : public ElutorHandlerTest, public ::testing::WithParamInterface<SOversampleCase>
{
};

// At 0.515 s the windows open between two counts of the 20 ms grid, so that no comparison is a tie.
TEST_P(ElutorOversampleTest, EachPointIsTheTruncatedMeanOfTheCountsAroundItsTime)
{
    // The window size is replaced before Prepared creates the handler.
    StResourceText points(L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_NUM_POINTS", GetParam().pNumPoints);
    Arrive(GetParam().signal);
    ZIDICollectHandlerElutor* pHandler = Prepared(0.515);
    ASSERT_NE(pHandler, nullptr);
    ASSERT_TRUE(pHandler->IsUsingPCClock());
    std::vector<double> vValues;
    // Each pass moves time by 20 ms, one count of the unit's period. The limit of 200 passes, 4 s
    // of virtual time, ends the loop if points fail to come; four points need counts up to 82,
    // about 1.64 s.
    for (int nPass = 0; nPass < 200 && vValues.size() < GetParam().vMeans.size(); ++nPass)
    {
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
        m_Clock->AdvanceBy(20);
        vValues = Values(pHandler);
    }
    EXPECT_EQ(vValues, ExpectedOf(GetParam().vMeans));
}

// For the third point, 2 × 0.515 = 1.03 s, the window opens at 0.95 s, between counts 47 and 48,
// and the mean of 48 to 56 is 52. In the second case any nine counts in a row hold one multiple of
// 9, and -17 / 9 = -1.89 becomes -1, where rounding or flooring would give -2.
INSTANTIATE_TEST_SUITE_P(
    Windows, ElutorOversampleTest,
    ::testing::Values(
        // The first window takes the first nine counts (it opens at -4 × 0.02 s); the next ones open 80 ms
        // before each point's time: counts 22-30, 48-56, 74-82.
        SOversampleCase{"NineAroundEachPointsTime", L"9", [](uint64_t n) { return static_cast<int32_t>(n); },
                        {4, 26, 52, 78}},
        // Every window of nine sums to -17, whose mean truncates toward zero.
        SOversampleCase{"TruncatedTowardZero", L"9", [](uint64_t n) { return n % 9 == 0 ? -17 : 0; },
                        {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ElutorHandlerTest, TheRunStartsWithThePreparationAndStopsWithTheCollection)
{
    Arrive();
    ZIDICollectHandlerElutor* pHandler = Prepared(0.1);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_TRUE(pHandler->IsRunCommandSent());
    EXPECT_EQ(State(), "RUN");
    pHandler->StopCollection();
    EXPECT_EQ(State(), "STOP");
    EXPECT_FALSE(pHandler->IsRunCommandSent());
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(ElutorHandlerTest, StoppingACollectionThatNeverStartedWritesNoStop)
{
    Arrive();
    ASSERT_EQ(m_pSource->SetGCParameters(35, 0, 5, 65, 0, 7, 100), 0);
    // The unit needs virtual time to become ready. READY is asserted first because a stray stop
    // would then show as a change to STOP.
    m_Clock->AdvanceBy(5000);
    ASSERT_EQ(State(), "READY");
    ZIDICollectHandlerElutor* pHandler = Made(0.1);
    ASSERT_NE(pHandler, nullptr);
    pHandler->StopCollection();
    EXPECT_EQ(State(), "READY");
}

TEST_F(ElutorHandlerTest, ARunTheInstrumentDoesNotTakeFailsThePreparation)
{
    Arrive();
    ZIDICollectHandlerElutor* pHandler = Made(0.1);
    ASSERT_NE(pHandler, nullptr);
    // The fault is set only after the handler exists, so the failure belongs to the preparation.
    m_pUnit->SetRecordFault(true);
    StTraceCapture trace;
    EXPECT_NE(pHandler->PrepareForStart(), 0);
    EXPECT_EQ(trace.Count(L"did not take RUN"), 1u);
}

TEST_F(ElutorHandlerTest, AStopTheInstrumentDoesNotTakeIsTracedAndToldToTheUser)
{
    Arrive();
    ZIDICollectHandlerElutor* pHandler = Prepared(0.1);
    ASSERT_NE(pHandler, nullptr);
    // RUN has already been taken here, so the fault hits only the stop.
    m_pUnit->SetRecordFault(true);
    StTraceCapture trace;
    pHandler->StopCollection();
    EXPECT_EQ(trace.Count(L"did not take STOP"), 1u);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts.front().find(m_pSource->GetDescription(false)), cppstring::npos) << "names it";
    m_pUnit->SetRecordFault(false);
    // The refused STOP leaves the instrument's record unchanged, which is why the user has to be
    // told.
    EXPECT_EQ(State(), "RUN") << "still running on the instrument";
}

TEST_F(ElutorHandlerTest, AnInstrumentSilentForTheDisconnectTimeOutIsReported)
{
    Arrive();
    ZIDICollectHandlerElutor* pHandler = Prepared(0.1);
    ASSERT_NE(pHandler, nullptr);
    m_Clock->AdvanceBy(300);
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    ASSERT_FALSE(Values(pHandler).empty());
    // Silence is measured from the last raw measurement, which may be older than the last pass, so
    // that time is the base for the steps below.
    const uint32_t nQuietSince = m_pSource->GetHopperDevice()->GetLastRawMeasurementTimeMs();
    m_pUnit->SetFault(ZipIOSimulatedUnit::kFaultVanished);
    // This puts the clock at exactly nQuietSince + 2999 ms: if the last count came 40 ms ago, it
    // moves by 2959. That pass still succeeds, and one millisecond more reaches 3000 and fails, so
    // the limit itself counts as a time-out.
    m_Clock->AdvanceBy(nQuietSince + 2999 - static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    m_Clock->AdvanceBy(1);
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_FALSE(Values(pHandler).empty()) << "what came stays";
}
} // namespace
