#pragma once

#include "Base/QBXTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The pasteboard of the drag under way: the types its source declared, in order, and the bytes written
// under them; a toolkit drag serves its targets from here. Main thread only.
class GDragPasteboard
{
public:
    GDragPasteboard() = delete;

    // Empties the pasteboard and declares the types, with the source that owns them (not owned).
    static void DeclareTypes(const std::vector<cppstring>& vTypes, const void* pOwner);
    static const std::vector<cppstring>& GetTypes() { return sTypes; }
    static const void* GetOwner() { return spOwner; }
    // False for a type not declared.
    static bool SetData(const cppstring& sType, const std::string& sData);
    // Nothing for a type declared without data.
    static std::optional<std::string> GetData(const cppstring& sType);
    static void Clear();

private:
    static std::vector<cppstring> sTypes;
    static std::map<cppstring, std::string> sData;
    static const void* spOwner;
};
