#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/ESound.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class GQBXTimer;

// The countdown's settings, also the record of the timer dialog.
struct SAccessibilityTimer
{
    int32_t m_nHours = 0;
    int32_t m_nMinutes = 0;
    int32_t m_nSeconds = 0;
    ESound m_Sound = eSoundAlarm;
    bool m_bRunning = false;
    bool m_bStop = false;
};

// One step (1/20 s) of an audio graph: its frequency (0 is silence) and whether a pop sounds.
struct SFreqPop
{
    double m_fFrequencyHz = 0.0;
    bool m_bPop = false;
};

// One prepared audio graph.
struct STraceAudio
{
    uint64_t m_GraphID = 0;
    double m_fLowFrequencyHz = 0.0;
    double m_fHighFrequencyHz = 0.0;
    std::vector<SFreqPop> m_FreqPops;
};

// A trace as the settings dialog lists it, and whether it is played as sound.
struct SAudioGraphTrace
{
    uint64_t m_GraphID = 0;
    uint64_t m_TraceID = 0;
    cppstring m_Name;
    bool m_bAudio = false;
};

// A meter as the settings dialog lists it, and whether it sounds its value.
struct SContinuousTone
{
    uint64_t m_MeterID = 0;
    cppstring m_Name;
    bool m_bAudio = false;
};

// The record of the accessibility settings dialog.
struct SAccessibilitySettings
{
    int32_t m_nPlaybackLengthIndex = 0;
    bool m_bPopOnGridLines = false;
    // Every visible trace of the current page's graphs, grouped by graph in page order.
    std::vector<SAudioGraphTrace> m_Traces;
    bool m_bAudioFeedback = false;
    // Play the audio graphs as soon as the dialog closes with OK.
    bool m_bPlayNow = false;
    // Every meter of the current page, in page order.
    std::vector<SContinuousTone> m_Tones;
};

// The audio accessibility object (object 16): tones for graphs and meters, the feedback beep, the
// countdown, and the settings of embossed graph printing. The preferences keep its playback length, its
// grid-line pops and its embossing settings.
class GAccessibility : public GStdObject
{
public:
    explicit GAccessibility(GStdObject* pParent);
    ~GAccessibility() override;

    // 55 is a tick of one of its timers; 391 (the current page is about to change) ends the tone thread;
    // always 0.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // The countdown's second, or the 100 ms housekeeping that deletes an ended tone thread and brings the
    // meters' tone back.
    void HandleTimerFired(GQBXTimer* pTimer);

    // -- The tone thread; at most one exists, and starting any tone stops the one before.
    // Ends the tone thread, if any; true when a running thread was stopped.
    bool StopThread();
    // One channel for each meter of the current page that has sound on.
    void StartContinuousToneMeters();
    void StartContinuousToneLiveCalibration(unsigned long nChannels);
    // Plays m_AudioTraces.
    void StartAudioTrace();
    // The shared tone state, under a 2 ms try-lock: false, changing nothing, when the lock is busy or
    // the channel does not exist. Frequencies are kept between 0 and half the sample rate.
    bool SetFrequencyHz(unsigned long nChannel, double fFrequencyHz);
    bool GetFrequencyHz(unsigned long nChannel, double* pfFrequencyHz);
    bool SetVolume(double fVolume);
    bool GetVolume(double* pfVolume);
    double GetSampleRate() const;
    // --

    // -- Audio graphs (GAccessibilityAudioGraphs.cpp).
    // Plays the traces marked for sound on the current page's graphs, or stops them when they play.
    void OnAudioGraphs();
    // Runs the settings dialog on the page's traces and meters and applies what was chosen.
    void OnSettings();
    // The steps of one audio graph over a base range split into steps: the mean of the points in each
    // step as a tone over the y range, gaps bridged between bracketing points, silence where nothing
    // falls, pops at the base axis's ticks when asked.
    static std::vector<SFreqPop> BuildFreqPops(double fBaseMin, double fBaseMax, double fYMin, double fYMax,
                                               const std::vector<SRealPoint>& vPoints,
                                               const std::vector<double>& vBaseTicks, std::size_t nSteps,
                                               bool bPops);
    // --

    // The timer command: runs the timer dialog, then starts or stops the countdown.
    void OnTimer();
    // The feedback beep, when audio feedback is on; blocks for its length.
    void DoAudioFeedback();

    // The playback length in seconds at the selected index.
    int32_t GetPlaybackLength() const;

    // A tone thread exists, runs, and plays audio graphs (or continuous tones).
    bool IsPlayingAudioTrace() const;
    bool IsPlayingContinuousTone() const;
    // Audio graphs need a current page with a graph that has a trace, and no collection.
    bool IsEnableAudioGraphsMenu() const;
    bool IsEnableEmbossGraphMenu() const;

    // -- Platform half (Source/Platform/App/GAccessibilityLinux.cpp): the bodies of the tone thread, which
    // write through the sound sink, a beep, the sound effects, and whether a screen reader runs.
    static int64_t OSPlayTone(void* pObject);
    static int64_t OSAudioTrace(void* pObject);
    static void OSBeep(unsigned long nFrequencyHz, unsigned long nMilliseconds);
    void OSPlaySound(ESound eSound);
    static bool OSIsScreenReaderOn();
    // --

    std::vector<STraceAudio> m_AudioTraces;

    GQBXThread* m_pToneThread = nullptr;
    // How often playing was asked to stop.
    int32_t m_nStopRequests = 0;
    // Set at the start from whether a screen reader runs.
    bool m_bAudioFeedback = false;
    std::vector<int32_t> m_PlaybackLengths;
    std::size_t m_nPlaybackLengthIndex = 0;
    std::vector<int32_t> m_SampleRates;
    std::size_t m_nSampleRateIndex = 0;
    int32_t m_nChannels = 2;
    int32_t m_nBytesPerSample = 2;
    bool m_bPopOnGridLines = false;
    QBXMutexHandle m_pToneMutex = nullptr;
    std::vector<double> m_ToneFrequencies;
    double m_fVolume = 1.0;
    // Read by the tone thread.
    std::atomic<bool> m_bStopTone{false};
    // A sound that could not be played has been traced.
    std::atomic<bool> m_bSilenceTraced{false};
    bool m_bToneIsAudioTrace = false;
    GQBXTimer* m_pToneTimer = nullptr;
    bool m_bResumeMeterTones = false;
    SAccessibilityTimer m_Timer;
    int64_t m_nSecondsLeft = 0;
    GQBXTimer* m_pCountdownTimer = nullptr;
    cppstring m_EmbossingFontName;
    double m_fEmbossingScaleFactor = 3.125;
    bool m_bAlwaysShowEmbossingOptions = true;

    // Tones are read at this period by the housekeeping timer.
    static constexpr int kToneTimerIntervalMs = 100;
    static constexpr int kCountdownIntervalMs = 1000;

private:
    void StartToneThread(bool bAudioTrace);
    // The page of the graphs of m_AudioTraces drawn anew, once their playing has ended.
    void ShowPlayedGraphsAnew();
};
