/*
 * Ties the movie element to the backend, the player, the idle timer and the drawing. OSLoadMovie
 * gets the movie from the backend, OSCreateMoviePlayer then builds a player around it and
 * registers the element with the timer sink, and OSFreeData takes all of this down again.
 * OSIdleTimer carries a changed movie time over to the element and asks for a redraw, and
 * OSDrawMovieFrame paints the frame of the current time. m_pQTMovie is null before a load and
 * after a failed one, which the methods using it allow for.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileRef.h"
#include "Pages/GXDrawingContext.h"
#include "Platform/Media/GMovieBackend.h"
#include "Platform/Media/MCMovieIdleTimerSink.h"
#include "Platform/Media/MoviePanels.h"
#include "Video/GUIQuickTimeMovie.h"

#include <cairo.h>

#include <algorithm>

bool GUIQuickTimeMovie::OSCanOpenMovieFromFile(const cppstring& sPath)
{
    GMovieBackend* pBackend = GMovieBackend::Get();
    // The cheap tests come first; the backend opens the file only when it exists. Without a
    // backend no file counts as a movie.
    return pBackend != nullptr && GFileRef(sPath).OSIsFileExists() && pBackend->CanOpenFile(sPath);
}

bool GUIQuickTimeMovie::OSUserSelectMovieFile(GFileRef* pFile)
{
    GMovieBackend* pBackend = GMovieBackend::Get();
    // Without a backend the panel is given an empty list of extensions.
    return MoviePanels::SelectFile(
        pBackend != nullptr ? pBackend->GetMovieExtensions() : std::vector<cppstring>{}, pFile);
}

long GUIQuickTimeMovie::OSLoadMovie(const cppstring& sPath)
{
    GMovieBackend* pBackend = GMovieBackend::Get();
    m_pQTMovie = pBackend != nullptr ? pBackend->OpenFile(sPath) : nullptr;
    // 0 is success and 1 failure. A failed load also drops the movie held before, since the
    // pointer has already been overwritten.
    return m_pQTMovie != nullptr ? 0 : 1;
}

void GUIQuickTimeMovie::OSSetMoviePreferredRate(double fRate)
{
    if (m_pQTMovie != nullptr)
        m_pQTMovie->SetPreferredRate(fRate);
}

void GUIQuickTimeMovie::OSFreeMovieControls()
{
    // With no movie there is no loaded state to fall back to, so that state is left alone.
    if (m_MovieStateMachine.m_eCurrentState != kQTMovieStateNoMovie)
        m_MovieStateMachine.ChangeState(kQTMovieStateLoaded);
}

void GUIQuickTimeMovie::OSFreeData()
{
    // The element leaves the timer's list before its movie and player are taken apart.
    MCMovieIdleTimerSink::RemoveMovie(this);
    DestroyMovieView();
    // The player holds shares of the movie too, so the reset below need not destroy it; a rate of
    // 0 stops it in any case.
    if (m_pQTMovie != nullptr)
        m_pQTMovie->SetRate(0.0);
    m_pQTMovie.reset();
    CleanupMoviePlayer();
}

void GUIQuickTimeMovie::OSCreateMoviePlayer()
{
    if (IsMoviePlayerValid())
        return;
    // The player takes its share of m_pQTMovie here, so the movie has to be loaded first.
    m_pMoviePlayer = std::make_unique<GUIMoviePlayer>(m_pQTMovie, this);
    m_pMoviePlayer->SetControlledMovie(m_pQTMovie);
    m_pMoviePlayer->SetupMoviePlayer();
    // When the state after the set-up is a failed load, the element is not registered with the
    // timer and the state stays as it is.
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStateLoadFailed)
    {
        DisplayMovieLoadErrorMessage(-1, "Source/Mac/GSource/GUIQuickTimeMovie_Mac", "OSCreateMoviePlayer",
                                     __LINE__);
        return;
    }
    MCMovieIdleTimerSink::AddMovie(this);
    m_MovieStateMachine.ChangeState(kQTMovieStatePlayerValid);
}

void GUIQuickTimeMovie::OSBuildFrameTimeArray()
{
    m_FrameTimes.clear();
    if (m_pQTMovie != nullptr)
    {
        // Finds the frames by stepping from the start until a step no longer changes the time.
        // With frames at 0, 20 and 40 the steps give 20, 40 and 40 again, which ends the loop with
        // three entries. This moves the movie itself, so its former time is lost and it is left at
        // the start.
        m_pQTMovie->SetCurrentTimeValue(0);
        int64_t nPrevious = m_pQTMovie->GetCurrentTimeValue();
        m_FrameTimes.push_back(static_cast<int32_t>(nPrevious));
        for (;;)
        {
            m_pQTMovie->StepForward();
            const int64_t nTime = m_pQTMovie->GetCurrentTimeValue();
            if (nTime == nPrevious)
                break;
            m_FrameTimes.push_back(static_cast<int32_t>(nTime));
            nPrevious = nTime;
        }
        m_pQTMovie->SetCurrentTimeValue(0);
    }
    // 0 without a movie; with one, at least 1, as the start is entered before the first step.
    m_nTotalFrameCount = static_cast<uint32_t>(m_FrameTimes.size());
}

void GUIQuickTimeMovie::OSGetMovieDimensions(const GPlatformMovie* pMovie, int32_t* pWidth, int32_t* pHeight,
                                             int32_t* /*pUnused*/)
{
    // A null movie reports 0 x 0, and either result pointer may be null. The size is the shown
    // one, which for anamorphic video is not the stored one.
    int32_t nWidth = 0, nHeight = 0;
    if (pMovie != nullptr)
        pMovie->GetDisplaySize(&nWidth, &nHeight);
    if (pWidth != nullptr)
        *pWidth = nWidth;
    if (pHeight != nullptr)
        *pHeight = nHeight;
}

int32_t GUIQuickTimeMovie::OSGetMovieTimeScale(const GPlatformMovie* pMovie)
{
    return pMovie != nullptr ? pMovie->GetTimeScale() : 0;
}

int64_t GUIQuickTimeMovie::OSGetMovieDurationInTimeValueFromMovieCall(const GPlatformMovie* pMovie)
{
    return pMovie != nullptr ? pMovie->GetDurationTimeValue() : 0;
}

// While the movie plays the decoder thread is told where it is, so that the next frames are ready.
void GUIQuickTimeMovie::OSIdleTimer()
{
    const double fTime = m_pQTMovie != nullptr ? double(m_pQTMovie->GetCurrentTimeValue()) : 0.0;
    // An unchanged time ends the work here, so a resting movie is neither redrawn nor marked as
    // changed at each tick.
    if (fTime == GetMovieTimeInTimeValue())
        return;
    // Only a playing movie needs frames in advance; at rest the player decodes the current frame
    // itself.
    if (m_pMoviePlayer != nullptr && m_pQTMovie != nullptr && m_pQTMovie->GetRate() != 0.0)
        m_pMoviePlayer->OSPrefetchFrom(int64_t(fTime));
    SetMovieTimeInTimeValue(fTime);
    SyncMovieSliderToMovie();
    m_bChanged = true;
    Refresh();
}

// ---- The movie view

void GUIQuickTimeMovie::CreateViewForMovie(const GRealRect& frame, bool bConstrainAspectRatio)
{
    DestroyMovieView();
    m_bHasMovieView = true;
    m_MovieViewFrame = frame;
    m_bMovieViewKeepsAspect = bConstrainAspectRatio;
    SyncTransparentViewToQTMovie();
}

void GUIQuickTimeMovie::DestroyMovieView()
{
    // The view is no object of its own: clearing the flag is enough for OSDrawMovieFrame to draw
    // nothing.
    m_bHasMovieView = false;
}

// The marks of the analysis are drawn over the frame in the same drawing, so keeping them in line with
// the movie is drawing the element again.
void GUIQuickTimeMovie::SyncTransparentViewToQTMovie()
{
    Refresh();
}

GRealRect GUIQuickTimeMovie::GetImageRectInContent(const GRealRect& content) const
{
    // An unknown natural size would mean dividing by zero below, so the image then fills the whole
    // content.
    if (!m_bMovieViewKeepsAspect || m_nNaturalPixelWidth <= 0 || m_nNaturalPixelHeight <= 0)
        return content;
    // The smaller ratio makes the image fit both ways, and the rest is shared between two sides. A
    // 640 x 480 image in an 800 x 480 content gets the smaller of 1.25 and 1, stays 640 wide and
    // starts 80 from the left.
    const double fScale =
        std::min(content.Width() / m_nNaturalPixelWidth, content.Height() / m_nNaturalPixelHeight);
    const double fWidth = m_nNaturalPixelWidth * fScale;
    const double fHeight = m_nNaturalPixelHeight * fScale;
    const double fLeft = content.left + (content.Width() - fWidth) / 2;
    const double fTop = content.top + (content.Height() - fHeight) / 2;
    return GRealRect(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
}

// The movie's view: the current frame in the view's frame, where the image lies in it.
void GUIQuickTimeMovie::OSDrawMovieFrame(GXDrawingContext* pContext)
{
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    if (pCairo == nullptr || !m_bHasMovieView || m_pQTMovie == nullptr)
        return;
    const SXSystemRect frame = pContext->OSConvertRectToSystemRect(m_MovieViewFrame);
    // An empty rectangle would lead to a scale of 0, which puts the cairo context into an error
    // state.
    if (frame.width <= 0.0 || frame.height <= 0.0)
        return;
    int32_t nDisplayWidth = 0, nDisplayHeight = 0;
    m_pQTMovie->GetDisplaySize(&nDisplayWidth, &nDisplayHeight);
    // Both ways return a reference owned here, released at the end. The player may give a picture
    // its decoder thread has ready.
    cairo_surface_t* pFrame = m_pMoviePlayer != nullptr
                                  ? m_pMoviePlayer->OSCopyFrameAt(m_pQTMovie->GetCurrentTimeValue())
                                  : m_pQTMovie->CopyCurrentFrame();
    // The clip, the translation and the scale below must not reach what is drawn after the movie.
    cairo_save(pCairo);
    // The view's fill shows where the kept aspect ratio leaves the frame uncovered.
    cairo_rectangle(pCairo, frame.x, frame.y, frame.width, frame.height);
    cairo_set_source_rgb(pCairo, 0.5, 0.5, 0.5);
    cairo_fill(pCairo);
    if (pFrame != nullptr && nDisplayWidth > 0 && nDisplayHeight > 0)
    {
        const SXSystemRect picture =
            pContext->OSConvertRectToSystemRect(GetImageRectInContent(m_MovieViewFrame));
        cairo_rectangle(pCairo, picture.x, picture.y, picture.width, picture.height);
        cairo_clip(pCairo);
        cairo_translate(pCairo, picture.x, picture.y);
        // Scales from the surface's own pixels, not the display size, so anamorphic video is
        // stretched here: a picture stored 720 wide and shown 960 wide is scaled by 4/3.
        cairo_scale(pCairo, picture.width / cairo_image_surface_get_width(pFrame),
                    picture.height / cairo_image_surface_get_height(pFrame));
        cairo_set_source_surface(pCairo, pFrame, 0, 0);
        // Without padding, the scaling filter would blend the outermost pixels with the
        // transparency around the surface and the edges would look faded; the clip keeps the
        // padding inside the picture.
        cairo_pattern_set_extend(cairo_get_source(pCairo), CAIRO_EXTEND_PAD);
        cairo_paint(pCairo);
    }
    cairo_restore(pCairo);
    if (pFrame != nullptr)
        cairo_surface_destroy(pFrame);
}
