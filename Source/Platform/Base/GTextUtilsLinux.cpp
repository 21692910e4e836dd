#include "Base/GTextUtils.h"
#include "Base/GUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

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
// Every occurrence of the text, left to right without overlap, replaced by the character.
cppstring ReplacedInOnePass(const cppstring& sText, std::wstring_view sFind, wchar_t cReplace)
{
    cppstring sResult;
    sResult.reserve(sText.size());
    std::size_t i = 0;
    while (i < sText.size())
    {
        const std::size_t nFound = sText.find(sFind, i);
        if (nFound == cppstring::npos)
        {
            sResult.append(sText, i, cppstring::npos);
            break;
        }
        sResult.append(sText, i, nFound - i);
        sResult.push_back(cReplace);
        i = nFound + sFind.size();
    }
    return sResult;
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
    std::getline(*pStream, *pLine, L'\n');
    if (pStream->bad() || pStream->fail())
        return false;
    // A carriage return of a "\r\n" end, or of any other, is no part of the line.
    std::erase(*pLine, L'\r');
    return true;
}

cppstring GTextUtils::OSConvertReturnLineFeed(cppstring sText)
{
    // The three replacements one after the other, each left to right without overlap: "\n\n\r", then
    // "\r\n", then a lone "\r" become this platform's "\n".
    // Each pass copies once: a pasted text has a line end every few characters.
    if (sText.find(L'\r') == cppstring::npos)
        return sText;
    sText = ReplacedInOnePass(sText, L"\n\n\r", L'\n');
    sText = ReplacedInOnePass(sText, L"\r\n", L'\n');
    std::replace(sText.begin(), sText.end(), L'\r', L'\n');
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
