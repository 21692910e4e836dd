/*
 * Checks the straight-line fit and the small helpers of the analysis code. The fit tests go
 * through Line, which returns the flat result array that the kLinearFit constants index. They
 * cover exact lines, unusable points, failures, weights and the loss of precision when x lies far
 * from 0, and they compare ordinary data with sums written out in RawSumLine. The helper tests
 * cover sorting, extremes, text replacement, free coefficients and the log sink.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/linearfit.h"
#include "Analysis/utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The count comes from x, so y and any weights must hold at least that many values. A null weights
// pointer asks for the unweighted fit.
std::vector<double> Line(std::vector<double> x, std::vector<double> y, const double* weights = nullptr)
{
    // Filled with -1 so that the zeros expected after a failure must have been written by the fit.
    std::vector<double> result(kLinearFitResultSize, -1);
    linear_fit(x.data(), y.data(), weights, x.size(), false, result.data());
    return result;
}

TEST(LinearFit, ThreePointsOnALineGiveExactSlopeInterceptAndEnds)
{
    const std::vector<double> r = Line({1, 2, 4}, {3, 5, 9});
    EXPECT_EQ(r[kLinearFitStatus], 0);
    EXPECT_NEAR(r[kLinearFitSlope], 2, 1e-12);
    EXPECT_NEAR(r[kLinearFitIntercept], 1, 1e-12);
    EXPECT_NEAR(r[kLinearFitCorrelation], 1, 1e-12);
    EXPECT_NEAR(r[kLinearFitError], 0, 1e-12);
    EXPECT_EQ(r[kLinearFitStartX], 1);
    EXPECT_NEAR(r[kLinearFitStartY], 3, 1e-12);
    EXPECT_EQ(r[kLinearFitEndX], 4);
    EXPECT_NEAR(r[kLinearFitEndY], 9, 1e-12);
}

TEST(LinearFit, TwoUsablePointsKeepInputOrderForTheEnds)
{
    // The NaN drops the middle point and leaves (2, 1) and (1, 3): slope (3 - 1) / (1 - 2) = -2,
    // intercept 1 + 2 * 2 = 5. The start is the first usable point of the input, not the one with
    // the smallest x.
    const std::vector<double> r = Line({2, NAN, 1}, {1, 7, 3});
    EXPECT_EQ(r[kLinearFitStatus], 0);
    EXPECT_DOUBLE_EQ(r[kLinearFitSlope], -2);
    EXPECT_DOUBLE_EQ(r[kLinearFitIntercept], 5);
    EXPECT_EQ(r[kLinearFitStartX], 2);
    EXPECT_EQ(r[kLinearFitStartY], 1);
    EXPECT_EQ(r[kLinearFitEndX], 1);
    EXPECT_EQ(r[kLinearFitEndY], 3);
    // With two points the correlation is reported as 1 even for a falling line, and with no points
    // to spare the uncertainty is 0.
    EXPECT_EQ(r[kLinearFitCorrelation], 1);
    EXPECT_EQ(r[kLinearFitSlopeUncertainty], 0);
}

TEST(LinearFit, FailuresGiveStatusOneAndZeroValues)
{
    // In turn: three points and two points with equal x, a single point, no points, and two points
    // that are each unusable because of one coordinate.
    for (const auto& [x, y] : std::vector<std::pair<std::vector<double>, std::vector<double>>>{
             {{3, 3, 3}, {1, 2, 3}}, {{1, 1}, {1, 2}}, {{1}, {1}}, {{}, {}}, {{NAN, 1}, {1, INFINITY}}})
    {
        const std::vector<double> r = Line(x, y);
        EXPECT_EQ(r[kLinearFitStatus], 1);
        EXPECT_EQ(r[kLinearFitSlope], 0);
        EXPECT_EQ(r[kLinearFitIntercept], 0);
        EXPECT_EQ(r[kLinearFitCorrelation], 0);
        EXPECT_EQ(r[kLinearFitError], 0);
    }
}

TEST(LinearFit, EqualOrOverflowingXFailWhateverTheRoundingOfTheSums)
{
    // Sums of equal x rarely cancel exactly; squares of huge x overflow.
    const std::vector<double> ones = {1, 2, 3};
    for (const std::vector<double>& x : std::vector<std::vector<double>>{{0.1, 0.1, 0.1},
                                                                         {3.7, 3.7, 3.7},
                                                                         {0.7, 0.7, 0.7},
                                                                         {0.001, NAN, 0.001, 0.001},
                                                                         {1e200, 2e200, 3e200}})
    {
        for (const double* weights : {static_cast<const double*>(nullptr), ones.data()})
        {
            // There are only three weights, so the four-point case is run unweighted; weighted, it
            // would read past their end.
            if (weights != nullptr && x.size() != ones.size())
                continue;
            // The fourth y matters only for the case with four x values; the others stop after
            // three.
            const std::vector<double> r = Line(x, {1, 2, 4, 8}, weights);
            EXPECT_EQ(r[kLinearFitStatus], 1) << x[0] << (weights ? " weighted" : "");
            EXPECT_EQ(r[kLinearFitSlope], 0) << x[0];
        }
    }
}

TEST(LinearFit, HugeYThatOverflowTheSumsFail)
{
    const std::vector<double> ones = {1, 1, 1};
    for (const double* weights : {static_cast<const double*>(nullptr), ones.data()})
    {
        // The first two values already add up to 2e308, above the largest double of about 1.8e308,
        // and the infinity must not reach the slope.
        const std::vector<double> r = Line({0, 1, 2}, {1e308, 1e308, -1e308}, weights);
        EXPECT_EQ(r[kLinearFitStatus], 1);
        EXPECT_EQ(r[kLinearFitSlope], 0);
    }
}

TEST(LinearFit, NonFinitePointsAndZeroWeightsAreLeftOut)
{
    const std::vector<double> clean = Line({0, 1, 2, 3}, {1, 2.1, 2.9, 4.2});
    const std::vector<double> infinite = Line({0, 1, 5, 2, 3}, {1, 2.1, INFINITY, 2.9, 4.2});
    // The squares of these weights enter the sums, but the point with weight 0 must also be left
    // out of the point count. The error divides by n - 2, so counting it would divide by 3 instead
    // of 2.
    const std::vector<double> weights = {1, 1, 0, 1, 1};
    const std::vector<double> zeroWeight = Line({0, 1, 5, 2, 3}, {1, 2.1, 100, 2.9, 4.2}, weights.data());
    for (int i = 0; i < kLinearFitResultSize; ++i)
    {
        EXPECT_NEAR(infinite[i], clean[i], 1e-12) << i;
        // The correlation is not compared for the zero-weight fit; every other value must match.
        if (i != kLinearFitCorrelation)
        {
            EXPECT_NEAR(zeroWeight[i], clean[i], 1e-12) << i;
        }
    }
}

TEST(LinearFit, UnitWeightsMatchTheUnweightedFit)
{
    const std::vector<double> x = {0, 1, 2, 3, 4, 5};
    const std::vector<double> y = {0.1, 1.9, 4.2, 5.8, 8.1, 9.9};
    const std::vector<double> ones(x.size(), 1.0);
    const std::vector<double> plain = Line(x, y);
    const std::vector<double> weighted = Line(x, y, ones.data());
    for (int i = 0; i < kLinearFitResultSize; ++i)
        EXPECT_NEAR(weighted[i], plain[i], 1e-9) << i;
    // Makes sure the noise is large enough to give an uncertainty, so the comparison above is not
    // between zeros.
    EXPECT_GT(plain[kLinearFitSlopeUncertainty], 0);
}

TEST(LinearFit, HeavierWeightsPullTheLineTowardTheirPoints)
{
    const std::vector<double> w = {10, 10, 10, 0.01};
    const std::vector<double> r = Line({0, 1, 2, 3}, {0, 1, 2, 30}, w.data());
    // The first three points lie on y = x and the last is 27 above it. Weights are squared, so its
    // relative weight is (0.01 / 10)^2 = 1e-6 and it shifts the slope by about 0.00003. Used
    // unsquared, the weights would shift it by about 0.027 and fail this limit.
    EXPECT_NEAR(r[kLinearFitSlope], 1, 0.01);
}

// Clock times and other x far from 0: the same points shifted give the same slope, error and slope
// uncertainty, and the same line where the points are.
struct FarCase
{
    double offset;
    double step;
    bool weighted;
    double tolerance; // relative; x = offset + i·step cannot hold every step exactly
};

class LinearFitFarFromZero : public testing::TestWithParam<FarCase>
{
};

// Raw sums would fail here. For 100 points at 1.7e9 with step 1, n·Sxx is about 2.9e22, where
// neighbouring doubles are about 4.2e6 apart, while the difference D = n·Sxx - Sx² is only about
// 8.3e6. Nearly all its digits would be lost.
TEST_P(LinearFitFarFromZero, GivesTheLineOfTheSamePointsNearZero)
{
    const FarCase& c = GetParam();
    std::vector<double> near, far, y;
    for (int i = 0; i < 100; ++i)
    {
        near.push_back(i * c.step);
        far.push_back(c.offset + i * c.step);
        y.push_back(2 * near.back() + 1 + 0.05 * std::sin(7.0 * i)); // a deterministic noise
    }
    const std::vector<double> ones(y.size(), 1.0);
    const double* weights = c.weighted ? ones.data() : nullptr;
    const std::vector<double> a = Line(near, y, weights);
    const std::vector<double> b = Line(far, y, weights);
    ASSERT_EQ(b[kLinearFitStatus], 0);
    // The intercept is not compared because it belongs to x = 0 and really changes with the shift,
    // from about 1 to about -3.4e9. The line's y at its two ends is compared instead.
    for (int i : {kLinearFitSlope, kLinearFitError, kLinearFitCorrelation, kLinearFitSlopeUncertainty})
        EXPECT_NEAR(b[i], a[i], c.tolerance * std::fabs(a[i])) << i;
    EXPECT_NEAR(b[kLinearFitStartY], a[kLinearFitStartY], 1e-6);
    EXPECT_NEAR(b[kLinearFitEndY], a[kLinearFitEndY], 1e-6);
}

// A step of 1 is held exactly at 1.7e9, so the tolerance can be tight. Near 3.15e7 doubles are
// about 3.7e-9 apart, which is some 4e-7 of the step of 0.01, hence 1e-6.
INSTANTIATE_TEST_SUITE_P(ClockTimes, LinearFitFarFromZero,
                         testing::Values(FarCase{1.7e9, 1, false, 1e-12}, FarCase{1.7e9, 1, true, 1e-12},
                                         FarCase{3.15e7, 0.01, false, 1e-6},
                                         FarCase{3.15e7, 0.01, true, 1e-6}));

// The sums of the line as its definition writes them (raw sums, D = n·Sxx - Sx²), which ordinary
// data keep to about 12 digits.
std::vector<double> RawSumLine(const std::vector<double>& x, const std::vector<double>& y,
                               const std::vector<double>& w)
{
    double W = 0, Wx = 0, Wy = 0, Wxx = 0, Wyy = 0, Wxy = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // The weights act as 1 / sigma, so their squares enter the sums.
        const double w2 = w[i] * w[i];
        W += w2;
        Wx += w2 * x[i];
        Wy += w2 * y[i];
        Wxx += w2 * x[i] * x[i];
        Wyy += w2 * y[i] * y[i];
        Wxy += w2 * x[i] * y[i];
    }
    const double d = Wxx * W - Wx * Wx;
    const double m = (W * Wxy - Wx * Wy) / d;
    const double b = (Wxx * Wy - Wx * Wxy) / d;
    double residuals = 0;
    for (size_t i = 0; i < x.size(); ++i)
        residuals += w[i] * w[i] * (y[i] - (m * x[i] + b)) * (y[i] - (m * x[i] + b));
    // Divides by the number of points less the two fitted parameters, not by the sum of the
    // weights.
    const double s2 = residuals / (static_cast<double>(x.size()) - 2);
    const double r = (W * Wxy - Wx * Wy) / std::sqrt((Wyy * W - Wy * Wy) * d);
    // This order must match the list of positions in the test that follows.
    return {m, b, std::sqrt(s2), r, std::sqrt(W * s2 / d), std::sqrt(Wxx * s2 / d)};
}

TEST(LinearFit, OrdinaryDataAgreeWithTheRawSumsToTwelveDigits)
{
    std::vector<double> x, y, w, ones;
    for (int i = 0; i < 40; ++i)
    {
        x.push_back(0.5 * i - 3);
        // The falling line makes the expected correlation negative, so its sign is checked as
        // well.
        y.push_back(-1.5 * x.back() + 4 + 0.3 * std::cos(3.0 * i));
        w.push_back(1 + 0.5 * std::sin(1.0 * i));
        ones.push_back(1.0);
    }
    for (const std::vector<double>* weights : {&ones, &w})
    {
        const std::vector<double> expected = RawSumLine(x, y, *weights);
        // Unit weights are passed as null, so the unweighted path is compared with the same
        // formulas.
        const std::vector<double> r = Line(x, y, weights == &w ? w.data() : nullptr);
        const int positions[] = {
            kLinearFitSlope,       kLinearFitIntercept,        kLinearFitError,
            kLinearFitCorrelation, kLinearFitSlopeUncertainty, kLinearFitInterceptUncertainty};
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(r[positions[i]], expected[i], 1e-12 * std::fabs(expected[i])) << positions[i];
    }
}

TEST(AnalysisUtils, SortKeepsPairsAndReportsInputPositions)
{
    std::vector<double> x = {3, 1, 2};
    std::vector<double> y = {30, 10, 20};
    std::vector<uint64_t> index(3);
    sort_QBXPoints(x.data(), y.data(), 3, index.data());
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(y, (std::vector<double>{10, 20, 30}));
    // Each entry tells where the sorted point was in the input: the smallest x came from position
    // 1, the largest from position 0.
    EXPECT_EQ(index, (std::vector<uint64_t>{1, 2, 0}));
}

// NaN is neither less than nor greater than a number, so a plain comparison is no valid order for
// std::sort. The NaN positions must end up last, and the index array may be null.
TEST(AnalysisUtils, SortWithNaNPositionsDoesNotBreakTheOrder)
{
    std::vector<double> x = {3, NAN, 1, 2, NAN};
    std::vector<double> y = {3, 9, 1, 2, 9};
    sort_QBXPoints(x.data(), y.data(), x.size(), nullptr);
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[1], 2);
    EXPECT_EQ(x[2], 3);
    EXPECT_TRUE(std::isnan(x[3]) && std::isnan(x[4]));
}

TEST(AnalysisUtils, MinAndMaxSkipNaNAndKeepTheFirstTie)
{
    const double values[] = {NAN, 2, 5, 5};
    int32_t at = -1;
    EXPECT_EQ(find_max(values, 4, &at, false), 5);
    EXPECT_EQ(at, 2);
    EXPECT_EQ(find_min(values, 4, &at, false), 2);
    EXPECT_EQ(at, 1);

    const double nans[] = {NAN, NAN, NAN};
    EXPECT_TRUE(std::isnan(find_min(nans, 3, &at, false)));
    // When every value is NaN the position ends at the last index, while an empty input leaves it
    // untouched.
    EXPECT_EQ(at, 2);
    at = 7;
    EXPECT_TRUE(std::isnan(find_max(values, 0, &at, false)));
    EXPECT_EQ(at, 7);
}

TEST(AnalysisUtils, ReplaceAllDoesNotRescanInsertedText)
{
    std::string text = "xx";
    // The replacement contains the search text, so searching it again would never end. An empty
    // search text changes nothing.
    replaceAll(text, "x", "xy");
    EXPECT_EQ(text, "xyxy");
    std::string unchanged = "abc";
    replaceAll(unchanged, "", "z");
    EXPECT_EQ(unchanged, "abc");
}

TEST(AnalysisUtils, NthNonFixedIndexCountsFreeCoefficientsBefore)
{
    // NaN marks a free coefficient and a number a fixed one. Before index 3 only index 1 is free,
    // which gives 1; index 5 lies beyond the list and comes back unchanged.
    const std::vector<double> fixed = {1.5, NAN, 2, NAN};
    EXPECT_EQ(getNthNonFixedIndex(3, fixed), 1u);
    EXPECT_EQ(getNthNonFixedIndex(5, fixed), 5u);
    EXPECT_EQ(getNthNonFixedIndex(1, fixed), 0u);
}

TEST(AnalysisUtils, LogLinesReachTheInstalledSink)
{
    std::vector<std::string> lines;
    QBXAnalysis_setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const double x[] = {1, 2};
    const double y[] = {3, 4};
    logxy(x, y, 2);
    // Removes the sink before lines goes out of scope, since it holds a reference to it. The
    // second logxy must then add nothing.
    QBXAnalysis_setLogSink(nullptr);
    logxy(x, y, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"---------", "1.000000\t3.000000", "2.000000\t4.000000"}));
}

} // namespace
