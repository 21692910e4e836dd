#pragma once

#include "Base/QBXTypes.h"

// The sensor catalogue's queries. The catalogue is not read yet, so it knows no sensor.
class ZIDISensorMap
{
public:
    ZIDISensorMap() = delete;

    // A short column name for a long one; empty when no catalogue sensor names a column so.
    static cppstring GetShortNameFromLongName(const cppstring& sLongName);
};
