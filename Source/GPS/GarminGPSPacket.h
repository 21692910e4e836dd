#pragma once

#include <cstdint>

// One Garmin packet in memory: its ID and data.
struct GarminGPSPacket
{
    static constexpr uint64_t kDataAreaSize = 256;

    // A packet with more data than the record holds is damaged, wherever it comes from.
    static constexpr bool Holds(uint64_t nDataLength) { return nDataLength <= kDataAreaSize; }

    uint32_t m_nPacketID = 0;
    uint64_t m_nDataLength = 0;
    uint8_t m_Data[kDataAreaSize] = {};
};
