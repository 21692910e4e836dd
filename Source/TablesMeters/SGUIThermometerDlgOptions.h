#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The options of a thermometer; a value whose flag is clear is left as each thermometer has it.
struct SGUIThermometerDlgOptions
{
    bool m_bColumnKnown = true;
    cppstring m_sColumnName;
    std::vector<cppstring> m_vColumnNames;
    bool m_bHideNameKnown = true;
    bool m_bHideColumnName = false;
    bool m_bLogKnown = true;
    bool m_bLog = false;
    bool m_bMinKnown = true;
    double m_fMin = 0.0;
    bool m_bMaxKnown = true;
    double m_fMax = 100.0;
    // 0 none, 1 Fahrenheit, 2 Celsius.
    bool m_bSecondUnitsKnown = true;
    int32_t m_nSecondAxisUnits = 0;
    bool m_bUnitsTextKnown = true;
    cppstring m_sUnits;
};
