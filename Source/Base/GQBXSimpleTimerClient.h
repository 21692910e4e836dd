#pragma once

class GQBXSimpleTimer;

// Receives the ticks of a simple timer.
class GQBXSimpleTimerClient
{
public:
    virtual ~GQBXSimpleTimerClient() = default;
    virtual void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) = 0;
};
