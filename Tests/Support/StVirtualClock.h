#pragma once

#include "Platform/Time/GClock.h"

#include <atomic>
#include <cstdint>

// Virtual time for the main thread while the object lives: the run loop's timers, the time stamps and the
// wall time stand still until AdvanceBy moves them, and a sleep of the main thread moves the clock instead
// of blocking. Timers scheduled before keep their distance to the next tick. Workers' sleeps and mutex
// time-outs stay on real time.
class StVirtualClock final : public GClock
{
public:
    // The 32-bit time stamp starts at that value (just below its wrap, when a test wants one).
    explicit StVirtualClock(uint32_t nStartStampMs = 1000000);
    ~StVirtualClock() override;
    StVirtualClock(const StVirtualClock&) = delete;
    StVirtualClock& operator=(const StVirtualClock&) = delete;

    // Moves time on, firing the main loop's due timers in order at their own times and delivering the
    // blocks and posted messages that come due on the way.
    void AdvanceBy(int64_t nMilliseconds);
    // Runs what is due now without moving the clock.
    void RunDue();

    int64_t MonotonicMicroseconds() override { return m_nNowUs; }
    int64_t WallSeconds() override;
    bool SleepOnMainThread(uint64_t nMilliseconds) override;

private:
    // Workers may read the time stamp while the main thread moves it.
    std::atomic<int64_t> m_nNowUs;
    int64_t m_nStartUs;
    int64_t m_nStartWallSeconds;
};
