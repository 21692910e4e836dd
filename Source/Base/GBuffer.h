#pragma once

#include <cstdint>

// A growable block of bytes for assembling packets and collecting replies. Not thread-safe.
class GBuffer
{
public:
    explicit GBuffer(uint64_t nReserve = 0);
    GBuffer(const void* pBytes, uint64_t nCount);
    GBuffer(const GBuffer& other);
    GBuffer& operator=(const GBuffer& other);
    virtual ~GBuffer();

    void GrowReserveTo(uint64_t n);
    virtual uint64_t NextBestSize(uint64_t n) const;

    void Assign(const void* pBytes, uint64_t nCount);
    void Assign(const GBuffer& other);
    void Append(const void* pBytes, uint64_t nCount);
    void Append(const GBuffer& other);
    GBuffer& operator+=(const GBuffer& other);

    void Clear();
    void Reset();

    // Copies nCount bytes from the start into *ppDestination.
    void CopyBuffer(unsigned char** ppDestination, uint64_t nCount) const;

    bool operator==(const GBuffer& other) const;
    bool operator!=(const GBuffer& other) const { return !(*this == other); }

    uint64_t GetLength() const { return m_nLength; }
    uint64_t GetCapacity() const { return m_nCapacity; }
    unsigned char* GetData() { return m_pData; }
    const unsigned char* GetData() const { return m_pData; }

private:
    uint64_t m_nLength = 0;
    uint64_t m_nCapacity = 0;
    unsigned char* m_pData = nullptr;
};
