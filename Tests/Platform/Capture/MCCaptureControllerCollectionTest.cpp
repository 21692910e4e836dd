// The camera capture window with a collection begun by its capture: a capture that ends in an error stops
// the collection it started.
#include "Base/TestRecorders.h"
#include "Collection/CollectionTestSupport.h"
#include "Objects/GMessenger.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/MCCaptureController.h"
#include "Platform/Capture/MCVideoOperation.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/GFakeCameraFolder.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/Simulated/GFakeSoundInputLister.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

// The display helper of the window tests; its header brings the toolkit's names, which clash with the
// data model's.
namespace GtkTest
{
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
        m_pFolder = std::make_unique<GFakeCameraFolder>(TempFolder() + "root");
        m_pFolder->Plug("video0", "Lab Camera");
        m_Opener.SetCamera("video0", GFakeCameraOpener::SFakeCamera{});
        m_pMgr = std::make_unique<MCCameraMgr>();
        ZIDISimulatedSource* pSource = AddSource(0.05);
        AddSensor(pSource, 1);
        Manager()->HandlePrimaryColumns(false, false);
        Record()->SetDeltaT(0.05);
        Record()->SetMaxDuration(60);
    }
    void TearDown() override
    {
        m_pController.reset();
        m_pMgr.reset();
        if (m_pFolder != nullptr)
        {
            Manager()->StopCollection();
            GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
            m_pFolder.reset();
        }
        GMessenger::ClearPendingMessages();
        CollectionTest::TearDown();
    }

    std::unique_ptr<GFakeCameraFolder> m_pFolder;
    GFakeCameraOpener m_Opener;
    GFakeSoundInputLister m_Sound;
    std::unique_ptr<MCCameraMgr> m_pMgr;
    std::unique_ptr<MCCaptureController> m_pController;
    StAlertRecorder m_Alerts;
};

TEST_F(MCCaptureControllerCollectionTest, ACaptureEndingInAnErrorStopsTheCollectionItStarted)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display";
    m_pController = MCCaptureController::load(*m_pMgr, TempFile("VideoCaptureMac"));
    MCCaptureController& controller = *m_pController;
    controller.dlgOptions().bStartCollectionOnCapture = true;
    controller.open();
    ASSERT_TRUE(GRunLoop::Main().RunUntil(
        [&]
        {
            return controller.camera() != nullptr && controller.operation() != nullptr &&
                   controller.operation()->state() == kVideoOperationReady;
        },
        30000, ERunLoopMode::kDefault));
    controller.onCapture();
    ASSERT_TRUE(Manager()->m_bCollecting);
    EXPECT_TRUE(controller.collectionStarted());
    // Stopped before any picture reached the movie: the capture ends with an error.
    controller.onCapture();
    ASSERT_TRUE(
        GRunLoop::Main().RunUntil([&] { return !m_Alerts.Texts().empty(); }, 30000, ERunLoopMode::kDefault));
    EXPECT_FALSE(controller.collectionStarted());
    EXPECT_TRUE(
        GRunLoop::Main().RunUntil([&] { return !Manager()->m_bCollecting; }, 30000, ERunLoopMode::kDefault));
}
} // namespace
