// The camera capture window with a collection begun by its capture: a capture that ends in an error stops
// the collection it started.
#include "Base/GTextUtils.h"
#include "Base/TestRecorders.h"
#include "Collection/CollectionTestSupport.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/MCCaptureController.h"
#include "Platform/Capture/MCVideoOperation.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/GFakeCameraFolder.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/Simulated/GFakeSoundInputLister.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

// The display helper of the window tests; its header brings the toolkit's names, which clash with the
// data model's.
namespace GtkTest
{
// False means there is no display. SetUp and the tests each ask, because returning early from
// SetUp does not keep a test body from running.
bool OpenDisplay();
}

namespace
{
// A capture that starts a collection and ends in an error stops that collection again.
class MCCaptureControllerCollectionTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        if (!GtkTest::OpenDisplay())
            return;
        // Stays null when there is no display, which TearDown takes as the sign that nothing below
        // was set up.
        m_pFolder = std::make_unique<GFakeCameraFolder>(TempFolder() + "root");
        m_pFolder->Plug("video0", "Lab Camera");
        // The device name must match the one plugged into the folder above.
        m_Opener.SetCamera("video0", GFakeCameraOpener::SFakeCamera{});
        m_pMgr = std::make_unique<MCCameraMgr>();
        // The backend is shared by the whole process and is set to a member of this fixture, so
        // the previous one is kept and put back before the fixture goes.
        m_pPrevious = GMovieBackend::Get();
        GMovieBackend::Set(&m_Backend);
        ZIDISimulatedSource* pSource = AddSource(0.05);
        AddSensor(pSource, 1);
        Manager()->HandlePrimaryColumns(false, false);
        // The step equals the interval given to the simulated source; with a maximum of 60 it
        // leaves room for 60 / 0.05 = 1200 steps.
        Record()->SetDeltaT(0.05);
        Record()->SetMaxDuration(60);
    }
    void TearDown() override
    {
        // The controller was loaded with a reference to the manager, so it goes first, then the
        // manager, and the camera folder after both.
        m_pController.reset();
        m_pMgr.reset();
        // Without this check a run with no display would install the null m_pPrevious as the
        // backend.
        if (m_pFolder != nullptr)
        {
            // A test that failed halfway may leave a collection running; it is stopped, and the
            // run loop gets one pass, while the simulated camera still exists.
            Manager()->StopCollection();
            GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
            m_pFolder.reset();
            GMovieBackend::Set(m_pPrevious);
        }
        if (m_pPage != nullptr)
        {
            GStdObject::DeleteObject(Brain()->m_pDocument, m_pPage->GetID());
            // All bits set stands for no current page, now that the page at index 0 is gone.
            Brain()->m_pDocument->m_nCurrentPageIndex = ~uint64_t(0);
        }
        // Only a document made by AddPage is deleted; one that was there before stays.
        if (m_bOwnsDocument)
        {
            delete Brain()->m_pDocument;
            Brain()->m_pDocument = nullptr;
        }
        GMessenger::ClearPendingMessages();
        CollectionTest::TearDown();
    }

    // The document's one page, current.
    GPage* AddPage()
    {
        if (Brain()->m_pDocument == nullptr)
        {
            Brain()->m_pDocument = new GDocument(Brain());
            m_bOwnsDocument = true;
        }
        GDocument* pDocument = Brain()->m_pDocument;
        // Leaves the new page as the only child, so index 0 is certain to mean it.
        pDocument->DestroyAllChildren();
        m_pPage = new GPage(pDocument);
        pDocument->InsertObject(m_pPage, 0, false);
        pDocument->m_nCurrentPageIndex = 0;
        m_pPage->SetXBounds(GRealRect(0, 0, 8, 6));
        return m_pPage;
    }
    MCCaptureController& OpenReady()
    {
        m_pController = MCCaptureController::load(*m_pMgr, TempFile("VideoCaptureMac"));
        // Set before the window opens and before any capture; this option ties a collection to the
        // capture.
        m_pController->dlgOptions().bStartCollectionOnCapture = true;
        m_pController->open();
        // An ASSERT macro cannot be used in a function that returns a value, so a timeout is only
        // recorded here and callers check HasFailure() before they go on.
        EXPECT_TRUE(GRunLoop::Main().RunUntil(
            [this]
            {
                // The pointers are tested first because camera and operation may still be null
                // while the loop runs.
                return m_pController->camera() != nullptr && m_pController->operation() != nullptr &&
                       m_pController->operation()->state() == kVideoOperationReady;
            },
            30000, ERunLoopMode::kDefault));
        return *m_pController;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    GPage* m_pPage = nullptr;
    bool m_bOwnsDocument = false;
    std::unique_ptr<GFakeCameraFolder> m_pFolder;
    GFakeCameraOpener m_Opener;
    GFakeSoundInputLister m_Sound;
    std::unique_ptr<MCCameraMgr> m_pMgr;
    std::unique_ptr<MCCaptureController> m_pController;
    // Collects alert texts, which one test waits for and the other prints when no movie arrives.
    StAlertRecorder m_Alerts;
};

TEST_F(MCCaptureControllerCollectionTest, ACaptureEndingInAnErrorStopsTheCollectionItStarted)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display";
    MCCaptureController& controller = OpenReady();
    ASSERT_FALSE(HasFailure());
    // The same call starts and stops: the first begins capture and collection, the second ends
    // them.
    controller.onCapture();
    ASSERT_TRUE(Manager()->m_bCollecting);
    EXPECT_TRUE(controller.collectionStarted());
    // Stopped before any picture reached the movie: the capture ends with an error.
    controller.onCapture();
    ASSERT_TRUE(
        GRunLoop::Main().RunUntil([&] { return !m_Alerts.Texts().empty(); }, 30000, ERunLoopMode::kDefault));
    // The controller has dropped its claim by the time the alert is seen, but the collection
    // itself may need more passes of the loop, hence the wait that follows.
    EXPECT_FALSE(controller.collectionStarted());
    EXPECT_TRUE(
        GRunLoop::Main().RunUntil([&] { return !Manager()->m_bCollecting; }, 30000, ERunLoopMode::kDefault));
}
TEST_F(MCCaptureControllerCollectionTest, AMovieCapturedWithACollectionFollowsTheNewDataSet)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display";
    // The page must be there before the capture ends, since the finished movie is laid on it.
    GPage* pPage = AddPage();
    MCCaptureController& controller = OpenReady();
    ASSERT_FALSE(HasFailure());
    controller.onCapture();
    ASSERT_TRUE(Manager()->m_bCollecting);
    MCVideoOperation& operation = *controller.operation();
    // A start time other than zero shows that the movie has begun.
    ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return operation.movieStartTime() != 0; }, 30000,
                                          ERunLoopMode::kDefault));
    // Counted from the present value: with 12 frames decoded so far, the wait lasts until 17.
    // Stopping sooner could end in the error of the test above.
    const uint64_t nFrames = operation.session()->framesDecoded();
    ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return operation.session()->framesDecoded() >= nFrames + 5; },
                                          30000, ERunLoopMode::kDefault));
    controller.onCapture();
    // The movie arrives on the page while the loop runs. On a timeout the first alert, if there is
    // one, is added to the failure message.
    ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return pPage->GetNumChildren() == 1; }, 30000,
                                          ERunLoopMode::kDefault))
        << (m_Alerts.Texts().empty() ? std::string()
                                     : GTextUtils::ConvertUTF16WideStringToUTF8String(m_Alerts.Texts()[0]));
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(pPage->GetChildPtrByIndex(0));
    ASSERT_NE(pMovie, nullptr);
    const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    ASSERT_NE(pLatest, nullptr);
    EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), pLatest->GetID());
    EXPECT_EQ(controller.creationInfo()->nDataSetID, pLatest->GetID());
    // Two IDs of zero would also pass the equality checks above, so zero is ruled out separately.
    EXPECT_NE(pMovie->GetSynchronizedDataSetID(), 0U);
    // A capture that succeeds ends its collection too, not only one that fails.
    EXPECT_TRUE(
        GRunLoop::Main().RunUntil([&] { return !Manager()->m_bCollecting; }, 30000, ERunLoopMode::kDefault));
}
} // namespace
