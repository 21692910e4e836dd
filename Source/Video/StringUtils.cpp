/*
 * Converts text one unit at a time, with no decoding of multibyte sequences. The functions that
 * convert overwrite the caller's output string and return a reference to it, so calls can be
 * nested. The free functions forward to the class.
 */
#include "Video/StringUtils.h"

std::wstring& StringUtils::string2wstring(const std::string& sIn, std::wstring& sOut)
{
    sOut.resize(sIn.size());
    for (std::size_t i = 0; i < sIn.size(); ++i)
        sOut[i] = static_cast<wchar_t>(static_cast<unsigned char>(sIn[i]));
    return sOut;
}

std::string& StringUtils::wstring2string(const std::wstring& sIn, std::string& sOut)
{
    sOut.resize(sIn.size());
    for (std::size_t i = 0; i < sIn.size(); ++i)
    {
        // Unsigned, so that a negative wchar_t also fails the test below: U+00E9 gives the byte
        // 0xE9, U+20AC a blank.
        const auto c = static_cast<uint32_t>(sIn[i]);
        sOut[i] = c < 256 ? static_cast<char>(static_cast<unsigned char>(c)) : ' ';
    }
    return sOut;
}

std::string& StringUtils::PascalString2string(const unsigned char* pIn, std::string& sOut)
{
    sOut.clear();
    // Null gives an empty string; the length byte limits the text to 255 bytes, and zeros inside
    // it are kept.
    if (pIn != nullptr)
        sOut.assign(reinterpret_cast<const char*>(pIn + 1), pIn[0]);
    return sOut;
}

std::wstring& StringUtils::PascalString2wstring(const unsigned char* pIn, std::wstring& sOut)
{
    std::string sNarrow;
    return string2wstring(PascalString2string(pIn, sNarrow), sOut);
}

bool StringUtils::string2PascalString(const std::string&, unsigned char*)
{
    return false;
}

bool StringUtils::wstring2PascalString(const std::wstring&, unsigned char*)
{
    return false;
}

std::wstring& string2wstring(const std::string& sIn, std::wstring& sOut)
{
    return StringUtils::string2wstring(sIn, sOut);
}

std::string& wstring2string(const std::wstring& sIn, std::string& sOut)
{
    return StringUtils::wstring2string(sIn, sOut);
}
