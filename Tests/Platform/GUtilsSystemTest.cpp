/*
 * Checks what GUtils and GUserFolders take from the running system: a package folder looked up
 * along XDG_DATA_DIRS, the default data folders, a new log file and the executable's folder. The
 * environment variables and the state folder are set by local objects, which must exist before the
 * call they steer. Tests that create files work in the fixture's temporary folder.
 */
#include "Base/GUtils.h"
#include "Base/StStateFolder.h"
#include "Base/TestRecorders.h"
#include "Platform/Base/GUserFolders.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

using GtkTest::Narrow;

class GUtilsSystemTest : public TallyscopeTest
{
};

TEST_F(GUtilsSystemTest, WebApplicationIsTheFirstDataFolderThatHoldsItsPackageFolder)
{
    fs::create_directories(TempFile("a/Quorbel"));
    // A file of the package's name is no package.
    std::ofstream(TempFile("a/Quorbel/rz101.wpkg")) << "x";
    // Both b and c hold the package as a folder, so the result shows which entry came first.
    fs::create_directories(TempFile("b/Quorbel/rz101.wpkg"));
    fs::create_directories(TempFile("c/Quorbel/rz101.wpkg"));
    // The second case also ends an entry with a slash: "c/" must still give c/Quorbel with a
    // single slash.
    const struct
    {
        std::string m_sDataDirs;
        std::string m_sExpected;
    } kCases[] = {
        {TempFile("a") + ":" + TempFile("b") + ":" + TempFile("c"), TempFile("b/Quorbel/rz101.wpkg")},
        {TempFile("c") + "/:" + TempFile("b"), TempFile("c/Quorbel/rz101.wpkg")},
        // Relative entries are ignored, even when they would lead to the package.
        {"relative/b::" + TempFile("a"), ""},
        {TempFile("a"), ""},
    };
    // Resources without the package, so that only the data folders decide.
    fs::create_directories(TempFile("no-resources"));
    StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", TempFile("no-resources/"));
    for (const auto& c : kCases)
    {
        StEnvironmentVariable dataDirs("XDG_DATA_DIRS", c.m_sDataDirs);
        EXPECT_EQ(Narrow(GUtils::OSGetWebRootForPackage(L"rz101")), c.m_sExpected) << c.m_sDataDirs;
    }
}

TEST(GUserFolders, DataFoldersDefaultToTheSharedOnes)
{
    for (const char* pValue : {"", ":"})
    {
        StEnvironmentVariable dataDirs("XDG_DATA_DIRS", pValue);
        // An empty value gives the defaults, while a lone colon is two empty entries, which are
        // dropped and leave no folder at all.
        const std::vector<std::string> vExpected =
            *pValue == '\0' ? std::vector<std::string>{"/usr/local/share/", "/usr/share/"}
                            : std::vector<std::string>{};
        EXPECT_EQ(GUserFolders::DataDirs(), vExpected) << pValue;
    }
}

TEST_F(GUtilsSystemTest, NewLogFileIsNamedByTheTimeAndStartsWithItsName)
{
    StStateFolder state(TempFolder() + "state");
    StAlertRecorder alerts;
    const std::string sPath = Narrow(GUtils::OSCreateLogFilePath());
    const std::string sFolder = TempFolder() + "state/Quorbel/";
    // A prefix test: rfind from position 0 can match just at the start. It must hold before
    // substr, which would otherwise cut out a wrong name or throw.
    ASSERT_EQ(sPath.rfind(sFolder, 0), 0u) << sPath;
    const std::string sName = sPath.substr(sFolder.size());
    // Eight date digits and six time digits, as in 20240131.142530.KX.log.
    EXPECT_TRUE(std::regex_match(sName, std::regex("20[0-9]{6}\\.[0-9]{6}\\.KX\\.log"))) << sName;
    EXPECT_EQ(ReadFileBytes(sPath), "Log file: " + sName + "\n");
    // The folder is shown to the user.
    ASSERT_EQ(alerts.m_vOpened.size(), 1u);
    EXPECT_EQ(Narrow(alerts.m_vOpened[0]), sFolder);
}

TEST(GUtilsPlatform, ExecutableFolderHoldsTheRunningProgram)
{
    const std::string sFolder = Narrow(GUtils::OSGetExecutableFolder());
    ASSERT_FALSE(sFolder.empty());
    EXPECT_EQ(sFolder.back(), '/');
    // On Linux /proc/self/exe links to the running binary; parent_path leaves off the final slash,
    // so it is added back.
    EXPECT_EQ(fs::canonical("/proc/self/exe").parent_path().string() + "/", sFolder);
    EXPECT_TRUE(GUtils::OSIsMainThread());
}
