/*
 * Holds the table of standard colours and converts colours to and from text. The stream operators
 * form a pair: one writes red, green, blue, a bar, alpha and the colour index in hexadecimal, and
 * the other reads that form as well as a bare red, green and blue. When the index read is the
 * custom one, the reader looks the components up in the table to find a matching standard colour.
 */
#include "Base/SColor.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <cwchar>
#include <cwctype>
#include <ios>
#include <string>

namespace
{
constexpr wchar_t kcAlphaMark = L'|';

std::wint_t PeekAfterBlanks(std::wistream& in)
{
    std::wint_t c = in.peek();
    while (c != WEOF && std::iswspace(c))
    {
        in.get();
        c = in.peek();
    }
    return c;
}

// As wcstol with automatic base: stops at the first character that does not fit, 0 for no number.
long NumberOf(const std::wstring& sText)
{
    // The base comes from the prefix, so 0xcccc| gives 52428 with the bar ignored, 010 is octal 8,
    // and cccc without a prefix gives 0.
    return std::wcstol(sText.c_str(), nullptr, 0);
}
} // namespace

// Every component is an 8-bit value repeated in both bytes.
SColor gStandardColorTable[kNumStandardColors] = {
    SColor(0xFFFF, 0xCCCC, 0xCCCC, 0xFFFF, EColor(0)),  SColor(0xCCCC, 0x6666, 0x6666, 0xFFFF, EColor(1)),
    SColor(0xFFFF, 0x0000, 0x3333, 0xFFFF, EColor(2)),  SColor(0xCCCC, 0x3333, 0x3333, 0xFFFF, EColor(3)),
    SColor(0xD1D1, 0x0000, 0x1616, 0xFFFF, EColor(4)),  SColor(0x9999, 0x0000, 0x0000, 0xFFFF, EColor(5)),
    SColor(0xFFFF, 0xFFFF, 0xE0E0, 0xFFFF, EColor(6)),  SColor(0xFFFF, 0xFFFF, 0x9999, 0xFFFF, EColor(7)),
    SColor(0xFFFF, 0xFFFF, 0x0000, 0xFFFF, EColor(8)),  SColor(0xDADA, 0xA5A5, 0x2020, 0xFFFF, EColor(9)),
    SColor(0xFFFF, 0xD3D3, 0x9696, 0xFFFF, EColor(10)), SColor(0xFFFF, 0x9999, 0x0000, 0xFFFF, EColor(11)),
    SColor(0xFFFF, 0x7F7F, 0x0000, 0xFFFF, EColor(12)), SColor(0xFFFF, 0x6666, 0x0000, 0xFFFF, EColor(13)),
    SColor(0xCDCD, 0x6666, 0x0000, 0xFFFF, EColor(14)), SColor(0xCCCC, 0xFFFF, 0xCCCC, 0xFFFF, EColor(15)),
    SColor(0x9898, 0xDEDE, 0xDEDE, 0xFFFF, EColor(16)), SColor(0x6666, 0xCCCC, 0x6666, 0xFFFF, EColor(17)),
    SColor(0x0000, 0x9999, 0x9999, 0xFFFF, EColor(18)), SColor(0x0000, 0x8B8B, 0x4545, 0xFFFF, EColor(19)),
    SColor(0x2F2F, 0x4F4F, 0x2F2F, 0xFFFF, EColor(20)), SColor(0xB0B0, 0xE2E2, 0xFFFF, 0xFFFF, EColor(21)),
    SColor(0x6363, 0xB8B8, 0xFFFF, 0xFFFF, EColor(22)), SColor(0x6666, 0x9999, 0xFFFF, 0xFFFF, EColor(23)),
    SColor(0x4141, 0x6969, 0xE1E1, 0xFFFF, EColor(24)), SColor(0x0000, 0x0000, 0xFFFF, 0xFFFF, EColor(25)),
    SColor(0x0000, 0x0000, 0x9999, 0xFFFF, EColor(26)), SColor(0x2727, 0x4040, 0x8B8B, 0xFFFF, EColor(27)),
    SColor(0xE6E6, 0xE4E4, 0xEEEE, 0xFFFF, EColor(28)), SColor(0xCCCC, 0xCCCC, 0xFFFF, 0xFFFF, EColor(29)),
    SColor(0x8484, 0x7070, 0xFFFF, 0xFFFF, EColor(30)), SColor(0x6666, 0x3333, 0xCCCC, 0xFFFF, EColor(31)),
    SColor(0x4848, 0x3D3D, 0x8B8B, 0xFFFF, EColor(32)), SColor(0xFFFF, 0xE1E1, 0xFFFF, 0xFFFF, EColor(33)),
    SColor(0xEEEE, 0xAEAE, 0xEEEE, 0xFFFF, EColor(34)), SColor(0xCCCC, 0x0000, 0xFFFF, 0xFFFF, EColor(35)),
    SColor(0x9999, 0x0000, 0x9999, 0xFFFF, EColor(36)), SColor(0x8B8B, 0x4747, 0x8989, 0xFFFF, EColor(37)),
    SColor(0x6666, 0x0000, 0x6666, 0xFFFF, EColor(38)), SColor(0xCDCD, 0xC8C8, 0xB1B1, 0xFFFF, EColor(39)),
    SColor(0xFFFF, 0xE4E4, 0xC4C4, 0xFFFF, EColor(40)), SColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(41)),
    SColor(0xDADA, 0xDADA, 0xDADA, 0xFFFF, EColor(42)), SColor(0xC0C0, 0xC0C0, 0xC0C0, 0xFFFF, EColor(43)),
    SColor(0x8080, 0x8080, 0x8080, 0xFFFF, EColor(44)), SColor(0x6363, 0x6363, 0x6363, 0xFFFF, EColor(45)),
    SColor(0x0000, 0x0000, 0x0000, 0xFFFF, EColor(46)),
};
// Compares the high bytes of the table entries with 8-bit components and ignores alpha. The
// position found is returned as the index, so entry i of the table has to carry EColor(i).
EColor StandardColorForRGB(unsigned char red, unsigned char green, unsigned char blue)
{
    for (int i = 0; i < kNumStandardColors; ++i)
    {
        const SColor& c = gStandardColorTable[i];
        if ((c.red >> 8) == red && (c.green >> 8) == green && (c.blue >> 8) == blue)
            return EColor(i);
    }
    return kColorCustom;
}

cppstring SColor::GetHTMLColor() const
{
    cppstring sHTML(L"#");
    for (uint16_t component : {red, green, blue})
    {
        // Scales 16 bits down to 8 and the cast drops the fraction: 0xCCCC is 52428, a share of
        // 0.8, and gives 204 or CC.
        const float fByte = static_cast<float>(component) / 65535.0f * 255.0f;
        sHTML += GTextUtils::LongToHex(static_cast<int64_t>(fByte), true);
    }
    return sHTML;
}

bool operator==(const SColor& a, const SColor& b)
{
    // Alpha and colorIndex do not take part, so colours that differ only in transparency compare
    // equal.
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool operator!=(const SColor& a, const SColor& b)
{
    return !(a == b);
}

std::wostream& operator<<(std::wostream& out, const SColor& color)
{
    const cppstring sPrefix = QBXResourceStrings::StringValueForKey(L"IDSX_0X");
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    // With 0x as the prefix and a blank as the separator, the first table colour is written as
    // 0xffff 0xcccc 0xcccc| 0xffff 0x0. The prefix has to be one that NumberOf understands for the
    // text to be read back.
    out << std::hex;
    out << sPrefix << color.red << sSeparator;
    out << sPrefix << color.green << sSeparator;
    out << sPrefix << color.blue << kcAlphaMark;
    out << sSeparator << sPrefix << color.alpha;
    out << sSeparator << sPrefix << static_cast<uint32_t>(color.colorIndex);
    out << std::dec;
    return out;
}

std::wistream& operator>>(std::wistream& in, SColor& color)
{
    std::wstring sRed, sGreen, sBlue, sAlpha, sIndex;
    in >> sRed >> sGreen >> sBlue;

    bool bHasAlphaPart = !sBlue.empty() && sBlue.back() == kcAlphaMark;
    // The bar may also stand apart from the blue value. It is only peeked at, so without a bar the
    // next character stays in the stream for the following read.
    if (!bHasAlphaPart && in && PeekAfterBlanks(in) == static_cast<std::wint_t>(kcAlphaMark))
    {
        in.get();
        bHasAlphaPart = true;
    }
    if (bHasAlphaPart)
    {
        in >> sAlpha;
        // The index ends at the first character that is neither a letter nor a digit.
        std::wint_t c = PeekAfterBlanks(in);
        if (c != WEOF)
        {
            sIndex += static_cast<wchar_t>(in.get());
            for (c = in.peek(); c != WEOF && std::iswalnum(c); c = in.peek())
                sIndex += static_cast<wchar_t>(in.get());
        }
    }

    // The colour is written even after a failed read, with 0 for each missing number; the failure
    // shows only in the stream's state.
    color.red = static_cast<uint16_t>(NumberOf(sRed));
    color.green = static_cast<uint16_t>(NumberOf(sGreen));
    color.blue = static_cast<uint16_t>(NumberOf(sBlue));
    if (bHasAlphaPart)
    {
        color.alpha = static_cast<uint16_t>(NumberOf(sAlpha));
        // A negative index is written as its 32-bit pattern: ffffffff is read as 4294967295 where
        // long has 64 bits, and the casts turn it back into -1.
        color.colorIndex = static_cast<EColor>(static_cast<int32_t>(static_cast<uint32_t>(NumberOf(sIndex))));
    }
    else
    {
        color.alpha = 0xFFFF;
        color.colorIndex = kColorCustom;
    }
    // The low byte serves as the 8-bit value, so 0xCC and 0xCCCC both give CC, and 0xffff 0xcccc
    // 0xcccc finds entry 0. An index other than the custom one is kept without comparing it with
    // the components.
    if (color.colorIndex == kColorCustom)
        color.colorIndex = StandardColorForRGB(static_cast<unsigned char>(color.red & 0xFF),
                                               static_cast<unsigned char>(color.green & 0xFF),
                                               static_cast<unsigned char>(color.blue & 0xFF));
    return in;
}
