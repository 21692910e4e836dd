// Seconds that one call takes, for benchmarks that time two things in the same loop.
#pragma once

#include <chrono>

template <class F> double SecondsOf(F&& f)
{
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}
