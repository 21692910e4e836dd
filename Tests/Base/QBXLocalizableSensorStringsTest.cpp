/*
 * Tests the translation of sensor texts between English and the installed language, held in two
 * static maps, one for each direction. Read fills the maps from a temporary file, and UseLanguage
 * changes the language entry in the resource table, which decides whether lookups translate at
 * all. Maps and table are shared by the whole process, so the fixture clears the maps around each
 * test and frees the resource strings after a test that replaced them. The last test checks that
 * loading the resource strings fills the maps too.
 */
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/StStateFolder.h"
#include "Base/TestRecorders.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{
std::wstring W(const cppstring& s)
{
    return s;
}
} // namespace

class QBXLocalizableSensorStringsTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        // Earlier tests or a load of the resource strings may have left entries behind.
        QBXLocalizableSensorStrings::englishToLocalized.clear();
        QBXLocalizableSensorStrings::localizedToEnglish.clear();
    }
    void TearDown() override
    {
        QBXLocalizableSensorStrings::englishToLocalized.clear();
        QBXLocalizableSensorStrings::localizedToEnglish.clear();
        if (m_bChangedLanguage)
            QBXResourceStrings::FreeResourceStrings(); // the next test loads the installed strings again
        BaseTest::TearDown();
    }

    bool Read(const std::string& sContents)
    {
        // The bytes are written as given, so a test controls line ends and a missing final
        // newline.
        WriteFileBytes(TempFile("LocalizableSensorStrings.txt"), sContents);
        return QBXLocalizableSensorStrings::ReadStringsFromFile(TempPath(L"LocalizableSensorStrings.txt"));
    }

    // The installed language as the resource table says.
    void UseLanguage(const std::string& sLanguage)
    {
        WriteFileBytes(TempFile("Language.txt"), "IDSX_LOCALIZED_LANGUAGE\t\"" + sLanguage + "\"\n");
        ASSERT_TRUE(QBXResourceStrings::ReadStringsFromFile(TempPath(L"Language.txt")));
        m_bChangedLanguage = true;
    }

    // Tells TearDown that the resource strings no longer match the installed ones.
    bool m_bChangedLanguage = false;
};

TEST_F(QBXLocalizableSensorStringsTest, ReadStringsFromFile_TakesOnlyLinesOfFourQuotesStartingWithOne)
{
    // A line counts if its first character is a quote and it holds exactly four quotes; whatever
    // stands between or after the two texts is ignored. Light fails through its leading space,
    // Sound and Voltage have six quotes, Current has two, and the Comment line starts with a
    // slash.
    ASSERT_TRUE(Read("\"Temperature\" = \"Temperatur\"\n"
                     "\"Pressure\"\t\"Druck\"\n"
                     "\"Force\"\"Kraft\" trailing words\n"
                     "\n"
                     " \"Light\" \"Licht\"\n"
                     "\"Sound \"Level\"\" \"Schall\"\n"
                     "\"Voltage\" \"Spannung\" \"extra\"\n"
                     "\"Current\"\n"
                     "// \"Comment\" \"Kommentar\"\n"
                     "\"Degrees &#176;C\" \"Grad &#176;C\"\r\n"
                     "\"Empty\" \"\"\n"
                     "\"Last\" \"Letzte\""));
    const auto& e2l = QBXLocalizableSensorStrings::englishToLocalized;
    // The character code &#176; is turned into the degree sign, and an empty translation is still
    // stored. Comparing the whole map also proves that no rejected line got in.
    const std::map<cppstring, cppstring> expected = {
        {L"Temperature", L"Temperatur"},       {L"Pressure", L"Druck"}, {L"Force", L"Kraft"},
        {L"Degrees \u00B0C", L"Grad \u00B0C"}, {L"Empty", L""},         {L"Last", L"Letzte"},
    };
    EXPECT_EQ(e2l, expected);
    EXPECT_EQ(W(QBXLocalizableSensorStrings::localizedToEnglish.at(L"Druck")), L"Pressure");
    EXPECT_EQ(W(QBXLocalizableSensorStrings::localizedToEnglish.at(L"Grad \u00B0C")), L"Degrees \u00B0C");
}

TEST_F(QBXLocalizableSensorStringsTest, ReadStringsFromFile_FailsForAMissingFile)
{
    EXPECT_FALSE(QBXLocalizableSensorStrings::ReadStringsFromFile(TempPath(L"missing.txt")));
    EXPECT_TRUE(QBXLocalizableSensorStrings::englishToLocalized.empty());
    // An empty file still counts as read; it just adds nothing.
    EXPECT_TRUE(Read(""));
}

TEST_F(QBXLocalizableSensorStringsTest, NonEnglishInstallation_TranslatesBothWays)
{
    UseLanguage("_GERMAN");
    // Pressure appears twice. Going to German the later line replaces the earlier, but going back
    // Druck and Luftdruck are separate keys, so both still lead to Pressure.
    ASSERT_TRUE(Read("\"Temperature\" \"Temperatur\"\n"
                     "\"Pressure\" \"Druck\"\n"
                     "\"Pressure\" \"Luftdruck\"\n"));
    const struct
    {
        const wchar_t* pEnglish;
        const wchar_t* pLocal;
    } toLocal[] = {
        {L"Temperature", L"Temperatur"},
        {L"Pressure", L"Luftdruck"}, // the later line wins
        {L"Unknown", L"Unknown"},
        {L"temperature", L"temperature"}, // case matters
        {L"", L""},
    };
    for (const auto& c : toLocal)
        EXPECT_EQ(W(QBXLocalizableSensorStrings::GetLocalizedSensorString(c.pEnglish)), c.pLocal);

    const struct
    {
        const wchar_t* pLocal;
        const wchar_t* pEnglish;
    } toEnglish[] = {
        {L"Temperatur", L"Temperature"},
        {L"Druck", L"Pressure"},
        {L"Luftdruck", L"Pressure"},
        {L"Unbekannt", L"Unbekannt"},
        {L"", L""},
    };
    for (const auto& c : toEnglish)
        EXPECT_EQ(W(QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(c.pLocal)), c.pEnglish);

    // Unknown texts were entered empty and still count as absent.
    EXPECT_EQ(QBXLocalizableSensorStrings::englishToLocalized.count(L"Unknown"), 1u);
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetLocalizedSensorString(L"Unknown")), L"Unknown");
}

TEST_F(QBXLocalizableSensorStringsTest, EnglishInstallation_ReturnsTheInputWithoutTouchingTheMaps)
{
    ASSERT_EQ(W(QBXResourceStrings::StringValueForKey(L"IDSX_LOCALIZED_LANGUAGE")), L"_ENGLISH");
    // The map does hold a translation, yet an English installation must return Temperature as it
    // is.
    ASSERT_TRUE(Read("\"Temperature\" \"Temperatur\"\n"));
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetLocalizedSensorString(L"Temperature")), L"Temperature");
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(L"Temperatur")),
              L"Temperatur");
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetLocalizedSensorString(L"Other")), L"Other");
    // Looking up Other left no empty entry behind, unlike a failed lookup in a German
    // installation.
    EXPECT_EQ(QBXLocalizableSensorStrings::englishToLocalized.size(), 1u);
    EXPECT_EQ(QBXLocalizableSensorStrings::localizedToEnglish.size(), 1u);
}

TEST_F(QBXLocalizableSensorStringsTest, MissingEnglishValue_IsWrittenToAnOpenLog)
{
    StStateFolder state(TempFolder() + "state");
    StAlertRecorder alerts;
    UseLanguage("_GERMAN");
    // The log has to be open before the lookups for their messages to be kept. Its path is saved
    // so that the file can be read afterwards.
    const std::string sLog = GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OpenLog());
    ASSERT_FALSE(sLog.empty());
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(L"")), L"");
    EXPECT_EQ(W(QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(L"Unbekannt")),
              L"Unbekannt");
    // Closed before reading so that everything written has reached the file.
    GUtils::CloseLog();
    const std::string sText = ReadFileBytes(sLog);
    EXPECT_NE(sText.find("no English value for Unbekannt"), std::string::npos) << sText;
    // For empty input nothing follows the words, so the carriage return that ends the log line
    // comes directly after the space.
    EXPECT_NE(sText.find("no English value for \r"), std::string::npos) << sText;
}

TEST_F(QBXLocalizableSensorStringsTest, LoadingTheResourceStringsReadsTheSensorStringsFile)
{
    // The installed file holds no entries; a folder of our own shows that the load reads it.
    const std::string sFolder = TempFolder() + "res/";
    std::filesystem::create_directories(sFolder);
    // The other resource files are copied from the installed folder, so only the sensor strings
    // differ from a normal load.
    for (const char* pName : {"LocalizableStrings.txt", "EnglishStrings.txt", "UserSettings.txt"})
        WriteFileBytes(sFolder + pName, ReadFileBytes(ResourcesFolder() + pName));
    WriteFileBytes(sFolder + "LocalizableSensorStrings.txt", "\"Distance\" \"Abstand\"\n");
    const char* pOld = std::getenv("TALLYSCOPE_RESOURCES");
    // Copied into a string because setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable apart from an empty one.
    const std::optional<std::string> sOld = pOld ? std::optional<std::string>(pOld) : std::nullopt;
    setenv("TALLYSCOPE_RESOURCES", sFolder.c_str(), 1);
    // Drops what is already loaded, so that the init below reads from the new folder.
    QBXResourceStrings::FreeResourceStrings();
    // The language is the same, but the flag also makes TearDown drop the strings loaded from this
    // temporary folder.
    m_bChangedLanguage = true;
    QBXResourceStrings::OSInitResourceStrings();
    // Put back right after the load, so that later loads use the former folder again.
    if (sOld)
        setenv("TALLYSCOPE_RESOURCES", sOld->c_str(), 1);
    else
        unsetenv("TALLYSCOPE_RESOURCES");
    // If the entry were missing, the brackets would create an empty one and the comparison would
    // fail without an exception.
    EXPECT_EQ(W(QBXLocalizableSensorStrings::englishToLocalized[L"Distance"]), L"Abstand");
}
