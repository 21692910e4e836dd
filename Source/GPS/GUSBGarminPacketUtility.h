#pragma once

#include "Base/GBuffer.h"

#include <cstdint>

struct GarminGPSPacket;

// A Garmin USB packet: a 12-byte header (type, three zero bytes, the 16-bit packet ID, two zero bytes, the
// 32-bit data size, all little-endian) followed by the data.
class GUSBGarminPacketUtility
{
public:
    static constexpr uint32_t kHeaderSize = 12;
    static constexpr uint8_t kTypeUSBProtocolLayer = 0;
    static constexpr uint8_t kTypeApplicationLayer = 20;

    GUSBGarminPacketUtility(uint8_t nType, uint16_t nPacketID, uint32_t nDataLength, const void* pData);
    // From a received image: its header, and without bHeaderOnly the data its size field names.
    GUSBGarminPacketUtility(const void* pImage, bool bHeaderOnly);

    void SetPacketType(uint8_t nType);
    void SetPacketID(uint16_t nPacketID);
    void AppendPacketData(const void* pBytes, uint32_t nCount);
    void ClearPacketData();

    uint8_t GetPacketType() const;
    uint16_t GetPacketID() const;
    uint32_t GetPacketDataLength() const;
    const uint8_t* GetPacketData() const;
    uint32_t GetTotalSize() const;
    // Whether the reserved bytes are zero and the type is one of the two layers'.
    bool IsHeaderPlausible() const;

    // A new block with header and data, freed by the caller with delete[].
    uint8_t* BuildNewPacket() const;
    // False, and the packet untouched, when the data does not fit its data area.
    bool BuildCorePacket(GarminGPSPacket* pPacket) const;

private:
    void WriteSize();

    GBuffer m_Buffer;
};
