#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Sensors/GUnitConversions.h"

bool GUnitConversions::OSGetMasterUnitConversionsFileRef(GFileRef* pFileRef)
{
    GUtils::AssertPreamble(pFileRef != nullptr, __FILE__, __func__, __LINE__, L"no file reference");
    if (pFileRef == nullptr)
        return false;
    // The resource folder is the folder of the strings files.
    pFileRef->Assign(GUtils::OSGetSupportFolder() + L"UnitConversions.xml");
    return pFileRef->OSIsFileExists();
}
