#pragma once

#include "Base/QBXTypes.h"

// The header of a column: its long name, short name and units.
struct SColumnHeader
{
    cppstring m_sLongName;
    cppstring m_sShortName;
    cppstring m_sUnits;
};
