/*
 * Builds and reads packets in one contiguous buffer, header first and data right behind it.
 * Numbers are put together byte by byte, so the result does not depend on the machine's byte order
 * or on alignment. Each change of the data ends in WriteSize, which takes the size field from the
 * buffer's real length; an object made from a received header instead carries the size its sender
 * wrote.
 */
#include "GPS/GUSBGarminPacketUtility.h"

#include "GPS/GarminGPSPacket.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kIDOffset = 4;
constexpr uint32_t kSizeOffset = 8;

uint32_t ReadLittle(const uint8_t* pBytes, int nCount)
{
    uint32_t nValue = 0;
    // Starts at the highest byte: the hex bytes 34 12 give 0x12 first, then 0x1200 | 0x34 =
    // 0x1234.
    for (int i = nCount - 1; i >= 0; --i)
        nValue = nValue << 8 | pBytes[i];
    return nValue;
}

void WriteLittle(uint8_t* pBytes, uint32_t nValue, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        pBytes[i] = static_cast<uint8_t>(nValue >> (8 * i));
}
} // namespace

GUSBGarminPacketUtility::GUSBGarminPacketUtility(uint8_t nType, uint16_t nPacketID, uint32_t nDataLength,
                                                 const void* pData)
    : m_Buffer(256)
{
    // The zeroed header must be in place before the setters, which write into it at fixed offsets.
    // The zeros also fill the reserved bytes that IsHeaderPlausible checks.
    const uint8_t header[kHeaderSize] = {};
    m_Buffer.Assign(header, kHeaderSize);
    SetPacketType(nType);
    SetPacketID(nPacketID);
    if (pData != nullptr && nDataLength > 0)
        m_Buffer.Append(pData, nDataLength);
    WriteSize();
}

// The image must hold 12 bytes, and without bHeaderOnly also as many data bytes as its size field
// names. The header is stored first because GetPacketDataLength reads that field from the buffer.
GUSBGarminPacketUtility::GUSBGarminPacketUtility(const void* pImage, bool bHeaderOnly) : m_Buffer(256)
{
    m_Buffer.Assign(pImage, kHeaderSize);
    if (!bHeaderOnly)
        m_Buffer.Append(static_cast<const uint8_t*>(pImage) + kHeaderSize, GetPacketDataLength());
}

void GUSBGarminPacketUtility::SetPacketType(uint8_t nType)
{
    m_Buffer.GetData()[0] = nType;
}

void GUSBGarminPacketUtility::SetPacketID(uint16_t nPacketID)
{
    WriteLittle(m_Buffer.GetData() + kIDOffset, nPacketID, 2);
}

void GUSBGarminPacketUtility::AppendPacketData(const void* pBytes, uint32_t nCount)
{
    m_Buffer.Append(pBytes, nCount);
    WriteSize();
}

void GUSBGarminPacketUtility::ClearPacketData()
{
    // Copied out to a second buffer, so Assign does not read from the memory it is replacing.
    GBuffer header(m_Buffer.GetData(), kHeaderSize);
    m_Buffer.Assign(header);
    WriteSize();
}

void GUSBGarminPacketUtility::WriteSize()
{
    WriteLittle(m_Buffer.GetData() + kSizeOffset, static_cast<uint32_t>(m_Buffer.GetLength() - kHeaderSize),
                4);
}

uint8_t GUSBGarminPacketUtility::GetPacketType() const
{
    return m_Buffer.GetData()[0];
}

uint16_t GUSBGarminPacketUtility::GetPacketID() const
{
    return static_cast<uint16_t>(ReadLittle(m_Buffer.GetData() + kIDOffset, 2));
}

uint32_t GUSBGarminPacketUtility::GetPacketDataLength() const
{
    return ReadLittle(m_Buffer.GetData() + kSizeOffset, 4);
}

const uint8_t* GUSBGarminPacketUtility::GetPacketData() const
{
    return m_Buffer.GetData() + kHeaderSize;
}

uint32_t GUSBGarminPacketUtility::GetTotalSize() const
{
    return kHeaderSize + GetPacketDataLength();
}

bool GUSBGarminPacketUtility::IsHeaderPlausible() const
{
    const uint8_t* pHeader = m_Buffer.GetData();
    return (pHeader[0] == kTypeUSBProtocolLayer || pHeader[0] == kTypeApplicationLayer) && pHeader[1] == 0 &&
           pHeader[2] == 0 && pHeader[3] == 0 && pHeader[6] == 0 && pHeader[7] == 0;
}

uint8_t* GUSBGarminPacketUtility::BuildNewPacket() const
{
    const auto nSize = static_cast<size_t>(m_Buffer.GetLength());
    auto* pPacket = new uint8_t[nSize];
    std::memcpy(pPacket, m_Buffer.GetData(), nSize);
    return pPacket;
}

bool GUSBGarminPacketUtility::BuildCorePacket(GarminGPSPacket* pPacket) const
{
    // A header-only object may claim 20 data bytes while its buffer ends after the header; the
    // smaller number, 0, keeps the copy inside the buffer.
    const uint64_t nLength = std::min<uint64_t>(GetPacketDataLength(), m_Buffer.GetLength() - kHeaderSize);
    if (pPacket == nullptr || !GarminGPSPacket::Holds(nLength))
        return false;
    pPacket->m_nPacketID = GetPacketID();
    pPacket->m_nDataLength = nLength;
    std::memcpy(pPacket->m_Data, GetPacketData(), static_cast<size_t>(nLength));
    return true;
}
