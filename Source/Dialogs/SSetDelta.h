#pragma once

#include "Base/QBXTypes.h"

// The record of the set-delta dialog: the coefficient the step belongs to, as shown, and the step.
struct SSetDelta
{
    cppstring m_sName;
    double m_fDelta = 0.1;
};
