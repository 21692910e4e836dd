// The vocabulary of user-defined equations: operators and functions, and the named constants.
#pragma once

#include <cstddef>
#include <cstdint>

// Row index of the operator table.
typedef int32_t OperatorType;

enum : OperatorType
{
    kOpPlus = 0,
    kOpMinus = 1,
    kOpMultiply = 2,
    kOpDivide = 3,
    kOpPower = 4,
    kOpNegate = 5,
    kOpOpenParen = 6,
    kOpCloseParen = 7,
    kOpAsin = 8,
    kOpArcosen = 9,
    kOpArcsen = 10,
    kOpAcos = 11,
    kOpArcocos = 12,
    kOpArccos = 13,
    kOpAtan = 14,
    kOpArcotan = 15,
    kOpArctg = 16,
    kOpSinh = 17,
    kOpSenh = 18,
    kOpCosh = 19,
    kOpTanh = 20,
    kOpTgh = 21,
    kOpSin = 22,
    kOpSen = 23,
    kOpCos = 24,
    kOpTan = 25,
    kOpTg = 26,
    kOpExp = 27,
    kOpExpRussian = 28,
    kOpEsp = 29,
    kOpLog = 30,
    kOpLn = 31,
    kOpSqrt = 32,
    kOpSqrtRussian = 33,
    kOpSqrtFrench = 34,
    kOpSqrtSpanish = 35,
    kOpRadq = 36,
};

struct OperatorInfo
{
    const char* name; // as written in equations (UTF-8)
    OperatorType type;
    int32_t precedence;
    int32_t numArgs;
    bool isTrig;
    const char* derivative; // rule over the placeholders $A, $A', $B, $B'
};

constexpr size_t kOperatorCount = 37;
extern const OperatorInfo operatorInfo[kOperatorCount];

struct ConstantInfo
{
    const char* name;
    int32_t type;
    double value;
};

constexpr size_t kConstantCount = 2;
extern const ConstantInfo constantInfo[kConstantCount];

// The row's function of one argument (for localised spellings, the row of their first spelling).
OperatorType canonicalOperatorType(OperatorType type);

// True for a valid row with exactly one argument other than "negate".
bool isFunctionOperator(OperatorType type);
