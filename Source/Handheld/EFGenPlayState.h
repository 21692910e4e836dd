#pragma once

#include <cstdint>

// The play state of a full-size handheld's signal generator.
enum EFGenPlayState : int32_t
{
    kFGenPlayStateStopped = 0,
    kFGenPlayStatePlaying = 1,
    kFGenPlayStatePaused = 2,
};
