#pragma once

#include "Base/GTimeUtils.h"

// The counting interval of a radiation sensor, as its dialog edits it.
struct SRadiationInterval
{
    double m_fValue = 5.0;
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
};
