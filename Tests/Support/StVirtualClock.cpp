/*
 * Replaces the process's clock with a microsecond counter that moves by explicit advances and by
 * main-thread sleeps. Advancing hops from one timer's due time to the next, and at each stop
 * drains the run loop and the message queue until neither makes progress.
 */
#include "Support/StVirtualClock.h"

#include "Base/GQBXThread.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Passes enough for any chain of blocks and messages a test sets off; more means one reposts itself.
constexpr int kMaxPassesPerStep = 10000;

std::size_t QueuedMessages()
{
    // A lock not obtained within the time-out reads as an empty queue, which RunDue takes as
    // nothing delivered.
    if (!GQBXThread::OSTryLockMutex(GMessenger::gMessageMutex, GMessenger::kMutexTimeoutMs))
        return 0;
    const std::size_t nQueued = GMessenger::gPendingMessages.size();
    GQBXThread::OSUnlockMutex(GMessenger::gMessageMutex);
    return nQueued;
}
} // namespace

StVirtualClock::StVirtualClock(uint32_t nStartStampMs)
    : m_nNowUs(static_cast<int64_t>(nStartStampMs) * 1000), m_nStartUs(m_nNowUs),
      m_nStartWallSeconds(GClock::Current().WallSeconds())
{
    // Real time is read before the install replaces its source; shifting by the difference keeps
    // the remaining wait of pending timers unchanged.
    const int64_t nRealUs = GClock::NowMicroseconds();
    GClock::Install(this);
    GRunLoop::Main().ShiftTimers(m_nNowUs - nRealUs);
}

StVirtualClock::~StVirtualClock()
{
    GClock::Install(nullptr);
    GRunLoop::Main().ShiftTimers(GClock::NowMicroseconds() - m_nNowUs);
}

int64_t StVirtualClock::WallSeconds()
{
    // Whole seconds only: 1999 ms after the start still adds just 1.
    return m_nStartWallSeconds + (m_nNowUs - m_nStartUs) / 1000000;
}

bool StVirtualClock::SleepOnMainThread(uint64_t nMilliseconds)
{
    m_nNowUs += static_cast<int64_t>(nMilliseconds) * 1000;
    return true;
}

void StVirtualClock::RunDue()
{
    GRunLoop& loop = GRunLoop::Main();
    for (int nPass = 0; nPass < kMaxPassesPerStep; ++nPass)
    {
        const bool bLoopWork = loop.HasDueWork();
        if (bLoopWork)
            loop.RunOnce(0);
        const std::size_t nQueued = QueuedMessages();
        GMessenger::DeliverAllPendingMessages();
        // Nothing left, or delivery is switched off.
        const bool bDelivered = nQueued != 0 && QueuedMessages() != nQueued;
        if (!bLoopWork && !bDelivered)
            return;
    }
    ADD_FAILURE() << "work keeps coming due at one virtual instant";
}

void StVirtualClock::AdvanceBy(int64_t nMilliseconds)
{
    const int64_t nTargetUs = m_nNowUs + nMilliseconds * 1000;
    RunDue();
    for (;;)
    {
        const std::optional<int64_t> nNextUs = GRunLoop::Main().NextTimerFireMicroseconds();
        if (!nNextUs || *nNextUs > nTargetUs)
            break;
        // A timer already overdue, say because a callback slept, fires at the present time; the
        // clock isn't turned back to it.
        m_nNowUs = std::max(m_nNowUs.load(), *nNextUs);
        RunDue();
    }
    m_nNowUs = nTargetUs;
    RunDue();
}
