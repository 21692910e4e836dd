// Columns made rather than transformed: sequences, constants and random numbers.
#include "Formula/GMathEngine.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Formula/GMathEngineArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace MathArguments;

namespace
{
// The largest value of the platform's generator.
constexpr double kRandomMaximum = 2147483647.0;

// The k-th value of a sequence, computed directly and rounded to the places by writing it and reading
// it back; false when the text does not read back as a number.
bool RoundedSequenceValue(double fStart, double fStep, uint64_t k, uint32_t nPlaces, double* pValue)
{
    // Multiplying instead of adding the step repeatedly keeps rounding errors from piling up along
    // the sequence. With start 0, step 0.1 and k = 3 the product is 0.30000000000000004, which one
    // decimal place turns back into 0.3.
    const double fValue = static_cast<double>(k) * fStep + fStart;
    // Without decimal places the value passes unrounded, and the finite check below is not applied
    // to it.
    if (nPlaces == 0)
    {
        *pValue = fValue;
        return true;
    }
    if (!std::isfinite(fValue))
        return false;
    // The largest double has 309 digits before the point, so with sign and point there is room for
    // 89 places; beyond that to_chars reports an error and the value is refused.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), fValue, std::chars_format::fixed,
                                      static_cast<int>(nPlaces));
    if (result.ec != std::errc())
        return false;
    // to_chars writes no terminating zero, so the text is bounded by result.ptr.
    return GTextUtils::IsStringRealNumber(cppstring(buffer, result.ptr), pValue);
}

uint32_t SequencePlaces(double fStart, double fStep)
{
    // The finer of the two decides: with 1 place in the start and 2 in the step, values keep 2
    // places.
    return std::max(GUtils::GetDecimalPlacesUsed(fStart), GUtils::GetDecimalPlacesUsed(fStep));
}

// How many whole numbers from fFirst on lie below fBound.
double WholeNumbersBelow(double fFirst, double fBound)
{
    // From 1, a bound of 4 gives 3 (1, 2, 3), and so does 3.5, since 3 still lies below it. A NaN
    // bound fails the comparison and gives 0.
    return fBound > fFirst ? std::ceil(fBound - fFirst) : 0.0;
}

// The count of constant and the random functions: the whole part of a number, a column's length.
double CountOf(const GTreeValue& count)
{
    if (IsColumn(count))
        return static_cast<double>(count.m_vNumbers.size());
    return static_cast<double>(GUtils::ConvertRealToSizeT(std::floor(count.m_fNumber)));
}
} // namespace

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
    // A start row between 0 and 1 passes and simply leaves no empty rows above.
    if (!repeat.m_bIsNumber || repeat.m_fNumber <= 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"IDSX_FOURTH", kName);
    if (!gap.m_bIsNumber || gap.m_fNumber < 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"IDSX_FIFTH", kName);

    // The fourth argument is the row of the first value: the rows above it stay empty.
    const double fLeading = WholeNumbersBelow(1.0, repeat.m_fNumber);
    // A fractional gap rounds up: 2.5 gives 3 empty rows after a value.
    const double fGap = WholeNumbersBelow(0.0, gap.m_fNumber);
    const uint64_t nCount =
        count.m_bIsNumber ? GUtils::ConvertRealToSizeT(count.m_fNumber) : count.m_vNumbers.size();
    const double fCount = static_cast<double>(nCount);
    // The sizes are added up as doubles and tested before any conversion to size_t, where a huge
    // value could not be represented. The total grows one argument at a time, so the error names
    // the argument that took it over the limit.
    if (!IsWithinRowLimit(fLeading))
        return RejectTooManyRows(L"IDSX_FOURTH", kName);
    if (!IsWithinRowLimit(fLeading + fCount))
        return RejectTooManyRows(L"IDSX_THIRD", kName);
    if (!IsWithinRowLimit(fLeading + fCount * (1.0 + fGap)))
        return RejectTooManyRows(L"IDSX_FIFTH", kName);

    std::vector<double> vValues(static_cast<std::size_t>(fLeading), kNaN);
    // With 2 leading rows, 3 values and a gap of 1 this is 2 + 3 * 2 = 8 rows: the gap follows the
    // last value too.
    vValues.reserve(static_cast<std::size_t>(fLeading + fCount * (1.0 + fGap)));
    const uint32_t nPlaces = SequencePlaces(start.m_fNumber, step.m_fNumber);
    for (uint64_t k = 0; k < nCount; ++k)
    {
        double fValue = kNaN;
        // A value that cannot be rounded ends the sequence early; the rows made so far are kept.
        if (!RoundedSequenceValue(start.m_fNumber, step.m_fNumber, k, nPlaces, &fValue))
            break;
        vValues.push_back(fValue);
        vValues.insert(vValues.end(), static_cast<std::size_t>(fGap), kNaN);
    }
    return GTreeValue(std::move(vValues));
}

GTreeValue GMathEngine::tv_stepColumnBased(const GTreeValue& column, const GTreeValue& start,
                                           const GTreeValue& step, const GTreeValue& count,
                                           const GTreeValue& gap)
{
    constexpr const wchar_t* kName = L"IDSX_stepColumnBased";
    if (!IsColumn(column))
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_COLUMN", L"IDSX_FIRST", kName);
    if (!start.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_SECOND_NUM", kName);
    if (!step.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_THIRD", kName);
    if (step.m_fNumber == 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_ZERO", L"IDSX_THIRD", kName);
    if (count.m_bIsNumber && count.m_fNumber <= 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_POSITIVE", L"IDSX_FOURTH", kName);
    if (!gap.m_bIsNumber || gap.m_fNumber < 0.0)
        return RejectArgument(L"IDSX_ARGUMENT_CANNOT_BE_NEGATIVE", L"IDSX_FIFTH", kName);

    // A column as the start count counts by its length, as counts do elsewhere.
    const double fStartCount =
        IsColumn(count) ? static_cast<double>(count.m_vNumbers.size()) : count.m_fNumber;
    const uint32_t nPlaces = SequencePlaces(start.m_fNumber, step.m_fNumber);
    std::vector<double> vOut;
    vOut.reserve(column.m_vNumbers.size());
    // The start count includes the row that gets the value, hence the minus 1: for a count of 3
    // the threshold is just over 2, and the third valid cell is the first to pass it.
    double fThreshold = fStartCount - 1.0 + GUtils::kRealMin;
    double fValidCells = 0.0;
    uint64_t k = 0;
    for (double fCell : column.m_vNumbers)
    {
        // Cells that are not finite give an empty row and do not count towards the start or the
        // gap.
        if (!std::isfinite(fCell))
        {
            vOut.push_back(kNaN);
            continue;
        }
        fValidCells += 1.0;
        // A NaN threshold never lets a cell through, so a NaN start count leaves the column empty.
        if (!(fValidCells > fThreshold))
        {
            vOut.push_back(kNaN);
            continue;
        }
        double fValue = kNaN;
        // k advances with values written, not with rows, so skipped cells leave no holes in the
        // sequence. A failure here makes the result shorter than the input column.
        if (!RoundedSequenceValue(start.m_fNumber, step.m_fNumber, k++, nPlaces, &fValue))
            break;
        vOut.push_back(fValue);
        fValidCells = 0.0;
        // The gap counts the cells skipped between values, so nothing is subtracted: a gap of 2
        // puts the next value on the third valid cell from here, and a gap of 0 puts one on each
        // valid cell.
        fThreshold = gap.m_fNumber + GUtils::kRealMin;
    }
    return GTreeValue(std::move(vOut));
}

GTreeValue GMathEngine::tv_constant(const GTreeValue& value, const GTreeValue& count)
{
    constexpr const wchar_t* kName = L"IDSX_constant";
    if (!value.m_bIsNumber)
        return RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_FIRST", kName);
    const double fCount = CountOf(count);
    // Must precede the cast below, which sizes the allocation.
    if (!IsWithinRowLimit(fCount))
        return RejectTooManyRows(L"IDSX_SECOND_NUM", kName);
    return GTreeValue(std::vector<double>(static_cast<std::size_t>(fCount), value.m_fNumber));
}

namespace
{
bool IsInt32(double fValue)
{
    // Doubles hold each 32-bit integer exactly, so the comparison is right at both ends.
    return fValue >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
           fValue <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

// The checks both random functions share; false after an argument error.
bool CheckRandomArguments(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count,
                          const wchar_t* pName, bool bWholeBounds, GTreeValue* pRejected)
{
    // The order of the tests decides which error is reported when several arguments are wrong.
    // pRejected is written only on failure.
    if (!a.m_bIsNumber)
        *pRejected = RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_FIRST", pName);
    else if (!b.m_bIsNumber)
        *pRejected = RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_REAL", L"IDSX_SECOND_NUM", pName);
    // NaN fails the range test too.
    else if (bWholeBounds && !IsInt32(std::floor(a.m_fNumber)))
        *pRejected = RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"IDSX_FIRST", pName);
    else if (bWholeBounds && !IsInt32(std::floor(b.m_fNumber)))
        *pRejected = RejectArgument(L"IDSX_ARGUMENT_SHOULD_BE_INTEGER", L"IDSX_SECOND_NUM", pName);
    else if (!IsWithinRowLimit(CountOf(count)))
        *pRejected = RejectTooManyRows(L"IDSX_THIRD", pName);
    else
        return true;
    return false;
}
} // namespace

GTreeValue GMathEngine::tv_randInt(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count)
{
    GTreeValue rejected;
    if (!CheckRandomArguments(a, b, count, L"IDSX_randInt", true, &rejected))
        return rejected;
    // The range check has already passed, so these casts are defined. Bounds may come in either
    // order and both can be drawn: 4.2 and 1.7 become 4 and 1, the width is 4 and the values run
    // from 1 to 4.
    const int64_t nFirst = static_cast<int64_t>(std::floor(a.m_fNumber));
    const int64_t nSecond = static_cast<int64_t>(std::floor(b.m_fNumber));
    const int64_t nLow = std::min(nFirst, nSecond);
    // Up to 2^32 values: the width needs 64 bits.
    const int64_t nWidth = std::max(nFirst, nSecond) - nLow + 1;
    std::vector<double> vValues(static_cast<std::size_t>(CountOf(count)));
    // std::rand keeps one state for the whole process, so draws here also move the sequence on for
    // randReal.
    for (double& fValue : vValues)
        fValue = static_cast<double>(nLow + static_cast<int64_t>(std::rand()) % nWidth);
    return GTreeValue(std::move(vValues));
}

GTreeValue GMathEngine::tv_randReal(const GTreeValue& a, const GTreeValue& b, const GTreeValue& count)
{
    GTreeValue rejected;
    if (!CheckRandomArguments(a, b, count, L"IDSX_randReal", false, &rejected))
        return rejected;
    // Bounds of 5 and 2 give a low of 2 and a span of 3; equal bounds give a span of 0 and a
    // constant column.
    const double fLow = std::min(a.m_fNumber, b.m_fNumber);
    const double fSpan = std::max(a.m_fNumber, b.m_fNumber) - fLow;
    std::vector<double> vValues(static_cast<std::size_t>(CountOf(count)));
    // The cast to double comes before the product, which keeps it out of integer arithmetic. A
    // draw of 0 gives the lower bound, and one equal to kRandomMaximum gives the upper.
    for (double& fValue : vValues)
        fValue = static_cast<double>(std::rand()) * fSpan / kRandomMaximum + fLow;
    return GTreeValue(std::move(vValues));
}
