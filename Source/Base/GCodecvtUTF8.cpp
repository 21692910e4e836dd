#include "Base/GCodecvtUTF8.h"

#include <cstring>
#include <vector>

const char32_t GCodecvtUTF8::HighAsciiToUTF16[128] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, //
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, //
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, //
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, //
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, //
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, //
};

namespace
{
constexpr unsigned char kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};

bool IsContinuation(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

// Number of bytes of the UTF-8 form of a non-negative value, and the lead byte's marker bits.
int EncodedLength(uint32_t nValue, unsigned char& cLeadMark)
{
    if (nValue < 0x80)
    {
        cLeadMark = 0x00;
        return 1;
    }
    if (nValue <= 0x7FF)
    {
        cLeadMark = 0xC0;
        return 2;
    }
    if (nValue <= 0xFFFF)
    {
        cLeadMark = 0xE0;
        return 3;
    }
    if (nValue <= 0x1FFFFF)
    {
        cLeadMark = 0xF0;
        return 4;
    }
    if (nValue <= 0x3FFFFFF)
    {
        cLeadMark = 0xF8;
        return 5;
    }
    cLeadMark = 0xFC;
    return 6;
}

void AppendUTF8(std::string& sOut, uint32_t nValue)
{
    unsigned char cLeadMark = 0;
    const int nLength = EncodedLength(nValue, cLeadMark);
    sOut += static_cast<char>(cLeadMark | (nLength == 1 ? nValue : (nValue >> (6 * (nLength - 1)))));
    for (int i = nLength - 2; i >= 0; --i)
        sOut += static_cast<char>(0x80 | ((nValue >> (6 * i)) & 0x3F));
}

// The length of the strictly valid UTF-8 sequence at the start of the bytes, 0 when there is none.
int StrictSequenceLength(const unsigned char* p, std::size_t nLeft)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int nLength = 0;
    unsigned char cLow = 0x80; // the range of the second byte, narrower after some lead bytes
    unsigned char cHigh = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        nLength = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        nLength = 3;
        if (c == 0xE0)
            cLow = 0xA0; // overlong below
        else if (c == 0xED)
            cHigh = 0x9F; // surrogates above
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        nLength = 4;
        if (c == 0xF0)
            cLow = 0x90;
        else if (c == 0xF4)
            cHigh = 0x8F; // beyond U+10FFFF above
    }
    else
        return 0;
    if (nLeft < static_cast<std::size_t>(nLength) || p[1] < cLow || p[1] > cHigh)
        return 0;
    for (int i = 2; i < nLength; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    return nLength;
}

// Decodes strictly valid UTF-8; a byte that starts no valid sequence becomes what the substitute makes of it.
template <typename Substitute>
std::wstring DecodeStrictly(std::string_view sBytes, bool bStopAtZero, Substitute substitute)
{
    std::wstring sText;
    sText.reserve(sBytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(sBytes.data());
    const auto* const pEnd = p + sBytes.size();
    while (p < pEnd && !(bStopAtZero && *p == 0))
    {
        const int nLength = StrictSequenceLength(p, static_cast<std::size_t>(pEnd - p));
        if (nLength == 0)
        {
            sText += substitute(*p++);
            continue;
        }
        uint32_t nValue = nLength == 1 ? p[0] : p[0] & (0x7F >> nLength);
        for (int i = 1; i < nLength; ++i)
            nValue = (nValue << 6) | (p[i] & 0x3F);
        sText += static_cast<wchar_t>(nValue);
        p += nLength;
    }
    return sText;
}

constexpr wchar_t kFirstEscapedByte = 0xDC80;
constexpr wchar_t kLastEscapedByte = 0xDCFF;
} // namespace

std::wstring GCodecvtUTF8::FileNameToWide(std::string_view sBytes)
{
    return DecodeStrictly(sBytes, true, [](unsigned char c) { return static_cast<wchar_t>(0xDC00 + c); });
}

std::string GCodecvtUTF8::WideToFileName(std::wstring_view sName)
{
    std::string sBytes;
    sBytes.reserve(sName.size());
    for (const wchar_t c : sName)
    {
        if (c == 0)
            break;
        if (c >= kFirstEscapedByte && c <= kLastEscapedByte)
            sBytes += static_cast<char>(c - 0xDC00);
        else
            AppendUTF8(sBytes, c < 0 ? static_cast<uint32_t>(kReplacementChar) : static_cast<uint32_t>(c));
    }
    return sBytes;
}

std::wstring GCodecvtUTF8::StrictUTF8ToWide(std::string_view sBytes)
{
    return DecodeStrictly(sBytes, false, [](unsigned char) { return kReplacementChar; });
}

std::string GCodecvtUTF8::WideToStrictUTF8(std::wstring_view sText)
{
    std::string sBytes;
    sBytes.reserve(sText.size());
    for (const wchar_t c : sText)
    {
        const auto nValue = static_cast<uint32_t>(c);
        if (nValue < 0x80)
            sBytes += static_cast<char>(nValue);
        else
            AppendUTF8(sBytes, nValue > 0x10FFFF || (nValue >= 0xD800 && nValue <= 0xDFFF)
                                   ? static_cast<uint32_t>(kReplacementChar)
                                   : nValue);
    }
    return sBytes;
}

uint64_t GCodecvtUTF8::GetStateWord(const std::mbstate_t& state)
{
    uint64_t nWord = 0;
    std::memcpy(&nWord, &state, sizeof(nWord) < sizeof(state) ? sizeof(nWord) : sizeof(state));
    return nWord;
}

void GCodecvtUTF8::SetStateWord(std::mbstate_t& state, uint64_t nWord)
{
    std::memcpy(&state, &nWord, sizeof(nWord) < sizeof(state) ? sizeof(nWord) : sizeof(state));
}

GCodecvtUTF8::result GCodecvtUTF8::do_out(std::mbstate_t& state, const wchar_t* pFrom,
                                          const wchar_t* pFromEnd, const wchar_t*& pFromNext, char* pTo,
                                          char* pToEnd, char*& pToNext) const
{
    pFromNext = pFrom;
    pToNext = pTo;
    // A cleared state asks for a byte-order mark before the first character.
    if (GetStateWord(state) == 0 && pFrom < pFromEnd)
    {
        if (pToEnd - pToNext < 3)
            return partial;
        for (unsigned char c : kByteOrderMark)
            *pToNext++ = static_cast<char>(c);
        SetStateWord(state, 1);
    }
    while (pFromNext < pFromEnd && pToNext < pToEnd)
    {
        const wchar_t c = *pFromNext;
        if (c < 0)
            return error;
        const uint32_t nValue = static_cast<uint32_t>(c);
        unsigned char cLeadMark = 0;
        const int nLength = EncodedLength(nValue, cLeadMark);
        if (pToEnd - pToNext < nLength)
            break;
        const int nShift = 6 * (nLength - 1);
        *pToNext++ = static_cast<char>(cLeadMark | (nLength == 1 ? nValue : (nValue >> nShift)));
        for (int i = nLength - 2; i >= 0; --i)
            *pToNext++ = static_cast<char>(0x80 | ((nValue >> (6 * i)) & 0x3F));
        ++pFromNext;
    }
    return pFromNext == pFrom ? partial : ok;
}

GCodecvtUTF8::result GCodecvtUTF8::do_in(std::mbstate_t& state, const char* pFrom, const char* pFromEnd,
                                         const char*& pFromNext, wchar_t* pTo, wchar_t* pToEnd,
                                         wchar_t*& pToNext) const
{
    pFromNext = pFrom;
    pToNext = pTo;
    if (m_nMode == kModeOneByte || m_nMode == kModeWindows1252)
    {
        while (pFromNext < pFromEnd && pToNext < pToEnd)
        {
            const unsigned char c = static_cast<unsigned char>(*pFromNext++);
            if (m_nMode == kModeWindows1252 && c >= 0x80)
                *pToNext++ = static_cast<wchar_t>(HighAsciiToUTF16[c - 0x80]);
            else
                *pToNext++ = static_cast<wchar_t>(c);
        }
        return ok;
    }
    if (m_nMode != kModeUTF8)
        return ok;

    while (pFromNext < pFromEnd && pToNext < pToEnd)
    {
        const unsigned char cLead = static_cast<unsigned char>(*pFromNext);
        int nContinuations = 0;
        uint32_t nValue = 0;
        if (cLead < 0x80)
            nValue = cLead;
        else if (cLead <= 0xBF || cLead >= 0xFE)
        {
            // A continuation byte out of place, or a lead byte whose six-byte form would reach the sign
            // bit: as a character it could stand for the end of the stream.
            ++pFromNext;
            return error;
        }
        else if (cLead <= 0xDF)
        {
            nContinuations = 1;
            nValue = cLead & 0x1F;
        }
        else if (cLead <= 0xEF)
        {
            nContinuations = 2;
            nValue = cLead & 0x0F;
        }
        else if (cLead <= 0xF7)
        {
            nContinuations = 3;
            nValue = cLead & 0x07;
        }
        else if (cLead <= 0xFB)
        {
            nContinuations = 4;
            nValue = cLead & 0x03;
        }
        else
        {
            nContinuations = 5;
            nValue = cLead & 0x03;
        }
        if (pFromEnd - pFromNext < nContinuations + 1)
            break; // the sequence stays for the next call
        const char* p = pFromNext + 1;
        for (int i = 0; i < nContinuations; ++i, ++p)
        {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (!IsContinuation(c))
            {
                pFromNext = p;
                return error;
            }
            nValue = (nValue << 6) | (c & 0x3F);
        }
        pFromNext = p;
        SetStateWord(state, 1);
        *pToNext++ = static_cast<wchar_t>(nValue);
    }
    return pFromNext == pFrom ? partial : ok;
}

size_t GCodecvtUTF8::DecodeReplacing(std::mbstate_t& state, const char* pFrom, const char* pFromEnd,
                                     const char*& pFromNext, wchar_t* pTo, wchar_t* pToEnd, wchar_t*& pToNext,
                                     bool bAtEnd) const
{
    pFromNext = pFrom;
    pToNext = pTo;
    if (m_nMode != kModeUTF8)
    {
        do_in(state, pFrom, pFromEnd, pFromNext, pTo, pToEnd, pToNext);
        return 0;
    }
    size_t nReplaced = 0;
    // One place is always kept free for a replacement character.
    while (pFromNext < pFromEnd && pToEnd - pToNext > 1)
    {
        const char* pNext = pFromNext;
        wchar_t* pOut = pToNext;
        const result r = do_in(state, pFromNext, pFromEnd, pNext, pToNext, pToEnd - 1, pOut);
        pFromNext = pNext;
        pToNext = pOut;
        if (r == error)
        {
            *pToNext++ = kReplacementChar;
            ++nReplaced;
            continue;
        }
        if (pFromNext == pFromEnd || pToEnd - pToNext <= 1)
            break;
        // An incomplete sequence is left.
        if (!bAtEnd)
            break;
        ++pFromNext;
        while (pFromNext < pFromEnd && IsContinuation(static_cast<unsigned char>(*pFromNext)))
            ++pFromNext;
        *pToNext++ = kReplacementChar;
        ++nReplaced;
    }
    return nReplaced;
}

GCodecvtUTF8::result GCodecvtUTF8::do_unshift(std::mbstate_t&, char* pTo, char*, char*& pToNext) const
{
    pToNext = pTo;
    return ok;
}

int GCodecvtUTF8::do_encoding() const noexcept
{
    return m_nMode == kModeUTF8 ? 0 : 1;
}

bool GCodecvtUTF8::do_always_noconv() const noexcept
{
    return false;
}

int GCodecvtUTF8::do_length(std::mbstate_t& state, const char* pFrom, const char* pEnd, size_t nMax) const
{
    // The bytes that decoding at most nMax characters would consume.
    std::mbstate_t tmp = state;
    std::vector<wchar_t> buffer(nMax);
    const char* pNext = pFrom;
    wchar_t* pOut = buffer.data();
    do_in(tmp, pFrom, pEnd, pNext, buffer.data(), buffer.data() + nMax, pOut);
    return static_cast<int>(pNext - pFrom);
}

int GCodecvtUTF8::do_max_length() const noexcept
{
    return m_nMode == kModeUTF8 ? 6 : 1;
}

void GCodecvtUTF8::UTF16ToUTF8(std::string& sOut, const std::wstring& sIn)
{
    m_nMode = kModeUTF8;
    sOut.clear();
    if (sIn.empty())
        return;
    std::vector<char> buffer(sIn.size() * 6 + 1, 0);
    std::mbstate_t state{};
    SetStateWord(state, 1);
    const wchar_t* pFromNext = nullptr;
    char* pToNext = nullptr;
    do_out(state, sIn.data(), sIn.data() + sIn.size(), pFromNext, buffer.data(),
           buffer.data() + buffer.size() - 1, pToNext);
    *pToNext = 0;
    sOut.assign(buffer.data()); // up to the first zero byte
}

bool GCodecvtUTF8::UTF8ToUTF16(std::wstring& sOut, const std::string& sIn)
{
    sOut.clear();
    if (sIn.empty())
        return true;
    std::vector<wchar_t> buffer(sIn.size() * 2 + 1, 0);
    std::mbstate_t state{};
    const char* pFromNext = nullptr;
    wchar_t* pToNext = nullptr;
    const size_t nReplaced = DecodeReplacing(state, sIn.data(), sIn.data() + sIn.size(), pFromNext,
                                             buffer.data(), buffer.data() + buffer.size(), pToNext, true);
    *pToNext = 0;
    sOut.assign(buffer.data()); // up to the first zero character
    return nReplaced == 0;
}
