#pragma once

#include "Base/GQBXSimpleTimerClient.h"

#include <memory>

class GRunLoop;
class GRunLoopTimer;

// A repeating timer that calls back a plain client object, in the run loop's common modes.
class GQBXSimpleTimer
{
public:
    explicit GQBXSimpleTimer(GQBXSimpleTimerClient* pClient) : m_pClient(pClient) {}
    // Stops the timer; a failure while stopping ends the program.
    virtual ~GQBXSimpleTimer();

    GQBXSimpleTimer(const GQBXSimpleTimer&) = delete;
    GQBXSimpleTimer& operator=(const GQBXSimpleTimer&) = delete;

    // Starts on the given loop, or on the calling thread's when null; does nothing while running.
    void OSStart(int nIntervalMs, GRunLoop* pRunLoop = nullptr);
    void OSStop();
    bool IsRunning() const { return m_pPlatformTimer != nullptr; }

    virtual void SimpleTimerFired();

    GQBXSimpleTimerClient* m_pClient;
    void* m_pUserData = nullptr;
    std::shared_ptr<GRunLoopTimer> m_pPlatformTimer;

    // One tick of the platform timer; its user information is the timer object.
    static void OSSimpleTimerFireMethod(GRunLoopTimer& platformTimer);
};
