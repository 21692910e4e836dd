#pragma once

#include <cstdint>

class GPriorityMutex;

// A fixed-size byte ring; when full, the oldest bytes make room for new ones. Shared between
// threads only with a lock, which its owner supplies and keeps.
class GCircularBuffer
{
public:
    explicit GCircularBuffer(int32_t nSize, GPriorityMutex* pLock = nullptr);
    GCircularBuffer(const GCircularBuffer&) = delete;
    GCircularBuffer& operator=(const GCircularBuffer&) = delete;
    virtual ~GCircularBuffer();

    void SetLock(GPriorityMutex* pLock) { m_pLock = pLock; }
    GPriorityMutex* GetLock() const { return m_pLock; }

    bool AddBytes(const unsigned char* pBytes, int32_t nCount);
    int32_t RetrieveBytes(unsigned char* pDestination, int32_t nCount);
    int32_t CopyBytes(unsigned char* pDestination, int32_t nOffset, int32_t nCount) const;
    int32_t NumBytesAvailable() const;
    bool Clear();
    int32_t GetTotalBytesAdded() const;

    static constexpr int64_t kLockTimeoutMs = 2000;

private:
    class StLock;

    int32_t HeldBytes() const;
    void CopyOut(unsigned char* pDestination, int32_t nFrom, int32_t nCount) const;

    GPriorityMutex* m_pLock = nullptr; // not owned
    unsigned char* m_pData = nullptr;
    int32_t m_nReadIndex = 0;
    int32_t m_nWriteIndex = 0;
    int32_t m_nRingLength = 1;
    uint32_t m_nTotalAdded = 0; // wraps modulo 2^32
};
