#pragma once

#include "Base/GQBXLockedObject.h"

#include <atomic>
#include <functional>
#include <list>

// The one process-wide queue of actions that run on the main thread.
class QBXAsyncQueue
{
public:
    using Action = std::function<void()>;

    static QBXAsyncQueue& SharedQueue();

    // On the main thread with bRunNowIfMainThread the action runs at once; otherwise it is queued and
    // runs at a later pass of the main run loop, in the common modes.
    void QueueMainThreadAction(const Action& action, bool bRunNowIfMainThread);
    // Schedules a pass over the queue without queueing anything.
    void TriggerOnMainThread();
    // Runs the queued actions; only on the main thread.
    void PerformActions();
    void InternalPerformActions();

private:
    QBXAsyncQueue() = default;
    void SchedulePerformBlock();

    static constexpr int kPerformLockTimeoutMs = 100;

    GQBXLockedObject<std::list<Action>> m_Actions;
    // One pass of the main loop takes every queued action, so one pending pass is enough.
    std::atomic<bool> m_bPassPending{false};
};
