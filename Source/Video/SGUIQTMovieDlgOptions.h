#pragma once

#include "Base/QBXTypes.h"

// The options of a movie; of the movie and video-analysis settings only the two compared ones so far.
struct SGUIQTMovieDlgOptions
{
    bool m_bPlaybackRateKnown = true;
    double m_fPlaybackRate = 1.0;
    bool m_bFileNameKnown = true;
    cppstring m_sFileName;
};
