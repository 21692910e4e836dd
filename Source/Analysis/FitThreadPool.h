// The threads on which the user-defined fit runs its independent trial fits. Tasks are handed out
// by index and each writes only its own result, so what the caller makes of the results does not
// depend on how many threads ran them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class FitThreadPool
{
public:
    // The process's pool, started on first use with one thread per processor (at most kMaxThreads).
    static FitThreadPool& shared();

    explicit FitThreadPool(size_t threads);
    ~FitThreadPool();
    FitThreadPool(const FitThreadPool&) = delete;
    FitThreadPool& operator=(const FitThreadPool&) = delete;

    // Threads a run may use, the caller's own included.
    size_t size() const { return m_Workers.size() + 1; }

    // What a run calls: the task's index, and the number (below the run's thread count) of the
    // thread running it, 0 for the caller's, so that a task can use that thread's scratch memory.
    using Task = std::function<void(size_t index, size_t thread)>;

    // Threads a run of `count` tasks with at most maxThreads threads (0: all) will use.
    size_t threadsFor(size_t count, size_t maxThreads) const;

    // Runs every task index below count on threadsFor(count, maxThreads) threads, the calling one
    // among them, and returns when all have run. A task must not throw. While another run is in
    // progress (from another thread, or from inside a task) the tasks run on the caller alone.
    void run(size_t count, size_t maxThreads, const Task& task);

    static constexpr size_t kMaxThreads = 16;

private:
    void work(size_t thread);
    void take(const Task& task, size_t count, size_t thread);

    std::vector<std::thread> m_Workers;
    std::atomic<bool> m_bBusy{false}; // one run at a time
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    // The run in progress; set and cleared under the mutex.
    const Task* m_pTask = nullptr;
    size_t m_nCount = 0;
    size_t m_nThreads = 0;              // threads the run may use, the caller's included
    size_t m_nJoined = 0;               // workers taking the run's tasks
    size_t m_nGeneration = 0;           // counts the runs, so that a worker wakes once for each
    std::atomic<size_t> m_nNext{0};     // next task index to hand out
    std::atomic<size_t> m_nFinished{0}; // tasks run to their end
    bool m_bStopping = false;
};
