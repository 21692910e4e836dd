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

// A rejected argument: the message names the argument by its ordinal and the function by its local
// name, and the result is a NaN number.
GTreeValue RejectArgument(const wchar_t* pArgumentKey, const wchar_t* pOrdinalKey, const wchar_t* pFunctionKey)
{
    cppstring sMessage = QBXResourceStrings::StringValueForKey(pArgumentKey);
    GTextUtils::StringReplace(&sMessage, QBXResourceStrings::StringValueForKey(L"IDSX_WRONG_ARGUMENT_NUMBER_SUB"),
                              QBXResourceStrings::StringValueForKey(pOrdinalKey));
    GTextUtils::StringReplace(&sMessage, QBXResourceStrings::StringValueForKey(L"IDSX_WRONG_ARGUMENT_SUB"),
                              QBXResourceStrings::StringValueForKey(pFunctionKey));
    GTreeNode::ksError = sMessage;
    return GTreeValue(kNaN);
}

// The k-th value of a sequence, computed directly and rounded to the places by writing it and reading
// it back; false when the text does not read back as a number.
bool RoundedSequenceValue(double fStart, double fStep, uint64_t k, uint32_t nPlaces, double* pValue)
{
    const double fValue = static_cast<double>(k) * fStep + fStart;
    if (nPlaces == 0)
    {
        *pValue = fValue;
        return true;
    }
    if (!std::isfinite(fValue))
        return false;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), fValue, std::chars_format::fixed,
                                      static_cast<int>(nPlaces));
    if (result.ec != std::errc())
        return false;
    return GTextUtils::IsStringRealNumber(cppstring(buffer, result.ptr), pValue);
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

GTreeValue GMathEngine::tv_TTest(const GTreeValue&, const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return GTreeValue(0.0);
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
GTreeValue GMathEngine::tv_AND(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_OR(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_XOR(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_NOT(const GTreeValue&)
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
GTreeValue GMathEngine::tv_interpolate(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_subset(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_Value(const GTreeValue&, const GTreeValue&)
{
    return Fallback(0.0);
}
GTreeValue GMathEngine::tv_dataSets(uint64_t)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_analysis(uint64_t, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_ElectrophoresisInterpolate(uint64_t, uint64_t, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_step(const GTreeValue& start, const GTreeValue& step, const GTreeValue& count,
                                const GTreeValue& repeat, const GTreeValue& gap)
{
    constexpr const wchar_t* kName = L"IDSX_step";
    if (!start.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_FIRST", kName);
    if (!step.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_SECOND_NUM", kName);
    if (step.m_fNumber == 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_ZERO", L"IDSX_SECOND_NUM", kName);
    // The comparisons let NaN through: a NaN count gives no values, a NaN start row or gap no empty rows.
    if (count.m_bIsNumber && count.m_fNumber <= 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"IDSX_THIRD", kName);
    if (!repeat.m_bIsNumber || repeat.m_fNumber <= 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"IDSX_FOURTH", kName);
    if (!gap.m_bIsNumber || gap.m_fNumber < 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"IDSX_FIFTH", kName);

    // The fourth argument is the row of the first value: the rows above it stay empty.
    std::vector<double> vValues;
    for (double m = 1.0; m < repeat.m_fNumber; m += 1.0)
        vValues.push_back(kNaN);
    const uint64_t nCount = count.m_bIsNumber ? GUtils::ConvertRealToSizeT(count.m_fNumber) : count.m_vNumbers.size();
    const uint32_t nPlaces =
        std::max(GUtils::GetDecimalPlacesUsed(start.m_fNumber), GUtils::GetDecimalPlacesUsed(step.m_fNumber));
    for (uint64_t k = 0; k < nCount; ++k)
    {
        double fValue = kNaN;
        if (!RoundedSequenceValue(start.m_fNumber, step.m_fNumber, k, nPlaces, &fValue))
            break;
        vValues.push_back(fValue);
        for (double m = 0.0; m < gap.m_fNumber; m += 1.0)
            vValues.push_back(kNaN);
    }
    return GTreeValue(std::move(vValues));
}
GTreeValue GMathEngine::tv_stepColumnBased(const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                           const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_constant(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_randInt(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_randReal(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_rate(const GTreeValue&, const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_beatsPerMinute(const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                          const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                          const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_lowhighPassFilter(const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                             const GTreeValue&, bool)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_bandPassFilter(const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                          const GTreeValue&, bool)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_timeDecayFilter(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_BlockedToBlocked(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_BlockedToUnblocked(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_UnblockedToBlocked(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_UnblockedToUnblocked(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_BlockedMidTimes(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_BlockedToUnblockedMidTimes(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_UnblockedToBlockedMidTimes(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_UnblockedMidTimes(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_PendulumPeriod(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_CountEventsOverTimeX(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_CountEventsOverTimeY(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_systolic(const GTreeValue&, const GTreeValue&)
{
    return Fallback(0.0);
}
GTreeValue GMathEngine::tv_diastolic(const GTreeValue&, const GTreeValue&)
{
    return Fallback(0.0);
}
GTreeValue GMathEngine::tv_pulse(const GTreeValue&, const GTreeValue&)
{
    return Fallback(0.0);
}
GTreeValue GMathEngine::tv_meanArterialPressure(const GTreeValue&, const GTreeValue&)
{
    return Fallback(0.0);
}
GTreeValue GMathEngine::tv_Oscillations(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_OscillatoryPeaks(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_GreatCircleDistance(const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_StraightLineDistance(const GTreeValue&, const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_period(const GTreeValue&, const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                  const GTreeValue&)
{
    return Fallback();
}
GTreeValue GMathEngine::tv_amplitude(const GTreeValue&, const GTreeValue&, const GTreeValue&,
                                     const GTreeValue&, const GTreeValue&)
{
    return Fallback();
}
