#pragma once

#include <cstdint>
#include <memory>

class GMovieDecoderThread;
class GPlatformMovie;
class GUIQuickTimeMovie;
typedef struct _cairo_surface cairo_surface_t;

// A time on a movie's own clock: value in units of the scale per second.
struct SQTTimeRecord
{
    int64_t m_nValue = 0;
    int32_t m_nScale = 0;
};

// The player a movie page object makes for its loaded movie: play in step with data, resume, stop, jumps
// by seconds, time values or percent, rewind and frame steps, each handing the movie's new time to the page
// object. While the movie plays, a decoder thread keeps the next frames' pictures ready.
class GUIMoviePlayer
{
public:
    GUIMoviePlayer(std::shared_ptr<GPlatformMovie> pMovie, GUIQuickTimeMovie* pOwner);
    virtual ~GUIMoviePlayer();
    GUIMoviePlayer(const GUIMoviePlayer&) = delete;
    GUIMoviePlayer& operator=(const GUIMoviePlayer&) = delete;

    // The movie that play, stop, jumps and steps act on; the owner gives it right after construction.
    void SetControlledMovie(std::shared_ptr<GPlatformMovie> pMovie)
    {
        m_pControlledMovie = std::move(pMovie);
    }
    void SetupMoviePlayer() { OSAttachMovieController(); }
    // Plays from the time the start stamp implies (synchronised, never before 0), or else from where the
    // movie is, going back to the start seconds when it is at its end; then tells the application (186).
    void StartSynchronizedPlayback(int32_t nStartTimeStamp, bool bSynchronize, double fStartSeconds);
    void ResumeMoviePlayback();
    void StopMoviePlayback() { OSStopMovie(); }
    void AdvanceMovieToTimeInSeconds(double fSeconds);
    // The time value rounded half away from zero on the movie's scale; the owner keeps it unrounded.
    void AdvanceMovieToTimeValueTime(double fValue);
    void GoToMoviePositionAsPercent(int32_t nPercent);
    void RewindMovie();
    // True when there is a controlled movie.
    bool NextFrame() { return OSStepForward(); }
    bool PreviousFrame() { return OSStepBackward(); }
    // Stops and joins the decoder thread.
    void FreeMoviePlayerResources();

    // -- Platform half.
    void OSAttachMovieController();
    void OSResizeMovie();
    void OSPlayMovieAtRate(double fRate);
    void OSStopMovie();
    void OSSetCurrentTime(const SQTTimeRecord& time);
    void OSRewind();
    // The movie's current time value; 0 without a movie.
    double OSGetMoviesReportedTimeValue() const;
    bool OSStepForward();
    bool OSStepBackward();
    static bool OSQTKitSupported() { return true; }
    // Asks the decoder thread, while it runs, for the frames from the time on.
    void OSPrefetchFrom(int64_t nTime);
    // The picture to show at the time: the decoder thread's when it has it ready, else the movie's own
    // decode; a new reference, null without a picture.
    cairo_surface_t* OSCopyFrameAt(int64_t nTime);
    GMovieDecoderThread* GetDecoderThread() const { return m_pDecoderThread.get(); }

    std::shared_ptr<GPlatformMovie> m_pMovie;
    GUIQuickTimeMovie* m_pOwner = nullptr;
    std::shared_ptr<GPlatformMovie> m_pControlledMovie;

private:
    bool Step(bool bForward);
    std::unique_ptr<GMovieDecoderThread> m_pDecoderThread;
};
