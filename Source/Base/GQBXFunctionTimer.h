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

private:
    Function m_Function;
};
