#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Pasteboard/GPasteboard.h"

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

cppstring GTextUtils::OSConvertReturnLineFeed(cppstring sText)
{
    // In this order: the three characters are one line end, not two.
    sText = StringReplace(sText, L"\n\n\r", L"\r");
    sText = StringReplace(sText, L"\r\n", L"\r");
    return StringReplace(sText, L"\n", L"\r");
}

bool GTextUtils::OSTextDataToClipboard(const cppstring& sText, bool /*bFlag*/)
{
    GPasteboard::SetOnly(GPasteboard::ksPlainTextType, sText);
    return true;
}

bool GTextUtils::OSIsTextClipDataAvailable(long* /*pUnused*/)
{
    return GPasteboard::Has(GPasteboard::ksPlainTextType);
}

bool GTextUtils::OSGetTextClipData(cppstring* pText)
{
    GUtils::AssertPreamble(pText != nullptr, __FILE__, __func__, __LINE__, L"No text to fill");
    if (pText == nullptr)
        return false;
    pText->clear();
    return GPasteboard::Get(GPasteboard::ksPlainTextType, pText);
}
