#pragma once

#include "Base/QBXTypes.h"

#include <optional>
#include <string>

// Text crossing to GTK and back. GTK's strings are UTF-8; the characters of a cppstring are taken as
// UTF-32 code points, so every character, also outside the Basic Multilingual Plane, crosses unchanged.
// Paths cross with GCodecvtUTF8's file-name conversion instead, which keeps every byte.
class QBXStringConversion
{
public:
    QBXStringConversion() = delete;

    // The UTF-8 string; none when the text holds a value that is no Unicode scalar value (a lone
    // surrogate, a value above U+10FFFF). A NUL character ends the string.
    static std::optional<std::string> stringWithCppString(const cppstring& sText);
    // For the texts of controls: the same, with a replacement character for each value that is no
    // character, as GLib shows a file name's bytes that are not UTF-8, so that such a name still shows.
    static std::string utf8StringWithCppString(const cppstring& sText);
    // The text of a UTF-8 string; the empty text for null or for bytes that are not UTF-8.
    static cppstring cppString(const char* pUTF8);
};
