/*
 * Computes the functions a formula can call, on GTreeValue operands that hold either one number or
 * a list of numbers. Element-wise functions hand a small rule to the Map and Pair helpers, while
 * the others filter, fold or accumulate the list themselves. NaN stands for a missing or undefined
 * value; the list functions for sums, means and extremes skip such rows instead of failing.
 * Several functions answer an operand of the wrong kind with the value of
 * MathArguments::RejectArgument. Angle units and the smoothing width come from shared settings, so
 * the same operands can give different results when those change.
 */
#include "Formula/GMathEngine.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngineArguments.h"
#include "Formula/GTreeNode.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// NaN compares unequal even to itself, so the code below tests with std::isfinite or std::isnan
// and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A number gives a number, a list a list of the same length; text lists count as empty lists.
template <typename Rule> GTreeValue MapElements(const GTreeValue& x, Rule rule)
{
    if (x.m_bIsNumber)
        return GTreeValue(rule(x.m_fNumber));
    std::vector<double> vOut(x.m_vNumbers.size());
    for (std::size_t i = 0; i < vOut.size(); ++i)
        vOut[i] = rule(x.m_vNumbers[i]);
    return GTreeValue(std::move(vOut));
}

// Finite-only rule: NaN and infinite elements give NaN.
template <typename Rule> GTreeValue MapFinite(const GTreeValue& x, Rule rule)
{
    // The check sits outside the rule, so a rule needs to handle just its own domain. With the
    // square root, {4, infinity} gives {2, NaN}.
    return MapElements(x, [rule](double v) { return std::isfinite(v) ? rule(v) : kNaN; });
}

// Pairs a number with every element of a list and two lists over the shorter length.
template <typename Rule> GTreeValue PairElements(const GTreeValue& a, const GTreeValue& b, Rule rule)
{
    if (a.m_bIsNumber && b.m_bIsNumber)
        return GTreeValue(rule(a.m_fNumber, b.m_fNumber));
    std::vector<double> vOut;
    // The order of the operands is kept in all branches, because rules such as power and modulo
    // give another result when a and b change places.
    if (a.m_bIsNumber)
    {
        vOut.resize(b.m_vNumbers.size());
        for (std::size_t i = 0; i < vOut.size(); ++i)
            vOut[i] = rule(a.m_fNumber, b.m_vNumbers[i]);
    }
    else if (b.m_bIsNumber)
    {
        vOut.resize(a.m_vNumbers.size());
        for (std::size_t i = 0; i < vOut.size(); ++i)
            vOut[i] = rule(a.m_vNumbers[i], b.m_fNumber);
    }
    else
    {
        // Rows beyond the shorter list are dropped: {1, 2, 3} with {10, 20} gives two rows.
        vOut.resize(std::min(a.m_vNumbers.size(), b.m_vNumbers.size()));
        for (std::size_t i = 0; i < vOut.size(); ++i)
            vOut[i] = rule(a.m_vNumbers[i], b.m_vNumbers[i]);
    }
    return GTreeValue(std::move(vOut));
}
} // namespace

// ---- Angles

double GMathEngine::r_sin(double x)
{
    // std::sin is a set of overloads; the lambda passes one plain function of a double to r_trig.
    // The functions that follow use the same pattern.
    return r_trig(x, [](double v) { return std::sin(v); });
}

double GMathEngine::r_cos(double x)
{
    return r_trig(x, [](double v) { return std::cos(v); });
}

double GMathEngine::r_tan(double x)
{
    return r_trig(x, [](double v) { return std::tan(v); });
}

double GMathEngine::r_sinh(double x)
{
    return r_trig(x, [](double v) { return std::sinh(v); });
}

double GMathEngine::r_cosh(double x)
{
    return r_trig(x, [](double v) { return std::cosh(v); });
}

double GMathEngine::r_tanh(double x)
{
    return r_trig(x, [](double v) { return std::tanh(v); });
}

double GMathEngine::r_asin(double x)
{
    // Inverse functions go through r_arc_trig instead of r_trig, because here the angle is the
    // result and not the argument.
    return r_arc_trig(x, [](double v) { return std::asin(v); });
}

double GMathEngine::r_acos(double x)
{
    return r_arc_trig(x, [](double v) { return std::acos(v); });
}

double GMathEngine::r_atan(double x)
{
    return r_arc_trig(x, [](double v) { return std::atan(v); });
}

// ---- Element-wise functions

GTreeValue GMathEngine::tv_trig(const GTreeValue& x, double (*pFunction)(double))
{
    // Uses MapElements and not MapFinite, so pFunction also receives NaN and infinite elements and
    // decides their result itself.
    return MapElements(x, pFunction);
}

GTreeValue GMathEngine::tv_sqrt(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return v < 0.0 ? kNaN : std::sqrt(v); });
}

GTreeValue GMathEngine::tv_abs(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return std::fabs(v); });
}

GTreeValue GMathEngine::tv_ln(const GTreeValue& x)
{
    // Zero is excluded along with the negatives: std::log would return minus infinity for it, and
    // here it gives NaN.
    return MapFinite(x, [](double v) { return v > 0.0 ? std::log(v) : kNaN; });
}

GTreeValue GMathEngine::tv_log(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return v > 0.0 ? std::log10(v) : kNaN; });
}

GTreeValue GMathEngine::tv_exp(const GTreeValue& x)
{
    // The finite check covers the input alone. exp(1000) overflows to infinity, which functions
    // built on MapFinite then treat as missing.
    return MapFinite(x, [](double v) { return std::exp(v); });
}

GTreeValue GMathEngine::tv_ceiling(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return std::ceil(v); });
}

GTreeValue GMathEngine::tv_floor(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return std::floor(v); });
}

GTreeValue GMathEngine::tv_round(const GTreeValue& x)
{
    // Halves go up: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
    return MapFinite(x, [](double v) { return std::floor(v + 0.5); });
}

// Cuts toward zero, so -2.7 gives -2 while tv_floor gives -3.
GTreeValue GMathEngine::tv_integer(const GTreeValue& x)
{
    // Non-finite values pass through unchanged.
    return MapElements(x, [](double v) { return std::isfinite(v) ? std::trunc(v) : v; });
}

GTreeValue GMathEngine::tv_pow(const GTreeValue& base, const GTreeValue& exponent)
{
    // A square is the exact product, as the compiler makes of pow(a, 2.0) itself.
    return PairElements(base, exponent,
                        [](double a, double b)
                        {
                            // Needed before std::pow, which returns 1 for pow(1, NaN) and pow(NaN,
                            // 0) and would turn a missing value into a number.
                            if (!std::isfinite(a) || !std::isfinite(b))
                                return kNaN;
                            return b == 2.0 ? a * a : std::pow(a, b);
                        });
}

// ---- Functions of two values and of whole lists

GTreeValue GMathEngine::tv_atan2(const GTreeValue& y, const GTreeValue& x)
{
    // std::atan2 and std::atan answer in radians; the factor converts to degrees unless kbRadians
    // is set.
    const double fToDegrees = kbRadians ? 1.0 : 180.0 / 3.141592653589793;
    // Brings an operand to n rows: a number is repeated, a short list is filled with NaN. Unlike
    // PairElements, the result therefore has the longer length, and y {1, 2, 3} with the list {1}
    // for x gives NaN in the last two rows.
    auto listOf = [](const GTreeValue& v, std::size_t n)
    {
        std::vector<double> vOut = v.m_bIsNumber ? std::vector<double>(n, v.m_fNumber) : v.m_vNumbers;
        vOut.resize(n, kNaN);
        return vOut;
    };
    std::size_t n = 1;
    // A number counts as length 0 here, so the list decides. A number with an empty list makes n
    // zero and the result an empty list.
    if (!y.m_bIsNumber || !x.m_bIsNumber)
        n = std::max(y.m_bIsNumber ? 0 : y.m_vNumbers.size(), x.m_bIsNumber ? 0 : x.m_vNumbers.size());
    const std::vector<double> vY = listOf(y, n);
    const std::vector<double> vX = listOf(x, n);
    // One row gives a plain number, even when the operands were lists. std::atan2 also covers x =
    // 0, so y = 1 and x = 0 give 90 degrees.
    if (n == 1)
    {
        if (!std::isfinite(vY[0]) || !std::isfinite(vX[0]))
            return GTreeValue(kNaN);
        return GTreeValue(std::atan2(vY[0], vX[0]) * fToDegrees);
    }
    // The vector form places the angle by quadrant and has no answer on the y axis.
    std::vector<double> vOut(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double yi = vY[i];
        const double xi = vX[i];
        if (!std::isfinite(yi) || !std::isfinite(xi) || xi == 0.0)
        {
            vOut[i] = kNaN;
            continue;
        }
        const double a = std::atan(std::fabs(yi / xi));
        const double fPi = 3.141592653589793;
        // The angle a lies in the first quadrant and is moved to that of the signs. For y = 1, x =
        // -1 it is 45 degrees and becomes 180 - 45 = 135; for y = -1, x = -1 it becomes 45 - 180 =
        // -135.
        const double fAngle = xi > 0.0 ? (yi >= 0.0 ? a : -a) : (yi >= 0.0 ? fPi - a : a - fPi);
        vOut[i] = fAngle * fToDegrees;
    }
    return GTreeValue(std::move(vOut));
}

double GMathEngine::mod(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || b == 0.0)
        return kNaN;
    // The result takes the sign of b, unlike std::fmod: mod(-7, 3) is -7 - (-3 * 3) = 2, and
    // mod(7, -3) is 7 - (-3 * -3) = -2.
    return a - std::floor(a / b) * b;
}

GTreeValue GMathEngine::tv_modulo(const GTreeValue& a, const GTreeValue& b)
{
    return PairElements(a, b, [](double x, double y) { return mod(x, y); });
}

namespace
{
// Shared by tv_min2 and tv_max2: the first operand must be a list, the second may be a number or a
// list. pKey names the calling function for the rejection.
template <typename Pick>
GTreeValue PairwiseExtreme(const GTreeValue& a, const GTreeValue& b, const wchar_t* pKey, Pick pick)
{
    if (a.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", pKey);
    std::vector<double> vOut;
    if (b.m_bIsNumber)
    {
        vOut.reserve(a.m_vNumbers.size());
        // A NaN number as second operand means no limit, so finite rows pass unchanged. With two
        // lists, by contrast, a missing value on either side makes the row NaN. The minimum of {3,
        // 5} and 4 is {3, 4}.
        for (double v : a.m_vNumbers)
            vOut.push_back(!std::isfinite(v) ? kNaN : std::isnan(b.m_fNumber) ? v : pick(v, b.m_fNumber));
    }
    else
    {
        const std::size_t n = std::min(a.m_vNumbers.size(), b.m_vNumbers.size());
        vOut.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
        {
            const double u = a.m_vNumbers[i];
            const double v = b.m_vNumbers[i];
            vOut.push_back(std::isfinite(u) && std::isfinite(v) ? pick(u, v) : kNaN);
        }
    }
    return GTreeValue(std::move(vOut));
}

// Combines the finite values from left to right; with none the result is NaN.
template <typename Fold> GTreeValue FoldValid(const std::vector<double>& vValues, Fold fold)
{
    bool bAny = false;
    double fResult = kNaN;
    for (double v : vValues)
    {
        if (!std::isfinite(v))
            continue;
        // The first finite value has to seed the fold: std::min(NaN, v) returns its first
        // argument, so starting from NaN would never leave it.
        fResult = bAny ? fold(fResult, v) : v;
        bAny = true;
    }
    return GTreeValue(fResult);
}
} // namespace

GTreeValue GMathEngine::tv_min2(const GTreeValue& a, const GTreeValue& b)
{
    return PairwiseExtreme(a, b, L"IDSX_min2", [](double u, double v) { return std::min(u, v); });
}

GTreeValue GMathEngine::tv_max2(const GTreeValue& a, const GTreeValue& b)
{
    return PairwiseExtreme(a, b, L"IDSX_max2", [](double u, double v) { return std::max(u, v); });
}

// Removes missing rows, so the result can be shorter and its rows no longer line up with other
// columns. A list without finite values becomes empty.
GTreeValue GMathEngine::tv_collapse(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(std::isfinite(x.m_fNumber) ? x.m_fNumber : kNaN);
    std::vector<double> vOut;
    for (double v : x.m_vNumbers)
        if (std::isfinite(v))
            vOut.push_back(v);
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_collapseIndirect(const GTreeValue& values, const GTreeValue& mask)
{
    if (values.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST",
                                             L"IDSX_collapseIndirect");
    if (mask.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_SECOND",
                                             L"IDSX_collapseIndirect");
    std::vector<double> vOut;
    const std::size_t n = std::min(values.m_vNumbers.size(), mask.m_vNumbers.size());
    // Just the mask decides: a missing value under a finite mask row is kept. Values {1, 2, 3}
    // with mask {5, NaN, 0} give {1, 3}, since zero is a finite number.
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(mask.m_vNumbers[i]))
            vOut.push_back(values.m_vNumbers[i]);
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_sum(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(x.m_fNumber);
    std::vector<double> vOut;
    vOut.reserve(x.m_vNumbers.size());
    double fTotal = 0.0;
    // A running total with one output row per input row. A missing row repeats the total so far:
    // {1, NaN, 2} gives {1, 1, 3}, and missing rows at the start give 0.
    for (double v : x.m_vNumbers)
    {
        if (std::isfinite(v))
            fTotal += v;
        vOut.push_back(fTotal);
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_mean(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(x.m_fNumber);
    double fTotal = 0.0;
    std::size_t k = 0;
    // Missing rows count neither in the total nor in the divisor: {2, NaN, 4} has the mean 3.
    for (double v : x.m_vNumbers)
        if (std::isfinite(v))
        {
            fTotal += v;
            ++k;
        }
    return GTreeValue(k == 0 ? kNaN : fTotal / static_cast<double>(k));
}

GTreeValue GMathEngine::tv_median(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(x.m_fNumber);
    std::vector<double> vValid;
    // NaN must be removed before sorting, because it breaks the ordering std::sort requires.
    for (double v : x.m_vNumbers)
        if (std::isfinite(v))
            vValid.push_back(v);
    if (vValid.empty())
        return GTreeValue(kNaN);
    std::sort(vValid.begin(), vValid.end());
    const std::size_t k = vValid.size();
    // For an even count the two middle values are averaged: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and
    // gives 2.5.
    return GTreeValue(k % 2 == 1 ? vValid[k / 2] : (vValid[k / 2 - 1] + vValid[k / 2]) / 2.0);
}

GTreeValue GMathEngine::tv_stddev(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST",
                                             L"IDSX_stddev");
    if (x.m_vNumbers.size() < 2)
        return GTreeValue(kNaN);
    // tv_mean skips the same rows as the loop below, so the mean and the squares cover the same
    // values.
    const double fMean = tv_mean(x).m_fNumber;
    double fSquares = 0.0;
    std::size_t k = 0;
    for (double v : x.m_vNumbers)
        if (std::isfinite(v))
        {
            fSquares += (v - fMean) * (v - fMean);
            ++k;
        }
    // Divides by k - 1, the sample form, where k counts finite rows. {2, NaN, 4} has mean 3,
    // squares 2 and k = 2, which gives the root of 2.
    return GTreeValue(k < 2 ? kNaN : std::sqrt(fSquares / static_cast<double>(k - 1)));
}

GTreeValue GMathEngine::tv_min(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", L"IDSX_min");
    return FoldValid(x.m_vNumbers, [](double a, double b) { return std::min(a, b); });
}

GTreeValue GMathEngine::tv_max(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", L"IDSX_max");
    return FoldValid(x.m_vNumbers, [](double a, double b) { return std::max(a, b); });
}

GTreeValue GMathEngine::tv_numRows(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(1.0);
    // Missing rows are counted too: {1, NaN} has two rows. An empty list gives NaN, not 0.
    return GTreeValue(x.m_vNumbers.empty() ? kNaN : static_cast<double>(x.m_vNumbers.size()));
}

GTreeValue GMathEngine::tv_delta(const GTreeValue& x)
{
    if (x.m_bIsNumber || x.m_vNumbers.empty())
        return GTreeValue(kNaN);
    const std::vector<double>& v = x.m_vNumbers;
    std::vector<double> vOut(v.size(), kNaN);
    // Holds the latest finite value, so a difference reaches across a gap: {1, NaN, 4} gives {NaN,
    // NaN, 3}. The first row has nothing before it and stays NaN.
    double fReference = v[0];
    for (std::size_t i = 1; i < v.size(); ++i)
    {
        if (std::isfinite(v[i]) && std::isfinite(fReference))
            vOut[i] = v[i] - fReference;
        if (std::isfinite(v[i]))
            fReference = v[i];
    }
    return GTreeValue(std::move(vOut));
}

// A moving average over w rows, in which a row weighs less the further it lies from the row being
// smoothed. Windows keep their full width at both ends of the list by shifting inward.
GTreeValue GMathEngine::tv_smoothAve(const GTreeValue& x)
{
    if (x.m_bIsNumber)
        return GTreeValue(x.m_fNumber);
    const std::vector<double>& v = x.m_vNumbers;
    const std::size_t n = v.size();
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // The clamp to 0 comes before the cast, since a negative setting would otherwise become a huge
    // unsigned width.
    const std::size_t p = static_cast<std::size_t>(std::max<int32_t>(
        pDocument != nullptr ? pDocument->GetNumSmoothingPoints() : gSmoothingPoints[2], 0));
    // The window is never wider than the list, and an even width loses one row so that there is a
    // middle: 4 becomes 3.
    std::size_t w = std::min(n, p);
    if (w % 2 == 0 && w > 0)
        --w;
    if (n < 3 || w < 3)
    {
        // Two rows are too few for a window, so both take their mean: {1, 3} gives {2, 2}.
        if (n == 2)
            return GTreeValue(std::vector<double>(2, (v[0] + v[1]) / 2.0));
        if (n == 1)
            return GTreeValue(v);
        return GTreeValue(std::vector<double>(1, kNaN));
    }
    const std::size_t h = (w - 1) / 2;
    // A window centred on its row has these weights; the sum is taken in the same order as below, so
    // that a centred window of finite values gives the same bits either way.
    std::vector<double> vCentred(w);
    double fCentredWeights = 0.0;
    for (std::size_t k = 0; k < w; ++k)
    {
        // For w = 5 the weights are 3, 4, 5, 4, 3 and their sum is 19.
        vCentred[k] = static_cast<double>(w) - std::fabs(static_cast<double>(h) - static_cast<double>(k));
        fCentredWeights += vCentred[k];
    }
    std::vector<double> vOut(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The comparison comes first because i - h would wrap below zero. With n = 10 and w = 5,
        // rows 0 to 2 start at 0, and row 8 would start at 6 but is moved back to 5 to end on the
        // last row.
        std::size_t nStart = i <= h ? 0 : i - h;
        if (nStart + w - 1 > n - 1)
            nStart = n - w;
        // True when the window was not shifted, so row i is its middle and the prepared weights
        // apply.
        if (nStart + h == i)
        {
            const double* pWindow = v.data() + nStart;
            double fSum = 0.0;
            bool bFinite = true;
            for (std::size_t k = 0; k < w; ++k)
            {
                bFinite &= std::isfinite(pWindow[k]);
                fSum += pWindow[k] * vCentred[k];
            }
            // A missing value in the window discards this sum, and the general loop below computes
            // the row again without it.
            if (bFinite)
            {
                vOut[i] = fSum / fCentredWeights;
                continue;
            }
        }
        double fSum = 0.0;
        double fWeights = 0.0;
        for (std::size_t j = nStart; j < nStart + w; ++j)
        {
            if (!std::isfinite(v[j]))
                continue;
            // The distance is taken from row i, not from the window's middle. Row 0 with w = 5
            // gets the weights 5, 4, 3, 2, 1. As i lies inside the window, a weight is at least 1.
            const double fWeight =
                static_cast<double>(w) - std::fabs(static_cast<double>(i) - static_cast<double>(j));
            fSum += v[j] * fWeight;
            fWeights += fWeight;
        }
        // Dividing by the weights actually used makes up for skipped rows. The sum of weights is
        // zero just when the whole window is missing.
        vOut[i] = fWeights > 0.0 ? fSum / fWeights : kNaN;
    }
    return GTreeValue(std::move(vOut));
}

// Continues from the sum held in the object and stores the new state at the end, so a column can
// be added in consecutive blocks. pOut may equal pY, because a row's values are read before its
// result is written.
void GMathEngine::SIntegralSum::Add(const double* pY, const double* pX, std::size_t n, double* pOut)
{
    // A copy in registers: a write through pOut could change the members for all the compiler knows.
    SIntegralSum sum = *this;
    for (std::size_t i = 0; i < n; ++i)
        pOut[i] = sum.Next(pY[i], pX[i]);
    *this = sum;
}

namespace
{
// The running sum of y over x in vOut, which may hold y's own numbers: each row's y is read before the
// row is written.
GTreeValue IntegralInto(const double* pY, std::size_t nY, const std::vector<double>& vX,
                        std::vector<double> vOut)
{
    const std::size_t n = std::min(nY, vX.size());
    // When vOut holds y's own numbers, pY points into it. The size can only shrink here, as n is
    // at most nY, so nothing is reallocated and pY stays valid.
    vOut.resize(n);
    // Reads the first row of both lists to start the sum, so callers must have ruled out empty
    // lists.
    GMathEngine::SIntegralSum(pY[0], vX[0]).Add(pY, vX.data(), n, vOut.data());
    return GTreeValue(std::move(vOut));
}
} // namespace

GTreeValue GMathEngine::tv_integral(const GTreeValue& y, const GTreeValue& x)
{
    if (y.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST",
                                             L"IDSX_integral");
    if (x.m_bIsNumber)
        return MathArguments::RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_SECOND_NUM",
                                             L"IDSX_integral");
    if (y.m_vNumbers.empty() || x.m_vNumbers.empty())
        return GTreeValue(kNaN);
    // y is const here and has to stay intact, so the sum gets a list of its own.
    return IntegralInto(y.m_vNumbers.data(), y.m_vNumbers.size(), x.m_vNumbers,
                        std::vector<double>(y.m_vNumbers.size()));
}

GTreeValue GMathEngine::tv_integral(GTreeValue&& y, const GTreeValue& x)
{
    // Rejections and empty lists are left to the other overload, which keeps their answers in one
    // place; std::as_const makes the choice of that overload explicit.
    if (y.m_bIsNumber || x.m_bIsNumber || y.m_vNumbers.empty() || x.m_vNumbers.empty())
        return tv_integral(std::as_const(y), x);
    // A million rows need no second list: the sum takes y's place row by row.
    std::vector<double> vY = std::move(y.m_vNumbers);
    // Moving a vector hands over its buffer, so pY still points to the numbers once vY has become
    // the parameter vOut.
    const double* pY = vY.data();
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // vY.size() could see the vector already emptied by the move.
    const std::size_t nY = vY.size();
    return IntegralInto(pY, nY, x.m_vNumbers, std::move(vY));
}
