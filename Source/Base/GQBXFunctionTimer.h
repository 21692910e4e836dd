#pragma once

#include "Base/GQBXSimpleTimer.h"

#include <functional>

// A simple timer that is its own client: every tick calls its function with the timer.
class GQBXFunctionTimer : public GQBXSimpleTimer
{
public:
    using Function = std::function<void(GQBXFunctionTimer*)>;

    explicit GQBXFunctionTimer(Function function);

    void SimpleTimerFired() override;

    // Runs the action once after the interval on the calling thread's loop, in its common modes; the timer
    // then stops and deletes itself, so nobody holds it and nobody can cancel it. An empty action makes
    // nothing.
    static void OneShot(int nMilliseconds, std::function<void()> action);

private:
    Function m_Function;
};
