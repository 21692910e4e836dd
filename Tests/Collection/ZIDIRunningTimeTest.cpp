/*
 * Checks which time a running clock hands back and when it flags the end of a collection. Time
 * grows by the intervals passed in or, after Reset(true), follows a virtual clock that the test
 * advances. An event limit sets the same reached flag as the final time does.
 */
#include "Collection/ZIDIRunningTime.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

namespace
{
class ZIDIRunningTimeTest : public TallyscopeTest
{
};

TEST_F(ZIDIRunningTimeTest, SummedIntervalsReachThenPassTheFinalTime)
{
    ZIDIRunningTime clock;
    clock.SetFinalTime(1.0);
    struct SStep
    {
        double fTime;
        bool bReached;
        bool bPassed;
    };
    for (const SStep& step :
         {SStep{0, false, false}, SStep{0.5, false, false}, SStep{1.0, true, false}, SStep{1.5, true, true}})
    {
        // An interval counts from the next call on, so the first call returns 0, not 0.5. The
        // flags go with the returned time: the third call reaches 1.0 and the fourth passes it.
        EXPECT_EQ(clock.AddTime(0.5), step.fTime);
        EXPECT_EQ(clock.m_bFinalTimeReached, step.bReached) << step.fTime;
        EXPECT_EQ(clock.m_bFinalTimePassed, step.bPassed) << step.fTime;
    }
    EXPECT_EQ(clock.m_nSampleCount, 4u);
    std::vector<double> vIntervals{0.25, 0.25};
    EXPECT_EQ(clock.AddTimes(&vIntervals), 2u);
    EXPECT_EQ(vIntervals, (std::vector<double>{1.75, 2.0}));
}

TEST_F(ZIDIRunningTimeTest, NoFlagsWhileATriggerIsAwaitedOrWithoutAFinalTime)
{
    ZIDIRunningTime clock;
    clock.SetFinalTime(0.5);
    DevUZABrain(true)->m_bWaitingForKeyboardTrigger = true;
    clock.AddTime(1);
    clock.AddTime(1);
    EXPECT_FALSE(clock.m_bFinalTimeReached);
    // The flag sits on the shared brain; left set, it could be what keeps the flags down below,
    // instead of the absent final time.
    DevUZABrain(true)->m_bWaitingForKeyboardTrigger = false;
    ZIDIRunningTime none;
    for (int i = 0; i < 5; ++i)
        none.AddTime(1000);
    EXPECT_FALSE(none.m_bFinalTimeReached);
    EXPECT_FALSE(none.m_bFinalTimePassed);
}

TEST_F(ZIDIRunningTimeTest, InternalClockStopsAtTheFinalTime)
{
    StVirtualClock virtualClock;
    ZIDIRunningTime clock;
    clock.Reset(true);
    clock.SetFinalTime(10);
    virtualClock.AdvanceBy(4000);
    EXPECT_EQ(clock.AddTime(99), 4.0);
    EXPECT_EQ(clock.m_nSampleCount, 0u);
    virtualClock.AdvanceBy(8000);
    clock.UpdateCurrentTimeFromInternalClock();
    // 12 s have gone by, but the time is held at 10 while both flags are set.
    EXPECT_EQ(clock.m_fCurrentTime, 10.0);
    EXPECT_TRUE(clock.m_bFinalTimeReached);
    EXPECT_TRUE(clock.m_bFinalTimePassed);
    virtualClock.AdvanceBy(5000);
    std::vector<double> vIntervals{1};
    EXPECT_EQ(clock.AddTimes(&vIntervals), 0u);
    EXPECT_EQ(clock.m_fCurrentTime, 10.0);
    clock.Restart();
    EXPECT_FALSE(clock.m_bFinalTimeReached);
    EXPECT_EQ(clock.m_fCurrentTime, 10.0) << "a restart keeps the time";
}

TEST_F(ZIDIRunningTimeTest, EventsCountAgainstTheLimit)
{
    ZIDIRunningTime clock;
    clock.m_nEventLimit = 5;
    EXPECT_EQ(clock.AddEvents(3), 3u);
    EXPECT_FALSE(clock.m_bFinalTimeReached);
    // 3 + 4 would make 7, so just the 2 that still fit under 5 are accepted.
    EXPECT_EQ(clock.AddEvents(4), 2u);
    EXPECT_TRUE(clock.m_bFinalTimeReached);
    ZIDIRunningTime unlimited;
    EXPECT_EQ(unlimited.AddEvents(1000000), 1000000u);
    EXPECT_FALSE(unlimited.m_bFinalTimeReached);
}
} // namespace
