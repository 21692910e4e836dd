/*
 * Lets a failing worker thread pass its report to the main loop, with one state under a mutex
 * deciding which thread acts. Whichever first moves the state out of pending wins, so the report
 * and the fallback never both run. The worker then parks for good, leaving the process to be ended
 * by what was run.
 */
#include "Platform/Base/GAssertHandOver.h"

#include "Platform/RunLoop/GRunLoop.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace
{
enum class EHandOver
{
    kPending,
    kTakenByTheMainThread,
    kGivenUpByTheWorker,
};

std::atomic<int64_t> gnMainThreadWaitMs{10000};

// One hand-over per process: the first failure ends it.
std::mutex gMutex;
std::condition_variable gTaken;
EHandOver geState = EHandOver::kPending;

[[noreturn]] void WaitForTheProcessToEnd()
{
    // A handled signal makes pause() return, hence the loop.
    for (;;)
        pause();
}
} // namespace

void GAssertHandOver::HandOver(std::function<void()> report, std::function<void()> fallback)
{
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                  [report]
                                  {
                                      {
                                          std::lock_guard<std::mutex> lock(gMutex);
                                          // Too late: the worker is ending the process itself.
                                          if (geState != EHandOver::kPending)
                                              return;
                                          geState = EHandOver::kTakenByTheMainThread;
                                      }
                                      // The lock is already released here, so the worker can wake
                                      // while a long report runs.
                                      gTaken.notify_all();
                                      report();
                                  });
    {
        std::unique_lock<std::mutex> lock(gMutex);
        // The predicate also catches a take that came before the wait began.
        const bool bTaken = gTaken.wait_for(lock, GetMainThreadWait(),
                                            [] { return geState == EHandOver::kTakenByTheMainThread; });
        if (bTaken)
        {
            lock.unlock();
            WaitForTheProcessToEnd();
        }
        // Set under the same lock as the timed-out check, so a block that runs later skips its
        // report.
        geState = EHandOver::kGivenUpByTheWorker;
    }
    fallback();
    WaitForTheProcessToEnd();
}

std::chrono::milliseconds GAssertHandOver::GetMainThreadWait()
{
    return std::chrono::milliseconds(gnMainThreadWaitMs.load());
}

void GAssertHandOver::SetMainThreadWait(std::chrono::milliseconds wait)
{
    gnMainThreadWaitMs.store(wait.count());
}
