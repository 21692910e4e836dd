#pragma once

#include "Base/GUtils.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// For a loop over many values: a second version, twice as wide, chosen at start where the processor has
// AVX2. Not under ThreadSanitizer, which instruments the version chooser, and that runs before it is up;
// not with Clang, whose clones of a member defined apart from its declaration are never resolved.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define TALLYSCOPE_AVX2_VERSION
#else
#define TALLYSCOPE_AVX2_VERSION [[gnu::target_clones("avx2", "default")]]
#endif

// Tests on a double's bits whose answer is the top bit of a word, for loops over many values: OR-ing
// the words vectorizes at baseline x86-64, which cannot gather double comparisons into one flag.
class GRealMarks
{
public:
    GRealMarks() = delete;

    // Clear for a value GUtils::RestrictReal gives back as it is and that is not NaN: a zero, or a
    // magnitude from kRealMin to kRealMax. The magnitudes' bit patterns order as the magnitudes do, and
    // each difference below lies within 2^63, so its top bit is the borrow.
    static uint64_t NotPlainReal(double x)
    {
        const uint64_t nMagnitude = std::bit_cast<uint64_t>(x) & ~(uint64_t{1} << 63);
        const uint64_t nAboveMax = std::bit_cast<uint64_t>(GUtils::kRealMax) - nMagnitude;
        const uint64_t nBelowMin = nMagnitude - std::bit_cast<uint64_t>(GUtils::kRealMin);
        // The top bit of ~(m - 1) is set unless m is 0.
        return nAboveMax | (nBelowMin & ~(nMagnitude - 1));
    }
    // Clear for a difference above zero: neither its sign bit nor all its bits clear.
    static uint64_t NotAboveZero(double fDifference)
    {
        const uint64_t nBits = std::bit_cast<uint64_t>(fDifference);
        return nBits | (nBits - 1);
    }
    static bool IsMarked(uint64_t nMarks) { return (nMarks >> 63) != 0; }

    // NotPlainReal of every value, OR-ed.
    static uint64_t NotPlainReals(const double* pValues, std::size_t nCount);
};
