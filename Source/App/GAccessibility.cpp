/*
 * Runs the program's single tone thread, which sounds either audio graphs or continuous tones,
 * together with a countdown that ends in a sound. Each start first stops the thread before it,
 * then hands the new thread its state through the members; frequencies and volume are afterwards
 * changed under a mutex. A housekeeping timer, started with the thread, clears away a thread that
 * has ended by itself and brings back meter tones that were interrupted. Both timers report
 * through Message, which tells them apart by the pointer they carry.
 */
#include "App/GAccessibility.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMsg.h"
#include "Objects/GQBXTimer.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/GUIMeter.h"

#include <algorithm>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, L"");
}

// A setting of the count-first form: the first number is the count, the others the values.
std::vector<int32_t> ReadCountedList(const wchar_t* pKey)
{
    return GUtils::ConvertStringToIntVector(QBXResourceStrings::StringValueForKey(pKey));
}

// The list must hold at least one entry, because size() - 1 wraps round for an empty one. A
// fraction is cut off and a large setting is held to the end: with nine values, 3.7 gives index 3
// and 12 gives index 8.
std::size_t ClampedIndex(const std::vector<int32_t>& vList, const wchar_t* pKey, double fDefault)
{
    // A negative setting converts to a huge index and so selects the last entry.
    const double fIndex = QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault);
    const auto nIndex = static_cast<uint64_t>(static_cast<int64_t>(fIndex));
    return static_cast<std::size_t>(std::min<uint64_t>(vList.size() - 1, nIndex));
}
} // namespace

GAccessibility::GAccessibility(GStdObject* pParent) : GStdObject(kStdObjectTypeAccessibility, pParent)
{
    m_bAudioFeedback = OSIsScreenReaderOn();

    // The leading 9 of the default text is the count, so index 3 selects the fourth value after
    // it, 10 seconds.
    m_PlaybackLengths = GUtils::ConvertStringToIntVector(QBXResourceStrings::StringValueForKeyOrDefault(
        L"IDSX_AUDIO_GRAPH_PLAYBACK_LENGTHS", L"9 1 3 5 10 20 40 60 90 120"));
    Assert(!m_PlaybackLengths.empty(), __func__, __LINE__);
    m_nPlaybackLengthIndex = ClampedIndex(m_PlaybackLengths, L"IDSX_AUDIO_GRAPH_PLAYBACK_LENGTH_INDEX", 3);

    m_bPopOnGridLines =
        QBXResourceStrings::StringValueForKey(L"IDSX_AUDIO_GRAPH_POP_ON_GRID_LINES") == L"yes";

    m_SampleRates = ReadCountedList(L"IDSX_AUDIO_SETTINGS_SAMPLES_PER_SECOND");
    Assert(!m_SampleRates.empty(), __func__, __LINE__);
    m_nSampleRateIndex = ClampedIndex(m_SampleRates, L"IDSX_AUDIO_SETTINGS_SAMPLES_INDEX", 0);

    m_nChannels =
        static_cast<int32_t>(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_AUDIO_SETTINGS_CHANNELS", 2));
    m_nBytesPerSample = static_cast<int32_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_AUDIO_SETTINGS_BYTES_PER_SAMPLE", 2));

    m_pToneMutex = GQBXThread::OSCreateMutex(L"GAccessibilityMutex");

    m_fVolume = 1.0;
    m_bStopTone = false;
    m_bToneIsAudioTrace = false;
    m_bResumeMeterTones = false;
    m_nSecondsLeft = 0;

    m_pToneTimer = new GQBXTimer();
    // The housekeeping timer runs only while a tone thread is there to watch, so an idle program sleeps.
    m_pToneTimer->Initialize(kToneTimerIntervalMs, this, GMsg::kTimerFired, m_pToneTimer);

    m_EmbossingFontName = QBXResourceStrings::StringValueForKey(L"IDSX_EMBOSSING_FONT");
    m_fEmbossingScaleFactor =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EMBOSSING_SCALE_FACTOR", 3.125);
    m_bAlwaysShowEmbossingOptions = true;

    ++m_nBroadcastEnabled;
}

GAccessibility::~GAccessibility()
{
    if (m_pToneTimer != nullptr)
        m_pToneTimer->OSStopTimer();
    delete m_pToneTimer;
    m_pToneTimer = nullptr;
    m_bResumeMeterTones = false;
    // The graphs may go before this object: none is shown anew as the program ends.
    m_AudioTraces.clear();
    StopThread();
    if (m_pCountdownTimer != nullptr)
        m_pCountdownTimer->OSStopTimer();
    delete m_pCountdownTimer;
    m_pCountdownTimer = nullptr;
    // The mutex goes only after StopThread has waited for the thread, so no tone body can still
    // ask for it.
    GQBXThread::OSDestroyMutex(&m_pToneMutex);
}

int64_t GAccessibility::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kTimerFired)
        HandleTimerFired(static_cast<GQBXTimer*>(pData));
    else if (eMessage == GMsg::kCurrentPageWillChange)
        StopThread();
    else
        GStdObject::Message(eMessage, pData);
    return 0;
}

void GAccessibility::HandleTimerFired(GQBXTimer* pTimer)
{
    if (pTimer != m_pToneTimer)
    {
        // Without a countdown m_pCountdownTimer is null, so a null argument would match it; hence
        // the separate test. The pointers are only compared, so a tick that names a timer already
        // deleted is dropped unharmed.
        if (pTimer == nullptr || pTimer != m_pCountdownTimer)
            return;
        // Set to 3, the count goes to 2, 1 and 0, and the sound comes at the third tick. A
        // countdown of 0 skips the decrement, so it ends at its first tick and does not go
        // negative.
        if (m_nSecondsLeft != 0 && --m_nSecondsLeft != 0)
            return;
        m_pCountdownTimer->OSStopTimer();
        delete m_pCountdownTimer;
        m_pCountdownTimer = nullptr;
        OSPlaySound(m_Timer.m_Sound);
        return;
    }
    // A thread that played to its end leaves its object behind. StopThread then has nothing to
    // wait for; it deletes the object and, after an audio graph, redraws the page.
    if (m_pToneThread != nullptr && !(m_pToneThread->HasThread() && m_pToneThread->IsRunning()))
        StopThread();
    // This comes after the clearing above, so meter tones return in the same tick that finds the
    // audio graph finished.
    if (m_bResumeMeterTones && !IsPlayingAudioTrace())
    {
        m_bResumeMeterTones = false;
        StartContinuousToneMeters();
    }
    if (m_pToneThread == nullptr && !m_bResumeMeterTones)
        m_pToneTimer->OSStopTimer();
}

// Blocks until the thread's body has returned, looking every 10 ms, so the tone thread must not
// call it: it would wait for itself. The request is counted even when nothing plays. A thread that
// had already ended is cleared away too, but gives false.
bool GAccessibility::StopThread()
{
    ++m_nStopRequests;
    if (m_pToneThread == nullptr)
        return false;
    // A thread object that never started reports that it runs: it is not waited for.
    const bool bWasRunning = m_pToneThread->HasThread() && m_pToneThread->IsRunning();
    if (bWasRunning)
    {
        m_bStopTone = true;
        while (m_pToneThread->IsRunning())
            GUtils::OSSleep(10);
    }
    // The pointer is cleared before the redraw, so code that asks during it finds no tone playing.
    const bool bWasAudioTrace = m_bToneIsAudioTrace;
    delete m_pToneThread;
    m_pToneThread = nullptr;
    if (bWasAudioTrace)
        ShowPlayedGraphsAnew();
    return bWasRunning;
}

void GAccessibility::ShowPlayedGraphsAnew()
{
    // Menus and dialogs covered the page while the tones played; when the playing ends it is drawn whole,
    // the graphs that played with it.
    for (const STraceAudio& trace : m_AudioTraces)
    {
        // Graphs are held by ID, not by pointer, and one that yields no page is passed over. The
        // first page found is enough, as Refresh covers the other graphs on it.
        auto* pGraph = dynamic_cast<GUIObject*>(GetStdObjectPtr(trace.m_GraphID));
        if (auto* pPage = pGraph != nullptr ? dynamic_cast<GPage*>(pGraph->GetParent()) : nullptr)
        {
            pPage->Refresh();
            return;
        }
    }
}

// The caller must have called StopThread, since the old pointer is overwritten here. When the
// start fails, m_pToneThread is null again and the housekeeping timer is not started.
void GAccessibility::StartToneThread(bool bAudioTrace)
{
    m_pToneThread = new GQBXThread(bAudioTrace ? &GAccessibility::OSAudioTrace : &GAccessibility::OSPlayTone,
                                   nullptr, nullptr, nullptr, nullptr, this, nullptr, true);
    // Both flags are set before the thread starts: a stop flag left over from the last StopThread
    // would otherwise tell the new thread to end.
    m_bStopTone = false;
    m_bToneIsAudioTrace = bAudioTrace;
    if (!m_pToneThread->OSStartThread(kThreadPriorityNormal))
    {
        // A thread that never started would report that it runs for ever.
        GUtils::Trace(L"The tone thread did not start", __FILE__, __func__, __LINE__);
        delete m_pToneThread;
        m_pToneThread = nullptr;
        return;
    }
    if (!m_pToneTimer->IsRunning())
        m_pToneTimer->OSStartTimer();
}

void GAccessibility::StartContinuousToneMeters()
{
    // With the old thread gone, the frequency list can be rebuilt without the mutex.
    StopThread();
    m_ToneFrequencies.clear();
    GPage* pPage = GetAppBrain() != nullptr ? GetAppBrain()->GetCurrentPage() : nullptr;
    std::vector<GUIMeter*> vSounding;
    if (pPage != nullptr)
    {
        for (const uint64_t nID : pPage->GetAllMeters())
        {
            auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(nID));
            if (pMeter == nullptr || !pMeter->m_bAudio)
                continue;
            // Channels are numbered over the sounding meters alone: if the first and third of
            // three meters have sound on, they get channels 0 and 1.
            pMeter->m_nSoundChannel = static_cast<unsigned long>(m_ToneFrequencies.size());
            m_ToneFrequencies.push_back(0.0);
            vSounding.push_back(pMeter);
        }
    }
    // The channels exist before the meters set their frequencies.
    for (GUIMeter* pMeter : vSounding)
        pMeter->ChangeMeterValue(pMeter->m_fValue);
    StartToneThread(false);
}

void GAccessibility::StartContinuousToneLiveCalibration(unsigned long nChannels)
{
    // Noted before StopThread, after which the answer would be false in every case.
    // StartAudioTrace relies on the same order.
    m_bResumeMeterTones = IsPlayingContinuousTone();
    StopThread();
    // Each channel is silent until SetFrequencyHz gives it a tone.
    m_ToneFrequencies.assign(nChannels, 0.0);
    StartToneThread(false);
}

void GAccessibility::StartAudioTrace()
{
    m_bResumeMeterTones = IsPlayingContinuousTone();
    StopThread();
    StartToneThread(true);
}

namespace
{
// Holds the tone mutex for the scope when it was had within 2 ms.
class StToneLock
{
public:
    explicit StToneLock(QBXMutexHandle hMutex) : m_hMutex(hMutex)
    {
        // The wait is bounded, so a caller is not held up for long, but it must check Locked()
        // before it touches the shared state.
        m_bLocked = GQBXThread::OSTryLockMutex(m_hMutex, 2);
    }
    ~StToneLock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(m_hMutex);
    }
    // A copy would unlock the mutex a second time.
    StToneLock(const StToneLock&) = delete;
    StToneLock& operator=(const StToneLock&) = delete;
    bool Locked() const { return m_bLocked; }

private:
    QBXMutexHandle m_hMutex;
    bool m_bLocked = false;
};
} // namespace

double GAccessibility::GetSampleRate() const
{
    return m_nSampleRateIndex < m_SampleRates.size() ? m_SampleRates[m_nSampleRateIndex] : 0.0;
}

bool GAccessibility::SetFrequencyHz(unsigned long nChannel, double fFrequencyHz)
{
    StToneLock lock(m_pToneMutex);
    if (!lock.Locked() || nChannel >= m_ToneFrequencies.size())
        return false;
    // Sampled sound cannot carry a tone above half its rate: at 44100 samples per second, 30000 Hz
    // is stored as 22050. Without a sample rate the limit is 0 and the channel stays silent.
    const double fHalfRate = GetSampleRate() * 0.5;
    // Written so that NaN fails the comparison and becomes 0, like a negative frequency.
    double fStored = fFrequencyHz > 0.0 ? fFrequencyHz : 0.0;
    if (fStored > fHalfRate)
        fStored = fHalfRate;
    m_ToneFrequencies[nChannel] = fStored;
    return true;
}

bool GAccessibility::GetFrequencyHz(unsigned long nChannel, double* pfFrequencyHz)
{
    StToneLock lock(m_pToneMutex);
    if (!lock.Locked() || nChannel >= m_ToneFrequencies.size())
        return false;
    *pfFrequencyHz = m_ToneFrequencies[nChannel];
    return true;
}

bool GAccessibility::SetVolume(double fVolume)
{
    StToneLock lock(m_pToneMutex);
    if (!lock.Locked())
        return false;
    // Holds the volume to 0 to 1: 1.5 becomes 1, and a negative value or NaN becomes 0.
    m_fVolume = fVolume > 0.0 ? (fVolume < 1.0 ? fVolume : 1.0) : 0.0;
    return true;
}

bool GAccessibility::GetVolume(double* pfVolume)
{
    StToneLock lock(m_pToneMutex);
    if (!lock.Locked())
        return false;
    *pfVolume = m_fVolume;
    return true;
}

void GAccessibility::DoAudioFeedback()
{
    // Both settings are read at the first call and kept for the rest of the run.
    static const auto nFrequency =
        static_cast<unsigned long>(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_ADF_FREQUENCY", 500));
    static const auto nLengthMs =
        static_cast<unsigned long>(QBXResourceStrings::GetRealFromStringsFile(L"IDSX_ADF_LENGTH_MS", 100));
    if (!m_bAudioFeedback)
        return;
    // Meter tones cut off by the beep are noted in m_bResumeMeterTones, and a later housekeeping
    // tick starts them again.
    StartContinuousToneLiveCalibration(1);
    SetFrequencyHz(0, static_cast<double>(nFrequency));
    GUtils::OSSleep(nLengthMs);
    StopThread();
}

void GAccessibility::OnTimer()
{
    // The dialog works on a copy, so cancelling it leaves the last settings as they were.
    SAccessibilityTimer timer = m_Timer;
    timer.m_bRunning = m_pCountdownTimer != nullptr;
    if (!GDialogs::OSAccessibilityTimerDialog(&timer))
        return;
    m_Timer = timer;
    // The pointer is tested again after the dialog, because a countdown that runs out deletes its
    // timer.
    if (m_Timer.m_bStop && m_pCountdownTimer != nullptr)
    {
        m_pCountdownTimer->OSStopTimer();
        delete m_pCountdownTimer;
        m_pCountdownTimer = nullptr;
    }
    // A countdown reported as running when the dialog closes is not replaced; a new one needs the
    // command again.
    if (m_Timer.m_bRunning)
        return;
    // 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723. The hours are widened first, so
    // their product cannot overflow 32 bits.
    m_nSecondsLeft =
        static_cast<int64_t>(m_Timer.m_nHours) * 3600 + m_Timer.m_nMinutes * 60 + m_Timer.m_nSeconds;
    m_pCountdownTimer = new GQBXTimer();
    m_pCountdownTimer->Initialize(kCountdownIntervalMs, this, GMsg::kTimerFired, m_pCountdownTimer);
    m_pCountdownTimer->OSStartTimer();
}

int32_t GAccessibility::GetPlaybackLength() const
{
    return m_nPlaybackLengthIndex < m_PlaybackLengths.size() ? m_PlaybackLengths[m_nPlaybackLengthIndex] : 0;
}

bool GAccessibility::IsPlayingAudioTrace() const
{
    // m_bToneIsAudioTrace keeps its last value after the thread is gone, so it counts only
    // together with a running thread.
    return m_pToneThread != nullptr && m_pToneThread->HasThread() && m_pToneThread->IsRunning() &&
           m_bToneIsAudioTrace;
}

bool GAccessibility::IsPlayingContinuousTone() const
{
    return m_pToneThread != nullptr && m_pToneThread->HasThread() && m_pToneThread->IsRunning() &&
           !m_bToneIsAudioTrace;
}

namespace
{
bool IsCollecting()
{
    const ZIDIBrain* pAcquisition = DevUZABrain(false);
    return pAcquisition != nullptr && pAcquisition->m_bCollecting;
}
} // namespace

bool GAccessibility::IsEnableAudioGraphsMenu() const
{
    GPage* pPage = GetAppBrain() != nullptr ? GetAppBrain()->GetCurrentPage() : nullptr;
    if (pPage == nullptr || IsCollecting())
        return false;
    // The loop goes on after a trace is found, so that each selected graph passes the assertion.
    bool bAnyTrace = false;
    for (const uint64_t nID : pPage->GetAllSelectedGraphs(true))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        Assert(pGraph != nullptr, __func__, __LINE__);
        if (pGraph != nullptr && !pGraph->GetTraceIDs(false).empty())
            bAnyTrace = true;
    }
    return bAnyTrace;
}

// Unlike the audio graphs, this asks for no graph or trace, just a current page and no collection
// under way.
bool GAccessibility::IsEnableEmbossGraphMenu() const
{
    return GetAppBrain() != nullptr && GetAppBrain()->GetCurrentPage() != nullptr && !IsCollecting();
}
