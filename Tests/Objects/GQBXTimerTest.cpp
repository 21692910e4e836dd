/*
 * Drives two kinds of timer through the main run loop: GQBXTimer sends a message and a data
 * pointer to a target object, and GQBXSimpleTimer calls a client with itself and its user data.
 * The tests start a timer, then pump the loop with RunUntil until enough ticks are recorded or the
 * time limit ends the wait. GQBXTimer must be initialized before it starts, while the simple timer
 * gets its client at construction and its interval at the start. Both hold a platform timer while
 * running, which the tests read to check restarts and fire counts.
 */
#include "Objects/GQBXTimer.h"
#include "Base/GQBXSimpleTimer.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Objects/GStdObject.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
// Differs from a new timer's default message, 55, so receiving it shows that Initialize set it.
constexpr GMsg::EMessage kTickMessage = static_cast<GMsg::EMessage>(1234);

// Entry i of both vectors comes from the same tick. The main-thread flag is and-ed with its old
// value, so one delivery on another thread leaves it false for good.
class TickTarget : public GStdObject
{
public:
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vMessages.push_back(eMessage);
        m_vData.push_back(pData);
        m_bOnMainThread = m_bOnMainThread && GRunLoop::IsMainThread();
        // The tick is recorded before the throw, so tests can count ticks whose delivery failed.
        if (m_bThrow)
            throw std::runtime_error("target failed");
        return 0;
    }
    std::vector<GMsg::EMessage> m_vMessages;
    std::vector<void*> m_vData;
    bool m_bOnMainThread = true;
    bool m_bThrow = false;
};

class TickClient : public GQBXSimpleTimerClient
{
public:
    void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) override
    {
        m_pLastTimer = pTimer;
        m_pLastUserData = pUserData;
        ++m_nTicks;
    }
    GQBXSimpleTimer* m_pLastTimer = nullptr;
    void* m_pLastUserData = nullptr;
    int m_nTicks = 0;
};

GRunLoop& Loop()
{
    return GRunLoop::Main();
}
} // namespace

class GQBXTimerTest : public TallyscopeTest
{
};

TEST_F(GQBXTimerTest, NewTimerHoldsItsDefaults)
{
    GQBXTimer timer;
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateConstructed);
    EXPECT_EQ(timer.m_eMessage, static_cast<GMsg::EMessage>(55));
    EXPECT_EQ(timer.m_pTarget, nullptr);
    EXPECT_EQ(timer.m_nInterval, 0);
    EXPECT_EQ(timer.m_pPlatformTimer, nullptr);
}

TEST_F(GQBXTimerTest, TicksSendTheMessageAndDataOnTheMainLoop)
{
    TickTarget target;
    int nData = 0;
    GQBXTimer timer;
    timer.Initialize(5, &target, kTickMessage, &nData);
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateInitialized);
    timer.OSStartTimer();
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateRunning);
    // Waiting for two ticks shows that the timer repeats; one tick would also come from a one-shot
    // timer.
    EXPECT_TRUE(Loop().RunUntil([&] { return target.m_vMessages.size() >= 2; }, 5000));
    EXPECT_EQ(target.m_vMessages[0], kTickMessage);
    EXPECT_EQ(target.m_vData[0], &nData);
    EXPECT_TRUE(target.m_bOnMainThread);
}

TEST_F(GQBXTimerTest, StartingTwiceKeepsOnePlatformTimer)
{
    TickTarget target;
    GQBXTimer timer;
    timer.Initialize(5, &target, kTickMessage, nullptr);
    timer.OSStartTimer();
    const auto pFirst = timer.m_pPlatformTimer;
    timer.OSStartTimer();
    EXPECT_EQ(timer.m_pPlatformTimer, pFirst);
}

TEST_F(GQBXTimerTest, StartAndStopBeforeInitializeDoNothing)
{
    GQBXTimer timer;
    timer.OSStopTimer();
    timer.OSStartTimer();
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateConstructed);
    EXPECT_EQ(timer.m_pPlatformTimer, nullptr);
}

TEST_F(GQBXTimerTest, NullTargetTicksSilently)
{
    GQBXTimer timer;
    timer.Initialize(2, nullptr, kTickMessage, nullptr);
    timer.OSStartTimer();
    ASSERT_TRUE(Loop().RunUntil([&] { return timer.m_pPlatformTimer->GetFireCount() >= 2; }, 5000));
}

TEST_F(GQBXTimerTest, StopAndStartAgainKeepsTheSettings)
{
    TickTarget target;
    int nData = 0;
    GQBXTimer timer;
    timer.Initialize(5, &target, kTickMessage, &nData);
    timer.OSStartTimer();
    ASSERT_TRUE(Loop().RunUntil([&] { return !target.m_vMessages.empty(); }, 5000));
    timer.OSStopTimer();
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateInitialized);
    EXPECT_EQ(timer.m_pPlatformTimer, nullptr);
    // Counted after the stop, so that a tick arriving in the next loop run would raise the size
    // above it.
    const std::size_t nStopped = target.m_vMessages.size();
    Loop().RunOnce(20);
    EXPECT_EQ(target.m_vMessages.size(), nStopped);

    timer.OSStartTimer();
    // Ticks from before the stop are still in the vector, so only a size above nStopped proves a
    // new one.
    ASSERT_TRUE(Loop().RunUntil([&] { return target.m_vMessages.size() > nStopped; }, 5000));
    EXPECT_EQ(target.m_vMessages.back(), kTickMessage);
    EXPECT_EQ(target.m_vData.back(), &nData);
    EXPECT_EQ(timer.m_nInterval, 5);
}

TEST_F(GQBXTimerTest, InitializingARunningTimerStopsItsTicksUntilStartedAgain)
{
    TickTarget first;
    TickTarget second;
    GQBXTimer timer;
    timer.Initialize(2, &first, kTickMessage, nullptr);
    timer.OSStartTimer();
    ASSERT_TRUE(Loop().RunUntil([&] { return !first.m_vMessages.empty(); }, 5000));
    const auto pOld = timer.m_pPlatformTimer;

    // Left running, the old platform timer would keep ticking after the next start and past the timer's end.
    timer.Initialize(2, &second, kTickMessage, nullptr);
    EXPECT_EQ(timer.m_nState, GQBXTimer::kStateInitialized);
    EXPECT_FALSE(pOld->IsValid());
    // This wait is meant to time out: Initialize stores the new target but does not start the
    // timer.
    EXPECT_FALSE(Loop().RunUntil([&] { return !second.m_vMessages.empty(); }, 30));

    timer.OSStartTimer();
    ASSERT_TRUE(Loop().RunUntil([&] { return !second.m_vMessages.empty(); }, 5000));
    // A fire of the old timer delivered to the second target would make its count exceed the first
    // target's messages.
    EXPECT_EQ(pOld->GetFireCount(), first.m_vMessages.size());
}

TEST_F(GQBXTimerTest, DestroyingTheTimerEndsItsTicks)
{
    TickTarget target;
    {
        // The timer lives in an inner scope so that the target outlives it and could still record
        // a stray tick.
        GQBXTimer timer;
        timer.Initialize(2, &target, kTickMessage, nullptr);
        timer.OSStartTimer();
        ASSERT_TRUE(Loop().RunUntil([&] { return !target.m_vMessages.empty(); }, 5000));
    }
    const std::size_t nAtDestruction = target.m_vMessages.size();
    Loop().RunOnce(20);
    EXPECT_EQ(target.m_vMessages.size(), nAtDestruction);
}

TEST_F(GQBXTimerTest, ExceptionInTheTargetIsTracedAndTheTimerGoesOn)
{
    StSystemLogRecorder log;
    TickTarget target;
    target.m_bThrow = true;
    GQBXTimer timer;
    timer.Initialize(2, &target, kTickMessage, nullptr);
    timer.OSStartTimer();
    // The second tick comes after the first has thrown, so reaching two proves the timer survived.
    EXPECT_TRUE(Loop().RunUntil([&] { return target.m_vMessages.size() >= 2; }, 5000));
    const std::string sText = GTextUtils::ConvertUTF16WideStringToUTF8String(
        QBXResourceStrings::StringValueForKey(L"IDSX_UNHANDLED_EXCEPTION"));
    EXPECT_GE(log.Count(sText), 2u);
}

TEST_F(GQBXTimerTest, TimersKeepTickingDuringAModalRun)
{
    TickTarget target;
    TickClient client;
    GQBXTimer timer;
    timer.Initialize(2, &target, kTickMessage, nullptr);
    timer.OSStartTimer();
    GQBXSimpleTimer simple(&client);
    simple.OSStart(2);
    // Both timers must also be served in the modal loop mode, so the condition needs two ticks
    // from each.
    EXPECT_TRUE(Loop().RunUntil([&] { return target.m_vMessages.size() >= 2 && client.m_nTicks >= 2; }, 5000,
                                ERunLoopMode::kModal));
}

TEST_F(GQBXTimerTest, SimpleTimerCallsItsClientWithTheUserData)
{
    TickClient client;
    int nData = 0;
    GQBXSimpleTimer timer(&client);
    EXPECT_EQ(timer.m_pUserData, nullptr);
    timer.m_pUserData = &nData;
    timer.OSStart(2);
    ASSERT_TRUE(Loop().RunUntil([&] { return client.m_nTicks >= 2; }, 5000));
    EXPECT_EQ(client.m_pLastTimer, &timer);
    EXPECT_EQ(client.m_pLastUserData, &nData);
}

TEST_F(GQBXTimerTest, SimpleTimerSecondStartIsIgnoredUntilStopped)
{
    TickClient client;
    GQBXSimpleTimer timer(&client);
    timer.OSStart(5);
    const auto pFirst = timer.m_pPlatformTimer;
    timer.OSStart(1);
    EXPECT_EQ(timer.m_pPlatformTimer, pFirst);
    // The ignored start asked for 1, which would give 1000 microseconds; 5000 comes from the first
    // start's 5.
    EXPECT_EQ(pFirst->GetIntervalUs(), 5000);
    timer.OSStop();
    EXPECT_FALSE(timer.IsRunning());
    timer.OSStop();
    timer.OSStart(1);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_NE(timer.m_pPlatformTimer, pFirst);
}

TEST_F(GQBXTimerTest, SimpleTimerWithoutClientTicksSilently)
{
    GQBXSimpleTimer timer(nullptr);
    timer.OSStart(2);
    ASSERT_TRUE(Loop().RunUntil([&] { return timer.m_pPlatformTimer->GetFireCount() >= 2; }, 5000));
}

namespace
{
class ThrowingClient : public GQBXSimpleTimerClient
{
public:
    void TimerFired(GQBXSimpleTimer*, void*) override { throw std::runtime_error("client failed"); }
};
} // namespace

// The death test runs its block in a child process, which must exit with code 1. The loop's
// condition is never true, so without that exit the block would return after the time limit and
// the test would fail. GQBXTimer differs here: it traces a target's exception and keeps ticking.
TEST_F(GQBXTimerTest, ExceptionInASimpleTimersClientIsFatal)
{
    EXPECT_EXIT(
        {
            ThrowingClient client;
            GQBXSimpleTimer timer(&client);
            timer.OSStart(1);
            Loop().RunUntil([] { return false; }, 5000);
        },
        testing::ExitedWithCode(1), "");
}
