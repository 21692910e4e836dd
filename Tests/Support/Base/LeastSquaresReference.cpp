/*
 * Fits a model's coefficients by damped Gauss-Newton steps and reports how close the end is to a
 * true minimum. Each round takes derivatives and residuals at the current coefficients, forms
 * scaled normal equations and raises the damping until a step does not increase the sum of
 * squares. After the last round everything is linearised again, and the share of the sum one
 * undamped step would still remove decides whether the minimum counts as reached.
 */
#include "Support/Base/LeastSquaresReference.h"

#include <algorithm>
#include <cmath>

namespace LeastSquaresReference
{

LD ValueAt(Model f, double x, const std::vector<LD>& c)
{
    std::vector<CLD> z(c.begin(), c.end());
    return f(CLD(x), z.data()).real();
}

namespace
{

LD SumOfSquares(Model f, const std::vector<double>& x, const std::vector<double>& y, const std::vector<LD>& c)
{
    LD sum = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const LD r = static_cast<LD>(y[i]) - ValueAt(f, x[i], c);
        sum += r * r;
    }
    return sum;
}

// Solves the k×k system in place by Gauss-Jordan elimination with partial pivoting.
bool Solve(std::vector<std::vector<LD>> a, std::vector<LD>& b)
{
    // The matrix is a copy, so only b changes, ending as the solution. For rows (2, 1) and (1, 3)
    // with b = (3, 5), elimination leaves the diagonal 2 and 2.5 and b = (1.6, 3.5), giving (0.8,
    // 1.4).
    const size_t k = b.size();
    for (size_t p = 0; p < k; ++p)
    {
        size_t pivot = p;
        for (size_t r = p + 1; r < k; ++r)
            if (std::fabs(a[r][p]) > std::fabs(a[pivot][p]))
                pivot = r;
        // Written as a negation so that a NaN pivot is refused as well as a zero one.
        if (!(std::fabs(a[pivot][p]) > 0))
            return false;
        std::swap(a[p], a[pivot]);
        std::swap(b[p], b[pivot]);
        for (size_t r = 0; r < k; ++r)
        {
            if (r == p)
                continue;
            const LD factor = a[r][p] / a[p][p];
            for (size_t c = p; c < k; ++c)
                a[r][c] -= factor * a[p][c];
            b[r] -= factor * b[p];
        }
    }
    for (size_t p = 0; p < k; ++p)
        b[p] /= a[p][p];
    return true;
}

} // namespace

Minimum ReferenceMinimum(Model f, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& start)
{
    const size_t k = start.size();
    const size_t m = x.size();
    std::vector<LD> c(start.begin(), start.end());
    LD ssr = SumOfSquares(f, x, y, c);
    LD lambda = 1e-3L;
    std::vector<std::vector<LD>> jacobian(m, std::vector<LD>(k));
    std::vector<LD> norms(k);
    std::vector<LD> residuals(m);
    auto linearise = [&]
    {
        std::fill(norms.begin(), norms.end(), 0.0L);
        for (size_t j = 0; j < k; ++j)
        {
            // f(c + i·h·e_j) = f(c) + i·h·∂f/∂c_j + O(h²): no difference of close values is taken.
            const LD h = 1e-40L * (c[j] != 0 ? std::fabs(c[j]) : 1.0L);
            std::vector<CLD> z(c.begin(), c.end());
            z[j] += CLD(0, h);
            for (size_t i = 0; i < m; ++i)
            {
                jacobian[i][j] = f(CLD(x[i]), z.data()).imag() / h;
                norms[j] += jacobian[i][j] * jacobian[i][j];
            }
            // A column of zeros gets the norm 1, which avoids dividing by zero; the undamped
            // matrix is then singular.
            norms[j] = norms[j] > 0 ? std::sqrt(norms[j]) : 1.0L;
        }
        for (size_t i = 0; i < m; ++i)
            residuals[i] = static_cast<LD>(y[i]) - ValueAt(f, x[i], c);
    };
    // JsᵀJs and Jsᵀr, in columns scaled to unit length.
    auto normalEquations = [&](std::vector<std::vector<LD>>& a, std::vector<LD>& g)
    {
        a.assign(k, std::vector<LD>(k, 0.0L));
        g.assign(k, 0.0L);
        for (size_t i = 0; i < m; ++i)
            for (size_t r = 0; r < k; ++r)
            {
                g[r] += jacobian[i][r] / norms[r] * residuals[i];
                // Scaling makes the diagonal 1 for each nonzero column, so one lambda damps all
                // coefficients alike.
                for (size_t s = 0; s < k; ++s)
                    a[r][s] += jacobian[i][r] * jacobian[i][s] / (norms[r] * norms[s]);
            }
    };
    // The share of the residual that one Gauss-Newton step would remove: 0 at a minimum.
    auto gradientShare = [&]
    {
        std::vector<std::vector<LD>> a;
        std::vector<LD> g;
        normalEquations(a, g);
        std::vector<LD> step = g;
        // A singular system counts as a full share of 1, so the result is not marked as reached.
        if (!Solve(a, step))
            return 1.0L;
        LD removed = 0;
        for (size_t r = 0; r < k; ++r)
            removed += step[r] * g[r];
        // A perfect fit has nothing left to remove; the test avoids 0/0.
        return ssr > 0 ? removed / ssr : 0.0L;
    };

    for (int iteration = 0; iteration < 2000; ++iteration)
    {
        linearise();
        // (JsᵀJs + λ·I)·δs = Jsᵀr in columns scaled to unit length.
        std::vector<std::vector<LD>> a;
        std::vector<LD> g;
        normalEquations(a, g);
        bool moved = false;
        bool settled = false;
        // The equations stay valid while steps are rejected, because c has not moved. Lambda
        // carries over between rounds: if 1e-3 and 1e-2 fail and 1e-1 succeeds, the next round
        // starts at 1e-2.
        while (lambda < 1e30L)
        {
            std::vector<std::vector<LD>> damped = a;
            for (size_t r = 0; r < k; ++r)
                damped[r][r] += lambda;
            std::vector<LD> step = g;
            if (!Solve(damped, step))
                return {};
            std::vector<LD> next = c;
            LD largest = 0;
            for (size_t j = 0; j < k; ++j)
            {
                // The step is in scaled units; dividing by the norm brings it back to the
                // coefficient's own.
                next[j] += step[j] / norms[j];
                largest =
                    std::max(largest, std::fabs(step[j] / norms[j]) / std::max(std::fabs(c[j]), 1e-300L));
            }
            const LD trial = SumOfSquares(f, x, y, next);
            // Equality is accepted so that tiny steps at the rounding limit can still settle. A
            // NaN sum fails the comparison and raises the damping.
            if (trial <= ssr)
            {
                settled = largest < 1e-16L;
                c = next;
                ssr = trial;
                lambda = std::max(lambda / 10, 1e-20L);
                moved = true;
                break;
            }
            lambda *= 10;
        }
        if (!moved || settled)
            break;
    }
    // The stored derivatives belong to the point before the last accepted step, so the share needs
    // fresh ones.
    linearise();
    Minimum minimum;
    minimum.coefficients.assign(c.begin(), c.end());
    minimum.ssr = ssr;
    minimum.share = gradientShare();
    minimum.reached = minimum.share < 1e-14L;
    return minimum;
}

} // namespace LeastSquaresReference
