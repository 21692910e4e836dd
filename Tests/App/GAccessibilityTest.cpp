#include "App/GAccessibility.h"

#include "App/GApplicationBrain.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/GQBXTimer.h"
#include "Pages/GPage.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/RecordingSoundSink.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUIMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The sine's frequency from its rising zero crossings.
double MeasuredFrequency(const std::vector<double>& vSamples, double fSampleRate)
{
    std::size_t nFirst = 0;
    std::size_t nLast = 0;
    std::size_t nCrossings = 0;
    for (std::size_t n = 1; n < vSamples.size(); ++n)
    {
        if (vSamples[n - 1] < 0.0 && vSamples[n] >= 0.0)
        {
            if (nCrossings == 0)
                nFirst = n;
            nLast = n;
            ++nCrossings;
        }
    }
    return nCrossings < 2 ? 0.0 : (nCrossings - 1) * fSampleRate / static_cast<double>(nLast - nFirst);
}

double Peak(const std::vector<double>& vSamples, std::size_t nFrom = 0, std::size_t nTo = SIZE_MAX)
{
    double fPeak = 0.0;
    for (std::size_t n = nFrom; n < std::min(nTo, vSamples.size()); ++n)
        fPeak = std::max(fPeak, std::fabs(vSamples[n]));
    return fPeak;
}

class GAccessibilityTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        Access()->StopThread();
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    GAccessibility* Access() const { return Brain()->m_pAccessibility; }
    // Delivers the housekeeping tick or a countdown second, as the run loop would.
    void Tick(GQBXTimer* pTimer) { Access()->Message(GMsg::kTimerFired, pTimer); }
    bool WaitUntilEnded()
    {
        // The housekeeping timer may take the ended thread away meanwhile.
        return GtkTest::RunLoopUntil(
            [&] { return Access()->m_pToneThread == nullptr || !Access()->m_pToneThread->IsRunning(); });
    }
    // The timer dialog answers as the script says.
    void AnswerTimerDialog(std::function<bool(SAccessibilityTimer*)> script)
    {
        GDialogResponder::SetModalDialogHandler(
            [script](const SModalDialogRequest& request) -> long
            { return script(static_cast<SAccessibilityTimer*>(request.m_pRecord)) ? 1 : 0; });
    }

    StRecordingSoundSink m_Sound;
};

TEST_F(GAccessibilityTest, DefaultsComeFromTheStrings)
{
    EXPECT_EQ(Access()->GetID(), 16u);
    EXPECT_EQ(Access()->GetPlaybackLength(), 10);
    EXPECT_EQ(Access()->m_PlaybackLengths, (std::vector<int32_t>{1, 3, 5, 10, 20, 40, 60, 90, 120}));
    EXPECT_EQ(Access()->GetSampleRate(), 22050.0);
    EXPECT_EQ(Access()->m_nChannels, 2);
    EXPECT_EQ(Access()->m_nBytesPerSample, 2);
    EXPECT_FALSE(Access()->m_bPopOnGridLines);
    // No screen reader runs here, so no feedback beeps.
    EXPECT_FALSE(Access()->m_bAudioFeedback);
    double fVolume = 0.0;
    EXPECT_TRUE(Access()->GetVolume(&fVolume));
    EXPECT_EQ(fVolume, 1.0);
    EXPECT_EQ(Access()->m_Timer.m_Sound, eSoundAlarm);
    EXPECT_FALSE(Access()->IsPlayingAudioTrace());
    EXPECT_FALSE(Access()->IsPlayingContinuousTone());
}

struct SClampRow
{
    unsigned long m_nChannel;
    double m_fAsked;
    bool m_bTaken;
    double m_fStored;
};

class GAccessibilityFrequencyTest : public GAccessibilityTest, public ::testing::WithParamInterface<SClampRow>
{
};

TEST_P(GAccessibilityFrequencyTest, IsKeptBetweenSilenceAndHalfTheSampleRate)
{
    Access()->m_ToneFrequencies.assign(2, 123.0);
    EXPECT_EQ(Access()->SetFrequencyHz(GetParam().m_nChannel, GetParam().m_fAsked), GetParam().m_bTaken);
    double fStored = -1.0;
    if (GetParam().m_bTaken)
    {
        EXPECT_TRUE(Access()->GetFrequencyHz(GetParam().m_nChannel, &fStored));
        EXPECT_EQ(fStored, GetParam().m_fStored);
    }
    else
        EXPECT_FALSE(Access()->GetFrequencyHz(GetParam().m_nChannel, &fStored));
}

INSTANTIATE_TEST_SUITE_P(Frequencies, GAccessibilityFrequencyTest,
                         ::testing::Values(SClampRow{0, 440.0, true, 440.0}, SClampRow{1, -5.0, true, 0.0},
                                           SClampRow{0, std::numeric_limits<double>::quiet_NaN(), true, 0.0},
                                           SClampRow{1, 20000.0, true, 11025.0},
                                           SClampRow{2, 440.0, false, 0.0}));

TEST_F(GAccessibilityTest, VolumeIsKeptBetweenZeroAndOne)
{
    for (const auto& [fAsked, fStored] :
         std::vector<std::pair<double, double>>{{1.5, 1.0}, {-1.0, 0.0}, {0.4, 0.4}})
    {
        EXPECT_TRUE(Access()->SetVolume(fAsked));
        double fVolume = -1.0;
        EXPECT_TRUE(Access()->GetVolume(&fVolume));
        EXPECT_EQ(fVolume, fStored);
    }
}

TEST_F(GAccessibilityTest, BusyToneStateDropsTheChange)
{
    Access()->m_ToneFrequencies.assign(1, 100.0);
    {
        ASSERT_TRUE(GQBXThread::OSLockMutex(Access()->m_pToneMutex));
        bool bTaken = true;
        std::thread other([&] { bTaken = Access()->SetFrequencyHz(0, 300.0); });
        other.join();
        EXPECT_FALSE(bTaken);
        GQBXThread::OSUnlockMutex(Access()->m_pToneMutex);
    }
    double fStored = 0.0;
    EXPECT_TRUE(Access()->GetFrequencyHz(0, &fStored));
    EXPECT_EQ(fStored, 100.0);
}

struct SFormatRow
{
    int32_t m_nBytesPerSample;
    int32_t m_nChannels;
};

class GAccessibilityToneTest : public GAccessibilityTest, public ::testing::WithParamInterface<SFormatRow>
{
};

TEST_P(GAccessibilityToneTest, ContinuousToneMixesEveryChannelIntoEveryOutputWithoutClipping)
{
    Access()->m_nBytesPerSample = GetParam().m_nBytesPerSample;
    Access()->m_nChannels = GetParam().m_nChannels;
    Access()->StartContinuousToneLiveCalibration(2);
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
    Access()->SetFrequencyHz(0, 441.0);
    ASSERT_TRUE(m_Sound.WaitForFrames(22050));
    EXPECT_TRUE(Access()->StopThread());
    EXPECT_FALSE(Access()->IsPlayingContinuousTone());

    const StRecordingSoundSink::SStream stream = m_Sound.Streams().back();
    EXPECT_EQ(stream.m_Format.m_nSampleRate, 22050);
    EXPECT_EQ(stream.m_Format.m_nBytesPerSample, GetParam().m_nBytesPerSample);
    const std::vector<double> vFirst = StRecordingSoundSink::Channel(stream, 0);
    // The frequency may arrive a piece late; the tail is the tone.
    const std::vector<double> vTail(vFirst.end() - 11025, vFirst.end());
    EXPECT_NEAR(MeasuredFrequency(vTail, 22050.0), 441.0, 2.0);
    // Two channels, one silent: each sine is at most half the volume.
    EXPECT_NEAR(Peak(vTail), 0.5, 0.02);
    EXPECT_EQ(StRecordingSoundSink::Channel(stream, GetParam().m_nChannels - 1), vFirst);
}

INSTANTIATE_TEST_SUITE_P(Formats, GAccessibilityToneTest,
                         ::testing::Values(SFormatRow{1, 1}, SFormatRow{2, 2}, SFormatRow{4, 2}));

TEST_F(GAccessibilityTest, RefusedFormatIsTracedOnceAndPlaysSilently)
{
    StTraceCapture traces;
    Access()->m_nBytesPerSample = 3;
    Access()->StartContinuousToneLiveCalibration(1);
    Access()->StartContinuousToneLiveCalibration(1);
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
    EXPECT_TRUE(Access()->StopThread());
    EXPECT_EQ(m_Sound.OpenCount(), 0u);
    EXPECT_EQ(traces.Count(L"Sound format refused"), 1u);
}

TEST_F(GAccessibilityTest, MissingDeviceIsTracedOnceAndPlaysSilently)
{
    StRecordingSoundSink noDevice(true);
    StTraceCapture traces;
    Access()->StartContinuousToneLiveCalibration(1);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return noDevice.OpenCount() == 1; }));
    Access()->StartContinuousToneLiveCalibration(1);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return noDevice.OpenCount() == 2; }));
    EXPECT_TRUE(Access()->StopThread());
    EXPECT_EQ(traces.Count(L"No sound device"), 1u);
}

TEST_F(GAccessibilityTest, AudioGraphPlaysItsStepsWithPopsAndSilence)
{
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    // The housekeeping timer sleeps while there is no tone thread to watch.
    EXPECT_FALSE(Access()->m_pToneTimer->IsRunning());
    Access()->m_AudioTraces = {STraceAudio{1, 220, 880, {{441.0, false}, {0.0, true}, {fNaN, false}}}};
    Access()->StartAudioTrace();
    EXPECT_TRUE(Access()->IsPlayingAudioTrace());
    EXPECT_TRUE(Access()->m_pToneTimer->IsRunning());
    ASSERT_TRUE(WaitUntilEnded());
    const StRecordingSoundSink::SStream stream = m_Sound.Streams().back();
    EXPECT_TRUE(stream.m_bDrained);
    const std::vector<double> vSamples = StRecordingSoundSink::Channel(stream, 0);
    // Each 50 ms step is pieces of 20, 20 and 10 ms: 441 + 441 + 221 frames at 22050 per second.
    ASSERT_EQ(vSamples.size(), 3u * 1103u);
    EXPECT_NEAR(MeasuredFrequency({vSamples.begin(), vSamples.begin() + 1103}, 22050.0), 441.0, 2.0);
    // The pop opens the second step; the rest of it and the third step are silent.
    EXPECT_NEAR(vSamples[1103], 1.0, 0.01);
    EXPECT_EQ(Peak(vSamples, 1103 + 44), 0.0);
    // Within 100 ms of its end the ended thread goes, and the timer with it.
    Tick(Access()->m_pToneTimer);
    EXPECT_EQ(Access()->m_pToneThread, nullptr);
    EXPECT_FALSE(Access()->m_pToneTimer->IsRunning());
}

TEST_F(GAccessibilityTest, MetersSoundAgainAfterAnInterruptingAudioGraph)
{
    Access()->StartContinuousToneMeters();
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
    Access()->m_AudioTraces = {STraceAudio{1, 220, 880, {{300.0, false}}}};
    Access()->StartAudioTrace();
    EXPECT_TRUE(Access()->m_bResumeMeterTones);
    // While the graph plays the tick waits.
    Tick(Access()->m_pToneTimer);
    if (Access()->IsPlayingAudioTrace())
    {
        EXPECT_TRUE(Access()->m_bResumeMeterTones);
    }
    // The housekeeping timer may already have taken the ended graph away and resumed the meters.
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !Access()->IsPlayingAudioTrace(); }));
    Tick(Access()->m_pToneTimer);
    EXPECT_FALSE(Access()->m_bResumeMeterTones);
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
}

TEST_F(GAccessibilityTest, MetersWithSoundOnTakeOneChannelEachInPageOrder)
{
    GPage* pPage = Brain()->GetCurrentPage();
    std::vector<GUIMeter*> vMeters;
    for (const bool bAudio : {true, false, true})
    {
        auto* pMeter = new GUIMeter(kStdObjectTypePageDigitalMeter, pPage);
        pPage->InsertObject(pMeter, 0, true);
        pMeter->SetAudio(bAudio);
        vMeters.push_back(pMeter);
    }
    // Without a column the tone spans the left axis of the document's first graph, here 0 to 1: 220 Hz to
    // 880 Hz over two octaves.
    auto* pGraph =
        dynamic_cast<GUIGraph2D*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
    pPage->InsertObject(pGraph, 0, true);
    pGraph->SetTraceMin(0.0, false, false);
    pGraph->SetTraceMax(1.0, false, false);
    vMeters[0]->m_fValue = 0.5;
    vMeters[2]->m_fValue = std::numeric_limits<double>::quiet_NaN();
    vMeters[2]->m_nSoundChannel = 7;
    Access()->StartContinuousToneMeters();
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
    EXPECT_EQ(vMeters[2]->m_nSoundChannel, 1u);
    double fFirst = 0.0;
    double fSecond = -1.0;
    EXPECT_TRUE(Access()->GetFrequencyHz(0, &fFirst));
    EXPECT_TRUE(Access()->GetFrequencyHz(1, &fSecond));
    EXPECT_NEAR(fFirst, 440.0, 1e-9);
    EXPECT_EQ(fSecond, 0.0);
    EXPECT_FALSE(Access()->GetFrequencyHz(2, &fSecond));
}

TEST_F(GAccessibilityTest, AThreadThatNeverStartedIsNotWaitedFor)
{
    Access()->m_pToneThread = new GQBXThread(&GAccessibility::OSPlayTone, nullptr, nullptr, nullptr, nullptr,
                                             Access(), nullptr, true);
    EXPECT_FALSE(Access()->IsPlayingContinuousTone());
    EXPECT_FALSE(Access()->StopThread());
    EXPECT_EQ(Access()->m_pToneThread, nullptr);
}

TEST_F(GAccessibilityTest, ChangingThePageSilencesTheTone)
{
    Access()->StartContinuousToneLiveCalibration(1);
    Access()->Message(GMsg::kCurrentPageWillChange, nullptr);
    EXPECT_EQ(Access()->m_pToneThread, nullptr);
}

TEST_F(GAccessibilityTest, FeedbackBeepIs500HzFor100ms)
{
    Access()->DoAudioFeedback();
    EXPECT_EQ(m_Sound.OpenCount(), 0u);

    Access()->m_bAudioFeedback = true;
    Access()->DoAudioFeedback();
    EXPECT_EQ(Access()->m_pToneThread, nullptr);
    ASSERT_EQ(m_Sound.Streams().size(), 1u);
    const std::vector<double> vSamples = StRecordingSoundSink::Channel(m_Sound.Streams().back(), 0);
    ASSERT_GE(vSamples.size(), 2205u);
    const std::vector<double> vTail(vSamples.end() - 1102, vSamples.end());
    EXPECT_NEAR(MeasuredFrequency(vTail, 22050.0), 500.0, 10.0);
}

struct SCountdownRow
{
    int32_t m_nMinutes;
    int32_t m_nSeconds;
    int m_nTicksToRing;
};

class GAccessibilityCountdownTest : public GAccessibilityTest,
                                    public ::testing::WithParamInterface<SCountdownRow>
{
};

TEST_P(GAccessibilityCountdownTest, RingsWhenTheSecondsRunOut)
{
    AnswerTimerDialog(
        [row = GetParam()](SAccessibilityTimer* pTimer)
        {
            EXPECT_FALSE(pTimer->m_bRunning);
            pTimer->m_nMinutes = row.m_nMinutes;
            pTimer->m_nSeconds = row.m_nSeconds;
            pTimer->m_Sound = eSoundChime;
            return true;
        });
    Access()->OnTimer();
    ASSERT_NE(Access()->m_pCountdownTimer, nullptr);
    for (int nTick = 1; nTick < GetParam().m_nTicksToRing; ++nTick)
        Tick(Access()->m_pCountdownTimer);
    EXPECT_TRUE(m_Sound.Streams().empty());
    Tick(Access()->m_pCountdownTimer);
    EXPECT_EQ(Access()->m_pCountdownTimer, nullptr);
    ASSERT_EQ(m_Sound.Streams().size(), 1u);
    // The chime: 150 ms and 250 ms at the object's rate.
    EXPECT_EQ(StRecordingSoundSink::Channel(m_Sound.Streams().back(), 0).size(), 3308u + 5513u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, GAccessibilityCountdownTest,
                         ::testing::Values(SCountdownRow{0, 0, 1}, SCountdownRow{0, 5, 5},
                                           SCountdownRow{1, 2, 62}));

TEST_F(GAccessibilityTest, TimerDialogOnARunningCountdownStopsIt)
{
    AnswerTimerDialog(
        [](SAccessibilityTimer* pTimer)
        {
            pTimer->m_nSeconds = 30;
            return true;
        });
    Access()->OnTimer();
    ASSERT_NE(Access()->m_pCountdownTimer, nullptr);
    // Cancel changes nothing.
    AnswerTimerDialog([](SAccessibilityTimer*) { return false; });
    Access()->OnTimer();
    EXPECT_NE(Access()->m_pCountdownTimer, nullptr);
    AnswerTimerDialog(
        [](SAccessibilityTimer* pTimer)
        {
            EXPECT_TRUE(pTimer->m_bRunning);
            pTimer->m_bStop = true;
            return true;
        });
    Access()->OnTimer();
    EXPECT_EQ(Access()->m_pCountdownTimer, nullptr);
}

// The timer dialog's own layout, played as the user would.
TEST_F(GAccessibilityTest, TimerDialogOnScreenStartsTheChosenCountdownShowsItAndStopsIt)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    using ModalDriver::Press;
    using ModalDriver::Read;
    using ModalDriver::Select;
    using Shown = std::map<std::string, std::string>;

    ModalDriver::SSeen cancelled;
    ModalDriver::WhenNextModalWindowShows({Select("_minutes", 3), Press("mCancelButton")}, &cancelled);
    Access()->OnTimer();
    EXPECT_TRUE(cancelled.m_bWindowShown);
    EXPECT_EQ(Access()->m_pCountdownTimer, nullptr);
    EXPECT_EQ(Access()->m_Timer.m_nMinutes, 0);

    ModalDriver::SSeen set;
    ModalDriver::WhenNextModalWindowShows({Read("mOKButton"), Read("_timeLeft"), Read("_sound"),
                                           Select("_minutes", 1), Select("_seconds", 2),
                                           Select("_sound", eSoundChime), Press("mOKButton")},
                                          &set);
    Access()->OnTimer();
    EXPECT_EQ(set.m_sTitle, "Accessibility Timer");
    EXPECT_TRUE(set.m_vMissing.empty());
    EXPECT_EQ(set.m_Shown, (Shown{{"mOKButton", "Start"}, {"_timeLeft", "(hidden)"}, {"_sound", "Alarm"}}));
    ASSERT_NE(Access()->m_pCountdownTimer, nullptr);
    EXPECT_EQ(Access()->m_nSecondsLeft, 62);
    EXPECT_EQ(Access()->m_Timer.m_Sound, eSoundChime);

    // The running form; the countdown stands still meanwhile, so the time left is known.
    Access()->m_pCountdownTimer->OSStopTimer();
    Access()->m_nSecondsLeft = 3725;
    ModalDriver::SSeen running;
    ModalDriver::WhenNextModalWindowShows(
        {Read("mOKButton"), Read("_timeLeft"), Read("_minutes"), Read("_soundLabel"), Press("mOKButton")},
        &running);
    Access()->OnTimer();
    EXPECT_EQ(running.m_Shown, (Shown{{"mOKButton", "Stop"},
                                      {"_timeLeft", "01:02:05"},
                                      {"_minutes", "(hidden)"},
                                      {"_soundLabel", "(hidden)"}}));
    EXPECT_EQ(Access()->m_pCountdownTimer, nullptr);
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}
} // namespace
