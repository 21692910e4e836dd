#pragma once

#include "Platform/Capture/GSoundInput.h"
#include "Platform/Capture/SCaptureCompressionPreset.h"
#include "Platform/Capture/SCaptureError.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct AVFrame;

// Records one movie file on a thread of its own: decoded pictures and sound handed in from any thread are
// encoded with the presets' libavcodec encoders and written by libavformat's "mov" muxer. A picture's time
// is the steady clock's reading when it was decoded, counted from the first picture, so the movie runs at
// the speed of the capture. The file is finished when its trailer is written and it is closed; a recording
// that fails removes what it wrote, so no half file is left behind.
class GFFmpegMovieRecorder
{
public:
    struct SSettings
    {
        std::string m_sPath;
        // Null takes the default preset.
        std::shared_ptr<const SCaptureCompressionPreset> m_pVideoPreset;
        std::shared_ptr<const SCaptureCompressionPreset> m_pAudioPreset;
        // The pictures are scaled to this size; zero keeps theirs.
        int m_nWidth = 0;
        int m_nHeight = 0;
        // Past this the delegate is asked whether to finish the file; 0 for no limit.
        double m_fMaximumDurationSeconds = 0;
        // With sound: the form of the samples that will be handed in.
        bool m_bSound = false;
        GSoundInput::SFormat m_SoundFormat;
    };

    // How a recording ended. An error marked finished successfully ended a complete file (the maximum
    // duration was reached); any other error leaves no file.
    struct SEnd
    {
        std::optional<SCaptureError> m_Error;
        bool m_bFinishedSuccessfully = true;
        double m_fRecordedSeconds = 0;
    };

    // Called on the recorder's thread.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // The first picture is written: recording to the file has begun.
        virtual void recorderDidStartRecording() = 0;
        // The maximum duration is reached: true finishes the file, false records on without a limit.
        virtual bool recorderShouldChangeOutputFile(double fRecordedSeconds) = 0;
        // An error ends the recording.
        virtual void recorderMustChangeOutputFile(const SCaptureError& error) = 0;
        // The file is finished and closed, or the recording failed and its file is gone.
        virtual void recorderDidFinishRecording(const SEnd& end) = 0;
    };

    // Starts the recorder's thread, which creates the file at once and writes the header with the first
    // picture. The delegate must outlive the recorder.
    GFFmpegMovieRecorder(SSettings settings, Delegate* pDelegate);
    // Stops and waits for the end.
    ~GFFmpegMovieRecorder();
    GFFmpegMovieRecorder(const GFFmpegMovieRecorder&) = delete;
    GFFmpegMovieRecorder& operator=(const GFFmpegMovieRecorder&) = delete;

    // Any thread; the frame's buffers are referenced, not copied. Dropped once the recording stops.
    void appendVideoFrame(const AVFrame& frame, double fTimeSeconds);
    void appendSamples(const AVFrame& samples, double fTimeSeconds);
    // Any thread: what is already handed in is written, then the file is finished.
    void stop();
    // Any thread: the source failed; the recording ends with this error.
    void stopWithError(const std::string& sError);
    bool isFinished() const { return m_bFinished; }

    // How many handed-in items may wait for the recorder's thread; more are dropped.
    static constexpr size_t kQueueLimit = 120;

private:
    struct SItem
    {
        AVFrame* m_pFrame = nullptr;
        double m_fTime = 0;
        bool m_bVideo = true;
    };
    struct SState;

    void append(const AVFrame& frame, double fTimeSeconds, bool bVideo);
    void record();

    const SSettings m_Settings;
    Delegate* const m_pDelegate;
    std::mutex m_QueueLock;
    std::condition_variable m_QueueChanged;
    std::deque<SItem> m_Queue;
    bool m_bStopRequested = false;
    std::string m_sStopError;
    std::atomic<bool> m_bFinished{false};
    std::thread m_Thread;
};
