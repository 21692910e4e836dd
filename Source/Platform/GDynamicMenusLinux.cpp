// The command table's platform half: the menu file in the support folder, command numbers, usage.
#include "App/GDynamicMenus.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"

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
    if (sKey.size() == 4 && !GTextUtils::StringIsAllDigits(sKey))
    {
        uint32_t nNumber = 0;
        for (const wchar_t c : sKey)
            nNumber = (nNumber << 8) | (static_cast<uint32_t>(c) & 0xFF);
        return nNumber;
    }
    return static_cast<uint32_t>(GTextUtils::CPPStringToLong(sKey));
}

void GDynamicMenus::OSInitializeMap()
{
    // Toolbar icons come by file name ("ToolbarIconFile"), so no bitmap is mapped.
}

const wchar_t* GDynamicMenus::OSItemUsageAttribute()
{
    return kPlatformUsageAttribute;
}
