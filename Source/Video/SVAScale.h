#pragma once

#include "Base/QBXTypes.h"

// The real length of the scale line drawn on a movie or picture and its units, as the scale dialog edits
// them; the distance is never negative after OK.
struct SVAScale
{
    double m_fDistance = 1.0;
    cppstring m_sUnits;
};
