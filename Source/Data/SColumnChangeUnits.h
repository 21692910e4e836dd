#pragma once

#include "Data/SUnitConversion.h"

#include <cstdint>
#include <vector>

// A switch of a column to other units, by one of its sensor's unit conversions: the conversion (its
// equation text, from and to units, the parsed equation and whether axes convert by it), the display
// range of the calibration in both units and the decimal places in the new ones.
struct SColumnChangeUnits
{
    uint64_t m_nColumnID = 0;
    double m_fFromMin = 0.0;
    double m_fFromMax = 0.0;
    double m_fToMin = 0.0;
    double m_fToMax = 0.0;
    // Negative: automatic decimal places.
    int32_t m_nToDecimalPlaces = 0;
    SUnitConversion m_Conversion;
    std::vector<double> m_vParameters;

    // The value in the new units; NaN when the equation gives none.
    double Change(double fValue) const;
    // Whether the switch says how values change: by the equation's text or by its parsed form alone (a
    // map of the old display range onto the new one, as a calibration with units of its own brings).
    bool HasConversion() const
    {
        return !m_Conversion.m_sEquation.empty() || m_Conversion.m_pTree != nullptr;
    }
};
