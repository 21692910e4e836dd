#pragma once

#include "Base/QBXTypes.h"

#include <map>

// The general pasteboard: entries of text by type name, all replaced at once. While a display is open it
// is the desktop's clipboard (GTK's CLIPBOARD selection), plain text under the desktop's text types and
// other types under their own names; without one (a program without a display, the tests) it is a
// pasteboard of this process alone. Main thread only.
class GPasteboard
{
public:
    GPasteboard() = delete;

    // The type of plain text.
    static inline const cppstring ksPlainTextType{L"text/plain;charset=utf-8"};

    // Empties the pasteboard and declares one entry. False, and the pasteboard left empty, for data that
    // cannot be text (a value that is no Unicode scalar value).
    static bool SetOnly(const cppstring& sType, const cppstring& sData);
    static bool Has(const cppstring& sType);
    // False, and the text left alone, without an entry of the type.
    static bool Get(const cppstring& sType, cppstring* pData);
    static void Clear();

private:
    // What this process put there, while it is still there.
    static std::map<cppstring, cppstring> sEntries;
};
