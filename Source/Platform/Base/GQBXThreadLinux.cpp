// The platform half of GQBXThread on POSIX threads and semaphores.
#include "Base/GAutoPool.h"
#include "Base/GQBXThread.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Base/GSystemLog.h"

#include <pthread.h>
#include <sched.h>
#include <semaphore.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>

namespace
{
// The level of the calling thread: its thread object's while one runs on it, else its own.
thread_local GQBXThread* tlpCurrentThread = nullptr;
thread_local int32_t tlnCurrentLevel = kThreadPriorityNormal;

EThreadPriority ClampLevel(EThreadPriority ePriority)
{
    if (ePriority < kThreadPriorityLowest)
        return kThreadPriorityLowest;
    if (ePriority > kThreadPriorityHighest)
        return kThreadPriorityHighest;
    return ePriority;
}

std::mutex& SemaphoreMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<QBXSemaphoreHandle, sem_t*>& Semaphores()
{
    static std::map<QBXSemaphoreHandle, sem_t*> semaphores;
    return semaphores;
}

sem_t* FindSemaphore(QBXSemaphoreHandle hSemaphore)
{
    std::lock_guard<std::mutex> lock(SemaphoreMutex());
    const auto it = Semaphores().find(hSemaphore);
    return it == Semaphores().end() ? nullptr : it->second;
}
} // namespace

GQBXThread::~GQBXThread()
{
    // The thread itself is not stopped; only its platform resources are let go when it ends.
    if (HasThread())
        pthread_detach(m_hThread);
}

void* GQBXThread::OSThreadProcedure(void* pThread)
{
    {
        GAutoPool pool;
        try
        {
            tlpCurrentThread = static_cast<GQBXThread*>(pThread);
            const int64_t nResult = Main(static_cast<GQBXThread*>(pThread));
            tlpCurrentThread = nullptr;
            if (nResult != 0)
                GSystemLog::Writef("*** GQBXThread::Main() exited with status %d", static_cast<int>(nResult));
        }
        // An exception ends the thread, never quietly: the owner learns why its worker stopped.
        catch (const std::exception& e)
        {
            tlpCurrentThread = nullptr;
            GUtils::Trace(L"*** GQBXThread::Main() ended by an exception: " +
                              GTextUtils::ConvertUTF8StringToUTF16WideString(e.what()),
                          __FILE__, __func__, __LINE__);
        }
        catch (...)
        {
            tlpCurrentThread = nullptr;
            GUtils::Trace(L"*** GQBXThread::Main() ended by an exception of unknown type", __FILE__, __func__,
                          __LINE__);
        }
    }
    return nullptr;
}

bool GQBXThread::OSStartThread(EThreadPriority ePriority)
{
    // A thread object runs once; an owner that needs the work again makes a new object.
    if (HasThread() || !m_bRunning.load())
        return false;

    m_nPriority.store(ClampLevel(ePriority));
    pthread_t hThread{};
    const int nResult = pthread_create(&hThread, nullptr, &GQBXThread::OSThreadProcedure, this);
    if (nResult != 0)
    {
        GSystemLog::Writef("*** Could not create thread, result 0x%lx!", static_cast<unsigned long>(nResult));
        return false;
    }
    // Stored at once so that a started thread can always be stopped; a refused priority does not undo the
    // start.
    m_hThread = hThread;
    OSSetPriority(ePriority);
    return true;
}

void GQBXThread::OSStopThread()
{
    if (!HasThread())
        return;

    RequestStop();
    if (pthread_equal(pthread_self(), m_hThread))
        pthread_detach(m_hThread);
    else
        pthread_join(m_hThread, nullptr);
    m_hThread = pthread_t();
}

void GQBXThread::OSSetPriority(EThreadPriority ePriority)
{
    if (!HasThread())
        return;
    ePriority = ClampLevel(ePriority);
    OSApplyPriority(m_hThread, ePriority);
    m_nPriority.store(ePriority);
}

EThreadPriority GQBXThread::OSGetPriority() const
{
    if (!HasThread())
        return kThreadPriorityNormal;
    return static_cast<EThreadPriority>(m_nPriority.load());
}

bool GQBXThread::OSApplyPriority(pthread_t hThread, EThreadPriority ePriority)
{
    sched_param param{};
    int nResult = 0;
    if (ePriority >= kThreadPriorityHigher)
    {
        // Round-robin needs the right to real-time scheduling; without it the thread stays ordinary.
        param.sched_priority = static_cast<int>(std::ceil(static_cast<float>(ePriority) * 0.25f * 31.0f));
        nResult = pthread_setschedparam(hThread, SCHED_RR, &param);
        if (nResult == 0)
            return true;
        GSystemLog::Writef("*** Could not set thread priority, result 0x%lx!",
                           static_cast<unsigned long>(nResult));
    }
    // Ordinary scheduling takes no priority value on Linux.
    param.sched_priority = 0;
    nResult = pthread_setschedparam(hThread, SCHED_OTHER, &param);
    if (nResult != 0)
    {
        GSystemLog::Writef("*** Could not set thread priority, result 0x%lx!",
                           static_cast<unsigned long>(nResult));
        return false;
    }
    return true;
}

bool GQBXThread::OSSetCurrentThreadPriority(EThreadPriority ePriority)
{
    ePriority = ClampLevel(ePriority);
    const bool bApplied = OSApplyPriority(pthread_self(), ePriority);
    if (tlpCurrentThread != nullptr)
        tlpCurrentThread->m_nPriority.store(ePriority);
    else
        tlnCurrentLevel = ePriority;
    return bApplied;
}

EThreadPriority GQBXThread::OSGetCurrentThreadPriority()
{
    if (tlpCurrentThread != nullptr)
        return static_cast<EThreadPriority>(tlpCurrentThread->m_nPriority.load());
    return static_cast<EThreadPriority>(tlnCurrentLevel);
}

QBXMutexHandle GQBXThread::OSCreateMutex(const cppstring& /*sName*/)
{
    // The name is a label for people only; the platform mutex is made without it.
    pthread_mutexattr_t attributes;
    bool bOK = pthread_mutexattr_init(&attributes) == 0;
    GUtils::AssertPreamble(bOK, __FILE__, __func__, __LINE__, cppstring());
    bOK = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0;
    GUtils::AssertPreamble(bOK, __FILE__, __func__, __LINE__, cppstring());
    QBXMutexHandle hMutex = new pthread_mutex_t;
    bOK = pthread_mutex_init(hMutex, &attributes) == 0;
    GUtils::AssertPreamble(bOK, __FILE__, __func__, __LINE__, cppstring());
    bOK = pthread_mutexattr_destroy(&attributes) == 0;
    GUtils::AssertPreamble(bOK, __FILE__, __func__, __LINE__, cppstring());
    return hMutex;
}

bool GQBXThread::OSLockMutex(QBXMutexHandle hMutex)
{
    // Tested here first: a lock and an unlock come with every reading of a fast sensor.
    if (hMutex == nullptr && !GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return pthread_mutex_lock(hMutex) == 0;
}

bool GQBXThread::OSTryLockMutex(QBXMutexHandle hMutex, int64_t nTimeoutMs)
{
    if (hMutex == nullptr && !GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    // A free mutex needs no deadline: most takes find it free, and reading the clock costs more than
    // taking it.
    if (pthread_mutex_trylock(hMutex) == 0)
        return true;
    // Real monotonic time, whatever clock the run loop reads: the mutex is taken as soon as it is free.
    // GCC 12's ThreadSanitizer does not see pthread_mutex_clocklock, so its builds wait on the real-time
    // form, which it does see.
#if defined(__SANITIZE_THREAD__)
    constexpr clockid_t kClock = CLOCK_REALTIME;
#else
    constexpr clockid_t kClock = CLOCK_MONOTONIC;
#endif
    timespec deadline{};
    clock_gettime(kClock, &deadline);
    // Even a zero or negative time-out gives the holder one millisecond, as the polling form did.
    const int64_t nTimeout = nTimeoutMs < 1 ? 1 : nTimeoutMs;
    deadline.tv_sec += static_cast<time_t>(nTimeout / 1000);
    deadline.tv_nsec += static_cast<long>((nTimeout % 1000) * 1000000);
    if (deadline.tv_nsec >= 1000000000)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    }
#if defined(__SANITIZE_THREAD__)
    return pthread_mutex_timedlock(hMutex, &deadline) == 0;
#else
    return pthread_mutex_clocklock(hMutex, kClock, &deadline) == 0;
#endif
}

bool GQBXThread::OSUnlockMutex(QBXMutexHandle hMutex)
{
    if (hMutex == nullptr && !GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring()))
        return false;
    return pthread_mutex_unlock(hMutex) == 0;
}

void GQBXThread::OSDestroyMutex(QBXMutexHandle* phMutex)
{
    if (phMutex == nullptr || *phMutex == nullptr)
        return;
    // A mutex still held cannot be destroyed; its holder has a hold it forgot to give back.
    const int nResult = pthread_mutex_destroy(*phMutex);
    GUtils::AssertPreamble(nResult == 0, __FILE__, __func__, __LINE__, L"Destroying a held mutex");
    delete *phMutex;
    *phMutex = nullptr;
}

QBXSemaphoreHandle GQBXThread::OSCreateSemaphore()
{
    static QBXSemaphoreHandle nNextHandle = 1;
    sem_t* pSemaphore = new sem_t;
    if (sem_init(pSemaphore, 0, 0) != 0)
    {
        delete pSemaphore;
        return 0;
    }
    std::lock_guard<std::mutex> lock(SemaphoreMutex());
    const QBXSemaphoreHandle hSemaphore = nNextHandle++;
    Semaphores()[hSemaphore] = pSemaphore;
    return hSemaphore;
}

void GQBXThread::OSDestroySemaphore(QBXSemaphoreHandle hSemaphore)
{
    sem_t* pSemaphore = nullptr;
    {
        std::lock_guard<std::mutex> lock(SemaphoreMutex());
        const auto it = Semaphores().find(hSemaphore);
        if (it == Semaphores().end())
            return;
        pSemaphore = it->second;
        Semaphores().erase(it);
    }
    sem_destroy(pSemaphore);
    delete pSemaphore;
}

bool GQBXThread::OSSemPost(QBXSemaphoreHandle hSemaphore)
{
    sem_t* pSemaphore = FindSemaphore(hSemaphore);
    return pSemaphore != nullptr && sem_post(pSemaphore) == 0;
}

bool GQBXThread::OSSemWait(QBXSemaphoreHandle hSemaphore)
{
    sem_t* pSemaphore = FindSemaphore(hSemaphore);
    if (pSemaphore == nullptr)
        return false;
    int nResult = 0;
    do
        nResult = sem_wait(pSemaphore);
    while (nResult != 0 && errno == EINTR);
    return nResult == 0;
}

void GQBXThread::OSYield()
{
    sched_yield();
}

void GQBXThread::OSProcessEvents()
{
}
