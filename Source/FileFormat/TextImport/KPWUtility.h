#pragma once

#include "Base/QBXTypes.h"

class GCalcColumnSource;
class GStdObject;

// Documents of the sibling analysis application keep calculated columns as one of its built-in
// functions with input columns and coefficient texts, and curve fits as models with per-cent-prefixed
// letters ("%A*%X+%B"). These turn them into this program's equations while such a document is read.
class KPWUtility
{
public:
    KPWUtility() = delete;

    // Gives the source the equation of its sibling function, when the function has one: "#n#" takes the
    // n-th coefficient text as written, "@n@" the n-th input column's long name in double quotes. The
    // coefficients stop at the first that is no finite number; an input ID that names no column takes no
    // number. The output column is made to point at the source first.
    static void FunctionStringToKXCalcColumnEquation(GCalcColumnSource* pSource);
    // The fit equation of a sibling model: a known model's from the table, any other by the rewrite.
    static cppstring CurveFitStringToKXCustomCurveFitString(const cppstring& sModel);
    // "%X" and "%x" become "x", "%" and a letter that letter in upper case; any other "%" stays.
    static cppstring CustomCurveFitStringToKXCurveFitString(const cppstring& sModel);
    // An integral, statistics or curve-fit helper's range, narrowed to the valid values of its base
    // column where it reaches beyond them.
    static void SnugHelperSelectionRange(GStdObject* pObject);
};
