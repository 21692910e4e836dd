#include "Formula/GMathEngine.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GTreeNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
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
    return MapElements(x, [rule](double v) { return std::isfinite(v) ? rule(v) : kNaN; });
}

// Pairs a number with every element of a list and two lists over the shorter length.
template <typename Rule> GTreeValue PairElements(const GTreeValue& a, const GTreeValue& b, Rule rule)
{
    if (a.m_bIsNumber && b.m_bIsNumber)
        return GTreeValue(rule(a.m_fNumber, b.m_fNumber));
    std::vector<double> vOut;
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
        vOut.resize(std::min(a.m_vNumbers.size(), b.m_vNumbers.size()));
        for (std::size_t i = 0; i < vOut.size(); ++i)
            vOut[i] = rule(a.m_vNumbers[i], b.m_vNumbers[i]);
    }
    return GTreeValue(std::move(vOut));
}

// What a function whose computation is not in place yet answers.
GTreeValue Fallback(double fValue = kNaN)
{
    return GTreeValue(fValue);
}
} // namespace

// ---- Angles

double GMathEngine::r_sin(double x)
{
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
    return MapFinite(x, [](double v) { return v > 0.0 ? std::log(v) : kNaN; });
}

GTreeValue GMathEngine::tv_log(const GTreeValue& x)
{
    return MapFinite(x, [](double v) { return v > 0.0 ? std::log10(v) : kNaN; });
}

GTreeValue GMathEngine::tv_exp(const GTreeValue& x)
{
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
    return MapFinite(x, [](double v) { return std::floor(v + 0.5); });
}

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
                            if (!std::isfinite(a) || !std::isfinite(b))
                                return kNaN;
                            return b == 2.0 ? a * a : std::pow(a, b);
                        });
}

// ---- Functions that answer their fallback until their computation is built

GTreeValue GMathEngine::tv_atan2(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_modulo(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_min2(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_max2(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_collapse(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_collapseIndirect(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_sum(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_mean(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_median(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_stddev(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_min(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_max(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_numRows(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_delta(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_smoothAve(const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_integral(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_derivative(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_secondDerivative(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_derivativeTimeShift(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_secondDerivativeTimeShift(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
