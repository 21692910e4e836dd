/*
 * Checks that both catalogue look-ups give a path in the folder named by TALLYSCOPE_RESOURCES and
 * return whether the file is there.
 */
#include "FileFormat/GFileRef.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

class ZIDISensorMapLinuxTest : public TallyscopeTest
{
};

TEST_F(ZIDISensorMapLinuxTest, CatalogueFilesAreLookedForInTheResourceFolder)
{
    const StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", TempFolder());
    WriteFileBytes(TempFile("sensormapextensions.xml"), "x");
    const struct
    {
        bool (*m_pLookUp)(GFileRef*);
        const wchar_t* m_pName;
        bool m_bExists;
    } kCases[] = {
        {&ZIDISensorMap::OSGetMasterSensorMapFileRef, L"sensormap.xml", false},
        {&ZIDISensorMap::OSGetSensorMapExtensionsFileRef, L"sensormapextensions.xml", true},
    };
    for (const auto& c : kCases)
    {
        GFileRef file;
        EXPECT_EQ(c.m_pLookUp(&file), c.m_bExists) << c.m_bExists;
        // The path is filled in even when the look-up returns false, as it does for sensormap.xml,
        // which is not written here.
        EXPECT_EQ(file.GetFilePath(), TempPath(c.m_pName));
    }
}
