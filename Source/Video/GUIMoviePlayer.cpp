/*
 * Turns play, jump and rewind requests into positions and rates for the platform player. Seconds
 * and percentages are converted to time values, and each jump ends in AdvanceMovieToTimeValueTime,
 * which moves the movie and then tells the owner. Without an owner the requests do nothing, except
 * that a jump by time value still moves the movie.
 */
#include "Video/GUIMoviePlayer.h"

#include "Base/GTimeUtils.h"
#include "Objects/GMessenger.h"
#include "Video/GUIQuickTimeMovie.h"

#include <algorithm>
#include <cmath>

void GUIMoviePlayer::StartSynchronizedPlayback(int32_t nStartTimeStamp, bool bSynchronize,
                                               double fStartSeconds)
{
    if (m_pOwner == nullptr)
        return;
    // The stamp difference wraps as 32-bit milliseconds do.
    const int32_t nElapsed = static_cast<int32_t>(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) -
                                                  static_cast<uint32_t>(nStartTimeStamp));
    // Elapsed milliseconds count at the playback rate: 2000 ms at rate 1.5 from start second 3
    // give 6 s.
    const double fTime = nElapsed * m_pOwner->GetMoviePlaybackRate() / 1000.0 + fStartSeconds;
    if (bSynchronize)
        AdvanceMovieToTimeInSeconds(std::max(fTime, 0.0));
    else if (m_pOwner->GetCurrentTimeInSeconds() >= m_pOwner->GetMovieTimeDurationSeconds())
        AdvanceMovieToTimeInSeconds(fStartSeconds);
    ResumeMoviePlayback();
    double fOffset = m_pOwner->GetMovieStartOffset();
    GMessenger::AppMessage(GMsg::kMoviePlaybackStarted, &fOffset);
}

void GUIMoviePlayer::ResumeMoviePlayback()
{
    if (m_pOwner != nullptr)
        OSPlayMovieAtRate(m_pOwner->GetMoviePlaybackRate());
}

void GUIMoviePlayer::AdvanceMovieToTimeInSeconds(double fSeconds)
{
    // At a scale of 600 and an FPS ratio of 0.5, 2 seconds become time value 2400.
    if (m_pOwner != nullptr)
        AdvanceMovieToTimeValueTime(m_pOwner->m_nMovieTimeScale * fSeconds /
                                    m_pOwner->GetEffectiveFPSRatio());
}

void GUIMoviePlayer::AdvanceMovieToTimeValueTime(double fValue)
{
    SQTTimeRecord time;
    // Halves away from zero on both sides, so that -2.4 goes to -2 and -2.5 to -3.
    time.m_nValue = static_cast<int64_t>(std::round(fValue));
    time.m_nScale = GUIQuickTimeMovie::OSGetMovieTimeScale(m_pMovie.get());
    OSSetCurrentTime(time);
    if (m_pOwner != nullptr)
        m_pOwner->SetMovieTimeInTimeValue(fValue);
}

void GUIMoviePlayer::GoToMoviePositionAsPercent(int32_t nPercent)
{
    if (m_pOwner == nullptr)
        return;
    // The full length in time values comes first, then the share: 10 s at scale 600 and ratio 1
    // are 6000, so 25 percent is 1500.
    AdvanceMovieToTimeValueTime(nPercent *
                                (m_pOwner->m_nMovieTimeScale * m_pOwner->GetMovieTimeDurationSeconds() /
                                 m_pOwner->GetEffectiveFPSRatio()) /
                                100);
}

void GUIMoviePlayer::RewindMovie()
{
    if (m_pOwner != nullptr)
        AdvanceMovieToTimeInSeconds(m_pOwner->NextRewindEventSeconds());
}
