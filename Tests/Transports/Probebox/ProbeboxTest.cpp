/*
 * Checks two static helpers of Probebox that need no box: the rounding of an asked sampling
 * interval to one the box can keep, and the sorting of channel indexes into time, analog and
 * digital.
 */
#include "Transports/Probebox/Probebox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct SDeltaTCase
{
    const char* pName;
    double fAsked;
    double fAllowed;
};

class ProbeboxDeltaTTest : public ::testing::TestWithParam<SDeltaTCase>
{
};

TEST_P(ProbeboxDeltaTTest, AskedIntervalsBecomeWholeTicksNoShorterThanTheBest)
{
    // A tick lasts about 4.2e-8 seconds, so this tolerance lets only floating-point noise through
    // and never a neighbouring tick.
    EXPECT_NEAR(Probebox::GetAllowableDeltaT(GetParam().fAsked), GetParam().fAllowed, 1e-15);
}

// With 24,000,000 ticks a second, the shortest interval of 1/48000 is 500 ticks. An asked 2.0e-5
// is 480 ticks and is raised to 500; 0.0010000001 is 24000.0024 ticks and rounds to 24000.
// Infinity and NaN also give the shortest interval, not an error.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ProbeboxDeltaTTest,
    ::testing::Values(SDeltaTCase{"Zero", 0.0, 1.0 / 48000.0}, SDeltaTCase{"Negative", -0.5, 1.0 / 48000.0},
                      SDeltaTCase{"Infinite", std::numeric_limits<double>::infinity(), 1.0 / 48000.0},
                      SDeltaTCase{"NotANumber", std::nan(""), 1.0 / 48000.0},
                      SDeltaTCase{"JustBelowTheBest", 2.0e-5, 1.0 / 48000.0},
                      SDeltaTCase{"Millisecond", 0.001, 0.001},
                      SDeltaTCase{"MillisecondAndABit", 0.0010000001, 0.001},
                      // 1/48000 + 0.6 ticks rounds up to 501 ticks.
                      SDeltaTCase{"RoundsUpPastHalfATick", 500.6 / 24000000.0, 501.0 / 24000000.0}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(ProbeboxChannelTest, ChannelIndexesHaveOneKindEachAndFiveHasNone)
{
    struct SIndex
    {
        unsigned long nIndex;
        bool bTime, bAnalog, bDigital;
    };
    for (const SIndex& c :
         {SIndex{0, true, false, false}, SIndex{1, false, true, false}, SIndex{3, false, true, false},
          SIndex{4, false, false, true}, SIndex{5, false, false, false}})
    {
        EXPECT_EQ(Probebox::IsTimeChannelIndex(c.nIndex), c.bTime) << c.nIndex;
        EXPECT_EQ(Probebox::IsAnalogChannelIndex(c.nIndex), c.bAnalog) << c.nIndex;
        EXPECT_EQ(Probebox::IsDigitalChannelIndex(c.nIndex), c.bDigital) << c.nIndex;
    }
}
} // namespace
