#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tone of a value on the 0 to 10 range: 220 Hz at the bottom, two octaves up at the top.
double Tone(double fValue)
{
    return 220.0 * std::pow(2.0, fValue * 2.0 / 10.0);
}

struct SStepsRow
{
    const char* m_pName;
    double m_fBaseMin;
    double m_fBaseMax;
    std::vector<SRealPoint> m_vPoints;
    std::vector<double> m_vTicks;
    std::size_t m_nSteps;
    // The sounding steps with their values on the 0 to 10 range, and the steps that pop.
    std::vector<std::pair<std::size_t, double>> m_vSounding;
    std::set<std::size_t> m_Pops;
};

class GAccessibilityStepsTest : public TallyscopeTest, public ::testing::WithParamInterface<SStepsRow>
{
};

TEST_P(GAccessibilityStepsTest, StepsFollowThePoints)
{
    const SStepsRow& row = GetParam();
    const std::vector<SFreqPop> vSteps = GAccessibility::BuildFreqPops(
        row.m_fBaseMin, row.m_fBaseMax, 0.0, 10.0, row.m_vPoints, row.m_vTicks, row.m_nSteps, true);
    ASSERT_EQ(vSteps.size(), row.m_nSteps);
    std::vector<double> vExpected(row.m_nSteps, 0.0);
    for (const auto& [nStep, fValue] : row.m_vSounding)
        vExpected[nStep] = Tone(fValue);
    for (std::size_t n = 0; n < vSteps.size(); ++n)
    {
        EXPECT_NEAR(vSteps[n].m_fFrequencyHz, vExpected[n], 1e-6) << "step " << n;
        EXPECT_EQ(vSteps[n].m_bPop, row.m_Pops.count(n) == 1) << "step " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GAccessibilityStepsTest,
    ::testing::Values(
        // Two points bracket every step between them: the ends are binned, the rest interpolated.
        SStepsRow{
            "GapsAreBridged",
            0,
            10,
            {{0, 0}, {10, 10}},
            {},
            10,
            {{0, 0}, {1, 1.5}, {2, 2.5}, {3, 3.5}, {4, 4.5}, {5, 5.5}, {6, 6.5}, {7, 7.5}, {8, 8.5}, {9, 10}},
            {}},
        // A lone point sounds once, on the first of the two steps it bounds, and nothing is bridged.
        SStepsRow{"OnePoint", 0, 10, {{5, 4}}, {}, 10, {{4, 4}}, {}},
        // Points beyond the y range are dropped; only the bridged steps inside it sound.
        SStepsRow{"PointsOutOfRange",
                  0,
                  10,
                  {{0, -5}, {10, 15}},
                  {},
                  10,
                  {{2, 0}, {3, 2}, {4, 4}, {5, 6}, {6, 8}, {7, 10}},
                  {}},
        // The mean of the points in a step; a step that nothing brackets stays silent.
        SStepsRow{"MeanOfAStep",
                  0,
                  10,
                  {{1.2, 2}, {1.8, 4}, {6.5, 8}},
                  {},
                  10,
                  {{1, 3},
                   {2, 4 + 0.7 * 4 / 4.7},
                   {3, 4 + 1.7 * 4 / 4.7},
                   {4, 4 + 2.7 * 4 / 4.7},
                   {5, 4 + 3.7 * 4 / 4.7},
                   {6, 8}},
                  {}},
        // Ticks before the axis, past the last step or not finite make no pop.
        SStepsRow{"PopsAtTicks", 0, 10, {}, {0, 2.5, 5, 12, -1, kNaN}, 10, {}, {0, 2, 5}},
        // An axis without width makes no pops and no step boundaries to divide by.
        SStepsRow{"ZeroWidthAxis", 5, 5, {{5, 1}}, {5, 6}, 4, {{0, 1}}, {}},
        SStepsRow{"NoSteps", 0, 10, {{1, 1}}, {}, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

class GAccessibilityAudioGraphTest : public TallyscopeTest
{
};

TEST_F(GAccessibilityAudioGraphTest, DefaultLengthHas200StepsOf50ms)
{
    GAccessibility* pAccess = Brain()->m_pAccessibility;
    const std::size_t nSteps = static_cast<std::size_t>(pAccess->GetPlaybackLength()) * 20;
    const std::vector<SFreqPop> vSteps =
        GAccessibility::BuildFreqPops(0, 10, 0, 10, {{0, 0}, {10, 10}}, {}, nSteps, false);
    ASSERT_EQ(vSteps.size(), 200u);
    EXPECT_NEAR(vSteps.front().m_fFrequencyHz, 220.0, 1e-6);
    EXPECT_NEAR(vSteps.back().m_fFrequencyHz, 880.0, 1e-6);
}
} // namespace
