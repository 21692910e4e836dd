#pragma once

#include "Platform/Capture/Camera.h"
#include "Platform/Capture/GCaptureOutput.h"
#include "Platform/Capture/GFFmpegMovieRecorder.h"
#include "Platform/Capture/GSoundInput.h"
#include "Platform/Capture/SCaptureCompressionPreset.h"
#include "Platform/Capture/SCaptureError.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The movie file output of a capture session. While it records, the session's pictures and the sound
// input's samples go to a movie recorder, which writes the file on a thread of its own; the output's
// delegate hears of the recording's start, its limit, its errors and its end on that thread.
// Configuration and starting or stopping belong to the main thread.
class GCaptureMovieFileOutput : public GCaptureOutput
{
public:
    // Called on the recorder's thread, never while the main thread clears the delegate.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void captureOutputDidStartRecordingToOutputFile(const std::string& sPath) = 0;
        // The maximum recorded duration is reached; true finishes the file.
        virtual bool captureOutputShouldChangeOutputFile(const std::string& sPath,
                                                         double fRecordedSeconds) = 0;
        // An error ends the recording.
        virtual void captureOutputMustChangeOutputFile(const std::string& sPath,
                                                       const SCaptureError& error) = 0;
        // The file is finished and closed (or, after an error not marked as a successful finish, removed).
        virtual void captureOutputDidFinishRecordingToOutputFile(const std::string& sPath,
                                                                 const std::optional<SCaptureError>& error,
                                                                 bool bRecordingSuccessfullyFinished) = 0;
    };

    GCaptureMovieFileOutput() = default;
    // Stops a recording and waits for every recorder to end.
    ~GCaptureMovieFileOutput() override;
    GCaptureMovieFileOutput(const GCaptureMovieFileOutput&) = delete;
    GCaptureMovieFileOutput& operator=(const GCaptureMovieFileOutput&) = delete;

    void setDelegate(Delegate* pDelegate);
    bool hasDelegate() const override;
    void clearDelegate() override;

    // The pictures are scaled to this size; zero keeps the camera's.
    void setMaximumVideoSize(SCameraSize size) { m_MaximumVideoSize = size; }
    SCameraSize maximumVideoSize() const { return m_MaximumVideoSize; }
    // 0 for no limit.
    void setMaximumRecordedDuration(double fSeconds) { m_fMaximumDuration = fSeconds; }
    double maximumRecordedDuration() const { return m_fMaximumDuration; }
    // The compression of the media type's connection; null takes the default preset.
    void setCompressionOptions(const std::string& sMediaType,
                               std::shared_ptr<const SCaptureCompressionPreset> pPreset);
    std::shared_ptr<const SCaptureCompressionPreset> compressionOptions(const std::string& sMediaType) const;
    // The sound recorded with the pictures, when it is open as recording starts; null for none.
    void setSoundInput(std::shared_ptr<GSoundInput> pInput) { m_pSoundInput = std::move(pInput); }

    // Starts recording into the file; an empty path stops the recording under way, which ends on the
    // recorder's thread.
    void recordToOutputFile(const std::string& sPath);
    bool isRecording() const;
    const std::string& outputFilePath() const { return m_sPath; }

    // Capture thread.
    void captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) override;
    void captureOutputDidStopWithError(const std::string& sError) override;

private:
    // One recording: its recorder reports through the relay, which names the recording's own file.
    struct SRecording;
    void stopRecording();

    mutable std::mutex m_DelegateLock;
    Delegate* m_pDelegate = nullptr;
    SCameraSize m_MaximumVideoSize;
    double m_fMaximumDuration = 0;
    std::shared_ptr<const SCaptureCompressionPreset> m_pVideoPreset;
    std::shared_ptr<const SCaptureCompressionPreset> m_pAudioPreset;
    std::shared_ptr<GSoundInput> m_pSoundInput;
    std::shared_ptr<GSoundInput> m_pRecordedSound;
    std::string m_sPath;
    mutable std::mutex m_RecorderLock;
    std::shared_ptr<SRecording> m_pRecording;
    // Recordings told to stop, still finishing their files.
    std::vector<std::shared_ptr<SRecording>> m_vFinishing;
};
