#pragma once

#include <cstdint>

// The one clock that the run loop's timers, the time stamps and the wall time read. The real clocks
// serve unless a test puts a virtual clock in place; worker threads' sleeps and mutex time-outs always
// stay on real time.
class GClock
{
public:
    virtual ~GClock() = default;

    // The event clock in microseconds; it never jumps.
    virtual int64_t MonotonicMicroseconds() = 0;
    // Seconds since the epoch.
    virtual int64_t WallSeconds() = 0;
    // A sleep of the main thread: true when the clock took it (a virtual clock moves on instead of blocking).
    virtual bool SleepOnMainThread(uint64_t nMilliseconds) = 0;

    // The clock in place; the real one by default.
    static GClock& Current();
    // Puts a clock in place; null puts the real one back. On the main thread, while no worker reads it.
    static void Install(GClock* pClock);
    static int64_t NowMicroseconds() { return Current().MonotonicMicroseconds(); }
};
