// One piece of a user-defined equation as the parser classifies it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

typedef int32_t TokenType;

enum : TokenType
{
    kTokenUnknown = 0,     // a number where no number may start (an error)
    kTokenNumber = 1,      // a finite number
    kTokenConstant = 2,    // a named constant
    kTokenCoefficient = 3, // a coefficient, the variable or an internal coefficient
    kTokenOperator = 4,    // an operator or function of the operator table
};

struct Token
{
    TokenType type = kTokenUnknown;
    int32_t position = 0; // running number in the tokenizer's order
    std::string text;     // the characters of the equation it stands for
    std::string name;     // the normalised name used for look-ups
    double value = std::numeric_limits<double>::quiet_NaN();
    int32_t constantType = -1;

    // 'NUMBER 2 2 [0]', 'OPERATOR * [1]'.
    std::string toString() const;
};
