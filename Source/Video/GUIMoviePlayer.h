#pragma once

#include <cstdint>
#include <memory>

class GPlatformMovie;
class GUIQuickTimeMovie;

// A time on a movie's own clock: value in units of the scale per second.
struct SQTTimeRecord
{
    int64_t m_nValue = 0;
    int32_t m_nScale = 0;
};

// The player a movie page object makes for its loaded movie: frame steps, play, stop and jumps, each
// handing the movie's new time to the page object.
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
    bool NextFrame() { return OSStepForward(); }
    bool PreviousFrame() { return OSStepBackward(); }
    void StopMoviePlayback() { OSStopMovie(); }
    // The time value rounded half away from zero on the movie's scale; the owner keeps it unrounded.
    void AdvanceMovieToTimeValueTime(double fValue);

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

    std::shared_ptr<GPlatformMovie> m_pMovie;
    GUIQuickTimeMovie* m_pOwner = nullptr;
    std::shared_ptr<GPlatformMovie> m_pControlledMovie;

private:
    bool Step(bool bForward);
};
