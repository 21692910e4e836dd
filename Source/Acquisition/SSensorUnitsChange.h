#pragma once

#include "Base/QBXTypes.h"

class ZIDISensor;

// What message 340 changes: a sensor's displayed units, from the old to the new.
struct SSensorUnitsChange
{
    ZIDISensor* m_pSensor = nullptr;
    cppstring m_sOldUnits;
    cppstring m_sNewUnits;
};
