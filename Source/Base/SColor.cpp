#include "Base/SColor.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GXColor.h"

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
    return std::wcstol(sText.c_str(), nullptr, 0);
}
} // namespace

cppstring SColor::GetHTMLColor() const
{
    cppstring sHTML(L"#");
    for (uint16_t component : {red, green, blue})
    {
        const float fByte = static_cast<float>(component) / 65535.0f * 255.0f;
        sHTML += GTextUtils::LongToHex(static_cast<int64_t>(fByte), true);
    }
    return sHTML;
}

bool operator==(const SColor& a, const SColor& b)
{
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

    color.red = static_cast<uint16_t>(NumberOf(sRed));
    color.green = static_cast<uint16_t>(NumberOf(sGreen));
    color.blue = static_cast<uint16_t>(NumberOf(sBlue));
    if (bHasAlphaPart)
    {
        color.alpha = static_cast<uint16_t>(NumberOf(sAlpha));
        color.colorIndex = static_cast<EColor>(static_cast<int32_t>(static_cast<uint32_t>(NumberOf(sIndex))));
    }
    else
    {
        color.alpha = 0xFFFF;
        color.colorIndex = kColorCustom;
    }
    if (color.colorIndex == kColorCustom)
        color.colorIndex = GXColor::GetEColorForRGB(static_cast<unsigned char>(color.red & 0xFF),
                                                    static_cast<unsigned char>(color.green & 0xFF),
                                                    static_cast<unsigned char>(color.blue & 0xFF));
    return in;
}
