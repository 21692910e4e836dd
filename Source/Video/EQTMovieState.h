#pragma once

// The life of a movie page object. No operation enters 5 or 6; they stay in the table of changes.
enum EQTMovieState
{
    kQTMovieStateConstructed = 0,
    kQTMovieStateNoMovie = 1,
    kQTMovieStateLoaded = 2,
    kQTMovieStateLoadFailed = 3,
    kQTMovieStatePlayerValid = 4,
    kQTMovieStatePlayerValidHeld = 5,
    kQTMovieStateFromHeld = 6,
};
