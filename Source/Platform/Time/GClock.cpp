/*
 * Holds the process-wide clock pointer, which starts at the real clock and can be swapped by
 * Install.
 */
#include "Platform/Time/GClock.h"

#include <glib.h>

#include <atomic>
#include <chrono>

namespace
{
class GRealClock final : public GClock
{
public:
    int64_t MonotonicMicroseconds() override { return g_get_monotonic_time(); }
    int64_t WallSeconds() override
    {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // False leaves the sleeping to the caller.
    bool SleepOnMainThread(uint64_t) override { return false; }
};

GRealClock gRealClock;
std::atomic<GClock*> gpClock{&gRealClock};
} // namespace

GClock& GClock::Current()
{
    return *gpClock.load(std::memory_order_acquire);
}

void GClock::Install(GClock* pClock)
{
    // The release store pairs with the acquire load in Current, so a reader of the pointer also
    // sees the clock fully built. The caller keeps ownership.
    gpClock.store(pClock != nullptr ? pClock : &gRealClock, std::memory_order_release);
}
