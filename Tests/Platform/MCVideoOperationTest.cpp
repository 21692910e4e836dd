/*
 * Takes photos and time lapses from simulated cameras and checks the states, errors, sizes and
 * files that result. A test pre-rolls an operation, gives it a camera that was either probed by
 * the manager or made ready by hand, and then starts a capture whose completion fills a record.
 * Frames arrive through the main run loop, so tests wait on it, while refusals and state changes
 * can be read at once. Time lapses mostly run on a clock and ticks supplied by the test, which
 * makes their frame times exact. The files are read back to compare pixels and frame times.
 */
#include "Platform/Capture/MCVideoOperation.h"
#include "Platform/Capture/GCaptureDecompressedVideoOutput.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/MCFrameGrabberOperation.h"
#include "Platform/Capture/MCTimeLapseOperation.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/System/GNotificationCenter.h"
#include "Support/Simulated/GFakeCameraFolder.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/TallyscopeTest.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The outcome of one completion action.
struct SCompletion
{
    // Checked against 1 to catch a completion that never ran or ran twice.
    int m_nCalls = 0;
    std::optional<SCaptureError> m_Error;
    // The state seen from inside the completion, which shows whether the change came before or
    // after it. -1 means it has not run.
    int32_t m_nStateWhenRun = -1;
    bool m_bOnMainThread = false;
};

MCVideoOperation::CompletionAction Recorder(SCompletion& record)
{
    // Holds a reference to the record, which therefore has to outlive the wait for the completion.
    return [&record](MCVideoOperation& operation, const std::optional<SCaptureError>& error)
    {
        ++record.m_nCalls;
        record.m_Error = error;
        record.m_nStateWhenRun = operation.state();
        record.m_bOnMainThread = GRunLoop::IsMainThread();
    };
}

// A base operation whose configuration steps fail on demand.
class GFailingOperation : public MCVideoOperation
{
public:
    using MCVideoOperation::MCVideoOperation;
    // The tear-down runs while this class's part of the object still exists; by the time the base
    // destructor runs, it is gone.
    ~GFailingOperation() override { MCVideoOperation::tearDown(); }
    // Each flag breaks one step of the pre-roll. They are set after construction and can be
    // cleared to let a later pre-roll through.
    bool m_bOutputFails = false;
    bool m_bOtherTasksFail = false;

protected:
    bool configureOutputPriorToPreoll(SCaptureError* pError) override
    {
        // The caller may pass no error to fill. The false result alone is what reports the
        // failure.
        if (m_bOutputFails && pError != nullptr)
            *pError = SCaptureError::Platform("no output");
        return !m_bOutputFails;
    }
    // A second step that can fail, so a test can show that a failure in either one leads to the
    // same state.
    bool otherConfigurationTasks(SCaptureError* pError) override
    {
        if (m_bOtherTasksFail && pError != nullptr)
            *pError = SCaptureError::Platform("no tasks");
        return !m_bOtherTasksFail;
    }
};

// A sound input that opens or refuses as told.
class GFakeAudioInput : public GCaptureAudioInput
{
public:
    explicit GFakeAudioInput(bool bOpens) : m_bOpens(bOpens) {}
    std::string uniqueID() const override { return "sine"; }
    std::string localizedDisplayName() const override { return "Sine"; }
    bool open(std::string* pError) override
    {
        // A refused open leaves the input closed even if it was open before.
        m_bOpen = m_bOpens;
        if (!m_bOpens && pError != nullptr)
            *pError = "busy";
        return m_bOpens;
    }
    bool isOpen() const override { return m_bOpen; }
    void close() override { m_bOpen = false; }

private:
    bool m_bOpens;
    bool m_bOpen = false;
};

class MCVideoOperationTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The fake device folder is set up before the manager starts, and TearDown removes the
        // manager before the folder.
        m_pFolder = std::make_unique<GFakeCameraFolder>(TempFolder() + "root");
        m_pMgr = std::make_unique<MCCameraMgr>();
        m_pMgr->startVideo();
        m_pView = GCapturePreviewView::make();
    }
    void TearDown() override
    {
        // The manager goes before the queue is emptied, so what is still waiting there finds it
        // gone.
        m_pMgr.reset();
        // Hand-overs still queued must find nothing to do.
        GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
        m_pFolder.reset();
        TallyscopeTest::TearDown();
    }

    // A camera plugged into the fixture folder and probed by the manager.
    std::shared_ptr<Camera> ReadyCamera(const std::string& sNode, GFakeCameraOpener::SFakeCamera fake,
                                        Camera::DisconnectAction disconnect = nullptr)
    {
        // The order matters: the node must exist and the opener must know its script before the
        // manager looks, because the manager's probe opens the camera.
        m_pFolder->Plug(sNode, "Camera " + sNode);
        m_Opener.SetCamera(sNode, std::move(fake));
        m_pMgr->checkForDeviceChanges();
        // The node name and media type are enough to find the camera; the display name and path
        // are left empty.
        std::shared_ptr<Camera> pCamera =
            m_pMgr->cameraForDevice(SCaptureDevice{sNode, "", kCaptureMediaTypeVideo, ""});
        if (pCamera == nullptr)
            return nullptr;
        // The block writes to these locals, so the function waits for the probe's answer before it
        // returns.
        bool bReady = false;
        std::optional<std::string> error;
        if (!m_pMgr->checkoutCamera(
                pCamera,
                [&](Camera&, const std::optional<std::string>& e)
                {
                    bReady = true;
                    error = e;
                },
                std::move(disconnect)))
            return nullptr;
        // A probe that takes too long or reports an error gives null, which the calling tests
        // assert against.
        if (!Await([&] { return bReady; }) || error)
            return nullptr;
        return pCamera;
    }
    // A ready camera known to the test only: its probe's results are set by hand.
    std::shared_ptr<Camera> HandReadyCamera(const std::string& sNode, GFakeCameraOpener::SFakeCamera fake,
                                            SCameraSize encoded, SCameraSize aspect = {1, 1})
    {
        // The manager is not told of this camera, so no probe overwrites the values set here.
        m_Opener.SetCamera(sNode, std::move(fake));
        auto pCamera =
            std::make_shared<Camera>(SCaptureDevice{sNode, "Camera " + sNode, kCaptureMediaTypeVideo, ""});
        pCamera->setEncodedSize(encoded);
        // The display size equals the encoded one even for non-square pixels; the pixel shape is
        // carried by the aspect ratio alone.
        pCamera->setDisplaySize(encoded);
        pCamera->setPixelAspectRatio(aspect);
        pCamera->setIsReady(true);
        return pCamera;
    }
    static bool Await(const std::function<bool()>& condition)
    {
        // Runs in the default mode for up to 20 s and returns as soon as the condition holds.
        return GRunLoop::Main().RunUntil(condition, 20000, ERunLoopMode::kDefault);
    }
    // Pre-rolls the operation and gives it the camera.
    static void Prepare(MCVideoOperation& operation, const std::shared_ptr<Camera>& pCamera)
    {
        SCompletion preRoll;
        operation.beginPreRollCompletingWithBlock(Recorder(preRoll));
        // The pre-roll completes before it returns, so the local record can be read without
        // waiting.
        ASSERT_EQ(preRoll.m_nCalls, 1);
        ASSERT_EQ(preRoll.m_Error, std::nullopt);
        SCaptureError error;
        // Only a pre-rolled operation has a session to take the camera. A failed assertion returns
        // from this helper, not from the test.
        ASSERT_TRUE(operation.configureCamera(pCamera, &error)) << error.m_sDescription;
    }

    std::unique_ptr<GFakeCameraFolder> m_pFolder;
    GFakeCameraOpener m_Opener;
    std::unique_ptr<MCCameraMgr> m_pMgr;
    std::shared_ptr<GCapturePreviewView> m_pView;
};

// Counts the state notices of one operation.
class GStateRecorder
{
public:
    explicit GStateRecorder(const MCVideoOperation& operation)
    {
        // The block keeps the addresses of the recorder and the operation. Tests declare the
        // recorder after the operation, so it is destroyed first and stops listening in time.
        m_nToken = GNotificationCenter::defaultCenter().addObserver(
            kVideoOperationStateChangedNotification,
            [this, pOperation = &operation](const void* pObject, const GNotificationCenter::UserInfo&)
            {
                // The notification centre is shared, so notices posted by another operation are
                // passed over. The state is read as the notice arrives, which works because it is
                // set before the notice is posted.
                if (pObject == pOperation)
                    m_vStates.push_back(pOperation->state());
            });
    }
    ~GStateRecorder() { GNotificationCenter::defaultCenter().removeObserver(m_nToken); }
    std::vector<int32_t> m_vStates;

private:
    uint64_t m_nToken = 0;
};

struct SRGB
{
    int m_nRed, m_nGreen, m_nBlue;
};

// The pixel of a picture file, or -1s when it does not load.
SRGB PixelOfFile(const std::string& sPath, int x, int y, int* pWidth, int* pHeight)
{
    // No error is asked for; a null picture is enough to tell that the file did not load.
    GdkPixbuf* pPixbuf = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr);
    if (pPixbuf == nullptr)
        return {-1, -1, -1};
    *pWidth = gdk_pixbuf_get_width(pPixbuf);
    *pHeight = gdk_pixbuf_get_height(pPixbuf);
    // Rows may be padded, so the offset uses the row stride and not the width. For (400, 240) with
    // three channels it is 240 strides plus 1200 bytes; 853 pixels take 2559 bytes before any
    // padding.
    const guchar* p = gdk_pixbuf_get_pixels(pPixbuf) + y * gdk_pixbuf_get_rowstride(pPixbuf) +
                      x * gdk_pixbuf_get_n_channels(pPixbuf);
    // The three bytes are copied before the picture that owns them is released.
    const SRGB rgb{p[0], p[1], p[2]};
    g_object_unref(pPixbuf);
    return rgb;
}

void ExpectNear(SRGB actual, SRGB expected, int nTolerance)
{
    // Each channel has its own tolerance; differences are not added up.
    EXPECT_NEAR(actual.m_nRed, expected.m_nRed, nTolerance);
    EXPECT_NEAR(actual.m_nGreen, expected.m_nGreen, nTolerance);
    EXPECT_NEAR(actual.m_nBlue, expected.m_nBlue, nTolerance);
}
} // namespace

TEST_F(MCVideoOperationTest, EachKindOfOperationAnswersItsTextsAndAbilities)
{
    struct SRow
    {
        // Held as the base type, so the answers come through the virtual methods.
        std::shared_ptr<MCVideoOperation> m_pOperation;
        const char* m_pStart;
        const char* m_pStop;
        bool m_bContinuous;
    };
    const std::vector<SRow> vRows{
        {std::make_shared<MCVideoOperation>(m_pView), "Start", "Stop", false},
        {std::make_shared<MCFrameGrabberOperation>(m_pView), "Take Photo", "Stop", false},
        {std::make_shared<MCTimeLapseOperation>(m_pView), "Start Time-Lapse", "Stop Time-Lapse", true},
    };
    for (const SRow& row : vRows)
    {
        SCOPED_TRACE(row.m_pStart);
        EXPECT_EQ(row.m_pOperation->actionStartString(), row.m_pStart);
        EXPECT_EQ(row.m_pOperation->actionStopString(), row.m_pStop);
        EXPECT_EQ(row.m_pOperation->captureIsContinuous(), row.m_bContinuous);
        // Neither the base nor these two kinds take compression presets; the movie capture is the
        // kind that does.
        EXPECT_FALSE(row.m_pOperation->supportsVideoCompression());
        EXPECT_FALSE(row.m_pOperation->supportsAudioCompression());
        EXPECT_EQ(row.m_pOperation->videoCompression(), nullptr);
        EXPECT_EQ(row.m_pOperation->audioCompression(), nullptr);
        EXPECT_EQ(row.m_pOperation->state(), kVideoOperationIdle);
        // Several idle operations can hold the same view, since a view is given a session only by
        // a pre-roll.
        EXPECT_EQ(row.m_pOperation->captureView(), m_pView);
    }
}

TEST_F(MCVideoOperationTest, ACaptureWithoutAVideoInputFailsWithErrorMinusOne)
{
    struct SRow
    {
        std::shared_ptr<MCVideoOperation> m_pOperation;
        const char* m_pDescription;
    };
    const std::vector<SRow> vRows{
        {std::make_shared<MCFrameGrabberOperation>(m_pView),
         "Cannot Take Photo. Please select a Video Input first."},
        {std::make_shared<MCTimeLapseOperation>(m_pView),
         "Cannot Start Time-Lapse. Please select a Video Input first."},
    };
    for (const SRow& row : vRows)
    {
        SCOPED_TRACE(row.m_pDescription);
        MCVideoOperation& operation = *row.m_pOperation;
        SCompletion preRoll;
        // Pre-rolled first, so that the camera is the one thing the capture lacks.
        operation.beginPreRollCompletingWithBlock(Recorder(preRoll));
        ASSERT_EQ(operation.state(), kVideoOperationReady);
        SCompletion capture;
        EXPECT_FALSE(operation.beginCaptureCompletingWithBlock(Recorder(capture)));
        // The refusal has already called the completion when the begin call returns.
        ASSERT_EQ(capture.m_nCalls, 1);
        ASSERT_TRUE(capture.m_Error.has_value());
        EXPECT_EQ(capture.m_Error->m_sDomain, kCaptureErrorDomain);
        EXPECT_EQ(capture.m_Error->m_nCode, -1);
        // The sentence is built round the kind's own start text, such as "Take Photo".
        EXPECT_EQ(capture.m_Error->m_sDescription, row.m_pDescription);
        // A refused capture leaves the operation ready, so a camera can be chosen and the capture
        // started again.
        EXPECT_EQ(operation.state(), kVideoOperationReady);
        // The same check can be asked on its own. With no block to tell, the result is the whole
        // answer.
        EXPECT_FALSE(operation.captureAllowedReportingErrorToBlock(nullptr));
    }
    // The base only logs and completes.
    MCVideoOperation base(m_pView);
    SCompletion capture;
    // No camera and no pre-roll, yet this succeeds: the check for a video input is not part of the
    // base's capture.
    EXPECT_TRUE(base.beginCaptureCompletingWithBlock(Recorder(capture)));
    EXPECT_EQ(capture.m_nCalls, 1);
    EXPECT_EQ(capture.m_Error, std::nullopt);
}

TEST_F(MCVideoOperationTest, StatesFollowTheTableAndAPreRollOutsideIdleOrFailedIsErrorMinusTwo)
{
    MCFrameGrabberOperation operation(m_pView);
    // Listens from before the first pre-roll, so the list holds each state change from the start.
    GStateRecorder states(operation);
    SCompletion first;
    operation.beginPreRollCompletingWithBlock(Recorder(first));
    EXPECT_EQ(first.m_Error, std::nullopt);
    // The pre-roll's completion already sees the ready state, so it can start a capture itself.
    EXPECT_EQ(first.m_nStateWhenRun, kVideoOperationReady);
    // 1 is the state during the pre-roll and 2 is ready.
    EXPECT_EQ(states.m_vStates, (std::vector<int32_t>{1, 2}));
    ASSERT_NE(operation.session(), nullptr);
    EXPECT_TRUE(operation.session()->isRunning());
    EXPECT_EQ(m_pView->captureSession(), operation.session().get());
    EXPECT_NE(operation.output(), nullptr);

    // Ready: refused, nothing changes.
    SCompletion again;
    operation.beginPreRollCompletingWithBlock(Recorder(again));
    ASSERT_TRUE(again.m_Error.has_value());
    EXPECT_EQ(again.m_Error->m_nCode, -2);
    EXPECT_EQ(again.m_Error->m_sDomain, kCaptureErrorDomain);
    // This refusal carries only its code and has no text to show the user.
    EXPECT_EQ(again.m_Error->m_sDescription, "");
    EXPECT_EQ(operation.state(), kVideoOperationReady);

    // Capturing: refused as well.
    SCaptureError error;
    ASSERT_TRUE(operation.configureCamera(HandReadyCamera("video0", {}, {320, 240}), &error));
    SCompletion grab;
    // Nothing runs the main loop until the wait below, so the grab is still under way when the
    // second pre-roll is tried.
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(grab)));
    EXPECT_EQ(operation.state(), kVideoOperationCapturing);
    SCompletion whileCapturing;
    operation.beginPreRollCompletingWithBlock(Recorder(whileCapturing));
    ASSERT_TRUE(whileCapturing.m_Error.has_value());
    EXPECT_EQ(whileCapturing.m_Error->m_nCode, -2);
    EXPECT_EQ(operation.state(), kVideoOperationCapturing);
    // The frame grab has no end of its own: a frame brings it back to ready.
    operation.setOutputFilePath(TempFile("photo.png"));
    ASSERT_TRUE(Await([&] { return grab.m_nCalls > 0; }));
    EXPECT_EQ(operation.state(), kVideoOperationReady);

    // Ending the pre-roll tears everything down; ending it again does nothing.
    operation.endPreRoll();
    EXPECT_EQ(operation.state(), kVideoOperationIdle);
    // The session, input, camera and view are all dropped, and the view is told to forget the
    // session too.
    EXPECT_EQ(operation.session(), nullptr);
    EXPECT_EQ(operation.videoInput(), nullptr);
    EXPECT_EQ(operation.camera(), nullptr);
    EXPECT_EQ(operation.captureView(), nullptr);
    EXPECT_EQ(m_pView->captureSession(), nullptr);
    operation.endPreRoll();
    // The refused pre-rolls and the second end add nothing: pre-roll 1, ready 2, capturing 3,
    // ready again 2, idle 0.
    EXPECT_EQ(states.m_vStates, (std::vector<int32_t>{1, 2, 3, 2, 0}));
}

TEST_F(MCVideoOperationTest, AFailedPreRollStepLeavesStateFiveAndALaterPreRollIsAllowed)
{
    for (const bool bOutputFails : {true, false})
    {
        SCOPED_TRACE(bOutputFails);
        GFailingOperation operation(m_pView);
        operation.m_bOutputFails = bOutputFails;
        // Exactly one of the two steps fails in each round.
        operation.m_bOtherTasksFail = !bOutputFails;
        GStateRecorder states(operation);
        SCompletion failed;
        operation.beginPreRollCompletingWithBlock(Recorder(failed));
        ASSERT_TRUE(failed.m_Error.has_value());
        EXPECT_EQ(failed.m_Error->m_sDescription, bOutputFails ? "no output" : "no tasks");
        // The completion runs with the failed state already set, so the handler can tell the
        // failure from the state too.
        EXPECT_EQ(failed.m_nStateWhenRun, kVideoOperationFailed);
        EXPECT_EQ(operation.session(), nullptr);
        EXPECT_EQ(operation.captureView(), nullptr); // the tear-down lets go of the view

        // Failed is a state a pre-roll may start from, like idle. With both flags cleared the same
        // object now gets through.
        operation.m_bOutputFails = operation.m_bOtherTasksFail = false;
        SCompletion later;
        operation.beginPreRollCompletingWithBlock(Recorder(later));
        EXPECT_EQ(later.m_Error, std::nullopt);
        // 5 is the failed state. The second attempt passes through 1 again and does not go by way
        // of idle.
        EXPECT_EQ(states.m_vStates, (std::vector<int32_t>{1, 5, 1, 2}));
    }
}

TEST_F(MCVideoOperationTest, ResetEndsThePreRollAndKeepsThePreviewView)
{
    MCFrameGrabberOperation operation(m_pView);
    SCompletion preRoll;
    operation.beginPreRollCompletingWithBlock(Recorder(preRoll));
    // Unlike endPreRoll(), which also lets go of the view, a reset leaves the operation able to
    // pre-roll and show pictures again.
    operation.reset();
    EXPECT_EQ(operation.state(), kVideoOperationIdle);
    EXPECT_EQ(operation.session(), nullptr);
    EXPECT_EQ(operation.captureView(), m_pView);
    // A second pre-roll shows its session in the same view.
    operation.beginPreRollCompletingWithBlock(Recorder(preRoll));
    EXPECT_EQ(m_pView->captureSession(), operation.session().get());
}

TEST_F(MCVideoOperationTest, TheFrameGrabbersPreferredSizeWidensA720WideCamerasPixels)
{
    struct SRow
    {
        const char* m_pName;
        SCameraSize m_Encoded;
        SCameraSize m_Aspect;
        // The size handed to setPreferredSize(); the expected size is what the operation then
        // answers.
        SCameraSize m_Stored;
        SCameraSize m_Expected;
        int m_nBufferWidth;
        int m_nBufferHeight;
    };
    // Pixels wider than they are tall (40/33) stretch the width, narrower ones (10/11) stretch the
    // height. Square pixels, another camera width, or a size of zero leave the size as asked.
    const std::vector<SRow> vRows{
        {"WidePixels720", {720, 480}, {40, 33}, {720, 480}, {720 * 1.1847222, 480}, 853, 480},
        {"TallPixels720", {720, 576}, {10, 11}, {720, 576}, {720, 576 * 1.1847222}, 720, 682},
        {"SquarePixels720", {720, 480}, {1, 1}, {720, 480}, {720, 480}, 720, 480},
        {"WidePixels640", {640, 480}, {40, 33}, {640, 480}, {640, 480}, 640, 480},
        {"NoSizeAsked", {720, 480}, {40, 33}, {0, 0}, {0, 0}, 0, 0},
    };
    for (const SRow& row : vRows)
    {
        SCOPED_TRACE(row.m_pName);
        MCFrameGrabberOperation operation(m_pView);
        // The camera has to be in place before the size is set, because the stretching depends on
        // its width and pixel shape.
        Prepare(operation, HandReadyCamera("video0", {}, row.m_Encoded, row.m_Aspect));
        operation.setPreferredSize(row.m_Stored);
        EXPECT_DOUBLE_EQ(operation.preferredSize().m_fWidth, row.m_Expected.m_fWidth);
        EXPECT_DOUBLE_EQ(operation.preferredSize().m_fHeight, row.m_Expected.m_fHeight);
        const SPixelBufferAttributes attributes = operation.pixelBufferAttributes();
        // Buffer sizes are rounded to the nearest pixel: 720 * 1.1847222 = 852.999984 gives 853,
        // and 576 * 1.1847222 = 682.39998 gives 682. Cutting off the fraction would give 852.
        EXPECT_EQ(attributes.m_nWidth, row.m_nBufferWidth);
        EXPECT_EQ(attributes.m_nHeight, row.m_nBufferHeight);
        EXPECT_TRUE(attributes.m_bBitmapContextCompatible);
        EXPECT_TRUE(attributes.m_bImageCompatible);
    }
    // The worked example: the factor itself, not 853 / 720.
    EXPECT_DOUBLE_EQ(720 * MCFrameGrabberOperation::kNonSquare720Factor, 852.999984);
    // The time lapse takes the frame grabber's sizes.
    MCTimeLapseOperation timeLapse(m_pView);
    Prepare(timeLapse, HandReadyCamera("video0", {}, {720, 480}, {40, 33}));
    timeLapse.setPreferredSize({720, 480});
    EXPECT_EQ(timeLapse.pixelBufferAttributes().m_nWidth, 853);
}

TEST_F(MCVideoOperationTest, TheOutputFollowsThePreferredSizeAndACameraSizeChange)
{
    MCFrameGrabberOperation operation(m_pView);
    const std::shared_ptr<Camera> pCamera = HandReadyCamera("video0", {}, {320, 240});
    Prepare(operation, pCamera);
    // A plain pointer into the operation's output, valid only while the operation keeps that
    // output.
    auto* pOutput = dynamic_cast<GCaptureDecompressedVideoOutput*>(operation.output().get());
    ASSERT_NE(pOutput, nullptr);
    // The delegate link is how the operation gets the decoded frames.
    EXPECT_TRUE(pOutput->hasDelegate());
    operation.setPreferredSize({160, 120});
    EXPECT_EQ(pOutput->pixelBufferAttributes().m_nWidth, 160);
    EXPECT_EQ(pOutput->pixelBufferAttributes().m_nHeight, 120);
    // The camera now delivers another size than asked: the output takes the camera's.
    pCamera->setEncodedSize({640, 480});
    // The notice makes the operation look at its camera again. It now finds 640x480 where 160x120
    // was asked for, so the output changes to 640x480.
    m_pMgr->deviceAttributesChanged();
    EXPECT_EQ(pOutput->pixelBufferAttributes().m_nWidth, 640);
    EXPECT_EQ(pOutput->pixelBufferAttributes().m_nHeight, 480);
}

TEST_F(MCVideoOperationTest, ConfiguringNoCameraOrOneNotReadyKeepsThePreviousCamera)
{
    MCFrameGrabberOperation operation(m_pView);
    const std::shared_ptr<Camera> pCamera = HandReadyCamera("video0", {}, {320, 240});
    Prepare(operation, pCamera);
    ASSERT_NE(operation.videoInput(), nullptr);

    SCaptureError error;
    EXPECT_FALSE(operation.configureCamera(nullptr, &error));
    // The input is gone but camera() still names the old camera. Code that asks whether a capture
    // can run must therefore look at the input, not at the camera.
    EXPECT_EQ(operation.videoInput(), nullptr);
    EXPECT_EQ(operation.camera(), pCamera);
    EXPECT_TRUE(operation.session()->inputs().empty());

    // Made without setIsReady(), so it counts as a camera whose probe has not finished.
    auto pUnready = std::make_shared<Camera>(SCaptureDevice{"video1", "Unready", kCaptureMediaTypeVideo, ""});
    EXPECT_FALSE(operation.configureCamera(pUnready, &error));
    EXPECT_EQ(error.m_sDescription, "The camera is not ready.");
    EXPECT_EQ(operation.camera(), pCamera);

    GFakeCameraOpener::SFakeCamera broken;
    broken.m_bFailsToOpen = true;
    // This camera claims to be ready and fails only when opened, which is a later step than the
    // check above.
    EXPECT_FALSE(operation.configureCamera(HandReadyCamera("video2", broken, {320, 240}), &error));
    EXPECT_NE(error.m_sDescription.find("could not be opened"), std::string::npos) << error.m_sDescription;
    EXPECT_EQ(operation.camera(), pCamera);

    // Before a pre-roll there is no session to add the camera to.
    MCFrameGrabberOperation idle(m_pView);
    // A good, ready camera is refused here, and the operation does not remember it for later.
    EXPECT_FALSE(idle.configureCamera(pCamera, &error));
    EXPECT_EQ(idle.camera(), nullptr);
}

TEST_F(MCVideoOperationTest, ASoundInputIsAddedOpenOrRefusedClosed)
{
    MCVideoOperation operation(m_pView);
    SCompletion preRoll;
    operation.beginPreRollCompletingWithBlock(Recorder(preRoll));
    SCaptureError error;
    auto pGood = std::make_shared<GFakeAudioInput>(true);
    // Configuring opens the input; the test never calls open() itself.
    EXPECT_TRUE(operation.configureAudioInput(pGood, &error));
    EXPECT_EQ(operation.audioInput(), pGood);
    EXPECT_TRUE(pGood->isOpen());
    EXPECT_EQ(operation.session()->audioInputs().size(), 1u);

    auto pBusy = std::make_shared<GFakeAudioInput>(false);
    EXPECT_FALSE(operation.configureAudioInput(pBusy, &error));
    EXPECT_EQ(error.m_sDescription, "busy");
    // A refused input does not bring the previous one back: the operation is left without sound.
    // The error text is the one the input gave.
    EXPECT_EQ(operation.audioInput(), nullptr);
    EXPECT_FALSE(pGood->isOpen()); // the previous one was let go of
    EXPECT_TRUE(operation.session()->audioInputs().empty());

    // An input that was closed can be opened and added again.
    EXPECT_TRUE(operation.configureAudioInput(pGood, &error));
    // Null is a valid choice meaning no sound, so this succeeds, where a null camera gives false.
    EXPECT_TRUE(operation.configureAudioInput(nullptr, &error));
    EXPECT_EQ(operation.audioInput(), nullptr);
    EXPECT_FALSE(pGood->isOpen());
}

TEST_F(MCVideoOperationTest, ThePreviewShowsTheCamerasColour)
{
    MCFrameGrabberOperation operation(m_pView);
    // An FFmpeg colour source with red 0x20, green 0x80 and blue 0xE0, at 25 pictures a second.
    Prepare(operation, HandReadyCamera("video0", {"color=c=0x2080E0:s=320x240:r=25"}, {320, 240}));
    int nRedraws = 0;
    m_pView->setFrameChangedAction([&] { ++nRedraws; });
    // Waiting for two frames shows that the preview keeps going after the first picture.
    ASSERT_TRUE(Await([&] { return m_pView->framesShown() >= 2; }));
    EXPECT_GE(nRedraws, 2);
    ASSERT_NE(m_pView->currentSurface(), nullptr);

    // 64x48 has the same 4:3 shape as the 320x240 camera, so the middle pixel lies well inside the
    // picture.
    cairo_surface_t* pTarget = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
    cairo_t* pContext = cairo_create(pTarget);
    m_pView->draw(pContext, 64, 48);
    cairo_destroy(pContext);
    // Cairo may still hold drawing back; flush before reading the pixels directly.
    cairo_surface_flush(pTarget);
    // The middle pixel: row 24, column 32, four bytes each. In memory a little-endian ARGB32 pixel
    // is blue, green, red, alpha, so p[2] is red.
    const uint8_t* p =
        cairo_image_surface_get_data(pTarget) + 24 * cairo_image_surface_get_stride(pTarget) + 32 * 4;
    ExpectNear({p[2], p[1], p[0]}, {0x20, 0x80, 0xE0}, 6);
    cairo_surface_destroy(pTarget);

    // Torn down, the view shows nothing live.
    operation.endPreRoll();
    EXPECT_EQ(m_pView->currentSurface(), nullptr);
}

TEST_F(MCVideoOperationTest, APhotoIsSavedAsPNGAtThePreferredSizeWithTheCamerasColour)
{
    MCFrameGrabberOperation operation(m_pView);
    // This camera goes through the manager's probe, so its 720x480 size and its 40/33 pixels are
    // read from the source and not set by hand.
    const std::shared_ptr<Camera> pCamera =
        ReadyCamera("video0", {"color=c=0x3060C0:s=720x480:r=25,setsar=40/33"});
    ASSERT_NE(pCamera, nullptr);
    Prepare(operation, pCamera);
    // Stretched for the wide pixels, this becomes a picture 853 pixels wide.
    operation.setPreferredSize({720, 480});
    const std::string sPath = TempFile("photo.png");
    operation.setOutputFilePath(sPath);
    SCompletion grab;
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(grab)));
    ASSERT_TRUE(Await([&] { return grab.m_nCalls > 0; }));
    EXPECT_EQ(grab.m_nCalls, 1);
    EXPECT_EQ(grab.m_Error, std::nullopt);
    EXPECT_TRUE(grab.m_bOnMainThread);
    // A photo's completion sees the ready state, whereas the movie capture's completion still sees
    // capturing.
    EXPECT_EQ(grab.m_nStateWhenRun, kVideoOperationReady);
    // The grabbed frame is released once the picture is written.
    EXPECT_EQ(operation.frame(), nullptr);
    int nWidth = 0;
    int nHeight = 0;
    // The JPEG round trip loses a little.
    ExpectNear(PixelOfFile(sPath, 400, 240, &nWidth, &nHeight), {0x30, 0x60, 0xC0}, 10);
    // PixelOfFile() filled in both sizes from the saved file.
    EXPECT_EQ(nWidth, 853);
    EXPECT_EQ(nHeight, 480);
    // No partial file may be left beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(sPath + ".partial"));
}

TEST_F(MCVideoOperationTest, AGrabThatCannotBeWrittenOrGetsNoFrameCompletesWithAnError)
{
    struct SRow
    {
        const char* m_pName;
        bool m_bSilent;
        const char* m_pFile;
        const char* m_pError;
    };
    // One row fails after a frame has come, because its folder does not exist; the other never
    // gets a frame and runs into the timeout.
    for (const SRow& row :
         {SRow{"Unwritable", false, "missing/photo.png", "The picture could not be written"},
          SRow{"NoFrame", true, "photo.png", "The camera gave no picture to take."}})
    {
        SCOPED_TRACE(row.m_pName);
        GFakeCameraOpener::SFakeCamera fake;
        fake.m_bSilent = row.m_bSilent;
        MCFrameGrabberOperation operation(m_pView);
        // Keeps the silent camera's row short: the grab gives up after 0.2 s.
        operation.setGrabTimeoutSeconds(0.2);
        Prepare(operation, HandReadyCamera("video0", fake, {320, 240}));
        operation.setOutputFilePath(TempFile(row.m_pFile));
        SCompletion grab;
        // Both failures come after a successful start and so reach the caller through the
        // completion.
        ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(grab)));
        ASSERT_TRUE(Await([&] { return grab.m_nCalls > 0; }));
        ASSERT_TRUE(grab.m_Error.has_value());
        EXPECT_EQ(grab.m_Error->m_sDomain, kCaptureErrorDomain);
        // rfind() from position 0 tests for a prefix, so the message may go on with details.
        EXPECT_EQ(grab.m_Error->m_sDescription.rfind(row.m_pError, 0), 0u) << grab.m_Error->m_sDescription;
        EXPECT_EQ(operation.state(), kVideoOperationReady);
        EXPECT_FALSE(std::filesystem::exists(TempFile(row.m_pFile)));
        // A later grab is allowed.
        EXPECT_FALSE(operation.trigger());
    }
}

namespace
{
// Seconds at which the frames of a movie file start, and its length.
std::vector<double> FrameStarts(const std::string& sPath, double* pDuration)
{
    std::vector<double> vStarts;
    const std::shared_ptr<GFFmpegMovie> pMovie = GFFmpegMovie::Open(sPath);
    // An unreadable file gives no frames and leaves the caller's duration untouched.
    if (pMovie == nullptr)
        return vStarts;
    // Times are whole units of the movie's time scale, so they are divided in floating point to
    // give seconds.
    for (const int64_t nTime : pMovie->GetFrameTimes())
        vStarts.push_back(static_cast<double>(nTime) / pMovie->GetTimeScale());
    *pDuration = static_cast<double>(pMovie->GetDurationTimeValue()) / pMovie->GetTimeScale();
    return vStarts;
}
} // namespace

TEST_F(MCVideoOperationTest, ATimeLapseTakesAFrameEachIntervalUntilDurationPlusIntervalHavePassed)
{
    // Duration 10 s, interval 5 s: ticks at 0, 5, 10 and 15 s take frames; the one at 20 s ends it.
    MCTimeLapseOperation operation(m_pView);
    // The clock need not start at zero; ticks are judged by the time passed since the capture
    // began.
    double fNow = 1000;
    operation.setClock([&] { return fNow; });
    // With the timer off, frames are taken only when the test calls tick().
    operation.setTimerEnabled(false);
    Prepare(operation, HandReadyCamera("video0", {"color=c=0x808000:s=160x120:r=25"}, {160, 120}));
    operation.setPreferredSize({160, 120});
    operation.setDurationSeconds(10);
    operation.setSecondsBetweenFrames(5);
    const std::string sPath = TempFile("lapse.mov");
    operation.setOutputFilePath(sPath);
    SCompletion capture;
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(capture)));
    EXPECT_EQ(operation.state(), kVideoOperationCapturing);
    for (int k = 0; k < 4; ++k)
    {
        fNow = 1000 + 5.0 * k;
        operation.tick();
        // A tick only asks for a frame, which arrives through the run loop. Waiting for it before
        // moving the clock makes the number of frames certain.
        ASSERT_TRUE(Await([&] { return operation.framesAdded() == k + 1; })) << k;
        EXPECT_EQ(operation.state(), kVideoOperationCapturing);
    }
    // 15 s equals duration plus interval and still took a frame; 20 s is past it, so this tick
    // ends the capture.
    fNow = 1020;
    operation.tick();
    EXPECT_EQ(operation.state(), kVideoOperationReady);
    // The end happens inside the tick: the file is finished and the completion called before it
    // returns.
    ASSERT_EQ(capture.m_nCalls, 1);
    EXPECT_EQ(capture.m_Error, std::nullopt);
    EXPECT_EQ(operation.movie(), nullptr);
    // Every frame lasts one interval, whenever it was taken.
    double fDuration = 0;
    EXPECT_EQ(FrameStarts(sPath, &fDuration), (std::vector<double>{0, 5, 10, 15}));
    // Four frames of 5 s each make 20 s, which is longer than the 10 s asked for.
    EXPECT_DOUBLE_EQ(fDuration, 20);
    const std::shared_ptr<GFFmpegMovie> pMovie = GFFmpegMovie::Open(sPath);
    ASSERT_NE(pMovie, nullptr);
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    pMovie->GetTrackDimensions(&nWidth, &nHeight);
    EXPECT_EQ(nWidth, 160);
    EXPECT_EQ(nHeight, 120);
    // The third frame starts at 10 s; using its own start time avoids rounding to a neighbour.
    pMovie->SetCurrentTimeValue(pMovie->GetFrameTimes()[2]);
    // The copy belongs to the caller and is destroyed below.
    cairo_surface_t* pFrame = pMovie->CopyCurrentFrame();
    ASSERT_NE(pFrame, nullptr);
    cairo_surface_flush(pFrame);
    // Row 60, column 80: the middle of the 160x120 frame. The bytes run blue, green, red, so the
    // channels are read backwards.
    const uint8_t* p =
        cairo_image_surface_get_data(pFrame) + 60 * cairo_image_surface_get_stride(pFrame) + 80 * 4;
    ExpectNear({p[2], p[1], p[0]}, {0x80, 0x80, 0x00}, 10);
    cairo_surface_destroy(pFrame);
    // The working file was moved onto the movie.
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
        EXPECT_NE(entry.path().filename().string().rfind(".lapse.mov.", 0), 0u) << entry.path();
}

TEST_F(MCVideoOperationTest, ATimeLapseOnItsTimerEndsByItselfAndItsFramesEachLastOneInterval)
{
    MCTimeLapseOperation operation(m_pView);
    auto pPreview = GCapturePreviewView::make();
    // A second view, which shows the frames taken while the live view is hidden.
    operation.setPreview(pPreview);
    Prepare(operation, HandReadyCamera("video0", {"color=c=0x00C040:s=160x120:r=25"}, {160, 120}));
    operation.setDurationSeconds(0.4);
    operation.setSecondsBetweenFrames(0.2);
    const std::string sPath = TempFile("lapse.mov");
    operation.setOutputFilePath(sPath);
    SCompletion capture;
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(capture)));
    // The two views change places during the capture and change back when it ends.
    EXPECT_TRUE(m_pView->isHidden());
    EXPECT_FALSE(pPreview->isHidden());
    ASSERT_TRUE(Await([&] { return capture.m_nCalls > 0; }));
    EXPECT_EQ(capture.m_Error, std::nullopt);
    EXPECT_FALSE(m_pView->isHidden());
    EXPECT_TRUE(pPreview->isHidden());
    const int nFrames = operation.framesAdded();
    // On a loaded machine ticks may be skipped, but never more than the rule allows.
    EXPECT_GE(nFrames, 1);
    // Frames are due at 0, 0.2, 0.4 and 0.6 s, which makes four; the bound leaves room for one
    // more.
    EXPECT_LE(nFrames, 5);
    // The second view gets each frame taken exactly once, not the live stream.
    EXPECT_EQ(pPreview->framesShown(), static_cast<uint64_t>(nFrames));
    double fDuration = 0;
    const std::vector<double> vStarts = FrameStarts(sPath, &fDuration);
    ASSERT_EQ(vStarts.size(), static_cast<size_t>(nFrames));
    for (int k = 0; k < nFrames; ++k)
        EXPECT_NEAR(vStarts[k], 0.2 * k, 1e-9);
    EXPECT_NEAR(fDuration, 0.2 * nFrames, 1e-9);
}

TEST_F(MCVideoOperationTest, ATimeLapseThatCannotBeWrittenReportsIt)
{
    MCTimeLapseOperation operation(m_pView);
    operation.setTimerEnabled(false);
    Prepare(operation, HandReadyCamera("video0", {}, {320, 240}));
    operation.setSecondsBetweenFrames(1);
    operation.setDurationSeconds(1);

    // No folder for the working file: nothing begins.
    operation.setOutputFilePath(TempFile("missing/lapse.mov"));
    SCompletion refused;
    // The working file is made in the movie's own folder when the capture starts, so a bad folder
    // is refused here and not at the end.
    EXPECT_FALSE(operation.beginCaptureCompletingWithBlock(Recorder(refused)));
    ASSERT_TRUE(refused.m_Error.has_value());
    EXPECT_EQ(operation.state(), kVideoOperationReady);

    // No interval: nothing begins either.
    operation.setOutputFilePath(TempFile("lapse.mov"));
    operation.setSecondsBetweenFrames(0);
    // An interval of zero would give frames no length, so the start is refused and the state stays
    // ready.
    EXPECT_FALSE(operation.beginCaptureCompletingWithBlock(Recorder(refused)));
    EXPECT_EQ(operation.state(), kVideoOperationReady);

    // The path is taken by a folder with something in it: the move fails at the end.
    operation.setSecondsBetweenFrames(1);
    // A folder that is not empty cannot be replaced by moving a file onto it. The working file
    // beside it can still be made, so the capture does start.
    std::filesystem::create_directories(TempFile("lapse.mov/inside"));
    SCompletion capture;
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(capture)));
    operation.tick();
    // Wait for a frame, so that there is a movie to move into place.
    ASSERT_TRUE(Await([&] { return operation.framesAdded() == 1; }));
    // Ending a time lapse finishes it within the call, so the completion can be checked without
    // running the loop.
    operation.endCapture();
    ASSERT_EQ(capture.m_nCalls, 1);
    ASSERT_TRUE(capture.m_Error.has_value());
    EXPECT_EQ(capture.m_Error->m_sDescription.rfind("The time lapse could not be written", 0), 0u)
        << capture.m_Error->m_sDescription;
    EXPECT_EQ(operation.state(), kVideoOperationReady);
    // No working file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
        EXPECT_NE(entry.path().filename().string().rfind(".lapse.mov.", 0), 0u) << entry.path();
}

TEST_F(MCVideoOperationTest, AnUnplugMidCaptureTakesTheDisconnectionPath)
{
    MCTimeLapseOperation operation(m_pView);
    double fNow = 0;
    operation.setClock([&] { return fNow; });
    operation.setTimerEnabled(false);
    bool bDisconnected = false;
    // Declared ahead of the block below, which captures it by reference and reads it only when the
    // camera is unplugged, after it has been assigned.
    std::shared_ptr<Camera> pCamera;
    // What the capture window does when its camera goes away.
    pCamera = ReadyCamera("video0", {"color=c=0x804020:s=160x120:r=25"},
                          [&](Camera&)
                          {
                              bDisconnected = true;
                              SCaptureError error;
                              // False is the expected answer for no camera; the call is made for
                              // its effect of taking the input out of the session.
                              EXPECT_FALSE(operation.configureCamera(nullptr, &error));
                              // The camera was checked out by ReadyCamera() and is given back
                              // here.
                              m_pMgr->checkinCamera(pCamera);
                          });
    ASSERT_NE(pCamera, nullptr);
    Prepare(operation, pCamera);
    operation.setDurationSeconds(2);
    operation.setSecondsBetweenFrames(1);
    operation.setOutputFilePath(TempFile("lapse.mov"));
    SCompletion capture;
    ASSERT_TRUE(operation.beginCaptureCompletingWithBlock(Recorder(capture)));
    // The clock stands at 0, so this takes the first frame while the camera is still there.
    operation.tick();
    ASSERT_TRUE(Await([&] { return operation.framesAdded() == 1; }));

    m_pFolder->Unplug("video0");
    m_pMgr->checkForDeviceChanges();
    // The disconnect block runs inside the device check, so no waiting is needed.
    ASSERT_TRUE(bDisconnected);
    EXPECT_EQ(operation.videoInput(), nullptr);
    EXPECT_TRUE(operation.session()->inputs().empty());
    // The camera's reader is gone: no frame comes any more, and the capture still ends on time.
    const uint64_t nDecoded = operation.session()->framesDecoded();
    // The loop variable is the clock itself. At 3 s the time equals duration plus interval, 2 + 1,
    // which is not yet past it, so these ticks do not end the capture.
    for (fNow = 1; fNow <= 3; ++fNow)
        operation.tick();
    EXPECT_EQ(operation.session()->framesDecoded(), nDecoded);
    fNow = 3.5;
    // 3.5 s is past the limit of 3 s, so the capture ends here although no further frame came.
    operation.tick();
    ASSERT_EQ(capture.m_nCalls, 1);
    // Losing the camera is not an error for a time lapse: the one frame already taken is kept as a
    // movie. The movie capture, in contrast, reports an error and leaves no file.
    EXPECT_EQ(capture.m_Error, std::nullopt);
    EXPECT_EQ(operation.framesAdded(), 1);
    double fDuration = 0;
    EXPECT_EQ(FrameStarts(TempFile("lapse.mov"), &fDuration), std::vector<double>{0});

    // A photo asked for now has no camera to take it.
    SCompletion grab;
    // The check both answers false and hands the error to the block before returning.
    EXPECT_FALSE(operation.captureAllowedReportingErrorToBlock(Recorder(grab)));
    ASSERT_TRUE(grab.m_Error.has_value());
    EXPECT_EQ(grab.m_Error->m_nCode, kCaptureErrorNoVideoInput);
}
