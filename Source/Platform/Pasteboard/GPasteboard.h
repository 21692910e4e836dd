#pragma once

#include "Base/QBXTypes.h"

#include <map>
#include <string>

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
    // Adds an entry beside those this process already put there (replacing one of the same type). False,
    // and the pasteboard as it was, for data that cannot be text.
    static bool Add(const cppstring& sType, const cppstring& sData);
    // An entry of bytes (a picture), beside the others.
    static bool AddBytes(const cppstring& sType, const std::string& sBytes);
    static bool Has(const cppstring& sType);
    // False, and the text left alone, without an entry of the type.
    static bool Get(const cppstring& sType, cppstring* pData);
    static bool GetBytes(const cppstring& sType, std::string* pBytes);
    static void Clear();

private:
    // Offers every entry of this process to the desktop's clipboard at once.
    static bool Offer();

    // What this process put there, while it is still there, as the bytes offered.
    static std::map<cppstring, std::string> sEntries;
};
