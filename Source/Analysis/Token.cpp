/*
 * Renders a token as one line of text, putting the number in only when the token carries a finite
 * one.
 */
#include "Analysis/Token.h"

#include "Analysis/NodeNumber.h"

#include <cmath>

namespace
{
const char* label(TokenType type)
{
    switch (type)
    {
    case kTokenNumber:
        return "NUMBER";
    case kTokenConstant:
        return "CONSTANT";
    case kTokenCoefficient:
        return "COEFFICIENT";
    case kTokenOperator:
        return "OPERATOR";
    // Also takes kTokenUnknown; TokenType is a plain int32_t, so any other integer lands here too.
    default:
        return "UNKNOWN";
    }
}
} // namespace

std::string Token::toString() const
{
    std::string result = label(type);
    // A value never set stays NaN and is skipped.
    if (std::isfinite(value))
    {
        result += ' ';
        result += formatDouble(value);
    }
    result += ' ';
    result += name;
    result += " [";
    result += std::to_string(position);
    result += ']';
    return result;
}
