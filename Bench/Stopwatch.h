// Seconds that one call takes, for benchmarks that time two things in the same loop, and the
// fastest of several calls, which other work on the machine disturbs least; and the clocks that the
// benchmarks of a whole program's share of the processor read.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

inline double CpuSeconds(clockid_t eClock)
{
    timespec t{};
    clock_gettime(eClock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class F> double SecondsOf(F&& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct Fastest
{
    double seconds = std::numeric_limits<double>::infinity();

    template <class F> void time(F&& f) { seconds = std::min(seconds, SecondsOf(f)); }
    double ms() const { return 1000 * seconds; }
};
