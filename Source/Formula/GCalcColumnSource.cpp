#include "Formula/GCalcColumnSource.h"

const cppstring GCalcColumnSource::ksPrependToColumnID = L"!";
const cppstring GCalcColumnSource::ksPrependToFullColumnID = L"@";
const cppstring GCalcColumnSource::ksAppendToColumnID = L".";
const cppstring GCalcColumnSource::ksPrependToConstant = L"z";
