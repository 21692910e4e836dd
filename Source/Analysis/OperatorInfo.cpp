/*
 * Holds the fixed tables of operators, functions and constants that equations are built from, and
 * answers questions about single operator rows. An operator's enum value is also its row index in
 * the table, so rows and enum must keep the same order, and a row put in the middle moves all
 * later ones. Each localised spelling has a row of its own, with the precedence, argument count
 * and derivative of its first spelling; canonicalOperatorType folds such rows together, so a
 * switch on its result needs one case per function.
 */
#include "Analysis/OperatorInfo.h"

// The parser replaces names in row order, so a name that contains a shorter one must come first.
const OperatorInfo operatorInfo[kOperatorCount] = {
    {"+", kOpPlus, 1, 2, false, "$A' + $B'"},
    {"-", kOpMinus, 1, 2, false, "$A' - $B'"},
    {"*", kOpMultiply, 2, 2, false, "$A' * $B + $A * $B'"},
    {"/", kOpDivide, 2, 2, false, "($A' * $B - $A * $B') / $B ^ 2"},
    {"^", kOpPower, 4, 2, false, "($A ^ $B) * ($B' * ln($A) + $B * $A' * (1 / $A)) "},
    {"negate", kOpNegate, 3, 1, false, "- $A'"},
    {"(", kOpOpenParen, 0, 0, false, ""},
    {")", kOpCloseParen, 0, 0, false, ""},
    {"asin", kOpAsin, 5, 1, true, "$A' / sqrt (1 - $A ^ 2)"},
    {"arcosen", kOpArcosen, 5, 1, true, "$A' / sqrt (1 - $A ^ 2)"},
    {"arcsen", kOpArcsen, 5, 1, true, "$A' / sqrt (1 - $A ^ 2)"},
    {"acos", kOpAcos, 5, 1, true, "- $A' / sqrt (1 - $A ^ 2)"},
    {"arcocos", kOpArcocos, 5, 1, true, "- $A' / sqrt (1 - $A ^ 2)"},
    {"arccos", kOpArccos, 5, 1, true, "- $A' / sqrt (1 - $A ^ 2)"},
    {"atan", kOpAtan, 5, 1, true, "$A' / (1 + $A^2)"},
    {"arcotan", kOpArcotan, 5, 1, true, "$A' / (1 + $A^2)"},
    {"arctg", kOpArctg, 5, 1, true, "$A' / (1 + $A^2)"},
    {"sinh", kOpSinh, 5, 1, true, "$A' * cosh ($A)"},
    {"senh", kOpSenh, 5, 1, true, "$A' * cosh ($A)"},
    {"cosh", kOpCosh, 5, 1, true, "$A' * sinh ($A)"},
    {"tanh", kOpTanh, 5, 1, true, "$A' / cosh ($A) ^ 2"},
    {"tgh", kOpTgh, 5, 1, true, "$A' / cosh ($A) ^ 2"},
    {"sin", kOpSin, 5, 1, true, "$A' * cos ($A)"},
    {"sen", kOpSen, 5, 1, true, "$A' * cos ($A)"},
    {"cos", kOpCos, 5, 1, true, "$A' * - sin ($A)"},
    {"tan", kOpTan, 5, 1, true, "$A' / cos ($A) ^ 2"},
    {"tg", kOpTg, 5, 1, true, "$A' / cos ($A) ^ 2"},
    {"exp", kOpExp, 5, 1, false, "$A' * exp ($A)"},
    {"Экспонента", kOpExpRussian, 5, 1, false, "$A' * exp ($A)"},
    {"esp", kOpEsp, 5, 1, false, "$A' * exp ($A)"},
    {"log", kOpLog, 5, 1, false, "$A' / ($A * ln (10))"},
    {"ln", kOpLn, 5, 1, false, "$A' / $A"},
    {"sqrt", kOpSqrt, 5, 1, false, "$A' / (2 * sqrt ($A))"},
    {"КвадратныйКорень", kOpSqrtRussian, 5, 1, false, "$A' / (2 * sqrt ($A))"},
    {"racinecarrée", kOpSqrtFrench, 5, 1, false, "$A' / (2 * sqrt ($A))"},
    {"raíz", kOpSqrtSpanish, 5, 1, false, "$A' / (2 * sqrt ($A))"},
    {"radq", kOpRadq, 5, 1, false, "$A' / (2 * sqrt ($A))"},
};

// Both spellings carry the same value, and type repeats the row index, as in the operator table.
const ConstantInfo constantInfo[kConstantCount] = {
    {"pi", 0, 3.141592653589793},
    {"пи", 1, 3.141592653589793},
};

// Reads no table, so a value outside the rows comes back unchanged instead of causing a bad
// access.
OperatorType canonicalOperatorType(OperatorType type)
{
    switch (type)
    {
    // A new spelling needs a case here as well as its row and enum value; without one it falls to
    // the default and counts as a function of its own.
    case kOpArcosen:
    case kOpArcsen:
        return kOpAsin;
    case kOpArcocos:
    case kOpArccos:
        return kOpAcos;
    case kOpArcotan:
    case kOpArctg:
        return kOpAtan;
    case kOpSenh:
        return kOpSinh;
    case kOpTgh:
        return kOpTanh;
    case kOpSen:
        return kOpSin;
    case kOpTg:
        return kOpTan;
    case kOpExpRussian:
    case kOpEsp:
        return kOpExp;
    case kOpSqrtRussian:
    case kOpSqrtFrench:
    case kOpSqrtSpanish:
    case kOpRadq:
        return kOpSqrt;
    default:
        return type;
    }
}

bool isFunctionOperator(OperatorType type)
{
    // The range tests come first, so type 37 is refused before the table is read. The argument
    // count then rules out the parentheses (0) and the binary operators (2).
    return type >= 0 && static_cast<size_t>(type) < kOperatorCount && type != kOpNegate &&
           operatorInfo[type].numArgs == 1;
}
