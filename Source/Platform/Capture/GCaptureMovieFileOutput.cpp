/*
 * Records the session's pictures and an open sound input to movie files, one recorder per file.
 * recordToOutputFile ends the current recording, builds a new one and connects the sound; frames
 * then reach it under m_RecorderLock, while sound goes straight to the recorder through a sink. A
 * stopped recording moves to m_vFinishing and is kept there while its recorder finishes, so a new
 * file can start before the old one is complete. Recorder events reach the delegate under
 * m_DelegateLock, which makes clearing the delegate wait for a call under way.
 */
#include "Platform/Capture/GCaptureMovieFileOutput.h"

#include "Platform/Capture/GCaptureDevice.h"

#include <algorithm>

// Ties one recorder to one path, so late events of an earlier file still name that file after a
// new recording has begun.
struct GCaptureMovieFileOutput::SRecording : GFFmpegMovieRecorder::Delegate
{
    SRecording(GCaptureMovieFileOutput& output, const GFFmpegMovieRecorder::SSettings& settings)
        : m_Output(output), m_sPath(settings.m_sPath)
    {
        // The recorder receives this object before m_pRecorder is assigned, so the callbacks use
        // only m_Output and m_sPath, which are already set.
        m_pRecorder = std::make_unique<GFFmpegMovieRecorder>(settings, this);
    }

    void recorderDidStartRecording() override
    {
        std::lock_guard<std::mutex> lock(m_Output.m_DelegateLock);
        if (m_Output.m_pDelegate != nullptr)
            m_Output.m_pDelegate->captureOutputDidStartRecordingToOutputFile(m_sPath);
    }
    bool recorderShouldChangeOutputFile(double fRecordedSeconds) override
    {
        // With no delegate to ask, the answer is yes.
        std::lock_guard<std::mutex> lock(m_Output.m_DelegateLock);
        return m_Output.m_pDelegate == nullptr ||
               m_Output.m_pDelegate->captureOutputShouldChangeOutputFile(m_sPath, fRecordedSeconds);
    }
    void recorderMustChangeOutputFile(const SCaptureError& error) override
    {
        std::lock_guard<std::mutex> lock(m_Output.m_DelegateLock);
        if (m_Output.m_pDelegate != nullptr)
            m_Output.m_pDelegate->captureOutputMustChangeOutputFile(m_sPath, error);
    }
    void recorderDidFinishRecording(const GFFmpegMovieRecorder::SEnd& end) override
    {
        std::lock_guard<std::mutex> lock(m_Output.m_DelegateLock);
        if (m_Output.m_pDelegate != nullptr)
            m_Output.m_pDelegate->captureOutputDidFinishRecordingToOutputFile(m_sPath, end.m_Error,
                                                                              end.m_bFinishedSuccessfully);
    }

    GCaptureMovieFileOutput& m_Output;
    const std::string m_sPath;
    // Last, so that it joins its thread before the rest goes.
    std::unique_ptr<GFFmpegMovieRecorder> m_pRecorder;
};

GCaptureMovieFileOutput::~GCaptureMovieFileOutput()
{
    // The delegate goes first, so files finished during destruction report to nobody.
    // stopRecording then puts the current recording into m_vFinishing, and clearing the list
    // covers it too.
    clearDelegate();
    stopRecording();
    // Each recorder joins its thread as it goes.
    m_vFinishing.clear();
}

void GCaptureMovieFileOutput::setDelegate(Delegate* pDelegate)
{
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    m_pDelegate = pDelegate;
}

bool GCaptureMovieFileOutput::hasDelegate() const
{
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    return m_pDelegate != nullptr;
}

void GCaptureMovieFileOutput::clearDelegate()
{
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    m_pDelegate = nullptr;
}

void GCaptureMovieFileOutput::setCompressionOptions(const std::string& sMediaType,
                                                    std::shared_ptr<const SCaptureCompressionPreset> pPreset)
{
    // A type other than sound sets the video preset. A running recording keeps the preset it was
    // started with.
    if (sMediaType == kCaptureMediaTypeSound)
        m_pAudioPreset = std::move(pPreset);
    else
        m_pVideoPreset = std::move(pPreset);
}

std::shared_ptr<const SCaptureCompressionPreset>
GCaptureMovieFileOutput::compressionOptions(const std::string& sMediaType) const
{
    return sMediaType == kCaptureMediaTypeSound ? m_pAudioPreset : m_pVideoPreset;
}

bool GCaptureMovieFileOutput::isRecording() const
{
    std::lock_guard<std::mutex> lock(m_RecorderLock);
    // m_pRecording stays set after stopWithError, so the recorder itself is asked.
    return m_pRecording != nullptr && !m_pRecording->m_pRecorder->isFinished();
}

void GCaptureMovieFileOutput::stopRecording()
{
    if (m_pRecordedSound)
    {
        // Once this returns the sound thread no longer reaches the recorder.
        m_pRecordedSound->setSampleSink({});
        m_pRecordedSound.reset();
    }
    std::shared_ptr<SRecording> pRecording;
    {
        std::lock_guard<std::mutex> lock(m_RecorderLock);
        // Taken out under the lock, so no frame reaches it after this; stop is called outside the
        // lock and does not hold up frame delivery.
        pRecording = std::move(m_pRecording);
        m_pRecording.reset();
    }
    if (pRecording)
    {
        pRecording->m_pRecorder->stop();
        m_vFinishing.push_back(std::move(pRecording));
    }
}

void GCaptureMovieFileOutput::recordToOutputFile(const std::string& sPath)
{
    stopRecording();
    // Recorders whose files are finished are let go; their threads have nothing left to do.
    std::erase_if(m_vFinishing, [](const auto& pRecording) { return pRecording->m_pRecorder->isFinished(); });
    // An empty path only stops the current recording.
    if (sPath.empty())
        return;
    GFFmpegMovieRecorder::SSettings settings;
    settings.m_sPath = sPath;
    settings.m_pVideoPreset = m_pVideoPreset;
    settings.m_pAudioPreset = m_pAudioPreset;
    // The conversion cuts off fractions: 639.9 becomes 639.
    settings.m_nWidth = int(m_MaximumVideoSize.m_fWidth);
    settings.m_nHeight = int(m_MaximumVideoSize.m_fHeight);
    settings.m_fMaximumDurationSeconds = m_fMaximumDuration;
    const bool bSound = m_pSoundInput && m_pSoundInput->isOpen();
    settings.m_bSound = bSound;
    if (bSound)
        settings.m_SoundFormat = m_pSoundInput->format();
    m_sPath = sPath;
    auto pRecording = std::make_shared<SRecording>(*this, settings);
    {
        std::lock_guard<std::mutex> lock(m_RecorderLock);
        m_pRecording = pRecording;
    }
    if (bSound)
    {
        // Remembered apart from m_pSoundInput so that stopRecording clears the sink on the input
        // that received it.
        m_pRecordedSound = m_pSoundInput;
        GFFmpegMovieRecorder* pRecorder = pRecording->m_pRecorder.get();
        // The sink is cleared before the recording is let go.
        m_pRecordedSound->setSampleSink([pRecorder](const AVFrame& samples, double fTime)
                                        { pRecorder->appendSamples(samples, fTime); });
    }
}

void GCaptureMovieFileOutput::captureOutputDidOutputVideoFrame(
    const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    // Held through the append, so stopRecording cannot take the recording away in the middle of a
    // frame.
    std::lock_guard<std::mutex> lock(m_RecorderLock);
    if (m_pRecording && pFrame && pFrame->avFrame() != nullptr)
        m_pRecording->m_pRecorder->appendVideoFrame(*pFrame->avFrame(), pFrame->timeSeconds());
}

void GCaptureMovieFileOutput::captureOutputDidStopWithError(const std::string& sError)
{
    std::lock_guard<std::mutex> lock(m_RecorderLock);
    // The recording stays in place here; the next stopRecording moves it to m_vFinishing.
    if (m_pRecording)
        m_pRecording->m_pRecorder->stopWithError(sError);
}
