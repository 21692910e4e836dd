/*
 * Does the element-wise arithmetic of formula values, on single numbers and on lists. Each
 * operator passes a small function object to one of two shared templates: the const overloads
 * build a fresh result, while the rvalue overloads write into the storage of an operand that is
 * about to go. Both paths must give equal results, so a change to the pairing rules belongs in
 * both templates. Addition alone looks first for two text lists and joins them instead.
 */
#include "Formula/GTreeValue.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct SAdd
{
    double operator()(double a, double b) const { return a + b; }
};
struct SSubtract
{
    double operator()(double a, double b) const { return a - b; }
};
struct SMultiply
{
    double operator()(double a, double b) const { return a * b; }
};
// A divisor of exactly zero (either sign) gives NaN rather than an infinity.
struct SDivide
{
    // The comparison also holds for -0.0, so 5 / -0.0 is NaN. A tiny divisor still divides, and 1
    // / 1e-310 overflows to infinity.
    double operator()(double a, double b) const { return b == 0.0 ? kNaN : a / b; }
};

template <typename Op> GTreeValue Combine(const GTreeValue& left, const GTreeValue& right, Op op)
{
    // Starts as the number 0 with no source column, and the operands' column ID is not carried
    // over: a computed value no longer counts as a column reference.
    GTreeValue result;
    if (left.m_bIsNumber && right.m_bIsNumber)
    {
        result.m_fNumber = op(left.m_fNumber, right.m_fNumber);
        return result;
    }
    result.m_bIsNumber = false;
    std::vector<double>& out = result.m_vNumbers;
    if (left.m_bIsNumber)
    {
        const double a = left.m_fNumber;
        out.resize(right.m_vNumbers.size());
        // The number stays on the left because subtraction and division depend on order: 10 - [1,
        // 2] gives [9, 8].
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = op(a, right.m_vNumbers[i]);
    }
    else if (right.m_bIsNumber)
    {
        const double b = right.m_fNumber;
        out.resize(left.m_vNumbers.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = op(left.m_vNumbers[i], b);
    }
    else
    {
        out.resize(std::min(left.m_vNumbers.size(), right.m_vNumbers.size()));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = op(left.m_vNumbers[i], right.m_vNumbers[i]);
    }
    return result;
}
// As Combine, reusing a list operand's storage for the result.
template <typename Op> GTreeValue CombineInPlace(GTreeValue&& left, GTreeValue&& right, Op op)
{
    // Two numbers have no list storage to reuse, so this case comes first.
    if (left.m_bIsNumber && right.m_bIsNumber)
        return GTreeValue(op(left.m_fNumber, right.m_fNumber));
    if (left.m_bIsNumber)
    {
        // Takes over the right list's buffer, which leaves that operand without its numbers; the
        // caller must not read them afterwards.
        std::vector<double> v = std::move(right.m_vNumbers);
        const double a = left.m_fNumber;
        for (double& b : v)
            b = op(a, b);
        return GTreeValue(std::move(v));
    }
    std::vector<double> v = std::move(left.m_vNumbers);
    if (right.m_bIsNumber)
    {
        const double b = right.m_fNumber;
        for (double& a : v)
            a = op(a, b);
    }
    else
    {
        // The smaller size can only shrink v, so no element without a partner is computed: [1, 2,
        // 3] + [10, 20] gives [11, 22].
        v.resize(std::min(v.size(), right.m_vNumbers.size()));
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = op(v[i], right.m_vNumbers[i]);
    }
    return GTreeValue(std::move(v));
}

GTreeValue JoinTexts(const GTreeValue& left, const GTreeValue& right)
{
    GTreeValue result;
    result.m_bIsNumber = false;
    result.m_bIsText = true;
    // Texts run to the longer length, unlike numbers: ["a", "b"] joined with ["x"] gives ["ax",
    // "b"]. The numeric list of the result stays empty.
    const std::size_t n = std::max(left.m_vTexts.size(), right.m_vTexts.size());
    result.m_vTexts.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        if (i < left.m_vTexts.size())
            result.m_vTexts[i] = left.m_vTexts[i];
        if (i < right.m_vTexts.size())
            result.m_vTexts[i] += right.m_vTexts[i];
    }
    return result;
}

} // namespace

// Chosen only when both operands are temporaries or moved; if either is a plain variable, the
// const overload runs. Texts are copied even here, since JoinTexts takes const references.
GTreeValue GTreeValue::operator+(GTreeValue&& right) &&
{
    if (IsTextList() && right.IsTextList())
        return JoinTexts(*this, right);
    return CombineInPlace(std::move(*this), std::move(right), SAdd());
}

GTreeValue GTreeValue::operator-(GTreeValue&& right) &&
{
    return CombineInPlace(std::move(*this), std::move(right), SSubtract());
}

GTreeValue GTreeValue::operator*(GTreeValue&& right) &&
{
    return CombineInPlace(std::move(*this), std::move(right), SMultiply());
}

GTreeValue GTreeValue::operator/(GTreeValue&& right) &&
{
    return CombineInPlace(std::move(*this), std::move(right), SDivide());
}

GTreeValue GTreeValue::operator+(const GTreeValue& right) const&
{
    if (IsTextList() && right.IsTextList())
        return JoinTexts(*this, right);
    return Combine(*this, right, SAdd());
}

GTreeValue GTreeValue::operator-(const GTreeValue& right) const&
{
    return Combine(*this, right, SSubtract());
}

GTreeValue GTreeValue::operator*(const GTreeValue& right) const&
{
    return Combine(*this, right, SMultiply());
}

GTreeValue GTreeValue::operator/(const GTreeValue& right) const&
{
    return Combine(*this, right, SDivide());
}
