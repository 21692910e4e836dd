// The command table's platform half: the menu file in the support folder, command numbers, usage.
#include "App/GDynamicMenus.h"

#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/MCarbonUtils.h"

namespace
{
// Entries that only make sense on another platform carry 0 here; those only this one needs carry 0 there.
constexpr const wchar_t* kPlatformUsageAttribute = L"UseLinux";
} // namespace

bool GDynamicMenus::OSGetMenuFileRef(GFileRef* pFileRef)
{
    pFileRef->Assign(GUtils::OSGetSupportFolder() + L"Menus.xml");
    return pFileRef->OSIsFileExists();
}

uint32_t GDynamicMenus::OSGetResourceIDFromKey(const cppstring& sKey)
{
    return static_cast<uint32_t>(MCarbonUtils::ConvertCharCodeToInt(sKey));
}

cppstring GDynamicMenus::OSGetKeyFromResourceID(int32_t)
{
    GSystemLog::Write(
        std::string("Trying to get a key from a menu resource ID... don't do it.. just use the key"));
    return cppstring();
}

void GDynamicMenus::OSInitializeMap()
{
    // Toolbar icons come by file name ("ToolbarIconFile"), so no bitmap is mapped.
}

const wchar_t* GDynamicMenus::OSItemUsageAttribute()
{
    return kPlatformUsageAttribute;
}
