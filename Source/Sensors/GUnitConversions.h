#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/SUnitConversionFamily.h"

#include <vector>

class GFileRef;

// The unit conversions of "UnitConversions.xml", read once at start-up into a process-wide registry of
// families, in file order; read-only afterwards. A fault in the file ends the read: the families read
// before it stay, the one being read is dropped.
class GUnitConversions
{
public:
    GUnitConversions() = delete;

    // True when the file was read without a fault.
    static bool Initialize();
    // Lets go of the registry's equation trees; copies made earlier keep theirs.
    static void Free();
    // The displayed name, or the real name itself when the family has no entry for it.
    static cppstring GetDisplayedNameFromRealName(const cppstring& sFamily, const cppstring& sRealName);
    // The real name, or the displayed name without its leading blanks; a blank name is a programming error.
    static cppstring GetRealNameFromDisplayedName(const cppstring& sFamily, const cppstring& sDisplayedName);

    // Platform half: the file in the resource folder; false when it does not exist.
    static bool OSGetMasterUnitConversionsFileRef(GFileRef* pFileRef);

    static std::vector<SUnitConversionFamily> gvUnitConversions;
};
