/*
 * Checks what GUtils traces and logs, from the text that reaches the system log to the bytes of
 * the log file on disk. StSystemLogRecorder collects the system log's lines, while the log file
 * tests run in a fixture that places the state folder under a temporary folder. The alternate
 * trace stream, the open log and the host services are reached through static calls and outlive a
 * single test. Each test that changes one of them therefore has to put it back, or leave that to
 * the fixture's TearDown.
 */
#include "Base/GHostServices.h"
#include "Base/GRealRect.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/StStateFolder.h"
#include "Base/TestRecorders.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

// Splits the log file at its carriage returns, keeping empty pieces.
std::vector<std::string> SplitAtCR(const std::string& sText)
{
    // A piece ends at each carriage return, and text after the last one counts only when it is not
    // empty. So "a\r\rb\r" gives "a", "" and "b", with no fourth piece for the closing return.
    std::vector<std::string> vPieces;
    std::string sPiece;
    for (const char c : sText)
    {
        if (c == '\r')
        {
            vPieces.push_back(sPiece);
            sPiece.clear();
        }
        else
            sPiece += c;
    }
    if (!sPiece.empty())
        vPieces.push_back(sPiece);
    return vPieces;
}
} // namespace

// One call of Trace with the message "x". Either name may be null and the line may be zero or
// negative, and the expected text shows which form results.
struct STraceCase
{
    const char* pFile;
    const char* pFunction;
    int32_t nLine;
    const char* pExpected;
};

class GUtilsTraceFormTest : public testing::TestWithParam<STraceCase>
{
};

TEST_P(GUtilsTraceFormTest, EmitsTheTraceTextToTheSystemLog)
{
    const STraceCase& testCase = GetParam();
    StSystemLogRecorder log;
    GUtils::Trace(L"x", testCase.pFile, testCase.pFunction, testCase.nLine);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], testCase.pExpected);
}

// The place prefix and the closing carriage return appear together, and only when both names are
// given and the line is positive. If one of the three is unusable, the message goes out bare,
// without a carriage return.
INSTANTIATE_TEST_SUITE_P(Forms, GUtilsTraceFormTest,
                         testing::Values(STraceCase{"/p/GFoo.cpp", "Bar", 7, "/p/GFoo.cpp Bar(7) : x\r"},
                                         STraceCase{nullptr, "Bar", 7, "x"},
                                         STraceCase{"/p/GFoo.cpp", nullptr, 7, "x"},
                                         STraceCase{"/p/GFoo.cpp", "Bar", 0, "x"},
                                         STraceCase{"/p/GFoo.cpp", "Bar", -3, "x"},
                                         STraceCase{nullptr, nullptr, 0, "x"}));

TEST(GUtilsTraceTest, AlternateDestinationTakesTracesInsteadOfTheSystemLog)
{
    StSystemLogRecorder log;
    std::wostringstream collected;
    // The pointer refers to a local stream, so it has to be null again before this test ends, or
    // later traces would write to a destroyed object.
    GUtils::m_pAltTraceDest = &collected;
    GUtils::Trace(L"dump", "/p/GFoo.cpp", "Bar", 7);
    GUtils::Trace(L"plain");
    GUtils::m_pAltTraceDest = nullptr;
    // The first trace brings its prefix and carriage return and the second is bare, so "plain"
    // follows directly and nothing ends it.
    EXPECT_EQ(collected.str(), L"/p/GFoo.cpp Bar(7) : dump\rplain");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GUtilsTraceTest, WideTextReachesTheSystemLogAsUTF8)
{
    StSystemLogRecorder log;
    // U+00E9 becomes two bytes in UTF-8 and U+2122 becomes three, so the recorded line is five
    // bytes long.
    GUtils::Trace(L"\u00e9\u2122");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "\xc3\xa9\xe2\x84\xa2");
}

TEST(GUtilsTraceTest, RectanglesTraceTheirEdgesAndSizes)
{
    StSystemLogRecorder log;
    // The arguments are left, top, right and bottom, while the trace starts with the top. The
    // height is 3 - 1 = 2 and the width is 2.25 - 0.5 = 1.75.
    GUtils::TraceRealRect(GRealRect(0.5, 1.0, 2.25, 3.0));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "{T: 1 L: 0.5 B: 3 R: 2.25}{H: 2 W: 1.75}\r");
}

TEST(GUtilsTraceTest, TraceClockTracesTheTickCount)
{
    StSystemLogRecorder log;
    // The tick count can't be known beforehand, so the test relies on TraceClock returning the
    // same reading that it traced.
    const clock_t nTicks = GUtils::TraceClock();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], " clock: " + std::to_string(static_cast<long long>(nTicks)) + "\r");
}

TEST(GUtilsTraceTest, WriteToLogWithoutAnOpenLogWritesNothing)
{
    // Stops here if an earlier test left the log open, because the write below would then end up
    // in that file.
    ASSERT_FALSE(GUtils::IsLogOpen());
    GUtils::WriteToLog(L"m", "/p/GFoo.cpp", "Bar", 7);
    EXPECT_FALSE(GUtils::IsLogOpen());
}

// ---- The log file

class GUtilsLogFileTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        m_pState = std::make_unique<StStateFolder>(TempFolder() + "state");
    }
    // Undoes SetUp in reverse: the log closes while its state folder is still in place, then the
    // folder object goes, then the base. Closing here also covers tests that leave early through a
    // failed ASSERT.
    void TearDown() override
    {
        GUtils::CloseLog();
        m_pState.reset();
        BaseTest::TearDown();
    }
    // Ends in a slash, so a file name or a pattern can be appended directly.
    std::string LogFolder() const { return TempFolder() + "state/Quorbel/"; }

    // A successful OpenLog adds the log folder to m_vOpened, and a failed one adds nothing.
    StAlertRecorder m_Alerts;
    // Held by pointer so that it can be built after BaseTest::SetUp and released before
    // BaseTest::TearDown.
    std::unique_ptr<StStateFolder> m_pState;
};

TEST_F(GUtilsLogFileTest, OpenLogMakesATimeStampedFileInTheUsersLogFolder)
{
    const std::string sPath = Narrow(GUtils::OpenLog());
    ASSERT_FALSE(sPath.empty());
    EXPECT_TRUE(GUtils::IsLogOpen());
    // The temporary path may hold characters with a meaning in a regex, so the inner replace puts
    // a backslash before each of them: "a.b" becomes "a\.b". Only the file name is then matched as
    // a pattern.
    EXPECT_TRUE(std::regex_match(
        sPath, std::regex(std::regex_replace(LogFolder(), std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&") +
                          "\\d{8}\\.\\d{6}\\.KX\\.log")))
        << sPath;
    // The mask drops special bits such as the sticky bit. What remains must be exactly the owner's
    // rights, so group and others get no access.
    EXPECT_EQ(std::filesystem::status(LogFolder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    ASSERT_EQ(m_Alerts.m_vOpened.size(), 1u);
    EXPECT_EQ(Narrow(m_Alerts.m_vOpened[0]), LogFolder());
    // Opening for writing empties the file: the log starts with the first logged line.
    GUtils::CloseLog();
    EXPECT_FALSE(GUtils::IsLogOpen());
    EXPECT_EQ(ReadFileBytes(sPath), "");
}

TEST_F(GUtilsLogFileTest, TraceAndWriteToLogProduceTheLineForms)
{
    StSystemLogRecorder log;
    const std::string sPath = Narrow(GUtils::OpenLog());
    ASSERT_FALSE(sPath.empty());
    // With the log open this one call gives one system log line and two file records: the full
    // trace text, then the bare message under Trace's own name.
    GUtils::Trace(L"x", "/p/GFoo.cpp", "Bar", 7);
    GUtils::WriteToLog(L"m", "/p/GFoo.cpp", "Bar", 7);
    GUtils::CloseLog();
    GUtils::WriteToLog(L"after close", "/p/GFoo.cpp", "Bar", 8);

    const std::vector<std::string> vPieces = SplitAtCR(ReadFileBytes(sPath));
    // The trace text ends in a carriage return and its record adds another, which makes the empty
    // second piece. With the plain record and the "m" line that is four, so the write after
    // CloseLog left nothing.
    ASSERT_EQ(vPieces.size(), 4u) << ReadFileBytes(sPath);
    // Accepts a one-digit hour and missing seconds, so both "9:05" and "12:34:56" match.
    const std::string sTime = "\\d{1,2}:\\d{2}(:\\d{2})?";
    EXPECT_TRUE(std::regex_match(vPieces[0], std::regex(sTime + " --- ---:0 /p/GFoo\\.cpp Bar\\(7\\) : x")))
        << vPieces[0];
    EXPECT_EQ(vPieces[1], "");
    EXPECT_TRUE(std::regex_match(vPieces[2], std::regex(sTime + " GUtils Trace:\\d+ x"))) << vPieces[2];
    // WriteToLog shortens the path "/p/GFoo.cpp" to "GFoo", unlike the trace text, which keeps it
    // whole.
    EXPECT_TRUE(std::regex_match(vPieces[3], std::regex(sTime + " GFoo Bar:7 m"))) << vPieces[3];
    // The system log got the trace text only.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "/p/GFoo.cpp Bar(7) : x\r");
}

TEST_F(GUtilsLogFileTest, EachLineIsInTheFileBeforeTheLogCloses)
{
    const std::string sPath = Narrow(GUtils::OpenLog());
    ASSERT_FALSE(sPath.empty());
    // Another reader finds every line while the log is open, as it would after a crash.
    GUtils::Trace(L"x", "/p/GFoo.cpp", "Bar", 7);
    // The file is read separately while the log still holds it open, so a record waiting in a
    // buffer would be missing from the count.
    const std::vector<std::string> vPieces = SplitAtCR(ReadFileBytes(sPath));
    ASSERT_EQ(vPieces.size(), 3u) << ReadFileBytes(sPath);
    EXPECT_TRUE(std::regex_match(vPieces[2], std::regex(".* GUtils Trace:\\d+ x"))) << vPieces[2];
    GUtils::WriteToLog(L"m", "/p/GFoo.cpp", "Bar", 7);
    EXPECT_TRUE(std::regex_search(ReadFileBytes(sPath), std::regex(" GFoo Bar:7 m\r$")));
}

TEST_F(GUtilsLogFileTest, AddressLinesShowThePointerInHexadecimal)
{
    const std::string sPath = Narrow(GUtils::OpenLog());
    int nValue = 0;
    // The address differs between runs, so only its shape is checked: "0x" and lowercase
    // hexadecimal digits.
    GUtils::WriteAddressToLog(&nValue, "/p/GFoo.cpp", "Bar", 9);
    GUtils::CloseLog();
    EXPECT_TRUE(
        std::regex_search(ReadFileBytes(sPath), std::regex("GFoo Bar:9 Allocated memory at: 0x[0-9a-f]+\r")));
}

TEST_F(GUtilsLogFileTest, OpeningAgainClosesTheFirstFileAndStartsAnother)
{
    const std::string sFirst = Narrow(GUtils::OpenLog());
    GUtils::WriteToLog(L"first", "/p/GFoo.cpp", "Bar", 1);
    const std::string sSecond = Narrow(GUtils::OpenLog());
    GUtils::WriteToLog(L"second", "/p/GFoo.cpp", "Bar", 2);
    GUtils::CloseLog();
    ASSERT_FALSE(sSecond.empty());
    const std::string sSecondText = ReadFileBytes(sSecond);
    EXPECT_EQ(sSecondText.find("first"), std::string::npos);
    EXPECT_NE(sSecondText.find("second"), std::string::npos);
    // Two opens in quick succession may give the same time-stamped name. The second open has then
    // emptied the file, so the first line can be looked for only when the names differ.
    if (sFirst != sSecond)
    {
        EXPECT_NE(ReadFileBytes(sFirst).find("first"), std::string::npos);
    }
}

TEST_F(GUtilsLogFileTest, LinesFromManyThreadsArriveWhole)
{
    const std::string sPath = Narrow(GUtils::OpenLog());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // Each thread captures its own copy of t, because the loop changes the variable while
        // threads already run. The numbers t * 100 + i don't repeat: thread 2 writes 200 to 249.
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < 50; ++i)
                    GUtils::WriteToLog(L"line " + GTextUtils::LongToCPPString(t * 100 + i), "/p/GWorker.cpp",
                                       "Run", 3);
            });
    }
    // Joining comes before CloseLog because a line written after the close would be lost, and a
    // std::thread destroyed while joinable ends the program.
    for (auto& thread : threads)
        thread.join();
    GUtils::CloseLog();
    const std::vector<std::string> vPieces = SplitAtCR(ReadFileBytes(sPath));
    // Four threads with 50 lines each give 200 pieces. Lines torn apart or run together would
    // break this count or the pattern below, while the order between threads is left open.
    EXPECT_EQ(vPieces.size(), 200u);
    for (const std::string& sLine : vPieces)
        EXPECT_TRUE(std::regex_match(sLine, std::regex("\\d{1,2}:\\d{2}(:\\d{2})? GWorker Run:3 line \\d+")))
            << sLine;
}

TEST_F(GUtilsLogFileTest, UnwritableLogFolderGivesAnEmptyPathAndSystemLogReports)
{
    StSystemLogRecorder log;
    // A plain file stands where the state folder should be, so no directory can be created beneath
    // it, whatever rights the user has.
    WriteFileBytes(TempFolder() + "blocker", "not a folder");
    StStateFolder blocked(TempFolder() + "blocker");
    EXPECT_TRUE(GUtils::OpenLog().empty());
    // A log that has no file is not reported open.
    EXPECT_FALSE(GUtils::IsLogOpen());
    EXPECT_TRUE(log.Contains("*** Error creating directory "));
    EXPECT_TRUE(log.Contains("*** Could not create Tallyscope Log File: "));
    EXPECT_TRUE(log.Contains("*** Could not open the log file, logging stays off: "));
    EXPECT_TRUE(m_Alerts.m_vOpened.empty());
    // Tracing and closing must both be tolerated after a failed open, and neither may turn the log
    // on.
    GUtils::Trace(L"goes nowhere", "/p/GFoo.cpp", "Bar", 7);
    GUtils::CloseLog();
    EXPECT_FALSE(GUtils::IsLogOpen());
}

// A host that keeps the device library's trace thresholds it is given.
class ThresholdHost : public TestHostServices
{
public:
    // Keeps the thresholds in the order of the calls, so back() is the one in force.
    void SetDeviceLibraryTraceThreshold(int32_t nThreshold) override { m_vThresholds.push_back(nThreshold); }
    std::vector<int32_t> m_vThresholds;
};

TEST_F(GUtilsLogFileTest, DeviceLibraryTracesMoreWhileTheLogIsOpen)
{
    ThresholdHost host;
    GHostServices::Set(&host);
    GUtils::OpenLog();
    // A copy is needed, since CloseLog adds its own threshold to the same vector.
    const std::vector<int32_t> vWhileOpen = host.m_vThresholds;
    GUtils::CloseLog();
    // The fixture's host returns before the assertions: a failing ASSERT leaves the test at once,
    // and the address of the local host must not stay registered.
    GHostServices::Set(&Host());
    ASSERT_FALSE(vWhileOpen.empty());
    EXPECT_EQ(vWhileOpen.back(), 10);
    ASSERT_FALSE(host.m_vThresholds.empty());
    EXPECT_EQ(host.m_vThresholds.back(), 100);
}
