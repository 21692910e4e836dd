/*
 * Takes the next camera frame after a grab begins and writes it as a picture.
 * beginCaptureCompletingWithBlock() arms a trigger and starts a timer; the capture thread stores
 * one frame under the lock and posts frameWasGrabbed() to the main run loop, which saves it and
 * completes. If no frame comes, grabTimedOut() completes with an error instead. Both check the
 * capturing state and leave it before completing, so whichever runs second does nothing. The
 * output must be attached by configureOutputPriorToPreoll() before frames can arrive.
 */
#include "Platform/Capture/MCFrameGrabberOperation.h"

#include "Platform/Capture/GCaptureJPEGCodec.h"
#include "Platform/Capture/TimerBlockTrampoline.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/RunLoop/GRunLoopTimer.h"

extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
// Returns false in every case, so a caller can set the error and leave in one statement.
bool Fail(SCaptureError* pError, const std::string& sReason)
{
    if (pError != nullptr)
        *pError = SCaptureError::Platform(sReason);
    return false;
}

// The packed BGRA picture as an RGB pixbuf.
GdkPixbuf* PixbufOfFrame(const AVFrame* pFrame)
{
    // The new pixbuf has 8 bits per channel and no alpha; the caller owns it and must unref it.
    GdkPixbuf* pPixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, pFrame->width, pFrame->height);
    if (pPixbuf == nullptr)
        return nullptr;
    // Rows can be padded, so both pictures are stepped by their own stride and not by width times
    // pixel size. A row 3 pixels wide holds 9 bytes of RGB but may take up 12.
    const int nStride = gdk_pixbuf_get_rowstride(pPixbuf);
    guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
    for (int y = 0; y < pFrame->height; ++y)
    {
        const uint8_t* pSource = pFrame->data[0] + static_cast<ptrdiff_t>(y) * pFrame->linesize[0];
        guchar* pDest = pPixels + static_cast<ptrdiff_t>(y) * nStride;
        for (int x = 0; x < pFrame->width; ++x, pSource += 4, pDest += 3)
        {
            // Swaps blue and red and drops alpha: the bytes 10, 20, 30, 255 become 30, 20, 10.
            pDest[0] = pSource[2];
            pDest[1] = pSource[1];
            pDest[2] = pSource[0];
        }
    }
    return pPixbuf;
}
} // namespace

// m_pAlive holds the only lasting strong reference to the pointer; blocks posted from the capture
// thread hold weak ones, which expire when the operation is destroyed.
MCFrameGrabberOperation::MCFrameGrabberOperation(std::shared_ptr<GCapturePreviewView> pCaptureView)
    : MCVideoOperation(std::move(pCaptureView)), m_pAlive(std::make_shared<MCFrameGrabberOperation*>(this))
{
}

MCFrameGrabberOperation::~MCFrameGrabberOperation()
{
    // The timer's block captures a bare this, so it must be invalidated before the object goes.
    stopGrabTimer();
    // The output's delegate is this object: it goes before this part of the operation does.
    MCFrameGrabberOperation::tearDown();
}

SCameraSize MCFrameGrabberOperation::preferredSize() const
{
    SCameraSize size = MCVideoOperation::preferredSize();
    const std::shared_ptr<Camera>& pCamera = camera();
    if (pCamera == nullptr)
        return size;
    const SCameraSize aspect = pCamera->pixelAspectRatio();
    // Square pixels, or another encoded width, leave the size alone. A base size of 720 by 480
    // becomes about 853 by 480 when the pixels are wider than high, and 720 by about 569 when they
    // are higher than wide.
    if (aspect.m_fWidth != aspect.m_fHeight && pCamera->encodedSize().m_fWidth == 720.0)
    {
        if (aspect.m_fWidth > aspect.m_fHeight)
            size.m_fWidth *= kNonSquare720Factor;
        else
            size.m_fHeight *= kNonSquare720Factor;
    }
    return size;
}

SPixelBufferAttributes MCFrameGrabberOperation::pixelBufferAttributes() const
{
    const SCameraSize size = preferredSize();
    SPixelBufferAttributes attributes;
    attributes.m_nWidth = static_cast<int>(std::lround(size.m_fWidth));
    attributes.m_nHeight = static_cast<int>(std::lround(size.m_fHeight));
    attributes.m_bBitmapContextCompatible = true;
    attributes.m_bImageCompatible = true;
    return attributes;
}

// Null when there is no output yet or it is of another kind. The pointer is borrowed; output()
// keeps the object alive.
GCaptureDecompressedVideoOutput* MCFrameGrabberOperation::decompressedOutput() const
{
    return dynamic_cast<GCaptureDecompressedVideoOutput*>(output().get());
}

bool MCFrameGrabberOperation::configureOutputPriorToPreoll(SCaptureError* pError)
{
    auto pOutput = std::make_shared<GCaptureDecompressedVideoOutput>();
    if (session() == nullptr || !session()->addOutput(pOutput, pError))
        return false;
    // Stored only after the session accepted it, so a failed call leaves the previous output in
    // place.
    setOutput(pOutput);
    pOutput->setDelegate(this);
    handlePreferredSizeChange();
    m_bTrigger = false;
    // Set again without a condition, because handlePreferredSizeChange() skips a size of 0 by 0
    // and the output would then lack the two compatibility flags.
    pOutput->setPixelBufferAttributes(pixelBufferAttributes());
    return true;
}

void MCFrameGrabberOperation::handlePreferredSizeChange()
{
    const SCameraSize size = preferredSize();
    if (GCaptureDecompressedVideoOutput* pOutput = decompressedOutput();
        pOutput != nullptr && (size.m_fWidth != 0 || size.m_fHeight != 0))
        pOutput->setPixelBufferAttributes(pixelBufferAttributes());
}

void MCFrameGrabberOperation::reconcileCameraSize(SCameraSize size)
{
    GCaptureDecompressedVideoOutput* pOutput = decompressedOutput();
    if (pOutput == nullptr || (size.m_fWidth == 0 && size.m_fHeight == 0))
        return;
    // The given size replaces the preferred one; the other attributes stay as
    // pixelBufferAttributes() made them.
    SPixelBufferAttributes attributes = pixelBufferAttributes();
    attributes.m_nWidth = static_cast<int>(std::lround(size.m_fWidth));
    attributes.m_nHeight = static_cast<int>(std::lround(size.m_fHeight));
    pOutput->setPixelBufferAttributes(attributes);
}

bool MCFrameGrabberOperation::beginCaptureCompletingWithBlock(CompletionAction action)
{
    if (!captureAllowedReportingErrorToBlock(action))
        return false;
    // The completion is stored before the trigger is armed, since a frame may arrive on the
    // capture thread right after that.
    setCaptureCompleteionBlock(std::move(action));
    m_bTrigger = true;
    setState(kVideoOperationCapturing);
    // A camera that stops delivering must not keep the window waiting.
    stopGrabTimer();
    m_pGrabTimer = TimerBlockTrampoline::scheduledTimerWithTimeInterval(
        m_fGrabTimeoutSeconds, false, [this](GRunLoopTimer&) { grabTimedOut(); });
    return true;
}

void MCFrameGrabberOperation::captureOutputDidOutputVideoFrame(
    const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    // Testing and disarming are one atomic step, so each arming lets a single frame through and
    // the others are dropped here.
    if (!m_bTrigger.exchange(false))
        return;
    {
        std::lock_guard<std::mutex> lock(m_FrameLock);
        // A frame still waiting for the main thread is kept and the newer one dropped. The extra
        // block posted below then finds nothing to take and returns.
        if (m_pFrame == nullptr)
            m_pFrame = pFrame;
    }
    std::weak_ptr<MCFrameGrabberOperation*> pAlive = m_pAlive;
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                  [pAlive]
                                  {
                                      // The lock keeps the pointer's holder alive, not the
                                      // operation itself, so the operation must be destroyed on
                                      // the main thread, where this block runs.
                                      if (std::shared_ptr<MCFrameGrabberOperation*> pThis = pAlive.lock())
                                          (*pThis)->frameWasGrabbed();
                                  });
}

std::shared_ptr<const GCaptureVideoFrame> MCFrameGrabberOperation::frame() const
{
    std::lock_guard<std::mutex> lock(m_FrameLock);
    return m_pFrame;
}

// Empties the slot, which lets captureOutputDidOutputVideoFrame() store the next frame.
std::shared_ptr<const GCaptureVideoFrame> MCFrameGrabberOperation::takePendingFrame()
{
    std::shared_ptr<const GCaptureVideoFrame> pFrame = std::move(m_pFrame);
    m_pFrame.reset();
    return pFrame;
}

void MCFrameGrabberOperation::frameWasGrabbed()
{
    std::unique_lock<std::mutex> lock(m_FrameLock);
    // Taken before the state is checked, so a frame that comes too late is discarded and cannot
    // turn up in the next grab.
    std::shared_ptr<const GCaptureVideoFrame> pFrame = takePendingFrame();
    // The grab may have ended meanwhile (its time-out, a tear-down).
    if (pFrame == nullptr || state() != kVideoOperationCapturing)
        return;
    stopGrabTimer();
    SCaptureError error;
    const bool bSaved = saveImage(*pFrame, outputFilePath(), &error);
    pFrame.reset();
    // Released before the completion runs: std::mutex is not recursive, and a completion that
    // calls frame() would otherwise deadlock.
    lock.unlock();
    // The state is ready before the completion runs, so the completion sees a finished grab.
    setState(kVideoOperationReady);
    runCaptureCompletion(bSaved ? std::nullopt : std::optional<SCaptureError>(error));
}

void MCFrameGrabberOperation::grabTimedOut()
{
    m_pGrabTimer.reset();
    if (state() != kVideoOperationCapturing)
        return;
    // Disarmed before the pending frame is cleared, so that a later camera frame is ignored.
    m_bTrigger = false;
    {
        std::lock_guard<std::mutex> lock(m_FrameLock);
        m_pFrame.reset();
    }
    setState(kVideoOperationReady);
    runCaptureCompletion(SCaptureError::Platform("The camera gave no picture to take."));
}

// May be called when no timer is running.
void MCFrameGrabberOperation::stopGrabTimer()
{
    if (m_pGrabTimer != nullptr)
        m_pGrabTimer->Invalidate();
    m_pGrabTimer.reset();
}

bool MCFrameGrabberOperation::saveImage(const GCaptureVideoFrame& frame, const std::string& sPath,
                                        SCaptureError* pError)
{
    if (sPath.empty())
        return Fail(pError, "No file was given for the picture.");
    std::vector<uint8_t> vJPEG;
    if (!GCaptureJPEGCodec::encode(frame, &vJPEG, pError))
        return false;
    // Decoding the JPEG just made gives the saved picture its losses, and also the packed layout
    // that PixbufOfFrame() reads.
    const std::shared_ptr<const GCaptureVideoFrame> pDecoded = GCaptureJPEGCodec::decode(vJPEG, pError);
    if (pDecoded == nullptr)
        return false;
    GdkPixbuf* pPixbuf = PixbufOfFrame(pDecoded->avFrame());
    if (pPixbuf == nullptr)
        return Fail(pError, "Out of memory saving the picture.");
    // Written beside the path and moved onto it, so that a failed write leaves no half picture.
    const std::string sWorking = sPath + ".partial";
    GError* pWriteError = nullptr;
    // The format is named explicitly, so the ".partial" ending has no influence on it.
    const bool bWritten = gdk_pixbuf_save(pPixbuf, sWorking.c_str(), "png", &pWriteError, nullptr) != FALSE;
    g_object_unref(pPixbuf);
    if (!bWritten)
    {
        const std::string sReason = pWriteError != nullptr ? pWriteError->message : "unknown error";
        g_clear_error(&pWriteError);
        ::unlink(sWorking.c_str());
        return Fail(pError, "The picture could not be written: " + sReason);
    }
    std::error_code rename;
    // Replaces a picture already at the path. The overload with an error code reports failure
    // without throwing, so the working file can be removed.
    std::filesystem::rename(sWorking, sPath, rename);
    if (rename)
    {
        ::unlink(sWorking.c_str());
        return Fail(pError, "The picture could not be written: " + rename.message());
    }
    return true;
}
