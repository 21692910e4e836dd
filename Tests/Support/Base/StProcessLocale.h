#pragma once

#include "Support/Base/StEnvironmentVariable.h"

#include <optional>
#include <string>

// The process's locale made a named one while the object lives, every category as GTK sets the desktop's
// (LC_ALL from LANG) at its start; then the one before. The named locales are those the build made for the
// tests (de_DE.UTF-8 and fr_FR.UTF-8, with a decimal comma, and ar_EG.UTF-8, written right to left), found
// through LOCPATH; "C" is always there.
// A locale that cannot be set fails the test at once rather than letting it pass under another.
class StProcessLocale
{
public:
    explicit StProcessLocale(const char* pName);
    ~StProcessLocale();
    StProcessLocale(const StProcessLocale&) = delete;
    StProcessLocale& operator=(const StProcessLocale&) = delete;

    // What the C library now writes for 1.5 with "%g": "1,5" under a decimal-comma locale.
    static std::string OneAndAHalf();

private:
    // Given back before the locale before, which may be one of the machine's.
    std::optional<StEnvironmentVariable> m_Path;
    std::string m_sPrevious;
};
