#pragma once

// The global operators new and delete of a test executable that sets allocation limits (StAllocationLimit):
// include this in exactly one of its source files. They allocate with malloc, which the sanitizers still
// watch, and refuse what the limit does not allow as the standard operators refuse what cannot be had.
#include "Support/StAllocationLimit.h"

#include <cstdlib>
#include <new>

namespace
{
void* LimitedAllocation(std::size_t nBytes)
{
    if (!StAllocationLimit::Allows(nBytes))
        throw std::bad_alloc();
    if (void* p = std::malloc(nBytes == 0 ? 1 : nBytes))
        return p;
    throw std::bad_alloc();
}

void* LimitedAllocation(std::size_t nBytes, const std::nothrow_t&) noexcept
{
    if (!StAllocationLimit::Allows(nBytes))
        return nullptr;
    return std::malloc(nBytes == 0 ? 1 : nBytes);
}
} // namespace

StAllocationLimit::StAllocationLimit(std::size_t nBytes)
{
    s_nRefused.store(0);
    s_nLargestRefused.store(0);
    s_nLimit.store(nBytes);
}

void* operator new(std::size_t nBytes)
{
    return LimitedAllocation(nBytes);
}
void* operator new[](std::size_t nBytes)
{
    return LimitedAllocation(nBytes);
}
void* operator new(std::size_t nBytes, const std::nothrow_t& tag) noexcept
{
    return LimitedAllocation(nBytes, tag);
}
void* operator new[](std::size_t nBytes, const std::nothrow_t& tag) noexcept
{
    return LimitedAllocation(nBytes, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
