#include "Base/GCircularBuffer.h"

#include "Base/GPriorityMutex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Holds the buffer's lock, if it has one, for the length of one operation.
class GCircularBuffer::StLock
{
public:
    explicit StLock(GPriorityMutex* pLock) : m_pLock(pLock)
    {
        m_bLocked = m_pLock == nullptr || m_pLock->TryLockMutex(kLockTimeoutMs, &m_savedPriority);
    }
    ~StLock()
    {
        if (m_pLock != nullptr && m_bLocked)
            m_pLock->UnlockMutex(m_savedPriority);
    }
    StLock(const StLock&) = delete;
    StLock& operator=(const StLock&) = delete;

    bool IsLocked() const { return m_bLocked; }

private:
    GPriorityMutex* m_pLock;
    EThreadPriority m_savedPriority{};
    bool m_bLocked = false;
};

GCircularBuffer::GCircularBuffer(int32_t nSize, GPriorityMutex* pLock) : m_pLock(pLock)
{
    // One slot stays free so that a full ring differs from an empty one.
    m_nRingLength = std::clamp<int32_t>(nSize, 0, INT32_MAX - 1) + 1;
    m_pData = new unsigned char[static_cast<size_t>(m_nRingLength)]();
}

GCircularBuffer::~GCircularBuffer()
{
    delete[] m_pData;
}

int32_t GCircularBuffer::HeldBytes() const
{
    return static_cast<int32_t>((int64_t(m_nWriteIndex) - m_nReadIndex + m_nRingLength) % m_nRingLength);
}

void GCircularBuffer::CopyOut(unsigned char* pDestination, int32_t nFrom, int32_t nCount) const
{
    const int32_t nFirst = std::min(nCount, m_nRingLength - nFrom);
    std::memcpy(pDestination, m_pData + nFrom, static_cast<size_t>(nFirst));
    if (nCount > nFirst)
        std::memcpy(pDestination + nFirst, m_pData, static_cast<size_t>(nCount - nFirst));
}

bool GCircularBuffer::AddBytes(const unsigned char* pBytes, int32_t nCount)
{
    if (nCount < 0 || (pBytes == nullptr && nCount > 0))
        return false;
    StLock lock(m_pLock);
    if (!lock.IsLocked())
        return false;

    const int32_t nSize = m_nRingLength - 1;
    const int64_t nHeld = HeldBytes();
    if (nCount == 0)
        return true;
    if (nHeld + nCount < nSize)
    {
        const int32_t nFirst = std::min(nCount, m_nRingLength - m_nWriteIndex);
        std::memcpy(m_pData + m_nWriteIndex, pBytes, static_cast<size_t>(nFirst));
        if (nCount > nFirst)
            std::memcpy(m_pData, pBytes + nFirst, static_cast<size_t>(nCount - nFirst));
        m_nWriteIndex = static_cast<int32_t>((static_cast<int64_t>(m_nWriteIndex) + nCount) % m_nRingLength);
    }
    else
    {
        for (int32_t i = 0; i < nCount; ++i)
        {
            if (nHeld + i >= nSize)
                m_nReadIndex = (m_nReadIndex + 1) % m_nRingLength;
            m_pData[m_nWriteIndex] = pBytes[i];
            m_nWriteIndex = (m_nWriteIndex + 1) % m_nRingLength;
        }
    }
    m_nTotalAdded += static_cast<uint32_t>(nCount);
    return true;
}

int32_t GCircularBuffer::RetrieveBytes(unsigned char* pDestination, int32_t nCount)
{
    if (pDestination == nullptr || nCount < 1)
        return 0;
    StLock lock(m_pLock);
    if (!lock.IsLocked())
        return 0;

    const int32_t n = std::min(nCount, HeldBytes());
    if (n > 0)
    {
        CopyOut(pDestination, m_nReadIndex, n);
        m_nReadIndex = static_cast<int32_t>((int64_t(m_nReadIndex) + n) % m_nRingLength);
    }
    return n;
}

int32_t GCircularBuffer::CopyBytes(unsigned char* pDestination, int32_t nOffset, int32_t nCount) const
{
    if (pDestination == nullptr || nCount < 1 || nOffset < 0)
        return 0;
    StLock lock(m_pLock);
    if (!lock.IsLocked())
        return 0;

    const int32_t nHeld = HeldBytes();
    if (nOffset >= nHeld)
        return 0;
    const int32_t n = std::min(nCount, nHeld - nOffset);
    CopyOut(pDestination, static_cast<int32_t>((int64_t(m_nReadIndex) + nOffset) % m_nRingLength), n);
    return n;
}

int32_t GCircularBuffer::NumBytesAvailable() const
{
    StLock lock(m_pLock);
    return lock.IsLocked() ? HeldBytes() : 0;
}

bool GCircularBuffer::Clear()
{
    StLock lock(m_pLock);
    if (!lock.IsLocked())
        return false;
    m_nReadIndex = 0;
    m_nWriteIndex = 0;
    return true;
}

int32_t GCircularBuffer::GetTotalBytesAdded() const
{
    StLock lock(m_pLock);
    return lock.IsLocked() ? static_cast<int32_t>(m_nTotalAdded) : 0;
}
