/*
 * Checks curve fitting at the borders of its input: dropped or unsorted points, as few points as
 * coefficients, non-finite or overflowing values, and phases that must land in one fixed turn.
 * Sample builds a curve with known coefficients, Fit passes it to the fitter, and the tests
 * compare coefficients, uncertainties and status with what the curve or a related model demands.
 * The fit works on the caller's vectors and may drop or reorder points there, so tests that fit
 * the same data twice copy it first. The later tests call the start estimates and helpers
 * directly.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/lm_curvefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180 / kPi;

struct Data
{
    std::vector<double> x;
    std::vector<double> y;
};

// Builds count evenly spaced points with both ends included, so count must be at least 2: a single
// point would divide 0 by 0. Sample(1, 10, 20, f) steps by 9/19, about 0.474. The fixed seed
// repeats the same noise, and a first value above the last gives descending x.
Data Sample(double first, double last, int count, const std::function<double(double)>& f, double noise = 0,
            unsigned seed = 3)
{
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    Data d;
    for (int i = 0; i < count; ++i)
    {
        const double x = first + (last - first) * i / (count - 1);
        d.x.push_back(x);
        d.y.push_back(f(x) + noise * normal(generator));
    }
    return d;
}

// Runs the fit directly on the vectors' buffers. The vectors keep their size whatever the fit
// drops, so leftover entries can remain at the end.
QBXAnalysis_FitOutput Fit(QBXAnalysis_FitType type, Data& d, bool radians = true, double* weights = nullptr,
                          double* start = nullptr)
{
    QBXAnalysis_FitInput input;
    QBXAnalysis_initFitInput(&input, type, d.x.data(), d.y.data(), d.x.size(), 0);
    input.degree = 0;
    input.equationHandle = 0;
    input.radians = radians;
    input.weights = weights;
    input.startValues = start;
    return QBXAnalysis_fit(&input, false);
}

// The points from x = 0 on lie on 2·x^1.5, about 5.66 at x = 2 and 10.39 at x = 3. The point at −1
// does not, so the coefficients come out only if it is left out.
TEST(ModelFitEdge, PowerFitDropsNegativeXAndFitsTheRest)
{
    Data d{{-1, 0, 1, 2, 3}, {5, 0, 2, 2 * std::pow(2, 1.5), 2 * std::pow(3, 1.5)}};
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitPower, d);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 2, 1e-6);
    EXPECT_NEAR(out.coefficients[1], 1.5, 1e-6);
    // The kept points move to the front of the caller's buffer. The fifth entry is a leftover and
    // is not compared.
    EXPECT_EQ(std::vector<double>(d.x.begin(), d.x.begin() + 4), (std::vector<double>{0, 1, 2, 3}));
}

// The 60 sampled x are negative, so −3·x is positive and the logarithm is defined. The added point
// at x = 1 lies far off the curve and would break the tight tolerances if it were kept.
TEST(ModelFitEdge, NaturalLogOfNegativeXKeepsThemAndFindsANegativeB)
{
    Data d = Sample(-10, -0.5, 60, [](double x) { return 2 * std::log(-3 * x); });
    d.x.push_back(1); // the minority sign is dropped
    d.y.push_back(100);
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitNaturalLog, d);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 2, 1e-4);
    EXPECT_NEAR(out.coefficients[1], -3, 1e-3);
}

// A model through exactly as many points as it has coefficients: the gel standard's exponentials, built in
// and user-defined, and a model without start estimates. The exponential coefficients are
// scipy.optimize.curve_fit's on the same three points (scipy 1.10, method "lm" with the analytic Jacobian,
// tolerances 1e-15).
struct SExactCase
{
    const char* m_pName;
    QBXAnalysis_FitType m_eType;
    const char* m_pEquation; // type 21 only
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    std::vector<double> m_vCoefficients;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of raw
// bytes, so it has to stay in the namespace of SExactCase.
void PrintTo(const SExactCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// The three exponential cases share these points, so their coefficients describe one curve: the
// base 10 rate −0.13338 times −ln 10 is the natural rate 0.30713.
const std::vector<double> kBandDistances{2.136, 5.097, 9.126};
const std::vector<double> kBandSizes{10493, 4266, 1285};

class ModelFitAsManyPointsAsCoefficients : public ::testing::TestWithParam<SExactCase>
{
protected:
    // The request with the first n points of the case.
    QBXAnalysis_FitOutput FitPoints(std::size_t n) const
    {
        const SExactCase& c = GetParam();
        // The fit may rewrite its buffers, so it gets copies and the shared case stays intact. n
        // must not exceed the number of points in the case.
        std::vector<double> x(c.m_vX.begin(), c.m_vX.begin() + static_cast<std::ptrdiff_t>(n));
        std::vector<double> y(c.m_vY.begin(), c.m_vY.begin() + static_cast<std::ptrdiff_t>(n));
        uint64_t handle = 0;
        if (c.m_pEquation != nullptr)
            handle = QBXAnalysis_parseEquation(c.m_pEquation, "x", false).handle;
        QBXAnalysis_FitInput input;
        QBXAnalysis_initFitInput(&input, c.m_eType, x.data(), y.data(), n, 50);
        input.degree = 0;
        input.equationHandle = handle;
        const QBXAnalysis_FitOutput out = QBXAnalysis_fit(&input, false);
        if (c.m_pEquation != nullptr)
            QBXAnalysis_releaseHandle(handle);
        return out;
    }
};

// With n points and n coefficients no degree of freedom is left: the curve passes through the
// points, the correlation is 1 and the RMSE has nothing to divide by, hence NaN. With one point
// fewer the coefficients are undetermined, which has its own status.
TEST_P(ModelFitAsManyPointsAsCoefficients, SolvesExactlyWithoutAnErrorValueAndOneFewerIsTooFew)
{
    const SExactCase& c = GetParam();
    const QBXAnalysis_FitOutput exact = FitPoints(c.m_vX.size());
    ASSERT_EQ(exact.status, QBXAnalysis_StatusSuccess);
    EXPECT_TRUE(std::isnan(exact.rmse)) << "no point is left for the error";
    for (std::size_t i = 0; i < c.m_vCoefficients.size(); ++i)
        EXPECT_NEAR(exact.coefficients[i], c.m_vCoefficients[i], 1e-6 * std::fabs(c.m_vCoefficients[i])) << i;
    EXPECT_NEAR(exact.correlation, 1.0, 1e-9);

    const QBXAnalysis_FitOutput tooFew = FitPoints(c.m_vX.size() - 1);
    EXPECT_EQ(tooFew.status, QBXAnalysis_StatusNotEnoughPoints);
    EXPECT_TRUE(std::isnan(tooFew.rmse));
}

// The quadratic can be checked by hand: 2x² − 3x + 1 is 1, 0 and 3 at x = 0, 1 and 2. The lambda
// turns the case names into test name suffixes, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelFitAsManyPointsAsCoefficients,
    ::testing::Values(SExactCase{"Base10Exponent",
                                 QBXAnalysis_FitBase10Exponent,
                                 nullptr,
                                 kBandDistances,
                                 kBandSizes,
                                 {20092.805194899276, -0.13338337798357458, 66.61690043342882}},
                      SExactCase{"NaturalExponent",
                                 QBXAnalysis_FitNaturalExponent,
                                 nullptr,
                                 kBandDistances,
                                 kBandSizes,
                                 {20092.805194899276, 66.61690043342792, 0.30712657779816893}},
                      // The coefficients in the order the equation names them: A, C, B.
                      SExactCase{"UserNaturalExponent",
                                 QBXAnalysis_FitCustom,
                                 "A*exp(-C*x)+B",
                                 kBandDistances,
                                 kBandSizes,
                                 {20092.805194899276, 0.30712657779816893, 66.61690043342792}},
                      SExactCase{
                          "Quadratic", QBXAnalysis_FitQuadratic, nullptr, {0, 1, 2}, {1, 0, 3}, {2, -3, 1}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST(ModelFitEdge, NonFiniteDataGivesAFailureStatus)
{
    for (QBXAnalysis_FitType type :
         {QBXAnalysis_FitQuadratic, QBXAnalysis_FitNaturalExponent, QBXAnalysis_FitSine,
          QBXAnalysis_FitGaussian, QBXAnalysis_FitDampedHarmonic})
    {
        // Sampled anew for each type because a fit may alter the data it is given.
        Data d = Sample(0, 5, 40, [](double x) { return 3 * std::exp(-x) + 1 + std::sin(x); });
        d.y[7] = NAN;
        d.y[12] = INFINITY;
        const QBXAnalysis_FitOutput out = Fit(type, d);
        EXPECT_NE(out.status, QBXAnalysis_StatusSuccess) << "type " << type;
        EXPECT_TRUE(std::isnan(out.rmse)) << "type " << type;
    }
}

TEST(ModelFitEdge, ModelThatOverflowsIsAFailureStatus)
{
    // x^400 is infinite from x = 6 on: the fitter stops without a solution.
    Data d = Sample(1, 10, 20, [](double x) { return x; });
    QBXAnalysis_FitInput input;
    QBXAnalysis_initFitInput(&input, QBXAnalysis_FitVarPower, d.x.data(), d.y.data(), d.x.size(), 0);
    // 6^400 is about 1e311, above the largest double of about 1.8e308. Among the samples, x = 5.74
    // at index 10 still gives a finite value and x = 6.21 at index 11 is the first that does not.
    input.exponent = 400;
    const QBXAnalysis_FitOutput varPower = QBXAnalysis_fit(&input, false);
    EXPECT_EQ(varPower.status, QBXAnalysis_StatusException);
    EXPECT_TRUE(std::isnan(varPower.rmse));

    Data p = Sample(1, 10, 20, [](double x) { return x; });
    double start[] = {1, 400};
    EXPECT_EQ(Fit(QBXAnalysis_FitPower, p, true, nullptr, start).status, QBXAnalysis_StatusException);
}

// The natural exponent has start estimates besides the given vector, so unusable values there cost
// one trial and the fit still finds 5 and 0.7.
TEST(ModelFitEdge, NonFiniteStartValuesCostOnlyTheirTrial)
{
    Data d = Sample(
        0, 5, 80, [](double x) { return 5 * std::exp(-0.7 * x) + 1; }, 0.002);
    double start[] = {NAN, 1, INFINITY};
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitNaturalExponent, d, true, nullptr, start);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 5, 0.05);
    EXPECT_NEAR(out.coefficients[2], 0.7, 0.01);

    // Without start estimates the start vector is the only start: a status, never an exception.
    Data q = Sample(0, 5, 20, [](double x) { return x * x; });
    double bad[] = {NAN, 1, 1};
    EXPECT_EQ(Fit(QBXAnalysis_FitQuadratic, q, true, nullptr, bad).status, QBXAnalysis_StatusException);
}

// The curve is generated with negative amplitude and frequency. In canonical form both are
// positive and the phase lies in [0°, 360°): −0.5 rad becomes 2π − 0.5 = 5.783 rad, or 331.35°,
// and the frequency 3 becomes 171.89°.
TEST(ModelFitEdge, SineInDegreesComesBackCanonicalWithUncertaintiesInDegrees)
{
    const auto f = [](double x) { return -2 * std::sin(-3 * x + 0.5) + 1; }; // = 2·sin(3x − 0.5) + 1
    Data radians = Sample(0, 6, 150, f, 0.01);
    Data degrees = radians;
    const QBXAnalysis_FitOutput r = Fit(QBXAnalysis_FitSine, radians, true);
    const QBXAnalysis_FitOutput g = Fit(QBXAnalysis_FitSine, degrees, false);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(g.status, 0);
    EXPECT_GE(g.coefficients[0], 0);
    EXPECT_GE(g.coefficients[1], 0);
    EXPECT_GE(g.coefficients[2], 0);
    EXPECT_LT(g.coefficients[2], 360);
    EXPECT_NEAR(g.coefficients[0], 2, 0.01);
    EXPECT_NEAR(g.coefficients[1], 3 * kDegreesPerRadian, 0.05);
    EXPECT_NEAR(g.coefficients[2], (2 * kPi - 0.5) * kDegreesPerRadian, 0.5);
    EXPECT_NEAR(g.coefficients[3], 1, 0.01);
    EXPECT_NEAR(g.coefficients[1], r.coefficients[1] * kDegreesPerRadian, 1e-6);
    // An amplitude has no angle in it, so its uncertainty stays unscaled, while those of frequency
    // and phase take the factor of their coefficients.
    EXPECT_NEAR(g.uncertainties[0], r.uncertainties[0], 1e-9);
    EXPECT_NEAR(g.uncertainties[1], r.uncertainties[1] * kDegreesPerRadian, 1e-7);
    EXPECT_NEAR(g.uncertainties[2], r.uncertainties[2] * kDegreesPerRadian, 1e-7);
    EXPECT_GT(g.uncertainties[1], 0);
}

// A phase a hair below 0 must not come back as a full turn.
struct WrapCase
{
    const char* name;
    void (*cleanup)(double, double*, double*);
    size_t phase; // position of the phase among the coefficients
    bool radians;
};

class PhaseAtTheWrap : public testing::TestWithParam<WrapCase>
{
};

// Adding a turn to −1e-17 rounds to exactly 2π, because doubles near 6.28 are about 9e-16 apart,
// so wrapping by addition alone would return the excluded upper end. Negative zero and a whole
// turn below zero are covered too.
TEST_P(PhaseAtTheWrap, StaysBelowAFullTurn)
{
    const WrapCase& c = GetParam();
    const double turn = c.radians ? 2 * kPi : 360;
    for (double raw : {-1e-17, -1e-300, -0.0, -turn - 1e-17})
    {
        double coefficients[5] = {1, 1, 1, 1, 1}; // positive amplitude and frequency: no sign changes
        // The cleanup takes the phase in radians in both modes and returns it in the requested
        // unit, so a raw value in degrees is converted first: −360 enters as −2π.
        coefficients[c.phase] = c.radians ? raw : raw / kDegreesPerRadian;
        c.cleanup(c.radians ? 1 : 0, coefficients, nullptr);
        const double phase = coefficients[c.phase];
        EXPECT_GE(phase, 0) << raw;
        EXPECT_LT(phase, turn) << raw;
        // Compares on the circle, where 0 and a value just under a full turn are the same phase; a
        // plain comparison with 0 would refuse the latter.
        EXPECT_NEAR(std::cos(phase * 2 * kPi / turn), 1, 1e-12) << raw;
    }
}

INSTANTIATE_TEST_SUITE_P(PeriodicCleanUps, PhaseAtTheWrap,
                         testing::Values(WrapCase{"SineRadians", sine_cleanup, 2, true},
                                         WrapCase{"SineDegrees", sine_cleanup, 2, false},
                                         WrapCase{"CosineRadians", cosine_cleanup, 2, true},
                                         WrapCase{"CosineDegrees", cosine_cleanup, 2, false},
                                         WrapCase{"DampedRadians", damped_harmonic_cleanup, 3, true},
                                         WrapCase{"DampedDegrees", damped_harmonic_cleanup, 3, false}),
                         [](const testing::TestParamInfo<WrapCase>& info)
                         { return std::string(info.param.name); });

// cos² repeats after π, so the range [−π, 0) is wide enough for its phase. The true phase 0 lies
// outside and may return as −π or just below 0; the sine is near 0 for both.
TEST(ModelFitEdge, CosineSquaredInRadiansGivesCanonicalPhase)
{
    Data d = Sample(0, 8, 200, [](double x) { return 2 + 3 * std::pow(std::cos(x), 2); });
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitCosineSquared, d);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 3, 1e-6);
    EXPECT_NEAR(out.coefficients[1], 1, 1e-6);
    EXPECT_GE(out.coefficients[2], -kPi);
    EXPECT_LT(out.coefficients[2], 0);
    EXPECT_NEAR(std::sin(out.coefficients[2]), 0, 1e-5); // 0 modulo π
    EXPECT_NEAR(out.coefficients[3], 2, 1e-6);
}

// Rests on cos²(u) = (1 + cos 2u)/2: 3·cos²(1.3x − 0.4) + 2 equals 1.5·cos(2.6x − 0.8) + 3.5.
// Going from the cosine fit to cos² doubles the amplitude and halves frequency and phase, and
// their uncertainties scale alike.
TEST(ModelFitEdge, CosineSquaredUncertaintiesFollowTheDoubledAmplitudeAndHalvedFrequency)
{
    const auto f = [](double x) { return 2 + 3 * std::pow(std::cos(1.3 * x - 0.4), 2); };
    Data squared = Sample(0, 8, 200, f, 0.02);
    Data cosine = squared;
    const QBXAnalysis_FitOutput s = Fit(QBXAnalysis_FitCosineSquared, squared);
    const QBXAnalysis_FitOutput c = Fit(QBXAnalysis_FitCosine, cosine);
    ASSERT_EQ(s.status, 0);
    ASSERT_EQ(c.status, 0);
    ASSERT_NEAR(c.coefficients[1], 2 * s.coefficients[1], 1e-6); // the same underlying fit
    EXPECT_NEAR(s.uncertainties[0], 2 * c.uncertainties[0], 1e-6);
    EXPECT_NEAR(s.uncertainties[1], c.uncertainties[1] / 2, 1e-6);
    EXPECT_NEAR(s.uncertainties[2], c.uncertainties[2] / 2, 1e-6);
    EXPECT_GT(s.uncertainties[3], 0);
}

// 5·(1 − e^(−2x)) + 1 is the natural form with A' = −5 and B' = 6. A change of sign leaves an
// uncertainty as it is, so only the offset, the sum A' + B' = 1, needs new work.
TEST(ModelFitEdge, InverseExponentRecoversCoefficientsAndMapsTheOffsetUncertainty)
{
    const auto f = [](double x) { return 5 * (1 - std::exp(-2 * x)) + 1; };
    Data exact = Sample(0, 4, 100, f);
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitInverseExponent, exact);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 5, 1e-6);
    EXPECT_NEAR(out.coefficients[1], 1, 1e-6);
    EXPECT_NEAR(out.coefficients[2], 2, 1e-6);

    Data inverse = Sample(0, 4, 100, f, 0.02);
    Data natural = inverse;
    const QBXAnalysis_FitOutput i = Fit(QBXAnalysis_FitInverseExponent, inverse);
    const QBXAnalysis_FitOutput n = Fit(QBXAnalysis_FitNaturalExponent, natural);
    ASSERT_EQ(i.status, 0);
    ASSERT_EQ(n.status, 0);
    ASSERT_NEAR(i.coefficients[1], n.coefficients[0] + n.coefficients[1], 1e-6);
    EXPECT_NEAR(i.uncertainties[0], n.uncertainties[0], 1e-6);
    EXPECT_NEAR(i.uncertainties[2], n.uncertainties[2], 1e-6);
    // B = A' + B' of the natural form: its uncertainty takes both and their covariance.
    EXPECT_LE(i.uncertainties[1], n.uncertainties[0] + n.uncertainties[1] + 1e-12);
    // Whatever the correlation, the standard deviation of a sum lies between the difference and
    // the sum of the two; 1e-12 leaves room for rounding.
    EXPECT_GE(i.uncertainties[1], std::fabs(n.uncertainties[0] - n.uncertainties[1]) - 1e-12);
    EXPECT_GT(std::fabs(i.uncertainties[1] - n.uncertainties[1]), 1e-3 * n.uncertainties[1]);
}

TEST(ModelFitEdge, GaussianWidthIsSigmaTimesRootTwo)
{
    const double sigma = 0.8;
    Data d = Sample(-4, 6, 200,
                    [&](double x) { return 3 * std::exp(-(x - 1) * (x - 1) / (2 * sigma * sigma)) + 0.5; });
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitGaussian, d);
    ASSERT_EQ(out.status, 0);
    // The model divides by C² where the curve has 2σ², so C is about 1.131 here. Only its square
    // enters the model, so either sign is a valid result.
    EXPECT_NEAR(std::fabs(out.coefficients[2]), sigma * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(out.coefficients[0], 3, 1e-6);
    EXPECT_NEAR(out.coefficients[1], 1, 1e-6);
}

TEST(ModelFitEdge, GaussianDipIsFoundAsANegativeAmplitude)
{
    Data d = Sample(
        0, 60, 300, [](double x) { return 2 - 8 * std::exp(-(x - 35) * (x - 35) / 4.0); }, 0.01);
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitGaussian, d);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], -8, 0.05);
    EXPECT_NEAR(out.coefficients[1], 35, 0.05);
    EXPECT_NEAR(std::fabs(out.coefficients[2]), 2, 0.05);
    EXPECT_NEAR(out.coefficients[3], 2, 0.05);
}

TEST(ModelFitEdge, WeightedPeriodicFitKeepsWeightsWithTheirPoints)
{
    // Descending x: the fit sorts the points, and the outlier's tiny weight must move with it.
    Data d = Sample(6, 0, 120, [](double x) { return 2 * std::sin(3 * x + 0.5) + 1; });
    // Index 10 holds x of about 5.5 and moves to index 109 once the points are sorted. Weights
    // left in the old order would give the outlier weight 1 and pull the sine away.
    d.y[10] += 50;
    std::vector<double> weights(d.x.size(), 1.0);
    weights[10] = 1e-6;
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitSine, d, true, weights.data());
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 2, 1e-3);
    EXPECT_NEAR(out.coefficients[1], 3, 1e-3);
    EXPECT_TRUE(std::is_sorted(d.x.begin(), d.x.end()));
}

// Frequency 4 and phase 0.5 come back as 229.18 and 28.65, while the decay rate has no angle in it
// and stays 0.3.
TEST(ModelFitEdge, DampedHarmonicInDegreesRecoversFrequencyInDegrees)
{
    const auto f = [](double x) { return 3 * std::exp(-0.3 * x) * std::sin(4 * x + 0.5) + 1; };
    Data d = Sample(0, 10, 300, f, 0.005);
    const QBXAnalysis_FitOutput out = Fit(QBXAnalysis_FitDampedHarmonic, d, false);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 3, 0.05);
    EXPECT_NEAR(out.coefficients[1], 0.3, 0.01);
    EXPECT_NEAR(out.coefficients[2], 4 * kDegreesPerRadian, 0.1);
    EXPECT_NEAR(out.coefficients[3], 0.5 * kDegreesPerRadian, 1);
    EXPECT_NEAR(out.coefficients[4], 1, 0.01);
}

TEST(ModelFitEdge, VerboseFitsWriteTheirDiagnosticsToTheSink)
{
    size_t lines = 0;
    bool sawBest = false;
    // The lambda refers to locals of this test, so the sink has to be cleared before they go out
    // of scope.
    QBXAnalysis_setLogSink(
        [&](const std::string& line)
        {
            ++lines;
            sawBest = sawBest || line == "best";
        });
    for (QBXAnalysis_FitType type :
         {QBXAnalysis_FitNaturalExponent, QBXAnalysis_FitBase10Exponent, QBXAnalysis_FitNaturalLog,
          QBXAnalysis_FitSine, QBXAnalysis_FitGaussian, QBXAnalysis_FitNormalizedGaussian,
          QBXAnalysis_FitDampedHarmonic, QBXAnalysis_FitPower})
    {
        Data d = Sample(
            0.1, 5, 30, [](double x) { return 2 * std::exp(-x) + std::sin(3 * x); }, 0.01);
        QBXAnalysis_FitInput input;
        QBXAnalysis_initFitInput(&input, type, d.x.data(), d.y.data(), d.x.size(), 0);
        input.degree = 0;
        input.equationHandle = 0;
        QBXAnalysis_fit(&input, true);
    }
    QBXAnalysis_setLogSink(nullptr);
    EXPECT_GT(lines, 100u);
    EXPECT_TRUE(sawBest);
}

TEST(ModelFitEdge, StartEstimatesDescribeTheDataInTheFittedForm)
{
    // Natural exponent: the line through ln y gives the rate with the model's sign.
    Data decay = Sample(0, 5, 60, [](double x) { return 5 * std::exp(-0.7 * x); });
    // Without an offset ln y is exactly the line ln 5 − 0.7x, which is why 1e-9 can be asked for.
    const QBXStartSets natural = natural_exponent_xtra(decay.x.data(), decay.y.data(), 60, false, 0);
    ASSERT_EQ(natural.size(), 3u);
    EXPECT_NEAR(natural[0][0], 5, 1e-9);
    EXPECT_NEAR(natural[0][2], 0.7, 1e-9);

    // Base 10: the slope-based set gives the rate of 10^(B·x), not of e^(−C·x).
    Data growth = Sample(0, 4, 80, [](double x) { return 2 * std::pow(10, 0.3 * x) + 1; });
    // With the offset 1 the logarithm of y is no longer straight, but the slope of the curve is
    // still purely exponential. The natural rate would be 0.3·ln 10 = 0.69, so mixing up the bases
    // fails clearly.
    const QBXStartSets base10 = base10_exponent_xtra(growth.x.data(), growth.y.data(), 80, false, 0);
    ASSERT_EQ(base10.size(), 3u);
    EXPECT_NEAR(base10[2][1], 0.3, 0.01);
    EXPECT_GT(base10[2][0], 0);

    // Gaussian: one set for a dip, one for a peak, both of y itself.
    Data peak = Sample(-4, 6, 101, [](double x) { return 3 * std::exp(-(x - 1) * (x - 1)) + 0.5; });
    // Set 0 is the dip and takes the top of the data as its offset, 0.5 + 3 = 3.5; set 1 is the
    // peak and takes the bottom, 0.5. The centre holds to 1e-9 because x = 1 is itself a sample,
    // at index 50.
    const QBXStartSets gaussian = gaussian_xtra(peak.x.data(), peak.y.data(), 101, false, 0);
    ASSERT_EQ(gaussian.size(), 2u);
    EXPECT_NEAR(gaussian[1][0], 3, 1e-3);
    EXPECT_NEAR(gaussian[1][1], 1, 1e-9);
    EXPECT_NEAR(gaussian[1][3], 0.5, 1e-3);
    EXPECT_LT(gaussian[0][0], 0);
    EXPECT_NEAR(gaussian[0][3], 3.5, 1e-3);

    // Damped harmonic in degrees: the set starts a fit that works in radians.
    Data ringing =
        Sample(0, 10, 300, [](double x) { return 3 * std::exp(-0.3 * x) * std::sin(4 * x + 0.5) + 1; });
    const QBXStartSets damped = damped_harmonic_xtra(ringing.x.data(), ringing.y.data(), 300, false, 0.0);
    ASSERT_EQ(damped.size(), 1u);
    EXPECT_NEAR(damped[0][2], 4, 0.05);
    EXPECT_NEAR(damped[0][4], 1, 0.1);
}

TEST(ModelFitEdge, HalfPeriodCountingAndConstantSpacing)
{
    const double wave[] = {0, 1, 0, -1, 0, 1, 0, -1};
    EXPECT_EQ(find_num_peaks(wave, 8, false, -1, 1), 4);
    const double flat[] = {0.5, 0.5};
    EXPECT_EQ(find_num_peaks(flat, 2, false, 0, 1), 0);
    const double even[] = {0, 0.1, 0.2, 0.3};
    const double uneven[] = {0, 0.1, 0.25};
    // 0.1, 0.2 and 0.3 are not exact in binary, so their differences vary in the last digits and
    // the check must tolerate that. Two points have a single gap, which counts as constant.
    EXPECT_TRUE(isConstantDelta(even, 4, false));
    EXPECT_FALSE(isConstantDelta(uneven, 3, false));
    EXPECT_TRUE(isConstantDelta(uneven, 2, false));
}

TEST(ModelFitEdge, IterationLimitsTakeTheLargerOfBaseAndRequest)
{
    // A request of 10 is raised to the base of 500, 900 exceeds it and is taken, and a request of
    // 0 leaves the polynomial's 300.
    EXPECT_EQ(get_max_iterations(QBXAnalysis_FitNaturalExponent, 0, 10), 500u);
    EXPECT_EQ(get_max_iterations(QBXAnalysis_FitNaturalExponent, 0, 900), 900u);
    EXPECT_EQ(get_max_iterations(QBXAnalysis_FitPolynomial, 3, 0), 300u);
}

} // namespace
