/*
 * Keeps one text as UTF-8 bytes and reads it in place. The pair m_pData and m_nSize describes the
 * current text, so Hold, DropFront and Clear must change both together. The line readers take a
 * position, return a view into the caller's bytes and move the position on, so a caller loops by
 * passing the same variable again. Decode and AppendEncoded turn bytes into wide characters and
 * back, and the last two functions translate positions by counting the bytes that are not
 * continuation bytes.
 */
#include "FileFormat/TextImport/GImportText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

GImportText::~GImportText()
{
    OSUnmap();
}

void GImportText::Hold(std::string sBytes)
{
    // Earlier pages are unmapped before the new bytes come in. m_pData is taken from m_sHeld after
    // the move, because a short string's characters lie inside the string object and change
    // address with it.
    Clear();
    m_sHeld = std::move(sBytes);
    m_pData = m_sHeld.data();
    m_nSize = m_sHeld.size();
}

void GImportText::DropFront(std::size_t nBytes)
{
    // The clamp lets a count past the end leave an empty text; without it the unsigned size would
    // wrap round.
    nBytes = std::min(nBytes, m_nSize);
    m_pData += nBytes;
    m_nSize -= nBytes;
}

void GImportText::Clear()
{
    OSUnmap();
    m_sHeld = std::string();
    m_pData = nullptr;
    m_nSize = 0;
}

// ---- Lines

std::string_view GImportText::NextLine(std::string_view text, std::size_t* pPos)
{
    const std::size_t nStart = std::min(*pPos, text.size());
    // Over "a\r\n\r\nb" the first call returns "a" and leaves the position at 5, so blank lines
    // between lines are never returned. An empty result means the end of the text, or a text that
    // begins with a line break.
    std::size_t i = nStart;
    while (i < text.size() && !IsLineBreak(text[i]))
        ++i;
    const std::size_t nEnd = i;
    while (i < text.size() && IsLineBreak(text[i]))
        ++i;
    *pPos = i;
    return text.substr(nStart, nEnd - nStart);
}

std::string_view GImportText::NextCSVRecord(std::string_view text, std::size_t* pPos)
{
    const std::size_t nStart = std::min(*pPos, text.size());
    bool bQuoted = false;
    std::size_t nFirstQuotedBreak = std::string_view::npos;
    std::size_t i = nStart;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (IsLineBreak(c))
        {
            if (!bQuoted)
                break;
            if (nFirstQuotedBreak == std::string_view::npos)
                nFirstQuotedBreak = i;
        }
        // A doubled quote flips the state twice and so leaves it unchanged. In "a\nb",c the first
        // break is met inside quotes and stays in the record.
        if (c == '"')
            bQuoted = !bQuoted;
    }
    if (bQuoted && nFirstQuotedBreak != std::string_view::npos)
        i = nFirstQuotedBreak;
    const std::size_t nEnd = i;
    while (i < text.size() && IsLineBreak(text[i]))
        ++i;
    *pPos = i;
    return text.substr(nStart, nEnd - nStart);
}

// ---- Characters and bytes

namespace
{
constexpr wchar_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char b)
{
    // Lengths five and six are accepted because AppendEncoded writes them for large values.
    // Continuation bytes, 0xFE and 0xFF give 0.
    if (b < 0x80)
        return 1;
    if (b < 0xC0)
        return 0;
    if (b < 0xE0)
        return 2;
    if (b < 0xF0)
        return 3;
    if (b < 0xF8)
        return 4;
    if (b < 0xFC)
        return 5;
    if (b < 0xFE)
        return 6;
    return 0;
}
} // namespace

cppstring GImportText::Decode(std::string_view sBytes)
{
    cppstring sText;
    sText.reserve(sBytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(sBytes.data());
    const std::size_t n = sBytes.size();
    for (std::size_t i = 0; i < n;)
    {
        const unsigned char b = p[i];
        if (b < 0x80)
        {
            sText.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        const std::size_t nLength = SequenceLength(b);
        // The length is compared with the end first, so the loop never reads past the bytes.
        bool bWhole = nLength > 1 && i + nLength <= n;
        for (std::size_t k = 1; bWhole && k < nLength; ++k)
            bWhole = IsContinuation(p[i + k]);
        if (!bWhole)
        {
            // Only a text cut inside a character gets here.
            sText.push_back(kReplacement);
            // Only one byte is passed, so the next is judged by itself: E2 82 at the end of the
            // text gives two replacement characters.
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For E2 82 AC it is 0x0F, leaving 2; two steps of
        // six bits then give 0x82 and 0x20AC.
        uint32_t c = b & (0x7Fu >> nLength);
        for (std::size_t k = 1; k < nLength; ++k)
            c = (c << 6) | (p[i + k] & 0x3Fu);
        sText.push_back(static_cast<wchar_t>(c));
        i += nLength;
    }
    return sText;
}

void GImportText::AppendEncoded(const wchar_t* pText, std::size_t nLength, std::string* pBytes)
{
    std::string& s = *pBytes;
    for (std::size_t i = 0; i < nLength; ++i)
    {
        uint32_t c = static_cast<uint32_t>(pText[i]);
        if (c < 0x80)
        {
            s.push_back(static_cast<char>(c));
            continue;
        }
        // Six bytes carry 31 bits at most. A negative wchar_t also lands here after the cast.
        if (c >= 0x80000000u)
            c = kReplacement;
        std::size_t nTrail = c < 0x800 ? 1 : c < 0x10000 ? 2 : c < 0x200000 ? 3 : c < 0x4000000 ? 4 : 5;
        const unsigned char aLead[] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
        // The table is indexed by sequence length. 0x20AC has two trailing bytes, so the lead is
        // 0xE0 | 2 = 0xE2, followed by 82 and AC.
        s.push_back(static_cast<char>(aLead[nTrail + 1] | (c >> (6 * nTrail))));
        while (nTrail-- > 0)
            s.push_back(static_cast<char>(0x80 | ((c >> (6 * nTrail)) & 0x3F)));
    }
}

std::string GImportText::Encode(const cppstring& sText)
{
    std::string sBytes;
    sBytes.reserve(sText.size());
    AppendEncoded(sText.data(), sText.size(), &sBytes);
    return sBytes;
}

bool GImportText::IsASCII(std::string_view sBytes)
{
    unsigned char nAll = 0;
    for (const char c : sBytes)
        nAll |= static_cast<unsigned char>(c);
    return nAll < 0x80;
}

bool GImportText::IsValidUTF8(std::string_view sBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(sBytes.data());
    const std::size_t n = sBytes.size();
    std::size_t i = 0;
    while (i < n)
    {
        // Plain text goes eight bytes at a time.
        if (i + 8 <= n)
        {
            // memcpy reads the word at any alignment, and the mask tests the high bit of each
            // byte, so byte order does not matter.
            uint64_t nWord = 0;
            std::memcpy(&nWord, p + i, 8);
            if ((nWord & 0x8080808080808080ull) == 0)
            {
                i += 8;
                continue;
            }
        }
        const unsigned char b = p[i];
        if (b < 0x80)
        {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and F5 upwards only values beyond U+10FFFF.
        const std::size_t nLength = b >= 0xC2 && b < 0xE0   ? 2
                                    : b >= 0xE0 && b < 0xF0 ? 3
                                    : b >= 0xF0 && b < 0xF5 ? 4
                                                            : 0;
        if (nLength == 0 || i + nLength > n)
            return false;
        for (std::size_t k = 1; k < nLength; ++k)
        {
            if (!IsContinuation(p[i + k]))
                return false;
        }
        // Overlong three- and four-byte forms, surrogates, and beyond U+10FFFF.
        const unsigned char b1 = p[i + 1];
        // E0 80 80 would be an overlong zero, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is
        // U+110000.
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
            (b == 0xF4 && b1 >= 0x90))
            return false;
        i += nLength;
    }
    return true;
}

std::size_t GImportText::CharactersBefore(std::string_view sBytes, std::size_t nBytePosition)
{
    const std::size_t nEnd = std::min(nBytePosition, sBytes.size());
    std::size_t nCharacters = 0;
    // A position inside a character counts that character, since its lead byte lies before it: in
    // C3 A9 78 positions 1 and 2 both give 1.
    for (std::size_t i = 0; i < nEnd; ++i)
        nCharacters += IsContinuation(static_cast<unsigned char>(sBytes[i])) ? 0 : 1;
    return nCharacters;
}

std::size_t GImportText::BytesBefore(std::string_view sBytes, std::size_t nCharacterIndex)
{
    std::size_t nCharacters = 0;
    for (std::size_t i = 0; i < sBytes.size(); ++i)
    {
        if (IsContinuation(static_cast<unsigned char>(sBytes[i])))
            continue;
        // In C3 A9 78 index 1 gives byte 2. An index at or past the number of characters falls
        // through to the size.
        if (nCharacters++ == nCharacterIndex)
            return i;
    }
    return sBytes.size();
}
