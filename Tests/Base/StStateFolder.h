#pragma once

#include "Support/Base/StEnvironmentVariable.h"

#include <string>

// Points the user's state folder (where logs and reports go) somewhere else while it lives.
class StStateFolder : public StEnvironmentVariable
{
public:
    explicit StStateFolder(const std::string& sFolder) : StEnvironmentVariable("XDG_STATE_HOME", sFolder) {}
};
