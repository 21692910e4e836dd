/*
 * Drives the camera manager against a fake device folder and a fake opener, so cameras can be
 * plugged, unplugged, silent or broken without hardware. A test starts the manager, plugs nodes
 * and has it look again; a camera it lists can then be checked out. The first checkout opens the
 * device and probes it for a picture, and the outcome reaches the borrower's ready action through
 * the main run loop, which the tests therefore have to run. Checking in, unplugging or stopping
 * ends a probe early, and then the ready action must stay silent. The fixture counts the list
 * notifications for all tests.
 */
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/TimerBlockTrampoline.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GNotificationCenter.h"
#include "Support/Simulated/GFakeCameraFolder.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The outcome of one borrower's ready action.
struct SReadyRecord
{
    // Tells "never called" from "called without an error", since m_Error is empty in both cases.
    int m_nCalls = 0;
    std::optional<std::string> m_Error;
    bool m_bOnMainThread = false;
};

// Holds the fakes and the manager under test. The fake folder is made before the manager and
// removed after it, so the manager never sees the machine's own devices.
class MCCameraMgrTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the folder is built inside the test's temporary folder.
        TallyscopeTest::SetUp();
        m_pFolder = std::make_unique<GFakeCameraFolder>(TempFolder() + "root");
        // Subscribed before the manager exists. The callback looks at m_pMgr only when it runs,
        // and counts a notification only if it comes from this test's manager.
        m_nListToken = GNotificationCenter::defaultCenter().addObserver(
            kCameraMgrCameraListChangedNotification,
            [this](const void* pObject, const GNotificationCenter::UserInfo&)
            {
                if (pObject == m_pMgr.get())
                    ++m_nListChanges;
            });
        m_pMgr = std::make_unique<MCCameraMgr>();
    }
    void TearDown() override
    {
        // The manager goes first, while the folder and the observer it may still touch are there;
        // then the run loop is emptied, and only after that are the fakes removed.
        m_pMgr.reset();
        // A probe's hand-over may still be queued: it must find nothing to do.
        GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
        GNotificationCenter::defaultCenter().removeObserver(m_nListToken);
        m_pFolder.reset();
        TallyscopeTest::TearDown();
    }

    // The action writes into the caller's record by reference, so the record must live as long as
    // the action can still be called.
    Camera::ReadyAction Recorder(SReadyRecord& record)
    {
        return [&record](Camera&, const std::optional<std::string>& error)
        {
            ++record.m_nCalls;
            record.m_Error = error;
            record.m_bOnMainThread = GRunLoop::IsMainThread();
        };
    }
    // Runs the main loop until the ready action has been called, because a probe's outcome is
    // delivered there. Returns false if the limit passes first, so tests assert on it.
    bool WaitForCall(const SReadyRecord& record)
    {
        return GRunLoop::Main().RunUntil([&] { return record.m_nCalls > 0; }, 20000, ERunLoopMode::kCommon);
    }
    // The listed names in the manager's order, as UTF-8 so that they compare with plain literals.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> vNames;
        for (const cppstring& sName : m_pMgr->listOfAvailableCameraNames())
            vNames.push_back(GTextUtils::ConvertUTF16WideStringToUTF8String(sName));
        return vNames;
    }
    // Plugs a node, tells the opener how it behaves, and returns the manager's camera for it. The
    // manager must have been started, or the check finds nothing and there is no camera to return.
    // Without a second argument the fake delivers ordinary 320x240 pictures.
    std::shared_ptr<Camera> PluggedCamera(const std::string& sNode,
                                          GFakeCameraOpener::SFakeCamera camera = {})
    {
        m_pFolder->Plug(sNode, "Camera " + sNode);
        m_Opener.SetCamera(sNode, std::move(camera));
        m_pMgr->checkForDeviceChanges();
        // The lookup device carries no display name although the plugged one has "Camera " and its
        // node, so the match has to rest on the node.
        return m_pMgr->cameraForDevice(SCaptureDevice{sNode, "", kCaptureMediaTypeVideo, ""});
    }

    std::unique_ptr<GFakeCameraFolder> m_pFolder;
    GFakeCameraOpener m_Opener;
    std::unique_ptr<MCCameraMgr> m_pMgr;
    uint64_t m_nListToken = 0;
    int m_nListChanges = 0;
};
} // namespace

TEST_F(MCCameraMgrTest, StartListsTheCaptureNodesInNumberOrder)
{
    // Plugged out of order on purpose. By number the list is 0, 2, 4, 10; sorted as text, video10
    // would come before video2.
    m_pFolder->Plug("video10", "Lab Scope");
    m_pFolder->Plug("video2", "Desk Camera");
    m_pFolder->Plug("video3", "Desk Camera", "1"); // the desk camera's metadata node
    // A device without a name is listed under its node's name, so the menu never shows an empty
    // line.
    m_pFolder->Plug("video0", "");
    // Not a video node, so it stays out of the list, as does video3 above.
    m_pFolder->Plug("vbi0", "Teletext");
    m_pFolder->Plug("video4", "Desk Camera");
    m_pMgr->startVideo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"video0", "Desk Camera", "Desk Camera", "Lab Scope"}));
    // One notification for each camera added, not one for the whole start: six nodes are plugged,
    // four are listed.
    EXPECT_EQ(m_nListChanges, 4);
    // Two cameras of one name: the first in list order.
    const std::shared_ptr<Camera> pFound = m_pMgr->cameraWithName(L"Desk Camera");
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->device().m_sUniqueID, "video2");
    EXPECT_EQ(pFound->device().m_sPath, m_pFolder->Root() + "/dev/video2");
    EXPECT_EQ(m_pMgr->cameraWithName(L"Nobody"), nullptr);
    EXPECT_FALSE(pFound->isReady());
    EXPECT_FALSE(pFound->isMuxedDevice());
    // Before a probe the sizes are defaults: square pixels and a resolution of 0x0, so callers
    // must look at isReady() before they use them.
    EXPECT_EQ(pFound->pixelAspectRatio(), (SCameraSize{1, 1}));
    EXPECT_EQ(pFound->currentResolution(), (SCameraSize{0, 0}));
}

TEST_F(MCCameraMgrTest, PluggingIsFollowedOnlyWhileStarted)
{
    m_pFolder->Plug("video0", "First");
    // Not started yet, so the check must leave the list empty although a camera is there.
    m_pMgr->checkForDeviceChanges();
    EXPECT_TRUE(m_pMgr->cameras().empty());

    m_pMgr->startVideo();
    m_pFolder->Plug("video1", "Second");
    m_pMgr->checkForDeviceChanges();
    EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Second"}));
    // The same device seen again is not added twice.
    m_pMgr->addCameraForDevice(SCaptureDevice{"video1", "Second", kCaptureMediaTypeVideo, ""});
    m_pMgr->checkForDeviceChanges();
    EXPECT_EQ(m_pMgr->cameras().size(), 2u);
    // One for First and one for Second; the repeated add and the check without a change announce
    // nothing.
    EXPECT_EQ(m_nListChanges, 2);

    // Held across the unplugging to show that the list's reference isn't the only one that keeps a
    // camera alive.
    const std::shared_ptr<Camera> pKept = m_pMgr->cameras()[0];
    m_pFolder->Unplug("video0");
    m_pMgr->checkForDeviceChanges();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Second"}));
    EXPECT_EQ(m_nListChanges, 3);
    EXPECT_EQ(pKept->device().m_sDisplayName, "First"); // a borrower's reference stays whole

    m_pMgr->stopVideo();
    m_pFolder->Unplug("video1");
    // After stopVideo() the check does nothing, so Second stays listed although its node is gone.
    // Stopping doesn't empty the list either.
    m_pMgr->checkForDeviceChanges();
    EXPECT_EQ(m_pMgr->cameras().size(), 1u);
}

TEST_F(MCCameraMgrTest, FormatAndAttributeChangesAreAnnouncedWithTheManager)
{
    int nChanges = 0;
    const uint64_t nToken = GNotificationCenter::defaultCenter().addObserver(
        kCameraAttributesChangedNotification,
        [&](const void* pObject, const GNotificationCenter::UserInfo&)
        {
            // The notification's object is the manager, which lets an observer tell its own
            // manager's changes from another's, as the fixture's counter does.
            EXPECT_EQ(pObject, m_pMgr.get());
            ++nChanges;
        });
    m_pMgr->deviceFormatChanged();
    m_pMgr->deviceAttributesChanged();
    GNotificationCenter::defaultCenter().removeObserver(nToken);
    // Both calls post the same notification, so an observer can't tell a format change from an
    // attribute change by its name.
    EXPECT_EQ(nChanges, 2);
    EXPECT_EQ(m_nListChanges, 0);
}

TEST_F(MCCameraMgrTest, UnpluggingALentCameraRunsItsDisconnectionAction)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pLent = PluggedCamera("video0");
    const std::shared_ptr<Camera> pIdle = PluggedCamera("video1");
    ASSERT_NE(pLent, nullptr);
    ASSERT_NE(pIdle, nullptr);
    SReadyRecord ready;
    std::vector<std::string> vDisconnected;
    auto disconnected = [&](Camera& camera) { vDisconnected.push_back(camera.device().m_sUniqueID); };
    ASSERT_TRUE(m_pMgr->checkoutCamera(pLent, Recorder(ready), disconnected));
    // Waits for the probe to end, so that the camera is ready and lent when it is unplugged.
    // Unplugging during a probe has its own test.
    ASSERT_TRUE(WaitForCall(ready));
    m_pFolder->Unplug("video0");
    m_pFolder->Unplug("video1");
    // A single check has to notice both removals.
    m_pMgr->checkForDeviceChanges();
    // Only the camera that was lent has an action to run; the idle one leaves the list quietly.
    EXPECT_EQ(vDisconnected, std::vector<std::string>{"video0"});
    EXPECT_TRUE(m_pMgr->cameras().empty());
}

namespace
{
// One fake picture source and the sizes the probe must work out from its first picture.
struct SProbeRow
{
    const char* m_pName;
    // An FFmpeg filter graph that stands in for the camera: s= gives the encoded size, setsar= the
    // sample aspect ratio. Without setsar the pixels are square.
    const char* m_pGraph;
    SCameraSize m_Encoded;
    // The ratio the camera must report, which isn't always the one in the graph: 0/1 becomes 1:1.
    SCameraSize m_Aspect;
    // The encoded width times the pixel aspect, with the height unchanged: 720 * 16 / 15 = 768,
    // while 720 * 40 / 33 is about 872.73 and isn't rounded.
    SCameraSize m_Display;
};

class MCCameraMgrProbeTest : public MCCameraMgrTest, public ::testing::WithParamInterface<SProbeRow>
{
};

// GoogleTest puts this after the test's name, so the row names must be unique and free of spaces
// and punctuation.
std::string RowName(const ::testing::TestParamInfo<SProbeRow>& info)
{
    return info.param.m_pName;
}
} // namespace

// The first picture gives the sizes; a zero or missing spacing counts as square pixels.
INSTANTIATE_TEST_SUITE_P(
    Cameras, MCCameraMgrProbeTest,
    ::testing::Values(
        SProbeRow{"SquarePixels", "color=c=blue:s=320x240:r=25", {320, 240}, {1, 1}, {320, 240}},
        SProbeRow{"WidePixels",
                  "color=c=red:s=720x480:r=30,setsar=40/33",
                  {720, 480},
                  {40, 33},
                  {720.0 * 40 / 33, 480}},
        SProbeRow{
            "NarrowPixels", "color=c=red:s=720x576:r=25,setsar=16/15", {720, 576}, {16, 15}, {768, 576}},
        SProbeRow{"ZeroSpacing", "color=c=green:s=160x120:r=25,setsar=0/1", {160, 120}, {1, 1}, {160, 120}}),
    RowName);

TEST_P(MCCameraMgrProbeTest, TheFirstPictureMakesTheCameraReady)
{
    const SProbeRow& row = GetParam();
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pCamera = PluggedCamera("video0", {row.m_pGraph});
    ASSERT_NE(pCamera, nullptr);
    SReadyRecord ready;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pCamera, Recorder(ready), nullptr));
    // The checkout returns while the probe is still running; until the outcome is delivered the
    // manager names the camera it is working on.
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), pCamera);
    ASSERT_TRUE(WaitForCall(ready));
    EXPECT_EQ(ready.m_nCalls, 1);
    EXPECT_EQ(ready.m_Error, std::nullopt);
    EXPECT_TRUE(ready.m_bOnMainThread);
    EXPECT_TRUE(pCamera->isReady());
    EXPECT_EQ(pCamera->encodedSize(), row.m_Encoded);
    EXPECT_EQ(pCamera->currentResolution(), row.m_Encoded);
    EXPECT_EQ(pCamera->pixelAspectRatio(), row.m_Aspect);
    // Compared as doubles because a display width may be fractional, as with the 40:33 pixels.
    EXPECT_DOUBLE_EQ(pCamera->displaySize().m_fWidth, row.m_Display.m_fWidth);
    EXPECT_DOUBLE_EQ(pCamera->displaySize().m_fHeight, row.m_Display.m_fHeight);
    // Cleared once the borrower has been told; as long as it is set, no other camera can be
    // probed.
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
    EXPECT_FALSE(m_pMgr->trigger());
    // The probe lets the device go for the borrower's own session.
    EXPECT_FALSE(pCamera->isOpen());
    EXPECT_TRUE(pCamera->isCheckedOut());
}

TEST_F(MCCameraMgrTest, AReadyCameraIsLentAgainAtOnceWithoutOpeningIt)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pCamera = PluggedCamera("video0");
    SReadyRecord first;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pCamera, Recorder(first), nullptr));
    ASSERT_TRUE(WaitForCall(first));
    // Checking in ends the loan but keeps what the probe learned, so ready state and sizes outlive
    // the borrower.
    m_pMgr->checkinCamera(pCamera);
    EXPECT_FALSE(pCamera->isCheckedOut());
    EXPECT_TRUE(pCamera->isReady());
    EXPECT_EQ(pCamera->encodedSize(), (SCameraSize{320, 240}));

    SReadyRecord second;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pCamera, Recorder(second), nullptr));
    // No run loop turns between the checkout and this line: a ready camera calls its action from
    // inside checkoutCamera(), so a borrower must be prepared for that.
    EXPECT_EQ(second.m_nCalls, 1); // before the call returned
    EXPECT_EQ(second.m_Error, std::nullopt);
    // The one opening is the first checkout's probe.
    EXPECT_EQ(m_Opener.OpenCount("video0"), 1);
}

TEST_F(MCCameraMgrTest, RefusedCheckoutsRunNoAction)
{
    m_pMgr->startVideo();
    // A silent camera opens but never delivers a picture, which keeps the probe running for as
    // long as the test needs it.
    const std::shared_ptr<Camera> pSilent = PluggedCamera("video0", {.m_bSilent = true});
    const std::shared_ptr<Camera> pOther = PluggedCamera("video1");
    SReadyRecord lent;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pSilent, Recorder(lent), nullptr));

    SReadyRecord refused;
    EXPECT_FALSE(m_pMgr->checkoutCamera(nullptr, Recorder(refused), nullptr));
    EXPECT_FALSE(m_pMgr->checkoutCamera(pSilent, Recorder(refused), nullptr)); // already lent
    EXPECT_FALSE(m_pMgr->checkoutCamera(pOther, Recorder(refused), nullptr));  // a probe is running
    // A refusal must leave no trace on the camera, or it would count as lent and be refused for
    // good.
    EXPECT_FALSE(pOther->isCheckedOut());
    EXPECT_EQ(m_Opener.OpenCount("video1"), 0);

    // A camera holding only a disconnection action counts as lent too.
    m_pMgr->checkinCamera(pSilent);
    pOther->setDisconnectBlock([](Camera&) {});
    // The probe ended with the check-in above, so the disconnection action alone is the reason for
    // this refusal.
    EXPECT_FALSE(m_pMgr->checkoutCamera(pOther, Recorder(refused), nullptr));
    // One pass of the loop gives a wrongly queued action the chance to run before the counts are
    // read.
    GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
    EXPECT_EQ(refused.m_nCalls, 0);
    EXPECT_EQ(lent.m_nCalls, 0);
}

TEST_F(MCCameraMgrTest, ADeviceThatDoesNotOpenFailsThroughTheReadyAction)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pCamera = PluggedCamera("video0", {.m_bFailsToOpen = true});
    SReadyRecord ready;
    // False, yet the action runs, and before the call returns. That sets a failed opening apart
    // from a refused checkout, which returns false and calls nothing.
    EXPECT_FALSE(m_pMgr->checkoutCamera(pCamera, Recorder(ready), [](Camera&) {}));
    EXPECT_EQ(ready.m_nCalls, 1);
    ASSERT_TRUE(ready.m_Error.has_value());
    EXPECT_NE(ready.m_Error->find("could not be opened"), std::string::npos);
    EXPECT_FALSE(pCamera->isCheckedOut());
    // The failure undoes the whole loan, the disconnection action included; if it stayed, the next
    // checkout would be refused.
    EXPECT_FALSE(pCamera->disconnectBlock());
    EXPECT_FALSE(pCamera->isReady());
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
}

TEST_F(MCCameraMgrTest, AProbeWithoutAPictureTimesOutThroughTheReadyAction)
{
    m_pMgr->startVideo();
    // Set before the checkout that starts the probe, and short so that the test needn't wait out
    // the normal limit.
    m_pMgr->setProbeTimeoutSeconds(0.2);
    const std::shared_ptr<Camera> pCamera = PluggedCamera("video0", {.m_bSilent = true});
    SReadyRecord ready;
    // True, because the device did open. The lack of a picture shows only later, through the ready
    // action.
    ASSERT_TRUE(m_pMgr->checkoutCamera(pCamera, Recorder(ready), nullptr));
    ASSERT_TRUE(WaitForCall(ready));
    ASSERT_TRUE(ready.m_Error.has_value());
    EXPECT_NE(ready.m_Error->find("no picture in time"), std::string::npos);
    EXPECT_TRUE(ready.m_bOnMainThread);
    EXPECT_FALSE(pCamera->isReady());
    // A timed-out camera is taken back by the manager itself; the borrower who gets the error has
    // nothing to check in.
    EXPECT_FALSE(pCamera->isCheckedOut());
    EXPECT_FALSE(pCamera->isOpen());
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
    // The manager probes again for the next borrower.
    m_Opener.SetCamera("video0", {});
    SReadyRecord again;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pCamera, Recorder(again), nullptr));
    ASSERT_TRUE(WaitForCall(again));
    EXPECT_EQ(again.m_Error, std::nullopt);
}

TEST_F(MCCameraMgrTest, CheckingInACameraBeingProbedEndsTheProbe)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pSilent = PluggedCamera("video0", {.m_bSilent = true});
    const std::shared_ptr<Camera> pOther = PluggedCamera("video1");
    SReadyRecord abandoned;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pSilent, Recorder(abandoned), nullptr));
    m_pMgr->checkinCamera(pSilent);
    // The probe is over as soon as checkinCamera() returns, without a turn of the run loop.
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
    EXPECT_FALSE(pSilent->isOpen());
    EXPECT_FALSE(pSilent->isCheckedOut());

    // The next probe may start, and the ended one never reports.
    SReadyRecord next;
    // This would be refused if the manager still counted the first probe as running.
    ASSERT_TRUE(m_pMgr->checkoutCamera(pOther, Recorder(next), nullptr));
    ASSERT_TRUE(WaitForCall(next));
    EXPECT_EQ(next.m_Error, std::nullopt);
    // The loop ran while the next camera was awaited, so a late report from the ended probe would
    // have shown up here.
    EXPECT_EQ(abandoned.m_nCalls, 0);
    EXPECT_FALSE(pSilent->isReady());
}

TEST_F(MCCameraMgrTest, UnpluggingACameraBeingProbedEndsTheProbe)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pSilent = PluggedCamera("video0", {.m_bSilent = true});
    SReadyRecord ready;
    int nDisconnected = 0;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pSilent, Recorder(ready), [&](Camera&) { ++nDisconnected; }));
    m_pFolder->Unplug("video0");
    m_pMgr->checkForDeviceChanges();
    // The borrower hears of the loss through the disconnection action, once and from within the
    // check, while the ready action below stays uncalled: one of the two, not both.
    EXPECT_EQ(nDisconnected, 1);
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
    EXPECT_FALSE(pSilent->isOpen());
    GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
    EXPECT_EQ(ready.m_nCalls, 0);
}

TEST_F(MCCameraMgrTest, StoppingTheVideoEndsAProbeWithoutCallingBack)
{
    m_pMgr->startVideo();
    const std::shared_ptr<Camera> pSilent = PluggedCamera("video0", {.m_bSilent = true});
    SReadyRecord ready;
    ASSERT_TRUE(m_pMgr->checkoutCamera(pSilent, Recorder(ready), nullptr));
    m_pMgr->stopVideo();
    EXPECT_FALSE(m_pMgr->isStarted());
    EXPECT_EQ(m_pMgr->cameraBeingReadied(), nullptr);
    // Stopping takes the lent camera back as well, so the borrower needn't check it in.
    EXPECT_FALSE(pSilent->isCheckedOut());
    EXPECT_FALSE(pSilent->isOpen());
    GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
    EXPECT_EQ(ready.m_nCalls, 0);
}

TEST_F(MCCameraMgrTest, ABlockTimerRunsItsBlockAtEachFiring)
{
    // Runs once with the block called at the first firing only, and once with an extra call while
    // the timer is being scheduled.
    for (const bool bImmediately : {false, true})
    {
        SCOPED_TRACE(bImmediately);
        int nRuns = 0;
        std::shared_ptr<GRunLoopTimer> pTimer = TimerBlockTrampoline::scheduledTimerWithTimeInterval(
            0.01, true,
            [&](GRunLoopTimer& timer)
            {
                // In the immediate run the block is called before scheduledTimerWithTimeInterval()
                // has returned, so pTimer is still null and there is nothing to compare; the
                // expression then compares the timer with itself. Later firings check the real
                // pointer.
                EXPECT_EQ(&timer, pTimer.get() == nullptr ? &timer : pTimer.get());
                ++nRuns;
            },
            bImmediately);
        ASSERT_NE(pTimer, nullptr);
        EXPECT_EQ(nRuns, bImmediately ? 1 : 0);
        ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return pTimer->GetFireCount() >= 2; }, 5000));
        // The immediate run isn't a firing and isn't in GetFireCount(): after two firings the
        // block has run twice, or three times with the immediate one.
        EXPECT_EQ(nRuns, static_cast<int>(pTimer->GetFireCount()) + (bImmediately ? 1 : 0));
        // A repeating timer goes on until it is invalidated, and its block refers to this pass's
        // nRuns and pTimer, so it must stop before they go.
        pTimer->Invalidate();
    }
}
