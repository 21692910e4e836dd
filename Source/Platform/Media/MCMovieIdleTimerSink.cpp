/*
 * Calls OSIdleTimer on a list of registered movies from a single repeating timer. The first
 * AddMovie schedules the timer, and the RemoveMovie that empties the list stops it. The list holds
 * plain pointers and owns nothing, so a movie must be removed before it is destroyed.
 */
#include "Platform/Media/MCMovieIdleTimerSink.h"

#include "Platform/RunLoop/GRunLoop.h"
#include "Video/GUIQuickTimeMovie.h"

#include <algorithm>
#include <memory>

namespace
{
std::vector<GUIQuickTimeMovie*>& IdleMovies()
{
    static std::vector<GUIQuickTimeMovie*> sIdleMovies;
    return sIdleMovies;
}

std::shared_ptr<GRunLoopTimer>& IdleTimer()
{
    static std::shared_ptr<GRunLoopTimer> sIdleTimer;
    return sIdleTimer;
}
} // namespace

void MCMovieIdleTimerSink::AddMovie(GUIQuickTimeMovie* pMovie)
{
    IdleMovies().push_back(pMovie);
    if (IdleTimer() == nullptr)
        IdleTimer() = GRunLoop::Main().ScheduleTimer(kIntervalSeconds, ERunLoopMode::kCommon, true,
                                                     [](GRunLoopTimer&) { TimerFired(); });
}

void MCMovieIdleTimerSink::RemoveMovie(GUIQuickTimeMovie* pMovie)
{
    std::vector<GUIQuickTimeMovie*>& vMovies = IdleMovies();
    const auto found = std::find(vMovies.begin(), vMovies.end(), pMovie);
    if (found != vMovies.end())
        vMovies.erase(found);
    if (vMovies.empty() && IdleTimer() != nullptr)
    {
        // Invalidated before the reference is dropped, because the run loop may hold one of its
        // own.
        IdleTimer()->Invalidate();
        IdleTimer().reset();
    }
}

// The size is read anew at each step, so a movie added during a tick is still reached in the same
// round.
void MCMovieIdleTimerSink::TimerFired()
{
    // By index over the live list: a movie that a tick removes is not ticked after it went.
    for (std::size_t i = 0; i < IdleMovies().size(); ++i)
        IdleMovies()[i]->OSIdleTimer();
}

const std::vector<GUIQuickTimeMovie*>& MCMovieIdleTimerSink::GetIdleMovies()
{
    return IdleMovies();
}

bool MCMovieIdleTimerSink::HasTimer()
{
    return IdleTimer() != nullptr;
}
