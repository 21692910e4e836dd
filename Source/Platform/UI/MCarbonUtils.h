#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// Four-character codes (menu commands, toolbar items) and their 32-bit numbers, the first character in
// the most significant byte.
class MCarbonUtils
{
public:
    MCarbonUtils() = delete;

    // Four characters not all decimal digits pack their low bytes; any other text (four digits included)
    // is read as a decimal number, 0 when it is none.
    static int32_t ConvertCharCodeToInt(const cppstring& sCode);
    // The four bytes, most significant first, each as a signed 8-bit character: bytes from 0x80 on give
    // negative characters whose low 8 bits are the byte.
    static cppstring ConvertIntToCharCode(int32_t nCode);
};
