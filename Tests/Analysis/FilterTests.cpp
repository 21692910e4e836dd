/*
 * Checks the smoothing and Chebyshev filters against signals whose filtered result can be worked
 * out by hand. The smoothing tests go through Smooth, which calls the C entry point, expects
 * status 0 and hands back the output array, so an unusable type, window or run of points shows as
 * NaN or zero values and not as an error status. The Chebyshev tests call their filter functions
 * directly and, for long signals, judge the tail of the output, where the starting transient has
 * died down. Their cutoffs and the sine frequencies are both in cycles per sample.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

// Reads x.size() values from both arrays, so y must be at least as long as x. A wrong status is
// reported but the output is still returned, so the caller's own checks run too.
std::vector<double> Smooth(QBXAnalysis_FilterType type, const std::vector<double>& x,
                           const std::vector<double>& y, int32_t window, int32_t order = 2,
                           int32_t derivative = 0)
{
    // The value -123 marks points the filter did not write; no test expects it, so a skipped point
    // fails.
    std::vector<double> out(x.size(), -123);
    EXPECT_EQ(
        QBXAnalysis_Filter(type, x.data(), y.data(), x.size(), out.data(), window, order, derivative, false),
        0);
    return out;
}

// Multiplies for each point instead of adding the step up, so rounding does not build up:
// Range(12, 0.5, -2) runs from -2 to 3.5.
std::vector<double> Range(int count, double step = 1, double first = 0)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(first + step * i);
    return v;
}

TEST(SmoothingFilter, MovingAverageOfThreeAveragesNeighboursAndShortensAtTheEnds)
{
    const std::vector<double> out = Smooth(QBXAnalysis_FilterMovingAverage, {0, 1, 2, 3}, {1, 2, 3, 4}, 3);
    // The window shrinks at the ends instead of padding: the first value is (1 + 2) / 2 = 1.5 and
    // the last (3 + 4) / 2 = 3.5.
    EXPECT_EQ(out, (std::vector<double>{1.5, 2, 3, 3.5}));
}

TEST(SmoothingFilter, EvenWindowCoversOneMorePoint)
{
    const std::vector<double> even = Smooth(QBXAnalysis_FilterMovingAverage, Range(5), {1, 2, 3, 4, 5}, 2);
    const std::vector<double> odd = Smooth(QBXAnalysis_FilterMovingAverage, Range(5), {1, 2, 3, 4, 5}, 3);
    // A window of 2 has no centre point, so it must act as the symmetric window of 3.
    EXPECT_EQ(even, odd);
}

TEST(SmoothingFilter, WeightedAverageKeepsAConstantEverywhere)
{
    const std::vector<double> out =
        Smooth(QBXAnalysis_FilterWeightedMovingAverage, Range(7), std::vector<double>(7, 4.5), 5);
    // This holds at the ends only if the sum is divided by the weights actually used there, not by
    // those of the full window.
    for (double v : out)
        EXPECT_DOUBLE_EQ(v, 4.5);
    const std::vector<double> ramp =
        Smooth(QBXAnalysis_FilterWeightedMovingAverage, Range(5), {0, 0, 9, 0, 0}, 3);
    // The middle is 2 * 9 / 4 = 4.5; one point to the left the 9 has weight 1, which gives 9 / 4 =
    // 2.25.
    EXPECT_DOUBLE_EQ(ramp[2], 4.5); // weights 1, 2, 1
    EXPECT_DOUBLE_EQ(ramp[1], 2.25);
}

TEST(SmoothingFilter, InvalidPointsGiveNaNAndStayOutOfTheirNeighbours)
{
    for (QBXAnalysis_FilterType type :
         {QBXAnalysis_FilterMovingAverage, QBXAnalysis_FilterWeightedMovingAverage})
    {
        const std::vector<double> out = Smooth(type, Range(5), {1, 1, NAN, 1, 1}, 3);
        EXPECT_TRUE(std::isnan(out[2]));
        for (int i : {0, 1, 3, 4})
            EXPECT_DOUBLE_EQ(out[i], 1);
    }
    // An infinite x makes a point invalid just as a NaN y does.
    const std::vector<double> x = {0, 1, INFINITY, 3};
    const std::vector<double> out = Smooth(QBXAnalysis_FilterMovingAverage, x, {2, 4, 100, 6}, 3);
    EXPECT_TRUE(std::isnan(out[2]));
    // The invalid point is dropped before the window is laid, so the point after it moves up as a
    // neighbour: (2 + 4 + 6) / 3 = 4. Merely skipping it inside the window would give (2 + 4) / 2
    // = 3.
    EXPECT_DOUBLE_EQ(out[1], 4);
}

TEST(SmoothingFilter, DescendingPointsComeBackInInputOrder)
{
    const std::vector<double> out = Smooth(QBXAnalysis_FilterMovingAverage, {3, 2, 1, 0}, {4, 3, 2, 1}, 3);
    // The values follow the order of the input: 3.5 belongs to x = 3, the mean of 4 and 3.
    EXPECT_EQ(out, (std::vector<double>{3.5, 3, 2, 1.5}));
}

TEST(SmoothingFilter, UnknownFilterTypeGivesNaN)
{
    const std::vector<double> out = Smooth(7, Range(3), {1, 2, 3}, 3);
    for (double v : out)
        EXPECT_TRUE(std::isnan(v));
}

TEST(SavitzkyGolay, SmoothingReturnsAParabolaExactlyEndsIncluded)
{
    // A fit of order 2 reproduces a parabola without error, so the output must equal y even at the
    // ends, where no symmetric window fits.
    const std::vector<double> x = Range(12, 0.5, -2);
    std::vector<double> y;
    for (double v : x)
        y.push_back(3 * v * v - 2 * v + 1);
    const std::vector<double> out = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, y, 5, 2, 0);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(out[i], y[i], 1e-9) << i;
}

TEST(SavitzkyGolay, DerivativesOfPolynomialsAreExact)
{
    // The step of 0.5 checks that derivatives are per unit of x and not per sample: unscaled, the
    // slope of 3x would come out as 1.5 and the second derivative of the parabola as 1 instead of
    // 4.
    const std::vector<double> x = Range(10, 0.5);
    std::vector<double> line;
    std::vector<double> parabola;
    for (double v : x)
    {
        line.push_back(3 * v);
        parabola.push_back(2 * v * v + v);
    }
    const std::vector<double> first = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, line, 5, 2, 1);
    const std::vector<double> slope = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, parabola, 5, 2, 1);
    const std::vector<double> second = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, parabola, 5, 2, 2);
    for (size_t i = 0; i < x.size(); ++i)
    {
        EXPECT_NEAR(first[i], 3, 1e-9) << i;
        EXPECT_NEAR(slope[i], 4 * x[i] + 1, 1e-9) << i;
        EXPECT_NEAR(second[i], 4, 1e-8) << i;
    }
}

TEST(SavitzkyGolay, AGapSplitsTheDataIntoRunsAndShortRunsGiveNaN)
{
    // Run of 8 points, then a run of 2 points after a gap.
    std::vector<double> x = Range(8, 1);
    x.push_back(20);
    x.push_back(21);
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * v);
    const std::vector<double> out = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, y, 5, 2, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(out[i], y[i], 1e-9) << i;
    // Two points cannot determine a parabola, so the short run has no value. The long run must
    // stay exact up to its last point, untouched by the points beyond the gap.
    EXPECT_TRUE(std::isnan(out[8]));
    EXPECT_TRUE(std::isnan(out[9]));
}

TEST(SavitzkyGolay, RunShorterThanTheWindowStillGetsOneValuePerPoint)
{
    // The first run has 3 points, fewer than the window of 5 but just enough for a polynomial of
    // order 2, so its values are still exact.
    std::vector<double> x = {0, 1, 2, 10, 11, 12, 13, 14, 15, 16};
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * v);
    const std::vector<double> out = Smooth(QBXAnalysis_FilterSavitzkyGolay, x, y, 5, 2, 0);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(out[i], y[i], 1e-9) << i;
}

TEST(SavitzkyGolay, WindowBelowTwoGivesNaN)
{
    const std::vector<double> out = Smooth(QBXAnalysis_FilterSavitzkyGolay, Range(6), Range(6), 1, 2, 0);
    for (double v : out)
        EXPECT_TRUE(std::isnan(v));
}

TEST(SavitzkyGolay, DerivativeOrderOutsideThePolynomialGivesZeros)
{
    // With order 2 the valid derivatives are 0 to 2. Others give zeros, unlike a window that is
    // too small, which gives NaN.
    for (int32_t derivative : {-1, -7, 3})
    {
        const std::vector<double> out =
            Smooth(QBXAnalysis_FilterSavitzkyGolay, Range(9), Range(9), 5, 2, derivative);
        for (double v : out)
            EXPECT_EQ(v, 0) << derivative;
    }
}

TEST(SavitzkyGolay, CoefficientsOfTheClassicFivePointSmoother)
{
    double c[5];
    sg_findCoefficients(c, 5, 2, 2, 2, 0);
    // The coefficients add up to 35 / 35 = 1, which is what keeps a constant unchanged.
    const double expected[] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(c[i], expected[i], 1e-12) << i;
    double one[1];
    // A single point gets the coefficient 1 although the order is 2; three points with order 3 get
    // zeros, since a cubic needs four.
    sg_findCoefficients(one, 1, 0, 0, 2, 0);
    EXPECT_EQ(one[0], 1);
    double bad[3];
    sg_findCoefficients(bad, 3, 1, 1, 3, 0);
    EXPECT_EQ(bad[0], 0);
    EXPECT_EQ(bad[1], 0);
    // These two bounds put the tolerance between 0.005 and 0.02.
    EXPECT_TRUE(deltaClose(1.005, 1));
    EXPECT_FALSE(deltaClose(1.02, 1));
}

std::vector<double> Constant(int count, double value)
{
    return std::vector<double>(count, value);
}

TEST(ChebyshevFilter, LowPassSettlesAtAConstantInput)
{
    for (double ripple : {0.0, 0.5, 5.0})
    {
        const std::vector<double> in = Constant(400, 2.5);
        std::vector<double> out(in.size());
        qbx_filter_apply_cheby_2pole_lowhigh(in.data(), out.data(), 400, false, 0.1, ripple);
        // The gain for a constant must be 1 whatever the ripple, including 0.
        EXPECT_NEAR(out.back(), 2.5, 1e-9) << ripple;
    }
}

TEST(ChebyshevFilter, HighPassOfAConstantDecaysToZero)
{
    const std::vector<double> in = Constant(400, 2.5);
    std::vector<double> out(in.size());
    qbx_filter_apply_cheby_2pole_lowhigh(in.data(), out.data(), 400, true, 0.1, 0.5);
    EXPECT_NEAR(out.back(), 0, 1e-9);
    // The filter does not prime itself with the first sample, so the step at the start passes
    // through before it decays.
    EXPECT_NE(out[0], 0);
}

TEST(ChebyshevFilter, LowPassDampsAFastSine)
{
    std::vector<double> in(1000);
    for (int i = 0; i < 1000; ++i)
        in[i] = std::sin(2 * std::numbers::pi * 0.4 * i);
    std::vector<double> out(in.size());
    qbx_filter_apply_cheby_2pole_lowhigh(in.data(), out.data(), 1000, false, 0.05, 0.5);
    double peak = 0;
    // Leaves out the first half, where the transient could exceed the limit.
    for (int i = 500; i < 1000; ++i)
        peak = std::max(peak, std::fabs(out[i]));
    EXPECT_LT(peak, 0.05);
}

TEST(ChebyshevFilter, BandPassOfAConstantDecaysAndBandStopKeepsIt)
{
    const std::vector<double> in = Constant(2000, 3);
    std::vector<double> pass(in.size());
    std::vector<double> stop(in.size());
    // The flag selects the kind: false passes the band, true stops it.
    qbx_filter_apply_cheby_4pole_stoppass(in.data(), pass.data(), 2000, false, 0.1, 0.2, 0.5);
    qbx_filter_apply_cheby_4pole_stoppass(in.data(), stop.data(), 2000, true, 0.1, 0.2, 0.5);
    EXPECT_NEAR(pass.back(), 0, 1e-6);
    EXPECT_NEAR(stop.back(), 3, 1e-6);
}

TEST(ChebyshevFilter, BandPassKeepsASineInsideTheBand)
{
    std::vector<double> in(3000);
    for (int i = 0; i < 3000; ++i)
        in[i] = std::sin(2 * std::numbers::pi * 0.15 * i);
    std::vector<double> out(in.size());
    qbx_filter_apply_cheby_4pole_stoppass(in.data(), out.data(), 3000, false, 0.1, 0.2, 0.5);
    double peak = 0;
    for (int i = 2000; i < 3000; ++i)
        peak = std::max(peak, std::fabs(out[i]));
    // The output takes 20 evenly spaced phases, 18 degrees apart, so a sample lies within 9
    // degrees of the crest and reads at least 0.98 of the amplitude. The tolerance also leaves
    // room for the ripple.
    EXPECT_NEAR(peak, 1, 0.1);
}

TEST(ChebyshevFilter, TooFewSamplesGiveZeros)
{
    const double in[3] = {1, 2, 3};
    double out[3] = {9, 9, 9};
    // Two samples are too few for the 2-pole filter and three for the 4-pole one. The outputs
    // within the count are zeroed, and the 9 beyond it must survive.
    qbx_filter_apply_cheby_2pole_lowhigh(in, out, 2, false, 0.1, 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 9);
    qbx_filter_apply_cheby_4pole_stoppass(in, out, 3, false, 0.1, 0.2, 0);
    EXPECT_EQ(out[2], 0);
    qbx_filter_apply_cheby_4pole_stoppass(in, out, 0, false, 0.1, 0.2, 0);
}

} // namespace
