#pragma once

#include <cstdint>
#include <string>

// Conversions between narrow (8-bit), wide and length-prefixed strings, for the capture control's texts.
class StringUtils
{
public:
    // Each byte, read unsigned, becomes one wide character.
    static std::wstring& string2wstring(const std::string& sIn, std::wstring& sOut);
    // Each character below 256 becomes that byte; any other one a blank.
    static std::string& wstring2string(const std::wstring& sIn, std::string& sOut);
    // The first byte is the length, the bytes after it the text.
    static std::string& PascalString2string(const unsigned char* pIn, std::string& sOut);
    static std::wstring& PascalString2wstring(const unsigned char* pIn, std::wstring& sOut);
    // Not offered: nothing is written.
    static bool string2PascalString(const std::string& sIn, unsigned char* pOut);
    static bool wstring2PascalString(const std::wstring& sIn, unsigned char* pOut);
};

std::wstring& string2wstring(const std::string& sIn, std::wstring& sOut);
std::string& wstring2string(const std::wstring& sIn, std::string& sOut);
