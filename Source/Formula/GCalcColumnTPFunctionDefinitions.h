#pragma once

#include "Base/QBXTypes.h"
#include "Formula/STPCalcColumnDefinition.h"

// The handheld interface's calculated-column templates, recognised in equations by a fixed table of
// regular expressions over the English function names, tried in order; the first that is found decides.
class GCalcColumnTPFunctionDefinitions
{
public:
    GCalcColumnTPFunctionDefinitions() = delete;

    // True when the equation has the shape of a template. A given definition receives the template name
    // (replacing what it held) and the arguments (appended); its column IDs are left alone.
    static bool MatchTPDefinition(const cppstring& sEquation, STPCalcColumnDefinition* pDefinition);

    // Longer equations are not matched: the regular-expression engine recurses once per character and
    // would run out of stack.
    static constexpr std::size_t kMaxEquationLength = 1000;
};

// The template names the calculated-column source completes in its own way.
extern const cppstring kTPCalcColumnFunction_stepColumnBased;
extern const cppstring kTPCalcColumnFunction_AdivX;
extern const cppstring kTPCalcColumnFunction_ScalarAccel;
