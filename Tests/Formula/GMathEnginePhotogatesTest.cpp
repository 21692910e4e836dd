/*
 * Checks the photogate timing functions of GMathEngine, where a state of 1 means blocked and 0
 * unblocked. One table covers the durations and mid-times between two gate events, and separate
 * tests cover the pendulum period and the counting of events in time bins. Interval results stay
 * aligned with the input rows, with NaN wherever no interval ends. Event counts instead return one
 * row per bin, with the bin starts and the counts coming from two functions called with the same
 * arguments.
 */
#include "Formula/GMathEngine.h"

#include "FormulaValues.h"

namespace
{
using Interval = GTreeValue (*)(const GTreeValue&, const GTreeValue&, const GTreeValue&);

// The first gate supplies the start of an interval and the second its end. Passing the same states
// for both times a single gate.
struct SIntervalCase
{
    const char* m_pName;
    Interval m_pFunction;
    std::vector<double> m_vTimes, m_vGate1, m_vGate2;
    std::vector<double> m_vExpected;
};

class PhotogateIntervals : public FormulaFunctionTest, public ::testing::WithParamInterface<SIntervalCase>
{
};

TEST_P(PhotogateIntervals, ValueSitsAtTheRowThatEndsTheInterval)
{
    const SIntervalCase& c = GetParam();
    ExpectValues(c.m_pFunction(Column(c.m_vTimes), Column(c.m_vGate1), Column(c.m_vGate2)), c.m_vExpected);
}

// With these states the gate is blocked at times 0, 2 and 4 and unblocked at 1, 3 and 5.
const std::vector<double> kT = {0, 1, 2, 3, 4, 5};
const std::vector<double> kG = {1, 0, 1, 0, 1, 0};

// BlockedToBlocked starts at time 0 and ends at row 2 with 2 - 0 = 2; that row also starts the
// next interval, which ends at row 4. The mid-time form puts (0 + 2) / 2 = 1 at row 2. Both forms
// from blocked to unblocked return one row more than the input, always NaN. In
// TwoGatesOfDifferentLengths gate 1 starts at row 0 and gate 2 ends at row 2; the shortest column
// limits the result to four rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotogateIntervals,
    ::testing::Values(
        SIntervalCase{
            "BlockedToBlocked", GMathEngine::tv_BlockedToBlocked, kT, kG, kG, {kNaN, kNaN, 2, kNaN, 2, kNaN}},
        SIntervalCase{"BlockedToUnblockedEndsWithAnExtraNaN",
                      GMathEngine::tv_BlockedToUnblocked,
                      kT,
                      kG,
                      kG,
                      {kNaN, 1, kNaN, 1, kNaN, 1, kNaN}},
        SIntervalCase{"UnblockedToBlocked",
                      GMathEngine::tv_UnblockedToBlocked,
                      kT,
                      kG,
                      kG,
                      {kNaN, kNaN, 1, kNaN, 1, kNaN}},
        SIntervalCase{"UnblockedToUnblocked",
                      GMathEngine::tv_UnblockedToUnblocked,
                      kT,
                      kG,
                      kG,
                      {kNaN, kNaN, kNaN, 2, kNaN, 2}},
        SIntervalCase{
            "BlockedMidTimes", GMathEngine::tv_BlockedMidTimes, kT, kG, kG, {kNaN, kNaN, 1, kNaN, 3, kNaN}},
        SIntervalCase{"BlockedToUnblockedMidTimes",
                      GMathEngine::tv_BlockedToUnblockedMidTimes,
                      kT,
                      kG,
                      kG,
                      {kNaN, 0.5, kNaN, 2.5, kNaN, 4.5, kNaN}},
        SIntervalCase{"UnblockedToBlockedMidTimes",
                      GMathEngine::tv_UnblockedToBlockedMidTimes,
                      kT,
                      kG,
                      kG,
                      {kNaN, kNaN, 1.5, kNaN, 3.5, kNaN}},
        SIntervalCase{"UnblockedMidTimes",
                      GMathEngine::tv_UnblockedMidTimes,
                      kT,
                      kG,
                      kG,
                      {kNaN, kNaN, kNaN, 2, kNaN, 4}},
        // A missed unblocking: the interval runs from the first of two blocked rows.
        SIntervalCase{"MissedUnblocking",
                      GMathEngine::tv_BlockedToUnblocked,
                      {0, 1, 2, 3},
                      {1, 1, 0, 0},
                      {1, 1, 0, 0},
                      {kNaN, kNaN, 2, kNaN, kNaN}},
        SIntervalCase{"NoStartGivesAllNaN",
                      GMathEngine::tv_BlockedToBlocked,
                      {0, 1, 2},
                      {0, 0, 0},
                      {0, 0, 0},
                      {kNaN, kNaN, kNaN}},
        // Only exact states count, and only rows present in all three columns.
        SIntervalCase{"TwoGatesOfDifferentLengths",
                      GMathEngine::tv_BlockedToBlocked,
                      {0, 1, 2, 3, 4},
                      {1, 0.5, 0, 1},
                      {0, 0, 1, 1, 1},
                      {kNaN, kNaN, 2, kNaN}}),
    SCaseName());

class PhotogateTest : public FormulaFunctionTest
{
};

// A pendulum blocks the gate twice per period, once in each direction. The blockings are at 0, 2
// and 4, so the only full period is 4 - 0 = 4, placed at row 4.
TEST_F(PhotogateTest, PendulumPeriodSkipsEveryOtherBlocking)
{
    ExpectValues(GMathEngine::tv_PendulumPeriod(Column(kT), Column(kG)), {kNaN, kNaN, kNaN, kNaN, 4, kNaN});
    ExpectRejected(GMathEngine::tv_PendulumPeriod(Column(kT), Number(1)),
                   L"The second argument of PendulumPeriod should be a column.");
    ExpectRejected(GMathEngine::tv_UnblockedMidTimes(Column(kT), Column(kG), Number(0)),
                   L"The third argument of UnblockedMidTimes should be a column.");
}

// A bin starts at the first event plus a whole number of intervals. The last case works at 1e17,
// where neighbouring doubles are 16 apart, so an interval of 16 is just one step of the number
// format.
TEST_F(PhotogateTest, EventsCountInBinsFromTheFirstEvent)
{
    // Events are the rows with state 1 and a time: 0.0, 0.25 and 1.1. The last row is blocked but
    // has no time, so it does not count.
    const GTreeValue t = Column({0.0, 0.1, 0.25, 0.7, 1.1, kNaN}), g = Column({1, 0, 1, 0, 1, 1});
    ExpectValues(GMathEngine::tv_CountEventsOverTimeX(t, g, Number(0.5)), {0, 0.5, 1.0});
    // Bins start at 0, 0.5 and 1.0. The first holds 0.0 and 0.25, the second is empty but keeps
    // its row with 0, and the third holds 1.1.
    ExpectValues(GMathEngine::tv_CountEventsOverTimeY(t, g, Number(0.5)), {2, 0, 1});
    // An event before the first one in row order has no bin.
    ExpectValues(GMathEngine::tv_CountEventsOverTimeY(Column({1, 0, 1.2}), Column({1, 1, 1}), Number(0.5)),
                 {2});
    // With no event there is no first bin, so the result is empty rather than a row of 0.
    ExpectValues(GMathEngine::tv_CountEventsOverTimeY(t, Column({0, 0, 0, 0, 0, 0}), Number(0.5)), {});
    // Bin starts are counted from the first: a tiny interval on large times does not stall.
    ExpectValues(GMathEngine::tv_CountEventsOverTimeX(Column({1e17, 1e17 + 64}), Column({1, 1}), Number(16)),
                 {1e17, 1e17 + 16, 1e17 + 32, 1e17 + 48, 1e17 + 64});
}

// The arguments are ready-made tree values, because a case may put a number where a column belongs
// or the reverse.
struct SEventRejectCase
{
    const char* m_pName;
    GTreeValue m_Time, m_State, m_Interval;
    std::wstring m_sMessage;
};

class EventRejects : public FormulaFunctionTest, public ::testing::WithParamInterface<SEventRejectCase>
{
};

TEST_P(EventRejects, RejectedArgumentNamesItself)
{
    const SEventRejectCase& c = GetParam();
    ExpectRejected(GMathEngine::tv_CountEventsOverTimeX(c.m_Time, c.m_State, c.m_Interval), c.m_sMessage);
}

// NaN gets the same message as 0. It needs care in the check, since a test for "zero or less" is
// false for NaN. TooManyBins spans 1e9 with an interval of 1, about a billion bins against a limit
// of 1000000, and the message points to the interval.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventRejects,
    ::testing::Values(SEventRejectCase{"TimeNumber", Number(1), Column({1}), Number(1),
                                       L"The first argument of CountEventsOverTimeX should be a column."},
                      SEventRejectCase{"IntervalColumn", Column({1}), Column({1}), Column({1}),
                                       L"The third argument of CountEventsOverTimeX should be a number."},
                      SEventRejectCase{"ZeroInterval", Column({1}), Column({1}), Number(0),
                                       L"The third argument of CountEventsOverTimeX should be positive."},
                      SEventRejectCase{"NaNInterval", Column({1}), Column({1}), Number(kNaN),
                                       L"The third argument of CountEventsOverTimeX should be positive."},
                      SEventRejectCase{
                          "TooManyBins", Column({0, 1e9}), Column({1, 1}), Number(1),
                          L"The third argument of CountEventsOverTimeX asks for more than 1000000 rows."}),
    SCaseName());
} // namespace
