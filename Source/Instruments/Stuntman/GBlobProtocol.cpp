/*
 * Builds the command packets for the sensor unit and checks the packets that come back, with one
 * checksum routine for both directions. It keeps no state: the caller owns the buffers and the
 * rolling counter.
 */
#include "Instruments/Stuntman/GBlobProtocol.h"

#include <cstring>

namespace GBlobProtocol
{
const uint8_t kBlobInitCommandPayload[kInitPatternLength] = {0x5A, 0xC3, 0x1E, 0x87, 0x42, 0x99, 0x0D, 0xE4, 0x71, 0x2B,
                                                             0xB6, 0x58, 0xF0, 0x13, 0x6C, 0xA5, 0x3F, 0xD2, 0x84, 0x09};
const uint8_t kBlobInitResponsePayload[kInitPatternLength] = {0xA7, 0x14, 0xE9, 0x5B, 0x30, 0xCE, 0x82, 0x6F, 0x1D, 0xB4,
                                                              0x47, 0xF8, 0x25, 0x9A, 0x63, 0x0C, 0xD1, 0x7E, 0xB3, 0x48};

uint8_t CalculateBlobChecksum(const uint8_t* pBlob)
{
    uint8_t nSum = static_cast<uint8_t>(pBlob[0] + pBlob[1] + pBlob[2]);
    const int32_t nLength = pBlob[1];
    // The loop trusts byte 1, so the buffer must hold that many bytes. Byte 3 is skipped, which
    // gives the same sum before and after the checksum is stored.
    for (int32_t i = 4; i < nLength; ++i)
        nSum = static_cast<uint8_t>(nSum + pBlob[i]);
    return nSum;
}

int32_t BuildCommandBlob(uint8_t nCmd, const uint8_t* pPayload, int32_t nPayloadLength, uint8_t nCounter,
                         uint8_t* pBlob)
{
    if (nCmd == kCmdInit)
    {
        pPayload = kBlobInitCommandPayload;
        nPayloadLength = kInitPatternLength;
    }
    // A null payload counts as empty whatever its length, which makes a blob of 5 bytes.
    if (pPayload == nullptr)
        nPayloadLength = 0;
    // The largest payload, 250 bytes, makes a blob of 255, the most that the length byte can hold.
    if (nPayloadLength < 0 || nPayloadLength > kMaxCommandPayload)
        return 0;
    std::memset(pBlob, 0, kMaxBlobLength);
    const int32_t nLength = nPayloadLength + kCommandHeaderLength;
    pBlob[0] = kTypeCommand;
    pBlob[1] = static_cast<uint8_t>(nLength);
    pBlob[2] = nCounter;
    pBlob[4] = nCmd;
    if (nPayloadLength > 0)
        std::memcpy(pBlob + kCommandHeaderLength, pPayload, static_cast<size_t>(nPayloadLength));
    // Comes last, since the sum covers the header and payload written above.
    pBlob[3] = CalculateBlobChecksum(pBlob);
    return nLength;
}

bool IsInitResponse(const uint8_t* pBytes, uint8_t nExpectedCounter)
{
    // The length is pinned to 26 before the checksum runs, so the sum stays inside the bytes
    // given.
    return (pBytes[0] & kTypeClassMask) == kTypeResponseAlt && pBytes[1] == kInitResponseLength &&
           pBytes[4] == kCmdInit && pBytes[5] == nExpectedCounter &&
           std::memcmp(pBytes + kResponseHeaderLength, kBlobInitResponsePayload, kInitPatternLength) == 0 &&
           CalculateBlobChecksum(pBytes) == pBytes[3];
}

int32_t CountChannelBits(uint8_t nMask)
{
    int32_t n = 0;
    // Each step clears the lowest set bit: 0x15, 0x14, 0x10, 0 counts three.
    for (; nMask != 0; nMask = static_cast<uint8_t>(nMask & (nMask - 1)))
        ++n;
    return n;
}

bool MeasurementBlobFits(const uint8_t* pBlob)
{
    const int32_t nSamples = pBlob[7];
    // Three channels with 10 samples need 8 + 2 * 10 * 3 = 68 bytes.
    return kMeasurementHeaderLength + 2 * nSamples * CountChannelBits(pBlob[6]) <= pBlob[1];
}
} // namespace GBlobProtocol
