#pragma once

#include "Base/QBXTypes.h"
#include "Data/SUnitConversion.h"

#include <vector>

// One family of the unit-conversion file: the conversions of one kind of quantity and the names its units
// menus show in place of some unit names (both lists always of one length).
struct SUnitConversionFamily
{
    cppstring m_sName;
    std::vector<SUnitConversion> m_vConversions;
    std::vector<cppstring> m_vRealUnitNames;
    std::vector<cppstring> m_vDisplayedNames;
    bool m_bUseForAxisConversion = true;
};
