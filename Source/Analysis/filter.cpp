/*
 * Smooths or differentiates sampled points, and runs recursive low, high, band-pass and band-stop
 * filters over plain sample arrays. The smoothing path drops non-finite points, sorts the rest by
 * x, filters that compact copy, then undoes both steps so that output[i] belongs to input point i.
 * Savitzky-Golay also cuts the sorted points into runs of nearly constant spacing and solves a
 * small linear system for each window position. The recursive path computes a 2-pole section
 * first, then applies it directly or transforms it into a 4-pole band filter. No state outlives a
 * call.
 */
#include "Analysis/filter.h"

#include "Analysis/utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr double kPi = std::numbers::pi;

// Points on each side of the centre. Windows 4 and 5 both give 2, so an even window acts as the
// next odd one; a negative window gives 0, the point alone.
int64_t halfWindow(int32_t window)
{
    return std::max<int64_t>(0, window / 2);
}

} // namespace

// Keeps the input order, and the compact arrays need room for count values because every point may
// survive.
uint64_t cleanup(const double* x, const double* y, double* compactX, double* compactY, uint64_t count)
{
    uint64_t m = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (std::isfinite(x[i]) && std::isfinite(y[i]))
        {
            compactX[m] = x[i];
            compactY[m] = y[i];
            ++m;
        }
    }
    return m;
}

// Repeats the finite test of cleanup on the same x and y, so the next unused result belongs to the
// next valid point. The two tests must stay identical, or results shift onto wrong points.
void fixup(const double* x, const double* y, uint64_t count, const double* results, double* output)
{
    uint64_t next = 0;
    for (uint64_t i = 0; i < count; ++i)
        output[i] = std::isfinite(x[i]) && std::isfinite(y[i]) ? results[next++] : NAN;
}

bool deltaClose(double a, double b)
{
    // The comparison is strict and relative to b: for b = 0.5 the difference must stay below
    // 0.005. With b = 0 or a NaN it is false.
    return std::fabs(a - b) < std::fabs(b / 100);
}

// Each point becomes the weighted mean of the finite points in its window (cut short at the ends);
// weightOf(h, distance) gives a neighbour's weight.
template <typename WeightOf>
void windowAverage(const double* y, uint64_t count, double* output, int32_t window, WeightOf weightOf)
{
    const int64_t h = halfWindow(window);
    const auto m = static_cast<int64_t>(count);
    for (int64_t i = 0; i < m; ++i)
    {
        double sum = 0;
        double weights = 0;
        for (int64_t j = std::max<int64_t>(0, i - h); j <= std::min(i + h, m - 1); ++j)
        {
            if (std::isfinite(y[j]))
            {
                const double w = weightOf(h, std::llabs(i - j));
                sum += w * y[j];
                weights += w;
            }
        }
        // The sum is divided by the weights actually used, so shortened windows and skipped points
        // do not pull the mean towards 0. A window without a finite point gives NaN.
        output[i] = weights > 0 ? sum / weights : NAN;
    }
}

int32_t average(const double*, const double* y, uint64_t count, double* output, int32_t window, bool)
{
    windowAverage(y, count, output, window, [](int64_t, int64_t) { return 1.0; });
    return 0;
}

int32_t weightedAverage(const double*, const double* y, uint64_t count, double* output, int32_t window, bool)
{
    // Weights fall linearly from the centre. Window 5 has h = 2 and weights 1, 2, 3, 2, 1; at the
    // first point only 3, 2, 1 remain, divided by 6.
    windowAverage(y, count, output, window,
                  [](int64_t h, int64_t nDistance) { return static_cast<double>(h + 1 - nDistance); });
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Savitzky-Golay

void sg_luDecomposition(double a[kSGMaxMatrix][kSGMaxMatrix], int n, SGPivots& pivots)
{
    constexpr double kTiny = 1e-30;
    double scale[kSGMaxMatrix];
    for (int i = 0; i < n; ++i)
    {
        double largest = 0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(a[i][j]));
        // Pivots are compared relative to the largest entry of their row, as the power sums in the
        // matrix differ widely in size. An all-zero row takes 1 to avoid dividing by 0.
        scale[i] = largest == 0 ? 1 : 1 / largest;
    }
    for (int j = 0; j < n; ++j)
    {
        for (int i = 0; i < j; ++i)
        {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double largest = 0;
        int pivot = j;
        for (int i = j; i < n; ++i)
        {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double merit = scale[i] * std::fabs(sum);
            if (merit >= largest)
            {
                largest = merit;
                pivot = i;
            }
        }
        if (pivot != j)
        {
            for (int k = 0; k < n; ++k)
                std::swap(a[pivot][k], a[j][k]);
            // Only the lower row's scale has to follow the exchange; row j is finished and its
            // scale is not read again.
            scale[pivot] = scale[j];
        }
        // Records the exchange made at step j, not a final permutation, so back substitution must
        // replay the entries in ascending order.
        pivots.index[j] = pivot;
        // A zero pivot becomes a tiny number, so the divisions here and in back substitution do
        // not divide by 0.
        if (a[j][j] == 0)
            a[j][j] = kTiny;
        if (j != n - 1)
        {
            const double inverse = 1 / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= inverse;
        }
    }
}

// Solves the factored system and overwrites b with the solution: forward through L while replaying
// the row exchanges, then backward through U.
void sg_luBackSubstitution(double a[kSGMaxMatrix][kSGMaxMatrix], int n, const SGPivots& pivots, double* b)
{
    int first = -1;
    for (int i = 0; i < n; ++i)
    {
        const int p = pivots.index[i];
        double sum = b[p];
        b[p] = b[i];
        // Until the first nonzero value turns up there is nothing to subtract. This shortens the
        // work for the unit vector that sg_findCoefficients passes.
        if (first >= 0)
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        else if (sum != 0)
            first = i;
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i)
    {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

// Solves the normal equations of a polynomial fit at unit spacing. For nl = nr = 2, m = 2, ld = 0
// the solution is b = 17/35, 0, -1/7, and the coefficients become -3, 12, 17, 12, -3, each over
// 35.
void sg_findCoefficients(double* c, int np, int nl, int nr, int m, int ld)
{
    // A fit needs more points than its order, and m up to 9 keeps m + 1 within kSGMaxMatrix. Other
    // requests yield zeros, or a lone 1 for a single-point window, which passes the sample
    // through.
    if (ld < 0 || ld > m || nl < 0 || nr < 0 || nl + nr + 1 != np || m >= np || m > 9)
    {
        std::fill(c, c + std::max(np, 0), 0.0);
        if (np == 1)
            c[0] = 1;
        return;
    }
    const int size = m + 1;
    double a[kSGMaxMatrix][kSGMaxMatrix] = {};
    for (int i = 0; i < size; ++i)
    {
        for (int j = 0; j < size; ++j)
        {
            double sum = 0;
            for (int k = -nl; k <= nr; ++k)
                sum += (i + j == 0) ? 1.0 : std::pow(static_cast<double>(k), i + j);
            a[i][j] = sum;
        }
    }
    SGPivots pivots{};
    sg_luDecomposition(a, size, pivots);
    double b[kSGMaxMatrix] = {};
    // The unit vector selects the fitted polynomial's coefficient of power ld, so one solve serves
    // the whole window.
    b[ld] = 1;
    sg_luBackSubstitution(a, size, pivots, b);
    for (int k = -nl; k <= nr; ++k)
    {
        double sum = 0;
        double power = 1;
        for (int j = 0; j < size; ++j)
        {
            sum += b[j] * power;
            power *= k;
        }
        c[k + nl] = sum;
    }
}

int32_t sg_regionFit(const double* x, const double* y, uint64_t n, double* output, uint64_t& position,
                     int32_t window, int32_t order, int32_t derivativeOrder)
{
    const auto count = static_cast<int64_t>(n);
    double* out = output + position;
    // Advances even when the run is filled with NaN, so the next run still lands in its own place.
    position += n;
    if (window < 2 || order >= count)
    {
        std::fill(out, out + count, NAN);
        return 0;
    }
    int64_t d = std::min<int64_t>(count, window);
    if (d % 2 == 0)
        --d;
    // The window is widened to an odd length of at least order + 2, leaving the fit something to
    // smooth: order 2 with window 3 uses 5 points.
    if (d < order + 2)
    {
        d = order + 2;
        if (d % 2 == 0)
            ++d;
    }
    // A run shorter than that window still fits its order over the longest odd window it holds.
    if (d > count)
        d = count % 2 == 0 ? count - 1 : count;
    // Reached by short runs: 4 points with order 3 shrink the window to 3, too few for a cubic.
    if (d <= order)
    {
        std::fill(out, out + count, NAN);
        return 0;
    }
    const int64_t h = (d - 1) / 2;
    const int np = static_cast<int>(d);
    std::vector<double> coefficients(np);
    int lastLeft = -1;
    for (int64_t i = 0; i < count; ++i)
    {
        int64_t left; // points of the window to the left of point i
        if (i < h)
            left = i;
        else if (i < count - h)
            left = h;
        else
            left = d - (count - i);
        // Coefficients depend only on the point's place in the window, so all interior points
        // share one solve.
        if (left != lastLeft)
        {
            sg_findCoefficients(coefficients.data(), np, static_cast<int>(left),
                                static_cast<int>(d - 1 - left), order, derivativeOrder);
            lastLeft = static_cast<int>(left);
        }
        double sum = 0;
        for (int64_t k = 0; k < d; ++k)
            sum += coefficients[k] * y[i - left + k];
        out[i] = sum;
    }
    if (count >= 2 && (derivativeOrder == 1 || derivativeOrder == 2))
    {
        const double delta = x[1] - x[0];
        // The coefficients assume a spacing of 1 and give the polynomial's own factor. Dividing by
        // delta squared over 2 restores both the spacing and the factor 2 of a second derivative.
        const double divisor = derivativeOrder == 1 ? delta : delta * delta / 2;
        for (int64_t i = 0; i < count; ++i)
            out[i] /= divisor;
    }
    return 0;
}

int32_t savitskyGolay(const double* x, const double* y, uint64_t count, double* output, int32_t window,
                      int32_t order, int32_t derivativeOrder)
{
    const int32_t p = std::clamp(order, 2, 6);
    uint64_t position = 0;
    uint64_t start = 0;
    while (start < count)
    {
        uint64_t end = start + 1; // one past the run
        if (start + 1 < count)
        {
            const double delta = x[start + 1] - x[start];
            // Rejects a step of 0, or one so small that its hundredth underflows and deltaClose
            // could never hold. Such a point forms a run of its own and, as p is at least 2,
            // becomes NaN.
            if (std::fabs(delta) / 100 > 0 && std::isfinite(delta))
            {
                end = start + 2;
                // Each step is compared with the run's first, so slow drift cannot accumulate. x
                // of 0, 1, 2, 5, 6, 7 splits into two runs of three points.
                while (end < count && deltaClose(x[end] - x[end - 1], delta))
                    ++end;
            }
        }
        sg_regionFit(x + start, y + start, end - start, output, position, window, p, derivativeOrder);
        start = end;
    }
    return 0;
}

int32_t QBXAnalysis_Filter(QBXAnalysis_FilterType filterType, const double* x, const double* y,
                           uint64_t count, double* output, int32_t window, int32_t polynomialOrder,
                           int32_t derivativeOrder, bool verbose)
{
    std::vector<double> cx(count);
    std::vector<double> cy(count);
    const uint64_t m = cleanup(x, y, cx.data(), cy.data(), count);
    cx.resize(m);
    cy.resize(m);
    std::vector<uint64_t> order(m);
    sort_QBXPoints(cx.data(), cy.data(), m, order.data());

    std::vector<double> sorted(m, NAN);
    switch (filterType)
    {
    case QBXAnalysis_FilterMovingAverage:
        average(cx.data(), cy.data(), m, sorted.data(), window, verbose);
        break;
    case QBXAnalysis_FilterWeightedMovingAverage:
        weightedAverage(cx.data(), cy.data(), m, sorted.data(), window, verbose);
        break;
    case QBXAnalysis_FilterSavitzkyGolay:
        savitskyGolay(cx.data(), cy.data(), m, sorted.data(), window, polynomialOrder, derivativeOrder);
        break;
    default:
        break; // no such filter: every value NaN
    }

    std::vector<double> compact(m);
    // order[i] is the place that sorted point i had before the sort, so this restores the sequence
    // fixup expects.
    for (uint64_t i = 0; i < m; ++i)
        compact[order[i]] = sorted[i];
    if (m < count)
        fixup(x, y, count, compact.data(), output);
    else
        std::copy(compact.begin(), compact.end(), output);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Chebyshev

void qbx_filter_calculate_coeffs(double& a0, double& a1, double& a2, double& b1, double& b2, bool highPass,
                                 double cutoff, double ripple)
{
    double rp = -0.7071067811865476;
    double ip = 0.7071067811865475;
    if (ripple != 0)
    {
        // Ripple moves the pole pair from a circle onto an ellipse; 0 skips this and leaves a
        // Butterworth response. Ripples up to about 29.3 keep es at or below 1 and the root for kx
        // real. At 50, es is √3, the root is of -2/3 and every coefficient turns NaN.
        const double es = std::sqrt(std::pow(100 / (100 - ripple), 2) - 1);
        const double vx = 0.5 * std::log(1 / es + std::sqrt(1 / (es * es) + 1));
        double kx = 0.5 * std::log(1 / es + std::sqrt(1 / (es * es) - 1));
        kx = (std::exp(kx) + std::exp(-kx)) / 2;
        rp = rp * ((std::exp(vx) - std::exp(-vx)) / 2) / kx;
        ip = ip * ((std::exp(vx) + std::exp(-vx)) / 2) / kx;
    }
    const double t = 1.092604979687581;
    const double m = rp * rp + ip * ip;
    const double d = 4 - 4 * rp * t + m * t * t;
    const double x0 = t * t / d;
    const double x1 = 2 * t * t / d;
    const double x2 = t * t / d;
    const double y1 = (8 - 2 * m * t * t) / d;
    const double y2 = (-4 - 4 * rp * t - m * t * t) / d;

    const double w = 2 * kPi * cutoff;
    // k shifts the prototype's cut-off to the requested one. When w is 1, a cutoff near 0.159, the
    // low-pass k is 0 and the prototype passes through unchanged.
    const double k = highPass ? -std::cos(w / 2 + 0.5) / std::cos(w / 2 - 0.5)
                              : std::sin(0.5 - w / 2) / std::sin(0.5 + w / 2);
    const double dd = 1 + y1 * k - y2 * k * k;
    a0 = (x0 - x1 * k + x2 * k * k) / dd;
    a1 = (-2 * x0 * k + x1 + x1 * k * k - 2 * x2 * k) / dd;
    a2 = (x0 * k * k - x1 * k + x2) / dd;
    b1 = (2 * k + y1 + y1 * k * k - 2 * y2 * k) / dd;
    b2 = (-k * k - y1 * k + y2) / dd;
    if (highPass)
    {
        // Flipping the odd terms replaces z by -z, which mirrors the response into a high pass. It
        // must precede the gain, whose high-pass formula expects the flipped signs.
        a1 = -a1;
        b1 = -b1;
    }
    // Gain at zero frequency for a low pass, at half the sampling rate for a high pass; dividing
    // by it makes the passband gain there 1.
    const double gain = highPass ? (a0 - a1 + a2) / (1 + b1 - b2) : (a0 + a1 + a2) / (1 - b1 - b2);
    a0 /= gain;
    a1 /= gain;
    a2 /= gain;
}

void qbx_filter_apply_cheby_2pole_lowhigh(const double* input, double* output, int32_t count, bool highPass,
                                          double cutoff, double ripple)
{
    if (count <= 0)
        return;
    if (count <= 2)
    {
        std::fill(output, output + count, 0.0);
        return;
    }
    double a0, a1, a2, b1, b2;
    qbx_filter_calculate_coeffs(a0, a1, a2, b1, b2, highPass, cutoff, ripple);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0; // samples before the first are 0
    for (int32_t n = 0; n < count; ++n)
    {
        const double x0 = input[n];
        // Earlier outputs feed back, so one NaN sample makes all later outputs NaN. The sample is
        // read before output[n] is written, so both arrays may be the same.
        const double y0 = a0 * x0 + a1 * x1 + a2 * x2 + b1 * y1 + b2 * y2;
        output[n] = y0;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
    }
}

namespace
{

using Poly2 = std::array<double, 3>;
using Poly4 = std::array<double, 5>;

// Coefficients are ordered by rising power of z⁻¹, so the product of terms i and j adds to power i
// + j.
Poly4 multiply(const Poly2& a, const Poly2& b)
{
    Poly4 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i + j] += a[i] * b[j];
    return r;
}

} // namespace

void qbx_filter_apply_cheby_4pole_stoppass(const double* input, double* output, int32_t count, bool bandStop,
                                           double lowerCutoff, double upperCutoff, double ripple)
{
    if (count <= 0)
        return;
    if (count <= 3)
    {
        std::fill(output, output + count, 0.0);
        return;
    }
    double a0, a1, a2, b1, b2;
    // The prototype's cut-off of 0.125 belongs with kTanPiOver8, the tangent of half its angle
    // 2π·0.125; changing one requires changing the other.
    qbx_filter_calculate_coeffs(a0, a1, a2, b1, b2, false, 0.125, ripple);

    const double w1 = 2 * kPi * lowerCutoff;
    const double w2 = 2 * kPi * upperCutoff;
    const double alpha = std::cos((w2 + w1) / 2) / std::cos((w2 - w1) / 2);
    const double t = std::tan((w2 - w1) / 2);
    constexpr double kTanPiOver8 = 0.4142135623730951;
    Poly2 p;
    Poly2 q;
    if (bandStop)
    {
        const double k = t * kTanPiOver8;
        p = {1, -2 * alpha / (1 + k), (1 - k) / (1 + k)};
        q = {(1 - k) / (1 + k), -2 * alpha / (1 + k), 1};
    }
    else
    {
        // Equal cut-offs make t 0 and k infinite, so a band pass needs two distinct ones.
        const double k = kTanPiOver8 / t;
        p = {1, -2 * alpha * k / (1 + k), (k - 1) / (k + 1)};
        q = {(1 - k) / (1 + k), 2 * alpha * k / (1 + k), -1};
    }
    // z⁻¹ → Q/P in the prototype, both sides multiplied by P².
    const Poly4 pp = multiply(p, p);
    const Poly4 qp = multiply(q, p);
    const Poly4 qq = multiply(q, q);
    const double numeratorTerms[3] = {a0, a1, a2};
    // The recursion adds its b terms, so they are negative in the denominator polynomial; the sign
    // turns back when b is filled below.
    const double denominatorTerms[3] = {1, -b1, -b2};
    Poly4 numerator{};
    Poly4 denominator{};
    const Poly4* powers[3] = {&pp, &qp, &qq};
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 5; ++j)
        {
            numerator[j] += numeratorTerms[i] * (*powers[i])[j];
            denominator[j] += denominatorTerms[i] * (*powers[i])[j];
        }
    }
    double a[5];
    double b[5] = {0, 0, 0, 0, 0};
    // Dividing by denominator[0] leaves the current output with a factor of 1, as the recursion
    // requires.
    for (int j = 0; j < 5; ++j)
        a[j] = numerator[j] / denominator[0];
    for (int j = 1; j < 5; ++j)
        b[j] = -denominator[j] / denominator[0];

    double xs[5] = {0, 0, 0, 0, 0}; // xs[i] = x[n − i]
    double ys[5] = {0, 0, 0, 0, 0}; // ys[i] = y[n − i]
    for (int32_t n = 0; n < count; ++n)
    {
        // Shifts from the oldest entry down; the other direction would copy the newest value into
        // every place.
        for (int i = 4; i > 0; --i)
        {
            xs[i] = xs[i - 1];
            ys[i] = ys[i - 1];
        }
        xs[0] = input[n];
        double y0 = 0;
        for (int i = 0; i < 5; ++i)
            y0 += a[i] * xs[i];
        for (int i = 1; i < 5; ++i)
            y0 += b[i] * ys[i];
        ys[0] = y0;
        output[n] = y0;
    }
}
