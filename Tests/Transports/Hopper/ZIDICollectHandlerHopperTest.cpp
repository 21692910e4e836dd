// The one-channel interface's collect handler and the family's base handler, their passes run on the test's
// thread against a simulated unit whose clock is the virtual clock the test moves.
#include "Transports/Hopper/ZIDICollectHandlerHopper.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Collection/GSourceServer.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/ZIDIHopperSource.h"

#include <cmath>
#include <functional>
#include <optional>

namespace
{
using Signal = std::function<int32_t(uint64_t)>;

// Tests call Connect, then Prepared, and then alternate DoRetrieveData with moves of m_Clock. No
// worker runs, so a pass happens exactly where the test calls it and the points do not depend on
// the speed of the machine.
class HopperHandlerFixture : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Clock.emplace();
    }
    void TearDown() override
    {
        // A silence test leaves kDestroySource posted, so the queue is emptied before the source
        // goes. The sources are destroyed while their unit still exists, and the clock goes after
        // the unit because the unit reads its time through it.
        GMessenger::ClearPendingMessages();
        Manager()->DestroyAllRUDSources();
        m_pUnit.reset();
        m_Clock.reset();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // A unit of the product on the virtual clock, connected to a source of the kind, with a sensor of the
    // catalogue on channel 1 unless none is named.
    template <class TSource> TSource* Connect(uint32_t nProductID, const wchar_t* pSensor, Signal signal)
    {
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, nProductID, 0x02500000);
        // The unit takes its time from the clock that m_Clock replaces, so one move of it both
        // makes measurements due and ages the ones already there.
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        m_pUnit->Unit().SetSignal(std::move(signal));
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        // The fixture keeps a plain pointer and does not delete the source; DestroyAllRUDSources
        // in TearDown ends it.
        auto* pSource = new TSource(pServer);
        pServer->AddNewSource(pSource);
        GPortRef port = m_pUnit->PortRef();
        EXPECT_EQ(pSource->InitDevice(&port), 0);
        if (pSensor != nullptr)
        {
            EXPECT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, pSensor, 0, false));
            Manager()->HandlePrimaryColumns(false, false);
        }
        m_pSource = pSource;
        return pSource;
    }
    // A second sensor on the one channel, which the family does not expect.
    void AddStraySensor()
    {
        // The sensor is built and inserted by hand instead of through ConnectSensorToChannel, so
        // that a sensor already on channel 1 stays beside it.
        ZUZESensorRecord record;
        ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"PH", &record));
        auto* pSensor = new ZIDISensor(record, m_pSource->GetID(), 1,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        pSensor->m_pParent = Manager();
        Manager()->InsertSensor(pSensor);
        Manager()->AddColumnsForSensor(pSensor, true, false, true);
    }
    // A fresh handler (it reads its tunables when made), prepared and started as the manager would, without
    // its worker.
    template <class THandler> THandler* Prepared(double fDeltaT)
    {
        // The interval has to be in the record first, since the steps below derive the handler's
        // interval, its clock and the unit's period from it.
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler = dynamic_cast<THandler*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller stops on the null it gets back.
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        // The interface is not running after it connects, so this command has to reach the unit
        // before passes can find measurements.
        EXPECT_EQ(Device()->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr,
                                                  kHopperDefaultTimeoutMs, nullptr),
                  0);
        pHandler->StartCollection();
        return pHandler;
    }
    GHopperBaseDevice* Device() const { return m_pSource->GetHopperDevice(); }
    // Gives null past the end of the list, which the cases without a sensor rely on.
    ZIDISensor* Sensor(std::size_t nIndex = 0) const
    {
        const std::vector<ZIDISensor*> vSensors =
            Manager()->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID());
        return nIndex < vSensors.size() ? vSensors[nIndex] : nullptr;
    }
    // What the handler gave the sensor so far.
    static std::vector<double> Values(ZIDICollectHandler* pHandler, ZIDISensor* pSensor)
    {
        SSharedData* pBlock = nullptr;
        // The values are copied while the lock is held, as the return value is built before the
        // lock's destructor runs.
        StLockSharedData lock(pHandler, 1000);
        return pSensor != nullptr && pHandler->GetSharedDataForSensor(pSensor, &pBlock)
                   ? pBlock->m_vValues
                   : std::vector<double>();
    }
    // A raw value as the one sensor shows it.
    double Expected(int32_t nRaw) const
    {
        // Uses the device's own voltage conversion and the sensor's calibration, so the tests
        // compare doubles for exact equality, without a tolerance. There has to be a sensor on the
        // source.
        ZIDISensor* pSensor = Sensor();
        return pSensor->CalibrateData(
            Device()->ConvertToVoltage(nRaw, pSensor->m_SensorRecord.ProbeType, true));
    }
    std::vector<double> ExpectedOf(const std::vector<int32_t>& vRaw) const
    {
        std::vector<double> v;
        for (const int32_t n : vRaw)
            v.push_back(Expected(n));
        return v;
    }

    // Optional so that virtual time begins after the base set-up and ends before the base
    // tear-down.
    std::optional<StVirtualClock> m_Clock;
    GFakeUSBBackend m_Backend;
    // Declared before m_pUnit, which is built on the bus, so that the bus is destroyed after it.
    ZipIOSimulatedBus m_Bus;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    ZIDIHopperBaseSource* m_pSource = nullptr;
};

// A sample's value is its own index, so an average tells which samples went into it.
int32_t Ramp(uint64_t n)
{
    return static_cast<int32_t>(n);
}

struct SPeriodCase
{
    const char* pName;
    // The interval set in the collection record. fHandlerDeltaT is what the handler makes of it
    // and fDevicePeriod what the unit samples at; the two part on the computer's clock, as with
    // 0.5 s and 0.02 s.
    double fRecordDeltaT;
    bool bPCClock;
    double fHandlerDeltaT;
    double fDevicePeriod;
};

class HopperHandlerPeriodTest : public HopperHandlerFixture, public ::testing::WithParamInterface<SPeriodCase>
{
};

TEST_P(HopperHandlerPeriodTest, TheCutOffChoosesTheClockAndTheInterfacesPeriod)
{
    const SPeriodCase& c = GetParam();
    Connect<ZIDIHopperSource>(kHopperProductInterface, L"PH", Ramp);
    // What is checked below is settled by Prepared, so no pass is run.
    auto* pHandler = Prepared<ZIDICollectHandlerHopper>(c.fRecordDeltaT);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_NEAR(pHandler->m_fActualDeltaT, c.fHandlerDeltaT, 1e-12);
    EXPECT_EQ(pHandler->IsUsingPCClock(), c.bPCClock);
    EXPECT_NEAR(m_pUnit->Unit().Period(), c.fDevicePeriod, 1e-9);
}

// 0.4 s and 0.5 s sit on either side of the cut-off: from 0.5 s the computer's clock times the
// points while the unit samples every 20 ms. Below it the unit's period is the interval itself,
// with 12.3 ms brought down to 12 ms and 1 ms raised to 5 ms.
INSTANTIATE_TEST_SUITE_P(Intervals, HopperHandlerPeriodTest,
                         ::testing::Values(SPeriodCase{"BelowTheCutOff", 0.4, false, 0.4, 0.4},
                                           SPeriodCase{"AtTheCutOff", 0.5, true, 0.5, 0.02},
                                           SPeriodCase{"Slow", 10.0, true, 10.0, 0.02},
                                           SPeriodCase{"RoundedToTicks", 0.0123, false, 0.012, 0.012},
                                           SPeriodCase{"NeverBelowTheFastest", 0.001, false, 0.005, 0.005}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(HopperHandlerFixture, OnTheInterfacesClockEveryMeasurementBecomesAPoint)
{
    // Steps of 7, from 6000 up to 6098, make a lost, repeated or swapped measurement show in the
    // comparison.
    Connect<ZIDIHopperSource>(kHopperProductInterface, L"PH",
                              [](uint64_t n) { return 6000 + 7 * int32_t(n); });
    auto* pHandler = Prepared<ZIDICollectHandlerHopper>(0.1);
    ASSERT_NE(pHandler, nullptr);
    // 1000 ms and then 500 ms at 100 ms a measurement make 15, numbered 0 to 14. Two passes yield
    // them all, so a pass has to be able to take more than one measurement.
    m_Clock->AdvanceBy(1000);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    m_Clock->AdvanceBy(500);
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    std::vector<int32_t> vRaw;
    for (int32_t n = 0; n < 15; ++n)
        vRaw.push_back(6000 + 7 * n);
    EXPECT_EQ(Values(pHandler, Sensor()), ExpectedOf(vRaw));
}

struct SOversampleCase
{
    const char* pName;
    const wchar_t* pNumPoints;
    Signal signal;
    // The raw mean of each of the first points.
    std::vector<int32_t> vAverages;
};

class HopperOversampleTest : public HopperHandlerFixture,
                             public ::testing::WithParamInterface<SOversampleCase>
{
};

// At 0.515 s the windows start between two samples of the 20 ms grid, so that no comparison is a tie.
TEST_P(HopperOversampleTest, EachPointIsTheTruncatedMeanOfTheSamplesFromJustBeforeItsTime)
{
    const SOversampleCase& c = GetParam();
    // Has to stand before Prepared makes the handler, because the number is read at that moment.
    StResourceText points(L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_NUM_POINTS", c.pNumPoints);
    Connect<ZIDIHopperSource>(kHopperProductInterface, L"PH", c.signal);
    auto* pHandler = Prepared<ZIDICollectHandlerHopper>(0.515);
    ASSERT_NE(pHandler, nullptr);
    ASSERT_TRUE(pHandler->IsUsingPCClock());
    std::vector<double> vValues;
    // 200 passes of 20 ms cover 4 s, while the longest case needs four points 0.515 s apart. The
    // bound ends a run that makes too few points, which then fails the comparison.
    for (int nPass = 0; nPass < 200 && vValues.size() < c.vAverages.size(); ++nPass)
    {
        // The pass comes before the move, so time zero is included and the handler looks at the
        // unit's 20 ms grid step by step.
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
        m_Clock->AdvanceBy(20);
        vValues = Values(pHandler, Sensor());
    }
    EXPECT_EQ(vValues, ExpectedOf(c.vAverages));
}

// The mean of nine neighbouring ramp values is the middle one, so samples 22 to 30 give 26. The
// other two signals repeat every three samples, so a window of three holds one odd value wherever
// it begins: -1, -2, -2 sums to -5, and -5 / 3 gives -1 where rounding down would give -2.
INSTANTIATE_TEST_SUITE_P(
    Windows, HopperOversampleTest,
    ::testing::Values(
        // Nine samples from 80 ms before each point time: 0-8, 22-30, 48-56, 74-82.
        SOversampleCase{"NineFromEightyMillisecondsBefore", L"9", Ramp, {4, 26, 52, 78}},
        // Every three samples are 1, 2, 2: a mean of 1.67 that truncates to 1.
        SOversampleCase{"IntegerDivision", L"3", [](uint64_t n) { return n % 3 == 0 ? 1 : 2; }, {1, 1, 1}},
        SOversampleCase{"TowardZero", L"3", [](uint64_t n) { return n % 3 == 0 ? -1 : -2; }, {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.pName); });

// The intervals lie on either side of the cut-off, so both sensor counts go through both ways of
// making points.
struct SSensorCountCase
{
    const char* pName;
    bool bSensor;
    bool bStray;
    double fDeltaT;
};

class HopperSensorCountTest : public HopperHandlerFixture,
                              public ::testing::WithParamInterface<SSensorCountCase>
{
};

TEST_P(HopperSensorCountTest, WithoutASensorNoPointIsMadeAndWithSeveralTheFirstTakesThemSaidOnce)
{
    const SSensorCountCase& c = GetParam();
    Connect<ZIDIHopperSource>(kHopperProductInterface, c.bSensor ? L"PH" : nullptr, Ramp);
    if (c.bStray)
        AddStraySensor();
    // Capturing begins before the handler is made, so a message given during its preparation would
    // be counted too.
    StTraceCapture trace;
    auto* pHandler = Prepared<ZIDICollectHandlerHopper>(c.fDeltaT);
    ASSERT_NE(pHandler, nullptr);
    // 60 passes of 20 ms are 1.2 s, enough for about 24 points at 0.05 s and more than one at 0.5
    // s. The message may still come just once over them.
    for (int nPass = 0; nPass < 60; ++nPass)
    {
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
        m_Clock->AdvanceBy(20);
    }
    const std::size_t nSensors = (c.bSensor ? 1 : 0) + (c.bStray ? 1 : 0);
    EXPECT_EQ(trace.Count(L"One-channel handler with " + std::to_wstring(nSensors) + L" sensors"), 1u);
    // Without a sensor there is no sensor block to look at; passes that return 0 and the one
    // message are the whole result.
    if (!c.bSensor)
    {
        EXPECT_EQ(Sensor(), nullptr);
        return;
    }
    // The time block, then one per sensor: both sensors sit on channel 1, so they are told apart by place.
    StLockSharedData lock(pHandler, 1000);
    // This refers to the handler's own blocks, so the lock above stays held until the checks are
    // done.
    const std::vector<SSharedData>& vBlocks = pHandler->SharedData();
    ASSERT_EQ(vBlocks.size(), 3u);
    ASSERT_FALSE(vBlocks[1].m_vValues.empty());
    for (const double f : vBlocks[1].m_vValues)
        EXPECT_TRUE(std::isfinite(f));
    // The second sensor gets a NaN for each point of the first instead of being left out, which
    // keeps the two blocks equally long.
    ASSERT_EQ(vBlocks[2].m_vValues.size(), vBlocks[1].m_vValues.size()) << "rows stay whole";
    for (const double f : vBlocks[2].m_vValues)
        EXPECT_TRUE(std::isnan(f));
}

INSTANTIATE_TEST_SUITE_P(Sensors, HopperSensorCountTest,
                         ::testing::Values(SSensorCountCase{"NoneOnTheInterfacesClock", false, false, 0.05},
                                           SSensorCountCase{"NoneOversampled", false, false, 0.5},
                                           SSensorCountCase{"TwoOnTheInterfacesClock", true, true, 0.05},
                                           SSensorCountCase{"TwoOversampled", true, true, 0.5}),
                         [](const auto& info) { return std::string(info.param.pName); });

struct SSilenceCase
{
    const char* pName;
    uint32_t nProductID;
    double fDeltaT;
    // The silence that is still no trouble; one millisecond more is.
    int64_t nToleratedMs;
};

class HopperSilenceTest : public HopperHandlerFixture, public ::testing::WithParamInterface<SSilenceCase>
{
};

TEST_P(HopperSilenceTest, ADeviceThatVanishesIsReportedOnceTheSilenceIsTooLong)
{
    const SSilenceCase& c = GetParam();
    ZIDICollectHandlerHopperBase* pHandler = nullptr;
    if (c.nProductID == kHopperProductInterface)
    {
        Connect<ZIDIHopperSource>(c.nProductID, L"PH", Ramp);
        pHandler = Prepared<ZIDICollectHandlerHopper>(c.fDeltaT);
    }
    else
    {
        Connect<GMBLUSBDirectTempSource>(c.nProductID, L"USB_TMP", Ramp);
        pHandler = Prepared<ZIDICollectHandlerHopperBase>(c.fDeltaT);
    }
    ASSERT_NE(pHandler, nullptr);
    // Until the first measurement has come and been read.
    for (int nPass = 0; nPass < 100 && Values(pHandler, Sensor()).empty(); ++nPass)
    {
        // Half an interval and a millisecond: 51 ms at 0.1 s, 5001 ms at 10 s. Two steps pass a
        // whole interval, and one step stays well within the tolerated silence.
        m_Clock->AdvanceBy(static_cast<int64_t>(c.fDeltaT * 1000) / 2 + 1);
        ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    }
    ASSERT_FALSE(Values(pHandler, Sensor()).empty());
    // The silence counts from the last measurement, not from the moment the unit vanishes, so this
    // time is the base of the move below.
    const int64_t nQuietSince = Device()->GetLastRawMeasurementTimeMs();
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultVanished);
    // Brings the clock to exactly nToleratedMs after that measurement. If it came at 1000 ms and
    // the time is 1020 ms, a tolerance of 2999 ms moves the clock by 2979 ms to 3999 ms.
    m_Clock->AdvanceBy(nQuietSince + c.nToleratedMs - static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    m_Clock->AdvanceBy(1);
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    // The destruction is posted and not done inside the pass, so the source still exists when its
    // flag is read.
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
}

// The interface's limit is the same 3 s at 0.1 s and at 1 s, so its interval plays no part in it.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HopperSilenceTest,
    ::testing::Values(SSilenceCase{"InterfaceOnItsClock", kHopperProductInterface, 0.1, 2999},
                      SSilenceCase{"InterfaceOversampled", kHopperProductInterface, 1.0, 2999},
                      // The base handler waits an interval beside the time-out: 13 s at 10 s.
                      SSilenceCase{"TemperatureProbeAtTenSeconds", kHopperProductTemperatureProbe, 10.0,
                                   12999}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(HopperHandlerFixture, TheBaseHandlerTakesOnePointPerIntervalFromTheLatestValue)
{
    Connect<GMBLUSBDirectTempSource>(kHopperProductTemperatureProbe, L"USB_TMP",
                                     [](uint64_t n) { return 6000 + int32_t(n); });
    auto* pHandler = Prepared<ZIDICollectHandlerHopperBase>(1.0);
    ASSERT_NE(pHandler, nullptr);
    ASSERT_NEAR(m_pUnit->Unit().Period(), 1.0, 0.001);
    // The first point once the first measurement came (1 s in), then one a second, each the latest value.
    for (int nPass = 0; nPass <= 42; ++nPass)
    {
        // Pass n runs at n times 100 ms, the last at 4200 ms. Points come at 1000, 2000, 3000 and
        // 4000 ms, and the passes between them add nothing.
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
        m_Clock->AdvanceBy(100);
    }
    EXPECT_EQ(Values(pHandler, Sensor()), ExpectedOf({6000, 6001, 6002, 6003}));
}
} // namespace
