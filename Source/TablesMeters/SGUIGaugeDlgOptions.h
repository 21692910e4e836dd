#pragma once

#include "Base/QBXTypes.h"

#include <vector>

// The options of a gauge; a value whose flag is clear is left as each gauge has it.
struct SGUIGaugeDlgOptions
{
    bool m_bColumnKnown = true;
    cppstring m_sColumnName;
    std::vector<cppstring> m_vColumnNames;
    bool m_bHideNameKnown = true;
    bool m_bHideColumnName = false;
    bool m_bAutoscaleKnown = true;
    bool m_bAutoscale = true;
    bool m_bLogKnown = true;
    bool m_bLog = false;
    bool m_bMinKnown = true;
    double m_fMin = 0.0;
    bool m_bMaxKnown = true;
    double m_fMax = 100.0;
};
