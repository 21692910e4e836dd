/*
 * Checks the estimate of remaining time on a virtual clock, so no test waits for real time. A
 * table row makes the clock first and the monitor second, then moves the clock between two
 * progress reports and compares the whole seconds returned.
 */
#include "App/Services/GProgressMonitor.h"

#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
struct SEstimateCase
{
    const char* m_pName;
    uint32_t m_nStartStamp;       // the time stamp when the monitor is made
    int64_t m_nWaitBeforeFirstMs; // before the first report
    uint32_t m_nFirstProgress;
    int64_t m_nElapsedMs; // from the first report to the estimate
    uint32_t m_nProgress; // at the estimate
    uint32_t m_nMax;
    int64_t m_nExpectedSeconds;
};

class GProgressMonitorEstimateTest : public TallyscopeTest,
                                     public ::testing::WithParamInterface<SEstimateCase>
{
};

TEST_P(GProgressMonitorEstimateTest, RemainingTimeScalesTheElapsedTimeToTheMaximum)
{
    const SEstimateCase& row = GetParam();
    StVirtualClock clock(row.m_nStartStamp);
    GProgressMonitor monitor(false);
    EXPECT_EQ(monitor.m_nMaxValue, 100u);
    // Replaces the default of 100 checked above, so a row can count in its own units, such as 3 of
    // 12 items.
    monitor.m_nMaxValue = row.m_nMax;
    clock.AdvanceBy(row.m_nWaitBeforeFirstMs);
    monitor.SetMonitorProgress(row.m_nFirstProgress);
    clock.AdvanceBy(row.m_nElapsedMs);
    monitor.SetMonitorProgress(row.m_nProgress);
    // The estimate is elapsed * (maximum - progress) / progress: 3 s at 3 of 12 gives 3 * 9 / 3 =
    // 9. The first report starts the time, but its value is not subtracted: 10, then 50 after 10
    // s, gives 10 and not 12.5.
    EXPECT_EQ(monitor.CalculateTimeRemaining(), row.m_nExpectedSeconds) << row.m_pName;
}

// The last row starts 4096 ms below the top of 32 bits, so 10000 ms later the stamp has wrapped to
// 5904; the unsigned difference is still 10000.
INSTANTIATE_TEST_SUITE_P(
    Cases, GProgressMonitorEstimateTest,
    ::testing::Values(
        SEstimateCase{"half done after 10 s", 1000000, 0, 10, 10000, 50, 100, 10},
        SEstimateCase{"no progress counts as 1", 1000000, 0, 0, 1000, 0, 100, 99},
        SEstimateCase{"complete", 1000000, 0, 5, 7000, 100, 100, 0},
        SEstimateCase{"past the maximum", 1000000, 0, 5, 4000, 200, 100, -2},
        SEstimateCase{"items counted", 1000000, 0, 1, 3000, 3, 12, 9},
        SEstimateCase{"the wait before the first report is not counted", 1000000, 5000, 10, 1000, 50, 100, 1},
        SEstimateCase{"across the wrap of the time stamp", 0xFFFFF000u, 0, 10, 10000, 50, 100, 10}));

TEST_F(TallyscopeTest, ProgressMonitorTimeRemainingTextIsAlwaysEmpty)
{
    GProgressMonitor monitor(false);
    for (uint32_t nSeconds : {0u, 1u, 59u, 3600u, 0xFFFFFFFFu})
        EXPECT_TRUE(monitor.GetTimeRemainingString(nSeconds).empty()) << nSeconds;
}
} // namespace
