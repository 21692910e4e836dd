/*
 * Checks the GUtils functions that tell the program who it is and where its files are: names and
 * switches from the strings files, folders from environment variables, the user name, reading text
 * files and lowering case. Tests of switches override entries in the shared tables of
 * QBXResourceStrings, and the fixture puts the keys back afterwards. Folder tests change the
 * environment through guards that restore it. The font switch is read once per process, so its
 * tests run in child processes.
 */
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "StStateFolder.h"
#include "Support/Base/BaseTest.h"
#include "TestRecorders.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace
{
// Sets an environment variable while it lives.
class StEnvironment
{
public:
    StEnvironment(const char* pName, const std::string& sValue) : m_sName(pName)
    {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // from getenv. The optional keeps "not set" apart from "set to empty", so the destructor
        // knows whether to restore or unset.
        if (const char* pOld = std::getenv(pName))
            m_sOld = pOld;
        setenv(pName, sValue.c_str(), 1);
    }
    ~StEnvironment()
    {
        if (m_sOld)
            setenv(m_sName.c_str(), m_sOld->c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }

private:
    std::string m_sName;
    std::optional<std::string> m_sOld;
};

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}

// Lets a test override or remove strings by key. The tables are static and outlive the test, so
// keys must be changed through SetString and RemoveString, which note the old index for TearDown
// to put back.
class GUtilsAppIdentityTest : public BaseTest
{
protected:
    void TearDown() override
    {
        // Keys the test changed point back at their loaded entries; removed keys come back.
        for (const auto& [sKey, nIndex] : m_mSavedIndices)
        {
            // kNotFound means the key did not exist before the test, so it is erased, not pointed
            // at an entry.
            if (nIndex == QBXResourceStrings::kNotFound)
                QBXResourceStrings::stringIndices.erase(sKey);
            else
                QBXResourceStrings::stringIndices[sKey] = nIndex;
        }
        m_mSavedIndices.clear();
        BaseTest::TearDown();
    }

    void Remember(const cppstring& sKey)
    {
        // Only the first change of a key is noted. A second SetString in the same test would
        // otherwise save the index of the first override, and TearDown would restore that.
        if (m_mSavedIndices.count(sKey) == 0)
            m_mSavedIndices[sKey] = QBXResourceStrings::GetStringIndexByKey(sKey.c_str());
    }
    // A later entry overrides a key, as a later strings file does.
    void SetString(const cppstring& sKey, const cppstring& sValue)
    {
        Remember(sKey);
        // The size before push_back is the index the new value is about to get, so this line has
        // to come first. Added values stay in stringData after the test; only the indices go back.
        QBXResourceStrings::stringIndices[sKey] = QBXResourceStrings::stringData.size();
        QBXResourceStrings::stringData.push_back(sValue);
    }
    void RemoveString(const cppstring& sKey)
    {
        Remember(sKey);
        QBXResourceStrings::stringIndices.erase(sKey);
    }

private:
    std::map<cppstring, uint64_t> m_mSavedIndices;
};

// ---- Identity

TEST_F(GUtilsAppIdentityTest, IdentityTextsComeFromTheKeysOfTheAcronym)
{
    EXPECT_EQ(GUtils::GetApplicationAcronym(), L"KX");
    EXPECT_EQ(GUtils::GetApplicationISBN(),
              QBXResourceStrings::StringValueForKey(L"IDSX_KX_APPLICATION_ISBN"));
    EXPECT_FALSE(GUtils::GetApplicationISBN().empty());
    EXPECT_EQ(GUtils::GetNativeFileExtension(), L"vavu");

    // The acronym is part of the key, here as its ending, and the new value is seen at once, so
    // the extension is not kept from the earlier call.
    SetString(L"IDSX_NATIVE_FILE_EXTENSION_KX", L"tsd");
    EXPECT_EQ(GUtils::GetNativeFileExtension(), L"tsd");
}

TEST_F(GUtilsAppIdentityTest, GetAppNameFromAppType_NamesEachKindAndApplicationForOthers)
{
    const std::pair<int32_t, const wchar_t*> kCases[] = {
        {0, L"IDSX_PM_APPLICATION_NAME"},  {1, L"IDSX_KX_APPLICATION_NO_VERSION_NAME"},
        {2, L"IDSX_PB_APPLICATION_NAME"},  {3, L"IDSX_TP_APPLICATION_NAME"},
        {4, L"IDSX_PM4_APPLICATION_NAME"},
    };
    StAlertRecorder alerts;
    for (const auto& [nType, pKey] : kCases)
    {
        const cppstring sName = GUtils::GetAppNameFromAppType(static_cast<EAppType>(nType));
        EXPECT_EQ(sName, QBXResourceStrings::StringValueForKey(pKey)) << nType;
        // Getting the key itself back would mean that the strings files hold no text for it, which
        // the comparison above would not notice.
        EXPECT_NE(sName, pKey) << "the strings files lack " << nType;
    }
    EXPECT_EQ(GUtils::GetAppNameFromAppType(kAppTypeTallyscope), L"Tallyscope");
    for (int32_t nOther : {5, 7, -1, 1000})
        EXPECT_EQ(GUtils::GetAppNameFromAppType(static_cast<EAppType>(nOther)), L"Application") << nOther;
    // Unknown types give the general name quietly, without a report.
    EXPECT_TRUE(alerts.m_vAlerts.empty());
}

TEST_F(GUtilsAppIdentityTest, GetUniqueIDString_DateTimeThenUserThenTwoNumbers)
{
    // The minute may change while the identifier is made, so the date text is taken before and
    // after, and either one may be its start.
    const cppstring sBefore = GTimeUtils::OSGetCurrentStdDateTimeText();
    const cppstring sID = GUtils::GetUniqueIDString();
    const cppstring sAfter = GTimeUtils::OSGetCurrentStdDateTimeText();

    const cppstring sStamp = sID.compare(0, sBefore.size(), sBefore) == 0 ? sBefore : sAfter;
    ASSERT_EQ(sID.compare(0, sStamp.size(), sStamp), 0) << "starts with the date and time";
    const cppstring sUser = GUtils::OSGetUserName();
    ASSERT_EQ(sID.compare(sStamp.size(), sUser.size(), sUser), 0) << "then the login name";
    const cppstring sNumbers = sID.substr(sStamp.size() + sUser.size());
    // Two numbers have at least one digit each, and nothing separates them, so only the total
    // length and the digits can be checked.
    EXPECT_GE(sNumbers.size(), 2u);
    EXPECT_TRUE(GTextUtils::StringIsAllDigits(sNumbers));

    // Two calls in a row mostly share date and user, so it is the numbers that have to make them
    // differ.
    EXPECT_NE(GUtils::GetUniqueIDString(), GUtils::GetUniqueIDString());
}

// ---- Switches from the strings files

TEST_F(GUtilsAppIdentityTest, IsIgnoreStatisticsOptions_OnlyWithSwitchOnAndSaneSettings)
{
    // The switch must be "1" exactly, the precision 0 to 9 and the decimal flag 0 or 1. One value
    // out of range turns the result to false even with the switch on: "1" with precision "10" is
    // refused.
    const struct
    {
        const wchar_t* pIgnore;
        const wchar_t* pPrecision;
        const wchar_t* pIsDecimal;
        bool bExpected;
    } kCases[] = {
        {L"1", L"3", L"1", true},    {L"1", L"0", L"0", true},   {L"1", L"9", L"1", true},
        {L"1", L"10", L"1", false},  {L"1", L"-1", L"1", false}, {L"1", L"3", L"2", false},
        {L"1", L"3", L"-1", false},  {L"0", L"3", L"1", false},  {L"2", L"3", L"1", false},
        {L"yes", L"3", L"1", false},
    };
    for (const auto& c : kCases)
    {
        SetString(L"IDSX_IGNORE_STATISTICS_OPTIONS", c.pIgnore);
        SetString(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", c.pPrecision);
        SetString(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL", c.pIsDecimal);
        EXPECT_EQ(GUtils::IsIgnoreStatisticsOptions(), c.bExpected)
            << c.pIgnore << " " << c.pPrecision << " " << c.pIsDecimal;
    }
}

TEST_F(GUtilsAppIdentityTest, IsIgnoreStatisticsOptions_FalseWhenTheSwitchIsMissing)
{
    // Both other settings are valid, so only the missing switch can be behind the false result.
    SetString(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION", L"3");
    SetString(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL", L"1");
    RemoveString(L"IDSX_IGNORE_STATISTICS_OPTIONS");
    StAlertRecorder alerts;
    EXPECT_FALSE(GUtils::IsIgnoreStatisticsOptions());
    EXPECT_FALSE(alerts.m_vAlerts.empty()) << "a missing key is reported";
}

TEST_F(GUtilsAppIdentityTest, IsIgnoreStatisticsOptions_OffAsShipped)
{
    // No string is overridden here, so this checks the value in the loaded strings files.
    EXPECT_FALSE(GUtils::IsIgnoreStatisticsOptions());
}

// The setting is read once per process, so each setting is tried in a process of its own.
TEST_F(GUtilsAppIdentityTest, IsForceDoulousFont_WithYesForSuperscriptsAndAboveLatin1)
{
    // Runs in a child process, where a failed expectation would not reach the parent. It therefore
    // counts mismatches, and the count becomes the exit code.
    auto countFailures = [this]
    {
        SetString(L"IDSX_FORCE_DOULOUS_SIL", L"yes");
        // Yes is expected for the superscripts 2, 3 and 1 and for the characters tried from U+0100
        // up. The neighbours U+00B0 and U+00B4 and the last Latin-1 character, U+00FF, mark the
        // other side.
        const std::pair<wchar_t, bool> kCases[] = {
            {L'\u00B2', true},  {L'\u00B3', true}, {L'\u00B9', true},  {L'\u0100', true},  {L'\u03BC', true},
            {L'\u00B4', false}, {L'A', false},     {L'\u00FF', false}, {L'\u00B0', false},
        };
        int nFailures = 0;
        for (const auto& [c, bExpected] : kCases)
            nFailures += GUtils::IsForceDoulousFont(c, L"Sans") != bExpected ? 1 : 0;
        // The setting is kept even when the strings change afterwards.
        SetString(L"IDSX_FORCE_DOULOUS_SIL", L"no");
        // U+0100 must still give true after the string has changed to "no", which shows that the
        // first reading is kept.
        nFailures += GUtils::IsForceDoulousFont(L'\u0100', L"") ? 0 : 1;
        return nFailures;
    };
    // The statement runs in the child only, so the parent's strings and its own reading of the
    // setting stay untouched. Calling IsForceDoulousFont in the parent first would break this, as
    // a forked child inherits a setting already read.
    EXPECT_EXIT(std::exit(countFailures()), ::testing::ExitedWithCode(0), "");
}

TEST_F(GUtilsAppIdentityTest, IsForceDoulousFont_FalseForAllWithAnyOtherSetting)
{
    // "Yes" and "yes " show that the setting is compared exactly, case and blanks included.
    for (const wchar_t* pSetting : {L"no", L"Yes", L"yes "})
    {
        auto countFailures = [this, pSetting]
        {
            SetString(L"IDSX_FORCE_DOULOUS_SIL", pSetting);
            int nFailures = 0;
            for (wchar_t c : {L'\u00B2', L'\u0100', L'A', L'\u00B4'})
                nFailures += GUtils::IsForceDoulousFont(c, L"Serif") ? 1 : 0;
            return nFailures;
        };
        EXPECT_EXIT(std::exit(countFailures()), ::testing::ExitedWithCode(0), "") << pSetting;
    }
}

// ---- Folders

TEST(GUtilsAppIdentity, Folders_FollowTheEnvironment)
{
    // Each row sets one variable and calls one folder function through a pointer. A closing slash
    // is added when missing and not doubled when present: "/opt/ts/res" and "/opt/ts/res/" give
    // the same sounds folder.
    const struct
    {
        const char* pVariable;
        std::string sValue;
        cppstring (*pFolder)();
        std::string sExpected;
    } kCases[] = {
        {"TALLYSCOPE_RESOURCES", "/opt/ts/res", &GUtils::GetSoundsFolder, "/opt/ts/res/sounds/"},
        {"TALLYSCOPE_RESOURCES", "/opt/ts/res/", &GUtils::GetSoundsFolder, "/opt/ts/res/sounds/"},
        {"TALLYSCOPE_RESOURCES", "/opt/ts/res", &GUtils::OSGetSupportFolder, "/opt/ts/res/"},
        {"TMPDIR", "/var/tmp/user7", &GUtils::OSGetSystemTemporaryFolder, "/var/tmp/user7/"},
        {"XDG_STATE_HOME", "/home/u/.state", &GUtils::OSGetLogFolder, "/home/u/.state/Quorbel/"},
    };
    for (const auto& c : kCases)
    {
        // Lives for one pass of the loop, so the variable is back to its old state before the next
        // row.
        StEnvironment environment(c.pVariable, c.sValue);
        EXPECT_EQ(c.pFolder(), Wide(c.sExpected)) << c.pVariable << "=" << c.sValue;
    }
}

TEST(GUtilsAppIdentity, Folders_StateFolderFallsBackToHomeWhenUnsetOrRelative)
{
    // HOME is fixed so that the fallback path is known on any machine.
    StEnvironment home("HOME", "/home/tester");
    // An empty value counts as no value, and a relative one is not joined to the current folder;
    // both lead to .local/state under HOME.
    for (const char* pState : {"", "relative/state"})
    {
        StStateFolder state(pState);
        EXPECT_EQ(GUtils::OSGetLogFolder(), L"/home/tester/.local/state/Quorbel/") << pState;
    }
}

TEST(GUtilsAppIdentity, OSGetUserName_IsTheLoginName)
{
    // The name depends on who runs the test, so only its presence can be checked.
    EXPECT_FALSE(GUtils::OSGetUserName().empty());
}

// ---- Files and text

TEST_F(GUtilsAppIdentityTest, ReadFileIntoString_ReadsUTF8AndCompressedFiles)
{
    // The degree sign, the Greek letter and the accented e take two bytes each in UTF-8, so
    // reading the bytes as single characters would give a different text.
    const cppstring sText = L"Temperature \u00B0C\nZeit \u03BC\u00E9\n";

    WriteFileBytes(TempFile("plain.txt"), GTextUtils::ConvertUTF16WideStringToUTF8String(sText));
    // Old content shows that the result replaces the string and is not added to it.
    cppstring sRead = L"old";
    ASSERT_TRUE(GUtils::ReadFileIntoString(TempPath(L"plain.txt"), &sRead));
    EXPECT_EQ(sRead, sText);

    GFileRef compressed(TempPath(L"packed.txt"));
    ASSERT_TRUE(compressed.OSOpenFStream(std::ios_base::out, true, kFileTypeText));
    *compressed.GetOStream() << sText;
    // The stream has to be closed before the file is read back, so that the data still buffered
    // reaches it.
    compressed.OSCloseFStream();
    // Were the file plain, it would start with "Te" and the read below would prove nothing about
    // unpacking.
    EXPECT_NE(ReadFileBytes(TempFile("packed.txt")).substr(0, 2), "Te") << "written compressed";
    sRead.clear();
    ASSERT_TRUE(GUtils::ReadFileIntoString(TempPath(L"packed.txt"), &sRead));
    EXPECT_EQ(sRead, sText);

    WriteFileBytes(TempFile("empty.txt"), "");
    sRead = L"old";
    // An empty file is a success with an empty result, unlike a missing one, which returns false
    // and leaves the string alone.
    ASSERT_TRUE(GUtils::ReadFileIntoString(TempPath(L"empty.txt"), &sRead));
    EXPECT_EQ(sRead, L"");
}

TEST_F(GUtilsAppIdentityTest, ReadFileIntoString_MissingFileLeavesTheOutputAlone)
{
    cppstring sRead = L"kept";
    EXPECT_FALSE(GUtils::ReadFileIntoString(TempPath(L"missing.txt"), &sRead));
    EXPECT_EQ(sRead, L"kept");
    // A folder can exist and be opened on some systems, so it is tried apart from the missing
    // path.
    EXPECT_FALSE(GUtils::ReadFileIntoString(Wide(TempFolder()), &sRead)) << "a folder is not a file";
    EXPECT_EQ(sRead, L"kept");
}

TEST(GUtilsAppIdentity, ToLower_LowersLettersAndKeepsTheRest)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"ABC def", "abc def"},
        {"MiXeD-123_Z", "mixed-123_z"},
        {"", ""},
        {"already", "already"},
    };
    for (const auto& [pText, pExpected] : kCases)
    {
        // The narrow and the wide version must agree on the same ASCII texts, with digits and
        // signs unchanged.
        EXPECT_EQ(GUtils::ToNarrowLower(pText), pExpected);
        EXPECT_EQ(GUtils::ToLower(Wide(pText)), Wide(pExpected));
    }
    // Characters without case, here a degree sign and a Chinese character, pass through the wide
    // version as they are.
    EXPECT_EQ(GUtils::ToLower(L"X\u00B0\u4E2D"), L"x\u00B0\u4E2D");
}
} // namespace
