/*
 * Tests how a failed assertion is handled, from the check itself to the HTML report left on disk.
 * GUtils::AssertPreamble is the entry point: a first failure writes a report, raises the alert and
 * ends the process with status 1, so the tests run it inside EXPECT_EXIT, in a child process.
 * AssertDialog and SetUpAssertReport return to their caller and are called directly. The fixture
 * puts the state folder inside the temporary folder, where Reports() finds the written files, even
 * those of a child that has already exited. Alerts and log lines are caught by recorders created
 * before the call under test.
 */
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/StStateFolder.h"
#include "Base/TestRecorders.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}
} // namespace

class GUtilsAssertTest : public BaseTest
{
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        // The folder lies under TempFolder(), so the base is set up before the path is asked for.
        m_pState = std::make_unique<StStateFolder>(TempFolder() + "state");
    }
    void TearDown() override
    {
        // Released before the base tears down, in the reverse order of SetUp, because its folder
        // lies inside the temporary one.
        m_pState.reset();
        BaseTest::TearDown();
    }

    // The report files written under the state folder.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> vReports;
        const std::filesystem::path folder = TempFolder() + "state/Quorbel";
        std::error_code err;
        // With an error_code this constructor gives the end iterator when the folder can't be
        // opened, so a test that wrote no report gets an empty vector and not an exception. The
        // search is recursive because each report sits in a subfolder of its own. The order of the
        // results is unspecified.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, err))
        {
            if (entry.is_regular_file() && entry.path().filename() == "AppErrorReport.html")
                vReports.push_back(entry.path().string());
        }
        return vReports;
    }

    // Held by pointer so that its life can begin after BaseTest::SetUp and end before
    // BaseTest::TearDown.
    std::unique_ptr<StStateFolder> m_pState;
};

TEST_F(GUtilsAssertTest, TrueConditionReturnsTrueAndDoesNothingElse)
{
    StSystemLogRecorder log;
    StAlertRecorder alerts;
    EXPECT_TRUE(GUtils::AssertPreamble(true, "/src/GFoo.cpp", "Bar", 12, L"fine"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(alerts.m_vAlerts.empty());
}

TEST_F(GUtilsAssertTest, AlertFillsTheInformationPlaceholders)
{
    StAlertRecorder alerts;
    GUtils::AssertDialog(L"GFoo.cpp", L"Bar", 12, L"boom", L"tree", cppstring());
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    const SAlertRequest& alert = alerts.m_vAlerts[0];
    EXPECT_EQ(alert.m_eStyle, EAlertStyle::kCritical);
    EXPECT_EQ(Narrow(alert.m_sMessage), "Tallyscope has met an internal error and must quit.");
    EXPECT_EQ(Narrow(alert.m_sInformation),
              "Please tell us what you were doing. Details: boom (GFoo.cpp, Bar, line 12).");
    ASSERT_EQ(alert.m_vButtons.size(), 2u);
    EXPECT_EQ(Narrow(alert.m_vButtons[0]), "OK");
    EXPECT_EQ(Narrow(alert.m_vButtons[1]), "Show Report");
    EXPECT_TRUE(alerts.m_vOpened.empty());
}

TEST_F(GUtilsAssertTest, EmptyMessageShowsNoneAndNegativeLineKeepsItsPlaceholder)
{
    StAlertRecorder alerts;
    // The alert and the report treat the same input differently. The alert puts "None" for the
    // empty message and leaves %LINE% unfilled for -4, while the report keeps the message empty
    // and prints -4 as it is.
    GUtils::AssertDialog(L"GFoo.cpp", L"Bar", -4, cppstring(), cppstring(), cppstring());
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(Narrow(alerts.m_vAlerts[0].m_sInformation),
              "Please tell us what you were doing. Details: None (GFoo.cpp, Bar, line %LINE%).");
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    const std::string sReport = ReadFileBytes(vReports[0]);
    EXPECT_NE(sReport.find("<p>Message: </p>"), std::string::npos);
    EXPECT_NE(sReport.find("<p>Line: -4</p>"), std::string::npos);
}

TEST_F(GUtilsAssertTest, SecondButtonOpensTheReportAsAFile)
{
    // The 1 is the zero-based index of the button the recorder answers with, here "Show Report".
    StAlertRecorder alerts(1);
    GUtils::AssertDialog(L"GFoo.cpp", L"Bar", 12, L"boom", cppstring(), cppstring());
    ASSERT_EQ(alerts.m_vOpened.size(), 1u);
    EXPECT_TRUE(alerts.m_vOpenedAsFile[0]);
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    EXPECT_EQ(Narrow(alerts.m_vOpened[0]), vReports[0]);
}

TEST_F(GUtilsAssertTest, ReportFillsTheTemplateInAPrivateFolder)
{
    // Only the leading "3.1" reaches the version paragraph of the report, while its application
    // line keeps "3.1 beta" whole. Both are checked below.
    Host().m_sVersion = L"3.1 beta";
    const std::string sPath =
        Narrow(GUtils::SetUpAssertReport(L"GFoo.cpp", L"Bar", 12, L"boom", L"stack", L"tree"));
    ASSERT_EQ(Reports(), std::vector<std::string>{sPath});
    // The struct keyword is needed because stat also names the function called below.
    struct stat info
    {
    };
    ASSERT_EQ(stat(std::filesystem::path(sPath).parent_path().c_str(), &info), 0);
    // The mask drops the file-type bits from st_mode. What remains must be 0700: full access for
    // the owner and none for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string sReport = ReadFileBytes(sPath);
    EXPECT_NE(sReport.find("<p>Version 3.1</p>"), std::string::npos);
    EXPECT_EQ(sReport.find("ReplaceMe"), std::string::npos);
    EXPECT_NE(
        sReport.find("<p>Message: boom</p><p>Source file: GFoo.cpp</p><p>Function: Bar</p><p>Line: 12</p>"),
        std::string::npos);
    EXPECT_NE(sReport.find("<p>Application: Tallyscope 3.1 beta Build Date/Time: "), std::string::npos);
    EXPECT_NE(sReport.find("<p>USB driver: </p><pre>stack</pre><pre>tree</pre>"), std::string::npos);

    // Each report gets a folder of its own.
    const std::string sNext = Narrow(GUtils::SetUpAssertReport(L"GFoo.cpp", L"Bar", 12, L"", L"", L""));
    EXPECT_NE(sNext, sPath);
}

TEST_F(GUtilsAssertTest, ReportThatCannotBeWrittenWholeIsNotOffered)
{
    // A file-size limit makes the disk refuse the report's bytes, as a full disk would. The limit holds
    // for everything the child writes, so it answers with its exit status.
    const std::string sTemplate = ResourcesFolder() + "AppErrorReport.html";
    const auto writeReportWithinALimit = [&sTemplate]
    {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. With the
        // signal ignored the write fails with an error instead, which the code under test can then
        // handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes, as both the soft and the hard limit, is less than the message paragraph of the
        // report alone.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        const cppstring sPath = GUtils::SetUpAssertReport(L"GFoo.cpp", L"Bar", 12, L"boom", L"", L"");
        // When the report can't be written whole, the path that comes back is that of the template
        // in the resources folder. Status 0 stands for that result and 2 for any other path. _Exit
        // leaves at once, without running exit handlers or destructors.
        std::_Exit(Narrow(sPath) == sTemplate ? 0 : 2);
    };
    EXPECT_EXIT(writeReportWithinALimit(), testing::ExitedWithCode(0), "");
}

TEST_F(GUtilsAssertTest, ReportEscapesWhatItShowsAsMarkup)
{
    // Markup is placed in the message, the file name and the last argument, as each reaches the
    // report by its own placeholder or block.
    const std::string sPath = Narrow(GUtils::SetUpAssertReport(
        L"G<b>.cpp", L"Bar", 12, L"<script>alert('x')</script> & \"q\"", L"", L"a<b"));
    const std::string sReport = ReadFileBytes(sPath);
    EXPECT_EQ(sReport.find("<script>"), std::string::npos);
    // The ampersand has to be escaped first or in the same pass as the rest. Escaped last, it
    // would also change the entities just made for the angle brackets and quotes, and this text
    // would not be found.
    EXPECT_NE(sReport.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;"),
              std::string::npos);
    EXPECT_NE(sReport.find("Source file: G&lt;b&gt;.cpp"), std::string::npos);
    EXPECT_NE(sReport.find("<pre>a&lt;b</pre>"), std::string::npos);
}

TEST_F(GUtilsAssertTest, ReportTraceBeginsWithTheEmptyRecordRing)
{
    GUtils::AssertDialog(L"GFoo.cpp", L"Bar", 12, L"boom", L"TREE", cppstring());
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    // With nothing recorded yet, the ring adds 256 bare line feeds, and the text passed as the
    // fifth argument follows them directly within the same block.
    EXPECT_NE(ReadFileBytes(vReports[0]).find("<pre>" + std::string(256, '\n') + "TREE</pre>"),
              std::string::npos);
}

TEST_F(GUtilsAssertTest, FailedAssertionWritesTheReportAndExitsWithStatusOne)
{
    // The third argument is a pattern for the child's standard error, which must contain these
    // words from the alert's headline.
    EXPECT_EXIT(GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"boom"),
                testing::ExitedWithCode(1), "internal error");
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    const std::string sReport = ReadFileBytes(vReports[0]);
    EXPECT_NE(
        sReport.find("<p>Message: boom</p><p>Source file: GFoo.cpp</p><p>Function: Bar</p><p>Line: 12</p>"),
        std::string::npos);
}

TEST_F(GUtilsAssertTest, FailureDuringTheReportIsOnlyTraced)
{
    EXPECT_EXIT(
        {
            StSystemLogRecorder log;
            GAlertResponder::SetAlertHandler(
                [&log](const SAlertRequest&)
                {
                    // A nested failure on the reporting thread comes back with false. It neither
                    // raises a second alert nor ends the process, so the first report can finish.
                    const bool bNested = GUtils::AssertPreamble(false, "/src/GBaz.cpp", "Qux", 3, L"again");
                    // A passing assertion meanwhile must not re-arm the report.
                    GUtils::AssertPreamble(true, "/src/GBaz.cpp", "Qux", 4, L"");
                    const bool bAfter = GUtils::AssertPreamble(false, "/src/GBaz.cpp", "Qux", 5, L"third");
                    // Results go to standard error because the parent sees only that and the exit
                    // status. The trace names the file without its folder: "/src/GBaz.cpp" becomes
                    // "GBaz.cpp".
                    std::fprintf(
                        stderr, "nested=%d after=%d traced=%d\n", bNested, bAfter,
                        log.Contains(
                            "*** Assert failed while another is being reported: GBaz.cpp Qux-Line 3."));
                    return 0;
                });
            GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"first");
        },
        testing::ExitedWithCode(1), "nested=0 after=0 traced=1");
}

TEST_F(GUtilsAssertTest, FailureOnAnotherThreadDuringTheReportWaitsForTheEnd)
{
    EXPECT_EXIT(
        {
            StSystemLogRecorder log;
            std::atomic<bool> bReturned{false};
            std::thread other;
            GAlertResponder::SetAlertHandler(
                [&](const SAlertRequest&)
                {
                    other = std::thread(
                        [&bReturned]
                        {
                            GUtils::AssertPreamble(false, "/src/GWorker.cpp", "Run", 7, L"second");
                            // Not reached: the caller assumed this could not happen.
                            bReturned.store(true);
                        });
                    // Waiting for the trace first proves that the other thread has reached its
                    // failure. Only then does the 200 ms check below say anything about whether it
                    // is being held.
                    const bool bTraced = WaitUntil(
                        [&log] {
                            return log.Contains(
                                "*** Assert failed while another is being reported: GWorker.cpp Run-Line 7.");
                        },
                        std::chrono::seconds(10));
                    // Were the failure passed off, the thread would be past it at once.
                    const bool bCameBack =
                        WaitUntil([&bReturned] { return bReturned.load(); }, std::chrono::milliseconds(200));
                    std::fprintf(stderr, "traced=%d returned=%d\n", bTraced, bCameBack);
                    // The other thread is still blocked in its failed assertion, so joining it
                    // here would hang. Detaching also keeps the std::thread object from being
                    // destroyed while joinable, which would call std::terminate.
                    other.detach();
                    return 0;
                });
            GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"first");
        },
        testing::ExitedWithCode(1), "traced=1 returned=0");
}

// A host whose object tree is one traced line.
class TracingTreeHost : public TestHostServices
{
public:
    // The line goes through the ordinary trace, so it can reach the report only if the tree is
    // traced before the report is filled.
    void TraceObjectTree() override { GUtils::Trace(L"the object tree"); }
};

TEST_F(GUtilsAssertTest, FailedAssertionTracesTheHostsObjectTreeIntoTheReport)
{
    TracingTreeHost host;
    // Set before EXPECT_EXIT so that the child has this host too.
    GHostServices::Set(&host);
    EXPECT_EXIT(GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"boom"),
                testing::ExitedWithCode(1), "");
    // Put back before the first ASSERT, which could leave the test early while the services still
    // pointed at the local host.
    GHostServices::Set(&Host());
    const std::vector<std::string> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    EXPECT_NE(ReadFileBytes(vReports[0]).find("the object tree"), std::string::npos);
}
