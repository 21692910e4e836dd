#pragma once

#include "Objects/GMsg.h"

#include <cstdint>
#include <memory>

class GRunLoopTimer;
class GStdObject;

// A repeating timer that sends a message to an object of the tree on every tick, on the run loop of
// the thread that started it, in the common modes (so it also ticks during modal runs).
class GQBXTimer
{
public:
    // The message of a timer that was never initialised.
    static constexpr GMsg::EMessage kDefaultTimerMessage = GMsg::kTimerFired;

    enum ETimerState : int32_t
    {
        kStateConstructed = 0,
        kStateRunning = 1,
        kStateInitialized = 2,
    };

    GQBXTimer();
    ~GQBXTimer();

    GQBXTimer(const GQBXTimer&) = delete;
    GQBXTimer& operator=(const GQBXTimer&) = delete;

    void Initialize(int nIntervalMs, GStdObject* pTarget, GMsg::EMessage eMessage, void* pData);
    void OSStartTimer();
    void OSStopTimer();
    void TimerFired();
    void OSInitialize();
    void OSUnInitialize();

    int32_t GetState() const { return m_nState; }
    bool IsRunning() const { return m_nState == kStateRunning; }

    int32_t m_nState = kStateConstructed;
    GStdObject* m_pTarget = nullptr;
    int32_t m_nInterval = 0;
    GMsg::EMessage m_eMessage = kDefaultTimerMessage;
    void* m_pData = nullptr;
    std::shared_ptr<GRunLoopTimer> m_pPlatformTimer;

    // One tick of the platform timer; its user information is the timer object.
    static void OSTimerFireMethod(GRunLoopTimer& platformTimer);
};
