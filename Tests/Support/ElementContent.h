#pragma once

#include <string>
#include <utility>

// Where the content of the first element of that name at or after nFrom lies in a written document text or
// markup (its first character, and its end tag's); both npos when there is none.
template <class String>
std::pair<std::size_t, std::size_t> ElementContentSpan(const String& sText, const String& sName,
                                                       std::size_t nFrom = 0)
{
    using Char = typename String::value_type;
    const String sStart = String(1, Char('<')) + sName + String(1, Char('>'));
    const std::size_t nStart = sText.find(sStart, nFrom);
    const std::size_t nContent = nStart == String::npos ? String::npos : nStart + sStart.size();
    const std::size_t nEnd = nContent == String::npos
                                 ? String::npos
                                 : sText.find(String(1, Char('<')) + Char('/') + sName + Char('>'), nContent);
    if (nEnd == String::npos)
        return {String::npos, String::npos};
    return {nContent, nEnd};
}

// The content of the first element of that name in a written document text, or "(missing)".
inline std::wstring ElementContent(const std::wstring& sText, const std::wstring& sName)
{
    const auto [nStart, nEnd] = ElementContentSpan(sText, sName);
    return nStart == std::wstring::npos ? L"(missing)" : sText.substr(nStart, nEnd - nStart);
}
