#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Pasteboard/GPasteboard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

namespace
{
constexpr std::size_t kUUIDLength = 36;

bool IsUUIDText(const std::string& s)
{
    if (s.size() != kUUIDLength)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const bool bHyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (bHyphenPlace ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i])))
            return false;
    }
    return true;
}

// The kernel's generator; empty when it cannot be read.
std::string KernelUUID()
{
    std::ifstream in("/proc/sys/kernel/random/uuid");
    std::string s;
    std::getline(in, s);
    return IsUUIDText(s) ? s : std::string();
}

// A random (version 4) UUID of our own for machines without the kernel's.
std::string RandomUUID()
{
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4)
    {
        const uint32_t n = device();
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<uint8_t>(n >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            s += '-';
        s += kHex[bytes[i] >> 4];
        s += kHex[bytes[i] & 0x0F];
    }
    return s;
}
} // namespace

void GTextUtils::OSApplyTextSize(int16_t /*nSize*/, void* /*pPlatformTextObject*/)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, __func__, __LINE__);
}

cppstring GTextUtils::OSGenerateUUIDString()
{
    std::string s = KernelUUID();
    if (s.empty())
        s = RandomUUID();
    cppstring sUUID;
    for (char c : s)
        sUUID.push_back(static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c))));
    return sUUID;
}

int32_t GTextUtils::OSGetTextLength(const cppstring& /*sText*/)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, __func__, __LINE__);
    return 0;
}

bool GTextUtils::OSGetLine(std::wistream* pStream, cppstring* pLine)
{
    // What is left of a "\r\n" end leads the line; it is passed over here rather than cut off the line
    // afterwards. It still counts as read, so a stream that ends right after it gives one empty line.
    bool bSkippedFeed = false;
    if (pStream->good() && pStream->rdbuf()->sgetc() == L'\n')
    {
        pStream->rdbuf()->sbumpc();
        bSkippedFeed = true;
    }
    std::getline(*pStream, *pLine, kOSNewlineChar[0]);
    if (pStream->bad())
        return false;
    if (pStream->fail())
    {
        if (!bSkippedFeed)
            return false;
        pStream->clear(std::ios_base::eofbit);
    }
    // Reading stopped at the first carriage return, so only the line feeds of a text that has no other
    // line ends are left.
    const std::size_t nFeed = pLine->find(L'\n');
    if (nFeed != cppstring::npos)
        pLine->erase(std::remove(pLine->begin() + static_cast<std::ptrdiff_t>(nFeed), pLine->end(), L'\n'),
                     pLine->end());
    return true;
}

cppstring GTextUtils::OSConvertReturnLineFeed(cppstring sText)
{
    // One pass giving what the three replacements give one after the other ("\n\n\r" becomes "\r", then
    // "\r\n" becomes "\r", then every "\n" becomes "\r", each left to right without overlap): a carriage
    // return, or a "\n\n\r" that became one, takes the line feed after it along, unless that line feed
    // starts a "\n\n\r" of its own.
    // In place: the text never grows, so each character is written where one was already read.
    const std::size_t nLength = sText.size();
    const wchar_t* pIn = sText.data();
    const auto StartsLineFeedPair = [pIn, nLength](std::size_t i)
    { return i + 2 < nLength && pIn[i] == L'\n' && pIn[i + 1] == L'\n' && pIn[i + 2] == L'\r'; };
    wchar_t* const pStart = sText.data();
    wchar_t* pOut = pStart;
    std::size_t i = 0;
    while (i < nLength)
    {
        const wchar_t c = pIn[i];
        if (c != L'\r' && c != L'\n')
        {
            *pOut++ = c;
            ++i;
            continue;
        }
        // Looked at before the character's place is written.
        const bool bFeedPair = c == L'\n' && StartsLineFeedPair(i);
        *pOut++ = L'\r';
        if (c == L'\n' && !bFeedPair)
        {
            ++i;
            continue;
        }
        i += bFeedPair ? 3 : 1;
        if (i < nLength && pIn[i] == L'\n' && !StartsLineFeedPair(i))
            ++i;
    }
    sText.resize(static_cast<std::size_t>(pOut - pStart));
    return sText;
}

cppstring GTextUtils::OSReplace2CharReturnWith1Char(const cppstring& sText)
{
    cppstring sResult;
    sResult.reserve(sText.size());
    const std::size_t nLength = sText.size();
    for (std::size_t i = 0; i < nLength; ++i)
    {
        sResult.push_back(sText[i]);
        if (sText[i] == L'\n' && i + 1 < nLength && sText[i + 1] == L'\r')
            ++i;
    }
    return sResult;
}

void GTextUtils::OSMakeWideStringPCByteOrder(cppstring*)
{
}

std::vector<cppstring>& GTextUtils::GetOSOutgoingSpecialChars()
{
    if (kvOutgoingSpecialChar.empty())
        kvOutgoingSpecialChar = {L"&", L">", L"<"};
    return kvOutgoingSpecialChar;
}

std::vector<cppstring>& GTextUtils::GetOSOutgoingSpecialCharCodes()
{
    if (kvOutgoingSpecialCharCode.empty())
        kvOutgoingSpecialCharCode = {L"&#38;", L"&#62;", L"&#60;"};
    return kvOutgoingSpecialCharCode;
}

bool GTextUtils::OSTextDataToClipboard(const cppstring& sText, bool bClearFirst)
{
    // Without clearing, entries of other types (copied data objects) stay beside the text.
    return bClearFirst ? GPasteboard::SetOnly(GPasteboard::ksPlainTextType, sText)
                       : GPasteboard::Add(GPasteboard::ksPlainTextType, sText);
}

bool GTextUtils::OSIsTextClipDataAvailable(long* /*pLength*/)
{
    return GPasteboard::Has(GPasteboard::ksPlainTextType);
}

bool GTextUtils::OSGetTextClipData(cppstring* pText)
{
    if (!GUtils::AssertPreamble(pText != nullptr, __FILE__, __func__, __LINE__, L"No text to fill"))
        return false;
    pText->clear();
    return GPasteboard::Get(GPasteboard::ksPlainTextType, pText);
}

bool GTextUtils::OSStyledTextToClipboard(const cppstring&, bool)
{
    return false;
}

bool GTextUtils::OSIsStyledTextClipDataAvailable(long*)
{
    return false;
}

bool GTextUtils::OSGetStyledTextClipData(cppstring*)
{
    return false;
}
