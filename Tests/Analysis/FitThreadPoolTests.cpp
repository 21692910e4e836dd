/*
 * Checks that the pool runs each task exactly once, keeps to the number of threads it announces,
 * and copes with runs that overlap. The tasks count themselves in atomics, which the test reads
 * after run has returned, so it relies on run waiting for its tasks.
 */
#include "Analysis/FitThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

TEST(FitThreadPool, RunsEveryTaskOnceOnTheThreadsItMayUse)
{
    FitThreadPool pool(4);
    EXPECT_EQ(pool.size(), 4u);
    const struct
    {
        size_t count;
        size_t maxThreads;
        // The expected number is the smallest of tasks, limit and pool size, but at least 1; a
        // limit of 0 means no limit. So 7 tasks with limit 3 use 3 threads, and 200 with limit 9
        // use 4.
        size_t threads;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {7, 3, 3}, {200, 0, 4}, {200, 1, 1}, {200, 9, 4}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(pool.threadsFor(c.count, c.maxThreads), c.threads);
        std::vector<std::atomic<int>> runs(c.count);
        std::atomic<size_t> highestThread{0};
        pool.run(c.count, c.maxThreads,
                 [&](size_t index, size_t thread)
                 {
                     ++runs[index];
                     size_t seen = highestThread;
                     // Raises the maximum without a lock: a failed exchange loads the current
                     // value into seen, and the loop ends once that is no smaller than thread.
                     while (thread > seen && !highestThread.compare_exchange_weak(seen, thread))
                     {
                     }
                 });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i], 1) << c.count << " tasks, task " << i;
        EXPECT_LT(highestThread, c.threads) << c.count << " tasks";
    }
}

TEST(FitThreadPool, RunsStartedDuringARunTakeTheCallerAlone)
{
    FitThreadPool pool(3);
    std::atomic<int> inner{0};
    pool.run(6, 0,
             [&](size_t, size_t)
             {
                 // The pool is busy with the outer run, so waiting for its workers here could
                 // block for good. The inner run therefore stays on its caller as thread 0; 6
                 // outer tasks times 5 inner ones make 30.
                 pool.run(5, 0,
                          [&](size_t, size_t thread)
                          {
                              EXPECT_EQ(thread, 0u);
                              ++inner;
                          });
             });
    EXPECT_EQ(inner, 30);

    // From two threads at once: one of them runs its tasks alone, both complete.
    std::atomic<int> total{0};
    std::thread other([&] { pool.run(50, 0, [&](size_t, size_t) { ++total; }); });
    pool.run(50, 0, [&](size_t, size_t) { ++total; });
    // Joins before total is read, and before the pool and counter that the thread refers to go out
    // of scope.
    other.join();
    EXPECT_EQ(total, 100);
}

} // namespace
