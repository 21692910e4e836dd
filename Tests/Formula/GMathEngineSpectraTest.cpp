/*
 * Checks the numeric routines of GMathEngine that work on plain vectors of doubles: histogram
 * binning, the Fourier transform with its optional window, and smoothing by a fitted polynomial.
 * Histogram cases run from a table through one parameterized test, and the other routines are fed
 * signals whose answer is known in advance. Unusable input is expected to give empty vectors, not
 * an error value.
 */
#include "Formula/GMathEngine.h"

#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
struct SHistogramCase
{
    const char* m_pName;
    // With the bin size of 1 used by the cases that give bins, m_fDivide shifts the edges: 0 puts
    // them on whole numbers, 0.5 halfway between, so the bins are centred on whole numbers.
    double m_fSize, m_fDivide;
    std::vector<double> m_vValues;
    std::vector<double> m_vCentres;
    std::vector<double> m_vCounts;
};

class HistogramBins : public ::testing::TestWithParam<SHistogramCase>
{
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A value on an edge belongs to the bin above it, so in MaximumOnAnEdge the 2 opens a third bin
// centred on 2.5. JustBelowAnEdge shows a tolerance: 1 - 1e-12 counts as 1 and joins 1.5 in the
// second bin. ShiftedEdges has edges at 0.25 and 1.25, which hold both 0.3 and 1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistogramBins,
    ::testing::Values(SHistogramCase{"CentredOnValues", 1, 0.5, {1, 2, 3}, {1, 2, 3}, {1, 1, 1}},
                      SHistogramCase{"MaximumOnAnEdge", 1, 0, {0, 1, 2}, {0.5, 1.5, 2.5}, {1, 1, 1}},
                      SHistogramCase{"Halves", 1, 0, {0.5, 1.5}, {0.5, 1.5}, {1, 1}},
                      SHistogramCase{"ShiftedEdges", 1, 0.25, {0.3, 1.2}, {0.75}, {2}},
                      SHistogramCase{"AllEqual", 1, 0.5, {4, 4, 4}, {4}, {3}},
                      SHistogramCase{"JustBelowAnEdge", 1, 0, {0, 1 - 1e-12, 1.5}, {0.5, 1.5}, {1, 2}},
                      SHistogramCase{"NonFiniteValuesSkipped", 1, 0, {kNaN, 0.5, kInf}, {0.5}, {1}},
                      SHistogramCase{"NoFiniteValue", 1, 0, {kNaN}, {}, {}},
                      SHistogramCase{"SizeNaN", kNaN, 0, {1}, {}, {}},
                      SHistogramCase{"DivideInfinite", 1, kInf, {1}, {}, {}},
                      // A size of 0 or less would divide by zero or count backwards.
                      SHistogramCase{"SizeZero", 0, 0, {1, 2}, {}, {}},
                      SHistogramCase{"SizeNegative", -1, 0, {1, 2}, {}, {}},
                      SHistogramCase{"TooManyBins", 1e-6, 0, {0, 1}, {}, {}},
                      // Bin counts no integer holds: compared before any conversion.
                      SHistogramCase{"BinsBeyondIntegers", 1e-300, 0, {0, 1}, {}, {}},
                      SHistogramCase{"BinsInfinite", 1e-300, 0, {-1e300, 1e300}, {}, {}}),
    [](const ::testing::TestParamInfo<SHistogramCase>& info) { return info.param.m_pName; });

TEST_P(HistogramBins, CentresAndCounts)
{
    const SHistogramCase& row = GetParam();
    const auto [vCentres, vCounts] = GMathEngine::histogram(row.m_fSize, row.m_fDivide, row.m_vValues);
    // Stops the test on a length mismatch, as the loop indexes both vectors by the same i.
    ASSERT_EQ(vCentres.size(), row.m_vCentres.size());
    for (std::size_t i = 0; i < vCentres.size(); ++i)
        EXPECT_NEAR(vCentres[i], row.m_vCentres[i], 1e-12);
    // Counts are whole numbers, so they are compared exactly, length included; the centres come
    // from arithmetic and get a tolerance.
    EXPECT_EQ(vCounts, row.m_vCounts);
}

class GMathEngineFFTTest : public TallyscopeTest
{
};

TEST_F(GMathEngineFFTTest, APeakAtTheSignalsFrequencyAndEmptyForTooFewPoints)
{
    std::vector<double> vX;
    std::vector<double> vY;
    // 256 samples 0.01 apart span 2.56, so neighbouring frequencies lie 1 / 2.56 = 0.39 apart and
    // 12.5 falls on the 32nd step. The tolerance of 0.5 lets the peak sit one step off.
    for (int i = 0; i < 256; ++i)
    {
        vX.push_back(i * 0.01);
        vY.push_back(std::sin(2 * std::numbers::pi * 12.5 * i * 0.01));
    }
    const auto [vFrequencies, vAmplitudes] = GMathEngine::FFT(vX, vY, kFFTFilterNone);
    ASSERT_EQ(vFrequencies.size(), vAmplitudes.size());
    ASSERT_GT(vFrequencies.size(), 10u);
    const auto itPeak = std::max_element(vAmplitudes.begin(), vAmplitudes.end());
    EXPECT_NEAR(vFrequencies[static_cast<std::size_t>(itPeak - vAmplitudes.begin())], 12.5, 0.5);

    EXPECT_TRUE(GMathEngine::FFT({1}, {2}, kFFTFilterNone).first.empty());
    // Equal x values leave no spacing: the transform fails and the outputs stay empty.
    EXPECT_TRUE(GMathEngine::FFT({1, 1, 1}, {1, 2, 3}, kFFTFilterNone).second.empty());
}

TEST_F(GMathEngineFFTTest, TheWindowIsTheOneTheStringsFileNames)
{
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 64; ++i)
    {
        vX.push_back(i);
        // The values repeat 1, 2, 3, 4, so the signal has both a mean and a period for a window to
        // change.
        vY.push_back(1.0 + (i % 4));
    }
    const auto plain = GMathEngine::FFT(vX, vY, kFFTFilterNone);
    std::vector<std::vector<double>> vByName;
    for (const wchar_t* pWindow : {L"Hann", L"Bartlett", L"Welch", L"hann"})
    {
        // Sets the window name before the FFT call of the same pass, so each result belongs to its
        // own name.
        StResourceText window(L"IDSX_FFT_WINDOW_TYPE", cppstring(pWindow));
        vByName.push_back(GMathEngine::FFT(vX, vY, kFFTFilterWindow).second);
    }
    EXPECT_NE(vByName[0], plain.second);
    EXPECT_NE(vByName[0], vByName[1]);
    EXPECT_NE(vByName[1], vByName[2]);
    // The name is compared exactly: a lower-case one is no window.
    EXPECT_EQ(vByName[3], plain.second);
}
TEST_F(GMathEngineFFTTest, SavitzkyGolayGoesThroughTheWrapper)
{
    const std::vector<double> vX = {0, 1, 2, 3, 4, 5, 6};
    const std::vector<double> vY = {0, 1, 4, 9, 16, 25, 36};
    // A quadratic through a quadratic filter comes back unchanged; its first derivative is 2x.
    const std::vector<double> vSmooth = GMathEngine::UseSavitskyGolay(vX, vY, 5, 2, 0);
    ASSERT_EQ(vSmooth.size(), vY.size());
    // Row 3 is the middle of the seven, away from the ends: the smoothed value is 3 * 3 = 9, and
    // the slope below is 2 * 3 = 6.
    EXPECT_NEAR(vSmooth[3], 9, 1e-9);
    const std::vector<double> vSlope = GMathEngine::UseSavitskyGolay(vX, vY, 5, 2, 1);
    ASSERT_EQ(vSlope.size(), vY.size());
    EXPECT_NEAR(vSlope[3], 6, 1e-9);
    // Two points cannot determine a quadratic, so the result is empty.
    EXPECT_TRUE(GMathEngine::UseSavitskyGolay(vX, vY, 2, 2, 0).empty());
}
} // namespace
