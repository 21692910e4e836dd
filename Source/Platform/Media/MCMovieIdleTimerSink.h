#pragma once

#include <vector>

class GUIQuickTimeMovie;

// The one repeating 0.04 s timer of every movie whose player is valid, in the common modes so that it
// runs inside modal runs too; present exactly while a movie is registered. Main thread only.
class MCMovieIdleTimerSink
{
public:
    MCMovieIdleTimerSink() = delete;

    static constexpr double kIntervalSeconds = 0.04;

    // No check for duplicates: a movie added twice ticks twice until removed twice.
    static void AddMovie(GUIQuickTimeMovie* pMovie);
    // Its first occurrence.
    static void RemoveMovie(GUIQuickTimeMovie* pMovie);
    static void TimerFired();

    static const std::vector<GUIQuickTimeMovie*>& GetIdleMovies();
    static bool HasTimer();
};
