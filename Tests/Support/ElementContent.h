#pragma once

#include <string>

// The content of the first element of that name in a written document text, or "(missing)".
inline std::wstring ElementContent(const std::wstring& sText, const std::wstring& sName)
{
    const std::wstring sStart = L"<" + sName + L">";
    const std::size_t nStart = sText.find(sStart);
    if (nStart == std::wstring::npos)
        return L"(missing)";
    const std::size_t nFrom = nStart + sStart.size();
    return sText.substr(nFrom, sText.find(L"</" + sName + L">", nFrom) - nFrom);
}
