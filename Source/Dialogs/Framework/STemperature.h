#pragma once

#include <cstdint>

// The air temperature the motion detector assumes, as its dialog edits it; the unit as the preferences
// keep it (0 Celsius, 1 Fahrenheit, 2 Kelvin).
struct STemperature
{
    double m_fValue = 20.0;
    uint32_t m_nUnit = 0;
};
