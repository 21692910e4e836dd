/*
 * Fits a model chosen by type to points with ALGLIB's nonlinear least-squares fitter. The fits
 * table binds each type to its model, start estimates, x filter and conversions. lm_curve_fit
 * filters the points in place, moves them into a better conditioned frame, tries the start sets in
 * short runs, runs the best one in full and restarts it while the check finds no minimum. The
 * solution and its covariance then pass through one linear map, built by the frame and altered by
 * the type's clean-up. The estimates for the damped harmonic call lm_curve_fit again for simpler
 * types.
 */
#include "Analysis/lm_curvefit.h"

#include "Analysis/least_squares_check.h"
#include "Analysis/linearfit.h"
#include "Analysis/utils.h"

#include "interpolation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

namespace
{

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kLn10 = 2.302585092994046;
constexpr double kLog10E = 0.4342944819032518;
// The full width at half maximum of a Gaussian is 2·√(2·ln 2) times its sigma.
constexpr double kFwhmPerSigma = 2.35482;
constexpr double kPi = std::numbers::pi;

// Keeps both e^t and 10^t finite and above 0 for the exponential models, however far a trial step
// goes: 10^90 and 10^−90 are still ordinary doubles. A non-finite model value would end the run
// without a solution.
double clampExponent(double t)
{
    return std::clamp(t, -90.0, 90.0);
}

// Infinity equals its own floor, so the finite test is needed to keep it from counting as whole.
bool isWhole(double v)
{
    return std::isfinite(v) && v == std::floor(v);
}

// ---------------------------------------------------------------------------------------------
// Models and gradients; `ptr` points at the type parameter. Angles are radians inside the fit.

using Real1D = alglib::real_1d_array;
using ModelFunction = void (*)(const Real1D& c, const Real1D& x, double& f, void* ptr);
using GradientFunction = void (*)(const Real1D& c, const Real1D& x, double& f, Real1D& g, void* ptr);
// A model writes its gradient only when asked (g not null).
using Model = void (*)(const Real1D& c, const Real1D& x, double& f, double* g, void* ptr);

// The pointer is the one runFit hands to the fitter, the address of lm_curve_fit's typeParameter,
// which therefore has to outlive each run.
double parameterOf(void* ptr)
{
    return *static_cast<const double*>(ptr);
}

void proportionalGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    f = c[0] * x[0];
    if (g != nullptr)
    {
        g[0] = x[0];
    }
}

// The order of the coefficients, slope first, is repeated in polynomialPowers as {1, 0}; the
// quadratic's is {2, 1, 0}. Changing one without the other would map the coefficients back to the
// wrong powers.
void linearGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    f = c[0] * x[0] + c[1];
    if (g != nullptr)
    {
        g[0] = x[0];
        g[1] = 1;
    }
}

void quadraticGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    const double v = x[0];
    f = c[0] * v * v + c[1] * v + c[2];
    if (g != nullptr)
    {
        g[0] = v * v;
        g[1] = v;
        g[2] = 1;
    }
}

// Here the coefficients ascend, c[0] being the constant, unlike the linear and quadratic models.
// The powers come from a running product: at x = 3 and degree 2 the gradient is 1, 3, 9.
void polynomialGrad(const Real1D& c, const Real1D& x, double& f, double* g, void* ptr)
{
    // A degree of 2.7 counts as 2, as it does in the truncation by lm_curve_fit, so the loop
    // touches exactly the k = 3 coefficients that were allocated.
    const int degree = static_cast<int>(std::floor(parameterOf(ptr)));
    f = 0;
    double power = 1;
    for (int i = 0; i <= degree; ++i)
    {
        f += c[i] * power;
        if (g != nullptr)
        {
            g[i] = power;
        }
        power *= x[0];
    }
}

void powerGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    const double v = x[0];
    // At x = 0 the logarithm in the gradient is infinite, and a negative exponent makes the power
    // infinite as well; a negative x has no real power for a fractional exponent. Such a point
    // gives 0 with a zero gradient: it stays in the residual but pulls on neither coefficient.
    if (v == 0 || (v < 0 && !isWhole(c[1])))
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
            g[1] = 0;
        }
        return;
    }
    const double p = std::pow(v, c[1]);
    f = c[0] * p;
    if (g != nullptr)
    {
        g[0] = p;
        g[1] = c[0] * std::log(v) * p;
    }
}

void varPowerGrad(const Real1D& c, const Real1D& x, double& f, double* g, void* ptr)
{
    const double v = x[0];
    // The exponent comes with the request and is not fitted, so the gradient has one entry and
    // needs no logarithm.
    const double n = parameterOf(ptr);
    if (v == 0 || (v < 0 && !isWhole(n)))
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
        }
        return;
    }
    const double p = std::pow(v, n);
    f = c[0] * p;
    if (g != nullptr)
    {
        g[0] = p;
    }
}

void inverseGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    if (x[0] == 0)
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
        }
        return;
    }
    f = c[0] / x[0];
    if (g != nullptr)
    {
        g[0] = 1 / x[0];
    }
}

void inverseSquaredGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    // The square is tested, not x: an x of 1e-200 passes the NonZero filter, but its square
    // underflows to 0.
    const double x2 = x[0] * x[0];
    if (x2 == 0)
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
        }
        return;
    }
    f = c[0] / x2;
    if (g != nullptr)
    {
        g[0] = 1 / x2;
    }
}

void nthInverseGrad(const Real1D& c, const Real1D& x, double& f, double* g, void* ptr)
{
    const double q = std::pow(x[0], parameterOf(ptr));
    // The power can reach 0 or infinity for an x that is neither: 1e-200 to the power 2 gives 0.
    // The point then gives 0 without the offset, and its zero gradient keeps it from moving the
    // fit.
    if (q == 0 || !std::isfinite(q))
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
            g[1] = 0;
        }
        return;
    }
    f = c[0] / q + c[1];
    if (g != nullptr)
    {
        g[0] = 1 / q;
        g[1] = 1;
    }
}

void naturalExponentGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    try
    {
        // The gradient reuses the clamped e, so value and slopes stay finite together. The order
        // is amplitude, offset, rate.
        const double e = std::exp(-clampExponent(c[2] * x[0]));
        f = c[0] * e + c[1];
        if (g != nullptr)
        {
            g[0] = e;
            g[1] = 1;
            g[2] = -c[0] * x[0] * e;
        }
    }
    catch (...)
    {
        qbx_log("EXCEPTION in exp eval grad");
    }
}

// A·log(Bx) in either base; fLogOfE is the base's log of e, which scales the derivative in B.
void scaledLogGrad(const Real1D& c, const Real1D& x, double& f, double* g, double (*logOf)(double),
                   double fLogOfE)
{
    // The logarithm needs B·x above 0, which a negative B can meet for negative x. This is why the
    // table's MajoritySign filter leaves x of a single sign for these models.
    const double u = c[1] * x[0];
    if (!(u > 0))
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
            g[1] = 0;
        }
        return;
    }
    const double l = logOf(u);
    f = c[0] * l;
    if (g != nullptr)
    {
        g[0] = l;
        // x cancels out of the derivative in B: A·log(B·x) changes by A·log(e)/B. With A = 2 and B
        // = 4 in the natural base that is 0.5 at each point. B cannot be 0 here, since u is above
        // 0.
        g[1] = c[0] * fLogOfE / c[1];
    }
}

void naturalLogGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    scaledLogGrad(
        c, x, f, g, [](double u) { return std::log(u); }, 1.0);
}

void base10ExponentGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    const double p = std::pow(10.0, clampExponent(c[1] * x[0]));
    f = c[0] * p + c[2];
    if (g != nullptr)
    {
        g[0] = p;
        g[1] = c[0] * p * x[0] * kLn10;
        g[2] = 1;
    }
}

void base10LogGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    scaledLogGrad(
        c, x, f, g, [](double u) { return std::log10(u); }, kLog10E);
}

void sineGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    // The angle is in radians whatever the request says; the clean-up turns frequency and phase
    // into degrees after the fit.
    const double theta = c[1] * x[0] + c[2];
    const double s = std::sin(theta);
    const double k = std::cos(theta);
    f = c[0] * s + c[3];
    if (g != nullptr)
    {
        g[0] = s;
        g[1] = c[0] * x[0] * k;
        g[2] = c[0] * k;
        g[3] = 1;
    }
}

void cosineGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    const double theta = c[1] * x[0] + c[2];
    const double s = std::sin(theta);
    const double k = std::cos(theta);
    f = c[0] * k + c[3];
    if (g != nullptr)
    {
        g[0] = k;
        g[1] = -c[0] * x[0] * s;
        g[2] = -c[0] * s;
        g[3] = 1;
    }
}

void normalizedGaussianGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    // c[0] is the width and c[1] the centre. The height follows from the width, so there is no
    // amplitude to fit, and a width of 0 would divide by 0.
    if (c[0] == 0)
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = 0;
            g[1] = 0;
        }
        return;
    }
    const double d = x[0] - c[1];
    const double u = d * d / (2 * c[0] * c[0]);
    // Far from the centre the exponent stops at −90, so f stays a tiny non-zero number instead of
    // underflowing. The sign of the width shows in f, because the division by c[0] is not squared.
    f = std::exp(-std::min(u, 90.0)) / (std::sqrt(2 * kPi) * c[0]);
    if (g != nullptr)
    {
        // The derivative in the width is f·(d²/c³ − 1/c): the curve widens and sinks at once, and
        // the two effects cancel where d equals the width.
        g[0] = d * d * f / (c[0] * c[0] * c[0]) - f / c[0];
        g[1] = d * f / (c[0] * c[0]);
    }
}

void gaussianGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    if (c[2] == 0)
    {
        f = 0;
        if (g != nullptr)
        {
            g[0] = g[1] = g[2] = g[3] = 0;
        }
        return;
    }
    const double d = x[0] - c[1];
    const double c2 = c[2] * c[2];
    // There is no factor 2 in the exponent, so at a distance of c[2] from the centre the peak has
    // fallen to 1/e of its height: c[2] is √2 times the usual sigma.
    const double e = std::exp(-d * d / c2);
    f = c[0] * e + c[3];
    if (g != nullptr)
    {
        g[0] = e;
        g[1] = 2 * d / c2 * c[0] * e;
        g[2] = 2 * d * d / (c2 * c[2]) * c[0] * e;
        g[3] = 1;
    }
}

void dampedHarmonicGrad(const Real1D& c, const Real1D& x, double& f, double* g, void*)
{
    const double e = std::exp(-clampExponent(c[1] * x[0]));
    // Rate, frequency and phase are c[1], c[2] and c[3]. The decay starts at x = 0, so c[0] is the
    // amplitude there and not at the first point.
    const double angle = c[2] * x[0] + c[3];
    const double s = std::sin(angle);
    const double k = std::cos(angle);
    f = c[0] * e * s + c[4];
    if (g != nullptr)
    {
        g[0] = e * s;
        g[1] = -c[0] * x[0] * e * s;
        g[2] = c[0] * e * x[0] * k;
        g[3] = c[0] * e * k;
        g[4] = 1;
    }
}

// The two shapes ALGLIB calls.
template <Model M> void valueOnly(const Real1D& c, const Real1D& x, double& f, void* ptr)
{
    M(c, x, f, nullptr, ptr);
}

// The model is a template argument so that each one becomes a plain function pointer, as ALGLIB's
// callbacks require. The model writes straight into the storage of g, which has to hold k entries
// already.
template <Model M> void withGradient(const Real1D& c, const Real1D& x, double& f, Real1D& g, void* ptr)
{
    M(c, x, f, g.getcontent(), ptr);
}

// ---------------------------------------------------------------------------------------------
// The fit table

enum class XFilter
{
    None,
    NonNegative,
    NonZero,
    Positive,
    MajoritySign,
};

using StartEstimates = QBXStartSets (*)(double*, double*, uint64_t, bool, double);
using Conversion = void (*)(double, double*, double*);

// One row of the table. estimates, prefix and cleanup may be null: without estimates the full run
// starts from the caller's values or from ones. The prefix rewrites the start values into the form
// of the fitted model, and the clean-up rewrites the solution into the form that is returned.
struct FitEntry
{
    const char* name;
    int coefficients; // -1: degree + 1
    // A lower bound for the iteration limit, multiplied by the degree for the polynomial; see
    // get_max_iterations.
    uint64_t iterationBase;
    ModelFunction model;
    GradientFunction gradient;
    StartEstimates estimates;
    Conversion prefix;
    Conversion cleanup;
    XFilter filter;
};

#define QBX_MODEL(m) valueOnly<m>, withGradient<m>

// The fit type is used directly as the index, so the rows have to stand in the order of the
// enumeration's values; a row out of place would fit another model without any error. Some types
// share a model: "Cosine sqr" is fitted as a plain cosine and "Inv. Exponent" as a natural
// exponent, and their clean-ups make the difference.
const FitEntry fits[] = {
    {"None", 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, XFilter::None},
    {"Proportional", 1, 25, QBX_MODEL(proportionalGrad), nullptr, nullptr, nullptr, XFilter::None},
    {"Linear", 2, 25, QBX_MODEL(linearGrad), nullptr, nullptr, nullptr, XFilter::None},
    {"Quadratic", 3, 50, QBX_MODEL(quadraticGrad), nullptr, nullptr, nullptr, XFilter::None},
    {"Polynomial", -1, 100, QBX_MODEL(polynomialGrad), nullptr, nullptr, nullptr, XFilter::None},
    {"Power", 2, 300, QBX_MODEL(powerGrad), nullptr, nullptr, nullptr, XFilter::NonNegative},
    {"Var power", 1, 300, QBX_MODEL(varPowerGrad), nullptr, nullptr, nullptr, XFilter::NonNegative},
    {"Inverse", 1, 100, QBX_MODEL(inverseGrad), nullptr, nullptr, nullptr, XFilter::NonZero},
    {"Inverse sqr", 1, 100, QBX_MODEL(inverseSquaredGrad), nullptr, nullptr, nullptr, XFilter::NonZero},
    {"N'th inverse", 2, 100, QBX_MODEL(nthInverseGrad), nullptr, nullptr, nullptr, XFilter::Positive},
    {"Nat exp", 3, 500, QBX_MODEL(naturalExponentGrad), natural_exponent_xtra, nullptr, nullptr,
     XFilter::None},
    {"Nat log", 2, 100, QBX_MODEL(naturalLogGrad), natural_log_xtra, nullptr, nullptr, XFilter::MajoritySign},
    {"Base10 exp", 3, 500, QBX_MODEL(base10ExponentGrad), base10_exponent_xtra, nullptr, nullptr,
     XFilter::None},
    {"Base10 log", 2, 100, QBX_MODEL(base10LogGrad), base10_log_xtra, nullptr, nullptr,
     XFilter::MajoritySign},
    {"Sine", 4, 100, QBX_MODEL(sineGrad), sine_cosine_xtra, nullptr, sine_cleanup, XFilter::None},
    {"Cosine sqr", 4, 100, QBX_MODEL(cosineGrad), sine_cosine_xtra, nullptr, cosine_squared_cleanup,
     XFilter::None},
    {"Normal gaussian", 2, 100, QBX_MODEL(normalizedGaussianGrad), normalized_gaussian_xtra, nullptr, nullptr,
     XFilter::None},
    {"Gaussian", 4, 100, QBX_MODEL(gaussianGrad), gaussian_xtra, nullptr, gaussian_cleanup, XFilter::None},
    {"Cosine", 4, 100, QBX_MODEL(cosineGrad), sine_cosine_xtra, nullptr, cosine_cleanup, XFilter::None},
    {"Inv. Exponent", 3, 100, QBX_MODEL(naturalExponentGrad), natural_exponent_xtra, inverse_exponent_prefix,
     inverse_exponent_cleanup, XFilter::None},
    {"Damped harmonic", 5, 100, QBX_MODEL(dampedHarmonicGrad), damped_harmonic_xtra, nullptr,
     damped_harmonic_cleanup, XFilter::None},
};

#undef QBX_MODEL

constexpr int kFitTableSize = static_cast<int>(sizeof(fits) / sizeof(fits[0]));

// Null for a type outside the table. The "None" row is returned as it is; its 0 coefficients make
// lm_curve_fit refuse it.
const FitEntry* entryOf(QBXAnalysis_FitType fitType)
{
    return fitType >= 0 && fitType < kFitTableSize ? &fits[fitType] : nullptr;
}

// Decides only whether the points are sorted. It includes the damped harmonic, which periodicAngle
// leaves out because it is not shifted in x.
bool isPeriodic(QBXAnalysis_FitType fitType)
{
    return fitType == QBXAnalysis_FitSine || fitType == QBXAnalysis_FitCosineSquared ||
           fitType == QBXAnalysis_FitCosine || fitType == QBXAnalysis_FitDampedHarmonic;
}

bool allFinite(const double* values, size_t count)
{
    return std::all_of(values, values + count, [](double v) { return std::isfinite(v); });
}

// ---------------------------------------------------------------------------------------------
// Linear maps of the conversions, for the uncertainties (rows: results, columns: fitted values).

class LinearMap
{
public:
    // Works on a row-major matrix that it does not own. With a null matrix the operations do
    // nothing, so a conversion can run on coefficients alone, as lm_curve_fit does with the
    // prefix.
    LinearMap(double* matrix, int size) : m_pMatrix(matrix), m_iSize(size) {}

    // To be called beside the same multiplication of the coefficient. A constant added to a
    // coefficient, such as half a turn, has no counterpart here, because it does not change the
    // uncertainty.
    void scale(int row, double factor)
    {
        if (m_pMatrix == nullptr)
            return;
        for (int j = 0; j < m_iSize; ++j)
            m_pMatrix[row * m_iSize + j] *= factor;
    }

    // row += factor · source
    void add(int row, int source, double factor)
    {
        // Uses the source row as it stands now, so the calls have to follow the order of the steps
        // on the coefficients.
        if (m_pMatrix == nullptr)
            return;
        for (int j = 0; j < m_iSize; ++j)
            m_pMatrix[row * m_iSize + j] += factor * m_pMatrix[source * m_iSize + j];
    }

private:
    double* m_pMatrix;
    int m_iSize;
};

// A phase already reduced by whole widths with the floor form, brought into [low, low + width).
// The floor form lands on the upper end itself, or just below the lower one, when the quotient
// rounds to a whole number (a phase a hair below 0 comes out as a full turn); one more width
// brings such a phase in.
double intoRange(double reduced, double low, double width)
{
    if (reduced < low)
        reduced += width;
    if (reduced >= low + width)
        reduced -= width;
    return reduced;
}

// The phase in [0, turn).
double wrapPhase(double phase, double turn)
{
    // With a turn of 360, a phase of 450 gives 90 and −30 gives 330. A phase of −1e-20 has a floor
    // of −1 and rounds to 360 itself, which intoRange brings to 0.
    return intoRange(phase - std::floor(phase / turn) * turn, 0, turn);
}

// The sine clean-up on the coefficients at positions a, b, c (amplitude, frequency, phase).
void sineCleanupAt(bool radians, double* coefficients, LinearMap& map, int a, int b, int c)
{
    const double turn = radians ? 2 * kPi : 360.0;
    // The model's angle is b·x + c in radians, so both the frequency and the phase take the
    // factor. It comes first because the steps below work with a turn in the result's unit.
    if (!radians)
    {
        coefficients[b] *= kDegreesPerRadian;
        coefficients[c] *= kDegreesPerRadian;
        map.scale(b, kDegreesPerRadian);
        map.scale(c, kDegreesPerRadian);
    }
    // a·sin(θ) equals −a·sin(−θ), so changing all three signs leaves the curve as it is. This has
    // to come before the test of the amplitude, which it may turn negative: in degrees, a = 2, b =
    // −3, c = 30 becomes −2, 3, −30.
    if (coefficients[b] < 0)
    {
        for (int i : {a, b, c})
        {
            coefficients[i] = -coefficients[i];
            map.scale(i, -1);
        }
    }
    // −a·sin(θ) is a·sin(θ + half a turn). The example above ends as 2, 3 and a phase of 150.
    if (coefficients[a] < 0)
    {
        coefficients[a] = -coefficients[a];
        map.scale(a, -1);
        coefficients[c] += turn / 2;
    }
    coefficients[c] = wrapPhase(coefficients[c], turn);
}

// ---------------------------------------------------------------------------------------------
// ALGLIB runs

struct FitData
{
    // The points in the frame's units, one x per row as ALGLIB expects. The weights stay as given,
    // since dividing each y by the same number does not change their balance. w is filled only
    // when weighted is set.
    alglib::real_2d_array x;
    alglib::real_1d_array y;
    alglib::real_1d_array w;
    bool weighted = false;
};

// The outcome of one run, in the frame's units. c is to be read only when solved is set. score is
// the RMS error, the weighted one with weights; it ranks the trials and later gives the error
// statistic.
struct RunResult
{
    alglib::ae_int_t info = 0;
    alglib::real_1d_array c;
    alglib::lsfitreport report;
    double score = NAN;
    // A fitter that met a non-finite model value stops with a negative code and no solution.
    bool solved = false;
};

// The fitter damps each coefficient's steps by its scale. Where the coefficients' effects on the
// model at the start differ by many orders of magnitude (a tiny amplitude beside a peak's place,
// e^(−C·t) of 1e-8 beside its rate) each is scaled by its effect, so that all take steps alike;
// where they are alike the scales stay 1. The effects are taken at up to kScalePoints points.
constexpr alglib::ae_int_t kScalePoints = 512;

alglib::real_1d_array scalesAt(const FitData& data, const FitEntry& entry, const double* start, int k,
                               double* parameter)
{
    const alglib::ae_int_t m = data.y.length();
    // The stride rounds down and is at least 1: 2000 points give 3, and 667 of them are looked at.
    const alglib::ae_int_t stride = std::max<alglib::ae_int_t>(1, m / kScalePoints);
    alglib::real_1d_array c;
    c.setcontent(k, start);
    alglib::real_1d_array point;
    point.setlength(1);
    alglib::real_1d_array gradient;
    gradient.setlength(k);
    std::vector<double> sums(static_cast<size_t>(k), 0.0);
    double ySize = 0;
    alglib::ae_int_t used = 0;
    for (alglib::ae_int_t i = 0; i < m; i += stride, ++used)
    {
        point[0] = data.x[i][0];
        double f = 0;
        entry.gradient(c, point, f, gradient, parameter);
        const double w = data.weighted ? data.w[i] : 1.0;
        // y takes its weight because the gradients take theirs: the scale is a ratio of the two,
        // and the fitter sees the weighted sizes.
        ySize = std::max(ySize, std::fabs(w * data.y[i]));
        for (int j = 0; j < k; ++j)
            sums[j] += w * w * gradient[j] * gradient[j];
    }
    std::vector<double> scales = scalesByEffect(sums, static_cast<double>(used), ySize, start);
    // Also true when all the sums are 0, so a start where the model does not react to any
    // coefficient gets scales of 1.
    if (effectsAlike(sums))
        std::fill(scales.begin(), scales.end(), 1.0);
    alglib::real_1d_array result;
    result.setcontent(k, scales.data());
    return result;
}

RunResult runFit(const FitData& data, const FitEntry& entry, const double* start, int k,
                 alglib::ae_int_t maxIts, double* parameter)
{
    alglib::real_1d_array c;
    c.setcontent(k, start);
    alglib::lsfitstate state;
    // The true tells ALGLIB that the function and its gradient together are cheap to evaluate, so
    // it may ask for them freely.
    if (data.weighted)
        alglib::lsfitcreatewfg(data.x, data.y, data.w, c, true, state);
    else
        alglib::lsfitcreatefg(data.x, data.y, c, true, state);
    // The scales are taken at this run's own start, so a restart from another point gets new ones.
    alglib::lsfitsetscale(state, scalesAt(data, entry, start, k, parameter));
    // The step tolerance is 0, so maxIts is the only limit set here; ALGLIB reads 0 iterations as
    // no limit.
    alglib::lsfitsetcond(state, 0.0, maxIts);
    alglib::lsfitfit(state, entry.model, entry.gradient, nullptr, parameter);
    RunResult result;
    alglib::lsfitresults(state, result.info, result.c, result.report);
    // The code is tested before the contents, because a failed run may leave c without k entries
    // to read.
    result.solved =
        result.info > 0 && result.c.length() == k && allFinite(result.c.getcontent(), static_cast<size_t>(k));
    result.score = data.weighted ? result.report.wrmserror : result.report.rmserror;
    return result;
}

// Polynomial types are fitted in t = (x − x0)/sx against y/sy: uncentred, unscaled powers of x
// make columns so alike that the fitter stalls or reports a regularised covariance. Sines and
// cosines are fitted in x − x0. The coefficients map back linearly: fitted → original is `map`
// (k×k, row-major).
struct PolynomialFrame
{
    // While this is false the defaults make the change of units an identity: x0 is 0 and both
    // scales are 1, so the data go in unchanged.
    bool active = false;
    double x0 = 0;
    double sx = 1;
    double sy = 1;
    std::vector<int> powers; // the power of x of each coefficient, in coefficient order
    std::vector<double> map;
    // Sines and cosines are fitted in x − x0 alone, their phase taken at x0: far from x = 0 a phase
    // at x = 0 moves with the frequency as one, and the fitter wanders between side lobes.
    int frequency = -1;
    int phase = -1;
};

// The positions of the frequency and the phase of a periodic type, else −1. The damped harmonic
// keeps x: in x − x0 its amplitude would be the one at x0, no linear map of the one at x = 0.
std::pair<int, int> periodicAngle(QBXAnalysis_FitType fitType)
{
    switch (fitType)
    {
    case QBXAnalysis_FitSine:
    case QBXAnalysis_FitCosineSquared:
    case QBXAnalysis_FitCosine:
        // The positions in sineGrad and cosineGrad: c[1] is the frequency and c[2] the phase.
        return {1, 2};
    default:
        return {-1, -1};
    }
}

double meanOf(const double* x, uint64_t m)
{
    double sum = 0;
    for (uint64_t i = 0; i < m; ++i)
        sum += x[i];
    // A sum that overflows, or no points at all, gives 0, which leaves the origin where it is.
    return std::isfinite(sum) && m > 0 ? sum / static_cast<double>(m) : 0;
}

// An empty list tells polynomialFrame that the type is not a polynomial. Each list has to repeat
// the coefficient order of its model function.
std::vector<int> polynomialPowers(QBXAnalysis_FitType fitType, int k)
{
    switch (fitType)
    {
    case QBXAnalysis_FitProportional:
        return {1};
    case QBXAnalysis_FitLinear:
        return {1, 0};
    case QBXAnalysis_FitQuadratic:
        return {2, 1, 0};
    case QBXAnalysis_FitPolynomial:
    {
        std::vector<int> powers(static_cast<size_t>(k));
        for (int i = 0; i < k; ++i)
            powers[i] = i;
        return powers;
    }
    default:
        return {};
    }
}

double binomial(int n, int r)
{
    double value = 1;
    // Multiplying before dividing keeps each intermediate value whole: C(5, 2) goes 1, 4, 10.
    for (int i = 1; i <= r; ++i)
        value = value * (n - r + i) / i;
    return value;
}

PolynomialFrame polynomialFrame(QBXAnalysis_FitType fitType, const double* x, const double* y, uint64_t m,
                                int k)
{
    PolynomialFrame frame;
    std::tie(frame.frequency, frame.phase) = periodicAngle(fitType);
    if (frame.phase >= 0)
    {
        frame.active = true;
        frame.x0 = meanOf(x, m);
        // The phase at x = 0 is the phase at x0 less frequency · x0.
        frame.map.assign(static_cast<size_t>(k) * k, 0.0);
        // Amplitude, frequency and offset pass through unchanged. sx and sy keep their 1 as well,
        // so the frequency needs no rescaling.
        for (int i = 0; i < k; ++i)
            frame.map[i * k + i] = 1;
        // With a frequency of 2, x0 = 10 and a phase of 1 at x0, the phase at x = 0 is −19; the
        // clean-up wraps it later.
        frame.map[frame.phase * k + frame.frequency] = -frame.x0;
        return frame;
    }
    frame.powers = polynomialPowers(fitType, k);
    if (frame.powers.empty())
        return frame;
    frame.active = true;
    // Without a constant term the origin stays put.
    const bool bCentre = std::find(frame.powers.begin(), frame.powers.end(), 0) != frame.powers.end();
    // Shifting a·x by x0 gives a·t + a·x0, and a type without a constant has no coefficient to
    // hold the second term.
    if (bCentre)
        frame.x0 = meanOf(x, m);
    double sx = 0;
    double sy = 0;
    for (uint64_t i = 0; i < m; ++i)
    {
        // Needs the final x0. Dividing by the largest distance puts t within −1 and 1, so that its
        // powers stay of similar size.
        sx = std::max(sx, std::fabs(x[i] - frame.x0));
        sy = std::max(sy, std::fabs(y[i]));
    }
    // Equal x values or a y of zeros give a largest size of 0, which cannot be divided by.
    frame.sx = sx > 0 && std::isfinite(sx) ? sx : 1;
    frame.sy = sy > 0 && std::isfinite(sy) ? sy : 1;

    // x^p = Σ C(p, q)·x0^(p−q)·sx^q·t^q, so original coefficient of x^p gathers the fitted t^q.
    frame.map.assign(static_cast<size_t>(k) * k, 0.0);
    for (int row = 0; row < k; ++row)
    {
        for (int col = 0; col < k; ++col)
        {
            const int p = frame.powers[row];
            const int q = frame.powers[col];
            // (x − x0)^q has no term in x^p when p is above q, so the entry stays 0.
            if (q < p)
                continue;
            // For a line with x0 = 10, sx = 5 and sy = 2, a fitted slope of 3 and constant of 1
            // mean y = 2·(3·(x − 10)/5 + 1). The slope's row is {0.4, 0} and the constant's {−4,
            // 2}, giving 1.2 and −10.
            frame.map[row * k + col] =
                frame.sy * binomial(q, p) * std::pow(-frame.x0, q - p) / std::pow(frame.sx, q);
        }
    }
    return frame;
}

// The start values in the frame: a_q' = Σ_p C(p, q)·x0^(p−q)·sx^q·a_p / sy.
std::vector<double> intoFrame(const PolynomialFrame& frame, const std::vector<double>& start)
{
    // The inverse of the frame's map, worked out directly: in the example of polynomialFrame, 1.2
    // and −10 go back to 3 and 1.
    const size_t k = start.size();
    if (frame.phase >= 0)
    {
        std::vector<double> fitted = start;
        // Takes the phase at x0 instead of at x = 0, the opposite of the entry −x0 in the map.
        fitted[frame.phase] += start[frame.frequency] * frame.x0;
        return fitted;
    }
    std::vector<double> fitted(k, 0.0);
    for (size_t col = 0; col < k; ++col)
    {
        for (size_t row = 0; row < k; ++row)
        {
            const int p = frame.powers[row];
            const int q = frame.powers[col];
            if (p < q)
                continue;
            fitted[col] +=
                binomial(p, q) * std::pow(frame.x0, p - q) * std::pow(frame.sx, q) * start[row] / frame.sy;
        }
    }
    return fitted;
}

// Runs from a stalled point before the fit is refused.
constexpr int kRestarts = 2;
constexpr alglib::ae_int_t kIterationLimitReached = 5; // the fitter's completion code

// Evaluates the model once more at c over all points, in the frame's units, to get the Jacobian
// and residuals for checkLeastSquares. It does not rely on the fitter's completion code, which
// says why the run stopped and not whether it stopped at a minimum.
LeastSquaresCheck checkSolution(const FitData& data, const FitEntry& entry, const double* c, int k,
                                double* parameter)
{
    const alglib::ae_int_t m = data.y.length();
    alglib::real_1d_array coefficients;
    coefficients.setcontent(k, c);
    alglib::real_1d_array point;
    point.setlength(1);
    alglib::real_1d_array gradient;
    gradient.setlength(k);
    alglib::real_2d_array jacobian;
    jacobian.setlength(m, k);
    std::vector<double> residuals(static_cast<size_t>(m));
    double yNorm2 = 0;
    for (alglib::ae_int_t i = 0; i < m; ++i)
    {
        point[0] = data.x[i][0];
        double f = 0;
        entry.gradient(coefficients, point, f, gradient, parameter);
        const double w = data.weighted ? data.w[i] : 1.0;
        // Residual, y and gradient row all take the weight w, so the check sees the same weighted
        // problem as the fitter.
        residuals[i] = w * (data.y[i] - f);
        yNorm2 += w * w * data.y[i] * data.y[i];
        for (int j = 0; j < k; ++j)
            jacobian[i][j] = w * gradient[j];
    }
    return checkLeastSquares(jacobian, residuals, yNorm2);
}

void logException(const char* where, const char* what)
{
    qbx_log("%s: %s", where, what);
}

bool keepsX(XFilter filter, double x, bool keepNegative)
{
    switch (filter)
    {
    case XFilter::None:
        return true;
    case XFilter::NonNegative:
        return x >= 0;
    case XFilter::NonZero:
        return x != 0;
    case XFilter::Positive:
        return x > 0;
    case XFilter::MajoritySign:
        // x = 0 is dropped on either side, as no factor gives it a logarithm.
        return keepNegative ? x < 0 : x > 0;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

int64_t get_lm_num_coefficients(QBXAnalysis_FitType fitType, int32_t degree)
{
    // Returns −1 for a type outside the table and for a polynomial of a degree below 1. The degree
    // is ignored for the other types.
    const FitEntry* entry = entryOf(fitType);
    if (entry == nullptr)
        return -1;
    if (entry->coefficients < 0)
        return degree >= 1 ? static_cast<int64_t>(degree) + 1 : -1;
    return entry->coefficients;
}

uint64_t get_max_iterations(QBXAnalysis_FitType fitType, double parameter, uint64_t finalIterations)
{
    const FitEntry* entry = entryOf(fitType);
    if (entry == nullptr)
        return finalIterations;
    uint64_t base = entry->iterationBase;
    // A polynomial of degree 3 gets 300 iterations as its base.
    if (fitType == QBXAnalysis_FitPolynomial)
        base *= static_cast<uint64_t>(std::max(0, static_cast<int>(parameter)));
    // The caller can raise the limit but not lower it below the base; passing 0 asks for the base
    // itself.
    return std::max(base, finalIterations);
}

// Works on the caller's arrays: kept points are moved down over dropped ones, and periodic types
// are sorted by x. result has to hold 2k + 3 doubles: status, error, k coefficients, k
// uncertainties and the correlation. On failure only the status is written, so the other entries
// mean something only after success.
void lm_curve_fit(QBXAnalysis_FitType fitType, double* x, double* y, double* weights, uint64_t count,
                  const double* startValues, double parameter, bool verbose, double* result,
                  uint64_t finalIterations)
{
    const FitEntry* entry = entryOf(fitType);
    // Only the polynomial's parameter is a degree; an exponent may not fit in an integer.
    const int64_t k =
        get_lm_num_coefficients(fitType, fitType == QBXAnalysis_FitPolynomial && std::isfinite(parameter)
                                             ? static_cast<int32_t>(std::clamp(parameter, -1.0, 1000.0))
                                             : 0);
    // A k of −1 is not caught here. An unknown type has no entry, and for a degree below 1 the −1
    // becomes a huge unsigned number in the comparison with m, so both end as too few points.
    if (k == 0 || k > kQBXAnalysis_MaxCoefficients)
    {
        qbx_log("Bad parameter fitType %d parameter %f", fitType, parameter);
        result[0] = QBXAnalysis_StatusBadParameter;
        return;
    }
    if (verbose)
        qbx_log("Fit fitType = %d (%s) size %d numC %d parameter %f", fitType, entry ? entry->name : "?",
                static_cast<int>(count), static_cast<int>(k), parameter);

    // Drop the x values outside the model's domain, moving the kept points down.
    uint64_t m = 0;
    if (entry != nullptr)
    {
        bool keepNegative = false;
        if (entry->filter == XFilter::MajoritySign)
        {
            // For x = −3, −1, 2 the two negative points stay. With as many below as above 0 the
            // positive ones are kept.
            uint64_t below = 0;
            uint64_t above = 0;
            for (uint64_t i = 0; i < count; ++i)
            {
                below += x[i] < 0;
                above += x[i] > 0;
            }
            keepNegative = below > above;
        }
        for (uint64_t i = 0; i < count; ++i)
        {
            if (!keepsX(entry->filter, x[i], keepNegative))
            {
                if (verbose)
                    qbx_log("Filtering out xVals[%d] %f", static_cast<int>(i), x[i]);
                continue;
            }
            // m is at most i, so a point is read before anything is written over it, and the order
            // of the kept points does not change.
            x[m] = x[i];
            y[m] = y[i];
            if (weights != nullptr)
                weights[m] = weights[i];
            ++m;
        }
    }

    // As many points as coefficients are solved exactly; fewer leave the model undetermined.
    if (entry == nullptr || m < static_cast<uint64_t>(k))
    {
        qbx_log("Not enough valid points (%d)", static_cast<int>(m));
        result[0] = QBXAnalysis_StatusNotEnoughPoints;
        return;
    }

    const int kc = static_cast<int>(k);
    try
    {
        // Periodic fits work in ascending x; the weights move with their points.
        if (isPeriodic(fitType))
        {
            std::vector<uint64_t> order(m);
            sort_QBXPoints(x, y, m, order.data());
            if (weights != nullptr)
            {
                // The new order is built in a second array, since writing it in place would
                // overwrite weights that are still to be read.
                std::vector<double> moved(m);
                for (uint64_t i = 0; i < m; ++i)
                    moved[i] = weights[order[i]];
                std::copy(moved.begin(), moved.end(), weights);
            }
        }

        // From here on only the first m points count. The frame is built after filtering, because
        // dropped points would shift its mean and its scales.
        const PolynomialFrame frame = polynomialFrame(fitType, x, y, m, kc);
        FitData data;
        data.x.setlength(static_cast<alglib::ae_int_t>(m), 1);
        data.y.setlength(static_cast<alglib::ae_int_t>(m));
        for (uint64_t i = 0; i < m; ++i)
        {
            data.x[i][0] = (x[i] - frame.x0) / frame.sx;
            data.y[i] = y[i] / frame.sy;
        }
        if (weights != nullptr)
        {
            data.w.setcontent(static_cast<alglib::ae_int_t>(m), weights);
            data.weighted = true;
        }

        const uint64_t limit = get_max_iterations(fitType, parameter, finalIterations);
        const auto maxIts = static_cast<alglib::ae_int_t>(std::min<uint64_t>(limit, INT32_MAX));
        // At least 10 where it is used: each type with start estimates has a base of 100 or more.
        // A 0 would remove the limit instead of shortening the trial.
        const alglib::ae_int_t trialIts = maxIts / 10;

        std::vector<double> start(kc, 1.0);
        if (startValues != nullptr)
            std::copy(startValues, startValues + kc, start.begin());
        // working is where the full run starts, in the frame's units. The best trial replaces it
        // below; if no trial succeeds, it stays as set here.
        std::vector<double> working = frame.active ? intoFrame(frame, start) : start;
        if (entry->prefix != nullptr)
            entry->prefix(parameter, working.data(), nullptr);

        double typeParameter = parameter;
        if (entry->estimates != nullptr)
        {
            // The estimates see the points in their original units, so each set goes through
            // intoFrame before its trial.
            QBXStartSets sets = entry->estimates(x, y, m, verbose, parameter);
            // The plain start comes last and replaces an estimate only with a strictly lower
            // score.
            sets.push_back(start);
            double best = NAN;
            for (const std::vector<double>& set : sets)
            {
                if (verbose)
                {
                    qbx_log("trying set: ");
                    for (double v : set)
                        qbx_log("   %f", v);
                }
                // ALGLIB refuses a start that is not finite: such a set costs only its trial.
                if (set.size() != static_cast<size_t>(kc) || !allFinite(set.data(), set.size()))
                {
                    if (verbose)
                        qbx_log("skipping set that is not finite");
                    continue;
                }
                const std::vector<double> framed = frame.active ? intoFrame(frame, set) : set;
                RunResult trial;
                // Catches the error of a single trial, so that one bad set does not end the whole
                // fit in the outer handler.
                try
                {
                    trial = runFit(data, *entry, framed.data(), kc, trialIts, &typeParameter);
                }
                catch (const alglib::ap_error& error)
                {
                    logException("Exception in trial fit", error.msg.c_str());
                    continue;
                }
                if (!trial.solved)
                    continue;
                // best is not a number until the first solved trial, and each comparison with such
                // a value is false; without the first test no set would be taken.
                if (std::isnan(best) || best > trial.score)
                {
                    best = trial.score;
                    // The trial's solution is kept and not its start, so the full run continues
                    // from there. It is in the frame already and must not go through intoFrame
                    // again.
                    std::copy(trial.c.getcontent(), trial.c.getcontent() + kc, working.begin());
                    if (verbose)
                        qbx_log("best");
                }
            }
        }

        if (verbose)
        {
            qbx_log("   fitting with:");
            for (double v : working)
                qbx_log("     %f", v);
        }
        RunResult final = runFit(data, *entry, working.data(), kc, maxIts, &typeParameter);
        LeastSquaresCheck check;
        // A run that stalls short of the minimum, stopping before its iteration limit, goes on from
        // where it stopped, scaled there anew.
        for (int run = 0;; ++run)
        {
            if (!final.solved)
            {
                qbx_log("Fit gave a result that is not finite (info %d)", static_cast<int>(final.info));
                result[0] = QBXAnalysis_StatusException;
                return;
            }
            // The solution is judged after each run: the first one and at most kRestarts more, so
            // three full runs in all.
            check = checkSolution(data, *entry, final.c.getcontent(), kc, &typeParameter);
            if (isLeastSquaresMinimum(check))
                break;
            // A run that used up its iterations has had the time it was given.
            if (run == kRestarts || final.info == kIterationLimitReached)
            {
                qbx_log("Fit did not converge (info %d)", static_cast<int>(final.info));
                result[0] = QBXAnalysis_StatusException;
                return;
            }
            if (verbose)
                qbx_log("   restarting: one step would still remove %g of the residual", check.reducible);
            const std::vector<double> stalled(final.c.getcontent(), final.c.getcontent() + kc);
            final = runFit(data, *entry, stalled.data(), kc, maxIts, &typeParameter);
        }

        // The frame's map, then the clean-up's, carry the coefficients and the covariance over.
        std::vector<double> map(static_cast<size_t>(kc) * kc, 0.0);
        if (frame.active)
            map = frame.map;
        else
            for (int i = 0; i < kc; ++i)
                map[i * kc + i] = 1;
        for (int i = 0; i < kc; ++i)
        {
            // The first part of the way back: the map's row times the fitted coefficients. The
            // clean-up then changes working and map together, so that both describe the returned
            // coefficients.
            working[i] = 0;
            for (int j = 0; j < kc; ++j)
                working[i] += map[i * kc + j] * final.c[j];
        }

        // Without a point to spare the error statistic has no value.
        const double e = final.score * frame.sy;
        // The score is the RMS over all m points, and the statistic divides by m − k instead. With
        // 12 points, 2 coefficients and e = 0.5 it is √(12·0.25/10) ≈ 0.55.
        const bool bSpare = m > static_cast<uint64_t>(kc);
        const double error =
            bSpare ? std::sqrt(static_cast<double>(m) * e * e / static_cast<double>(m - kc)) : NAN;
        // Without a point to spare the fitter's own estimate stands.
        const bool haveCovariance = final.report.covpar.rows() == kc && final.report.covpar.cols() == kc;
        auto fittedCovariance = [&](int j, int l)
        {
            // The covariance from the check comes first; it is empty when there is no point to
            // spare. Then the fitter's own matrix is used, or its single errors on the diagonal.
            // All are in the frame's units.
            if (!check.covariance.empty())
                return check.covariance[j * kc + l];
            if (haveCovariance)
                return final.report.covpar[j][l];
            return j == l ? final.report.errpar[j] * final.report.errpar[j] : 0.0;
        };
        // Reads map at the moment of the call: before the clean-up it gives the uncertainties of
        // the plain coefficients, after it those of the returned ones.
        auto uncertaintyOf = [&](int i)
        {
            double variance = 0;
            // A row of the map, times the covariance, times the same row. For the row {−4, 2} and
            // independent variances of 0.01 and 0.04 this is 0.16 + 0.16, an uncertainty of about
            // 0.57. Rounding can push a tiny result below 0, hence the limit before the root.
            for (int j = 0; j < kc; ++j)
                for (int l = 0; l < kc; ++l)
                    variance += map[i * kc + j] * fittedCovariance(j, l) * map[i * kc + l];
            return std::sqrt(std::max(0.0, variance));
        };
        if (verbose)
        {
            qbx_log("   before clean up result (info %d):", static_cast<int>(final.info));
            for (int i = 0; i < kc; ++i)
                qbx_log("     %f +/- %f", working[i], uncertaintyOf(i));
        }

        if (entry->cleanup != nullptr)
            entry->cleanup(parameter, working.data(), map.data());

        // Has to follow the clean-up, which rescales and mixes rows of the map, for example from
        // radians to degrees.
        std::vector<double> uncertainties(kc);
        for (int i = 0; i < kc; ++i)
            uncertainties[i] = uncertaintyOf(i);

        // An error that is not a number is expected without a point to spare, so it counts as a
        // failure only when there is one.
        if ((bSpare && !std::isfinite(error)) || !std::isfinite(e) ||
            !allFinite(working.data(), working.size()))
        {
            qbx_log("Fit gave a result that is not finite");
            result[0] = QBXAnalysis_StatusException;
            return;
        }

        result[0] = QBXAnalysis_StatusSuccess;
        result[1] = error;
        for (int i = 0; i < kc; ++i)
        {
            result[2 + i] = working[i];
            result[2 + kc + i] = uncertainties[i];
        }
        const double r2 = final.report.r2;
        // r2 can fall below 0 when the model does worse than the mean, and then 0 is reported. It
        // is a ratio, so the frame's scale of y does not need to be undone.
        result[2 + 2 * kc] = r2 >= 0 ? std::sqrt(r2) : 0.0;
        if (verbose)
        {
            qbx_log("   result (info %d):", static_cast<int>(final.info));
            for (int i = 0; i < kc; ++i)
                qbx_log("     %f", working[i]);
        }
    }
    catch (const alglib::ap_error& error)
    {
        qbx_log("Exception in lm-curvefit");
        logException("lm-curvefit", error.msg.c_str());
        result[0] = QBXAnalysis_StatusException;
    }
    catch (const std::exception& error)
    {
        qbx_log("Exception in lm-curvefit");
        logException("lm-curvefit", error.what());
        result[0] = QBXAnalysis_StatusException;
    }
    catch (...)
    {
        qbx_log("Exception in lm-curvefit");
        result[0] = QBXAnalysis_StatusException;
    }
}

// ---------------------------------------------------------------------------------------------
// Start estimates

namespace
{

// Sets in the natural-exponent order A·e^(−C·x) + B (A, B offset, C rate).
QBXStartSets exponent_xtra(const double* x, const double* y, uint64_t count, bool verbose, bool base10)
{
    QBXStartSets sets;
    std::vector<double> u(count);
    double line[kLinearFitResultSize];
    // A logarithm exists for one sign of y only, so the line is fitted once to y and once to −y.
    // Points of the other sign give no number, and linear_fit leaves them out.
    for (double s : {1.0, -1.0})
    {
        for (uint64_t i = 0; i < count; ++i)
            u[i] = base10 ? std::log10(s * y[i]) : std::log(s * y[i]);
        linear_fit(x, u.data(), nullptr, count, verbose, line);
        if (line[kLinearFitStatus] != 0)
        {
            sets.push_back({1, 0, 1});
            continue;
        }
        // For the natural base, an intercept of 0.693 and a slope of −0.5 mean A = 2 and a rate of
        // 0.5. These sets assume an offset of 0; the search below estimates one.
        const double b = line[kLinearFitIntercept];
        const double m = line[kLinearFitSlope];
        // ln(y) = ln(A) − C·x for the natural model, log10(y) = log10(A) + B·x for base 10.
        sets.push_back({s * std::exp(b * (base10 ? kLn10 : 1.0)), 0, base10 ? m : -m});
    }

    const uint64_t r = std::min<uint64_t>(count, 100);
    if (r >= 2)
    {
        // Slopes of raw points would be mostly noise, so the curve is first reduced to at most 100
        // smoothed points.
        std::vector<double> sx(r);
        std::vector<double> sy(r);
        smooth(sx.data(), sy.data(), r, x, y, count, verbose, 10);
        std::vector<double> slopes(r);
        for (uint64_t i = 0; i < r; ++i)
            slopes[i] = derivativeAtIndex(sx.data(), sy.data(), r, i, 11);
        std::vector<double> bestSet;
        double bestScore = NAN;
        for (uint64_t i = 0; i + 1 < r; ++i)
        {
            // The offset drops out of the slope, and the slopes of two points have the ratio
            // e^(C·Δx). Slopes of −4 and −2 one unit apart give C = ln 2. The amplitude then
            // follows from the difference of the two values, and the offset from one of them.
            const double c = std::log(slopes[i] / slopes[i + 1]) / (sx[i + 1] - sx[i]);
            const double a = (sy[i + 1] - sy[i]) / (std::exp(-c * sx[i + 1]) - std::exp(-c * sx[i]));
            const double b = sy[i] - a * std::exp(-c * sx[i]);
            if (verbose)
                qbx_log("newA[%d] %f   newB[%d] %f   newC[%d] %f", static_cast<int>(i), a,
                        static_cast<int>(i), b, static_cast<int>(i), c);
            double score = 0;
            for (uint64_t j = 0; j < r; ++j)
            {
                const double e = sy[j] - QBXAnalysis_natural_exponent_eval(sx[j], a, b, c);
                score += e * e;
            }
            if (verbose)
                qbx_log("i %d thisRmse %f", static_cast<int>(i), score);
            // The first candidate is taken whatever its score, so bestSet has three entries after
            // the loop. One without a numeric score gives way to the next; if none is finite,
            // lm_curve_fit skips the set.
            if (bestSet.empty() || std::isnan(bestScore) || (std::isfinite(score) && score < bestScore))
            {
                bestSet = {a, b, c};
                bestScore = score;
                if (verbose)
                    qbx_log("    best index %d", static_cast<int>(i));
            }
        }
        // e^(−C·x) = 10^(−C/ln 10 · x) for the base-10 model.
        if (base10)
            bestSet[2] = -bestSet[2] / kLn10;
        sets.push_back(bestSet);
    }
    if (verbose)
        for (const std::vector<double>& set : sets)
            qbx_log("sets %f %f %f", set[0], set[1], set[2]);
    return sets;
}

QBXStartSets log_xtra(const double* x, const double* y, uint64_t count, bool verbose, bool base10)
{
    QBXStartSets sets;
    std::vector<double> u(count);
    double line[kLinearFitResultSize];
    int index = 0;
    for (double s : {1.0, -1.0})
    {
        for (uint64_t i = 0; i < count; ++i)
            u[i] = base10 ? std::log10(s * x[i]) : std::log(s * x[i]);
        linear_fit(u.data(), y, nullptr, count, verbose, line);
        std::vector<double> set = {1, 1};
        if (line[kLinearFitStatus] == 0)
        {
            const double m = line[kLinearFitSlope];
            const double b = line[kLinearFitIntercept];
            // m·ln(x) + b is m·ln(B·x) with B = e^(b/m): m = 2 and b = 1.386 give B = 2. For the
            // second sign x is negative, and a negative B keeps B·x above 0.
            set = {m, s * (base10 ? std::pow(10.0, b / m) : std::exp(b / m))};
        }
        if (verbose)
            qbx_log("index %d sets %f %f", index, set[0], set[1]);
        sets.push_back(set);
        ++index;
    }
    return sets;
}

// Index of the first value closest to `target`.
uint64_t closestIndex(const double* values, uint64_t count, double target)
{
    uint64_t at = 0;
    double distance = NAN;
    for (uint64_t i = 0; i < count; ++i)
    {
        const double d = std::fabs(values[i] - target);
        // The first test replaces a distance that is not a number, so leading values of that kind
        // do not block the search. Later equal distances do not replace the first, and without any
        // usable value the result is 0.
        if (std::isnan(distance) || d < distance)
        {
            distance = d;
            at = i;
        }
    }
    return at;
}

} // namespace

QBXStartSets natural_exponent_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    return exponent_xtra(x, y, count, verbose, false);
}

QBXStartSets base10_exponent_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    QBXStartSets sets = exponent_xtra(x, y, count, verbose, true);
    // exponent_xtra gives amplitude, offset, rate, while base10ExponentGrad expects the offset
    // last.
    for (std::vector<double>& set : sets)
        std::swap(set[1], set[2]);
    return sets;
}

QBXStartSets natural_log_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    return log_xtra(x, y, count, verbose, false);
}

QBXStartSets base10_log_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    return log_xtra(x, y, count, verbose, true);
}

QBXStartSets sine_cosine_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    QBXStartSets sets;
    if (count == 0)
        return sets;
    const auto n = static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX));
    const double lo = find_min(y, n, nullptr, verbose);
    const double hi = find_max(y, n, nullptr, verbose);
    // Sorts the caller's points in place, needed for the span and for counting swings in order.
    // Points coming from lm_curve_fit are sorted already.
    sort_QBXPoints(x, y, count, nullptr);
    const int setCount = isConstantDelta(x, count, verbose) ? 3 : 2;
    const int peaks = find_num_peaks(y, count, verbose, lo, hi);
    const double amplitude = (hi - lo) / 2;
    const double offset = (hi + lo) / 2;
    const double span = x[count - 1] - x[0];
    // peaks counts highs and lows, each half a period, so the frequency is π·peaks/span: 4 of them
    // over a span of 2 give 2π. A span of 0 leaves no finite frequency, and lm_curve_fit skips the
    // set.
    sets.push_back({amplitude, kPi * peaks / span, 0, offset});
    // A lower guess, since the swings at the two ends may be incomplete: 5 counted extremes become
    // 3, and 2 become 1.
    sets.push_back({amplitude, kPi * (peaks - 1 - (peaks > 2 ? 1 : 0)) / span, 0, offset});
    if (setCount == 3)
    {
        // The spectrum is asked for only when the points are evenly spaced. Its peak is in cycles
        // per unit of x, so the factor 2π makes it the angular frequency of the model.
        QBXAnalysis_FFTInput request;
        QBXAnalysis_initFFTInput(&request, x, y, count, nullptr, nullptr);
        request.sorted = true;
        request.detrend = true;
        request.window = QBXAnalysis_FFTWindowHann;
        const QBXAnalysis_FFTOutput spectrum = QBXAnalysis_fft(&request, verbose);
        // Without a spectrum there is no frequency to offer.
        if (spectrum.status == QBXAnalysis_StatusSuccess)
            sets.push_back({amplitude, 2 * kPi * spectrum.peakFrequency, 0, offset});
    }
    if (verbose)
        for (size_t i = 0; i < sets.size(); ++i)
            qbx_log("index %d sets %f %f %f %f", static_cast<int>(i), sets[i][0], sets[i][1], sets[i][2],
                    sets[i][3]);
    return sets;
}

QBXStartSets normalized_gaussian_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    int32_t peak = 0;
    const double top =
        find_max(y, static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX)), &peak, verbose);
    // Assumes a curve that falls to 0, so half the top is half the height. Twice the distance
    // between the two places is the full width: a peak at 5 and a half at 6.2 give 2.4, a sigma of
    // about 1.02.
    const uint64_t half = closestIndex(y, count, top / 2);
    return {{std::fabs(2 * (x[peak] - x[half])) / kFwhmPerSigma, x[peak]}};
}

QBXStartSets gaussian_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    QBXStartSets sets;
    const auto n = static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX));
    std::vector<double> v(count);
    // Pass 0 looks for a dip (a peak of −y), pass 1 for a peak; both sets describe y itself.
    for (int pass = 0; pass < 2; ++pass)
    {
        const double sign = pass == 0 ? -1.0 : 1.0;
        for (uint64_t i = 0; i < count; ++i)
            v[i] = sign * y[i];
        int32_t peak = 0;
        const double lo = find_min(v.data(), n, nullptr, verbose);
        const double hi = find_max(v.data(), n, &peak, verbose);
        // Half way between lowest and highest, as this model has an offset.
        const uint64_t half = closestIndex(v.data(), count, lo + (hi - lo) / 2);
        // Undoes the sign of the pass: a baseline of 10 with a dip to 4 is searched as −10 and −4,
        // and gives a = −6 and d = 10.
        const double a = sign * (hi - lo);
        const double b = x[peak];
        // Negative when the half point lies to the right of the peak. The model squares the width,
        // and gaussian_cleanup removes the sign from the result.
        const double c = 2 * (x[peak] - x[half]) / kFwhmPerSigma;
        const double d = sign * lo;
        if (verbose)
        {
            qbx_log("fwhp %f peakIndex %d halfPeakIndex %zu xVals[pi] %f yVals[pi] %f xVals[hpi] %f "
                    "yVals[hpi] %f",
                    2 * (x[peak] - x[half]), peak, static_cast<size_t>(half), x[peak], y[peak], x[half],
                    y[half]);
            double score = 0;
            for (uint64_t i = 0; i < count; ++i)
            {
                const double e = y[i] - QBXAnalysis_gaussian_eval(x[i], a, b, c, d);
                score += e * e;
            }
            qbx_log("index %d aa %f bb %f cc %f dd %f rmse %f", pass, a, b, c, d, score);
        }
        sets.push_back({a, b, c, d});
    }
    return sets;
}

QBXStartSets damped_harmonic_xtra(double* x, double* y, uint64_t count, bool verbose, double)
{
    // The estimate works in radians whatever the request's angle unit: the fit itself does.
    constexpr double kRadians = 1.0;
    // lm_curve_fit sorts its points in place, so it gets copies and x and y stay as they are for
    // the loop below.
    std::vector<double> sx(x, x + count);
    std::vector<double> sy(y, y + count);
    double sine[2 * 4 + 3];
    // First a plain sine, which ignores the decay, to find frequency, phase and offset. The 0 asks
    // for no more iterations than the type's base, and the null start lets that fit make its own
    // estimates.
    lm_curve_fit(QBXAnalysis_FitSine, sx.data(), sy.data(), nullptr, count, nullptr, kRadians, verbose, sine,
                 0);
    if (sine[0] != QBXAnalysis_StatusSuccess)
        return {{1, 1, 1, 1, 1}};
    // The coefficients start at position 2: amplitude, frequency, phase, offset. The amplitude is
    // left out, since the envelope below gives a better one.
    const double b1 = sine[3];
    const double c1 = sine[4];
    const double d1 = sine[5];
    std::vector<double> kx;
    std::vector<double> ratios;
    for (uint64_t i = 0; i < count; ++i)
    {
        const double s = std::sin(b1 * x[i] + c1);
        // Dividing the sine out leaves the envelope A·e^(−B·x). Close to a zero crossing the
        // division would magnify the noise, so points with a sine of at most 0.01 are left out.
        if (std::fabs(s) > 0.01)
        {
            kx.push_back(x[i]);
            ratios.push_back((y[i] - d1) / s);
        }
    }
    double envelope[2 * 3 + 3];
    lm_curve_fit(QBXAnalysis_FitNaturalExponent, kx.data(), ratios.data(), nullptr, kx.size(), nullptr,
                 kRadians, verbose, envelope, 0);
    double a = 1;
    double b = 1;
    if (envelope[0] == QBXAnalysis_StatusSuccess)
    {
        // Position 3 is the offset of the envelope, which the damped model does not have, so it is
        // dropped. If this fit fails, amplitude and rate stay 1 and the values from the sine are
        // still used.
        a = envelope[2];
        b = envelope[4];
    }
    return {{a, b, b1, c1, d1}};
}

// ---------------------------------------------------------------------------------------------
// Resampling, slopes, spacing and half-periods

void smooth(double* outX, double* outY, uint64_t r, const double* x, const double* y, uint64_t n,
            bool verbose, int maxHalfWidth)
{
    if (r == 0)
        return;
    const double step = static_cast<double>(n) / static_cast<double>(r);
    const int64_t h = std::min<int64_t>(maxHalfWidth, static_cast<int64_t>(r / 10));
    for (uint64_t i = 0; i < r; ++i)
    {
        // Spreads the r outputs evenly over the n inputs: with 250 inputs and 100 outputs the step
        // is 2.5, and output 3 is centred on input 7. The floor keeps j below n.
        const auto j = static_cast<int64_t>(std::floor(static_cast<double>(i) * step));
        const int64_t start = std::max<int64_t>(0, j - h);
        const int64_t end = std::min<int64_t>(j + h, static_cast<int64_t>(n) - 1);
        double sum = 0;
        double weight = 0;
        for (int64_t p = start; p <= end; ++p)
        {
            // Triangular weights: a half width of 2 gives 1, 2, 3, 2, 1. At the ends the window is
            // cut, and dividing by the weights really used keeps the level right. The centre
            // counts at least 1, so the sum is not 0.
            const double w = static_cast<double>(h + 1 - std::llabs(p - j));
            sum += w * y[p];
            weight += w;
        }
        // x is taken at the centre and not averaged, so where the window is cut the value leans
        // towards the inner side.
        outX[i] = x[j];
        outY[i] = sum / weight;
        if (verbose)
            qbx_log("y[%d] %f newY[%d] %f start %d end %d", static_cast<int>(j), y[j], static_cast<int>(i),
                    outY[i], static_cast<int>(start), static_cast<int>(end));
    }
}

// A weighted mean of the slopes from point i to its neighbours at up to w places on either side;
// the nearest weighs w, the farthest 1. At the ends only the existing side counts. It needs at
// least two points with different x, or there is nothing to divide by.
double derivativeAtIndex(const double* x, const double* y, uint64_t count, uint64_t i, int w)
{
    const int width = w > 0 ? w : 1;
    double sum = 0;
    double weights = 0;
    for (int d = 1; d <= width; ++d)
    {
        const double weight = width + 1 - d;
        if (i >= static_cast<uint64_t>(d))
        {
            sum += weight * (y[i] - y[i - d]) / (x[i] - x[i - d]);
            weights += weight;
        }
        if (i + d < count)
        {
            sum += weight * (y[i + d] - y[i]) / (x[i + d] - x[i]);
            weights += weight;
        }
    }
    return sum / weights;
}

bool isConstantDelta(const double* values, uint64_t count, bool verbose)
{
    bool constant = true;
    if (count >= 3)
    {
        const double first = values[1] - values[0];
        // Each step is compared with the first and not with the one before, so a slow drift adds
        // up and is noticed. The tolerance is absolute, in units of x. Fewer than three values
        // count as evenly spaced.
        for (uint64_t i = 2; i < count && constant; ++i)
            if (std::fabs((values[i] - values[i - 1]) - first) > 1e-9)
                constant = false;
    }
    if (verbose)
        qbx_log("constantDelta %d", constant ? 1 : 0);
    return constant;
}

int find_num_peaks(const double* values, uint64_t count, bool verbose, double lo, double hi)
{
    enum class State
    {
        Undecided,
        High,
        Low
    };
    // Two lines with a gap between them keep noise around one level from counting as swings. For a
    // range of 0 to 10 they lie at 8 and 2, and the values 0, 9, 5, 9, 1 give 3: low, high, low.
    const double highLine = lo + 0.8 * (hi - lo);
    const double lowLine = lo + 0.2 * (hi - lo);
    State state = State::Undecided;
    int peaks = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        const double v = values[i];
        switch (state)
        {
        case State::Undecided:
            // The first extreme counts as 1, whichever side it is on. Flat data cross neither line
            // and give 0.
            if (v > highLine)
            {
                state = State::High;
                peaks = 1;
            }
            else if (v < lowLine)
            {
                state = State::Low;
                peaks = 1;
            }
            break;
        case State::High:
            if (v < lowLine)
            {
                state = State::Low;
                ++peaks;
            }
            break;
        case State::Low:
            if (v > highLine)
            {
                state = State::High;
                ++peaks;
            }
            break;
        }
    }
    if (verbose)
        qbx_log("numPeaks %d", peaks);
    return peaks;
}

// ---------------------------------------------------------------------------------------------
// Conversions

void inverse_exponent_prefix(double, double* c, double* jacobian)
{
    LinearMap map(jacobian, 3);
    // Rewrites A·(1 − e^(−C·x)) + B as −A·e^(−C·x) + (A + B). The offset has to take the amplitude
    // before its sign changes. {3, 1} becomes {−3, 4}, and a second pass gives {3, 1} again, so
    // the clean-up can reuse it.
    c[1] += c[0];
    map.add(1, 0, 1);
    c[0] = -c[0];
    map.scale(0, -1);
}

void inverse_exponent_cleanup(double parameter, double* c, double* jacobian)
{
    // The same exchange turns the natural-exponent form back.
    inverse_exponent_prefix(parameter, c, jacobian);
}

void sine_cleanup(double parameter, double* c, double* jacobian)
{
    LinearMap map(jacobian, 4);
    // A parameter other than 0 asks for radians, here and in the other periodic clean-ups.
    sineCleanupAt(parameter != 0, c, map, 0, 1, 2);
}

void cosine_cleanup(double parameter, double* c, double* jacobian)
{
    LinearMap map(jacobian, 4);
    const bool radians = parameter != 0;
    const double turn = radians ? 2 * kPi : 360.0;
    if (!radians)
    {
        c[1] *= kDegreesPerRadian;
        c[2] *= kDegreesPerRadian;
        map.scale(1, kDegreesPerRadian);
        map.scale(2, kDegreesPerRadian);
    }
    // −a·cos(θ) is a·cos(θ + half a turn).
    if (c[0] < 0)
    {
        c[0] = -c[0];
        map.scale(0, -1);
        c[2] += turn / 2;
    }
    // The cosine is even, so frequency and phase change sign together and the amplitude stays,
    // unlike in the sine clean-up. In degrees, −1, −2 and 30 become 1, 2 and 150.
    if (c[1] < 0)
    {
        c[1] = -c[1];
        c[2] = -c[2];
        map.scale(1, -1);
        map.scale(2, -1);
    }
    c[2] = wrapPhase(c[2], turn);
}

void cosine_squared_cleanup(double parameter, double* c, double* jacobian)
{
    LinearMap map(jacobian, 4);
    const bool radians = parameter != 0;
    // A squared cosine repeats after half a turn, so its phase is reduced by that.
    const double half = radians ? kPi : 180.0;
    // a·cos(b·x + c) + d = 2a·cos²(b/2·x + c/2) + d − a
    c[0] *= 2;
    map.scale(0, 2);
    c[1] /= 2;
    map.scale(1, 0.5);
    c[2] /= 2;
    map.scale(2, 0.5);
    // c[0] is doubled already, so half of it is the fitted amplitude; the factor −0.5 in the map
    // refers to the doubled row in the same way. a = 3 and d = 1 become 6 and −2, and both forms
    // run from −2 to 4.
    c[3] -= c[0] / 2;
    map.add(3, 0, -0.5);
    if (!radians)
    {
        c[1] *= kDegreesPerRadian;
        c[2] *= kDegreesPerRadian;
        map.scale(1, kDegreesPerRadian);
        map.scale(2, kDegreesPerRadian);
    }
    // −A·cos²(θ) equals A·cos²(θ + a quarter turn) − A, so besides the phase the offset changes
    // too. It is lowered after the sign change, when c[0] is the positive A, and the map follows
    // in the same order.
    if (c[0] < 0)
    {
        c[0] = -c[0];
        map.scale(0, -1);
        c[3] -= c[0];
        map.add(3, 0, -1);
        c[2] += half / 2;
    }
    if (c[1] < 0)
    {
        c[1] = -c[1];
        c[2] = -c[2];
        map.scale(1, -1);
        map.scale(2, -1);
    }
    // Brings the phase into [−half, 0): in degrees 30 becomes −150, while −20 stays.
    c[2] = intoRange(c[2] - (std::floor(c[2] / half) + 1) * half, -half, half);
}

void gaussian_cleanup(double, double* c, double* jacobian)
{
    // The model squares the width, whose sign then follows only the start's.
    if (c[2] < 0)
    {
        c[2] = -c[2];
        LinearMap(jacobian, 4).scale(2, -1);
    }
}

void damped_harmonic_cleanup(double parameter, double* c, double* jacobian)
{
    LinearMap map(jacobian, 5);
    // Amplitude, frequency and phase stand at 0, 2 and 3. The decay rate at 1 belongs to no angle
    // and keeps its sign and unit.
    sineCleanupAt(parameter != 0, c, map, 0, 2, 3);
}
