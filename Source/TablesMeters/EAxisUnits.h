#pragma once

#include <cstdint>

// The temperature units of a thermometer's scale; none on the second scale means it is not shown.
enum EAxisUnits : int32_t
{
    kAxisUnitsNone = 0,
    kAxisUnitsCelsius = 1,
    kAxisUnitsFahrenheit = 2,
    kAxisUnitsKelvin = 3,
};
