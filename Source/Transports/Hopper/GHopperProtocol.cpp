/*
 * Stateless conversions between the family's protocol bytes and the program's values; the pointers
 * are not checked, so callers must pass complete responses.
 */
#include "Transports/Hopper/GHopperProtocol.h"

#include <cstdio>

SHopperLEDBytes HopperLEDBytes(ELEDSettings eSetting)
{
    switch (eSetting)
    {
    case kLEDSettingBlink:
        return {0xC0, 0x10};
    case kLEDSettingOther:
        return {0x40, 0x10};
    case kLEDSettingConnected:
        return {0x80, 0x10};
    default:
        return {0x00, 0x04};
    }
}

ELEDSettings HopperLEDSettingFromColour(uint8_t nColour)
{
    switch (nColour)
    {
    case 0x00:
        return kLEDSettingIdle;
    case 0x40:
        return kLEDSettingOther;
    case 0x80:
        return kLEDSettingConnected;
    // 0xC0 lands here, and so does any colour that HopperLEDBytes does not produce.
    default:
        return kLEDSettingBlink;
    }
}

namespace
{
int BCD(uint8_t n)
{
    return 10 * (n >> 4) + (n & 0x0F);
}
} // namespace

double HopperFirmwareVersion(const uint8_t* pStatus)
{
    // Bytes 1 to 4 of 23, 01, 67, 45 (hex) give 1 + 0.23 + 0.0045 + 0.000067 = 1.234567.
    return BCD(pStatus[2]) + BCD(pStatus[1]) / 100.0 + BCD(pStatus[4]) / 1e4 + BCD(pStatus[3]) / 1e6;
}

cppstring HopperDeviceIDText(const uint8_t* pID)
{
    cppstring sText;
    for (uint32_t i = 0; i < kHopperDeviceIDLength; ++i)
    {
        // Two digits and the terminator.
        wchar_t digits[3] = {};
        std::swprintf(digits, 3, L"%02X", pID[i]);
        sText += digits;
    }
    return sText;
}

int32_t HopperLittleEndian32(const uint8_t* pBytes)
{
    // Widened to unsigned before shifting, so a top byte of 0x80 or more yields a negative result:
    // four 0xFF bytes give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(pBytes[0]) | static_cast<uint32_t>(pBytes[1]) << 8 |
                                static_cast<uint32_t>(pBytes[2]) << 16 |
                                static_cast<uint32_t>(pBytes[3]) << 24);
}
