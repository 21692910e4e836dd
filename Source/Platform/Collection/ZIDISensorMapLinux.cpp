/*
 * Points the caller's GFileRef at one of two sensor map files in the support folder and reports
 * whether it exists.
 */
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Sensors/ZIDISensorMap.h"

namespace
{
bool ResourceFileRef(GFileRef* pFileRef, const wchar_t* pName, const char* pFunction, int nLine)
{
    GUtils::AssertPreamble(pFileRef != nullptr, __FILE__, pFunction, nLine, L"no file reference");
    if (pFileRef == nullptr)
        return false;
    // Assigned before the existence test, so after a false answer for a missing file the reference
    // still names the expected path.
    pFileRef->Assign(GUtils::OSGetSupportFolder() + pName);
    return pFileRef->OSIsFileExists();
}
} // namespace

bool ZIDISensorMap::OSGetMasterSensorMapFileRef(GFileRef* pFileRef)
{
    return ResourceFileRef(pFileRef, L"sensormap.xml", __func__, __LINE__);
}

bool ZIDISensorMap::OSGetSensorMapExtensionsFileRef(GFileRef* pFileRef)
{
    return ResourceFileRef(pFileRef, L"sensormapextensions.xml", __func__, __LINE__);
}
