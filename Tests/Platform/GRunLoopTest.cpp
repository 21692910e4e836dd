#include "Platform/RunLoop/GRunLoop.h"
#include "Base/TestRecorders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
GRunLoop& Loop()
{
    return GRunLoop::Main();
}

// Keeps the loop busy without letting it run, as a long handler would.
void Stall(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
    }
}
} // namespace

TEST(GRunLoopTest, TheTestThreadIsTheMainThread)
{
    EXPECT_TRUE(GRunLoop::IsMainThread());
    EXPECT_EQ(&GRunLoop::Current(), &Loop());
    bool bMain = true;
    std::thread([&] { bMain = GRunLoop::IsMainThread(); }).join();
    EXPECT_FALSE(bMain);
}

TEST(GRunLoopTest, RepeatingTimerFiresOnTheLoop)
{
    int nTicks = 0;
    auto pTimer = Loop().ScheduleTimer(0.005, ERunLoopMode::kCommon, true, [&](GRunLoopTimer&) { ++nTicks; });
    EXPECT_TRUE(Loop().RunUntil([&] { return nTicks >= 3; }, 5000));
    pTimer->Invalidate();
    const int nAfterInvalidate = nTicks;
    Loop().RunOnce(20);
    EXPECT_EQ(nTicks, nAfterInvalidate);
    EXPECT_FALSE(pTimer->IsValid());
}

TEST(GRunLoopTest, OneShotTimerFiresOnce)
{
    int nTicks = 0;
    auto pTimer =
        Loop().ScheduleTimer(0.001, ERunLoopMode::kDefault, false, [&](GRunLoopTimer&) { ++nTicks; });
    EXPECT_TRUE(Loop().RunUntil([&] { return nTicks == 1; }, 5000));
    EXPECT_FALSE(pTimer->IsValid());
}

TEST(GRunLoopTest, MissedTicksAreSkippedNotPiledUp)
{
    int nTicks = 0;
    // Long enough that a busy machine cannot let a second tick fall due between the two passes.
    auto pTimer = Loop().ScheduleTimer(0.100, ERunLoopMode::kCommon, true, [&](GRunLoopTimer&) { ++nTicks; });
    Stall(350ms);
    Loop().RunOnce(0);
    EXPECT_EQ(nTicks, 1);
    Loop().RunOnce(0);
    EXPECT_EQ(nTicks, 1);
    pTimer->Invalidate();
}

TEST(GRunLoopTest, TimersDueTogetherFireInOnePassInTheOrderOfTheirTicks)
{
    // Few and many due at once: every one fires in the same pass, earliest tick first.
    for (const int nTimers : {3, 4, 5, 9})
    {
        std::vector<int> vFired;
        std::vector<std::shared_ptr<GRunLoopTimer>> vTimers;
        // Scheduled latest first, so that only their ticks give the order.
        for (int i = nTimers; i >= 1; --i)
            vTimers.push_back(Loop().ScheduleTimer(0.002 * i, ERunLoopMode::kCommon, false,
                                                   [&vFired, i](GRunLoopTimer&) { vFired.push_back(i); }));
        Stall(20ms + 2ms * nTimers);
        Loop().RunOnce(0);
        std::vector<int> vExpected(static_cast<std::size_t>(nTimers));
        for (int i = 0; i < nTimers; ++i)
            vExpected[static_cast<std::size_t>(i)] = i + 1;
        EXPECT_EQ(vFired, vExpected) << nTimers << " timers";
    }
}

TEST(GRunLoopTest, ModalRunKeepsCommonModeTimersAndHoldsDefaultModeOnes)
{
    int nCommon = 0;
    int nDefault = 0;
    auto pCommon =
        Loop().ScheduleTimer(0.002, ERunLoopMode::kCommon, true, [&](GRunLoopTimer&) { ++nCommon; });
    auto pDefault =
        Loop().ScheduleTimer(0.002, ERunLoopMode::kDefault, true, [&](GRunLoopTimer&) { ++nDefault; });

    int nDefaultBeforeModal = -1;
    // A modal run as a dialog makes one: ended from inside by a common-mode timer once the other
    // common-mode timer has ticked a few times, however slowly a busy machine lets it tick.
    int nDefaultAtModalEnd = -1;
    auto pCloser = Loop().ScheduleTimer(0.002, ERunLoopMode::kCommon, true,
                                        [&](GRunLoopTimer& closer)
                                        {
                                            if (nCommon < 3 || nDefaultBeforeModal < 0)
                                                return;
                                            EXPECT_TRUE(Loop().IsInModalRun());
                                            nDefaultAtModalEnd = nDefault;
                                            closer.Invalidate();
                                            Loop().StopModal();
                                        });
    Loop().PerformBlock(ERunLoopMode::kCommon,
                        [&]
                        {
                            nDefaultBeforeModal = nDefault;
                            nCommon = 0;
                            Loop().RunModal();
                        });
    EXPECT_TRUE(Loop().RunUntil([&] { return nDefaultBeforeModal >= 0 && !pCloser->IsValid(); }, 5000));
    EXPECT_GE(nCommon, 3);
    EXPECT_EQ(nDefaultAtModalEnd, nDefaultBeforeModal);
    EXPECT_FALSE(Loop().IsInModalRun());

    const int nDefaultAfterModal = nDefault;
    EXPECT_TRUE(Loop().RunUntil([&] { return nDefault > nDefaultAfterModal; }, 5000));
    pCommon->Invalidate();
    pDefault->Invalidate();
}

TEST(GRunLoopTest, DefaultModeBlockWaitsForTheModalRunToEnd)
{
    bool bDefaultRan = false;
    bool bCommonRan = false;
    Loop().PerformBlock(ERunLoopMode::kDefault, [&] { bDefaultRan = true; });
    Loop().PerformBlock(ERunLoopMode::kCommon, [&] { bCommonRan = true; });
    EXPECT_TRUE(Loop().RunUntil([&] { return bCommonRan; }, 5000, ERunLoopMode::kModal));
    Loop().RunOnce(0, ERunLoopMode::kModal);
    EXPECT_FALSE(bDefaultRan);
    EXPECT_TRUE(Loop().RunUntil([&] { return bDefaultRan; }, 5000));
}

TEST(GRunLoopTest, BlocksFromAWorkerRunOnTheMainThread)
{
    std::atomic<int> nRan{0};
    bool bOnMain = false;
    std::thread worker(
        [&]
        {
            Loop().PerformBlock(ERunLoopMode::kCommon,
                                [&]
                                {
                                    bOnMain = GRunLoop::IsMainThread();
                                    ++nRan;
                                });
        });
    worker.join();
    EXPECT_TRUE(Loop().RunUntil([&] { return nRan == 1; }, 5000));
    EXPECT_TRUE(bOnMain);
}

// Wake-ups are shared by the blocks queued before the loop looks again: none may be lost. Each round
// queues its block only once the loop has run the last one and may be asleep again; a lost wake-up shows
// as a pass that sleeps to its full time-out.
TEST(GRunLoopTest, EveryBlockFromAWorkerWakesTheSleepingLoop)
{
    constexpr int kRounds = 500;
    // Static: a block the loop has not run by the end of the test must not reach a gone frame.
    static std::atomic<int> nRan;
    nRan = 0;
    std::atomic<bool> bGiveUp{false};
    std::thread worker(
        [&]
        {
            for (int n = 0; n < kRounds && !bGiveUp.load(); ++n)
            {
                while (nRan.load() != n && !bGiveUp.load())
                    std::this_thread::yield();
                // Two at once now and then: the second shares the first's wake-up.
                const int nBlocks = n % 7 == 0 ? 2 : 1;
                for (int b = 0; b < nBlocks; ++b)
                    Loop().PerformBlock(ERunLoopMode::kCommon,
                                        [b]
                                        {
                                            if (b == 0)
                                                ++nRan;
                                        });
            }
        });
    bool bSleptThrough = false;
    while (nRan.load() < kRounds && !bSleptThrough)
    {
        const auto start = std::chrono::steady_clock::now();
        Loop().RunOnce(3000);
        bSleptThrough = std::chrono::steady_clock::now() - start >= 2900ms && nRan.load() < kRounds;
    }
    bGiveUp = true;
    worker.join();
    EXPECT_FALSE(bSleptThrough) << "asleep with a block queued after " << nRan.load() << " rounds";
    // The extra blocks of the last rounds run too.
    Loop().RunUntil([] { return false; }, 20);
}

TEST(GRunLoopTest, RunUntilGivesUpAtItsTimeOut)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Loop().RunUntil([] { return false; }, 50));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 40ms);
    EXPECT_LT(elapsed, 2000ms);
}

TEST(GRunLoopTest, ExceptionFromACalloutIsTracedAndTheLoopGoesOn)
{
    StSystemLogRecorder log;
    bool bLaterRan = false;
    Loop().PerformBlock(ERunLoopMode::kCommon, [] { throw std::runtime_error("callout failed"); });
    Loop().PerformBlock(ERunLoopMode::kCommon, [&] { bLaterRan = true; });
    EXPECT_TRUE(Loop().RunUntil([&] { return bLaterRan; }, 5000));
    EXPECT_TRUE(log.Contains("callout failed"));
}

TEST(GRunLoopTest, RunStopsWhenAskedFromACallout)
{
    Loop().PerformBlock(ERunLoopMode::kCommon, [] { Loop().Stop(); });
    Loop().Run();
    SUCCEED();
}

TEST(GRunLoopTest, ATimerOfAnotherThreadsLoopFiresWhenThatThreadRunsIt)
{
    int nTicks = 0;
    bool bFired = false;
    std::thread worker(
        [&]
        {
            GRunLoop& own = GRunLoop::Current();
            EXPECT_NE(&own, &Loop());
            auto pTimer =
                own.ScheduleTimer(0.002, ERunLoopMode::kCommon, true, [&](GRunLoopTimer&) { ++nTicks; });
            bFired = own.RunUntil([&] { return nTicks >= 2; }, 5000);
            pTimer->Invalidate();
        });
    worker.join();
    EXPECT_TRUE(bFired);
}
