/*
 * Tests a window that slides over parallel vectors of values and times, finding peaks and valleys
 * inside it and deriving a period from them. The window is built on pointers to both vectors,
 * given a width in seconds, then moved with Start, IsAtEnd and Next. The cases run from a clean
 * sine to short hand-made signals, empty windows, and widths or times that are NaN.
 */
#include "Formula/GDataWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// NaN stands for "no period" in the expected results and equals nothing, itself included, so the
// tests ask std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> Times(std::size_t n)
{
    std::vector<double> v(n);
    // Dividing the index gives the double nearest to each tenth; adding 0.1 repeatedly would let
    // rounding errors build up.
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<double>(i) / 10.0;
    return v;
}
} // namespace

TEST(GDataWindowTest, SineOfPeriodTwoGivesTwoInEveryWindow)
{
    const std::vector<double> vTimes = Times(201);
    std::vector<double> vValues;
    for (const double t : vTimes)
        vValues.push_back(std::sin(M_PI * t));
    GDataWindow window(&vValues, &vTimes);
    EXPECT_EQ(window.GetEnd(), 20u); // a tenth of 20 s is 2 s: samples 0 to 20
    // Five seconds span samples 0 to 50. The sine peaks at 0.5, 2.5 and 4.5 s, which are samples
    // 5, 25 and 45, with valleys at 1.5 and 3.5 s.
    window.SetTimeInterval(5.0);

    std::vector<uint64_t> vValleys, vPeaks;
    window.CountPeaksAndValleys(vValleys, vPeaks, 0.1, 0.1);
    EXPECT_EQ(vPeaks, (std::vector<uint64_t>{5, 25, 45}));
    EXPECT_EQ(vValleys, (std::vector<uint64_t>{15, 35}));

    std::size_t nCount = 0;
    for (window.Start(); !window.IsAtEnd(); window.Next())
    {
        EXPECT_NEAR(window.PeriodInWindow(0.1, 0.1), 2.0, 1e-9) << window.GetStart();
        ++nCount;
    }
    // A window of 51 samples fits into 201 samples at starts 0 to 150, which makes 151 positions.
    EXPECT_EQ(nCount, 151u);
}

struct SPeriodCase
{
    const char* pName;
    std::vector<double> vValues;
    double fPeriod; // over times 0, 0.1, 0.2, ... in one window
};

class GDataWindowPeriodTest : public ::testing::TestWithParam<SPeriodCase>
{
};

TEST_P(GDataWindowPeriodTest, PeriodFromPeaksOrValleys)
{
    const std::vector<double>& vValues = GetParam().vValues;
    const std::vector<double> vTimes = Times(vValues.size());
    GDataWindow window(&vValues, &vTimes);
    // Wider than the longest row, which ends at 1.2 s, so the whole signal is one window. In the
    // first row the tens stand at samples 2 and 5, hence the expected 0.3.
    window.SetTimeInterval(100.0);
    const double fPeriod = window.PeriodInWindow(0.1, 0.1);
    if (std::isnan(GetParam().fPeriod))
        EXPECT_TRUE(std::isnan(fPeriod)) << fPeriod;
    else
        EXPECT_NEAR(fPeriod, GetParam().fPeriod, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, GDataWindowPeriodTest,
    ::testing::Values(
        // Two two-sample peaks 0.4 s apart; single-sample peaks and peaks at their first sample do not count.
        SPeriodCase{"two peaks", {0, 9, 10, 0, 9, 10, 9, 0}, 0.3},
        SPeriodCase{"peaks rising", {0, 9, 10, 0, 0, 9, 10, 0, 0, 9, 10, 0}, 0.4},
        SPeriodCase{"single samples", {0, 10, 0, 10, 0, 10, 0}, kNaN},
        // Equal counts: the valleys decide.
        SPeriodCase{"equal counts", {0, -9, -10, 5, 9, 10, 5, -9, -10, 5, 9, 10, 5}, 0.6},
        SPeriodCase{"one of each", {5, 9, 10, 5, -9, -10, 5}, kNaN},
        // Between 100 and 101 the peak threshold is 90.9: one region that never closes.
        SPeriodCase{"high signal", {100, 101, 100, 101, 100}, kNaN},
        // A NaN splits a peak region in two.
        SPeriodCase{"NaN split", {0, 9, 10, kNaN, 9, 10, 0}, 0.3}),
    [](const auto& info)
    {
        std::string sName = info.param.pName;
        // GoogleTest accepts only letters, digits and underscores in a test name, so "two peaks"
        // becomes "two_peaks".
        for (char& c : sName)
            if (c == ' ')
                c = '_';
        return sName;
    });

TEST(GDataWindowTest, NegativeWidthGivesAnEmptyWindow)
{
    const std::vector<double> vValues = {0, 9, 10, 0, 9, 10, 0};
    const std::vector<double> vTimes = Times(vValues.size());
    GDataWindow window(&vValues, &vTimes);
    window.SetTimeInterval(-1.0);
    EXPECT_TRUE(window.IsEmpty());
    // With no samples the minimum stays above the maximum, a pair that real data cannot give.
    EXPECT_EQ(window.GetMinimum(), 1e99);
    EXPECT_EQ(window.GetMaximum(), -1e99);
    std::vector<uint64_t> vValleys, vPeaks;
    window.CountPeaksAndValleys(vValleys, vPeaks, 0.1, 0.1);
    EXPECT_TRUE(vValleys.empty() && vPeaks.empty());
}

TEST(GDataWindowTest, LoopEndsForEveryWidthAndNaNTimes)
{
    const std::vector<double> vValues = {1, 2, 3, 4};
    for (const std::vector<double>& vTimes :
         {std::vector<double>{0, 1, 2, 3}, std::vector<double>{0, kNaN, kNaN, kNaN}})
    {
        for (const double fInterval : {0.0, -1.0, 1.0, kNaN})
        {
            GDataWindow window(&vValues, &vTimes);
            window.SetTimeInterval(fInterval);
            std::size_t nSteps = 0;
            // The cap of 10 turns a loop that would never end into a failed check below instead of
            // a hanging test.
            for (window.Start(); !window.IsAtEnd() && nSteps < 10; window.Next())
                ++nSteps;
            EXPECT_TRUE(window.IsAtEnd());
            EXPECT_LE(nSteps, vValues.size());
            // Next does nothing past the last sample.
            window.Next();
            window.Next();
            // The start may reach one past the last sample, but repeated calls must not push it
            // further.
            EXPECT_LE(window.GetStart(), vValues.size());
        }
    }
}
