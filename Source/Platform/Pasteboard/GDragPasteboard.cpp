/*
 * Holds one drag's data in static members shared by the whole process. DeclareTypes must come
 * first: it empties everything and names the types, and SetData then refuses any type not among
 * them.
 */
#include "Platform/Pasteboard/GDragPasteboard.h"

#include <algorithm>

std::vector<cppstring> GDragPasteboard::sTypes;
std::map<cppstring, std::string> GDragPasteboard::sData;
const void* GDragPasteboard::spOwner = nullptr;

void GDragPasteboard::DeclareTypes(const std::vector<cppstring>& vTypes, const void* pOwner)
{
    Clear();
    sTypes = vTypes;
    spOwner = pOwner;
}

bool GDragPasteboard::SetData(const cppstring& sType, const std::string& sBytes)
{
    if (std::find(sTypes.begin(), sTypes.end(), sType) == sTypes.end())
        return false;
    sData[sType] = sBytes;
    return true;
}

std::optional<std::string> GDragPasteboard::GetData(const cppstring& sType)
{
    const auto it = sData.find(sType);
    // A declared type without data gives nullopt, while one set to no bytes gives an empty string.
    if (it == sData.end())
        return std::nullopt;
    return it->second;
}

void GDragPasteboard::Clear()
{
    sTypes.clear();
    sData.clear();
    spOwner = nullptr;
}
