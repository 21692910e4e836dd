#pragma once

#include "Base/QBXTypes.h"
#include "Formula/GTreeValue.h"

#include <cstdint>
#include <limits>
#include <vector>

// What the formula functions share: the message of a rejected argument, the limit on the rows a result
// may ask for, and the spreading of values computed over kept rows back onto the rows they came from.
namespace MathArguments
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stores the message of a rejected argument in GTreeNode::ksError: the argument named by its ordinal,
// the function by its localised name.
void StoreArgumentError(const wchar_t* pArgumentKey, const wchar_t* pOrdinalKey,
                        const cppstring& sFunctionName);

// The same with the function named by its key, returning the function's starting result.
GTreeValue RejectArgument(const wchar_t* pArgumentKey, const wchar_t* pOrdinalKey,
                          const wchar_t* pFunctionKey, double fInitial = kNaN);

// False for a result of more rows than a column may hold; such a request is an argument error naming
// the limit, so that an argument cannot make the evaluation exhaust memory.
bool IsWithinRowLimit(double fRows);
GTreeValue RejectTooManyRows(const wchar_t* pOrdinalKey, const wchar_t* pFunctionKey, double fInitial = kNaN);

// One value per kept row, each preceded by the NaN rows dropped before it; values beyond the kept rows
// are placed after the last one in order.
std::vector<double> SpreadOverRows(std::vector<double> vKeptValues, const std::vector<uint64_t>& vGaps);

inline bool IsColumn(const GTreeValue& value)
{
    return !value.m_bIsNumber;
}
} // namespace MathArguments
