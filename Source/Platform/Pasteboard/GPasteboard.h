#pragma once

#include "Base/QBXTypes.h"

#include <map>

// The general pasteboard of this process: entries of text by type name, all replaced at once. It stands in
// for the desktop's clipboard until the shell connects it.
class GPasteboard
{
public:
    GPasteboard() = delete;

    // The type of plain text.
    static inline const cppstring ksPlainTextType{L"text/plain;charset=utf-8"};

    // Empties the pasteboard and declares one entry.
    static void SetOnly(const cppstring& sType, const cppstring& sData);
    static bool Has(const cppstring& sType);
    // False, and the text left alone, without an entry of the type.
    static bool Get(const cppstring& sType, cppstring* pData);
    static void Clear();

private:
    static std::map<cppstring, cppstring> sEntries;
};
