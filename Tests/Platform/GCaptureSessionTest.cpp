/*
 * Runs capture sessions against generated cameras and checks what reaches the outputs: how many
 * pictures, on which thread, at what rate, size and pixel format. A test registers a fake camera
 * under a node name, adds its input and an output to a session, starts it, and runs the main loop
 * until enough has arrived. Pictures come in on the session's reader thread while the test waits
 * on the main one, so the recording classes guard their fields with a mutex.
 */
#include "Platform/Capture/GCaptureSession.h"
#include "Platform/Capture/Camera.h"
#include "Platform/Capture/GCaptureDecompressedVideoOutput.h"
#include "Platform/Capture/GCapturePreviewView.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

// The libav headers are plain C and don't ask for C linkage themselves; without this block their
// functions would be declared with C++ linkage.
extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{
// Counts what a session hands to it, and on which thread.
class GCountingOutput : public GCaptureOutput
{
public:
    void captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_nFrames;
        // Stays true once set, so a single picture on the main thread is enough to fail the check.
        m_bOnMainThread = m_bOnMainThread || GRunLoop::IsMainThread();
        m_nWidth = pFrame->width();
        if (m_nFrames == 1)
            m_fFirst = pFrame->timeSeconds();
        m_fLast = pFrame->timeSeconds();
    }
    void captureOutputDidStopWithError(const std::string& sError) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Text and flag change under one lock, so a test that has seen Stopped() return true finds
        // the text in place.
        m_sStopError = sError;
        m_bStopped = true;
    }
    int Frames() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_nFrames;
    }
    bool Stopped() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_bStopped;
    }

    mutable std::mutex m_Lock;
    int m_nFrames = 0;
    int m_nWidth = 0;
    double m_fFirst = 0;
    double m_fLast = 0;
    bool m_bOnMainThread = false;
    bool m_bStopped = false;
    std::string m_sStopError;
};

// Takes what a decompressed output hands over.
class GKeepingDelegate : public GCaptureDecompressedVideoOutputDelegate
{
public:
    void captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_pLast = pFrame;
        ++m_nFrames;
    }
    std::shared_ptr<const GCaptureVideoFrame> Last() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_pLast;
    }
    int Frames() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_nFrames;
    }

private:
    mutable std::mutex m_Lock;
    std::shared_ptr<const GCaptureVideoFrame> m_pLast;
    int m_nFrames = 0;
};

class GCaptureSessionTest : public TallyscopeTest
{
protected:
    std::shared_ptr<GCaptureDeviceInput> Input(const std::string& sNode,
                                               GFakeCameraOpener::SFakeCamera fake = {})
    {
        m_Opener.SetCamera(sNode, std::move(fake));
        const Camera camera(SCaptureDevice{sNode, "Camera " + sNode, kCaptureMediaTypeVideo, ""});
        SCaptureError error;
        std::shared_ptr<GCaptureDeviceInput> pInput =
            GCaptureDeviceInput::deviceInputWithCamera(camera, &error);
        EXPECT_NE(pInput, nullptr) << error.m_sDescription;
        return pInput;
    }
    // Runs the main loop while waiting, so work queued for the main thread still gets done, and
    // gives up with false if the condition does not come true in time.
    static bool Await(const std::function<bool()>& condition)
    {
        return GRunLoop::Main().RunUntil(condition, 20000, ERunLoopMode::kDefault);
    }

    GFakeCameraOpener m_Opener;
};
} // namespace

TEST_F(GCaptureSessionTest, EveryPictureReachesTheOutputsOnTheReaderThreadAtTheCamerasRate)
{
    GCaptureSession session;
    auto pOutput = std::make_shared<GCountingOutput>();
    SCaptureError error;
    ASSERT_TRUE(session.addOutput(pOutput, &error));
    EXPECT_FALSE(session.addOutput(pOutput, &error)); // once only
    ASSERT_TRUE(session.addInput(Input("video0", {"color=c=red:s=160x120:r=25"}), &error));
    const auto started = std::chrono::steady_clock::now();
    session.startRunning();
    ASSERT_TRUE(Await([&] { return pOutput->Frames() >= 6; }));
    // The clock is read before the stop and nFrames after it, so the upper bound below leaves room
    // for two more pictures. For 0.24 seconds it is 25 * 0.24 + 2 = 8.
    const double fElapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    session.stopRunning();
    const int nFrames = pOutput->Frames();
    EXPECT_FALSE(pOutput->m_bOnMainThread);
    EXPECT_EQ(pOutput->m_nWidth, 160);
    // A generated camera hands its pictures out at their timestamps, as a real one does: never faster.
    EXPECT_LE(nFrames, 25 * fElapsed + 2);
    // The timestamps must span the gaps between pictures: 6 pictures have 5 gaps, so 5 / 25 = 0.2
    // seconds, less a tolerance of 0.02.
    EXPECT_GE(pOutput->m_fLast - pOutput->m_fFirst, (nFrames - 1) / 25.0 - 0.02);
    EXPECT_EQ(session.framesDecoded(), static_cast<uint64_t>(nFrames));
    // Stopped, the reader is joined: nothing more arrives.
    EXPECT_FALSE(pOutput->Stopped());
    GRunLoop::Main().RunOnce(0);
    EXPECT_EQ(pOutput->Frames(), nFrames);

    // Started again, the same camera reads on.
    session.startRunning();
    ASSERT_TRUE(Await([&] { return pOutput->Frames() > nFrames; }));
}

TEST_F(GCaptureSessionTest, ARemovedOutputOrCameraGetsNothingMore)
{
    // Held by pointer so that the test can destroy the session midway, while it is running.
    auto pSession = std::make_shared<GCaptureSession>();
    auto pOutput = std::make_shared<GCountingOutput>();
    auto pKept = std::make_shared<GCountingOutput>();
    SCaptureError error;
    ASSERT_TRUE(pSession->addOutput(pOutput, &error));
    ASSERT_TRUE(pSession->addOutput(pKept, &error));
    pSession->startRunning();
    // A camera added to a running session starts reading at once.
    const std::shared_ptr<GCaptureDeviceInput> pInput = Input("video0");
    ASSERT_TRUE(pSession->addInput(pInput, &error));
    ASSERT_TRUE(Await([&] { return pOutput->Frames() >= 2; }));
    pSession->removeOutput(pOutput);
    // Read after the removal has returned, so a picture delivered any later fails the check below.
    // pKept shows that the camera goes on: with 2 here, the wait lasts until pKept has 5.
    const int nRemovedAt = pOutput->Frames();
    ASSERT_TRUE(Await([&] { return pKept->Frames() >= nRemovedAt + 3; }));
    EXPECT_EQ(pOutput->Frames(), nRemovedAt);

    pSession->removeInput(pInput);
    EXPECT_TRUE(pSession->inputs().empty());
    // Removing the camera is not its failure.
    EXPECT_FALSE(pKept->Stopped());
    // The session goes while running: its reader thread is joined before the camera's device is freed.
    ASSERT_TRUE(pSession->addInput(Input("video1"), &error));
    const int nKept = pKept->Frames();
    ASSERT_TRUE(Await([&] { return pKept->Frames() > nKept; }));
    pSession.reset();
    const int nAtEnd = pKept->Frames();
    GRunLoop::Main().RunOnce(0);
    EXPECT_EQ(pKept->Frames(), nAtEnd);
}

TEST_F(GCaptureSessionTest, ACameraThatStopsDeliveringTellsTheOutputs)
{
    GCaptureSession session;
    auto pOutput = std::make_shared<GCountingOutput>();
    SCaptureError error;
    ASSERT_TRUE(session.addOutput(pOutput, &error));
    GFakeCameraOpener::SFakeCamera silent;
    silent.m_bSilent = true;
    ASSERT_TRUE(session.addInput(Input("video0", silent), &error));
    session.startRunning();
    // Nothing here calls stopRunning, so the notice has to come from the session's side once the
    // camera stays silent.
    ASSERT_TRUE(Await([&] { return pOutput->Stopped(); }));
    EXPECT_EQ(pOutput->m_sStopError, "The camera delivers no pictures.");
    EXPECT_EQ(pOutput->Frames(), 0);
}

TEST_F(GCaptureSessionTest, TheDecompressedOutputHandsOverPicturesAtTheAskedSizeAsBGRA)
{
    struct SRow
    {
        const char* m_pName;
        SPixelBufferAttributes m_Attributes;
        int m_nWidth;
        int m_nHeight;
    };
    // The camera's pixels are not square: shown in proportion, 720 * 40 / 33 would be about 873
    // wide. The second row expects 720, so with no size asked for, the stored size is kept and the
    // pixel shape is not applied.
    for (const SRow& row : {SRow{"AskedSize", {853, 480}, 853, 480}, SRow{"CamerasOwn", {}, 720, 480}})
    {
        SCOPED_TRACE(row.m_pName);
        GCaptureSession session;
        auto pOutput = std::make_shared<GCaptureDecompressedVideoOutput>();
        // The output gets a plain pointer to this object, which is declared after the session and
        // the output and so is destroyed before them. clearDelegate has to come before that.
        GKeepingDelegate delegate;
        pOutput->setDelegate(&delegate);
        pOutput->setPixelBufferAttributes(row.m_Attributes);
        SCaptureError error;
        ASSERT_TRUE(session.addOutput(pOutput, &error));
        ASSERT_TRUE(
            session.addInput(Input("video0", {"color=c=0x3060C0:s=720x480:r=25,setsar=40/33"}), &error));
        session.startRunning();
        ASSERT_TRUE(Await([&] { return delegate.Frames() >= 1; }));
        // Once the delegate is let go of, it is not called again.
        pOutput->clearDelegate();
        EXPECT_FALSE(pOutput->hasDelegate());
        const int nFrames = delegate.Frames();
        const std::shared_ptr<const GCaptureVideoFrame> pFrame = delegate.Last();
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->width(), row.m_nWidth);
        EXPECT_EQ(pFrame->height(), row.m_nHeight);
        EXPECT_EQ(pFrame->pixelFormat(), AV_PIX_FMT_BGRA);
        // The pixel at column 100 of row 100. Rows lie linesize bytes apart, which can be more
        // than width * 4. BGRA puts blue first, so p[2] is the red 0x30; the tolerance of 4 allows
        // for rounding in colour conversion and scaling.
        const uint8_t* p = pFrame->avFrame()->data[0] + 100 * pFrame->avFrame()->linesize[0] + 100 * 4;
        EXPECT_NEAR(p[2], 0x30, 4);
        EXPECT_NEAR(p[1], 0x60, 4);
        EXPECT_NEAR(p[0], 0xC0, 4);
        session.stopRunning();
        EXPECT_EQ(delegate.Frames(), nFrames);
    }
}
