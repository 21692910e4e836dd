/*
 * Checks how the string table is read from four text files, cleaned, looked up and freed. The main
 * fixture points TALLYSCOPE_RESOURCES at a temporary folder and keeps the file contents in memory;
 * a test appends its own entries, calls WriteFiles, and the next lookup loads them. The table is
 * static state of QBXResourceStrings, so this fixture frees it before and after its tests.
 * Failures that end the process run in a child process. The last fixture leaves the variable alone
 * and works on the installed files.
 */
#include "Base/QBXResourceStrings.h"

#include "Base/GTextUtils.h"
#include "Base/QBXKeptStrings.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/TestRecorders.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <vector>

namespace
{
// Gives UTF-8, so that results can be compared with plain literals and with narrow paths such as
// TempFolder().
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}
} // namespace

namespace
{
// The order matters: FilterTextsWidenTheTightTargetOnly fills the first kFilterTextCount keys with
// filter texts, so a fragment key placed among them would be overwritten. The installed-files test
// takes the array's size, twelve, as its lower bound.
const char* const kFilterKeys[] = {"IDSX_NATIVE_FILE_OPEN_FILTER_PB",   "IDSX_NATIVE_FILE_OPEN_FILTER_KX",
                                   "IDSX_NATIVE_FILE_OPEN_FILTER_PM",   "IDSX_NATIVE_FILE_SAVE_FILTER_PB",
                                   "IDSX_NATIVE_FILE_SAVE_FILTER_KX",   "IDSX_NATIVE_FILE_SAVE_FILTER_PM",
                                   "IDSX_NATIVE_FILE_IMPORT_FILTER_KX", "IDSX_NATIVE_FILE_IMPORT_FILTER_PB",
                                   "IDSX_NATIVE_FILE_IMPORT_FILTER_PM", "IDSX_PMBL_TARGET_FILTER",
                                   "IDSX_PMBL_TARGET_FILTER_TIGHT",     "IDSX_ALL_PMBL_TYPES_TIGHT"};
// The first nine are the rewritten texts, the rest the fragments they are rewritten with.
constexpr std::size_t kFilterTextCount = 9;
} // namespace

// Loads the strings from files the test writes, in place of the installed ones.
class QBXResourceStringsTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        // Copied into a std::string before setenv, which may invalidate the pointer that getenv
        // returned. If the variable was unset, the optional stays empty and TearDown unsets it
        // again.
        if (const char* pOld = std::getenv("TALLYSCOPE_RESOURCES"))
            m_sOldFolder = pOld;
        setenv("TALLYSCOPE_RESOURCES", TempFolder().c_str(), 1);
        // Drops a table loaded earlier in this process; otherwise the first lookup would answer
        // from it and not read the temporary folder.
        QBXResourceStrings::FreeResourceStrings();
        // The _SUB entries hold the markers that loading replaces in the other texts: with them
        // "Sa&&ve" becomes "Save", and "Press %OKD%" takes its last word from
        // IDSX_DONE_REPLACEMENT.
        m_Files[0] = "IDSX_AMPERSAND_SUB\t\"&&\"\nIDSX_APPNAME_SUB\t\"%APP%\"\nIDSX_OK_DONE_SUB\t\"%OKD%\"\n"
                     "IDSX_DONE_REPLACEMENT\t\"Done\"\nIDSX_OK\t\"OK\"\n";
        // The filter texts that loading rewrites; without them every load reports them missing.
        for (const char* pKey : kFilterKeys)
            m_Files[0] += std::string(pKey) + "\t\"\"\n";
        m_Files[1] = "";
        m_Files[2] = "";
        // Sensor strings have no IDSX key: the quoted English text is itself the key of the quoted
        // translation.
        m_Files[3] = "\"Temperature\"\t\"Temperatur\"\n";
    }
    void TearDown() override
    {
        // Freed as well as restoring the variable, so that texts from the temporary folder cannot
        // answer lookups in a later test.
        QBXResourceStrings::FreeResourceStrings();
        if (m_sOldFolder)
            setenv("TALLYSCOPE_RESOURCES", m_sOldFolder->c_str(), 1);
        else
            unsetenv("TALLYSCOPE_RESOURCES");
        BaseTest::TearDown();
    }

    // Pairs the names with m_Files by index, so both must keep the same order. Writing loads
    // nothing: if the table is already loaded, the new contents show only after
    // FreeResourceStrings.
    void WriteFiles()
    {
        static const char* const kNames[] = {"LocalizableStrings.txt", "EnglishStrings.txt",
                                             "UserSettings.txt", "LocalizableSensorStrings.txt"};
        for (int i = 0; i < 4; ++i)
            WriteFileBytes(TempFile(kNames[i]), m_Files[i]);
    }
    // The first lookup after FreeResourceStrings also loads the files, so WriteFiles has to run
    // before it.
    cppstring Value(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // Looks into the index as it stands and does not trigger a load, so something must have read
    // the strings first.
    bool Has(const wchar_t* pKey) { return QBXResourceStrings::stringIndices.count(pKey) != 0; }

    // Localizable, English, user settings, sensor strings.
    std::string m_Files[4];
    // Collects the alerts raised during a test. An empty list after a lookup shows that loading
    // had nothing to report.
    StAlertRecorder m_Alerts;
    std::optional<std::string> m_sOldFolder;
};

// One line of a strings file with the key and text it should give. Where no entry is expected,
// pKey is the key that must stay absent.
struct SLineCase
{
    const char* pLine;
    const wchar_t* pKey;
    const wchar_t* pValue; // null: the line adds nothing
};

class QBXResourceStringsLineTest : public QBXResourceStringsTest,
                                   public testing::WithParamInterface<SLineCase>
{
};

// Calls ReadStringsFromFile directly on a file with a single line, so the fixture's four files
// take no part and the value is checked as the reader stored it.
TEST_P(QBXResourceStringsLineTest, ReadsOneLineByTheGrammar)
{
    const SLineCase& testCase = GetParam();
    WriteFileBytes(TempFile("one.txt"), std::string(testCase.pLine) + "\n");
    const std::size_t nBefore = QBXResourceStrings::stringData.size();
    ASSERT_TRUE(QBXResourceStrings::ReadStringsFromFile(TempPath(L"one.txt")));
    // The size check also catches an entry stored under some other key. For the line that starts
    // with slashes, Has only looks for "//", so an entry added as IDSX_C would show up here alone.
    if (testCase.pValue == nullptr)
    {
        EXPECT_EQ(QBXResourceStrings::stringData.size(), nBefore);
        EXPECT_FALSE(Has(testCase.pKey));
        return;
    }
    // Stops on a missing key, because operator[] on the map below would insert it with index 0 and
    // compare an unrelated text.
    ASSERT_TRUE(Has(testCase.pKey));
    EXPECT_EQ(QBXResourceStrings::stringData.at(QBXResourceStrings::stringIndices[testCase.pKey]),
              cppstring(testCase.pValue));
}

// The cases show the grammar. A key starts in the first column, so a leading space or tab drops
// the line, and MY_IDSX_E and LINUXSX_F count as keys while OTHER does not. The text runs from the
// first quote to the last, which keeps the inner quotes of IDSX_M and the slashes of IDSX_B, and
// leaves out the comment behind it. In IDSX_I the file holds two backslashes and an n; the result
// is one backslash followed by a line feed.
INSTANTIATE_TEST_SUITE_P(
    Lines, QBXResourceStringsLineTest,
    testing::Values(
        SLineCase{"IDSX_A\t\"value\"", L"IDSX_A", L"value"},
        SLineCase{"IDSX_B = \"x // y\" // comment", L"IDSX_B", L"x // y"},
        SLineCase{"// IDSX_C \"c\"", L"//", nullptr}, SLineCase{"  IDSX_D \"d\"", L"IDSX_D", nullptr},
        SLineCase{"\tIDSX_D \"d\"", L"IDSX_D", nullptr}, SLineCase{"MY_IDSX_E \"e\"", L"MY_IDSX_E", L"e"},
        SLineCase{"LINUXSX_F \"f\"", L"LINUXSX_F", L"f"}, SLineCase{"OTHER \"g\"", L"OTHER", nullptr},
        SLineCase{"IDSX_H novalue", L"IDSX_H", nullptr},
        SLineCase{"IDSX_I \"a\\\\nb\"", L"IDSX_I", L"a\\\nb"},
        SLineCase{"IDSX_J \"say \\\"hi\\\"\"", L"IDSX_J", L"say \"hi\""},
        SLineCase{"IDSX_K \"t\\tx\\\\y\"", L"IDSX_K", L"t\tx\\y"},
        SLineCase{"IDSX_L \"crlf\"\r", L"IDSX_L", L"crlf"},
        SLineCase{"IDSX_M \"first\" middle \"last\"", L"IDSX_M", L"first\" middle \"last"},
        SLineCase{"IDSX_N \"\"", L"IDSX_N", L""}, SLineCase{"IDSX_O \"http://x\"", L"IDSX_O", L"http://x"}));

// The user settings win over both the localizable and the English strings, whichever of them had
// the key first.
TEST_F(QBXResourceStringsTest, LaterFilesOverrideEarlierOnesAndTheFirstValueStaysByPosition)
{
    m_Files[0] += "IDSX_TWICE\t\"first\"\n";
    m_Files[2] += "IDSX_TWICE\t\"second\"\n";
    m_Files[1] += "IDSX_ENGLISH\t\"english\"\n";
    m_Files[2] += "IDSX_ENGLISH\t\"user\"\n";
    WriteFiles();
    EXPECT_EQ(Narrow(Value(L"IDSX_TWICE")), "second");
    EXPECT_EQ(Narrow(Value(L"IDSX_ENGLISH")), "user");
    // A repeated key gets a new entry and its index moves there, while the old text keeps its
    // lower position. So "first" has to turn up among the indexes below the current one.
    const uint64_t nSecond = QBXResourceStrings::GetStringIndexByKey(L"IDSX_TWICE");
    bool bFirstFound = false;
    for (uint64_t i = 0; i < nSecond; ++i)
        bFirstFound = bFirstFound || QBXResourceStrings::GetStringByIndex(i) == L"first";
    EXPECT_TRUE(bFirstFound);
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
}

TEST_F(QBXResourceStringsTest, LoadingCleansEveryValue)
{
    // Each entry exercises one cleaning step. &#153; is the Windows-1252 position of the trademark
    // sign and must give U+2122, not the control character U+0099. In IDSX_ESC, &#38; decodes to
    // an ampersand that then stands before "#67;"; decoding a second time would turn that into C.
    m_Files[0] += "IDSX_TM\t\"Brand&#153;\"\n"
                  "IDSX_ESC\t\"&#65;&#x42;&#38;#67;\"\n"
                  "IDSX_AMP\t\"Sa&&ve\"\n"
                  "IDSX_DOTS\t\"Wait...\"\n"
                  "IDSX_NAME\t\"About %APP%\"\n"
                  "IDSX_EURO\t\"&euro;5\"\n"
                  "IDSX_DONE\t\"Press %OKD%\"\n";
    WriteFiles();
    EXPECT_EQ(Value(L"IDSX_TM"), L"Brand\u2122");
    // A replacement is never decoded again.
    EXPECT_EQ(Value(L"IDSX_ESC"), L"AB&#67;");
    EXPECT_EQ(Value(L"IDSX_AMP"), L"Save");
    EXPECT_EQ(Value(L"IDSX_DOTS"), L"Wait\u2026");
    EXPECT_EQ(Value(L"IDSX_NAME"), L"About Tallyscope");
    EXPECT_EQ(Value(L"IDSX_EURO"), L"\u20AC5");
    EXPECT_EQ(Value(L"IDSX_DONE"), L"Press Done");
    // The marker entries are cleaned like the others, so after loading they no longer hold the
    // markers: "%APP%" has itself become the application's name.
    EXPECT_EQ(Value(L"IDSX_APPNAME_SUB"), L"Tallyscope");
    EXPECT_EQ(Value(L"IDSX_AMPERSAND_SUB"), L"");
}

TEST_F(QBXResourceStringsTest, EmbeddedKeysExpandToAnyDepth)
{
    // IDSX_DEEP reaches IDSX_WORD through IDSX_TWO, two levels down. IDSX_LATER refers to an entry
    // placed after it, which has not been cleaned when the reference is expanded.
    m_Files[0] += "IDSX_WORD\t\"cat\"\n"
                  "IDSX_TWO\t\"<IDSX_WORD> and <IDSX_WORD>\"\n"
                  "IDSX_DEEP\t\"[<IDSX_TWO>]\"\n"
                  "IDSX_LATER\t\"<IDSX_RAW>\"\n"
                  "IDSX_RAW\t\"x...\"\n";
    WriteFiles();
    EXPECT_EQ(Narrow(Value(L"IDSX_TWO")), "cat and cat");
    EXPECT_EQ(Narrow(Value(L"IDSX_DEEP")), "[cat and cat]");
    // A later entry is seen as read, before its own cleaning.
    EXPECT_EQ(Narrow(Value(L"IDSX_LATER")), "x...");
    EXPECT_EQ(Value(L"IDSX_RAW"), L"x\u2026");
    // Expansion also works on a text that is not in the table, using the loaded entries.
    EXPECT_EQ(Narrow(QBXResourceStrings::ReplaceEmbeddedKeys(L"<IDSX_WORD>!")), "cat!");
}

TEST_F(QBXResourceStringsTest, ReferenceToAMissingKeyBecomesTheBareKeyAfterOneReport)
{
    m_Files[0] += "IDSX_BROKEN\t\"see <IDSX_NOWHERE>\"\n";
    WriteFiles();
    // Installed before the lookup that loads the files, so that reports made while loading are
    // counted too. The stored text ends up without angle brackets, which leaves nothing to expand
    // or report a second time.
    StSystemLogRecorder log;
    QBXResourceStrings::FreeResourceStrings();
    EXPECT_EQ(Narrow(Value(L"IDSX_BROKEN")), "see IDSX_NOWHERE");
    EXPECT_EQ(log.Count("Bad Key: IDSX_NOWHERE"), 1u);
}

TEST_F(QBXResourceStringsTest, CyclesAndOpenReferencesEnd)
{
    m_Files[0] += "IDSX_CYCLE_A\t\"<IDSX_CYCLE_B>\"\n"
                  "IDSX_CYCLE_B\t\"a<IDSX_CYCLE_A>\"\n"
                  "IDSX_OPEN\t\"<IDSX_WORD\"\n";
    WriteFiles();
    // The result is not compared; what counts is that the lookup returns at all, although A refers
    // to B and B back to A.
    Value(L"IDSX_CYCLE_A");
    // Without a closing bracket there is no reference, so the text stays as written.
    EXPECT_EQ(Narrow(Value(L"IDSX_OPEN")), "<IDSX_WORD");
}

TEST_F(QBXResourceStringsTest, FilterTextsWidenTheTightTargetOnly)
{
    // These repeat keys that SetUp has already put in the file; the later entry wins. Loading
    // should replace the tight target "*.doc" by "*.doc;*.old".
    m_Files[0] += "IDSX_PMBL_TARGET_FILTER\t\"Docs (*.doc)\"\nIDSX_PMBL_TARGET_FILTER_TIGHT\t\"*.doc\"\n"
                  "IDSX_ALL_PMBL_TYPES_TIGHT\t\"*.doc;*.old\"\n";
    for (std::size_t i = 0; i < kFilterTextCount; ++i)
        m_Files[0] += std::string(kFilterKeys[i]) + "\t\"Docs (*.doc)|*.doc\"\n";
    WriteFiles();
    // "*.doc" occurs twice in the text, but the one inside the label "Docs (*.doc)" must stay as
    // it is. Only the pattern behind the bar is widened.
    EXPECT_EQ(Narrow(Value(L"IDSX_NATIVE_FILE_OPEN_FILTER_KX")), "Docs (*.doc)|*.doc;*.old");
    EXPECT_EQ(Narrow(Value(L"IDSX_NATIVE_FILE_IMPORT_FILTER_PM")), "Docs (*.doc)|*.doc;*.old");
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
}

TEST_F(QBXResourceStringsTest, ByteOrderMarkAtTheStartOfAnyStringsFileIsSkipped)
{
    // Files saved by an editor that marks UTF-8; each file's first entry must keep its key.
    const std::string kMark = "\xEF\xBB\xBF";
    // Assigned, not appended, so that these entries come directly after the mark. In the
    // localizable file that place belongs to IDSX_AMPERSAND_SUB.
    m_Files[1] = "IDSX_FIRST_ENGLISH\t\"e\"\n";
    m_Files[2] = "IDSX_FIRST_USER\t\"u\u00E9\"\n";
    for (std::string& sFile : m_Files)
        sFile = kMark + sFile;
    // This map belongs to another class and may hold "Temperature" from an earlier load, which
    // would satisfy the check below without this file being read properly.
    QBXLocalizableSensorStrings::englishToLocalized.clear();
    WriteFiles();
    EXPECT_EQ(Narrow(Value(L"IDSX_FIRST_ENGLISH")), "e");
    EXPECT_TRUE(Has(L"IDSX_AMPERSAND_SUB"));
    EXPECT_EQ(Value(L"IDSX_FIRST_USER"), L"u\u00E9");
    EXPECT_EQ(QBXLocalizableSensorStrings::englishToLocalized[L"Temperature"], L"Temperatur");
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
    // The three mark bytes decode to U+FEFF. Left in place, it would become part of the first key,
    // and a lookup by the plain key would miss it.
    for (const auto& [sKey, nIndex] : QBXResourceStrings::stringIndices)
        EXPECT_EQ(sKey.find(L'\uFEFF'), cppstring::npos);
}

TEST_F(QBXResourceStringsTest, MissingKeyIsTracedShownAndReturned)
{
    WriteFiles();
    StSystemLogRecorder log;
    EXPECT_EQ(Narrow(Value(L"IDSX_ABSENT")), "IDSX_ABSENT");
    EXPECT_TRUE(log.Contains("Bad Key: IDSX_ABSENT"));
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(m_Alerts.m_vAlerts.empty());
    const SAlertRequest& alert = m_Alerts.m_vAlerts.back();
    // Message and information are joined, so the test does not depend on how the text is split
    // between them. Position 0 means the alert starts with this sentence.
    EXPECT_EQ(Narrow(alert.m_sMessage + alert.m_sInformation)
                  .find("Error finding text string for key: IDSX_ABSENT"),
              0u);
    EXPECT_NE(Narrow(alert.m_sMessage + alert.m_sInformation).find("Support Folder: " + TempFolder()),
              std::string::npos);
}

TEST_F(QBXResourceStringsTest, OtherLookupsOfAMissingKey)
{
    // The lookups differ in how loudly they fail: the one with a default and the one for an index
    // only write to the log, while GetNarrowStringByKey also raises an alert.
    WriteFiles();
    StSystemLogRecorder log;
    EXPECT_EQ(Narrow(QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_ABSENT", L"fallback")),
              "fallback");
    EXPECT_TRUE(log.Contains("Bad Key with default value: IDSX_ABSENT"));
    EXPECT_EQ(QBXResourceStrings::GetStringIndexByKey(L"IDSX_ABSENT"), QBXResourceStrings::kNotFound);
    EXPECT_TRUE(log.Contains("Key: {IDSX_ABSENT} not found in resource strings)"));
    // Has to come before GetNarrowStringByKey, whose alert is then the only one recorded.
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());

    EXPECT_EQ(QBXResourceStrings::GetNarrowStringByKey(L"IDSX_ABSENT"), "IDSX_ABSENT");
    EXPECT_TRUE(log.Contains("IDSX_ABSENT: Bad key (not found)"));
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(QBXResourceStrings::GetNarrowStringByKey(L"IDSX_APPNAME_SUB"), "Tallyscope");
}

// A number text from the strings files and the value expected when the caller's default is 42.
struct SRealCase
{
    const char* pKey;
    const char* pText; // null: the key is missing
    double fExpected;
};

class QBXResourceStringsRealTest : public QBXResourceStringsTest,
                                   public testing::WithParamInterface<SRealCase>
{
};

TEST_P(QBXResourceStringsRealTest, NumbersComeFromTheTextOrTheCodedDefault)
{
    const SRealCase& testCase = GetParam();
    if (testCase.pText != nullptr)
        m_Files[2] += std::string(testCase.pKey) + "\t\"" + testCase.pText + "\"\n";
    WriteFiles();
    const cppstring sKey = GTextUtils::ConvertUTF8StringToUTF16WideString(testCase.pKey);
    // The second call passes another default on purpose. For IDSX_REAL_MISSING it still returns 42
    // and not -1, so a default, once used, is kept just like a number that was read.
    EXPECT_DOUBLE_EQ(QBXResourceStrings::GetRealFromStringsFile(sKey, 42.0), testCase.fExpected);
    // The first call fixes the number.
    EXPECT_DOUBLE_EQ(QBXResourceStrings::GetRealFromStringsFile(sKey, -1.0), testCase.fExpected);
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
}

// Each case has its own key, so a number kept by one case cannot answer for another. "-" has no
// digits and 1e999 is beyond the range of a double, so both fall back to the default.
INSTANTIATE_TEST_SUITE_P(Tunables, QBXResourceStringsRealTest,
                         testing::Values(SRealCase{"IDSX_REAL_DECIMAL", "2.5", 2.5},
                                         SRealCase{"IDSX_REAL_EMPTY", "", 42.0},
                                         SRealCase{"IDSX_REAL_SIGN", "-", 42.0},
                                         SRealCase{"IDSX_REAL_HUGE", "1e999", 42.0},
                                         SRealCase{"IDSX_REAL_MISSING", nullptr, 42.0}));

TEST_F(QBXResourceStringsTest, FreeEmptiesTheTableAndTheNextLookupLoadsAgain)
{
    m_Files[0] += "IDSX_FRESH\t\"one\"\n";
    WriteFiles();
    EXPECT_EQ(Narrow(Value(L"IDSX_FRESH")), "one");
    QBXResourceStrings::FreeResourceStrings();
    // Texts and index must be emptied together, since the index holds positions in stringData.
    EXPECT_TRUE(QBXResourceStrings::stringData.empty());
    EXPECT_TRUE(QBXResourceStrings::stringIndices.empty());
    EXPECT_EQ(Narrow(Value(L"IDSX_FRESH")), "one");
}

// Kept texts are looked up once, at the first use, and again only after the strings were read anew.
TEST_F(QBXResourceStringsTest, KeptTextsFollowTheStringsFilesReadAnew)
{
    m_Files[0] += "IDSX_KEPT_A\t\"one\"\nIDSX_KEPT_B\t\"two\"\n";
    WriteFiles();
    // Constructed with keys only; the texts are fetched when kept[0] is first used.
    QBXKeptStrings<2> kept({L"IDSX_KEPT_A", L"IDSX_KEPT_B"});
    EXPECT_EQ(Narrow(kept[0]), "one");
    EXPECT_EQ(Narrow(kept[1]), "two");
    // Without this the kept texts would stay valid and the rewritten file would go unnoticed. The
    // line added next repeats IDSX_KEPT_A, and as the later entry wins, "changed" comes back while
    // the other text is the same after the new load.
    QBXResourceStrings::FreeResourceStrings();
    m_Files[0] += "IDSX_KEPT_A\t\"changed\"\n";
    WriteFiles();
    EXPECT_EQ(Narrow(kept[0]), "changed");
    EXPECT_EQ(Narrow(kept[1]), "two");
}

TEST_F(QBXResourceStringsTest, LoadTimeIsTraced)
{
    WriteFiles();
    // The files are read at the first lookup, so the recorder must be in place before Value.
    StSystemLogRecorder log;
    Value(L"IDSX_OK");
    EXPECT_TRUE(log.Contains("Init: Reading strings file: "));
}

TEST_F(QBXResourceStringsTest, MissingStringsFileIsReportedAndFatal)
{
    WriteFiles();
    std::remove(TempFile("UserSettings.txt").c_str());
    // EXPECT_EXIT runs the block in a child process, so an alert recorded there would never reach
    // m_Alerts here. The handler prints it to the child's stderr instead, which is what the
    // pattern is matched against.
    EXPECT_EXIT(
        {
            GAlertResponder::SetAlertHandler(
                [](const SAlertRequest& request)
                {
                    std::fprintf(stderr, "ALERT %s\n",
                                 GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sMessage +
                                                                                request.m_sInformation)
                                     .c_str());
                    return 0;
                });
            Value(L"IDSX_OK");
        },
        testing::ExitedWithCode(1), "ALERT Error opening support file: .*UserSettings.txt");
}

TEST_F(QBXResourceStringsTest, EntryWithOneQuoteIsFatal)
{
    // Unlike a line without quotes, which is skipped (see IDSX_H), a line with an opening quote
    // and no closing one ends the process.
    m_Files[0] += "IDSX_HALF\t\"no end\n";
    WriteFiles();
    EXPECT_EXIT(Value(L"IDSX_OK"), testing::ExitedWithCode(1), "");
}

TEST_F(QBXResourceStringsTest, IndexPastTheEndIsFatal)
{
    WriteFiles();
    // The index is far beyond the few entries written here; the call exits with code 1 and returns
    // no text.
    EXPECT_EXIT(QBXResourceStrings::GetStringByIndex(1000000), testing::ExitedWithCode(1), "");
}

// The installed strings files: every file-dialog filter names only document kinds the open panel
// accepts, and the all-kinds fragment names each of them.
class QBXResourceStringsInstalledTest : public BaseTest
{
};

TEST_F(QBXResourceStringsInstalledTest, FiltersNameOnlyTheDocumentKindsTheOpenPanelAccepts)
{
    // The open panel's extensions for documents, in either case.
    const std::set<std::wstring> kDocumentKinds = {L"vavu", L"vode", L"ymbl", L"pmbl",
                                                   L"zuze", L"pm3",  L"tmbl"};
    // Captures the letters and digits behind "*.", so "*.vavu;*.pm3" gives "vavu" and "pm3".
    const std::wregex extension(L"\\*\\.([A-Za-z0-9]+)");

    std::size_t nFilterTexts = 0;
    for (const auto& [sKey, nIndex] : QBXResourceStrings::stringIndices)
    {
        if (sKey.find(L"FILTER") == cppstring::npos && sKey.find(L"TYPES_TIGHT") == cppstring::npos)
            continue;
        ++nFilterTexts;
        const std::wstring sValue = QBXResourceStrings::StringValueForKey(sKey.c_str());
        std::vector<std::wstring> vExtensions;
        for (std::wsregex_iterator it(sValue.begin(), sValue.end(), extension), end; it != end; ++it)
            vExtensions.push_back((*it)[1].str());
        // A bare extension ("tmbl") is a filter of its own.
        if (vExtensions.empty() && std::regex_match(sValue, std::wregex(L"[A-Za-z0-9]+")))
            vExtensions.push_back(sValue);
        // Taken by value because it is converted to lower case in place.
        for (std::wstring sExtension : vExtensions)
        {
            std::transform(sExtension.begin(), sExtension.end(), sExtension.begin(), ::towlower);
            EXPECT_EQ(kDocumentKinds.count(sExtension), 1u) << Narrow(sKey) << ": " << Narrow(sValue);
        }
    }
    // Without a lower bound the test would pass if the loop had met no filter text at all. The
    // names in kFilterKeys all match the condition above, so at least that many must be found.
    EXPECT_GE(nFilterTexts, std::size(kFilterKeys));

    // Compared as whole sets, so a missing kind fails just like an extra one. Case is not folded
    // here: the fragment has to spell the kinds in lower case.
    std::set<std::wstring> allKinds;
    const std::wstring sAll = QBXResourceStrings::StringValueForKey(L"IDSX_ALL_PMBL_TYPES_TIGHT");
    for (std::wsregex_iterator it(sAll.begin(), sAll.end(), extension), end; it != end; ++it)
        allKinds.insert((*it)[1].str());
    EXPECT_EQ(allKinds, kDocumentKinds);
    // After loading, the open filters offer every kind.
    EXPECT_NE(QBXResourceStrings::StringValueForKey(L"IDSX_NATIVE_FILE_OPEN_FILTER_KX").find(sAll),
              cppstring::npos);
}
