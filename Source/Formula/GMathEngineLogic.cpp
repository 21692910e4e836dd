// Logical functions of columns of truth values: only exact 0 and 1 count, anything else is missing.
#include "Formula/GMathEngine.h"

#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

namespace
{
// 1 or 0 for exact truth values (negative zero counts as 0), -1 for anything else.
int TruthOf(const std::vector<double>& v, std::size_t i)
{
    // Rows past the end read as missing, which lets CombineRows walk columns of unequal length
    // without a bounds test of its own.
    if (i >= v.size())
        return -1;
    return v[i] == 1.0 ? 1 : v[i] == 0.0 ? 0 : -1;
}

template <typename Rule>
GTreeValue CombineRows(const GTreeValue& a, const GTreeValue& b, const wchar_t* pName, Rule rule)
{
    constexpr const wchar_t* kColumn = L"IDSX_ARGUMENT_SHOULD_BE_COLUMN";
    if (!IsColumn(a))
        return RejectArgument(kColumn, L"IDSX_FIRST", pName, 0.0);
    if (!IsColumn(b))
        return RejectArgument(kColumn, L"IDSX_SECOND_NUM", pName, 0.0);
    // The longer column sets the length of the result; rows that only one column has come out as
    // NaN.
    std::vector<double> vOut(std::max(a.m_vNumbers.size(), b.m_vNumbers.size()));
    for (std::size_t i = 0; i < vOut.size(); ++i)
    {
        const int p = TruthOf(a.m_vNumbers, i);
        const int q = TruthOf(b.m_vNumbers, i);
        // A missing operand decides the row before the rule is asked, even where the other operand
        // would settle it: 0 AND missing is NaN, not 0, and 1 OR missing is NaN, not 1.
        vOut[i] = p < 0 || q < 0 ? kNaN : rule(p == 1, q == 1) ? 1.0 : 0.0;
    }
    return GTreeValue(std::move(vOut));
}
} // namespace

GTreeValue GMathEngine::tv_AND(const GTreeValue& a, const GTreeValue& b)
{
    return CombineRows(a, b, L"IDSX_AND", [](bool p, bool q) { return p && q; });
}

GTreeValue GMathEngine::tv_OR(const GTreeValue& a, const GTreeValue& b)
{
    return CombineRows(a, b, L"IDSX_OR", [](bool p, bool q) { return p || q; });
}

GTreeValue GMathEngine::tv_XOR(const GTreeValue& a, const GTreeValue& b)
{
    // Both operands have already been reduced to bool, so plain inequality is the exclusive or.
    return CombineRows(a, b, L"IDSX_XOR", [](bool p, bool q) { return p != q; });
}

GTreeValue GMathEngine::tv_NOT(const GTreeValue& a)
{
    if (!IsColumn(a))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", L"IDSX_NOT", 0.0);
    std::vector<double> vOut(a.m_vNumbers.size());
    for (std::size_t i = 0; i < vOut.size(); ++i)
    {
        const int p = TruthOf(a.m_vNumbers, i);
        // The missing case has to be split off first, because -1 is also different from 1 and
        // would otherwise come out as true.
        vOut[i] = p < 0 ? kNaN : p == 1 ? 0.0 : 1.0;
    }
    return GTreeValue(std::move(vOut));
}
