#pragma once

#include <cstddef>
#include <cstdint>

// Asks the processor for data that a loop over more than the caches hold reaches nAhead elements on, so
// that the miss overlaps the loop's work. The address is made as an integer: near the end of the data
// it lies past it, where no pointer may point, and fetching any address is harmless.
template <int kForWrite = 0, class T> inline void PrefetchAhead(const T* p, std::size_t nAhead)
{
    __builtin_prefetch(
        reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + nAhead * sizeof(T)), kForWrite);
}
