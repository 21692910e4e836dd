#pragma once

#include "Base/GStateMachine.h"

#include <cstdint>

// The movie page object's states: 0 just defined, 1 no movie, 2 loaded without player, 3 the load failed,
// 4 player created, 5 and 6 reachable only from 4 and 5 (no operation enters them; they stay in the table).
enum EQTMovieState : int32_t
{
    kQTMovieStateConstructed = 0,
    kQTMovieStateNoMovie = 1,
    kQTMovieStateLoaded = 2,
    kQTMovieStateLoadFailed = 3,
    kQTMovieStatePlayerValid = 4,
    kQTMovieStatePlayerValidHeld = 5,
    kQTMovieStateFromHeld = 6,
};

// The camera capture logic's states: 0 not set up, 1 2 4 3 the set-up steps, 5 and 6 ready for a
// time-lapse or continuous capture, 7 and 8 those captures running.
enum EVideoCaptureState : int32_t
{
    kVideoCaptureState0 = 0,
    kVideoCaptureState1 = 1,
    kVideoCaptureState2 = 2,
    kVideoCaptureState3 = 3,
    kVideoCaptureState4 = 4,
    kVideoCaptureState5 = 5,
    kVideoCaptureState6 = 6,
    kVideoCaptureState7 = 7,
    kVideoCaptureState8 = 8,
};

// The registrations the owners make right after they are built; each leaves the machine in state 0.
namespace GVideoStates
{
void DefineQTMovieStates(GStateMachine<EQTMovieState>* pMachine);
void DefineVideoCaptureStates(GStateMachine<EVideoCaptureState>* pMachine);
} // namespace GVideoStates
