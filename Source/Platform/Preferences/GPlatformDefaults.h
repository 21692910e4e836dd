#pragma once

#include <string>

// The platform layer's own user defaults: the preference file's group "Platform", beside the
// application's preferences. Read only; unknown or unreadable keys are false.
class GPlatformDefaults
{
public:
    GPlatformDefaults() = delete;

    static constexpr const char* kGroup = "Platform";
    // "true" or "1" (any case) is true.
    static bool BoolForKey(const std::string& sKey);
};
