// Column transforms: every n-th valid cell, and gaps filled by linear interpolation.
#include "Formula/GMathEngine.h"

#include "Base/GUtils.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <cmath>

using namespace MathArguments;

// The result keeps the length of the input, with NaN in the cells left out. For 5, NaN, 7, 8, 9
// with start 2 and step 2 it is NaN, NaN, 7, NaN, 9.
GTreeValue GMathEngine::tv_subset(const GTreeValue& values, const GTreeValue& start, const GTreeValue& step)
{
    constexpr const wchar_t* kName = L"IDSX_subset";
    if (!IsColumn(values))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", kName);
    // Written as a negated equality so that a NaN start is rejected as well.
    if (!start.m_bIsNumber || !(std::floor(start.m_fNumber) == start.m_fNumber))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"IDSX_SECOND_NUM", kName);
    if (!step.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_THIRD", kName);
    // The start counts from 1 whatever its sign; a step below 1 (or NaN) keeps every cell.
    uint64_t nNext = GUtils::ConvertRealToSizeT(std::floor(std::fabs(start.m_fNumber) - 1.0));
    // Sign and fraction are dropped, so -2.7 steps by 2. A step of 0 would leave nNext behind the
    // count after one hit.
    const uint64_t nStep =
        std::max<uint64_t>(1, GUtils::ConvertRealToSizeT(std::floor(std::fabs(step.m_fNumber))));
    std::vector<double> vOut(values.m_vNumbers.size(), kNaN);
    uint64_t nValid = 0;
    for (std::size_t i = 0; i < vOut.size(); ++i)
    {
        const double v = values.m_vNumbers[i];
        if (!std::isfinite(v))
            continue;
        // Counts finite cells, not rows, so gaps do not use up steps.
        if (nValid++ == nNext)
        {
            vOut[i] = v;
            nNext += nStep;
        }
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_interpolate(const GTreeValue& values, const GTreeValue& x)
{
    if (!IsColumn(values))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", L"IDSX_interpolate");
    const std::vector<double>& y = values.m_vNumbers;
    std::vector<std::size_t> vValidRows;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (std::isfinite(y[i]))
            vValidRows.push_back(i);
    // Without a valid cell the result is a single NaN, not a column.
    if (vValidRows.empty())
        return GTreeValue(kNaN);
    // Starting from a copy leaves the cells before the first valid row as they were.
    std::vector<double> vOut = y;
    const std::size_t nLast = vValidRows.back();
    // Rows after the last valid one repeat its value.
    std::fill(vOut.begin() + static_cast<std::ptrdiff_t>(nLast) + 1, vOut.end(), y[nLast]);
    // The same column twice, or two values that are no column: interpolate by row position.
    const bool bByRow = x.m_nSourceColumnID == values.m_nSourceColumnID;
    const std::vector<double>& vX = x.m_vNumbers;
    for (std::size_t j = 1; j < vValidRows.size(); ++j)
    {
        const std::size_t s = vValidRows[j - 1];
        const std::size_t e = vValidRows[j];
        if (e - s < 2)
            continue;
        // Rows only grow from here, so no later gap has its X value either.
        if (!bByRow && e >= vX.size())
            break;
        for (std::size_t k = 1; k < e - s; ++k)
        {
            const double fRise = y[e] - y[s];
            // By row, 2, NaN, NaN, 8 has a rise of 6 over 3 rows and becomes 2, 4, 6, 8. With X
            // values 0, 1, 2, 10 the first gap is 6 * 1 / 10 + 2 = 2.6.
            vOut[s + k] = bByRow ? fRise * static_cast<double>(k) / static_cast<double>(e - s) + y[s]
                                 : fRise * (vX[s + k] - vX[s]) / (vX[e] - vX[s]) + y[s];
        }
    }
    return GTreeValue(std::move(vOut));
}
