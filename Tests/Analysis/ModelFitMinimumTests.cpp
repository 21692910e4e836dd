// Fits whose coefficients differ by many orders of magnitude (curves logged late, tiny amplitudes,
// small rates beside large offsets) reach the least-squares minimum or are refused. The reference
// minimum of each case is worked out independently of the fitter (Support/Base/LeastSquaresReference).
#include "Analysis/QBXAnalysis.h"
#include "Support/Base/LeastSquaresReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{

using LD = LeastSquaresReference::LD;
using CLD = LeastSquaresReference::CLD;
using LeastSquaresReference::Minimum;
using LeastSquaresReference::ReferenceMinimum;
using LeastSquaresReference::ValueAt;

// Long double for the reference models, so that the constant does not limit their precision; kPi
// serves the periods, which are compared in double.
constexpr LD kPiL = std::numbers::pi_v<long double>;
constexpr double kPi = std::numbers::pi;

// One fit to be checked. The cases are written as positional lists, so the order of the fields
// matters, and a case that sets reached or periods has to write out start and exponent before
// them, as {} and 0 if unused.
struct MinimumCase
{
    const char* name;
    QBXAnalysis_FitType type;
    const char* equation;               // the user-defined function, for type Custom
    LeastSquaresReference::Model model; // in the fitter's coefficient order and form
    // Serves three purposes: Generate makes the data from it, the reference run starts at it, and
    // its size is the number of coefficients in the degrees of freedom.
    std::vector<double> truth;
    double xFirst;
    double xLast;
    // Must be at least 2 for the spacing in Generate, and larger than the number of coefficients
    // wherever the RMSE is compared.
    int count;
    // Standard deviation in units of y, so it has to be scaled with the curve: 2e-14 beside a peak
    // of 2e-12 is one percent.
    double noise;
    std::vector<double> start = {}; // typed start values, in the fitter's order
    double exponent = 0;
    bool reached = true; // false: no minimum can be reached from the program's starts, so refused
    // Per coefficient: compared modulo this period (a phase), or plainly for 0.
    std::vector<double> periods = {};
};

void PrintTo(const MinimumCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Data
{
    std::vector<double> x;
    std::vector<double> y;
};

// Makes the points from the same model the reference uses, evaluated in long double and rounded to
// double before the noise is added. The fixed seed gives a case the same points on each run. Both
// ends of the range are included: −185 to 185 with 186 points gives a step of 2.
Data Generate(const MinimumCase& c)
{
    std::mt19937 generator(23);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<LD> truth(c.truth.begin(), c.truth.end());
    Data d;
    for (int i = 0; i < c.count; ++i)
    {
        const double x = c.xFirst + (c.xLast - c.xFirst) * i / (c.count - 1);
        d.x.push_back(x);
        d.y.push_back(static_cast<double>(ValueAt(c.model, x, truth)) + c.noise * normal(generator));
    }
    return d;
}

class ModelFitMinimum : public ::testing::TestWithParam<MinimumCase>
{
};

// With noise the least-squares minimum is not at the truth, so the fitted values are held against
// an independent reference run, and the truth serves only as its start and in messages. Cases with
// reached false pass if the fit reports anything but success.
TEST_P(ModelFitMinimum, ReachesTheLeastSquaresMinimumOrIsRefused)
{
    const MinimumCase& c = GetParam();
    const Data d = Generate(c);
    // The fit may reorder or drop points in the buffers it is given, so it works on copies and d
    // stays as generated for the reference run.
    std::vector<double> x = d.x;
    std::vector<double> y = d.y;
    std::vector<double> start = c.start;
    // Value-initialised, so a built-in type does not pass on an indeterminate handle.
    QBXAnalysis_ParseResult parsed{};
    if (c.equation != nullptr)
    {
        parsed = QBXAnalysis_parseEquation(c.equation, "x", false);
        ASSERT_EQ(parsed.status, 0);
    }
    QBXAnalysis_FitInput input;
    // The final iterations the curve fit helper asks for.
    QBXAnalysis_initFitInput(&input, c.type, x.data(), y.data(), x.size(), 50);
    input.equationHandle = parsed.handle;
    input.exponent = c.exponent;
    input.radians = true;
    if (!start.empty())
        input.startValues = start.data();
    const QBXAnalysis_FitOutput out = QBXAnalysis_fit(&input, false);
    if (c.equation != nullptr)
        QBXAnalysis_releaseHandle(parsed.handle);

    // Returns before the reference run, as there is no minimum to compare with or none the fitter
    // is expected to reach. The straight-line case could not be compared anyway: its truth has two
    // values, the fitted model three coefficients.
    if (!c.reached)
    {
        EXPECT_NE(out.status, QBXAnalysis_StatusSuccess)
            << "a fit was given at " << out.coefficients[0] << ", " << out.coefficients[1] << ", "
            << out.coefficients[2] << ", RMSE " << out.rmse;
        return;
    }
    ASSERT_EQ(out.status, QBXAnalysis_StatusSuccess);
    // Starts at the truth, which lies near the minimum because the noise is small beside the
    // curve.
    const Minimum reference = ReferenceMinimum(c.model, d.x, d.y, c.truth);
    // A reference that has not converged would prove nothing about the fitter, so the case stops
    // here with its own message.
    ASSERT_TRUE(reference.reached) << "the reference run ended away from a minimum: a step would remove "
                                   << static_cast<double>(reference.share) << " of its residual";

    // 121 points and 3 coefficients leave 118. The subtraction is unsigned, so fewer points than
    // coefficients would wrap to a huge number.
    const LD dof = static_cast<LD>(d.x.size() - c.truth.size());
    const double rmse = static_cast<double>(std::sqrt(reference.ssr / dof));
    // Relative, as the noise ranges from 2e-14 to 20 over the cases. Near a minimum the RMSE
    // hardly changes with the coefficients, so this check alone could accept a fit that stopped
    // early; the loop below is the sharper one.
    EXPECT_NEAR(out.rmse, rmse, 1e-3 * rmse);
    for (size_t i = 0; i < c.truth.size(); ++i)
    {
        // Coefficients beyond the end of the periods list, or any if it is empty, are compared
        // plainly.
        const double period = i < c.periods.size() ? c.periods[i] : 0;
        const double expected = reference.coefficients[i];
        double fitted = out.coefficients[i];
        // Moves the fitted phase by whole periods to the place nearest the reference. With an
        // expected 1.3 and a fitted 1.3 − 2π = −4.983 the difference is one full period, the
        // remainder 0, and 1.3 is compared.
        if (period > 0)
            fitted = expected + std::remainder(fitted - expected, period);
        // An absolute tolerance of 1e-4 would accept nearly anything for an amplitude of 2e-12,
        // where the relative one allows 2e-16. An expected value of 0 would need an exact match.
        EXPECT_NEAR(fitted, expected, 1e-4 * std::fabs(expected))
            << "coefficient " << i << " (the truth " << c.truth[i] << ")";
    }
}

// The order is amplitude, offset, rate, as the natural exponent fit returns them, and the truth
// lists have to follow it. UserExponent has the last two swapped.
CLD Exponent(CLD x, const CLD* c)
{
    return c[0] * std::exp(-c[2] * x) + c[1];
}

// Divides by C², so C is √2 times the standard deviation. Its sign does not change the curve, but
// the comparison in the test does look at it.
CLD Gaussian(CLD x, const CLD* c)
{
    return c[0] * std::exp(-(x - c[1]) * (x - c[1]) / (c[2] * c[2])) + c[3];
}

// The user-defined peak A*exp(-(x-B)^2/C)+D.
CLD UserGaussian(CLD x, const CLD* c)
{
    // C stands unsquared here, so the same peak has 400 where Gaussian has 20, and a start of 441
    // corresponds to 21.
    return c[0] * std::exp(-(x - c[1]) * (x - c[1]) / c[2]) + c[3];
}

// The user-defined decay A*exp(-C*x)+B, coefficients in the order named: A, C, B.
CLD UserExponent(CLD x, const CLD* c)
{
    return c[0] * std::exp(-c[1] * x) + c[2];
}

CLD Power(CLD x, const CLD* c)
{
    return c[0] * std::pow(x, c[1]);
}

CLD NthInverse(CLD x, const CLD* c)
{
    // The power is fixed at 2 and has to agree with the exponent field of the case, which tells
    // the fitter the same.
    return c[0] / (x * x) + c[1];
}

// ln(B·x) is ln B + ln x, so B acts as a vertical shift of A·ln B. With A = 2e-9 and B = 3e4 the
// shift is about 2.06e-8, while the coefficients themselves lie 13 orders of magnitude apart.
CLD NaturalLog(CLD x, const CLD* c)
{
    return c[0] * std::log(c[1] * x);
}

// For the same curve the rate is smaller than that of e by the factor ln 10, about 2.303, and
// without the minus of Exponent a positive rate means growth.
CLD Base10Exponent(CLD x, const CLD* c)
{
    return c[0] * std::pow(CLD(10.0L), c[1] * x) + c[2];
}

CLD Base10Log(CLD x, const CLD* c)
{
    return c[0] * std::log10(c[1] * x);
}

// Also serves the user-defined A*sin(B*x+C)+D, which names its coefficients in this same order.
CLD Sine(CLD x, const CLD* c)
{
    return c[0] * std::sin(c[1] * x + c[2]) + c[3];
}

CLD Cosine(CLD x, const CLD* c)
{
    return c[0] * std::cos(c[1] * x + c[2]) + c[3];
}

// Squaring removes the sign of the cosine, so a phase shifted by π gives the same curve; the case
// therefore lists π and not 2π as the period.
CLD CosineSquared(CLD x, const CLD* c)
{
    const CLD k = std::cos(c[1] * x + c[2]);
    return c[0] * k * k + c[3];
}

// The first coefficient is the standard deviation itself and also sets the height, as the area is
// fixed at 1: 0.002 gives a peak of 1/(0.002·√(2π)), about 199.5, beside which the noise of 1 is
// small.
CLD NormalizedGaussian(CLD x, const CLD* c)
{
    return std::exp(-(x - c[1]) * (x - c[1]) / (2.0L * c[0] * c[0])) / (c[0] * std::sqrt(2 * kPiL));
}

CLD InverseExponent(CLD x, const CLD* c)
{
    // The constant is written 1.0L because the arithmetic operators of std::complex take a scalar
    // of the same type only; a plain 1 or 1.0 would not compile here.
    return c[0] * (1.0L - std::exp(-c[2] * x)) + c[1];
}

// The phase comes fourth, behind decay rate and frequency, so the cases put the period of 2π in
// the fourth place.
CLD DampedHarmonic(CLD x, const CLD* c)
{
    return c[0] * std::exp(-c[1] * x) * std::sin(c[2] * x + c[3]) + c[4];
}

CLD InverseSquare(CLD x, const CLD* c)
{
    return c[0] / (x * x);
}

// Makes the data for the exponential fit that has to be refused; it is not the form being fitted.
CLD Line(CLD x, const CLD* c)
{
    return c[0] * x + c[1];
}

// 60·e^(−0.005·(t − 3600)) + 20 as A·e^(−C·t) + B.
const double kLateA = 60 * std::exp(0.005 * 3600);

// Cases logged far from x = 0 refer their amplitude back to there: the late cooling curve has
// 60·e^18, about 3.94e9, beside a rate of 0.005, though it starts only 60 above its offset, and
// the late base 10 growth has 5·10^−4 for a term that is 5 at x = 2000. In the late pendulums an
// error in the frequency is multiplied by x before it adds to the phase, so 1e-3 at x = 1000
// already shifts it by 1 rad. The names become test name suffixes and must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryModel, ModelFitMinimum,
    ::testing::Values(
        MinimumCase{"CoolingCurveLoggedLate",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Exponent,
                    {kLateA, 20, 0.005},
                    3600,
                    4200,
                    121,
                    0.3},
        MinimumCase{"CoolingCurveFromZero",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Exponent,
                    {60, 20, 0.005},
                    0,
                    600,
                    121,
                    0.3},
        MinimumCase{"TinyPeakAt550",
                    QBXAnalysis_FitGaussian,
                    nullptr,
                    Gaussian,
                    {2e-12, 550, 20, 1e-13},
                    380,
                    750,
                    186,
                    2e-14},
        MinimumCase{"SmallPeakAt550",
                    QBXAnalysis_FitGaussian,
                    nullptr,
                    Gaussian,
                    {2e-9, 550, 20, 1e-10},
                    380,
                    750,
                    186,
                    2e-11},
        MinimumCase{"TinyPeakAtZero",
                    QBXAnalysis_FitGaussian,
                    nullptr,
                    Gaussian,
                    {2e-12, 0.5, 20, 1e-13},
                    -185,
                    185,
                    186,
                    2e-14},
        MinimumCase{"TinyPeakFromTypedStart",
                    QBXAnalysis_FitGaussian,
                    nullptr,
                    Gaussian,
                    {2e-12, 550, 20, 1e-13},
                    380,
                    750,
                    186,
                    2e-14,
                    {2e-12, 550, 21, 1e-13}},
        MinimumCase{"PeakAt550",
                    QBXAnalysis_FitGaussian,
                    nullptr,
                    Gaussian,
                    {0.8, 550, 20, 0.05},
                    380,
                    750,
                    186,
                    0.005},
        MinimumCase{"UserTinyPeakFromTypedStart",
                    QBXAnalysis_FitCustom,
                    "A*exp(-(x-B)^2/C)+D",
                    UserGaussian,
                    {2e-12, 550, 400, 1e-13},
                    380,
                    750,
                    186,
                    2e-14,
                    {2e-12, 550, 441, 1e-13}},
        MinimumCase{"UserCoolingCurveFromTypedStart",
                    QBXAnalysis_FitCustom,
                    "A*exp(-C*x)+B",
                    UserExponent,
                    {kLateA, 0.005, 20},
                    3600,
                    4200,
                    121,
                    0.3,
                    {2e9, 0.0045, 15}},
        // The 50 final iterations end short of the minimum: refused rather than shown there.
        MinimumCase{"UserCoolingCurveFromRoughStart",
                    QBXAnalysis_FitCustom,
                    "A*exp(-C*x)+B",
                    UserExponent,
                    {kLateA, 0.005, 20},
                    3600,
                    4200,
                    121,
                    0.3,
                    {1e9, 0.004, 0},
                    0,
                    false},
        MinimumCase{"UserTinyPeakAtZeroFromTypedStart",
                    QBXAnalysis_FitCustom,
                    "A*exp(-(x-B)^2/C)+D",
                    UserGaussian,
                    {2e-12, 0.5, 400, 1e-13},
                    -185,
                    185,
                    186,
                    2e-14,
                    {2e-12, 0, 441, 0}},
        MinimumCase{"UserTinySineFromTypedStart",
                    QBXAnalysis_FitCustom,
                    "A*sin(B*x+C)+D",
                    Sine,
                    {2e-9, 3, 0.5, 1e-10},
                    0,
                    6,
                    120,
                    2e-11,
                    {2e-9, 3.05, 0, 0}},
        MinimumCase{"UserTinyPowerLawFromTypedStart",
                    QBXAnalysis_FitCustom,
                    "A*x^B",
                    Power,
                    {3e-12, 1.5},
                    1e3,
                    1e4,
                    100,
                    1e-8,
                    {1e-12, 1.4}},
        // What fits today and must still: growth, an RC decay in microamperes, a peak in the user's own form,
        // power and inverse-square laws, pendulums logged late.
        MinimumCase{"BacterialGrowth",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Exponent,
                    {150, 20, -0.035},
                    0,
                    120,
                    60,
                    20},
        MinimumCase{"RCDecayInMicroamperes",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Exponent,
                    {1e-6, 2e-8, 1000},
                    0,
                    0.005,
                    100,
                    1e-8},
        MinimumCase{"UserPeakAt550",
                    QBXAnalysis_FitCustom,
                    "A*exp(-(x-B)^2/C)+D",
                    UserGaussian,
                    {0.8, 550, 400, 0.05},
                    380,
                    750,
                    186,
                    0.005,
                    {0.7, 545, 300, 0.1}},
        MinimumCase{"PowerLaw", QBXAnalysis_FitPower, nullptr, Power, {4.9, 2}, 0.1, 2, 40, 0.01},
        MinimumCase{"InverseSquareLaw",
                    QBXAnalysis_FitInverseSquared,
                    nullptr,
                    InverseSquare,
                    {2.5},
                    0.5,
                    3,
                    40,
                    0.01},
        MinimumCase{"PendulumAt100",
                    QBXAnalysis_FitSine,
                    nullptr,
                    Sine,
                    {0.2, 4.4, 1.3, 0.05},
                    100,
                    110,
                    200,
                    0.005,
                    {},
                    0,
                    true,
                    {0, 0, 2 * kPi, 0}},
        MinimumCase{"PendulumAt1000",
                    QBXAnalysis_FitSine,
                    nullptr,
                    Sine,
                    {0.2, 4.4, 1.3, 0.05},
                    1000,
                    1020,
                    200,
                    0.005,
                    {},
                    0,
                    true,
                    {0, 0, 2 * kPi, 0}},
        // With an offset and noise of its own size, the decay in nanoamperes stalled.
        MinimumCase{"RCDecayInNanoamperes",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Exponent,
                    {1e-9, 2e-11, 1000},
                    0,
                    0.005,
                    100,
                    1e-11},
        MinimumCase{"TinyPowerLaw", QBXAnalysis_FitPower, nullptr, Power, {3e-12, 1.5}, 1e3, 1e4, 100, 1e-8},
        MinimumCase{"NthInverseFarOut",
                    QBXAnalysis_FitNthInverse,
                    nullptr,
                    NthInverse,
                    {4e6, 0.5},
                    1e3,
                    5e3,
                    100,
                    0.01,
                    {},
                    2},
        MinimumCase{"TinyNaturalLog",
                    QBXAnalysis_FitNaturalLog,
                    nullptr,
                    NaturalLog,
                    {2e-9, 3e4},
                    1,
                    100,
                    100,
                    2e-11},
        MinimumCase{"Base10GrowthLoggedLate",
                    QBXAnalysis_FitBase10Exponent,
                    nullptr,
                    Base10Exponent,
                    {5 * std::pow(10.0, -0.002 * 2000), 0.002, 3},
                    2000,
                    2500,
                    101,
                    0.05},
        MinimumCase{
            "TinyBase10Log", QBXAnalysis_FitBase10Log, nullptr, Base10Log, {2e-9, 3e4}, 1, 100, 100, 2e-11},
        MinimumCase{"TinySine",
                    QBXAnalysis_FitSine,
                    nullptr,
                    Sine,
                    {2e-9, 3, 0.5, 1e-10},
                    0,
                    6,
                    120,
                    2e-11,
                    {},
                    0,
                    true,
                    {0, 0, 2 * kPi, 0}},
        MinimumCase{"PendulumLoggedLate",
                    QBXAnalysis_FitSine,
                    nullptr,
                    Sine,
                    {0.2, 2.1, 1.3, 0.05},
                    1e4,
                    1e4 + 20,
                    200,
                    0.005,
                    {},
                    0,
                    true,
                    {0, 0, 2 * kPi, 0}},
        MinimumCase{"TinyCosine",
                    QBXAnalysis_FitCosine,
                    nullptr,
                    Cosine,
                    {2e-9, 2, 1, 1e-10},
                    0,
                    7,
                    120,
                    2e-11,
                    {},
                    0,
                    true,
                    {0, 0, 2 * kPi, 0}},
        MinimumCase{"TinyCosineSquared",
                    QBXAnalysis_FitCosineSquared,
                    nullptr,
                    CosineSquared,
                    {3e-9, 1, 0.5, 2e-10},
                    0,
                    8,
                    120,
                    2e-11,
                    {},
                    0,
                    true,
                    {0, 0, kPi, 0}},
        MinimumCase{"NarrowNormalizedGaussian",
                    QBXAnalysis_FitNormalizedGaussian,
                    nullptr,
                    NormalizedGaussian,
                    {0.002, 550},
                    549.99,
                    550.01,
                    100,
                    1},
        MinimumCase{"TinyCharging",
                    QBXAnalysis_FitInverseExponent,
                    nullptr,
                    InverseExponent,
                    {5e-9, 1e-10, 800},
                    0,
                    0.006,
                    120,
                    2e-11},
        // A·e^(−C·x) + B comes ever closer to a straight line as C goes to 0 and A to infinity, but
        // never reaches it: there is no minimum to reach.
        MinimumCase{"ExponentOfAStraightLine",
                    QBXAnalysis_FitNaturalExponent,
                    nullptr,
                    Line,
                    {2, 1},
                    0,
                    10,
                    50,
                    0,
                    {},
                    0,
                    false},
        MinimumCase{"DampedOscillationLoggedLate",
                    QBXAnalysis_FitDampedHarmonic,
                    nullptr,
                    DampedHarmonic,
                    {0.5 * std::exp(0.1 * 100), 0.1, 4, 0.5, 0.2},
                    100,
                    120,
                    200,
                    0.005,
                    {},
                    0,
                    true,
                    {0, 0, 0, 2 * kPi, 0}},
        MinimumCase{"TinyDampedOscillation",
                    QBXAnalysis_FitDampedHarmonic,
                    nullptr,
                    DampedHarmonic,
                    {3e-9, 0.3, 4, 0.5, 1e-10},
                    0,
                    10,
                    200,
                    2e-11,
                    {},
                    0,
                    true,
                    {0, 0, 0, 2 * kPi, 0}}),
    [](const ::testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.name); });

} // namespace
