#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

// While it lives, operator new refuses every single request above the limit, on every thread, with
// std::bad_alloc, and counts what it refused: a test shows that nothing asked for memory sized by a
// hostile count, rather than only that the program survived asking. The refusing operators and the
// guard's constructor are in StAllocationLimitOperators.h, which one source file of the test executable
// includes: an executable without them does not link.
class StAllocationLimit
{
public:
    explicit StAllocationLimit(std::size_t nBytes);
    ~StAllocationLimit() { s_nLimit.store(kNoLimit); }
    StAllocationLimit(const StAllocationLimit&) = delete;
    StAllocationLimit& operator=(const StAllocationLimit&) = delete;

    // Requests refused since the limit was set, and the largest of them.
    static uint64_t Refused() { return s_nRefused.load(); }
    static std::size_t LargestRefused() { return s_nLargestRefused.load(); }

    // The operators' side: whether a request of the size may be served.
    static bool Allows(std::size_t nBytes)
    {
        if (nBytes <= s_nLimit.load(std::memory_order_relaxed))
            return true;
        s_nRefused.fetch_add(1);
        for (std::size_t nLargest = s_nLargestRefused.load();
             nBytes > nLargest && !s_nLargestRefused.compare_exchange_weak(nLargest, nBytes);)
        {
        }
        return false;
    }

private:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    static inline std::atomic<std::size_t> s_nLimit{kNoLimit};
    static inline std::atomic<uint64_t> s_nRefused{0};
    static inline std::atomic<std::size_t> s_nLargestRefused{0};
};

// One GiB: more than any unit of these families holds, far less than a hostile count asks.
inline constexpr std::size_t kAllocationLimitOneGiB = std::size_t{1} << 30;
