/*
 * Exercises a preference store against real files: values survive a trip through the disk, and a
 * flush that cannot write reports failure. Tests that need a writable place get a fresh temporary
 * folder, removed again in TearDown. Values are set in memory first and reach the file through
 * Flush; a second store on the same path then has to Load them, so memory alone cannot satisfy the
 * round trip.
 */
#include "Platform/Preferences/GPreferenceStore.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

class GPreferenceStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer
        // rather than a constant.
        std::string sTemplate = (fs::temp_directory_path() / "tallyscope-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_sFolder = sTemplate + "/";
    }
    void TearDown() override { fs::remove_all(m_sFolder); }

    std::string m_sFolder;
};
} // namespace

TEST_F(GPreferenceStoreTest, TextsRoundTripThroughTheFileWithTheFolderMadeForTheUser)
{
    const std::string sPath = m_sFolder + "new/Tallyscope/preferences.ini";
    GPreferenceStore store(sPath);
    std::string sReason;
    std::string sAside;
    // Neither the file nor its folder exists yet, and that still counts as read, not as damaged.
    EXPECT_EQ(store.Load(&sReason, &sAside), GPreferenceStore::ELoad::kRead);
    const std::string sTricky = "  lead\tand\nbreak \\ [x] = # \xF0\x9F\x98\x80";
    store.SetString("Application", "Key", sTricky);
    store.SetString("Application", "Gone", "1");
    store.Remove("Application", "Gone");
    ASSERT_TRUE(store.Flush());
    // owner_all is 0700: group and others get no access to the folder made by the flush.
    EXPECT_EQ(fs::status(m_sFolder + "new").permissions() & fs::perms::all, fs::perms::owner_all);

    GPreferenceStore again(sPath);
    EXPECT_EQ(again.Load(&sReason, &sAside), GPreferenceStore::ELoad::kRead);
    std::string sValue;
    ASSERT_TRUE(again.GetString("Application", "Key", &sValue));
    EXPECT_EQ(sValue, sTricky);
    EXPECT_FALSE(again.GetString("Application", "Gone", &sValue));
    EXPECT_FALSE(again.GetString("Other", "Key", &sValue));
}

TEST_F(GPreferenceStoreTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    // A file that cannot be read, in a folder where nothing can be renamed.
    GPreferenceStore store("/proc/self/mem");
    std::string sReason;
    std::string sAside;
    EXPECT_EQ(store.Load(&sReason, &sAside), GPreferenceStore::ELoad::kDamagedKept);
    EXPECT_FALSE(sReason.empty());
    EXPECT_TRUE(sAside.empty());
    // The value is accepted in memory, but after kDamagedKept the flush has to refuse it.
    store.SetString("Application", "Key", "1");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.IsWritable());
}

TEST_F(GPreferenceStoreTest, FlushFailsWhereTheFileCannotBeWritten)
{
    // A plain file stands where the path needs a folder, so creating the folder fails whatever the
    // user's rights.
    const std::string sBlocker = m_sFolder + "file";
    std::ofstream(sBlocker) << "x";
    GPreferenceStore store(sBlocker + "/preferences.ini");
    store.SetString("Application", "Key", "1");
    std::string sReason;
    EXPECT_FALSE(store.Flush(&sReason));
    EXPECT_NE(sReason.find("not a folder"), std::string::npos) << sReason;
}
