#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// One calculated column that a calibration adds.
struct SCalcColumnCalibration
{
    cppstring Name;
    cppstring ShortName;
    cppstring Units;
    // In the formula language, with function names in the user's language.
    cppstring Equation;
    double YMin = 0.0;
    double YMax = 0.0;
    bool Trace = false;
    bool LiveReadouts = true;
    bool StripChart = false;
    int32_t DecimalPlaces = 3;
    bool AutoAddDigitalMeter = false;
    bool AutoAddGauge = false;
    bool AutoAddThermometer = false;
};
