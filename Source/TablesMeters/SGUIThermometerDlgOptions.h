#pragma once

#include "Base/QBXTypes.h"
#include "TablesMeters/EAxisUnits.h"

#include <vector>

// The options of a thermometer. Each flag governs the values after it; a value whose flag is clear is left
// as each thermometer has it. The column names only offer the choices, and the units text is shown, never
// applied.
struct SGUIThermometerDlgOptions
{
    bool m_bColumnKnown = true;
    std::vector<cppstring> m_vColumnNames;
    cppstring m_sColumnName;
    bool m_bHideNameKnown = true;
    bool m_bHideColumnName = true;
    bool m_bLogKnown = true;
    bool m_bLog = true;
    bool m_bMinKnown = true;
    double m_fMin = 0.0;
    bool m_bMaxKnown = true;
    double m_fMax = 100.0;
    bool m_bSecondUnitsKnown = true;
    EAxisUnits m_eSecondAxisUnits = kAxisUnitsNone;
    bool m_bUnitsTextKnown = true;
    cppstring m_sUnits;
};
