#pragma once

#include "Base/QBXTypes.h"

#include <vector>

// The record of the photogate distance dialog.
struct SSetDistance
{
    // The user name and ID name of the photogate's current calibration (its set-up).
    cppstring m_sSetupName;
    cppstring m_sCalibrationID;
    std::vector<cppstring> m_vPresets;
    double m_fDistance = 0.0;
    cppstring m_sUnits;
};
