/*
 * Drives the movie for its page object and chooses where the shown picture comes from. The
 * controlled movie keeps the time and the rate; a second movie over the same file belongs to the
 * decoder thread, which OSPlayMovieAtRate creates on the first play and later plays use again.
 * OSPrefetchFrom moves that thread's window along, and OSCopyFrameAt takes its pictures only while
 * the rate is not 0. The methods act on m_pControlledMovie, not on the movie given to the
 * constructor, and do nothing or return a zero value while it is null.
 */
#include "Platform/Media/GMovieBackend.h"
#include "Platform/Media/GMovieDecoderThread.h"
#include "Video/GUIMoviePlayer.h"
#include "Video/GUIQuickTimeMovie.h"

#include <cairo.h>

#include <cmath>

GUIMoviePlayer::GUIMoviePlayer(std::shared_ptr<GPlatformMovie> pMovie, GUIQuickTimeMovie* pOwner)
    : m_pMovie(std::move(pMovie)), m_pOwner(pOwner)
{
}

GUIMoviePlayer::~GUIMoviePlayer()
{
    FreeMoviePlayerResources();
}

void GUIMoviePlayer::FreeMoviePlayerResources()
{
    // Stop joins the worker, so no decoding is under way when the object goes. The pointer is null
    // when no play has created a thread.
    if (m_pDecoderThread != nullptr)
        m_pDecoderThread->Stop();
    m_pDecoderThread.reset();
}

// The page object draws the frame itself, so the movie view is its drawing of the frame in the movie
// rectangle, at the movie's aspect ratio unless 4:3 correction is on or the video is anamorphic.
void GUIMoviePlayer::OSAttachMovieController()
{
    if (m_pOwner == nullptr)
        return;
    // Without a controlled movie the video counts as not anamorphic, and the 4:3 setting alone
    // decides.
    const bool bAnamorphic = m_pControlledMovie != nullptr && m_pControlledMovie->IsAnamorphic();
    m_pOwner->CreateViewForMovie(m_pOwner->GetMovieRect(),
                                 !m_pOwner->m_bCorrectForAspectRatio && !bAnamorphic);
}

void GUIMoviePlayer::OSResizeMovie()
{
    if (m_pOwner == nullptr || !m_pOwner->m_bHasMovieView)
        return;
    m_pOwner->m_MovieViewFrame = m_pOwner->GetMovieRect();
    m_pOwner->SyncTransparentViewToQTMovie();
}

// Playing starts the decoder thread (once, with a movie of its own over the file) at the current frame.
void GUIMoviePlayer::OSPlayMovieAtRate(double fRate)
{
    if (m_pControlledMovie == nullptr)
        return;
    // The rate is set before anything else, so a rate of 0 stops the movie whether or not there is
    // a decoder thread. The thread and its pictures stay for the next play.
    m_pControlledMovie->SetRate(fRate);
    if (fRate == 0.0)
        return;
    // The thread finds frames by their start times, so it cannot be made before the owner's frame
    // time array is filled.
    if (m_pDecoderThread == nullptr && m_pOwner != nullptr && !m_pOwner->m_FrameTimes.empty())
    {
        std::shared_ptr<GPlatformMovie> pOwn = m_pControlledMovie->OpenAnother();
        // A framework that gives no second movie still plays: OSCopyFrameAt then has the
        // controlled movie decode each picture it is asked for.
        if (pOwn != nullptr)
            m_pDecoderThread = std::make_unique<GMovieDecoderThread>(
                std::move(pOwn),
                std::vector<int64_t>(m_pOwner->m_FrameTimes.begin(), m_pOwner->m_FrameTimes.end()));
    }
    OSPrefetchFrom(m_pControlledMovie->GetCurrentTimeValue());
}

void GUIMoviePlayer::OSPrefetchFrom(int64_t nTime)
{
    if (m_pDecoderThread != nullptr)
        m_pDecoderThread->Request(nTime);
}

cairo_surface_t* GUIMoviePlayer::OSCopyFrameAt(int64_t nTime)
{
    // The thread may hand out an earlier frame when the right one is not ready. That will do in
    // motion, but a movie at rest must show its exact frame, so it decodes its own.
    if (m_pDecoderThread != nullptr && m_pControlledMovie != nullptr && m_pControlledMovie->GetRate() != 0.0)
        if (cairo_surface_t* pPicture = m_pDecoderThread->CopyFrame(nTime))
            return pPicture;
    return m_pControlledMovie != nullptr ? m_pControlledMovie->CopyCurrentFrame() : nullptr;
}

void GUIMoviePlayer::OSStopMovie()
{
    OSPlayMovieAtRate(0.0);
}

void GUIMoviePlayer::OSSetCurrentTime(const SQTTimeRecord& time)
{
    if (m_pControlledMovie == nullptr)
        return;
    const int32_t nScale = m_pControlledMovie->GetTimeScale();
    int64_t nValue = time.m_nValue;
    // Converts between time scales: 1001 at scale 30000 becomes 20.02, rounded to 20, at scale
    // 600. A record with scale 0 is taken to be in the movie's own units already, which also
    // avoids dividing by zero.
    if (time.m_nScale != 0 && time.m_nScale != nScale)
        nValue = static_cast<int64_t>(std::llround(double(time.m_nValue) * nScale / time.m_nScale));
    m_pControlledMovie->SetCurrentTimeValue(nValue);
}

void GUIMoviePlayer::OSRewind()
{
    if (m_pControlledMovie != nullptr)
        m_pControlledMovie->SetCurrentTimeValue(0);
}

double GUIMoviePlayer::OSGetMoviesReportedTimeValue() const
{
    return m_pControlledMovie != nullptr ? double(m_pControlledMovie->GetCurrentTimeValue()) : 0.0;
}

bool GUIMoviePlayer::OSStepForward()
{
    return Step(true);
}

bool GUIMoviePlayer::OSStepBackward()
{
    return Step(false);
}

bool GUIMoviePlayer::Step(bool bForward)
{
    if (m_pControlledMovie == nullptr)
        return false;
    if (bForward)
        m_pControlledMovie->StepForward();
    else
        m_pControlledMovie->StepBackward();
    if (m_pOwner != nullptr)
    {
        const double fTime = OSGetMoviesReportedTimeValue();
        if (fTime != 0.0)
            m_pOwner->SetMovieTimeInTimeValue(fTime);
        else
            m_pOwner->MonitorDiscrepanciesInTimeValues(0.0);
    }
    // True means there was a movie to step, not that its time changed: at either end the time
    // stays.
    return true;
}
