#include "Base/GUtils.h"
#include "Base/StStateFolder.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GAssertHandOver.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkAlert.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace
{
// In a death test's child: every system-log line also reaches standard error, where the parent reads it.
void SystemLogToStandardError()
{
    GSystemLog::SetObserver([](const std::string& sLine)
                            { std::fprintf(stderr, "log: %s\n", sLine.c_str()); });
}

// The whole summary as the system log gets it, then the end.
constexpr const char* kSummary = "log: \\*\\*\\*\\*\\*\\* Application Assert \\*\\*\\* \n"
                                 "log: Source file: GWorker.cpp\nFunction: Run-Line 7.\nTestingInfo:\n"
                                 "from here\nThe program will now exit.\n";

// Names the parent's state folder to a death test's child.
constexpr const char* kParentStateVariable = "TALLYSCOPE_TEST_PARENT_STATE";

class GUtilsAssertLinuxTest : public TallyscopeTest
{
protected:
    // Each child is this program started afresh: a forked one would share the parent's connection to
    // the X server, once another test has opened the display.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_sOldDeathTestStyle = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* pParentState = std::getenv(kParentStateVariable))
        {
            // The child reports where the parent looks, and ends without tearing down: its own folders
            // go now.
            std::error_code err;
            std::filesystem::remove_all(TempFolder(), err);
            std::filesystem::remove_all(UserFolders().Root(), err);
            m_pState = std::make_unique<StStateFolder>(pParentState);
            return;
        }
        m_pState = std::make_unique<StStateFolder>(TempFolder() + "state");
        m_pParentState =
            std::make_unique<StEnvironmentVariable>(kParentStateVariable, TempFolder() + "state");
    }
    void TearDown() override
    {
        m_pParentState.reset();
        m_pState.reset();
        GTEST_FLAG_SET(death_test_style, m_sOldDeathTestStyle);
        TallyscopeTest::TearDown();
    }

    // The reports the children left, each in its own folder.
    std::vector<std::filesystem::path> Reports() const
    {
        std::vector<std::filesystem::path> vReports;
        std::error_code err;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(TempFolder() + "state", err))
        {
            if (entry.path().filename() == "AppErrorReport.html")
                vReports.push_back(entry.path());
        }
        return vReports;
    }

    std::unique_ptr<StStateFolder> m_pState;
    std::unique_ptr<StEnvironmentVariable> m_pParentState;
    std::string m_sOldDeathTestStyle;
};
} // namespace

TEST_F(GUtilsAssertLinuxTest, FailureOnTheMainThreadLogsShowsTheReportAndExitsWithOne)
{
    EXPECT_EXIT(
        {
            SystemLogToStandardError();
            GAlertResponder::SetAlertHandler(
                [](const SAlertRequest& request)
                {
                    std::fprintf(stderr, "alert on the main thread=%d: %s\n", GRunLoop::IsMainThread(),
                                 GtkTest::Narrow(request.m_sMessage).c_str());
                    return 0;
                });
            GUtils::AssertPreamble(false, "/src/GWorker.cpp", "Run", 7, L"from here");
        },
        testing::ExitedWithCode(1),
        std::string(kSummary) +
            "alert on the main thread=1: Tallyscope has met an internal error and must quit.\n"
            ".*log: \\*\\*\\* Application has fatal error -- exiting now.");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(GUtilsAssertLinuxTest, FailureOnAWorkerIsReportedByTheMainLoopWhileTheWorkerWaits)
{
    EXPECT_EXIT(
        {
            SystemLogToStandardError();
            GAlertResponder::SetAlertHandler(
                [](const SAlertRequest&)
                {
                    std::fprintf(stderr, "alert on the main thread=%d\n", GRunLoop::IsMainThread());
                    return 0;
                });
            std::thread([] { GUtils::AssertPreamble(false, "/src/GWorker.cpp", "Run", 7, L"from here"); })
                .detach();
            // Modal, as if a dialog were up: the report comes in any mode.
            GRunLoop::Main().RunUntil([] { return false; }, 20000, ERunLoopMode::kModal);
            std::fprintf(stderr, "the main loop was never asked\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(1), std::string(kSummary) + "alert on the main thread=1\n");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(GUtilsAssertLinuxTest, FailureOnAWorkerLogsItselfAndExitsWhenTheMainThreadDoesNotAnswer)
{
    EXPECT_EXIT(
        {
            SystemLogToStandardError();
            GAssertHandOver::SetMainThreadWait(std::chrono::milliseconds(100));
            GAlertResponder::SetAlertHandler(
                [](const SAlertRequest&)
                {
                    std::fprintf(stderr, "an alert\n");
                    return 0;
                });
            // The main thread is busy elsewhere and never runs its loop.
            std::thread([] { GUtils::AssertPreamble(false, "/src/GWorker.cpp", "Run", 7, L"from here"); })
                .join();
        },
        testing::ExitedWithCode(1),
        std::string(kSummary) + "log: \\*\\*\\* The main thread did not take the report of a failed "
                                "assertion on another thread.\n"
                                "log: \\*\\*\\* Application has fatal error -- exiting now.\n$");
}

// The two guards kept through the real alert: failures while it is up are only traced, whatever passes
// meanwhile, and the report lands in a folder of the user's own.
TEST_F(GUtilsAssertLinuxTest, FailuresWhileTheRealAlertIsUpAreOnlyTracedAndTheReportIsPrivate)
{
    if (!GtkTest::HasDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    EXPECT_EXIT(
        {
            SystemLogToStandardError();
            if (!GtkTest::OpenDisplay())
                std::_Exit(4);
            GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
            GtkTest::WhenModalRunStarts(
                []
                {
                    GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                    const bool bNested = GUtils::AssertPreamble(false, "/src/GBaz.cpp", "Qux", 3, L"again");
                    GUtils::AssertPreamble(true, "/src/GBaz.cpp", "Qux", 4, L"");
                    const bool bAfter = GUtils::AssertPreamble(false, "/src/GBaz.cpp", "Qux", 5, L"third");
                    std::fprintf(stderr, "alert=%s nested=%d after=%d\n",
                                 pAlert != nullptr ? GtkTest::PrimaryText(pAlert).c_str() : "none", bNested,
                                 bAfter);
                    GtkTest::Click(pAlert, 0);
                });
            GUtils::AssertPreamble(false, "/src/GWorker.cpp", "Run", 7, L"from here");
        },
        testing::ExitedWithCode(1),
        "log: \\*\\*\\* Assert failed while another is being reported: GBaz.cpp Qux-Line 3. again\n"
        "log: \\*\\*\\* Assert failed while another is being reported: GBaz.cpp Qux-Line 5. third\n"
        "alert=Tallyscope has met an internal error and must quit. nested=0 after=0\n");
    const std::vector<std::filesystem::path> vReports = Reports();
    ASSERT_EQ(vReports.size(), 1u);
    struct stat info
    {
    };
    ASSERT_EQ(stat(vReports[0].parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(vReports[0].c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}
