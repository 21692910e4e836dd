#include "Analysis/FitThreadPool.h"

#include <algorithm>
#include <system_error>

FitThreadPool& FitThreadPool::shared()
{
    static FitThreadPool pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxThreads));
    return pool;
}

FitThreadPool::FitThreadPool(size_t threads)
{
    m_Workers.reserve(threads);
    // A thread the system refuses leaves a smaller pool; a run needs none but its caller.
    try
    {
        for (size_t i = 1; i < threads; ++i)
            m_Workers.emplace_back([this, i] { work(i); });
    }
    catch (const std::system_error&)
    {
    }
}

FitThreadPool::~FitThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& worker : m_Workers)
        worker.join();
}

size_t FitThreadPool::threadsFor(size_t count, size_t maxThreads) const
{
    return std::max<size_t>(1, std::min({maxThreads == 0 ? size() : maxThreads, size(), count}));
}

void FitThreadPool::take(const Task& task, size_t count, size_t thread)
{
    // Indices are handed out without the lock, so short tasks do not queue on it.
    for (size_t index = m_nNext.fetch_add(1); index < count; index = m_nNext.fetch_add(1))
    {
        task(index, thread);
        if (m_nFinished.fetch_add(1) + 1 == count)
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Done.notify_all();
        }
    }
}

void FitThreadPool::work(size_t thread)
{
    size_t seen = 0;
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true)
    {
        m_Wake.wait(lock, [&] { return m_bStopping || m_nGeneration != seen; });
        if (m_bStopping)
            return;
        seen = m_nGeneration;
        // A worker joins only while its run is in progress, and the run waits for every worker
        // that joined, so none can carry a finished run's task into the next.
        if (m_pTask == nullptr || thread >= m_nThreads)
            continue;
        const Task& task = *m_pTask;
        const size_t count = m_nCount;
        ++m_nJoined;
        lock.unlock();
        take(task, count, thread);
        lock.lock();
        if (--m_nJoined == 0)
            m_Done.notify_all();
    }
}

void FitThreadPool::run(size_t count, size_t maxThreads, const Task& task)
{
    const size_t threads = threadsFor(count, maxThreads);
    bool idle = false;
    if (threads <= 1 || !m_bBusy.compare_exchange_strong(idle, true))
    {
        for (size_t i = 0; i < count; ++i)
            task(i, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pTask = &task;
        m_nCount = count;
        m_nThreads = threads;
        m_nNext = 0;
        m_nFinished = 0;
        ++m_nGeneration;
    }
    m_Wake.notify_all();
    take(task, count, 0);
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Done.wait(lock, [&] { return m_nFinished.load() == count && m_nJoined == 0; });
        m_pTask = nullptr;
    }
    m_bBusy = false;
}
