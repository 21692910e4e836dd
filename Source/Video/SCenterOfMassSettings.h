#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// What the centre-of-mass dialog edits: one entry per series the user may choose (the three lists have
// the same length), the masses' units and places, and the linkage's name.
struct SCenterOfMassSettings
{
    std::vector<cppstring> m_vSeriesNames;
    std::vector<bool> m_vChosen;
    std::vector<double> m_vMasses;
    cppstring m_sMassUnits;
    uint64_t m_nNumPlaces = 3;
    bool m_bShowDelete = false;
    bool m_bDeleteRequested = false;
    cppstring m_sName;
};
