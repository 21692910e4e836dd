/*
 * Runs the life of a callback-driven worker thread: the entry callback, then passes of the body
 * until it returns -1, a stop is requested or the single pass is done, then the exit callback.
 * Ahead of a pass the loop serves the owner's pending stop and start flags on the worker itself.
 * Between passes it sleeps on a condition variable, which RequestStop and OSWake signal after
 * changing their state under the shared wait mutex.
 */
#include "Base/GQBXThread.h"

#include "Base/GUtils.h"

#include <chrono>

// A run-once thread begins with its stop flag already set, so OSWaitForStop returns true at once
// on it. Its one pass still runs because the loop in Main tests m_bRunOnce first.
GQBXThread::GQBXThread(QBXThreadFunction pfBody, QBXThreadFunction pfStopHandler,
                       QBXThreadFunction pfStartHandler, QBXThreadFunction pfEntry, QBXThreadFunction pfExit,
                       void* pUserData, void* /*pUnused*/, bool bRunOnce)
    : m_pfBody(pfBody), m_pfStopHandler(pfStopHandler), m_pfStartHandler(pfStartHandler), m_pfEntry(pfEntry),
      m_pfExit(pfExit), m_pUserData(pUserData), m_bStopRequested(bRunOnce), m_bRunOnce(bRunOnce)
{
}

int64_t GQBXThread::Main(GQBXThread* pThread)
{
    if (pThread == nullptr)
        return 0;

    // Whatever way the loop ends, a stopper waiting on the flag must see the end.
    struct StClearRunning
    {
        std::atomic<bool>& m_bFlag;
        ~StClearRunning() { m_bFlag.store(false); }
    } clearRunning{pThread->m_bRunning};

    // An entry callback returning 0 refuses the run: neither the body nor the exit callback is
    // called.
    if (pThread->m_pfEntry != nullptr && pThread->m_pfEntry(pThread->m_pUserData) == 0)
    {
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring());
        return 0;
    }

    int64_t nResult = 0;
    if (pThread->m_pfBody != nullptr)
    {
        while (pThread->m_bRunOnce || !pThread->m_bStopRequested.load())
        {
            // Stop is served before start, so with both pending the thread ends up started. Each
            // flag drops only after its handler has returned, which tells an owner watching it
            // that the handler is done.
            if (pThread->m_bStopPending.load())
            {
                if (pThread->m_pfStopHandler != nullptr)
                    pThread->m_pfStopHandler(pThread->m_pUserData);
                pThread->m_bStopPending.store(false);
            }
            if (pThread->m_bStartPending.load())
            {
                if (pThread->m_pfStartHandler != nullptr)
                    pThread->m_pfStartHandler(pThread->m_pUserData);
                pThread->m_bStartPending.store(false);
            }

            const int64_t nPass = pThread->m_pfBody(pThread->m_pUserData);
            // Leaves the loop rather than the function, so the exit callback still runs.
            if (nPass == -1)
            {
                nResult = -1;
                break;
            }
            if (pThread->m_bRunOnce)
            {
                nResult = nPass;
                break;
            }
            // Paces the passes at about 30 ms; a stop or a wake-up cuts the pause short.
            if (!pThread->m_bStopRequested.load())
            {
                OSYield();
                pThread->OSWaitForStop(30);
            }
            nResult = nPass;
        }
    }

    if (pThread->m_pfExit != nullptr && pThread->m_pfExit(pThread->m_pUserData) == 0)
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring());

    return nResult;
}

bool GQBXThread::OSWaitForStop(uint64_t nMilliseconds)
{
    std::unique_lock<std::mutex> lock(m_WaitMutex);
    // Comparing with the count at entry lets a spurious wake-up go back to waiting, while one real
    // OSWake ends the wait with false.
    const uint64_t nWakeups = m_nWakeups;
    m_WaitCondition.wait_for(lock, std::chrono::milliseconds(nMilliseconds),
                             [&] { return m_bStopRequested.load() || m_nWakeups != nWakeups; });
    return m_bStopRequested.load();
}

void GQBXThread::OSWake()
{
    {
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        ++m_nWakeups;
    }
    m_WaitCondition.notify_all();
}

void GQBXThread::RequestStop()
{
    {
        // Under the wait's mutex, so that a waiter cannot miss the request between its test and its wait.
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        m_bStopRequested.store(true);
    }
    m_WaitCondition.notify_all();
}
