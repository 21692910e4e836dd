/*
 * Converts numbers between the host's form and single bytes, lowest byte first, and adapts values
 * read in Intel or Mac byte order. The float conversions reuse the int ones by carrying the bit
 * pattern in an int32_t, so no numeric conversion takes place. The byte conversions return false
 * on a null pointer and then write nothing.
 */
#include "Base/GUtils.h"

#include <bit>
#include <cstring>

// Devices and files keep their numbers little-endian; the bits are moved with shifts and memcpy, so the
// host's byte order and the alignment of the bytes play no part.

bool GUtils::OSConvertShortToBytes(int16_t nValue, uint8_t* pB0, uint8_t* pB1)
{
    if (pB0 == nullptr || pB1 == nullptr)
        return false;
    // Going through the unsigned type makes the shifts plain bit moves: -2 becomes 0xFFFE, so pB0
    // gets 0xFE and pB1 gets 0xFF.
    const auto nBits = static_cast<uint16_t>(nValue);
    *pB0 = static_cast<uint8_t>(nBits & 0xFF);
    *pB1 = static_cast<uint8_t>(nBits >> 8);
    return true;
}

bool GUtils::OSConvertBytesToShort(char b0, char b1, int16_t* pValue)
{
    if (pValue == nullptr)
        return false;
    // Each char goes through uint8_t first, because a signed char of 0x80 would otherwise widen to
    // 0xFF80 and overwrite the high byte.
    const auto nBits = static_cast<uint16_t>(static_cast<uint8_t>(b0) |
                                             (static_cast<uint16_t>(static_cast<uint8_t>(b1)) << 8));
    std::memcpy(pValue, &nBits, sizeof(nBits));
    return true;
}

bool GUtils::OSConvertIntToBytes(int32_t nValue, uint8_t* pB0, uint8_t* pB1, uint8_t* pB2, uint8_t* pB3)
{
    if (pB0 == nullptr || pB1 == nullptr || pB2 == nullptr || pB3 == nullptr)
        return false;
    // 0x12345678 is written as 0x78, 0x56, 0x34, 0x12.
    const auto nBits = static_cast<uint32_t>(nValue);
    *pB0 = static_cast<uint8_t>(nBits & 0xFF);
    *pB1 = static_cast<uint8_t>((nBits >> 8) & 0xFF);
    *pB2 = static_cast<uint8_t>((nBits >> 16) & 0xFF);
    *pB3 = static_cast<uint8_t>(nBits >> 24);
    return true;
}

bool GUtils::OSConvertBytesToInt(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, int32_t* pValue)
{
    if (pValue == nullptr)
        return false;
    const uint32_t nBits = static_cast<uint32_t>(b0) | (static_cast<uint32_t>(b1) << 8) |
                           (static_cast<uint32_t>(b2) << 16) | (static_cast<uint32_t>(b3) << 24);
    std::memcpy(pValue, &nBits, sizeof(nBits));
    return true;
}

bool GUtils::OSConvertFloatToBytes(float fValue, uint8_t* pB0, uint8_t* pB1, uint8_t* pB2, uint8_t* pB3)
{
    static_assert(sizeof(float) == sizeof(int32_t));
    int32_t nBits = 0;
    std::memcpy(&nBits, &fValue, sizeof(fValue));
    // The pointers are checked there. 1.0f has the bits 0x3F800000 and gives 0x00, 0x00, 0x80,
    // 0x3F.
    return OSConvertIntToBytes(nBits, pB0, pB1, pB2, pB3);
}

bool GUtils::OSConvertBytesToFloat(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, float* pValue)
{
    if (pValue == nullptr)
        return false;
    int32_t nBits = 0;
    OSConvertBytesToInt(b0, b1, b2, b3, &nBits);
    std::memcpy(pValue, &nBits, sizeof(nBits));
    return true;
}

// Intel's byte order is this platform's.
static_assert(std::endian::native == std::endian::little);

int32_t GUtils::OSConvertIntelIntToPlatformInt(int32_t nValue)
{
    return nValue;
}

int16_t GUtils::OSConvertIntelShortToPlatformShort(int16_t nValue)
{
    return nValue;
}

float GUtils::OSConvertIntelFloatToPlatformFloat(float fValue)
{
    return fValue;
}

double GUtils::OSConvertIntelRealToPlatformReal(double fValue)
{
    return fValue;
}

int32_t GUtils::OSConvertMacIntToPlatformInt(int32_t nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    // The masks drop the neighbouring bytes that the shifts by 8 bring along: 0x11223344 becomes
    // 0x44332211.
    const uint32_t nReversed =
        (nBits >> 24) | ((nBits >> 8) & 0x0000FF00u) | ((nBits << 8) & 0x00FF0000u) | (nBits << 24);
    return static_cast<int32_t>(nReversed);
}
