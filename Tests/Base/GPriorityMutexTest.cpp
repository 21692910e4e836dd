/*
 * Checks that a lock attempt on a GPriorityMutex hands the caller's thread priority out through a
 * pointer and that the unlock puts a given priority back. The saved value lives in the caller's
 * variable, so every successful TryLockMutex here is paired with an UnlockMutex that gets the
 * value stored by that same lock. Ownership is probed from a second thread, because the holder
 * itself can lock again.
 */
#include "Base/GPriorityMutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
// Whether a second thread can take the mutex at once (it lets go again straight away).
bool AnotherThreadGetsIt(GPriorityMutex& lock)
{
    // std::launch::async forces a separate thread. A deferred task would run inside get() on the
    // calling thread, where a recursive lock succeeds and the probe would prove nothing.
    return std::async(std::launch::async,
                      [&]
                      {
                          EThreadPriority saved{};
                          const bool bGot = lock.TryLockMutex(0, &saved);
                          if (bGot)
                              lock.UnlockMutex(saved);
                          return bGot;
                      })
        .get();
}

TEST(GPriorityMutex, RecordWithoutMutexFailsAtOnceAndLeavesThePriorityAlone)
{
    GPriorityMutex empty;
    EXPECT_FALSE(empty.HasMutex());
    EThreadPriority saved = kThreadPriorityHighest;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(empty.TryLockMutex(2000, &saved));
    // The bound of 500 ms lies well below the 2000 ms time-out, so waiting the time-out through
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(saved, kThreadPriorityHighest) << "nothing stored without a mutex";
    EXPECT_FALSE(empty.UnlockMutex(kThreadPriorityNormal));
}

TEST(GPriorityMutex, LockStoresTheCallersPriorityAndUnlockRestoresIt)
{
    GPriorityMutex lock(kThreadPriorityLowest);
    EXPECT_TRUE(lock.HasMutex());
    EXPECT_EQ(lock.GetCeiling(), kThreadPriorityLowest);
    const EThreadPriority before = GQBXThread::OSGetCurrentThreadPriority();
    EThreadPriority saved = kThreadPriorityHighest;
    ASSERT_TRUE(lock.TryLockMutex(100, &saved));
    EXPECT_EQ(saved, before);
    EXPECT_TRUE(lock.UnlockMutex(saved));
    EXPECT_EQ(GQBXThread::OSGetCurrentThreadPriority(), before);
}

TEST(GPriorityMutex, IsRecursiveForItsHolder)
{
    GPriorityMutex lock(kThreadPriorityLowest);
    EThreadPriority outer{};
    EThreadPriority inner{};
    ASSERT_TRUE(lock.TryLockMutex(0, &outer));
    ASSERT_TRUE(lock.TryLockMutex(0, &inner));
    // Unlocks go in reverse order: inner was stored by the second lock, outer holds the priority
    // from before both.
    EXPECT_TRUE(lock.UnlockMutex(inner));

    // Still held once: another thread cannot have it.
    EXPECT_FALSE(AnotherThreadGetsIt(lock));

    EXPECT_TRUE(lock.UnlockMutex(outer));
    EXPECT_TRUE(AnotherThreadGetsIt(lock));
}

TEST(GPriorityMutex, FailedTryPutsThePriorityBack)
{
    GPriorityMutex lock(kThreadPriorityHighest);
    EThreadPriority holderSaved{};
    ASSERT_TRUE(lock.TryLockMutex(0, &holderSaved));

    auto other =
        std::async(std::launch::async,
                   [&]
                   {
                       // Priority belongs to a thread, so both readings must be taken on the
                       // worker, around the try that times out after 20 ms.
                       const EThreadPriority before = GQBXThread::OSGetCurrentThreadPriority();
                       EThreadPriority saved{};
                       const bool bGot = lock.TryLockMutex(20, &saved);
                       return std::make_pair(bGot, GQBXThread::OSGetCurrentThreadPriority() == before);
                   });
    const auto result = other.get();
    EXPECT_FALSE(result.first);
    EXPECT_TRUE(result.second);
    EXPECT_TRUE(lock.UnlockMutex(holderSaved));
}
} // namespace
