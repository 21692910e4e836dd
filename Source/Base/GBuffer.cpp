#include "Base/GBuffer.h"

#include "Base/GUtils.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace
{
constexpr uint64_t kSmallestReserve = 256;
constexpr uint64_t kLargestStepReserve = uint64_t(1) << 31;
} // namespace

GBuffer::GBuffer(uint64_t nReserve)
{
    if (nReserve > 0)
        GrowReserveTo(nReserve);
}

GBuffer::GBuffer(const void* pBytes, uint64_t nCount)
{
    Assign(pBytes, nCount);
}

GBuffer::GBuffer(const GBuffer& other) : GBuffer(other.m_pData, other.m_nLength)
{
}

GBuffer& GBuffer::operator=(const GBuffer& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

GBuffer::~GBuffer()
{
    std::free(m_pData);
}

uint64_t GBuffer::NextBestSize(uint64_t n) const
{
    if (n > kLargestStepReserve)
        return n;
    uint64_t size = kSmallestReserve;
    while (size < n)
        size *= 2;
    return size;
}

void GBuffer::GrowReserveTo(uint64_t n)
{
    if (m_nCapacity >= n)
        return;
    const uint64_t size = NextBestSize(n);
    void* pGrown = std::realloc(m_pData, static_cast<size_t>(size));
    GUtils::AssertPreamble(pGrown != nullptr, __FILE__, __func__, __LINE__,
                           cppstring(L"GBuffer out of memory"));
    if (pGrown == nullptr)
        throw std::bad_alloc();
    m_pData = static_cast<unsigned char*>(pGrown);
    m_nCapacity = size;
}

void GBuffer::Assign(const void* pBytes, uint64_t nCount)
{
    if (pBytes == nullptr)
        nCount = 0;
    GrowReserveTo(nCount);
    // memmove: the source may lie inside this buffer.
    if (nCount > 0)
        std::memmove(m_pData, pBytes, static_cast<size_t>(nCount));
    m_nLength = nCount;
}

void GBuffer::Assign(const GBuffer& other)
{
    if (this != &other)
        Assign(other.m_pData, other.m_nLength);
}

void GBuffer::Append(const void* pBytes, uint64_t nCount)
{
    if (pBytes == nullptr || nCount == 0)
        return;
    const bool bLengthFits = nCount <= std::numeric_limits<uint64_t>::max() - m_nLength;
    GUtils::AssertPreamble(bLengthFits, __FILE__, __func__, __LINE__, cppstring(L"GBuffer length overflow"));
    if (!bLengthFits)
        return;

    // Growing may move the block, so a source inside this buffer is found again by its offset.
    const unsigned char* pSource = static_cast<const unsigned char*>(pBytes);
    const bool bInside = m_pData != nullptr && pSource >= m_pData && pSource < m_pData + m_nCapacity;
    const uint64_t nOffset = bInside ? static_cast<uint64_t>(pSource - m_pData) : 0;
    GrowReserveTo(m_nLength + nCount);
    if (bInside)
        pSource = m_pData + nOffset;
    std::memmove(m_pData + m_nLength, pSource, static_cast<size_t>(nCount));
    m_nLength += nCount;
}

void GBuffer::Append(const GBuffer& other)
{
    Append(other.m_pData, other.m_nLength);
}

GBuffer& GBuffer::operator+=(const GBuffer& other)
{
    if (this != &other)
        Append(other);
    return *this;
}

void GBuffer::Clear()
{
    m_nLength = 0;
}

void GBuffer::Reset()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_nLength = 0;
    m_nCapacity = 0;
}

void GBuffer::CopyBuffer(unsigned char** ppDestination, uint64_t nCount) const
{
    if (ppDestination == nullptr || *ppDestination == nullptr || nCount == 0)
        return;
    const bool bInRange = nCount <= m_nLength;
    GUtils::AssertPreamble(bInRange, __FILE__, __func__, __LINE__,
                           cppstring(L"GBuffer copy beyond its length"));
    if (!bInRange)
        nCount = m_nLength;
    if (nCount > 0)
        std::memcpy(*ppDestination, m_pData, static_cast<size_t>(nCount));
}

bool GBuffer::operator==(const GBuffer& other) const
{
    if (m_nLength != other.m_nLength)
        return false;
    return m_nLength == 0 || std::memcmp(m_pData, other.m_pData, static_cast<size_t>(m_nLength)) == 0;
}
