// Polynomial fits far from x = 0 and at extreme scales: coefficients and the standard
// uncertainties s²·(XᵀX)⁻¹, s² = SSR/(n − p), against an independent reference worked out here
// with normal equations in long double on centred data.
#include "Analysis/QBXAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

// Entry p of both vectors belongs to x^p, so each holds degree + 1 values. The test has to map the
// fitter's own coefficient order onto this one.
struct Reference
{
    std::vector<double> coefficients; // ascending powers
    std::vector<double> uncertainties;
};

// Least squares of the polynomial of `degree` through the points, in t = x − mean(x): Gauss-Jordan
// inversion of TᵀT in long double, then the coefficients and their covariance taken back to
// powers of x by the binomial expansion of (x − x̄)^q.
Reference NormalEquations(const std::vector<double>& x, const std::vector<double>& y, int degree)
{
    using LD = long double;
    // The number of points must be greater than k, because the residual variance below divides by
    // n − k. With 31 points and degree 2 that leaves 28 degrees of freedom.
    const int k = degree + 1;
    const size_t n = x.size();
    // Centring keeps the normal equations well conditioned: x from 400 to 700 becomes t from −150
    // to 150, so the columns of powers are far less alike than they would be in raw x.
    LD mean = 0;
    for (double v : x)
        mean += v;
    mean /= static_cast<LD>(n);

    // Each row is 2k wide: the left half collects TᵀT and the right half starts as the identity.
    // Once the left half is reduced to the identity, the right half holds the inverse.
    std::vector<std::vector<LD>> a(k, std::vector<LD>(2 * k, 0));
    std::vector<LD> rhs(k, 0);
    for (size_t i = 0; i < n; ++i)
    {
        const LD t = static_cast<LD>(x[i]) - mean;
        std::vector<LD> powers(k, 1);
        for (int q = 1; q < k; ++q)
            powers[q] = powers[q - 1] * t;
        for (int r = 0; r < k; ++r)
        {
            rhs[r] += powers[r] * y[i];
            for (int c = 0; c < k; ++c)
                a[r][c] += powers[r] * powers[c];
        }
    }
    for (int r = 0; r < k; ++r)
        a[r][k + r] = 1;
    for (int p = 0; p < k; ++p)
    {
        // The largest remaining entry in the column becomes the pivot, which limits rounding
        // error. Whole rows are swapped, right half included, so no permutation has to be undone
        // afterwards.
        int pivot = p;
        for (int r = p + 1; r < k; ++r)
            if (std::fabs(a[r][p]) > std::fabs(a[pivot][p]))
                pivot = r;
        std::swap(a[p], a[pivot]);
        // The divisor is copied first because the loop overwrites a[p][p] with 1 on its way along
        // the row.
        const LD d = a[p][p];
        for (LD& v : a[p])
            v /= d;
        for (int r = 0; r < k; ++r)
        {
            if (r == p)
                continue;
            // Also a copy, since the first column that changes may be the one the factor was read
            // from.
            const LD f = a[r][p];
            for (int c = 0; c < 2 * k; ++c)
                a[r][c] -= f * a[p][c];
        }
    }
    std::vector<LD> centred(k, 0);
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < k; ++c)
            centred[r] += a[r][k + c] * rhs[c];

    LD ssr = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const LD t = static_cast<LD>(x[i]) - mean;
        LD f = 0;
        // Horner's scheme from the top power down, still in t, so the residuals don't suffer the
        // cancellation that large raw x would bring.
        for (int q = degree; q >= 0; --q)
            f = f * t + centred[q];
        ssr += (y[i] - f) * (y[i] - f);
    }
    const LD s2 = ssr / static_cast<LD>(n - k);

    // x-coefficient p = Σ_q C(q, p)·(−x̄)^(q−p)·centred q.
    std::vector<std::vector<LD>> map(k, std::vector<LD>(k, 0));
    // (x − x̄)^q has no power of x above q, so entries with q < p stay zero and the map is upper
    // triangular.
    for (int p = 0; p < k; ++p)
    {
        for (int q = p; q < k; ++q)
        {
            // Builds C(q, p) as a running product that is a whole number after each step. For q =
            // 5, p = 2 it goes 1·4/1 = 4, then 4·5/2 = 10.
            LD binomial = 1;
            for (int i = 1; i <= p; ++i)
                binomial = binomial * (q - p + i) / i;
            map[p][q] = binomial * std::pow(-mean, static_cast<LD>(q - p));
        }
    }
    Reference out;
    for (int p = 0; p < k; ++p)
    {
        LD value = 0;
        LD variance = 0;
        for (int q = 0; q < k; ++q)
        {
            value += map[p][q] * centred[q];
            // The full quadratic form is needed, not just the diagonal: shifting back to x mixes
            // the centred coefficients, and their covariances enter the variance of each result.
            for (int r = 0; r < k; ++r)
                variance += map[p][q] * s2 * a[q][k + r] * map[p][r];
        }
        out.coefficients.push_back(static_cast<double>(value));
        out.uncertainties.push_back(static_cast<double>(std::sqrt(variance)));
    }
    return out;
}

// The points are xFirst + i·xStep for i below count, so 400 in steps of 10 with 31 points ends at
// 700. `truth` needs degree + 1 entries.
struct ScaleCase
{
    const char* name;
    int degree;
    double xFirst;
    double xStep;
    int count;
    std::vector<double> truth; // ascending powers
    double noise;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModelFitScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(ModelFitScaleTest, CoefficientsAndUncertaintiesAreTheStandardOnes)
{
    const ScaleCase& c = GetParam();
    // The seed is fixed so that runs repeat. The expected values don't depend on the particular
    // noise, because the reference is worked out from the same noisy points.
    std::mt19937 generator(11);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < c.count; ++i)
    {
        const double v = c.xFirst + c.xStep * i;
        double f = 0;
        for (int p = c.degree; p >= 0; --p)
            f = f * v + c.truth[p];
        x.push_back(v);
        y.push_back(f + c.noise * normal(generator));
    }
    const Reference reference = NormalEquations(x, y, c.degree);

    // The fitter filters and sorts its arrays in place.
    std::vector<double> fx = x;
    std::vector<double> fy = y;
    QBXAnalysis_FitInput input;
    // Degree 2 goes through the dedicated quadratic type and other degrees through the general
    // polynomial, so both paths are compared with one reference.
    const QBXAnalysis_FitType type = c.degree == 2 ? QBXAnalysis_FitQuadratic : QBXAnalysis_FitPolynomial;
    QBXAnalysis_initFitInput(&input, type, fx.data(), fy.data(), fx.size(), 0);
    input.degree = c.degree;
    const QBXAnalysis_FitOutput out = QBXAnalysis_fit(&input, false);
    ASSERT_EQ(out.status, QBXAnalysis_StatusSuccess);

    for (int p = 0; p <= c.degree; ++p)
    {
        // The quadratic's coefficients run from x² down.
        const int i = type == QBXAnalysis_FitQuadratic ? c.degree - p : p;
        // The tolerances scale with the reference value. A coefficient near 3e-27 must agree to
        // about 3e-33, where any ordinary absolute tolerance would accept even zero.
        EXPECT_NEAR(out.coefficients[i], reference.coefficients[p],
                    1e-6 * std::fabs(reference.coefficients[p]))
            << "x^" << p;
        EXPECT_NEAR(out.uncertainties[i], reference.uncertainties[p], 1e-3 * reference.uncertainties[p])
            << "x^" << p;
    }
}

// The first case expands to 6.25 − 0.022·x + 2e-5·x². The last argument turns each name into part
// of the test's name, so names must be unique and use only letters, digits and underscores; hence
// "0p25" for 0.25.
INSTANTIATE_TEST_SUITE_P(
    FarFromZero, ModelFitScaleTest,
    ::testing::Values(
        // 2e-5·(x − 550)² + 0.2 over 400, 410 … 700.
        ScaleCase{
            "QuadraticOver400To700", 2, 400, 10, 31, {2e-5 * 550 * 550 + 0.2, -2 * 2e-5 * 550, 2e-5}, 0.005},
        ScaleCase{"QuinticOver0p25To10p25", 5, 0.25, 0.25, 41, {1, -2, 0.5, 0.3, -0.05, 0.002}, 0.05},
        ScaleCase{"QuadraticAt1e9To2e10", 2, 1e9, 1e9, 20, {4e-9, -2e-18, 3e-27}, 1e-10}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

} // namespace
