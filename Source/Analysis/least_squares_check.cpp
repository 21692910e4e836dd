/*
 * Judges the end point of a least-squares fit from its Jacobian and residuals. Both check
 * functions scale the columns to unit norm, project the residuals on them and split the problem
 * into independent directions, one through singular values, the other through the eigenvalues of
 * the k×k normal matrix. The share of SSR that a further Gauss-Newton step would remove goes into
 * a LeastSquaresCheck, which isLeastSquaresMinimum compares with the uncertainties. scalesByEffect
 * and effectsAlike work on sums of squared columns instead, to choose the scales of the steps.
 */
#include "Analysis/least_squares_check.h"

#include <libalglib/linalg.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The share leaves out the directions whose singular value is below this share of the largest,
// where rounding alone could make a step.
constexpr double kSteadyDirection = 1e-8;

// The squared residual's sum.
double SumOfSquares(const std::vector<double>& residuals)
{
    double ssr = 0;
    for (double r : residuals)
        ssr += r * r;
    return ssr;
}

// Each column's Euclidean norm, 1 for a column with none (or none finite), so that dividing by it scales
// the columns alike.
std::vector<double> ColumnNorms(const alglib::real_2d_array& jacobian)
{
    const alglib::ae_int_t m = jacobian.rows();
    const alglib::ae_int_t k = jacobian.cols();
    std::vector<double> norms(static_cast<size_t>(k), 0.0);
    for (alglib::ae_int_t i = 0; i < m; ++i)
        for (alglib::ae_int_t j = 0; j < k; ++j)
            norms[j] += jacobian[i][j] * jacobian[i][j];
    for (double& norm : norms)
        norm = norm > 0 && std::isfinite(norm) ? std::sqrt(norm) : 1.0;
    return norms;
}

} // namespace

LeastSquaresCheck checkLeastSquares(alglib::real_2d_array& jacobian, const std::vector<double>& residuals,
                                    double yNorm2)
{
    const alglib::ae_int_t m = jacobian.rows();
    const alglib::ae_int_t k = jacobian.cols();
    LeastSquaresCheck check;
    check.yNorm2 = yNorm2;
    check.ssr = SumOfSquares(residuals);
    const std::vector<double> norms = ColumnNorms(jacobian);
    std::vector<double> projected(static_cast<size_t>(k), 0.0); // Jsᵀ·r
    for (alglib::ae_int_t i = 0; i < m; ++i)
    {
        for (alglib::ae_int_t j = 0; j < k; ++j)
        {
            // Overwrites the caller's matrix, so the norms have to be taken before this loop; the
            // covariance divides them out again below.
            jacobian[i][j] /= norms[j];
            projected[j] += jacobian[i][j] * residuals[i];
        }
    }

    alglib::real_1d_array sigma;
    alglib::real_2d_array u;
    alglib::real_2d_array vt;
    // Only the right singular vectors are asked for: z below is v·Jsᵀr, which equals σ·(u·r), so u
    // is not needed.
    if (!alglib::rmatrixsvd(jacobian, m, k, 0, 1, 2, sigma, u, vt))
        return check;
    const double tolerance = std::numeric_limits<double>::epsilon() *
                             static_cast<double>(std::max<alglib::ae_int_t>(m, k)) * sigma[0];
    const bool bSpare = m > k;
    const double s2 = bSpare ? check.ssr / static_cast<double>(m - k) : 0.0;
    if (bSpare)
        check.covariance.assign(static_cast<size_t>(k) * k, 0.0);
    check.spare = m - k;
    double removable = 0;
    for (alglib::ae_int_t s = 0; s < k; ++s)
    {
        // The negated test also skips a σ that is not a number, and a matrix of zeros, where
        // tolerance and σ are both 0 and the divisions below would fail.
        if (!(sigma[s] > tolerance))
            continue;
        double z = 0;
        for (alglib::ae_int_t j = 0; j < k; ++j)
            z += vt[s][j] * projected[j];
        // A stricter cut than the one above: a direction between the two still counts in the
        // covariance but not in the share.
        if (sigma[s] >= kSteadyDirection * sigma[0])
            removable += (z / sigma[s]) * (z / sigma[s]);
        if (!bSpare)
            continue;
        for (alglib::ae_int_t j = 0; j < k; ++j)
            for (alglib::ae_int_t l = 0; l < k; ++l)
                check.covariance[j * k + l] +=
                    s2 * vt[s][j] * vt[s][l] / (sigma[s] * sigma[s] * norms[j] * norms[l]);
    }
    check.reducible = check.ssr > 0 ? removable / check.ssr : 0.0;
    return check;
}

LeastSquaresCheck checkLeastSquaresShare(const alglib::real_2d_array& jacobian,
                                         const std::vector<double>& residuals, double yNorm2)
{
    const alglib::ae_int_t m = jacobian.rows();
    const alglib::ae_int_t k = jacobian.cols();
    LeastSquaresCheck check;
    check.yNorm2 = yNorm2;
    check.spare = m - k;
    check.ssr = SumOfSquares(residuals);
    const std::vector<double> norms = ColumnNorms(jacobian);
    alglib::real_2d_array normal; // JsᵀJs, upper triangle
    normal.setlength(k, k);
    std::vector<double> projected(static_cast<size_t>(k), 0.0); // Jsᵀ·r
    for (alglib::ae_int_t j = 0; j < k; ++j)
        for (alglib::ae_int_t l = j; l < k; ++l)
            normal[j][l] = 0;
    for (alglib::ae_int_t i = 0; i < m; ++i)
    {
        const double* row = &jacobian[i][0];
        for (alglib::ae_int_t j = 0; j < k; ++j)
        {
            const double a = row[j] / norms[j];
            projected[j] += a * residuals[i];
            for (alglib::ae_int_t l = j; l < k; ++l)
                normal[j][l] += a * row[l] / norms[l];
        }
    }
    alglib::real_1d_array eigenvalues;
    alglib::real_2d_array eigenvectors;
    if (!alglib::smatrixevd(normal, k, 1, true, eigenvalues, eigenvectors))
        return check;
    double largest = 0;
    for (alglib::ae_int_t s = 0; s < k; ++s)
        largest = std::max(largest, eigenvalues[s]);
    // An eigenvalue is a singular value squared.
    const double floor = kSteadyDirection * kSteadyDirection * largest;
    double removable = 0;
    for (alglib::ae_int_t s = 0; s < k; ++s)
    {
        // With all eigenvalues 0 the floor is 0 too and the first test lets them through; the
        // second prevents the division by 0.
        if (!(eigenvalues[s] >= floor) || !(eigenvalues[s] > 0))
            continue;
        double z = 0;
        // Eigenvectors stand in columns here, while vt in checkLeastSquares holds its vectors in
        // rows.
        for (alglib::ae_int_t j = 0; j < k; ++j)
            z += eigenvectors[j][s] * projected[j];
        removable += z * z / eigenvalues[s];
    }
    check.reducible = check.ssr > 0 ? removable / check.ssr : 0.0;
    return check;
}

bool isLeastSquaresMinimum(const LeastSquaresCheck& check)
{
    constexpr double kRoundingShare = 1e-18;
    // The residual a step would remove is s²·|step/σ|², so the share times the spare points is the
    // step's square in standard uncertainties.
    constexpr double kStepInUncertainties = 1e-2;
    if (check.ssr <= kRoundingShare * check.yNorm2)
        return true;
    // Without spare points the factor would be 0 and any share would pass, so it counts as 1. With
    // 100 spare points the share may be at most 1e-6.
    const double spare = static_cast<double>(std::max<int64_t>(check.spare, 1));
    return check.reducible * spare <= kStepInUncertainties * kStepInUncertainties;
}

std::vector<double> scalesByEffect(const std::vector<double>& columnSquares, double points, double ySize,
                                   const double* coefficients)
{
    if (!(ySize > 0) || !std::isfinite(ySize))
        ySize = 1;
    std::vector<double> scales(columnSquares.size());
    for (size_t j = 0; j < scales.size(); ++j)
    {
        // Σ J² = 400 over 4 points gives an RMS of 10; with ySize 50 the scale is 5.
        const double rms = std::sqrt(columnSquares[j] / points);
        double scale = ySize / rms;
        if (!(rms > 0) || !std::isnormal(scale))
            scale = std::isnormal(coefficients[j]) ? std::fabs(coefficients[j]) : 1.0;
        scales[j] = scale;
    }
    return scales;
}

bool effectsAlike(const std::vector<double>& columnSquares)
{
    constexpr double kAlikeEffects = 100;
    double low = INFINITY;
    double high = 0;
    for (double squares : columnSquares)
    {
        if (!std::isfinite(squares))
            return false;
        low = std::min(low, squares);
        high = std::max(high, squares);
    }
    // The sums are squares, so a factor of 100 in size is 10000 here: 1 and 9000 are alike. A
    // single column of zeros beside others makes the answer false.
    return high <= kAlikeEffects * kAlikeEffects * low;
}
