#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// A user math constant of the document, which formulas name.
struct SMathConstant
{
    cppstring m_sName;
    double m_fValue = 0.0;
    int32_t m_nPlaces = 3;
    double m_fIncrement = 1.0;
    bool m_bEditable = true;
    cppstring m_sUnits;
    // False for constants the system makes; not stored.
    bool m_bValueEditable = true;
};
