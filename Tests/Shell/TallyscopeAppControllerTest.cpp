/*
 * Checks how the controller counts nested modal runs, holds back a file open while dialogs are up,
 * returns the code a run ended with, and pauses live readouts around a dialog. A last group checks
 * the extension lists by file kind. The controller, its deferred file and the message queue are
 * shared by the tests, so the fixture resets them after each one. The fakes record messages sent
 * to their object type, and a test must deliver the queue before it can see what was only posted.
 */
#include "Shell/TallyscopeAppController.h"
#include "Base/TestRecorders.h"
#include "FileFormat/FileExtensions.h"
#include "FileFormat/GFileRef.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GStdObject.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// Stands in for the acquisition manager (object 4): answers whether live readouts run and records the
// messages it gets.
class FakeAcquisitionManager : public GStdObject
{
public:
    explicit FakeAcquisitionManager(bool bLiveReadouts)
        : GStdObject(kStdObjectTypeMBLBrain), m_bLiveReadouts(bLiveReadouts)
    {
    }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // Recorded before it is answered, so the query itself is the first entry in the list the
        // readout test compares.
        m_vMessages.push_back(eMessage);
        // The answer goes back through pData, which is a bool only for this message; for others it
        // is left untouched.
        if (eMessage == GMsg::kIsGettingLiveReadouts && pData != nullptr)
            *static_cast<bool*>(pData) = m_bLiveReadouts;
        return 0;
    }

    bool m_bLiveReadouts;
    std::vector<GMsg::EMessage> m_vMessages;
};

// Stands in for the application object (object 2): records the files it is asked to open.
class FakeApplication : public GStdObject
{
public:
    FakeApplication() : GStdObject(kStdObjectTypeAppBrain) {}
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // For this message pData is a GFileRef; its path is stored, so the record doesn't depend
        // on the reference living on.
        if (eMessage == GMsg::kOpenFile)
            m_vOpened.push_back(static_cast<GFileRef*>(pData)->GetFilePath());
        return 0;
    }
    std::vector<cppstring> m_vOpened;
};

class TallyscopeAppControllerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A message left in the queue would otherwise be delivered during a later test.
        GMessenger::DeleteAllPendingMessages();
        // A file still held here would be posted when the next test's last dialog ends.
        TallyscopeAppController::s_DeferDuringDialogFileToOpen.reset();
        Controller().setDialogCount(0);
    }
};
} // namespace

TEST_F(TallyscopeAppControllerTest, ModalRunsCountUpAndDownAndNeverBelowZero)
{
    StSystemLogRecorder log;
    EXPECT_FALSE(Controller().isInADialog());
    Controller().setIsShowingModalDialog(true);
    Controller().setIsShowingModalDialog(true);
    EXPECT_EQ(Controller().dialogCount(), 2u);
    EXPECT_TRUE(Controller().isInADialog());
    Controller().setIsShowingModalDialog(false);
    Controller().setIsShowingModalDialog(false);
    EXPECT_FALSE(Controller().isInADialog());
    EXPECT_FALSE(log.Contains("went negative"));

    // One end more than there were starts: the count goes 0, 1, 2, 1, 0 and then stays at 0
    // instead of wrapping round, with one warning logged.
    Controller().setIsShowingModalDialog(false);
    EXPECT_EQ(Controller().dialogCount(), 0u);
    EXPECT_EQ(log.Count("*** Warning: modal dialog count went negative."), 1u);
}

TEST_F(TallyscopeAppControllerTest, DeferredFileOpensOnceWhenTheLastDialogEnds)
{
    StSystemLogRecorder log;
    FakeApplication application;
    Controller().setIsShowingModalDialog(true);
    Controller().setIsShowingModalDialog(true);
    TallyscopeAppController::s_DeferDuringDialogFileToOpen = L"/runs/first.vavu";
    // A later deferral replaces the first.
    TallyscopeAppController::s_DeferDuringDialogFileToOpen = L"/runs/second.vavu";
    // The count drops from 2 to 1, so a dialog is still up. Delivering the queue before the check
    // shows that nothing was posted, not merely that it was waiting.
    Controller().setIsShowingModalDialog(false);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(application.m_vOpened.empty());

    Controller().setIsShowingModalDialog(false);
    EXPECT_FALSE(TallyscopeAppController::s_DeferDuringDialogFileToOpen.has_value());
    EXPECT_TRUE(log.Contains("### Posted deferred file open: /runs/second.vavu"));
    // Queued, not opened while the dialog's code is still running.
    EXPECT_TRUE(application.m_vOpened.empty());
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(application.m_vOpened, std::vector<cppstring>{L"/runs/second.vavu"});

    // A further dialog finds no file held, so its end posts nothing and the count of opened files
    // stays at 1.
    Controller().setIsShowingModalDialog(true);
    Controller().setIsShowingModalDialog(false);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(application.m_vOpened.size(), 1u);
}

TEST(FileExtensions, EachKindHasItsListAndOtherKindsNone)
{
    const std::vector<cppstring> vDocuments = FileExtensions::arrayWithFileType(kFileTypeDocument);
    EXPECT_EQ(vDocuments,
              (std::vector<cppstring>{L"VAVU", L"VODE", L"YMBL", L"PMBL", L"ZUZE", L"PM3", L"TMBL", L"vavu",
                                      L"vode", L"ymbl", L"pmbl", L"zuze", L"pm3", L"tmbl"}));
    std::vector<cppstring> vReadable = vDocuments;
    // Index 6 is the upper-case TMBL. The importable list lacks only that entry and keeps the
    // lower-case one, 13 of the 14, in the same order.
    vReadable.erase(vReadable.begin() + 6);
    EXPECT_EQ(FileExtensions::arrayWithFileType(kFileTypeImportable), vReadable);
    EXPECT_EQ(FileExtensions::arrayWithFileType(kFileTypeText), (std::vector<cppstring>{L"text", L"txt"}));
    EXPECT_EQ(FileExtensions::arrayWithFileType(kFileTypeHandheldDocument), std::vector<cppstring>{L"tmbl"});
    EXPECT_EQ(FileExtensions::arrayWithFileType(kFileTypeCSV), std::vector<cppstring>{L"csv"});
    for (const int32_t nOther : {-1, 5, 99})
        EXPECT_TRUE(FileExtensions::arrayWithFileType(nOther).empty()) << nOther;
}

// One way to end a modal run: m_End is called with the window while the run is in progress, and
// m_nCode is what the run must then return.
struct SModalCase
{
    const char* m_pName;
    std::function<void(GtkWidget*)> m_End;
    long m_nCode;
};

class TallyscopeAppControllerModalTest : public TallyscopeAppControllerTest,
                                         public testing::WithParamInterface<SModalCase>
{
};

TEST_P(TallyscopeAppControllerModalTest, SessionCountsTheDialogAndAnswersTheCodeItEndedWith)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    uint64_t nDialogs = 0;
    bool bShown = false;
    // Set up before the run starts, because runModalForWindow returns only once the dialog has
    // ended. The locals captured by reference outlive that call.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            nDialogs = Controller().dialogCount();
            bShown = gtk_widget_get_visible(pWindow) && gtk_window_get_modal(GTK_WINDOW(pWindow));
            GetParam().m_End(pWindow);
        });
    EXPECT_EQ(TallyscopeAppController::runModalForWindow(GTK_WINDOW(pWindow)), GetParam().m_nCode);
    EXPECT_EQ(nDialogs, 1u);
    EXPECT_TRUE(bShown);
    // The count is back at 0 for each way of ending, abort and outside close included.
    EXPECT_EQ(Controller().dialogCount(), 0u);
    // The window is its owner's to close.
    EXPECT_TRUE(GTK_IS_WINDOW(pWindow));
    gtk_widget_destroy(pWindow);
}

// Closing from outside gives 0, the same as Cancel, while an abort has its own code, -1001.
INSTANTIATE_TEST_SUITE_P(
    Ends, TallyscopeAppControllerModalTest,
    testing::Values(
        SModalCase{"OK", [](GtkWidget*) { TallyscopeAppController::stopModalWithCode(1); }, 1},
        SModalCase{"Cancel", [](GtkWidget*) { TallyscopeAppController::stopModalWithCode(0); }, 0},
        SModalCase{"Abort", [](GtkWidget*) { TallyscopeAppController::abortModal(); }, -1001},
        // Closed from outside (the window's close button): the window stays for its owner to close.
        SModalCase{"ClosedFromOutside", [](GtkWidget* pWindow) { gtk_window_close(GTK_WINDOW(pWindow)); },
                   0}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(TallyscopeAppControllerTest, LiveReadoutsPauseForTheDialogAndResumeAfterItOnlyWhenTheyRan)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    for (const bool bRunning : {true, false})
    {
        // A new manager for each pass starts with an empty message list and its own answer to the
        // query.
        FakeAcquisitionManager manager(bRunning);
        GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        std::vector<GMsg::EMessage> vDuring;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                // A copy taken inside the dialog, so it holds just what was sent before the dialog
                // could be used.
                vDuring = manager.m_vMessages;
                TallyscopeAppController::stopModalWithCode(1);
            });
        TallyscopeAppController::runModalForWindow(GTK_WINDOW(pWindow));
        gtk_widget_destroy(pWindow);
        // The pause is sent in both passes, even when the answer was false; the answer decides
        // only the resume.
        EXPECT_EQ(vDuring,
                  (std::vector<GMsg::EMessage>{GMsg::kIsGettingLiveReadouts, GMsg::kPauseLiveReadouts}));
        // The restart waits in the queue until the dialog has gone.
        EXPECT_EQ(manager.m_vMessages, vDuring);
        // Delivery brings the list to three messages when readouts ran and leaves it at two when
        // they didn't.
        GMessenger::DeliverAllPendingMessages();
        std::vector<GMsg::EMessage> vExpected = vDuring;
        if (bRunning)
            vExpected.push_back(GMsg::kResumeLiveReadouts);
        EXPECT_EQ(manager.m_vMessages, vExpected) << bRunning;
    }
}
