#pragma once

#include "Base/QBXTypes.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Priority levels of threads, lowest to highest.
enum EThreadPriority : int32_t
{
    kThreadPriorityLowest = 0,
    kThreadPriorityNormal = 1, // ordinary workers and the main thread
    kThreadPriorityHigh = 2,   // collect handlers
    kThreadPriorityHigher = 3,
    kThreadPriorityHighest = 4, // briefly, the thread that starts a synchronised collection
};

// A recursive platform mutex; the holder may lock it again and unlocks it as often.
using QBXMutexHandle = pthread_mutex_t*;
// A counting semaphore's identifier; 0 is never a valid one.
using QBXSemaphoreHandle = uint32_t;

// One callback of a worker thread; gets the thread's user data.
using QBXThreadFunction = int64_t (*)(void*);

// A worker thread described by plain callbacks, and the toolbox of locking primitives.
class GQBXThread
{
public:
    GQBXThread(QBXThreadFunction pfBody, QBXThreadFunction pfStopHandler, QBXThreadFunction pfStartHandler,
               QBXThreadFunction pfEntry, QBXThreadFunction pfExit, void* pUserData, void* pUnused,
               bool bRunOnce);
    // Does not stop a running thread: the owner stops it first.
    virtual ~GQBXThread();

    GQBXThread(const GQBXThread&) = delete;
    GQBXThread& operator=(const GQBXThread&) = delete;

    bool OSStartThread(EThreadPriority ePriority);
    // Asks the loop to end, ends any wait of the thread at once and joins it.
    void OSStopThread();
    // On the thread: waits up to the time given, ending early on a stop request or a wake-up; whether
    // a stop was requested.
    bool OSWaitForStop(uint64_t nMilliseconds);
    // Ends the thread's current wait early, as a stop would, without asking it to stop.
    void OSWake();
    void OSSetPriority(EThreadPriority ePriority);
    EThreadPriority OSGetPriority() const;

    // The pass loop run on the new thread.
    static int64_t Main(GQBXThread* pThread);

    bool IsRunning() const { return m_bRunning.load(); }
    bool HasThread() const { return m_hThread != pthread_t(); }

    static bool OSSetCurrentThreadPriority(EThreadPriority ePriority);
    static EThreadPriority OSGetCurrentThreadPriority();

    static QBXMutexHandle OSCreateMutex(const cppstring& sName);
    static bool OSLockMutex(QBXMutexHandle hMutex);
    static bool OSTryLockMutex(QBXMutexHandle hMutex, int64_t nTimeoutMs);
    static bool OSUnlockMutex(QBXMutexHandle hMutex);
    static void OSDestroyMutex(QBXMutexHandle* phMutex);

    static QBXSemaphoreHandle OSCreateSemaphore();
    static void OSDestroySemaphore(QBXSemaphoreHandle hSemaphore);
    static bool OSSemPost(QBXSemaphoreHandle hSemaphore);
    static bool OSSemWait(QBXSemaphoreHandle hSemaphore);

    static void OSYield();
    static void OSProcessEvents();

    QBXThreadFunction m_pfBody;
    QBXThreadFunction m_pfStopHandler;
    QBXThreadFunction m_pfStartHandler;
    QBXThreadFunction m_pfEntry;
    QBXThreadFunction m_pfExit;
    void* m_pUserData;
    pthread_t m_hThread{};
    std::atomic<bool> m_bStopRequested;
    std::atomic<bool> m_bRunning{true};
    // Set by the owner; the loop calls the matching handler before its next pass and clears it.
    std::atomic<bool> m_bStartPending{false};
    std::atomic<bool> m_bStopPending{false};
    bool m_bRunOnce;

private:
    static void* OSThreadProcedure(void* pThread);
    void RequestStop();

    std::mutex m_WaitMutex;
    std::condition_variable m_WaitCondition;
    uint64_t m_nWakeups = 0;
    static bool OSApplyPriority(pthread_t hThread, EThreadPriority ePriority);

    // Linux ordinary scheduling keeps no level to read back, so the level set last is kept here.
    std::atomic<int32_t> m_nPriority{kThreadPriorityNormal};
};
