/*
 * Records movies from a simulated camera, and in one test a simulated sound input, and checks both
 * the operation's state and the file it leaves. A test pre-rolls the operation, which makes its
 * session and output, then hands it the camera, a path and a duration before starting the capture.
 * Recording goes on beside the test, so the main run loop has to run until the completion has been
 * called. Finished files are opened again to read their size, length and codecs.
 */
#include "Platform/Capture/MCVideoCaptureOperation.h"
#include "Platform/Capture/GSoundInput.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/Simulated/GFakeSoundInputLister.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What one capture's completion was told.
struct SCompletion
{
    // Tells a completion that ran once from one that ran twice, and is what WaitFor() watches.
    int m_nCalls = 0;
    // Empty means the capture succeeded.
    std::optional<SCaptureError> m_Error;
    bool m_bOnMainThread = false;
    // Read inside the completion, because the state may change right after it. -1 stands until the
    // completion has run.
    int32_t m_nStateAtCall = -1;
};

class MCVideoCaptureOperationTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The name "video0" ties this scripted camera to the device made below, so both must use
        // the same one.
        m_Opener.SetCamera("video0", {});
        m_pCamera = std::make_shared<Camera>(
            SCaptureDevice{"video0", "Red Camera", kCaptureMediaTypeVideo, "/dev/video0"});
        // The sizes and the ready flag are set by hand because no camera manager probes this
        // camera.
        m_pCamera->setEncodedSize({320, 240});
        m_pCamera->setDisplaySize({320, 240});
        m_pCamera->setIsReady(true);
        m_pView = GCapturePreviewView::make();
        m_pOperation = std::make_unique<MCVideoCaptureOperation>(m_pView);
    }
    void TearDown() override
    {
        // The operation goes first, so the queue is emptied with nobody left to act on it, and the
        // base class tears down last.
        m_pOperation.reset();
        // Hand-overs still queued must find nothing to do.
        GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
        TallyscopeTest::TearDown();
    }

    // Pre-rolls with the fake camera at the preferred size.
    void PreRoll(SCameraSize preferred = {160, 120})
    {
        // The pre-roll calls its block before it returns, so the block can refer to this local and
        // the result can be checked at once.
        std::optional<SCaptureError> preRollError;
        m_pOperation->beginPreRollCompletingWithBlock(
            [&](MCVideoOperation&, const std::optional<SCaptureError>& error) { preRollError = error; });
        // The text after << is evaluated only when the assertion fails, that is, when there is an
        // error to read.
        ASSERT_FALSE(preRollError.has_value()) << preRollError->m_sDescription;
        ASSERT_EQ(m_pOperation->state(), kVideoOperationReady);
        SCaptureError error;
        // The camera comes after the pre-roll because the session it is added to does not exist
        // before. A failed assertion leaves this helper alone; the calling test runs on.
        ASSERT_TRUE(m_pOperation->configureCamera(m_pCamera, &error)) << error.m_sDescription;
        m_pOperation->setPreferredSize(preferred);
    }
    MCVideoOperation::CompletionAction Recorder(SCompletion& completion)
    {
        // The record is captured by reference, so a test must keep it alive until its capture has
        // completed.
        return [&completion](MCVideoOperation& operation, const std::optional<SCaptureError>& error)
        {
            ++completion.m_nCalls;
            completion.m_Error = error;
            completion.m_bOnMainThread = GRunLoop::IsMainThread();
            completion.m_nStateAtCall = operation.state();
        };
    }
    bool WaitFor(const SCompletion& completion, int64_t nTimeoutMs = 60000)
    {
        // The limit is an upper bound; the loop stops once the completion has been counted.
        return GRunLoop::Main().RunUntil([&] { return completion.m_nCalls > 0; }, nTimeoutMs);
    }
    static double MovieSeconds(const std::string& sPath, int32_t* pWidth, int32_t* pHeight)
    {
        const auto pMovie = GFFmpegMovie::Open(sPath);
        if (!pMovie)
            return -1;
        pMovie->GetTrackDimensions(pWidth, pHeight);
        // Duration is in units of the time scale: 1500 at a scale of 1000 is 1.5 s. The cast comes
        // before the division to keep the fraction.
        return double(pMovie->GetDurationTimeValue()) / pMovie->GetTimeScale();
    }

    GFakeCameraOpener m_Opener;
    std::shared_ptr<Camera> m_pCamera;
    std::shared_ptr<GCapturePreviewView> m_pView;
    std::unique_ptr<MCVideoCaptureOperation> m_pOperation;
};
} // namespace

TEST_F(MCVideoCaptureOperationTest, AnswersOfTheMovieOperation)
{
    EXPECT_EQ(m_pOperation->actionStartString(), "Start Video Capture");
    EXPECT_EQ(m_pOperation->actionStopString(), "Stop Video Capture");
    EXPECT_TRUE(m_pOperation->captureIsContinuous());
    EXPECT_TRUE(m_pOperation->supportsVideoCompression());
    EXPECT_TRUE(m_pOperation->supportsAudioCompression());
    EXPECT_EQ(m_pOperation->videoCompression(), nullptr);
    EXPECT_EQ(m_pOperation->audioCompression(), nullptr);
}

TEST_F(MCVideoCaptureOperationTest, PresetsAreStoredWithOrWithoutAnOutputAndReachTheOutput)
{
    const auto pMJPEG = SCaptureCompressionPreset::compressionOptionsWithIdentifier("MotionJPEGVideo");
    const auto pPCM = SCaptureCompressionPreset::compressionOptionsWithIdentifier("LinearPCMAudio");
    SCaptureError error;
    // Before the pre-roll there is no output: the presets are kept and applied when it is made.
    EXPECT_TRUE(m_pOperation->configureVideoComp(pMJPEG, &error));
    // Configuring succeeds with no output present; the getters answer from what the operation
    // stored.
    EXPECT_TRUE(m_pOperation->configureAudioComp(pPCM, &error));
    EXPECT_EQ(m_pOperation->videoCompression(), pMJPEG);
    EXPECT_EQ(m_pOperation->audioCompression(), pPCM);
    PreRoll();
    // Used again after the tear-down, to see that the output was let go of when output() is
    // already null.
    const auto pOutput = m_pOperation->movieFileOutput();
    ASSERT_TRUE(pOutput);
    EXPECT_TRUE(pOutput->hasDelegate());
    EXPECT_EQ(pOutput->compressionOptions(kCaptureMediaTypeVideo), pMJPEG);
    EXPECT_EQ(pOutput->compressionOptions(kCaptureMediaTypeSound), pPCM);
    EXPECT_EQ(pOutput->maximumVideoSize(), (SCameraSize{160, 120}));
    m_pOperation->setPreferredSize({80, 60});
    // With the output in place a new size reaches it at once, without another pre-roll.
    EXPECT_EQ(pOutput->maximumVideoSize(), (SCameraSize{80, 60}));

    // Tear-down drops the presets first, then the output.
    m_pOperation->tearDown();
    EXPECT_EQ(m_pOperation->videoCompression(), nullptr);
    EXPECT_EQ(m_pOperation->audioCompression(), nullptr);
    EXPECT_EQ(m_pOperation->output(), nullptr);
    // The output must stop calling an operation that no longer uses it.
    EXPECT_FALSE(pOutput->hasDelegate());
}

TEST_F(MCVideoCaptureOperationTest, CaptureWithoutVideoInputFailsWithMinusOne)
{
    SCompletion completion;
    EXPECT_FALSE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    // The refusal calls the completion before the begin call returns, so no run loop is needed
    // here.
    ASSERT_EQ(completion.m_nCalls, 1);
    ASSERT_TRUE(completion.m_Error.has_value());
    EXPECT_EQ(completion.m_Error->m_sDomain, kCaptureErrorDomain);
    EXPECT_EQ(completion.m_Error->m_nCode, kCaptureErrorNoVideoInput);
    // The middle of the sentence is the text of actionStartString().
    EXPECT_EQ(completion.m_Error->m_sDescription,
              "Cannot Start Video Capture. Please select a Video Input first.");
    EXPECT_EQ(m_pOperation->state(), kVideoOperationIdle);
}

TEST_F(MCVideoCaptureOperationTest, ShortMovieFromTheFakeCameraLandsAtThePreferredSize)
{
    PreRoll({160, 120});
    const std::string sPath = TempFolder() + "short.mov";
    m_pOperation->setOutputFilePath(sPath);
    m_pOperation->setDurationSeconds(1.0);
    SCompletion completion;
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    EXPECT_EQ(m_pOperation->state(), kVideoOperationCapturing);
    // The output's own limit is the duration plus 1.5 s: 1.0 + 1.5 = 2.5. The timer normally ends
    // the capture first and the limit is the fallback.
    EXPECT_DOUBLE_EQ(m_pOperation->movieFileOutput()->maximumRecordedDuration(), 2.5);
    ASSERT_TRUE(WaitFor(completion));
    EXPECT_EQ(completion.m_nCalls, 1);
    EXPECT_FALSE(completion.m_Error.has_value()) << completion.m_Error->m_sDescription;
    EXPECT_TRUE(completion.m_bOnMainThread);
    // The completion runs before the operation is ready again.
    EXPECT_EQ(completion.m_nStateAtCall, kVideoOperationCapturing);
    EXPECT_EQ(m_pOperation->state(), kVideoOperationReady);
    // The start time reaches the main thread only once recording has begun, so a positive value
    // shows that it did.
    EXPECT_GT(m_pOperation->movieStartTime(), 0.0);

    int32_t nWidth = 0;
    int32_t nHeight = 0;
    const double fSeconds = MovieSeconds(sPath, &nWidth, &nHeight);
    EXPECT_EQ(nWidth, 160);
    EXPECT_EQ(nHeight, 120);
    // The bounds are wide because both the start of recording and the timer depend on the
    // machine's load.
    EXPECT_NEAR(fSeconds, 1.0, 0.5);
    // With no preset the pictures are H.264, and with no sound input there is a single stream.
    EXPECT_EQ(StreamCodecs(sPath), (std::vector<std::string>{"h264"}));
}

TEST_F(MCVideoCaptureOperationTest, SoundInputIsRecordedWithThePicturesInItsPreset)
{
    GFakeSoundInputLister lister;
    lister.Add("sine", "Tone");
    const auto vInputs = GSoundInput::inputDevices();
    // Exactly one input shows that the list comes from the simulated lister and not from the
    // machine's own devices.
    ASSERT_EQ(vInputs.size(), 1u);
    PreRoll({160, 120});
    SCaptureError error;
    // Like the camera, the sound input is added to the session, so this follows the pre-roll.
    ASSERT_TRUE(m_pOperation->configureAudioInput(vInputs[0], &error)) << error.m_sDescription;
    ASSERT_TRUE(m_pOperation->configureVideoComp(
        SCaptureCompressionPreset::compressionOptionsWithIdentifier("MotionJPEGVideo"), &error));
    const std::string sPath = TempFolder() + "sound.mov";
    m_pOperation->setOutputFilePath(sPath);
    m_pOperation->setDurationSeconds(1.0);
    SCompletion completion;
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    ASSERT_TRUE(WaitFor(completion));
    EXPECT_FALSE(completion.m_Error.has_value()) << completion.m_Error->m_sDescription;
    // The picture stream follows the Motion JPEG preset. No sound preset was set, so the sound is
    // AAC.
    EXPECT_EQ(StreamCodecs(sPath), (std::vector<std::string>{"mjpeg", "aac"}));
}

TEST_F(MCVideoCaptureOperationTest, StoppedByTheUserTheCaptureStaysCapturingUntilTheFileIsFinished)
{
    PreRoll();
    const std::string sPath = TempFolder() + "stopped.mov";
    m_pOperation->setOutputFilePath(sPath);
    // Far longer than the test runs, so the timer cannot be what ends this capture.
    m_pOperation->setDurationSeconds(30.0);
    SCompletion completion;
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    // Recording has begun once its start time has crossed to the main thread.
    ASSERT_TRUE(GRunLoop::Main().RunUntil([&] { return m_pOperation->movieStartTime() > 0; }, 30000));
    m_pOperation->endCapture();
    // Ending only asks the output to finish. Until the file is closed the state must not say
    // ready, or a new capture could start too early.
    EXPECT_EQ(m_pOperation->state(), kVideoOperationCapturing);
    ASSERT_TRUE(WaitFor(completion));
    EXPECT_FALSE(completion.m_Error.has_value()) << completion.m_Error->m_sDescription;
    EXPECT_EQ(m_pOperation->state(), kVideoOperationReady);
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    const double fSeconds = MovieSeconds(sPath, &nWidth, &nHeight);
    EXPECT_GT(fSeconds, 0.0);
    // A length under 30 s shows that the stop, not the duration, ended the movie.
    EXPECT_LT(fSeconds, 30.0);
}

TEST_F(MCVideoCaptureOperationTest, FailedCaptureReportsItsErrorLeavesNoFileAndTheNextReportsItsOwn)
{
    PreRoll();
    StTraceCapture trace;
    // The folder "missing" is never created, so the output cannot open its file.
    const std::string sBad = TempFolder() + "missing/bad.mov";
    m_pOperation->setOutputFilePath(sBad);
    m_pOperation->setDurationSeconds(1.0);
    SCompletion failed;
    // The start still succeeds: the bad path comes to light later and is reported through the
    // completion.
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(failed)));
    ASSERT_TRUE(WaitFor(failed));
    ASSERT_TRUE(failed.m_Error.has_value());
    EXPECT_EQ(failed.m_Error->m_sDomain, kCaptureErrorDomain);
    EXPECT_EQ(failed.m_Error->m_nCode, kCaptureErrorPlatform);
    EXPECT_FALSE(std::filesystem::exists(sBad));
    // A failed capture returns to ready, not to failed, so the next one needs no new pre-roll.
    EXPECT_EQ(m_pOperation->state(), kVideoOperationReady);
    EXPECT_EQ(trace.Count(L"*** Finished recording to output file at url blah blah blah error = "), 1u);

    const std::string sGood = TempFolder() + "good.mov";
    m_pOperation->setOutputFilePath(sGood);
    SCompletion succeeded;
    // Same operation, camera and duration as before; only the path differs. The earlier error must
    // not carry over.
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(succeeded)));
    ASSERT_TRUE(WaitFor(succeeded));
    EXPECT_FALSE(succeeded.m_Error.has_value()) << succeeded.m_Error->m_sDescription;
    EXPECT_TRUE(std::filesystem::exists(sGood));
    // The second capture must call its own completion and leave the first one's alone.
    EXPECT_EQ(failed.m_nCalls, 1);
}

TEST_F(MCVideoCaptureOperationTest, CameraThatStopsMidCaptureEndsItWithAnErrorAndNoFile)
{
    // A camera whose pictures end after half a second, as an unplugged one does.
    m_Opener.SetCamera("video0", {"color=c=red:s=320x240:r=25:d=0.5", false, false});
    PreRoll();
    StTraceCapture trace;
    const std::string sPath = TempFolder() + "unplugged.mov";
    m_pOperation->setOutputFilePath(sPath);
    // Long enough that the camera's end comes well before the timer's.
    m_pOperation->setDurationSeconds(30.0);
    SCompletion completion;
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    ASSERT_TRUE(WaitFor(completion));
    ASSERT_TRUE(completion.m_Error.has_value());
    // The input was there at the start, so this is a platform error and not the one for no video
    // input.
    EXPECT_EQ(completion.m_Error->m_nCode, kCaptureErrorPlatform);
    EXPECT_FALSE(std::filesystem::exists(sPath));
    EXPECT_EQ(m_pOperation->state(), kVideoOperationReady);
    EXPECT_EQ(trace.Count(L"*** Must change file due to error "), 1u);
}

TEST_F(MCVideoCaptureOperationTest, OutputFinishesAtTheMaximumDurationWhenTheTimerCannotEndTheCapture)
{
    PreRoll();
    StTraceCapture trace;
    const std::string sPath = TempFolder() + "limit.mov";
    m_pOperation->setOutputFilePath(sPath);
    // The output's limit becomes 0.2 + 1.5 = 1.7 s.
    m_pOperation->setDurationSeconds(0.2);
    SCompletion completion;
    ASSERT_TRUE(m_pOperation->beginCaptureCompletingWithBlock(Recorder(completion)));
    // The duration timer fires in the default mode only; a modal run holds it back.
    ASSERT_TRUE(
        GRunLoop::Main().RunUntil([&] { return completion.m_nCalls > 0; }, 60000, ERunLoopMode::kModal));
    // The limit's end is a successful finish: no error, the file kept.
    EXPECT_FALSE(completion.m_Error.has_value()) << completion.m_Error->m_sDescription;
    EXPECT_EQ(m_pOperation->state(), kVideoOperationReady);
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    const double fSeconds = MovieSeconds(sPath, &nWidth, &nHeight);
    // Pictures up to 0.2 + 1.5 s, the last lasting as long as the one before.
    EXPECT_GT(fSeconds, 1.0);
    EXPECT_LT(fSeconds, 2.2);
    // The recorded duration was above the requested one, so nothing is logged about it.
    EXPECT_EQ(trace.Count(L"*** actual duration"), 0u);
}
