#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The options of a movie. The restore requests are one-off: they are acted on once and not kept.
struct SGUIQTMovieDlgOptions
{
    bool m_bPlaybackRateKnown = true;
    double m_fPlaybackRate = 1.0;
    bool m_bFileNameKnown = true;
    cppstring m_sFileName;
    bool m_bRestoreSize = false;
    // 1 when the controller is at the top, 2 otherwise.
    int32_t m_nControllerPosition = 2;
    bool m_bMultiplePointsPerFrame = false;
    bool m_bRestoreVertical = false;
    bool m_bCorrectAspect = false;
    bool m_bDeinterlace = false;
    bool m_bOverrideFPS = false;
    double m_fNewFPS = 29.97;
    double m_fMovieFPS = 0.0;
    uint32_t m_nFrameAdvanceInterval = 1;
    // 0 when not known.
    uint32_t m_nFrameCount = 0;
    bool m_bFirstPointTimeZero = false;
    bool m_bFileChanged = false;

    bool operator==(const SGUIQTMovieDlgOptions&) const = default;
};
