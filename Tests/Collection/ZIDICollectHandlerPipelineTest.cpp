/*
 * Feeds rows by hand into a collect handler and checks the times and values that come out. The
 * tests set up the record, its sources and sensors and, where needed, a trigger, and then start
 * the handler, which reads that setup as it prepares. Batches go in on the test's own thread, so
 * no result depends on timing. Draining hands back one block per column, block 0 with the times
 * and the next ones with the sensors in channel order. Most inputs are ramps whose values are row
 * numbers, so a lost, repeated or shifted row shows up in the values themselves.
 */
#include "Collection/CollectionTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The base handler's pipeline, fed by the test in place of a worker.
class ZIDICollectHandlerPipelineTest : public CollectionTest
{
protected:
    // Call it once the record, sensors and trigger are set. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value, so a failed preparation is
    // reported and the test goes on.
    ZIDICollectHandler* Start(ZIDISimulatedSource* pSource)
    {
        ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        pHandler->StartCollection();
        return pHandler;
    }

    // Leaves its sensor in m_pSensor, which ArmTrigger dereferences, so it has to run before
    // ArmTrigger. The record and the source get the same interval.
    ZIDISimulatedSource* OneSensorSource(double fDeltaT)
    {
        Record()->m_fDeltaT = fDeltaT;
        ZIDISimulatedSource* pSource = AddSource(fDeltaT, 0, true);
        m_pSensor = AddSensor(pSource, 1);
        return pSource;
    }

    // Marks m_pSensor as the sensor whose readings are compared with the level. It has to come
    // before Start, since the handler begins its wait for the trigger there.
    void ArmTrigger(EMBLTriggerType eType, double fLevel, uint64_t nPreTriggerPoints)
    {
        Record()->m_bTriggerEnabled = true;
        Record()->m_Trigger.m_eTriggerType = eType;
        Record()->m_Trigger.m_fTriggerValue = fLevel;
        Record()->m_Trigger.m_nPreTriggerPoints = nPreTriggerPoints;
        m_pSensor->m_bIsTrigger = true;
    }

    // Gives nFrom, nFrom + 1 and so on, so Ramp(4, 4) is 4, 5, 6, 7. Whole numbers of this size
    // are exact in a double, which lets tests compare them with EXPECT_EQ.
    static std::vector<double> Ramp(uint64_t nFrom, uint64_t nCount)
    {
        std::vector<double> v;
        for (uint64_t k = 0; k < nCount; ++k)
            v.push_back(static_cast<double>(nFrom + k));
        return v;
    }

    static void ExpectNear(const std::vector<double>& vActual, const std::vector<double>& vExpected)
    {
        // A difference in length ends this helper before the loop could index past the shorter
        // vector. It does not end the calling test, which carries on with its next line.
        ASSERT_EQ(vActual.size(), vExpected.size());
        for (std::size_t i = 0; i < vExpected.size(); ++i)
            EXPECT_NEAR(vActual[i], vExpected[i], 1e-9) << "at " << i;
    }

    // Stays null in tests that add their sensors themselves and do not assign it.
    ZIDISensor* m_pSensor = nullptr;
};

struct SStartCase
{
    const char* pName;
    bool bSampleAtTimeZero;
    std::vector<double> vTimes;
    std::vector<double> vValues;
};

class StartTimesTest : public ZIDICollectHandlerPipelineTest, public testing::WithParamInterface<SStartCase>
{
};

// Three rows go in one at a time at 0.5 s. With a sample at zero they get 0, 0.5 and 1.0; without
// it the value 1 is dropped and the value 2 gets 0.5, so the grid is the same and just its first
// point is missing.
TEST_P(StartTimesTest, OnePointsGetTimesFromTheOrigin)
{
    const SStartCase& c = GetParam();
    Record()->m_bSampleAtTimeZero = c.bSampleAtTimeZero;
    ZIDICollectHandler* pHandler = Start(OneSensorSource(0.5));
    for (double f : {1.0, 2.0, 3.0})
        pHandler->DoProcessOnePoint(f);
    const auto vBlocks = Drain(pHandler);
    // One time block and one sensor block. The check must be an ASSERT, as the lines below index
    // both without a bounds check.
    ASSERT_EQ(vBlocks.size(), 2u);
    ExpectNear(vBlocks[0], c.vTimes);
    ExpectNear(vBlocks[1], c.vValues);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartTimesTest,
    testing::Values(SStartCase{"SampleAtZero", true, {0, 0.5, 1.0}, {1, 2, 3}},
                    // The first row is skipped and the next one has the origin plus delta-t.
                    SStartCase{"NoSampleAtZero", false, {0.5, 1.0}, {2, 3}}),
    [](const testing::TestParamInfo<SStartCase>& info) { return info.param.pName; });

struct SRowTimesCase
{
    const char* pName;
    bool bIncremental;
    // Rows lie one after another, each with its time first and its sensor value second: {0.1, 7,
    // 0.2, 8} is two rows.
    std::vector<double> vBatch;
    std::vector<double> vTimes;
};

class RowTimesTest : public ZIDICollectHandlerPipelineTest, public testing::WithParamInterface<SRowTimesCase>
{
};

// The first increment has no row before it to count from, so it is not added: increments 0.1, 0.2,
// 0.1 give the times 0.0, 0.2, 0.3. Device times 5.0, 5.2, 5.3 are absolute and come out as they
// went in.
TEST_P(RowTimesTest, RowsWithTimesKeepTheirSpacing)
{
    const SRowTimesCase& c = GetParam();
    ZIDICollectHandler* pHandler = Start(OneSensorSource(0.1));
    pHandler->DoProcessMultiplePoints(c.vBatch, true, c.bIncremental);
    const auto vBlocks = Drain(pHandler);
    ExpectNear(vBlocks.at(0), c.vTimes);
    ExpectNear(vBlocks.at(1), {7, 8, 9});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowTimesTest,
    testing::Values(SRowTimesCase{"Increments", true, {0.1, 7, 0.2, 8, 0.1, 9}, {0.0, 0.2, 0.3}},
                    // Without a trigger device times pass unchanged.
                    SRowTimesCase{"DeviceTimes", false, {5.0, 7, 5.2, 8, 5.3, 9}, {5.0, 5.2, 5.3}}),
    [](const testing::TestParamInfo<SRowTimesCase>& info) { return info.param.pName; });

// The outer vector holds columns, times first, so {{0.1, 0.1}, {4, 5}} becomes the rows (0.1, 4)
// and (0.1, 5). The empty batch goes in first to show that it does not use up the origin: the
// first real row still gets time 0.
TEST_F(ZIDICollectHandlerPipelineTest, ColumnFormBuildsRowsAndAnEmptyOneDoesNothing)
{
    ZIDICollectHandler* pHandler = Start(OneSensorSource(0.1));
    pHandler->DoProcessMultiplePoints(std::vector<std::vector<double>>{}, true, true);
    pHandler->DoProcessMultiplePoints(std::vector<std::vector<double>>{{0.1, 0.1}, {4, 5}}, true, true);
    const auto vBlocks = Drain(pHandler);
    ExpectNear(vBlocks.at(0), {0.0, 0.1});
    ExpectNear(vBlocks.at(1), {4, 5});
}

TEST_F(ZIDICollectHandlerPipelineTest, BatchOfPartRowsIsFatal)
{
    // In this style the child process runs the test binary anew up to the death statement instead
    // of going on from a bare fork, which matters in a program that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Record()->m_fDeltaT = 0.1;
    ZIDISimulatedSource* pSource = AddSource(0.1, 0, true);
    AddSensor(pSource, 1);
    AddSensor(pSource, 2);
    ZIDICollectHandler* pHandler = Start(pSource);
    // Two sensors and no times make two values a row, so three values are a row and a half. The
    // empty pattern matches whatever is printed; what counts is that the process dies.
    EXPECT_DEATH(pHandler->DoProcessMultiplePoints(std::vector<double>{1, 2, 3}, false, false), "");
}

// Rows to skip are the difference to the longest start delay, divided by the interval: 100 - 40 =
// 60 ms, at 10 ms a row, is 6 rows. Both sources are added before either handler starts, because
// each skip depends on the other source's delay.
TEST_F(ZIDICollectHandlerPipelineTest, SourcesWithShorterStartDelaysSkipTheirFirstRows)
{
    Record()->m_fDeltaT = 0.01;
    ZIDISimulatedSource* pSlow = AddSource(0.01, 100, true);
    ZIDISimulatedSource* pFast = AddSource(0.01, 40, true);
    AddSensor(pSlow, 1);
    AddSensor(pFast, 1);
    ZIDICollectHandler* pSlowHandler = Start(pSlow);
    ZIDICollectHandler* pFastHandler = Start(pFast);
    EXPECT_EQ(pSlowHandler->m_nRowsToSkip, 0u);
    EXPECT_EQ(pFastHandler->m_nRowsToSkip, 6u);
    // The skip spans batches.
    pFastHandler->DoProcessMultiplePoints(Ramp(0, 4), false, false);
    // The first batch, rows 0 to 3, is skipped whole and leaves 2 rows to skip. This one loses 4
    // and 5 and delivers 6 and 7.
    pFastHandler->DoProcessMultiplePoints(Ramp(4, 4), false, false);
    ExpectNear(Drain(pFastHandler).at(1), {6, 7});
}

struct STriggerCase
{
    const char* pName;
    EMBLTriggerType eType;
    std::vector<double> vValues;
    // Empty where no row may fire the trigger; the test then also expects the wait to go on.
    std::vector<double> vKept;
};

class TriggerSearchTest : public ZIDICollectHandlerPipelineTest,
                          public testing::WithParamInterface<STriggerCase>
{
};

// With no points before the trigger, the row that reaches the level is the first one kept and gets
// time 0. Rows ahead of it are dropped.
TEST_P(TriggerSearchTest, TheCrossingRowStartsTheRunAtTheOrigin)
{
    const STriggerCase& c = GetParam();
    OneSensorSource(0.1);
    ArmTrigger(c.eType, 2.0, 0);
    ZIDICollectHandler* pHandler = Start(m_vSources.front());
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger.load());
    pHandler->DoProcessMultiplePoints(c.vValues, false, false);
    const auto vBlocks = Drain(pHandler);
    ExpectNear(vBlocks.at(1), c.vKept);
    // The flag covers the sensor trigger as well as the key: a crossing clears it, and it stays
    // set just when nothing was kept.
    EXPECT_EQ(Manager()->m_bWaitingForKeyboardTrigger.load(), c.vKept.empty());
    if (!c.vKept.empty())
    {
        EXPECT_NEAR(vBlocks.at(0).front(), 0.0, 1e-9);
    }
}

// A crossing needs a finite reading short of the level and then one at or past it. A NaN between
// them is passed over, so 1, NaN, 2.5 fires at 2.5. A run that begins past the level, such as 3,
// 4, 5, has nothing to cross from.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerSearchTest,
    testing::Values(
        STriggerCase{"Rising", kTriggerTypeRising, {1, 1.5, 2, 3}, {2, 3}},
        STriggerCase{"Falling", kTriggerTypeFalling, {3, 2.5, 2, 1}, {2, 1}},
        STriggerCase{"NaNBeforeTheCrossingIsBridged", kTriggerTypeRising, {1, kNaN, 2.5, 3}, {2.5, 3}},
        STriggerCase{"NoCrossing", kTriggerTypeRising, {3, 4, 5}, {}},
        STriggerCase{"NonFiniteReadingsNeverFire", kTriggerTypeRising, {1, kInf, kNaN, -kInf}, {}},
        STriggerCase{"UnknownTypeNeverFires", static_cast<EMBLTriggerType>(7), {1, 3}, {}}),
    [](const testing::TestParamInfo<STriggerCase>& info) { return info.param.pName; });

// The step from 19 to 20 crosses 19.5, so row 20 is the trigger row. Ten rows before it are kept,
// so output starts at row 10 with time -10 * 0.1 = -1.0 and runs to row 29, which makes 20 rows.
TEST_F(ZIDICollectHandlerPipelineTest, PreTriggerRowsComeBeforeTheOrigin)
{
    OneSensorSource(0.1);
    ArmTrigger(kTriggerTypeRising, 19.5, 10);
    ZIDICollectHandler* pHandler = Start(m_vSources.front());
    pHandler->DoProcessMultiplePoints(Ramp(0, 30), false, false);
    const auto vBlocks = Drain(pHandler);
    ASSERT_FALSE(vBlocks.at(1).empty());
    EXPECT_EQ(vBlocks.at(1).front(), 10.0);
    EXPECT_NEAR(vBlocks.at(0).front(), -1.0, 1e-9);
    EXPECT_NEAR(vBlocks.at(0).at(10), 0.0, 1e-9) << "the trigger row";
    EXPECT_EQ(vBlocks.at(1).size(), 20u);
}

TEST_F(ZIDICollectHandlerPipelineTest, SourcesWithoutTheTriggerCutAtTheSameInstantThoughTheirRingsDropped)
{
    Record()->m_fDeltaT = 0.01;
    ZIDISimulatedSource* pTrigger = AddSource(0.01, 0, true);
    ZIDISimulatedSource* pOther = AddSource(0.01, 0, true);
    m_pSensor = AddSensor(pTrigger, 1);
    AddSensor(pOther, 1);
    ArmTrigger(kTriggerTypeRising, 12000.5, 100);
    ZIDICollectHandler* pTriggerHandler = Start(pTrigger);
    ZIDICollectHandler* pOtherHandler = Start(pOther);
    // The other source runs ahead and its ring drops its oldest rows while it waits.
    for (uint64_t k = 0; k < 20000; k += 1000)
        pOtherHandler->DoProcessMultiplePoints(Ramp(k, 1000), false, false);
    // While the wait lasts, rows stay in the ring and nothing reaches the shared blocks.
    EXPECT_TRUE(Drain(pOtherHandler).at(1).empty());
    pTriggerHandler->DoProcessMultiplePoints(Ramp(0, 16000), false, false);
    EXPECT_FALSE(Manager()->m_bWaitingForKeyboardTrigger.load());
    // The trigger source has cleared the wait, but the other handler cuts its ring when it next
    // gets a batch, so it needs these ten rows before it has anything to drain.
    pOtherHandler->DoProcessMultiplePoints(Ramp(20000, 10), false, false);
    const auto vTrigger = Drain(pTriggerHandler);
    const auto vOther = Drain(pOtherHandler);
    // Each value is its run row. The trigger source starts 100 rows before the crossing; the other one's
    // ring lost those rows while it waited, so it starts later, but every row of both has the time of its
    // instant.
    EXPECT_EQ(vTrigger.at(1).front(), 11901.0);
    EXPECT_NEAR(vTrigger.at(0).front(), -1.0, 1e-9);
    // 20000 rows went in and the ring keeps 5000, so 15000 is its oldest row. It is still there
    // after the last ten rows, so those pushed nothing out.
    ASSERT_EQ(vOther.at(1).front(), 15000.0);
    const std::size_t nSame = static_cast<std::size_t>(15000 - 11901);
    EXPECT_EQ(vTrigger.at(1).at(nSame), 15000.0);
    EXPECT_NEAR(vOther.at(0).front(), vTrigger.at(0).at(nSame), 1e-9);
    // The crossing is at row 12001, so row 15000 lies 2999 rows after it: 2999 * 0.01 = 29.99 s.
    EXPECT_NEAR(vOther.at(0).front(), 29.99, 1e-9);
    EXPECT_EQ(vOther.at(1).back(), 20009.0);
}

struct SKeyTriggerCase
{
    const char* pName;
    double fDeltaT;
    uint64_t nPreTriggerPoints;
    // Rows 0 to this before the key, fed in batches of at most 1000, then as many again after it.
    uint64_t nRowsBeforeKey;
    uint64_t nRowsAfterKey;
    // The key's moment after the first row, between two samples.
    double fKeyTime;
    // The sample nearest to the key and the first sample kept.
    double fTriggerSample;
    // This is fTriggerSample less the points before the trigger, such as 50 - 5 = 45, unless the
    // ring has already dropped that row.
    double fFirstKept;
};

class KeyTriggerTest : public ZIDICollectHandlerPipelineTest,
                       public testing::WithParamInterface<SKeyTriggerCase>
{
};

// Each value is its sample's number: every row's time is its distance in rows from the sample nearest to the
// key times dt, exactly, however the ring fared; the trigger row's is 0.
TEST_P(KeyTriggerTest, EveryRowKeepsItsPlaceOnTheGridCountedFromTheTriggerRow)
{
    const SKeyTriggerCase& c = GetParam();
    OneSensorSource(c.fDeltaT);
    // The ramp starts at 0 and rises, so no reading below the level 0 comes before one at it. The
    // sensor cannot fire, and the key alone ends the wait.
    ArmTrigger(kTriggerTypeRising, 0, c.nPreTriggerPoints);
    Record()->m_bFastStart = true;
    ZIDICollectHandler* pHandler = Start(m_vSources.front());
    for (uint64_t k = 0; k < c.nRowsBeforeKey; k += 1000)
        pHandler->DoProcessMultiplePoints(Ramp(k, std::min<uint64_t>(1000, c.nRowsBeforeKey - k)), false,
                                          false);
    EXPECT_TRUE(Drain(pHandler).at(1).empty());
    // As the manager takes a key press.
    Manager()->m_fKeyboardTriggerTime.store(c.fKeyTime);
    // The time is stored before the flag is cleared, since the cleared flag lets the next batch
    // make the cut, and the cut works from that time.
    Manager()->m_bWaitingForKeyboardTrigger.store(false);
    // A single row first, so that the cut may come due before the nearest sample is in. With the
    // key at 1.16 s and 0.1 s a row that sample is 12, while this batch brings row 10; the handler
    // has to wait for the next one.
    pHandler->DoProcessMultiplePoints(Ramp(c.nRowsBeforeKey, 1), false, false);
    pHandler->DoProcessMultiplePoints(Ramp(c.nRowsBeforeKey + 1, c.nRowsAfterKey - 1), false, false);
    const auto vBlocks = Drain(pHandler);
    ASSERT_FALSE(vBlocks.at(1).empty());
    EXPECT_EQ(vBlocks.at(1).front(), c.fFirstKept);
    EXPECT_EQ(vBlocks.at(1).back(), static_cast<double>(c.nRowsBeforeKey + c.nRowsAfterKey - 1))
        << "the last";
    ASSERT_EQ(vBlocks.at(0).size(), vBlocks.at(1).size());
    // Exact equality, not a tolerance: a time has to be the row distance multiplied by the
    // interval. Adding the interval up row by row would drift in the last digits and fail here.
    for (std::size_t i = 0; i < vBlocks.at(0).size(); ++i)
        ASSERT_EQ(vBlocks.at(0)[i], (vBlocks.at(1)[i] - c.fTriggerSample) * c.fDeltaT) << "row " << i;
    // The trigger row may be absent. In the last case it is sample 10, while the ring's oldest row
    // is 15000, so output starts at 14990 * 0.01 = 149.9 s.
    const auto itTrigger = std::find(vBlocks.at(1).begin(), vBlocks.at(1).end(), c.fTriggerSample);
    if (itTrigger != vBlocks.at(1).end())
    {
        EXPECT_EQ(vBlocks.at(0).at(static_cast<std::size_t>(itTrigger - vBlocks.at(1).begin())), 0.0)
            << "the trigger row";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTriggerTest,
    testing::Values(
        // 5 samples a second, 5 points before, the key 1.049 s in: -1.0 s, -0.8 s and on.
        SKeyTriggerCase{"BetweenTwoSamples", 0.2, 5, 10, 10, 1.049, 5, 0},
        // 20 a second, 5 points before, the key 2.5 s in: dt summed from -0.25 s misses 0 at the trigger.
        SKeyTriggerCase{"TwentyASecondTheKeyOnASample", 0.05, 5, 50, 20, 2.5, 50, 45},
        // The sample nearest to the key comes after the rows that were in.
        SKeyTriggerCase{"BeforeTheNearestSampleArrived", 0.1, 0, 10, 5, 1.16, 12, 12},
        // The ring of 5000 values kept only the newest rows: they still count from the trigger row.
        SKeyTriggerCase{"AfterTheRingLostThePreTriggerRows", 0.01, 5, 20000, 10, 0.104, 10, 15000}),
    [](const testing::TestParamInfo<SKeyTriggerCase>& info) { return info.param.pName; });

// The rows 1 and 3 hold the crossing but arrive while the shared data is locked elsewhere. They
// have to be kept and searched later, or the trigger would be missed for good.
TEST_F(ZIDICollectHandlerPipelineTest, RowsOfAPassThatCouldNotLockAreSearchedLater)
{
    OneSensorSource(0.1);
    ArmTrigger(kTriggerTypeRising, 2.0, 0);
    ZIDICollectHandler* pHandler = Start(m_vSources.front());
    auto pHeld = StHeldOnOtherThread::SharedData(pHandler);
    pHandler->DoProcessMultiplePoints(std::vector<double>{1, 3}, false, false);
    pHeld->Release();
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger.load());
    // An empty batch brings no rows but still runs a pass, and that is enough to search the rows
    // held back.
    pHandler->DoProcessMultiplePoints(std::vector<double>{}, false, false);
    EXPECT_FALSE(Manager()->m_bWaitingForKeyboardTrigger.load());
    ExpectNear(Drain(pHandler).at(1), {3});
}

// Rows 3 and 4 meet a held lock, so they must go out ahead of 5 and keep the times 0.2 and 0.3.
// The row 6 in a further pass shows that the rows held back are delivered once and not again.
TEST_F(ZIDICollectHandlerPipelineTest, RowsOfAPassThatCouldNotLockComeFirstWithTheNextPass)
{
    OneSensorSource(0.1);
    ZIDICollectHandler* pHandler = Start(m_vSources.front());
    pHandler->DoProcessMultiplePoints(std::vector<double>{1, 2}, false, false);
    auto pHeld = StHeldOnOtherThread::SharedData(pHandler);
    pHandler->DoProcessMultiplePoints(std::vector<double>{3, 4}, false, false);
    pHeld->Release();
    pHandler->DoProcessMultiplePoints(std::vector<double>{5}, false, false);
    pHandler->DoProcessMultiplePoints(std::vector<double>{6}, false, false);
    const auto vBlocks = Drain(pHandler);
    ASSERT_EQ(vBlocks.size(), 2u);
    ExpectNear(vBlocks[0], {0.0, 0.1, 0.2, 0.3, 0.4, 0.5});
    ExpectNear(vBlocks[1], {1, 2, 3, 4, 5, 6});
}

// One batch carries 30000 rows of three values, 90000 in all, far more than the ring of 5000
// holds. No trigger is armed, so nothing has to wait and all rows must come through.
TEST_F(ZIDICollectHandlerPipelineTest, BatchesLargerThanTheRingLoseNoRow)
{
    Record()->m_fDeltaT = 0.001;
    ZIDISimulatedSource* pSource = AddSource(0.001, 0, true);
    for (uint64_t nChannel = 1; nChannel <= 3; ++nChannel)
        AddSensor(pSource, nChannel);
    ZIDICollectHandler* pHandler = Start(pSource);
    std::vector<double> vBatch;
    // The fraction tells the channel and the whole part the row. Quarters and halves are exact in
    // binary, so the checks below can use equality.
    for (uint64_t k = 0; k < 30000; ++k)
        vBatch.insert(vBatch.end(), {double(k), double(k) + 0.25, double(k) + 0.5});
    pHandler->DoProcessMultiplePoints(vBatch, false, false);
    const auto vBlocks = Drain(pHandler);
    ASSERT_EQ(vBlocks.size(), 4u);
    ASSERT_EQ(vBlocks[1].size(), 30000u);
    for (uint64_t k = 0; k < 30000; k += 997)
    {
        EXPECT_EQ(vBlocks[1][k], double(k));
        EXPECT_EQ(vBlocks[3][k], double(k) + 0.5) << "rows stay whole";
    }
}

struct SHalvingCase
{
    const char* pName;
    // Rows 1 to this before the cut; the drain has taken them into the columns, or they still wait.
    int nBefore;
    bool bDrainedBefore;
    // In the cases this is true where the columns already hold an odd number of rows: 0 and 4
    // drained rows go with false, 5 with true. It tells the handler, which no longer has those
    // rows, whether the last of them stays.
    bool bOddParity;
    int nAfter;
    // What the drain takes after the cut, values and times.
    std::vector<double> vValues;
    std::vector<double> vTimes;
};

class HalvingTest : public ZIDICollectHandlerPipelineTest, public testing::WithParamInterface<SHalvingCase>
{
};

// With an interval of 1.0 the value f has the time f - 1. In the first case 1 to 5 wait and are
// thinned to 1, 3, 5 at 0, 2, 4; of the rows that follow, 7, 9 and 11 are taken at 6, 8 and 10.
// The spacing of 2 must hold across the cut.
TEST_P(HalvingTest, TheWaitingPointsAreThinnedAtOnceAndTheRowsAfterKeepTheSpacing)
{
    const SHalvingCase& c = GetParam();
    ZIDICollectHandler* pHandler = Start(OneSensorSource(1.0));
    for (int f = 1; f <= c.nBefore; ++f)
        pHandler->DoProcessOnePoint(f);
    // Draining empties the handler, so the cut finds nothing to thin and just decides which of the
    // next rows is taken first. The drained rows themselves are not checked.
    if (c.bDrainedBefore)
        Drain(pHandler);
    pHandler->RequestHalving(c.bOddParity);
    for (int f = c.nBefore + 1; f <= c.nBefore + c.nAfter; ++f)
        pHandler->DoProcessOnePoint(f);
    const auto vBlocks = Drain(pHandler);
    ExpectNear(vBlocks.at(1), c.vValues);
    ExpectNear(vBlocks.at(0), c.vTimes);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, HalvingTest,
    testing::Values(
        SHalvingCase{"LastWaitingValueStays", 5, false, false, 6, {1, 3, 5, 7, 9, 11}, {0, 2, 4, 6, 8, 10}},
        SHalvingCase{"LastWaitingValueGoes", 4, false, false, 4, {1, 3, 5, 7}, {0, 2, 4, 6}},
        // The columns kept 1 and 3 and lose 4: the next row taken is 5.
        SHalvingCase{"NothingWaitingAndTheLastRowGoes", 4, true, false, 4, {5, 7}, {4, 6}},
        // The columns kept 1, 3 and 5: the next row taken is 7.
        SHalvingCase{"NothingWaitingAndTheLastRowStays", 5, true, true, 4, {7, 9}, {6, 8}}),
    [](const testing::TestParamInfo<SHalvingCase>& info) { return info.param.pName; });

// Tests the comparison by itself, without a handler or rows. The level counts as crossed when
// reached: 1.5 to 2 fires, and 2 to 3 does not, so one crossing cannot fire twice. An infinite
// earlier reading does not count as a side to cross from, though -inf to 3 passes the level.
TEST(ZIDICollectHandlerTriggerTest, CrossingTable)
{
    struct SCase
    {
        EMBLTriggerType eType;
        double fPrevious;
        double fCurrent;
        bool bFires;
    };
    const SCase vCases[] = {
        {kTriggerTypeRising, 1.5, 2, true},    {kTriggerTypeRising, 2, 3, false},
        {kTriggerTypeRising, 1, kNaN, false},  {kTriggerTypeRising, -kInf, 3, false},
        {kTriggerTypeFalling, 2.5, 2, true},   {kTriggerTypeFalling, 2, 1, false},
        {kTriggerTypeFalling, kInf, 1, false}, {static_cast<EMBLTriggerType>(2), 1, 3, false},
    };
    for (const SCase& c : vCases)
        EXPECT_EQ(ZIDICollectHandler::TestTrigger(c.eType, c.fPrevious, c.fCurrent, 2.0), c.bFires)
            << c.eType << " " << c.fPrevious << " -> " << c.fCurrent;
}
} // namespace
