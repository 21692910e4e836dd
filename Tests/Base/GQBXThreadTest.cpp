/*
 * Drives GQBXThread through its callbacks, stops, waits and priorities, then does the same for
 * GSimpleThread and for the static mutex and semaphore calls. The callbacks receive a void pointer
 * to a record of atomics, which they update on the worker while the test polls with WaitUntil.
 * Some tests call GQBXThread::Main directly on the test's own thread, which makes the pass counts
 * exact without any waiting. Others start a real thread with OSStartThread and call OSStopThread
 * before the final checks, since the records live on the test's stack and must outlast the
 * worker's use of them.
 */
#include "Base/GQBXThread.h"
#include "Base/GQBXMutex.h"
#include "Base/GSimpleThread.h"
#include "Base/TestRecorders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Shared by the worker and the test thread, hence the atomics. nBodyResult can be a plain integer
// because it is set before the thread starts and only read afterwards.
struct SCounts
{
    std::atomic<int> nEntry{0};
    std::atomic<int> nExit{0};
    std::atomic<int> nPasses{0};
    std::atomic<int> nStartHandler{0};
    std::atomic<int> nStopHandler{0};
    // Stays at -1 until a pass of Body stores the level it ran at.
    std::atomic<int> nLevelSeen{-1};
    int64_t nBodyResult = 0;
};

SCounts& C(void* p)
{
    return *static_cast<SCounts*>(p);
}

int64_t Entry(void* p)
{
    ++C(p).nEntry;
    return 1;
}
// An entry result of 0 counts as failure and makes Main end the process with code 1; Entry above
// returns 1 to let the thread go on.
int64_t FailingEntry(void*)
{
    return 0;
}
int64_t Exit(void* p)
{
    ++C(p).nExit;
    return 1;
}
int64_t Body(void* p)
{
    // The level first: a test that sees the pass counted reads the level of that pass.
    C(p).nLevelSeen = GQBXThread::OSGetCurrentThreadPriority();
    ++C(p).nPasses;
    // With a looping thread, 0 asks for another pass and -1 ends the loop. A run-once thread hands
    // the value back as the result of Main.
    return C(p).nBodyResult;
}
int64_t ThrowingBody(void* p)
{
    // Counted before the throw, so the test can tell that the pass was entered.
    ++C(p).nPasses;
    throw std::runtime_error("body failed");
}
int64_t StartHandler(void* p)
{
    ++C(p).nStartHandler;
    return 0;
}
int64_t StopHandler(void* p)
{
    ++C(p).nStopHandler;
    return 0;
}
} // namespace

TEST(GQBXThreadTest, BodyEndingOnFirstPassRunsExitAndLogsStatus)
{
    // Declared before the thread, so it is recording by the time the worker starts and is
    // destroyed after the thread object.
    StSystemLogRecorder log;
    SCounts counts;
    counts.nBodyResult = -1;
    GQBXThread thread(&Body, nullptr, nullptr, &Entry, &Exit, &counts, nullptr, false);
    ASSERT_TRUE(thread.OSStartThread(kThreadPriorityNormal));
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }, 5s));
    // The loop has already ended by itself. The stop still follows, and HasThread is expected to
    // be false after it.
    thread.OSStopThread();
    EXPECT_EQ(counts.nPasses, 1);
    EXPECT_EQ(counts.nEntry, 1);
    EXPECT_EQ(counts.nExit, 1);
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("*** GQBXThread::Main() exited with status -1"); }, 5s));
    EXPECT_FALSE(thread.HasThread());
}

TEST(GQBXThreadTest, MainWithoutBodyRunsEntryAndExitOnly)
{
    SCounts counts;
    GQBXThread thread(nullptr, nullptr, nullptr, &Entry, &Exit, &counts, nullptr, false);
    // Without a body Main makes no pass and returns 0, yet entry and exit still run. A null thread
    // pointer also gives 0.
    EXPECT_EQ(GQBXThread::Main(&thread), 0);
    EXPECT_EQ(counts.nEntry, 1);
    EXPECT_EQ(counts.nExit, 1);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(GQBXThread::Main(nullptr), 0);
}

TEST(GQBXThreadTest, StopRequestedBeforeFirstPassMakesNoPass)
{
    SCounts counts;
    GQBXThread thread(&Body, nullptr, nullptr, nullptr, &Exit, &counts, nullptr, false);
    // Main looks at this flag before the first pass, so Body is never called; the exit callback
    // runs all the same.
    thread.m_bStopRequested = true;
    EXPECT_EQ(GQBXThread::Main(&thread), 0);
    EXPECT_EQ(counts.nPasses, 0);
    EXPECT_EQ(counts.nExit, 1);
}

TEST(GQBXThreadTest, RunOnceMakesExactlyOnePassAndHandlesPendingFlags)
{
    SCounts counts;
    counts.nBodyResult = 5;
    // The last constructor argument, true here, limits Main to one pass. That is why a body result
    // of 5 comes straight back instead of being followed by another pass.
    GQBXThread thread(&Body, &StopHandler, &StartHandler, nullptr, nullptr, &counts, nullptr, true);
    // Both flags are raised by hand to stand for requests made before the pass. Main calls the
    // matching handlers once and clears the flags, so a request is not handled twice.
    thread.m_bStartPending = true;
    thread.m_bStopPending = true;
    EXPECT_EQ(GQBXThread::Main(&thread), 5);
    EXPECT_EQ(counts.nPasses, 1);
    EXPECT_EQ(counts.nStartHandler, 1);
    EXPECT_EQ(counts.nStopHandler, 1);
    EXPECT_FALSE(thread.m_bStartPending);
    EXPECT_FALSE(thread.m_bStopPending);
}

TEST(GQBXThreadTest, LoopingThreadPassesUntilStopped)
{
    SCounts counts;
    GQBXThread thread(&Body, nullptr, nullptr, nullptr, &Exit, &counts, nullptr, false);
    ASSERT_TRUE(thread.OSStartThread(kThreadPriorityHigh));
    // nBodyResult is still 0, so Body never ends the loop. Three passes show that the thread goes
    // round, and the stop is what finishes it.
    ASSERT_TRUE(WaitUntil([&] { return counts.nPasses >= 3; }, 5s));
    thread.OSStopThread();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(counts.nExit, 1);
    // A thread object runs once.
    EXPECT_FALSE(thread.OSStartThread(kThreadPriorityNormal));
}

namespace
{
// The user data is the thread object itself here, not a counter record.
int64_t WaitingBody(void* p)
{
    auto* pThread = static_cast<GQBXThread*>(p);
    // An hour unless the stop ends the wait.
    pThread->OSWaitForStop(3600000);
    return 0;
}
} // namespace

TEST(GQBXThreadTest, StopEndsTheThreadsWaitAndJoinsIt)
{
    GQBXThread thread(&WaitingBody, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    // Set after construction because it is the object's own address, and before the start so that
    // the worker's first pass finds it.
    thread.m_pUserData = &thread;
    ASSERT_TRUE(thread.OSStartThread(kThreadPriorityNormal));
    // The stop may arrive before or during the wait of an hour. In both cases it must end the
    // wait, or this call would hang.
    thread.OSStopThread();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.HasThread());
}

TEST(GQBXThreadTest, WakeEndsAWaitWithoutAStop)
{
    std::atomic<int> nWaits{0};
    struct SState
    {
        GQBXThread* pThread;
        std::atomic<int>* pWaits;
    };
    // A lambda without captures converts to the plain function pointer the constructor takes. It
    // therefore reaches the thread and the counter through SState instead of capturing them.
    GQBXThread thread(
        [](void* p) -> int64_t
        {
            auto* pState = static_cast<SState*>(p);
            // True means that the wait ended because of a stop, false that it ended without one.
            // Counting only the false results keeps the final stop out of nWaits.
            const bool bStopped = pState->pThread->OSWaitForStop(3600000);
            if (!bStopped)
                ++*pState->pWaits;
            return 0;
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    // The state needs the thread's address, so it can only be filled in once the thread object
    // exists; the pointer is handed over before the start.
    SState state{&thread, &nWaits};
    thread.m_pUserData = &state;
    ASSERT_TRUE(thread.OSStartThread(kThreadPriorityNormal));
    // Each wake ends one wait early; the count shows the thread went round.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // A wake is sent on every poll, so the test does not depend on the worker already
            // being in its wait when one arrives.
            thread.OSWake();
            return nWaits.load() >= 2;
        },
        5s));
    thread.OSStopThread();
    EXPECT_FALSE(thread.HasThread());
}

TEST(GQBXThreadTest, StopOfNeverStartedThreadReturnsAtOnce)
{
    SCounts counts;
    GQBXThread thread(&Body, nullptr, nullptr, nullptr, nullptr, &counts, nullptr, false);
    // With no thread behind the object there is nothing to wait for, and no callback may run as a
    // side effect.
    thread.OSStopThread();
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(counts.nPasses, 0);
}

TEST(GQBXThreadTest, ExceptionLeavingBodyIsTracedWithItsTextAndClearsRunningSoStopReturns)
{
    StSystemLogRecorder log;
    SCounts counts;
    GQBXThread thread(&ThrowingBody, nullptr, nullptr, nullptr, nullptr, &counts, nullptr, false);
    ASSERT_TRUE(thread.OSStartThread(kThreadPriorityNormal));
    // If the exception left the running flag set, this poll would use up its 5 s and fail. The
    // process surviving at all shows that Main catches the exception, as one that leaves a thread
    // function ends the program.
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }, 5s));
    thread.OSStopThread();
    EXPECT_EQ(counts.nPasses, 1);
    EXPECT_FALSE(thread.HasThread());
    EXPECT_TRUE(log.Contains("*** GQBXThread::Main() ended by an exception: body failed"));
}

TEST(GQBXThreadTest, FailingEntryIsFatal)
{
    SCounts counts;
    GQBXThread thread(&Body, nullptr, nullptr, &FailingEntry, nullptr, &counts, nullptr, false);
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not take the test
    // program along. The empty pattern accepts whatever is written to the error output.
    EXPECT_EXIT(GQBXThread::Main(&thread), testing::ExitedWithCode(1), "");
}

TEST(GQBXThreadTest, PriorityReadsBackPerThreadAndNeverFailsTheStart)
{
    SCounts idle;
    GQBXThread unstarted(&Body, nullptr, nullptr, nullptr, nullptr, &idle, nullptr, false);
    // Before the start there is no thread to apply a level to: the request is dropped and the
    // level still reads as normal.
    unstarted.OSSetPriority(kThreadPriorityHighest);
    EXPECT_EQ(unstarted.OSGetPriority(), kThreadPriorityNormal);

    for (const EThreadPriority eLevel : {kThreadPriorityLowest, kThreadPriorityHigh, kThreadPriorityHighest})
    {
        SCounts counts;
        GQBXThread thread(&Body, nullptr, nullptr, nullptr, nullptr, &counts, nullptr, false);
        // Real-time levels need a right this process may not have; the start must not depend on it.
        ASSERT_TRUE(thread.OSStartThread(eLevel)) << eLevel;
        // The level read back is the one asked for, even where the system did not grant real-time
        // scheduling.
        EXPECT_EQ(thread.OSGetPriority(), eLevel);
        ASSERT_TRUE(WaitUntil([&] { return counts.nPasses >= 1; }, 5s));
        EXPECT_EQ(counts.nLevelSeen, eLevel);
        // Changed only after nLevelSeen has been checked, because every later pass overwrites that
        // field with the level then in force.
        thread.OSSetPriority(kThreadPriorityNormal);
        EXPECT_EQ(thread.OSGetPriority(), kThreadPriorityNormal);
        thread.OSStopThread();
    }
}

namespace
{
struct SPolicySeen
{
    std::atomic<bool> bStarted{false};
    std::atomic<int> nPolicy{-1};
};

int64_t RecordPolicy(void* p)
{
    auto& seen = *static_cast<SPolicySeen*>(p);
    // The priority is applied after the thread exists; look only once the start has returned.
    WaitUntil([&] { return seen.bStarted.load(); }, 5s);
    int nPolicy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &nPolicy, &param);
    seen.nPolicy.store(nPolicy);
    // Ends the loop after one reading, so the test can wait for the thread to finish and then read
    // nPolicy.
    return -1;
}
} // namespace

TEST(GQBXThreadTest, HighLevelsRunRoundRobinWhenPermittedLowerOnesOrdinary)
{
    for (const EThreadPriority eLevel : {kThreadPriorityLowest, kThreadPriorityNormal, kThreadPriorityHigh,
                                         kThreadPriorityHigher, kThreadPriorityHighest})
    {
        StSystemLogRecorder log;
        SPolicySeen seen;
        GQBXThread thread(&RecordPolicy, nullptr, nullptr, nullptr, nullptr, &seen, nullptr, false);
        ASSERT_TRUE(thread.OSStartThread(eLevel));
        // Releases the worker's wait. Raised earlier, it would let the worker read its policy
        // before the level had been applied.
        seen.bStarted.store(true);
        ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }, 5s));
        thread.OSStopThread();
        // Relies on the levels being ordered in the enumeration: the lowest, normal and high
        // levels stay with SCHED_OTHER, and just the two above them ask for SCHED_RR.
        if (eLevel <= kThreadPriorityHigh)
            EXPECT_EQ(seen.nPolicy.load(), SCHED_OTHER) << eLevel;
        else if (seen.nPolicy.load() != SCHED_RR)
        {
            // Without the right to real-time scheduling the thread stays ordinary and the refusal is logged.
            EXPECT_EQ(seen.nPolicy.load(), SCHED_OTHER) << eLevel;
            // Only the text before the result code is matched, because the code itself depends on
            // the system.
            EXPECT_TRUE(log.Contains("*** Could not set thread priority, result 0x")) << eLevel;
        }
    }
}

TEST(GQBXThreadTest, CurrentThreadPriorityReadsBack)
{
    // A plain std::thread shows that the calls also work on a thread that GQBXThread did not
    // start, where the level first reads as normal. It also leaves the test runner's own priority
    // alone.
    std::thread worker(
        []
        {
            EXPECT_EQ(GQBXThread::OSGetCurrentThreadPriority(), kThreadPriorityNormal);
            EXPECT_TRUE(GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHigher));
            EXPECT_EQ(GQBXThread::OSGetCurrentThreadPriority(), kThreadPriorityHigher);
            EXPECT_TRUE(GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityLowest));
            EXPECT_EQ(GQBXThread::OSGetCurrentThreadPriority(), kThreadPriorityLowest);
        });
    worker.join();
}

namespace
{
class CountingSimpleThread : public GSimpleThread
{
public:
    // Called once for each pass of the loop, so a count of 2 proves that the entry is repeated and
    // not run just once.
    void ThreadEntry() override { ++m_nPasses; }
    std::atomic<int> m_nPasses{0};
};
} // namespace

TEST(GSimpleThreadTest, EntryRunsOnEveryPassUntilStop)
{
    CountingSimpleThread thread;
    ASSERT_TRUE(thread.Start());
    EXPECT_EQ(thread.OSGetPriority(), kThreadPriorityNormal);
    ASSERT_TRUE(WaitUntil([&] { return thread.m_nPasses >= 2; }, 5s));
    // Stopped while the object is still whole. A worker still looping during destruction could
    // call ThreadEntry after the derived part and its counter are gone.
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(GSimpleThreadTest, DefaultEntryTracesItsReminder)
{
    StSystemLogRecorder log;
    GSimpleThread thread;
    // Called directly on the test thread for a single pass. The null call that follows returns 0
    // and logs nothing, which keeps the count at exactly one.
    EXPECT_EQ(GSimpleThread::MainThreadFunction(&thread), 0);
    EXPECT_EQ(GSimpleThread::MainThreadFunction(nullptr), 0);
    EXPECT_EQ(log.Count("*** default ThreadEntry() called. Please override this method. Thanks."), 1u);
}

// ---- Mutexes and semaphores

namespace
{
// Holds a mutex on another thread until released.
class StHeldElsewhere
{
public:
    // Returns once the worker reports that it has the mutex, or after 5 s, so a test can count on
    // the mutex being taken when its next line runs.
    explicit StHeldElsewhere(QBXMutexHandle hMutex)
        : m_Thread(
              [this, hMutex]
              {
                  GQBXThread::OSLockMutex(hMutex);
                  m_bHeld = true;
                  while (!m_bRelease)
                      std::this_thread::yield();
                  // Unlocked on the thread that locked it, because a mutex belongs to the thread
                  // that holds it.
                  GQBXThread::OSUnlockMutex(hMutex);
              })
    {
        WaitUntil([this] { return m_bHeld.load(); }, 5s);
    }
    ~StHeldElsewhere()
    {
        // The flag has to be raised before the join: the worker spins until it sees it, and the
        // join would otherwise never return.
        m_bRelease = true;
        m_Thread.join();
    }

private:
    // Both flags must stay above m_Thread. Members are initialised in the order of declaration,
    // and the worker uses the flags as soon as m_Thread is constructed.
    std::atomic<bool> m_bHeld{false};
    std::atomic<bool> m_bRelease{false};
    std::thread m_Thread;
};

// Goes through another thread because the mutex is recursive and would let its holder in again. A
// lock that is obtained is released at once, so the probe leaves the mutex as it found it.
bool TryLockOnOtherThread(QBXMutexHandle hMutex)
{
    bool bLocked = false;
    std::thread(
        [&]
        {
            bLocked = GQBXThread::OSTryLockMutex(hMutex, 0);
            if (bLocked)
                GQBXThread::OSUnlockMutex(hMutex);
        })
        .join();
    return bLocked;
}
} // namespace

// A time-out with the span the failed attempt may take: at least minimum and less than maximum.
struct STryLockCase
{
    int64_t nTimeoutMs;
    std::chrono::milliseconds minimum;
    std::chrono::milliseconds maximum;
};

class GQBXThreadTryLockTest : public testing::TestWithParam<STryLockCase>
{
};

TEST_P(GQBXThreadTryLockTest, GivesUpWhenTheTimeOutRunsOut)
{
    const STryLockCase& testCase = GetParam();
    GQBXMutex mutex(L"held");
    // Declared after the mutex and therefore destroyed first: the worker has unlocked and been
    // joined before the mutex goes away.
    StHeldElsewhere held(mutex.m_hMutex);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(GQBXThread::OSTryLockMutex(mutex.m_hMutex, testCase.nTimeoutMs));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, testCase.minimum);
    EXPECT_LT(elapsed, testCase.maximum);
}

// Time-outs of 0 and -5 behave alike: the attempt still takes at least 1 ms before it gives up,
// and a negative value does not mean waiting for ever.
INSTANTIATE_TEST_SUITE_P(TimeOuts, GQBXThreadTryLockTest,
                         testing::Values(STryLockCase{100, 100ms, 2000ms}, STryLockCase{0, 1ms, 500ms},
                                         STryLockCase{-5, 1ms, 500ms}));

TEST(GQBXThreadMutexTest, TryLockSucceedsOnAFreeMutex)
{
    GQBXMutex mutex(L"free");
    EXPECT_TRUE(GQBXThread::OSTryLockMutex(mutex.m_hMutex, 100));
    EXPECT_TRUE(GQBXThread::OSUnlockMutex(mutex.m_hMutex));
}

TEST(GQBXThreadMutexTest, RecursiveHolderMustUnlockAsOftenAsItLocked)
{
    GQBXMutex mutex(L"recursive");
    ASSERT_TRUE(GQBXThread::OSLockMutex(mutex.m_hMutex));
    ASSERT_TRUE(GQBXThread::OSTryLockMutex(mutex.m_hMutex, 0));
    // The holder has locked twice. The first unlock brings the count from 2 to 1 and keeps others
    // out; the second brings it to 0, and only then does the other thread get in.
    EXPECT_FALSE(TryLockOnOtherThread(mutex.m_hMutex));
    EXPECT_TRUE(GQBXThread::OSUnlockMutex(mutex.m_hMutex));
    EXPECT_FALSE(TryLockOnOtherThread(mutex.m_hMutex));
    EXPECT_TRUE(GQBXThread::OSUnlockMutex(mutex.m_hMutex));
    EXPECT_TRUE(TryLockOnOtherThread(mutex.m_hMutex));
}

TEST(GQBXThreadMutexTest, MutexesOfOneNameAreIndependent)
{
    GQBXMutex first(L"same");
    GQBXMutex second(L"same");
    ASSERT_TRUE(GQBXThread::OSLockMutex(first.m_hMutex));
    // Locking the first leaves the second free, so the name does not make two objects share one
    // mutex.
    EXPECT_TRUE(TryLockOnOtherThread(second.m_hMutex));
    GQBXThread::OSUnlockMutex(first.m_hMutex);
}

TEST(GQBXThreadMutexTest, DestroyClearsTheHandleAndLeavesNullAlone)
{
    QBXMutexHandle hMutex = GQBXThread::OSCreateMutex(L"temporary");
    ASSERT_NE(hMutex, nullptr);
    GQBXThread::OSDestroyMutex(&hMutex);
    EXPECT_EQ(hMutex, nullptr);
    // The handle is null by now. Destroying again through the same variable does nothing, so
    // cleanup code may run twice.
    GQBXThread::OSDestroyMutex(&hMutex);
    EXPECT_EQ(hMutex, nullptr);
}

TEST(GQBXThreadMutexTest, LockingANullHandleIsFatal)
{
    EXPECT_EXIT(GQBXThread::OSLockMutex(nullptr), testing::ExitedWithCode(1), "");
}

TEST(GQBXThreadSemaphoreTest, PostWakesAWaiterAndCounts)
{
    const QBXSemaphoreHandle hSemaphore = GQBXThread::OSCreateSemaphore();
    ASSERT_NE(hSemaphore, 0u);
    std::atomic<bool> bWoken{false};
    std::thread waiter(
        [&]
        {
            EXPECT_TRUE(GQBXThread::OSSemWait(hSemaphore));
            bWoken = true;
        });
    // The post may come before or after the waiter starts to wait. The semaphore keeps the count,
    // so both orders let the waiter through.
    EXPECT_TRUE(GQBXThread::OSSemPost(hSemaphore));
    waiter.join();
    EXPECT_TRUE(bWoken);

    // Two posts with nobody waiting raise the count to 2, so the two waits below return without
    // blocking. If posts did not add up, the second wait would hang.
    EXPECT_TRUE(GQBXThread::OSSemPost(hSemaphore));
    EXPECT_TRUE(GQBXThread::OSSemPost(hSemaphore));
    EXPECT_TRUE(GQBXThread::OSSemWait(hSemaphore));
    EXPECT_TRUE(GQBXThread::OSSemWait(hSemaphore));
    GQBXThread::OSDestroySemaphore(hSemaphore);
    // After the destroy the old handle is refused: a post fails, and a wait returns false instead
    // of blocking.
    EXPECT_FALSE(GQBXThread::OSSemPost(hSemaphore));
    EXPECT_FALSE(GQBXThread::OSSemWait(hSemaphore));
}
