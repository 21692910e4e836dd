#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// A calculated column in the handheld interface's form: a function template completed by its arguments.
struct STPCalcColumnDefinition
{
    // The template, such as "XaddA()"; empty when the equation had a shape that names none.
    cppstring functionName;
    // The columns the definition reads; the calculated-column source fills them.
    std::vector<uint64_t> columnIDs;
    // The column arguments in equation order, without their double quotes.
    std::vector<cppstring> columnNames;
    std::vector<double> coefficients;
    // The other word-like arguments, in equation order.
    std::vector<cppstring> userParameters;
};
