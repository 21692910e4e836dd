#include "Platform/Pasteboard/GPasteboard.h"

std::map<cppstring, cppstring> GPasteboard::sEntries;

void GPasteboard::SetOnly(const cppstring& sType, const cppstring& sData)
{
    sEntries.clear();
    sEntries[sType] = sData;
}

bool GPasteboard::Has(const cppstring& sType)
{
    return sEntries.find(sType) != sEntries.end();
}

bool GPasteboard::Get(const cppstring& sType, cppstring* pData)
{
    const auto it = sEntries.find(sType);
    if (it == sEntries.end())
        return false;
    if (pData != nullptr)
        *pData = it->second;
    return true;
}

void GPasteboard::Clear()
{
    sEntries.clear();
}
