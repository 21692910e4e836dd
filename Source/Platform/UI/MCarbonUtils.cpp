/*
 * Converts between four-character codes and 32-bit numbers by shifting one byte per character.
 */
#include "Platform/UI/MCarbonUtils.h"

#include "Base/GTextUtils.h"

namespace
{
bool IsDigitByte(wchar_t c)
{
    const auto nByte = static_cast<uint32_t>(c) & 0xFF;
    return nByte >= '0' && nByte <= '9';
}
} // namespace

int32_t MCarbonUtils::ConvertCharCodeToInt(const cppstring& sCode)
{
    // "1234" is all digits and so gives the number 1234, while "abcd" packs to 0x61626364.
    if (sCode.size() == 4 &&
        !(IsDigitByte(sCode[0]) && IsDigitByte(sCode[1]) && IsDigitByte(sCode[2]) && IsDigitByte(sCode[3])))
    {
        uint32_t nCode = 0;
        for (const wchar_t c : sCode)
            nCode = (nCode << 8) | (static_cast<uint32_t>(c) & 0xFF);
        return static_cast<int32_t>(nCode);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(GTextUtils::CPPStringToLong(sCode)));
}

cppstring MCarbonUtils::ConvertIntToCharCode(int32_t nCode)
{
    const auto nBits = static_cast<uint32_t>(nCode);
    cppstring sCode;
    // The signed cast turns byte 0xE9 into -23; masking with 0xFF when packing restores 0xE9.
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        sCode.push_back(static_cast<wchar_t>(static_cast<int8_t>((nBits >> nShift) & 0xFF)));
    return sCode;
}
