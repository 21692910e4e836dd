#include "App/GAccessibility.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GQBXTimer.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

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
    m_pToneTimer->Initialize(kToneTimerIntervalMs, this, GMsg::kTimerFired, m_pToneTimer);
    m_pToneTimer->OSStartTimer();

    m_EmbossingFontName = QBXResourceStrings::StringValueForKey(L"IDSX_EMBOSSING_FONT");
    m_fEmbossingScaleFactor =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EMBOSSING_SCALE_FACTOR", 3.125);
    m_bAlwaysShowEmbossingOptions = true;

    ++m_nBroadcastEnabled;
}

GAccessibility::~GAccessibility()
{
    StopThread();
    delete m_pCountdownTimer;
    m_pCountdownTimer = nullptr;
    delete m_pToneTimer;
    m_pToneTimer = nullptr;
    GQBXThread::OSDestroyMutex(&m_pToneMutex);
}

int64_t GAccessibility::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kCurrentPageWillChange)
        StopThread();
    else
        GStdObject::Message(eMessage, pData);
    return 0;
}

bool GAccessibility::StopThread()
{
    ++m_nStopRequests;
    if (m_pToneThread == nullptr)
        return false;
    const bool bWasRunning = m_pToneThread->IsRunning();
    if (bWasRunning)
    {
        m_bStopTone = true;
        while (m_pToneThread->IsRunning())
            GUtils::OSSleep(10);
    }
    delete m_pToneThread;
    m_pToneThread = nullptr;
    return bWasRunning;
}

int32_t GAccessibility::GetPlaybackLength() const
{
    return m_nPlaybackLengthIndex < m_PlaybackLengths.size() ? m_PlaybackLengths[m_nPlaybackLengthIndex] : 0;
}

bool GAccessibility::IsPlayingAudioTrace() const
{
    return m_pToneThread != nullptr && m_pToneThread->IsRunning() && m_bToneIsAudioTrace;
}

bool GAccessibility::IsPlayingContinuousTone() const
{
    return m_pToneThread != nullptr && m_pToneThread->IsRunning() && !m_bToneIsAudioTrace;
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
    bool bAnyTrace = false;
    for (const uint64_t nID : pPage->GetAllSelectedGraphs(true))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        Assert(pGraph != nullptr, __func__, __LINE__);
        if (pGraph != nullptr && !pGraph->GetTraceColumnIDs(false).empty())
            bAnyTrace = true;
    }
    return bAnyTrace;
}

bool GAccessibility::IsEnableEmbossGraphMenu() const
{
    return GetAppBrain() != nullptr && GetAppBrain()->GetCurrentPage() != nullptr && !IsCollecting();
}
