#pragma once

#include "Base/QBXTypes.h"

// The question whether any equation uses a user parameter; each source that does sets the flag.
struct SMathConstantUse
{
    cppstring m_sName;
    bool m_bUsed = false;
};
