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

// Equal x rarely make the sums cancel to exactly 0, and huge x overflow them: either way the
// line is not defined.
bool determinantUsable(double d, double xmin, double xmax)
{
    return xmin != xmax && d > 0 && std::isfinite(d);
}

} // namespace

void linear_fit(const double* x, const double* y, const double* weights, uint64_t count, bool verbose,
                double* result)
{
    int32_t n = 0;
    for (uint64_t i = 0; i < count; ++i)
        if (isIndexOk(x, y, weights, i))
            ++n;
    if (verbose)
        qbx_log("linear fit numSamples = %d", n);

    if (n < 2)
    {
        fail(result);
        return;
    }

    if (n == 2)
    {
        double px[2] = {0, 0};
        double py[2] = {0, 0};
        int found = 0;
        for (uint64_t i = 0; i < count && found < 2; ++i)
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

    double xmin = INFINITY;
    double xmax = -INFINITY;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (isIndexOk(x, y, weights, i))
        {
            xmin = std::min(xmin, x[i]);
            xmax = std::max(xmax, x[i]);
        }
    }

    double m = 0;
    double b = 0;
    double r = 0;
    double s2 = 0;
    double slopeUncertainty = 0;
    double interceptUncertainty = 0;
    const double dn = n;

    if (weights == nullptr)
    {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (uint64_t i = 0; i < count; ++i)
        {
            if (!isIndexOk(x, y, weights, i))
                continue;
            sx += x[i];
            sy += y[i];
            sxx += x[i] * x[i];
            sxy += x[i] * y[i];
        }
        const double d = dn * sxx - sx * sx;
        if (!determinantUsable(d, xmin, xmax))
        {
            fail(result);
            return;
        }
        b = (sxx * sy - sxy * sx) / d;
        m = (dn * sxy - sy * sx) / d;
        const double xbar = sx / dn;
        const double ybar = sy / dn;
        double cxy = 0, cxx = 0, cyy = 0, residuals = 0;
        for (uint64_t i = 0; i < count; ++i)
        {
            if (!isIndexOk(x, y, weights, i))
                continue;
            cxy += (x[i] - xbar) * (y[i] - ybar);
            cxx += (x[i] - xbar) * (x[i] - xbar);
            cyy += (y[i] - ybar) * (y[i] - ybar);
            const double e = y[i] - (m * x[i] + b);
            residuals += e * e;
        }
        const double product = cxx * cyy;
        r = product == 0 ? 0 : cxy / std::sqrt(product);
        s2 = residuals / (dn - 2);
        slopeUncertainty = std::sqrt(dn * s2 / d);
        interceptUncertainty = std::sqrt(sxx * s2 / d);
    }
    else
    {
        double w = 0, wx = 0, wy = 0, wxx = 0, wyy = 0, wxy = 0;
        for (uint64_t i = 0; i < count; ++i)
        {
            if (!isIndexOk(x, y, weights, i))
                continue;
            const double w2 = weights[i] * weights[i];
            w += w2;
            wx += w2 * x[i];
            wy += w2 * y[i];
            wxx += w2 * x[i] * x[i];
            wyy += w2 * y[i] * y[i];
            wxy += w2 * x[i] * y[i];
        }
        const double d = wxx * w - wx * wx;
        if (!determinantUsable(d, xmin, xmax))
        {
            fail(result);
            return;
        }
        const double numerator = w * wxy - wx * wy;
        m = numerator / d;
        b = (wxx * wy - wx * wxy) / d;
        double residuals = 0;
        for (uint64_t i = 0; i < count; ++i)
        {
            if (!isIndexOk(x, y, weights, i))
                continue;
            const double e = y[i] - (m * x[i] + b);
            residuals += weights[i] * weights[i] * e * e;
        }
        s2 = residuals / (dn - 2);
        r = numerator / std::sqrt((wyy * w - wy * wy) * d);
        slopeUncertainty = std::sqrt(w * s2 / d);
        interceptUncertainty = std::sqrt(wxx * s2 / d);
    }

    // Sums of huge y overflow as well.
    if (!std::isfinite(m) || !std::isfinite(b))
    {
        fail(result);
        return;
    }

    result[kLinearFitStatus] = 0;
    result[kLinearFitError] = std::sqrt(s2);
    result[kLinearFitSlope] = m;
    result[kLinearFitIntercept] = b;
    result[kLinearFitStartX] = xmin;
    result[kLinearFitStartY] = m * xmin + b;
    result[kLinearFitEndX] = xmax;
    result[kLinearFitEndY] = m * xmax + b;
    result[kLinearFitCorrelation] = r;
    result[kLinearFitSlopeUncertainty] = slopeUncertainty;
    result[kLinearFitInterceptUncertainty] = interceptUncertainty;
}
