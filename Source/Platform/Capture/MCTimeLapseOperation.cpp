/*
 * Builds a movie from frames taken at a fixed interval. Each timer tick arms the inherited
 * trigger, the base class hands the next camera frame to the main thread, and frameWasGrabbed()
 * here adds it to the movie without ending the capture. endCapture() writes the movie and runs the
 * completion, either from tick() when time is up or when called directly.
 */
#include "Platform/Capture/MCTimeLapseOperation.h"

#include "Platform/Capture/GTimeLapseMovie.h"
#include "Platform/Capture/TimerBlockTrampoline.h"
#include "Platform/RunLoop/GRunLoopTimer.h"

#include <chrono>

MCTimeLapseOperation::MCTimeLapseOperation(std::shared_ptr<GCapturePreviewView> pCaptureView)
    : MCFrameGrabberOperation(std::move(pCaptureView))
{
}

MCTimeLapseOperation::~MCTimeLapseOperation()
{
    // The timer's block captures a bare this, so ticks must stop first.
    if (m_pTimer != nullptr)
        m_pTimer->Invalidate();
    m_pTimer.reset();
    // The capture thread is stopped while this object is whole; an unfinished movie's working file goes.
    MCVideoOperation::tearDown();
    m_pMovie.reset();
}

double MCTimeLapseOperation::now() const
{
    if (m_Clock)
        return m_Clock();
    // A steady clock does not jump when the system time is changed; only differences between two
    // readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool MCTimeLapseOperation::beginCaptureCompletingWithBlock(CompletionAction action)
{
    if (!captureAllowedReportingErrorToBlock(action))
        return false;
    SCaptureError error;
    // Made before any state changes, so a failure reaches the action directly and no capture has
    // begun.
    m_pMovie = GTimeLapseMovie::movieForOutputPath(outputFilePath(), secondsBetweenFrames(), &error);
    if (m_pMovie == nullptr)
    {
        if (action)
            action(*this, error);
        return false;
    }
    setCaptureCompleteionBlock(std::move(action));
    setTrigger(false);
    m_fStartTime = now();
    m_nFramesAdded = 0;
    m_AddError.reset();
    setState(kVideoOperationCapturing);
    showCapturePreview(false);
    // The first tick takes a frame at once.
    if (m_bTimerEnabled)
        m_pTimer = TimerBlockTrampoline::scheduledTimerWithTimeInterval(
            secondsBetweenFrames(), true, [this](GRunLoopTimer&) { tick(); }, true);
    return true;
}

void MCTimeLapseOperation::tick()
{
    if (state() != kVideoOperationCapturing)
        return;
    // With 10 s of duration and 2 s between frames, a tick at exactly 12 s still takes a frame and
    // the first one after that ends the capture.
    if (now() - m_fStartTime > durationSeconds() + secondsBetweenFrames())
    {
        endCapture();
        return;
    }
    setTrigger(true);
}

void MCTimeLapseOperation::frameWasGrabbed()
{
    std::lock_guard<std::mutex> lock(frameLock());
    std::shared_ptr<const GCaptureVideoFrame> pFrame = takePendingFrame();
    if (pFrame == nullptr || m_pMovie == nullptr || state() != kVideoOperationCapturing || m_AddError)
        return;
    SCaptureError error;
    if (!m_pMovie->addFrame(*pFrame, &error))
    {
        // The first error is kept and later frames are dropped; the capture runs on until
        // endCapture() reports it.
        m_AddError = error;
        return;
    }
    ++m_nFramesAdded;
    if (m_pPreview != nullptr)
        m_pPreview->showFrame(pFrame);
}

void MCTimeLapseOperation::endCapture()
{
    if (state() != kVideoOperationCapturing)
        return;
    if (m_pTimer != nullptr)
        m_pTimer->Invalidate();
    m_pTimer.reset();
    setTrigger(false);
    // An earlier frame error wins: the movie is then discarded without being written.
    std::optional<SCaptureError> result = m_AddError;
    if (!result)
    {
        SCaptureError error;
        if (m_pMovie == nullptr || !m_pMovie->writeToFile(outputFilePath(), &error))
            result = error;
    }
    m_pMovie.reset();
    setState(kVideoOperationReady);
    showCapturePreview(true);
    runCaptureCompletion(result);
}

void MCTimeLapseOperation::showCapturePreview(bool bShowCapturePreview)
{
    if (m_pPreview == nullptr)
        return;
    // The two views are opposites: true shows the live camera view, false the last frame added.
    m_pPreview->setHidden(bShowCapturePreview);
    if (captureView() != nullptr)
        captureView()->setHidden(!bShowCapturePreview);
}
