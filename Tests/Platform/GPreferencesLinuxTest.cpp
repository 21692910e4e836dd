#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Support/GtkTest.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace
{
using GtkTest::Narrow;

class GPreferencesLinuxTest : public TallyscopeTest
{
protected:
    // Written to disk, then read back from the file as a later run would.
    void Flush()
    {
        ASSERT_TRUE(Prefs()->OSFlushPreferences());
        Prefs()->OSInitializePreferences();
    }
    std::optional<cppstring> Read(const cppstring& sKey, bool* pbFlag = nullptr)
    {
        cppstring sValue = L"default";
        if (!Prefs()->OSReadPreference(&sValue, kPrefsSectionApplication, sKey, pbFlag))
        {
            EXPECT_EQ(sValue, L"default") << Narrow(sKey);
            return std::nullopt;
        }
        return sValue;
    }
};
} // namespace

TEST_F(GPreferencesLinuxTest, TextsRoundTripThroughTheKeyFileUnderTheirSectionAndName)
{
    const cppstring kTexts[] = {L"\U0001F600 \U0001D11E caf\u00E9",
                                L"",
                                L"  blanks kept  ",
                                L"a=b;c#d[e]",
                                L"line\none\ttab\\",
                                L"-12.5e3"};
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        Prefs()->OSWritePreference(kPrefsSectionApplication, L"Test" + std::to_wstring(i), kTexts[i]);
    Flush();
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ(Read(L"Test" + std::to_wstring(i)), std::optional<cppstring>(kTexts[i])) << i;
    // The group is the section's name, the key the setting's.
    EXPECT_NE(ReadFileBytes(UserFolders().PreferencesFile()).find("[Application]\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(UserFolders().PreferencesFile()).find("\nTest5=-12.5e3\n"), std::string::npos);
}

TEST_F(GPreferencesLinuxTest, KeyNeverWrittenIsFalseWithTheDefaultKeptAndTheFlagStillSet)
{
    for (bool bInitial : {false, true})
    {
        bool bFlag = bInitial;
        EXPECT_EQ(Read(L"NeverWritten", &bFlag), std::nullopt);
        EXPECT_TRUE(bFlag);
    }
    Prefs()->OSWritePreference(kPrefsSectionApplication, L"Written", L"1");
    bool bFlag = false;
    EXPECT_EQ(Read(L"Written", &bFlag), std::optional<cppstring>(L"1"));
    EXPECT_TRUE(bFlag);
}

TEST_F(GPreferencesLinuxTest, FileReferencesAreStoredAsTheirPathAndReadsAlwaysSucceed)
{
    const cppstring sPath = TempPath(L"runs/Pendel \u00FC\U0001F600.vavu");
    GFileRef written(sPath);
    Prefs()->OSWriteFileRefPreference(kPrefsSectionApplication, L"LastFile", &written);
    Prefs()->OSWriteFileRefPreference(kPrefsSectionApplication, L"Nothing", nullptr);
    Flush();
    EXPECT_EQ(Read(L"LastFile"), std::optional<cppstring>(sPath));
    EXPECT_EQ(Read(L"Nothing"), std::nullopt);

    GFileRef read(L"/before/keep.vavu");
    bool bFlag = false;
    EXPECT_TRUE(Prefs()->OSReadFileRefPreference(kPrefsSectionApplication, L"LastFile", &read, &bFlag));
    EXPECT_EQ(read.GetFilePath(), sPath);
    EXPECT_TRUE(bFlag);
    // Nothing stored, or nowhere to put it: still true, and the reference keeps its path.
    GFileRef kept(L"/before/keep.vavu");
    bFlag = false;
    EXPECT_TRUE(Prefs()->OSReadFileRefPreference(kPrefsSectionApplication, L"Missing", &kept, &bFlag));
    EXPECT_EQ(kept.GetFilePath(), L"/before/keep.vavu");
    EXPECT_TRUE(bFlag);
    EXPECT_TRUE(Prefs()->OSReadFileRefPreference(kPrefsSectionApplication, L"LastFile", nullptr, nullptr));

    // The stored text becomes the path as it is.
    GFileRef assigned(L"/before/keep.vavu");
    EXPECT_TRUE(assigned.OSAssignCFTypeRef(L"/elsewhere/other.vavu"));
    EXPECT_EQ(assigned.GetFilePath(), L"/elsewhere/other.vavu");
}

// A path keeps the bytes of a name that is not UTF-8 (a Latin-1 name from an old disk), and the file
// stays readable, so no setting is lost at the next start.
TEST_F(GPreferencesLinuxTest, PathsWhoseNamesAreNotUTF8RoundTripAndTheFileStaysReadable)
{
    StSystemLogRecorder log;
    const cppstring sLatin1 = GCodecvtUTF8::FileNameToWide("/data/caf\xE9 %41.vavu");
    const cppstring sUTF8 = L"/data/caf\u00E9 %41.vavu";
    GFileRef latin1(sLatin1);
    GFileRef utf8(sUTF8);
    Prefs()->OSWriteFileRefPreference(kPrefsSectionApplication, L"Latin1File", &latin1);
    Prefs()->OSWriteFileRefPreference(kPrefsSectionApplication, L"UTF8File", &utf8);
    Prefs()->OSWritePreference(kPrefsSectionApplication, L"Other", L"kept");
    // A text with a value that is no character is not stored, and the old one stays.
    Prefs()->OSWritePreference(kPrefsSectionApplication, L"Other",
                               cppstring(1, static_cast<wchar_t>(0xDCE9)));
    EXPECT_TRUE(log.Contains("*** Preference not stored, its text is not Unicode: Other"));
    Flush();

    const std::string sFile = ReadFileBytes(UserFolders().PreferencesFile());
    EXPECT_TRUE(g_utf8_validate(sFile.data(), static_cast<gssize>(sFile.size()), nullptr));
    // A readable name is stored as it is.
    EXPECT_NE(sFile.find("\nUTF8File=/data/caf\xC3\xA9 %41.vavu\n"), std::string::npos) << sFile;
    EXPECT_EQ(Read(L"Other"), std::optional<cppstring>(L"kept"));
    for (const auto& [pKey, sPath] : {std::pair{L"Latin1File", sLatin1}, std::pair{L"UTF8File", sUTF8}})
    {
        GFileRef read;
        EXPECT_TRUE(Prefs()->OSReadFileRefPreference(kPrefsSectionApplication, pKey, &read, nullptr));
        EXPECT_EQ(read.GetFilePath(), sPath) << Narrow(pKey);
    }
}

TEST_F(GPreferencesLinuxTest, DefaultFoldersAndStartupFile)
{
    GFileRef open;
    Prefs()->OSGetDefaultOpenFolder(&open);
    ASSERT_FALSE(open.GetFilePath().empty());
    EXPECT_EQ(open.GetFilePath().back(), L'/');
    EXPECT_TRUE(open.m_bIsFolder);
    GFileRef startup;
    Prefs()->OSGetDefaultStartupFileRef(&startup);
    ASSERT_FALSE(startup.GetFilePath().empty());
    EXPECT_NE(startup.GetFilePath().back(), L'/');
    EXPECT_EQ(startup.GetFileFolder(), open.GetFilePath());
    EXPECT_EQ(open.GetFilePath().rfind(GPreferences::OSGetApplicationDataFolderPath() + L"/", 0), 0u);
    GFileRef save;
    Prefs()->OSGetDefaultSaveFolder(&save);
    EXPECT_EQ(Narrow(save.GetFilePath()), UserFolders().Root() + "documents/");
    Prefs()->OSGetDefaultSaveFolder(nullptr);
}

// Quitting writes the preferences: a folder that cannot be written leaves the last file as it was and a
// line in the log, and asks nothing.
TEST_F(GPreferencesLinuxTest, AFailedWriteIsTracedWithThePathAndTheReasonAndThePreviousFileStays)
{
    Prefs()->m_bLargeText = false;
    Prefs()->WriteApplicationPrefs();
    const std::string sFile = UserFolders().PreferencesFile();
    const std::string sBefore = ReadFileBytes(sFile);
    ASSERT_NE(sBefore.find("\nLargeText=0\n"), std::string::npos);

    Prefs()->m_bLargeText = true;
    const std::string sFolder = sFile.substr(0, sFile.rfind('/'));
    ASSERT_EQ(chmod(sFolder.c_str(), 0500), 0);
    StTraceCapture trace;
    StAlertRecorder alerts;
    {
        StOtherUser other;
        Prefs()->WriteApplicationPrefs();
    }
    ASSERT_EQ(chmod(sFolder.c_str(), 0700), 0);
    EXPECT_EQ(trace.Count(L"*** Preferences not written to " + GtkTest::Wide(sFile) + L": "), 1u)
        << Narrow(trace.Text());
    EXPECT_EQ(trace.Count(L"Permission denied"), 1u) << "the reason";
    EXPECT_TRUE(alerts.m_vAlerts.empty());
    EXPECT_EQ(ReadFileBytes(sFile), sBefore);

    // Writable again, the next write stores what changed meanwhile.
    Prefs()->WriteApplicationPrefs();
    EXPECT_NE(ReadFileBytes(sFile).find("\nLargeText=1\n"), std::string::npos);
}
