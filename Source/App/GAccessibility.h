#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"
#include "Objects/GStdObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GQBXTimer;

// The sound effects, in the order of the timer dialog's list.
enum ESound : int32_t
{
    eSoundAlarm = 0,
    eSoundApplause = 1,
    eSoundBabyCry = 2,
    eSoundClick = 3,
    eSoundChime = 4,
    eSoundBark = 5,
    eSoundCashTill = 6,
};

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

// The audio accessibility object (object 16): tones for graphs and meters, the feedback beep, the
// countdown, and the settings of embossed graph printing. The preferences keep its playback length, its
// grid-line pops and its embossing settings.
class GAccessibility : public GStdObject
{
public:
    explicit GAccessibility(GStdObject* pParent);
    ~GAccessibility() override;

    // 391 (the current page is about to change) ends the tone thread; always 0.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Ends the tone thread, if any; true when a running thread was stopped.
    bool StopThread();

    // The playback length in seconds at the selected index.
    int32_t GetPlaybackLength() const;

    // A tone thread exists, runs, and plays audio graphs (or continuous tones).
    bool IsPlayingAudioTrace() const;
    bool IsPlayingContinuousTone() const;
    // Audio graphs need a current page with a graph that has a trace, and no collection.
    bool IsEnableAudioGraphsMenu() const;
    bool IsEnableEmbossGraphMenu() const;

    // -- Platform half.
    static bool OSIsScreenReaderOn();
    // --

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
    bool m_bStopTone = false;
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
};
