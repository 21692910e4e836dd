/*
 * Records a movie through the session's movie file output and turns the output's reports into one
 * completion on the main thread. The pre-roll hooks add the output and hand it the size and the
 * presets; beginCaptureCompletingWithBlock then starts the file and a one-shot timer. The timer or
 * a caller runs endCapture, which only asks the output to stop. The capture is over when the
 * output reports the finished file and didFinishCaptureURL runs from the main-thread queue.
 * Reports arrive on the output's thread, so they touch just the atomic duration and the locked
 * error, and queue the rest through a weak pointer to the operation.
 */
#include "Platform/Capture/MCVideoCaptureOperation.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Base/StClassicNumbers.h"
#include "Platform/Capture/GCaptureDevice.h"
#include "Platform/Capture/TimerBlockTrampoline.h"
#include "Platform/RunLoop/GRunLoopTimer.h"

#include <chrono>
#include <cstdio>

namespace
{
double AbsoluteSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Log(const std::string& sText)
{
    GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sText));
}
} // namespace

MCVideoCaptureOperation::MCVideoCaptureOperation(std::shared_ptr<GCapturePreviewView> pCaptureView)
    : MCVideoOperation(std::move(pCaptureView)), m_pAlive(std::make_shared<MCVideoCaptureOperation*>(this))
{
}

MCVideoCaptureOperation::~MCVideoCaptureOperation()
{
    m_pAlive.reset();
    stopDurationTimer();
    // The output's delegate goes before the session does, so no report reaches a half-destroyed operation.
    if (auto pOutput = movieFileOutput())
        pOutput->clearDelegate();
    // A virtual call in a destructor runs this class's version. The base destructor tears down
    // once more and finds each part already null.
    tearDown();
}

std::shared_ptr<GCaptureMovieFileOutput> MCVideoCaptureOperation::movieFileOutput() const
{
    // Null before the pre-roll, after tearDown, or when the output is of another kind, so callers
    // test the result.
    return std::dynamic_pointer_cast<GCaptureMovieFileOutput>(output());
}

bool MCVideoCaptureOperation::configureOutputPriorToPreoll(SCaptureError* pError)
{
    if (output())
        return true;
    auto pOutput = std::make_shared<GCaptureMovieFileOutput>();
    if (!session() || !session()->addOutput(pOutput, pError))
        return false;
    // Stored before the size is applied, because handlePreferredSizeChange finds the output
    // through movieFileOutput().
    setOutput(pOutput);
    pOutput->setDelegate(this);
    handlePreferredSizeChange();
    return true;
}

// Without an output the preset is just kept; otherConfigurationTasks hands it over once the next
// pre-roll has added the output.
bool MCVideoCaptureOperation::configureVideoComp(const CompressionPreset& pPreset, SCaptureError*)
{
    if (auto pOutput = movieFileOutput())
        pOutput->setCompressionOptions(kCaptureMediaTypeVideo, pPreset);
    m_pVideoCompression = pPreset;
    return true;
}

bool MCVideoCaptureOperation::configureAudioComp(const CompressionPreset& pPreset, SCaptureError*)
{
    if (auto pOutput = movieFileOutput())
        pOutput->setCompressionOptions(kCaptureMediaTypeSound, pPreset);
    m_pAudioCompression = pPreset;
    return true;
}

// Runs after configureOutputPriorToPreoll in the pre-roll, so the output exists and takes the
// presets chosen earlier. A null preset is passed on as well.
bool MCVideoCaptureOperation::otherConfigurationTasks(SCaptureError* pError)
{
    // Copies: configuring stores the preset again.
    const CompressionPreset pVideo = m_pVideoCompression;
    const CompressionPreset pAudio = m_pAudioCompression;
    return configureVideoComp(pVideo, pError) && configureAudioComp(pAudio, pError);
}

void MCVideoCaptureOperation::handlePreferredSizeChange()
{
    if (auto pOutput = movieFileOutput())
        pOutput->setMaximumVideoSize(preferredSize());
}

// The camera's own size is ignored and the preferred size is set again: a camera that switches to
// 1280 x 720 while 640 x 480 is preferred leaves the limit at 640 x 480.
void MCVideoCaptureOperation::reconcileCameraSize(SCameraSize)
{
    if (auto pOutput = movieFileOutput())
        pOutput->setMaximumVideoSize(preferredSize());
}

bool MCVideoCaptureOperation::beginCaptureCompletingWithBlock(CompletionAction action)
{
    // On refusal the action has already run with the error, so it is neither kept nor run again.
    if (!captureAllowedReportingErrorToBlock(action))
        return false;
    auto pOutput = movieFileOutput();
    if (!pOutput)
    {
        // A video input without the output of a pre-roll: nothing could record.
        if (action)
            action(*this, SCaptureError::Platform("The camera is not ready to record."));
        return false;
    }
    // The completion, the cleared error and the requested duration are in place before recording
    // starts, since the output's thread may report as soon as it does. An error left from the last
    // capture would otherwise fail this one.
    setCaptureCompleteionBlock(std::move(action));
    setCaptureError(std::nullopt);
    m_fRequestedDuration = durationSeconds();
    // For a duration of 10 s the output may record up to 11.5 s while the timer fires at 10 s, so
    // normally the timer ends the capture and the output's limit catches a late one.
    pOutput->setMaximumRecordedDuration(durationSeconds() + kMaximumDurationMarginSeconds);
    pOutput->setSoundInput(std::dynamic_pointer_cast<GSoundInput>(audioInput()));
    pOutput->recordToOutputFile(outputFilePath());
    stopDurationTimer();
    std::weak_ptr<MCVideoCaptureOperation*> pWeak = m_pAlive;
    m_pDurationTimer =
        TimerBlockTrampoline::scheduledTimerWithTimeInterval(durationSeconds(), false,
                                                             [pWeak](GRunLoopTimer&)
                                                             {
                                                                 if (auto pAlive = pWeak.lock())
                                                                     (*pAlive)->endCapture();
                                                             });
    // A finish reported on the output's thread waits in the main-thread queue until this method
    // has returned, so Ready cannot be set ahead of Capturing.
    setState(kVideoOperationCapturing);
    return true;
}

// Does nothing without a timer, so each path that ends a capture may call it, in whatever order
// they come.
void MCVideoCaptureOperation::stopDurationTimer()
{
    if (m_pDurationTimer)
        m_pDurationTimer->Invalidate();
    m_pDurationTimer.reset();
}

// The state stays Capturing and the completion stays kept until the output reports the finished
// file.
void MCVideoCaptureOperation::endCapture()
{
    // A capture stopped early must not have its timer end the next one.
    stopDurationTimer();
    if (auto pOutput = movieFileOutput())
        pOutput->recordToOutputFile("");
}

// Also runs when a pre-roll fails or ends, so the presets have to be chosen again before the next
// one.
void MCVideoCaptureOperation::tearDown()
{
    m_pVideoCompression.reset();
    m_pAudioCompression.reset();
    stopDurationTimer();
    MCVideoOperation::tearDown();
}

void MCVideoCaptureOperation::captureOutputDidStartRecordingToOutputFile(const std::string&)
{
    // The start time is the operation's main-thread state: it crosses over ahead of the end.
    const double fStart = AbsoluteSeconds();
    // Only the weak pointer crosses threads. It is locked on the main thread, where the operation
    // is also destroyed, so the operation cannot go away while the action uses it.
    std::weak_ptr<MCVideoCaptureOperation*> pWeak = m_pAlive;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [pWeak, fStart]
        {
            if (auto pAlive = pWeak.lock())
                (*pAlive)->setMovieStartTime(fStart);
        },
        false);
}

bool MCVideoCaptureOperation::captureOutputShouldChangeOutputFile(const std::string&, double fRecordedSeconds)
{
    // Read once, so that the comparison and the logged text use the same value. With 10 s
    // requested, a file of 9.8 s is logged and one of 10.2 s is not.
    const double fRequested = m_fRequestedDuration;
    if (fRecordedSeconds <= fRequested)
    {
        char sText[128];
        const StClassicNumbers classic;
        std::snprintf(sText, sizeof sText, "*** actual duration %0.3f <= requested %0.3f", fRecordedSeconds,
                      fRequested);
        Log(sText);
    }
    return true;
}

// Only keeps the error; the completion waits for the finish report.
void MCVideoCaptureOperation::captureOutputMustChangeOutputFile(const std::string&,
                                                                const SCaptureError& error)
{
    Log("*** Must change file due to error " + error.m_sDescription);
    setCaptureError(error);
}

void MCVideoCaptureOperation::captureOutputDidFinishRecordingToOutputFile(
    const std::string& sPath, const std::optional<SCaptureError>& error, bool bRecordingSuccessfullyFinished)
{
    // An error that comes with a successful finish is not stored. A real one is stored before the
    // hand-over is queued, because didFinishCaptureURL reads it.
    if (error && !bRecordingSuccessfullyFinished)
    {
        Log("*** Finished recording to output file at url blah blah blah error = " + error->m_sDescription);
        setCaptureError(error);
    }
    std::weak_ptr<MCVideoCaptureOperation*> pWeak = m_pAlive;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [pWeak, sPath]
        {
            if (auto pAlive = pWeak.lock())
                (*pAlive)->didFinishCaptureURL(sPath);
        },
        false);
}

void MCVideoCaptureOperation::didFinishCaptureURL(const std::string&)
{
    // The output can finish without endCapture, on an error or at its limit, while the timer is
    // still pending.
    stopDurationTimer();
    runCaptureCompletion(captureError());
    setState(kVideoOperationReady);
}
