#pragma once

#include "Base/QBXTypes.h"

// The calculated-column source. So far the texts by which its equations name columns and constants.
class GCalcColumnSource
{
public:
    // A column reference: "!" (or "@" to show the column with its data set), the column's object ID,
    // then ".".
    static const cppstring ksPrependToColumnID;
    static const cppstring ksPrependToFullColumnID;
    static const cppstring ksAppendToColumnID;
    // Its first character, followed by the position of one of the document's math constants.
    static const cppstring ksPrependToConstant;
};
