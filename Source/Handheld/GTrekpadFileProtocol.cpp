/*
 * Converts texts, argument lists, integers and folder listings between the program's types and the
 * byte layouts of the file-transfer commands. The functions share no state, and readers such as
 * GetText and GetArguments undo their writers. PutText and PutArguments measure the finished UTF-8
 * before touching the field, so a refusal leaves it as it was.
 */
#include "Handheld/GTrekpadFileProtocol.h"

#include "Base/GTextUtils.h"

#include <cstring>
#include <string>

namespace GTrekpadFileProtocol
{
// Counts UTF-8 bytes, not characters: "é" takes two, so 200 of them need 400 bytes and do not fit
// a 256-byte path.
bool Fits(const cppstring& sText, size_t nWidth)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText).size() <= nWidth;
}

bool PutText(const cppstring& sText, uint8_t* pField, size_t nWidth)
{
    const std::string sUTF8 = GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    if (sUTF8.size() > nWidth)
        return false;
    std::memset(pField, 0, nWidth);
    std::memcpy(pField, sUTF8.data(), sUTF8.size());
    return true;
}

cppstring GetText(const uint8_t* pField, size_t nWidth)
{
    size_t n = 0;
    while (n < nWidth && pField[n] != 0)
        ++n;
    return GTextUtils::ConvertUTF8StringToUTF16WideString(
        std::string(reinterpret_cast<const char*>(pField), n));
}

// "ls" and "-l" become l s 0 - l 0, six bytes. A list may fill the field exactly, because the last
// argument's zero byte is already counted.
bool PutArguments(const std::vector<cppstring>& vArguments, uint8_t* pField, size_t nWidth)
{
    std::string sList;
    for (const cppstring& sArgument : vArguments)
    {
        if (sArgument.empty())
            return false;
        sList += GTextUtils::ConvertUTF16WideStringToUTF8String(sArgument);
        sList.push_back('\0');
    }
    if (sList.size() > nWidth)
        return false;
    std::memset(pField, 0, nWidth);
    std::memcpy(pField, sList.data(), sList.size());
    return true;
}

// A zero byte where an argument would start ends the list; an argument without a closing zero byte
// ends at nWidth.
std::vector<cppstring> GetArguments(const uint8_t* pField, size_t nWidth)
{
    std::vector<cppstring> vArguments;
    size_t nStart = 0;
    while (nStart < nWidth && pField[nStart] != 0)
    {
        size_t nEnd = nStart;
        while (nEnd < nWidth && pField[nEnd] != 0)
            ++nEnd;
        vArguments.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(
            std::string(reinterpret_cast<const char*>(pField + nStart), nEnd - nStart)));
        nStart = nEnd + 1;
    }
    return vArguments;
}

void PutInt(int32_t nValue, uint8_t* pBytes)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    // Shifting gives the same bytes on any host: 258 is stored as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        pBytes[i] = static_cast<uint8_t>(nBits >> (8 * i));
}

int32_t GetInt(const uint8_t* pBytes)
{
    uint32_t nBits = 0;
    // The cast precedes the shift because a uint8_t is promoted to signed int, whose sign bit the
    // top byte could reach.
    for (int i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(pBytes[i]) << (8 * i);
    return static_cast<int32_t>(nBits);
}

// Appends to pList without clearing it. The blocks must be joined first, since an entry may run
// across a block boundary.
void ParseListing(const std::vector<uint8_t>& vBytes, std::vector<SFileFolderInfo>* pList)
{
    size_t i = 0;
    while (i < vBytes.size())
    {
        const uint8_t nAttributes = vBytes[i++];
        const size_t nStart = i;
        while (i < vBytes.size() && vBytes[i] != 0)
            ++i;
        // A last entry cut off before its zero byte may have lost part of its name.
        if (i >= vBytes.size())
            break;
        const std::string sName(reinterpret_cast<const char*>(vBytes.data() + nStart), i - nStart);
        // Steps over the zero byte before the filter, so a skipped entry still moves the loop on
        // to the next one.
        ++i;
        if ((nAttributes & (SFileFolderInfo::kAttributeFile | SFileFolderInfo::kAttributeFolder)) == 0 ||
            sName == "." || sName == "..")
            continue;
        SFileFolderInfo info;
        info.m_sName = GTextUtils::ConvertUTF8StringToUTF16WideString(sName);
        info.m_nAttributes = nAttributes;
        pList->push_back(info);
    }
}

std::vector<uint8_t> MakeListing(const std::vector<SFileFolderInfo>& vEntries)
{
    std::vector<uint8_t> vBytes;
    for (const SFileFolderInfo& info : vEntries)
    {
        vBytes.push_back(info.m_nAttributes);
        const std::string sName = GTextUtils::ConvertUTF16WideStringToUTF8String(info.m_sName);
        vBytes.insert(vBytes.end(), sName.begin(), sName.end());
        vBytes.push_back(0);
    }
    return vBytes;
}
} // namespace GTrekpadFileProtocol
