#pragma once

#include "Platform/Capture/GCaptureMovieFileOutput.h"
#include "Platform/Capture/MCVideoOperation.h"

#include <atomic>
#include <memory>
#include <string>

class GRunLoopTimer;

// Captures a movie for a set duration: the session's movie file output records the camera's pictures
// and the sound input with the chosen presets into the output file. The output may record up to the
// duration + 1.5 s; a one-shot timer of the duration ends the capture. The capture completes on the main
// thread once the file is finished and closed, with the output's error unless it marks a successful finish.
class MCVideoCaptureOperation : public MCVideoOperation, protected GCaptureMovieFileOutput::Delegate
{
public:
    // How far the output may record past the duration before it finishes the file itself.
    static constexpr double kMaximumDurationMarginSeconds = 1.5;

    explicit MCVideoCaptureOperation(std::shared_ptr<GCapturePreviewView> pCaptureView);
    ~MCVideoCaptureOperation() override;

    std::string actionStartString() const override { return "Start Video Capture"; }
    std::string actionStopString() const override { return "Stop Video Capture"; }
    bool captureIsContinuous() const override { return true; }
    bool supportsVideoCompression() const override { return true; }
    bool supportsAudioCompression() const override { return true; }
    CompressionPreset videoCompression() const override { return m_pVideoCompression; }
    CompressionPreset audioCompression() const override { return m_pAudioCompression; }

    bool beginCaptureCompletingWithBlock(CompletionAction action) override;
    // Tells the output to stop recording; the capture completes when the file is finished.
    void endCapture() override;
    bool configureVideoComp(const CompressionPreset& pPreset, SCaptureError* pError) override;
    bool configureAudioComp(const CompressionPreset& pPreset, SCaptureError* pError) override;
    // Drops the presets, then tears the session down.
    void tearDown() override;

    std::shared_ptr<GCaptureMovieFileOutput> movieFileOutput() const;
    // Main thread: the output finished the file; the kept completion runs with the capture error.
    void didFinishCaptureURL(const std::string& sPath);

protected:
    bool configureOutputPriorToPreoll(SCaptureError* pError) override;
    bool otherConfigurationTasks(SCaptureError* pError) override;
    void handlePreferredSizeChange() override;
    void reconcileCameraSize(SCameraSize size) override;

    // The output's thread.
    void captureOutputDidStartRecordingToOutputFile(const std::string& sPath) override;
    bool captureOutputShouldChangeOutputFile(const std::string& sPath, double fRecordedSeconds) override;
    void captureOutputMustChangeOutputFile(const std::string& sPath, const SCaptureError& error) override;
    void captureOutputDidFinishRecordingToOutputFile(const std::string& sPath,
                                                     const std::optional<SCaptureError>& error,
                                                     bool bRecordingSuccessfullyFinished) override;

private:
    void stopDurationTimer();

    CompressionPreset m_pVideoCompression;
    CompressionPreset m_pAudioCompression;
    std::shared_ptr<GRunLoopTimer> m_pDurationTimer;
    // The duration of the capture under way, for the output's thread.
    std::atomic<double> m_fRequestedDuration{0};
    // Lets posted hand-overs see that the operation is gone.
    std::shared_ptr<MCVideoCaptureOperation*> m_pAlive;
};
