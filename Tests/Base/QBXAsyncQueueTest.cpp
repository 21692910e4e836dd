/*
 * Tests three concurrency helpers: a shared queue that carries actions to the main thread, a value
 * behind a mutex, and an intrusive reference count. The queue tests share one queue and the main
 * run loop, so each pumps the loop until its own deferred actions have run. Those actions capture
 * the test's locals by reference and must not outlive them. The lock and count tests use threads
 * directly and need no run loop.
 */
#include "Base/QBXAsyncQueue.h"
#include "Base/GQBXLockedObject.h"
#include "Base/GUtils.h"
#include "Base/QBXReferenceCounted.h"
#include "Base/TestRecorders.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(QBXAsyncQueueTest, RunNowOnTheMainThreadRunsBeforeReturningAndQueuesNothing)
{
    // The immediate path applies only to a caller on the main thread, so the rest means nothing
    // unless this holds.
    ASSERT_TRUE(GUtils::OSIsMainThread());
    int nRuns = 0;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction([&] { ++nRuns; }, true);
    EXPECT_EQ(nRuns, 1);
    // A loop pass and an explicit PerformActions give a wrongly queued second copy its chance to
    // run, which would make nRuns 2.
    GRunLoop::Main().RunOnce(0);
    QBXAsyncQueue::SharedQueue().PerformActions();
    EXPECT_EQ(nRuns, 1);
}

TEST(QBXAsyncQueueTest, QueuedOnTheMainThreadRunsAtALaterPassInOrder)
{
    std::vector<int> order;
    // With false the action is deferred even though the caller is already on the main thread, so
    // order stays empty until the loop is pumped.
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction([&] { order.push_back(1); }, false);
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction([&] { order.push_back(2); }, false);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(QBXAsyncQueueTest, ActionsFromAWorkerRunOnTheMainThreadInQueueOrder)
{
    std::vector<int> order;
    std::atomic<int> nOnMainThread{0};
    std::thread worker(
        [&]
        {
            EXPECT_FALSE(GUtils::OSIsMainThread());
            for (int i = 1; i <= 3; ++i)
            {
                // From a worker, true cannot mean an immediate run, so the action is queued for
                // the main thread. i is captured by value because the loop changes it before the
                // action runs.
                QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
                    [&, i]
                    {
                        order.push_back(i);
                        nOnMainThread += GUtils::OSIsMainThread() ? 1 : 0;
                    },
                    true);
            }
        });
    // Queueing must not wait for the action to run: the main thread is blocked in this join and
    // could not serve it. After the join all three actions are in the queue, so their order is
    // settled.
    worker.join();
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return order.size() == 3; }, 5000));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(nOnMainThread, 3);
}

TEST(QBXAsyncQueueTest, PerformActionsFromAWorkerHasNoEffect)
{
    int nRuns = 0;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction([&] { ++nRuns; }, false);
    // The join ensures the worker's call has finished before nRuns is read. The later RunUntil
    // shows that the action was kept and not dropped.
    std::thread([] { QBXAsyncQueue::SharedQueue().PerformActions(); }).join();
    EXPECT_EQ(nRuns, 0);
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return nRuns == 1; }, 5000));
}

TEST(QBXAsyncQueueTest, ActionQueuedByAnActionWaitsForItsOwnPass)
{
    std::vector<int> order;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [&]
        {
            order.push_back(1);
            // Queued before 2 is pushed, yet it must not run inside the outer action, so 3 comes
            // last.
            QBXAsyncQueue::SharedQueue().QueueMainThreadAction([&] { order.push_back(3); }, false);
            order.push_back(2);
        },
        false);
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return order.size() == 3; }, 5000));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(QBXAsyncQueueTest, ActionsRunDuringAModalRun)
{
    bool bRan = false;
    bool bSawModal = false;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [&]
        {
            bRan = true;
            // Sampled inside the action, while the modal run is still going on.
            bSawModal = GRunLoop::Main().IsInModalRun();
        },
        false);
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return bRan; }, 5000, ERunLoopMode::kModal));
    EXPECT_TRUE(bSawModal);
}

// ---- Locked objects

TEST(GQBXLockedObjectTest, AccessRunsTheFunctionOnTheValue)
{
    GQBXLockedObject<std::vector<int>> locked;
    EXPECT_TRUE(locked.Access([](std::vector<int>& v) { v.push_back(7); }));
    // The mutex is recursive: the function may reach the object again.
    EXPECT_TRUE(locked.Access(
        [&](std::vector<int>& v)
        {
            // A plain mutex would make this time out and return false. inner and v are the same
            // vector, so v holds 7 and 8 afterwards.
            EXPECT_TRUE(locked.TryAccess(10, [](std::vector<int>& inner) { inner.push_back(8); }));
            EXPECT_EQ(v.size(), 2u);
        }));
}

TEST(GQBXLockedObjectTest, TryAccessGivesUpWhileAnotherThreadHoldsIt)
{
    GQBXLockedObject<int> locked;
    std::atomic<bool> bInside{false};
    std::atomic<bool> bLeave{false};
    std::thread holder(
        [&]
        {
            locked.Access(
                [&](int&)
                {
                    bInside = true;
                    while (!bLeave)
                        std::this_thread::yield();
                });
        });
    // Without this wait TryAccess could take the lock before the holder thread does.
    ASSERT_TRUE(WaitUntil([&] { return bInside.load(); }, 5s));
    bool bCalled = false;
    EXPECT_FALSE(locked.TryAccess(20, [&](int&) { bCalled = true; }));
    EXPECT_FALSE(bCalled);
    // The holder spins until this is set, so it must come before the join.
    bLeave = true;
    holder.join();
    EXPECT_TRUE(locked.TryAccess(20, [&](int& n) { n = 3; }));
}

// ---- Reference counts

namespace
{
// Reports its destruction through a flag that the test owns, because the object itself cannot be
// asked once it has deleted itself. The flag must outlive the object.
class CountedObject : public QBXReferenceCounted
{
public:
    explicit CountedObject(bool* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~CountedObject() override { *m_pDestroyed = true; }

private:
    bool* m_pDestroyed;
};
} // namespace

TEST(QBXReferenceCountedTest, ReleaseOfAFreshObjectDestroysIt)
{
    bool bDestroyed = false;
    auto* pObject = new CountedObject(&bDestroyed);
    EXPECT_EQ(pObject->RefCount(), 1);
    pObject->Release();
    EXPECT_TRUE(bDestroyed);
}

TEST(QBXReferenceCountedTest, EachOwnerReleasesOnceAndTheLastDestroys)
{
    bool bDestroyed = false;
    auto* pObject = new CountedObject(&bDestroyed);
    // Retain returns the object itself. The creator's reference counts as 1, two retains make 3,
    // and the third release destroys.
    EXPECT_EQ(pObject->Retain(), pObject);
    pObject->Retain();
    EXPECT_EQ(pObject->RefCount(), 3);
    pObject->Release();
    pObject->Release();
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(pObject->RefCount(), 1);
    pObject->Release();
    EXPECT_TRUE(bDestroyed);
}

TEST(QBXReferenceCountedTest, CountsStayRightAcrossThreads)
{
    bool bDestroyed = false;
    auto* pObject = new CountedObject(&bDestroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [pObject]
            {
                for (int i = 0; i < 200; ++i)
                {
                    // The test keeps its own reference, so these pairs never bring the count to
                    // zero. The 800 pairs must cancel out; lost updates would leave a count other
                    // than 1.
                    pObject->Retain();
                    pObject->Release();
                }
            });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(pObject->RefCount(), 1);
    pObject->Release();
    EXPECT_TRUE(bDestroyed);
}
