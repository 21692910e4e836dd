// Seconds that one call takes, for benchmarks that time two things in the same loop, and the
// fastest of several calls, which other work on the machine disturbs least.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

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
