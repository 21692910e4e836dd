#include "Base/QBXAsyncQueue.h"

#include "Base/GUtils.h"
#include "Platform/RunLoop/GRunLoop.h"

QBXAsyncQueue& QBXAsyncQueue::SharedQueue()
{
    // Never destroyed: blocks scheduled on the main loop may still reach it at exit.
    static QBXAsyncQueue* pQueue = new QBXAsyncQueue();
    return *pQueue;
}

void QBXAsyncQueue::QueueMainThreadAction(const Action& action, bool bRunNowIfMainThread)
{
    if (bRunNowIfMainThread && GUtils::OSIsMainThread())
    {
        action();
        return;
    }
    m_Actions.Access([&action](std::list<Action>& actions) { actions.push_back(action); });
    if (!m_bPassPending.exchange(true))
        SchedulePerformBlock();
}

void QBXAsyncQueue::TriggerOnMainThread()
{
    SchedulePerformBlock();
}

void QBXAsyncQueue::PerformActions()
{
    if (GUtils::OSIsMainThread())
        InternalPerformActions();
}

void QBXAsyncQueue::InternalPerformActions()
{
    std::list<Action> taken;
    // Cleared before the take: an action queued after it schedules a pass of its own.
    m_bPassPending = false;
    if (!m_Actions.TryAccess(kPerformLockTimeoutMs, [&taken](std::list<Action>& actions) { taken.swap(actions); }))
    {
        // What stays queued needs a pass still.
        m_bPassPending = true;
        SchedulePerformBlock();
        return;
    }
    // The lock is released while they run, so an action may queue more.
    while (!taken.empty())
    {
        Action action = std::move(taken.front());
        taken.pop_front();
        action();
    }
}

void QBXAsyncQueue::SchedulePerformBlock()
{
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [] { SharedQueue().InternalPerformActions(); });
}
