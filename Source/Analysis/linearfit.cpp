#include "Analysis/linearfit.h"

#include "Analysis/utils.h"

#include <algorithm>
#include <cmath>

namespace
{

void fail(double* result)
{
    std::fill(result, result + kLinearFitResultSize, 0.0);
    result[kLinearFitStatus] = 1;
}

// A point's weight in the sums: the square of its own, or 1 without weights.
struct Unweighted
{
    static double square(const double*, uint64_t) { return 1.0; }
    static bool usable(const double* x, const double* y, const double*, uint64_t i)
    {
        return isIndexOk(x, y, nullptr, i);
    }
};

struct Weighted
{
    static double square(const double* w, uint64_t i) { return w[i] * w[i]; }
    static bool usable(const double* x, const double* y, const double* w, uint64_t i)
    {
        return isIndexOk(x, y, w, i);
    }
};

// The first pass: the number of usable points, the weight, the range of x, and sums of the
// points' distances from the first usable one, which give the means and a first slope.
struct Totals
{
    int32_t n = 0;
    double w = 0, wx = 0, wy = 0, wxx = 0, wxy = 0;
    double xmin = INFINITY, xmax = -INFINITY;
};

// The sums live in locals in each pass, which the compiler keeps in registers. A pass that is told
// every point is usable leaves out the test, which costs as much as the sums.
template <class W, bool kAllUsable>
Totals totals(const double* x, const double* y, const double* weights, uint64_t count, double x0, double y0)
{
    int32_t n = 0;
    double w = 0, wx = 0, wy = 0, wxx = 0, wxy = 0, xmin = INFINITY, xmax = -INFINITY;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (!kAllUsable && !W::usable(x, y, weights, i))
            continue;
        const double w2 = W::square(weights, i);
        const double dx = x[i] - x0, dy = y[i] - y0;
        ++n;
        w += w2;
        wx += w2 * dx;
        wy += w2 * dy;
        wxx += w2 * dx * dx;
        wxy += w2 * dx * dy;
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
    }
    return {n, w, wx, wy, wxx, wxy, xmin, xmax};
}

// The second pass: sums around the (weighted) means, which keep their digits when x lies far from
// 0 (clock times), and the squared residuals of the line of slope m0 through the means.
struct Moments
{
    double sxx = 0, sxy = 0, syy = 0, residuals = 0;
};

template <class W, bool kAllUsable>
Moments moments(const double* x, const double* y, const double* weights, uint64_t count, double xbar,
                double ybar, double m0)
{
    double sxx = 0, sxy = 0, syy = 0, residuals = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (!kAllUsable && !W::usable(x, y, weights, i))
            continue;
        const double w2 = W::square(weights, i);
        const double dx = x[i] - xbar, dy = y[i] - ybar;
        const double r = dy - m0 * dx;
        sxx += w2 * dx * dx;
        sxy += w2 * dx * dy;
        syy += w2 * dy * dy;
        residuals += w2 * r * r;
    }
    return {sxx, sxy, syy, residuals};
}

template <class W>
void fitLine(const double* x, const double* y, const double* weights, uint64_t count, bool verbose,
             double* result)
{
    uint64_t firstUsable = 0;
    while (firstUsable < count && !isIndexOk(x, y, weights, firstUsable))
        ++firstUsable;
    const double x0 = firstUsable < count ? x[firstUsable] : 0.0;
    const double y0 = firstUsable < count ? y[firstUsable] : 0.0;
    // Without weights every finite point is usable, and a point that is not finite leaves the sums
    // without a number: the sums are tried without the test first.
    Totals p;
    bool allUsable = false;
    if (weights == nullptr && count <= static_cast<uint64_t>(INT32_MAX))
    {
        p = totals<W, true>(x, y, weights, count, x0, y0);
        allUsable = std::isfinite(p.wx) && std::isfinite(p.wy);
    }
    if (!allUsable)
        p = totals<W, false>(x, y, weights, count, x0, y0);
    if (verbose)
        qbx_log("linear fit numSamples = %d", p.n);
    if (p.n < 2)
    {
        fail(result);
        return;
    }
    if (p.n == 2)
    {
        // The line through the two points, in input order.
        double px[2] = {0, 0}, py[2] = {0, 0};
        for (uint64_t i = 0, found = 0; i < count && found < 2; ++i)
        {
            if (isIndexOk(x, y, weights, i))
            {
                px[found] = x[i];
                py[found] = y[i];
                ++found;
            }
        }
        if (px[0] == px[1])
        {
            fail(result);
            return;
        }
        const double m = (py[1] - py[0]) / (px[1] - px[0]);
        const double b = py[1] - m * px[1];
        result[kLinearFitStatus] = 0;
        result[kLinearFitError] = 0;
        result[kLinearFitSlope] = m;
        result[kLinearFitIntercept] = b;
        result[kLinearFitStartX] = px[0];
        result[kLinearFitStartY] = m * px[0] + b;
        result[kLinearFitEndX] = px[1];
        result[kLinearFitEndY] = m * px[1] + b;
        result[kLinearFitCorrelation] = 1;
        result[kLinearFitSlopeUncertainty] = 0;
        result[kLinearFitInterceptUncertainty] = 0;
        return;
    }

    const double xbar = x0 + p.wx / p.w;
    const double ybar = y0 + p.wy / p.w;
    const double firstSxx = p.wxx - p.wx * p.wx / p.w;
    const double firstSlope = firstSxx > 0 ? (p.wxy - p.wx * p.wy / p.w) / firstSxx : 0.0;
    const double m0 = std::isfinite(firstSlope) ? firstSlope : 0.0;
    const Moments s = allUsable ? moments<W, true>(x, y, weights, count, xbar, ybar, m0)
                                : moments<W, false>(x, y, weights, count, xbar, ybar, m0);
    // Equal x rarely leave the sums exactly 0, and huge x overflow them: either way the line is not
    // defined.
    if (p.xmin == p.xmax || !(s.sxx > 0) || !std::isfinite(s.sxx))
    {
        fail(result);
        return;
    }
    const double m = s.sxy / s.sxx;
    const double b = ybar - m * xbar;
    // Sums of huge y overflow as well.
    if (!std::isfinite(m) || !std::isfinite(b))
    {
        fail(result);
        return;
    }
    // The residuals y - (m·x + b) of the fitted line, with b = ybar - m·xbar, from those of the
    // first slope's line: Σ(dy - m·dx)² = Σ(dy - m0·dx)² - (m - m0)²·Sxx. When the correction is
    // not small beside the sum, they are summed afresh around the means.
    const double correction = (m - m0) * (m - m0) * s.sxx;
    double squares = s.residuals - correction;
    if (!(correction <= 1e-6 * s.residuals) || !std::isfinite(squares))
    {
        squares = allUsable ? moments<W, true>(x, y, weights, count, xbar, ybar, m).residuals
                            : moments<W, false>(x, y, weights, count, xbar, ybar, m).residuals;
    }
    const double s2 = std::max(0.0, squares) / (p.n - 2);
    double r = 0;
    if (weights == nullptr)
    {
        const double product = s.sxx * s.syy;
        r = product == 0 ? 0 : s.sxy / std::sqrt(product);
    }
    else
        r = s.sxy / std::sqrt(s.syy * s.sxx); // not a number when all usable y are equal

    result[kLinearFitStatus] = 0;
    result[kLinearFitError] = std::sqrt(s2);
    result[kLinearFitSlope] = m;
    result[kLinearFitIntercept] = b;
    result[kLinearFitStartX] = p.xmin;
    result[kLinearFitStartY] = m * p.xmin + b;
    result[kLinearFitEndX] = p.xmax;
    result[kLinearFitEndY] = m * p.xmax + b;
    result[kLinearFitCorrelation] = r;
    // n·s²/D and Sxx·s²/D of the raw sums, D = n·Sxx - Sx², written with the centred sums.
    result[kLinearFitSlopeUncertainty] = std::sqrt(s2 / s.sxx);
    result[kLinearFitInterceptUncertainty] = std::sqrt(s2 * (1 / p.w + xbar * xbar / s.sxx));
}

} // namespace

void linear_fit(const double* x, const double* y, const double* weights, uint64_t count, bool verbose,
                double* result)
{
    if (weights == nullptr)
        fitLine<Unweighted>(x, y, weights, count, verbose, result);
    else
        fitLine<Weighted>(x, y, weights, count, verbose, result);
}
