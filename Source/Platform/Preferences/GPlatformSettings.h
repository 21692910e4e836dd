#pragma once

#include <string>

// The platform layer's own settings, in the group "Platform" of the preference file: what the platform
// would keep for the program by itself (a toolbar's arrangement, debugging switches). UTF-8 texts.
class GPlatformSettings
{
public:
    GPlatformSettings() = delete;

    static constexpr const char* kGroup = "Platform";

    static bool Read(const std::string& sKey, std::string* pValue);
    // Written to the file at once; false when that failed.
    static bool Write(const std::string& sKey, const std::string& sValue);
    // "true" or "1" (any case) is true; unknown or unreadable keys are false.
    static bool BoolForKey(const std::string& sKey);
};
