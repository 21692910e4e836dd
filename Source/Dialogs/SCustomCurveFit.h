#pragma once

#include "Base/QBXTypes.h"

// The record of the custom-function dialog. In: the function-form text followed by the equation; out: the
// accepted equation written in "x".
struct SCustomCurveFit
{
    cppstring m_sEquation;
    // The name the user types the equation in: the short name of the trace's base variable.
    cppstring m_sVariable;
    cppstring m_sDescription;
};
