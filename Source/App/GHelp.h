#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <map>

// A help topic, asked for by number.
enum EHelpPage : int32_t
{
    kHelpPageNone = 29,
};

// The help pages of the help book, by topic number.
class GHelp
{
public:
    GHelp() = delete;

    // Fills the map once; true.
    static bool InitHelp();

    // The page's file name by topic number.
    static std::map<EHelpPage, cppstring> gHTMLPageNames;
};
