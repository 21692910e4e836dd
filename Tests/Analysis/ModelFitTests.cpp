/*
 * Makes points from known coefficients, fits them and checks that the fit finds its way back. One
 * table of cases drives two parameterised tests: one adds noise and compares the coefficients
 * themselves, the other leaves the noise out and compares the curves. In both, a case passes
 * through Generate to get its points and then through Fit, which fills the library's input
 * structure. The points come from the library's own evaluators, so a case checks that fitter and
 * evaluator agree on the meaning and order of the coefficients.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/lm_curvefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr double kPi = std::numbers::pi;

// `truth` must list the coefficients in the order the fit returns them, since the tests compare by
// index. The fields with defaults come last so that rows without a degree, exponent or period can
// simply stop early.
struct ModelCase
{
    const char* name;
    QBXAnalysis_FitType type;
    std::vector<double> truth;
    double xFirst;
    double xLast;
    // Takes the coefficients as an argument rather than capturing them, so the same function can
    // evaluate both the true and the fitted set.
    std::function<double(double, const std::vector<double>&)> model;
    int32_t degree = 0;
    double exponent = 0;
    // Coefficients compared modulo this period (0: plainly), e.g. a phase.
    std::vector<double> periods = {};
};

void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

// Owns the arrays whose raw pointers go into the fit input, so it must outlive the call to Fit.
struct Points
{
    std::vector<double> x;
    std::vector<double> y;
};

// Evenly spaced points of the model with a little reproducible noise.
Points Generate(const ModelCase& c, int count, double noise, unsigned seed = 7)
{
    // A fresh generator for each call makes the noise depend on the seed and count alone, not on
    // which tests ran earlier.
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    Points p;
    for (int i = 0; i < count; ++i)
    {
        // Both ends of the range are included, which is why the divisor is count − 1 and count
        // must be at least 2. With 200 points over 0 to 10 the spacing is 10/199, about 0.05.
        const double x = c.xFirst + (c.xLast - c.xFirst) * i / (count - 1);
        p.x.push_back(x);
        p.y.push_back(c.model(x, c.truth) + noise * normal(generator));
    }
    return p;
}

// Takes the points by non-const reference because the fitter works on these arrays in place.
// Afterwards they may be in another order or shortened, so callers should not rely on their
// contents.
QBXAnalysis_FitOutput Fit(const ModelCase& c, Points& p, bool radians = true, double* weights = nullptr)
{
    QBXAnalysis_FitInput input;
    QBXAnalysis_initFitInput(&input, c.type, p.x.data(), p.y.data(), p.x.size(), 0);
    input.degree = c.degree;
    input.exponent = c.exponent;
    input.radians = radians;
    input.weights = weights;
    // No case in the table uses a user-defined equation, so there is no parsed handle to pass.
    input.equationHandle = 0;
    return QBXAnalysis_fit(&input, false);
}

// Subtracts the nearest whole number of periods, leaving a remainder within half a period of zero
// on either side. With a period of 2π, 6.3 becomes about 0.017. The period must not be zero; the
// caller checks that first.
double Wrapped(double value, double period)
{
    return value - std::round(value / period) * period;
}

// The table is a local static, built on the first call. The suite below asks for it while globals
// are still being initialised, and a function call avoids depending on the order of that.
const std::vector<ModelCase>& ModelCases()
{
    // Ranges for the logarithmic, inverse and power models start above 0, clear of the singularity
    // or undefined values there. Where a lambda has a fixed exponent, such as 2.5 for VarPower, it
    // must match the row's `exponent`, or points and fit would describe different curves. The
    // phase period is 2π for the plain sine and cosine forms but π for the squared cosine, which
    // repeats after half a turn.
    static const std::vector<ModelCase> cases = {
        {"Proportional",
         QBXAnalysis_FitProportional,
         {2.5},
         0,
         10,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_proportional_eval(x, c[0]); }},
        {"Linear",
         QBXAnalysis_FitLinear,
         {-1.5, 4},
         0,
         10,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_linear_eval(x, c[0], c[1]); }},
        {"Quadratic",
         QBXAnalysis_FitQuadratic,
         {1.5, -2, 3},
         -3,
         4,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_quadratic_eval(x, c[0], c[1], c[2]); }},
        {"Polynomial",
         QBXAnalysis_FitPolynomial,
         {1, -2, 0.5, 0.25},
         -3,
         3,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_polynomial_eval(c.data(), 3, x); },
         3},
        {"Power",
         QBXAnalysis_FitPower,
         {2, 1.5},
         0.1,
         5,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_power_eval(x, c[0], c[1]); }},
        {"VarPower",
         QBXAnalysis_FitVarPower,
         {3},
         0.1,
         5,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_power_eval(x, c[0], 2.5); },
         0,
         2.5},
        {"Inverse",
         QBXAnalysis_FitInverse,
         {4},
         0.5,
         5,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_inverse_eval(x, c[0]); }},
        {"InverseSquared",
         QBXAnalysis_FitInverseSquared,
         {4},
         0.5,
         5,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_inverse_squared_eval(x, c[0]); }},
        {"NthInverse",
         QBXAnalysis_FitNthInverse,
         {3, 1.5},
         0.5,
         5,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_nth_inverse_eval(x, c[0], c[1], 1.5); },
         0,
         1.5},
        {"NaturalExponent",
         QBXAnalysis_FitNaturalExponent,
         {5, 1, 0.7},
         0,
         5,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_natural_exponent_eval(x, c[0], c[1], c[2]); }},
        {"NaturalLog",
         QBXAnalysis_FitNaturalLog,
         {2, 3},
         0.5,
         10,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_natural_log_eval(x, c[0], c[1]); }},
        {"Base10Exponent",
         QBXAnalysis_FitBase10Exponent,
         {2, 0.3, 1},
         0,
         4,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_base10_exponent_eval(x, c[0], c[1], c[2]); }},
        {"Base10Log",
         QBXAnalysis_FitBase10Log,
         {2, 3},
         0.5,
         10,
         [](double x, const std::vector<double>& c) { return QBXAnalysis_base10_log_eval(x, c[0], c[1]); }},
        {"Sine",
         QBXAnalysis_FitSine,
         {2, 3, 0.5, 1},
         0,
         6,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_sine_eval(true, x, c[0], c[1], c[2], c[3]); },
         0,
         0,
         {0, 0, 2 * kPi, 0}},
        {"CosineSquared",
         QBXAnalysis_FitCosineSquared,
         {3, 1, -0.5, 2},
         0,
         8,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_cosine_squared_eval(true, x, c[0], c[1], c[2], c[3]); },
         0,
         0,
         {0, 0, kPi, 0}},
        {"NormalizedGaussian",
         QBXAnalysis_FitNormalizedGaussian,
         {1.5, 2},
         -5,
         9,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_normalized_gaussian_eval(x, c[0], c[1]); }},
        {"Gaussian",
         QBXAnalysis_FitGaussian,
         {4, 1, 1.2, 0.5},
         -5,
         7,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_gaussian_eval(x, c[0], c[1], c[2], c[3]); }},
        {"Cosine",
         QBXAnalysis_FitCosine,
         {2, 2, 1, -1},
         0,
         7,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_cosine_eval(true, x, c[0], c[1], c[2], c[3]); },
         0,
         0,
         {0, 0, 2 * kPi, 0}},
        {"InverseExponent",
         QBXAnalysis_FitInverseExponent,
         {5, 1, 2},
         0,
         4,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_inverse_exponent_eval(x, c[0], c[1], c[2]); }},
        {"DampedHarmonic",
         QBXAnalysis_FitDampedHarmonic,
         {3, 0.3, 4, 0.5, 1},
         0,
         10,
         [](double x, const std::vector<double>& c)
         { return QBXAnalysis_damped_harmonic_eval(true, x, c[0], c[1], c[2], c[3], c[4]); },
         0,
         0,
         {0, 0, 0, 2 * kPi, 0}},
    };
    return cases;
}

class ModelFit : public ::testing::TestWithParam<ModelCase>
{
};

// The noise has a standard deviation of 0.005, so the rmse limit of 0.02 leaves a factor of four.
TEST_P(ModelFit, RecoversKnownCoefficientsOfNoisyData)
{
    const ModelCase& c = GetParam();
    Points p = Generate(c, 200, 0.005);
    const QBXAnalysis_FitOutput out = Fit(c, p);
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(std::isfinite(out.rmse));
    EXPECT_LT(out.rmse, 0.02);
    // Only the strength of the correlation is checked, so either sign is accepted.
    EXPECT_GT(std::fabs(out.correlation), 0.99);
    for (size_t i = 0; i < c.truth.size(); ++i)
    {
        // A row may give fewer periods than coefficients, or none at all; the rest count as 0 and
        // are compared directly.
        const double period = i < c.periods.size() ? c.periods[i] : 0;
        // A phase that comes back a full turn away describes the same curve. With a truth of 0.5
        // and a fitted 6.783, the difference of 6.283 wraps to almost 0.
        const double difference =
            period > 0 ? Wrapped(out.coefficients[i] - c.truth[i], period) : out.coefficients[i] - c.truth[i];
        // The margin is 2% of the true value but at least 0.02: a truth of 5 allows 0.1, while a
        // truth of 0.3 allows 0.02 rather than 0.006.
        EXPECT_NEAR(difference, 0, 0.02 * std::max(1.0, std::fabs(c.truth[i]))) << "coefficient " << i;
        // Needed beside the sign check below, which positive infinity would pass.
        EXPECT_TRUE(std::isfinite(out.uncertainties[i])) << "coefficient " << i;
        EXPECT_GE(out.uncertainties[i], 0) << "coefficient " << i;
    }
}

// Comparing curve values rather than coefficients lets equivalent sets pass, such as phases a
// whole turn apart, so no periods are needed here.
TEST_P(ModelFit, FittedCurveMatchesTheEvaluator)
{
    const ModelCase& c = GetParam();
    Points p = Generate(c, 120, 0.0);
    const QBXAnalysis_FitOutput out = Fit(c, p);
    ASSERT_EQ(out.status, 0);
    // Copies just as many leading coefficients as the model has, in the vector form the evaluator
    // lambdas take.
    const std::vector<double> fitted(out.coefficients, out.coefficients + c.truth.size());
    // The positions come from the case, not from the points, because the fit may have rearranged
    // those. The tolerance is 0.1% of the true value, with a floor of 0.001 for values near zero.
    for (double x : {c.xFirst, (c.xFirst + c.xLast) / 2, c.xLast})
        EXPECT_NEAR(c.model(x, fitted), c.model(x, c.truth),
                    1e-3 * std::max(1.0, std::fabs(c.model(x, c.truth))));
}

INSTANTIATE_TEST_SUITE_P(EveryModelType, ModelFit, ::testing::ValuesIn(ModelCases()),
                         [](const ::testing::TestParamInfo<ModelCase>& info)
                         { return std::string(info.param.name); });

} // namespace
