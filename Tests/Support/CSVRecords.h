#pragma once

#include <optional>
#include <string>
#include <vector>

// The records of a comma-separated text read strictly as RFC 4180 has them: records end with CR LF, a
// field is either bare (no separator, double quote, CR or LF in it) or between double quotes with inner
// ones doubled. None for a text that breaks a rule, so that a test sees a badly written field.
inline std::optional<std::vector<std::vector<std::wstring>>> ReadCSVRecords(const std::wstring& sText,
                                                                            wchar_t cSeparator)
{
    std::vector<std::vector<std::wstring>> vRecords;
    std::vector<std::wstring> vFields;
    std::size_t i = 0;
    while (i < sText.size())
    {
        std::wstring sField;
        if (sText[i] == L'"')
        {
            for (++i;; ++i)
            {
                if (i >= sText.size())
                    return std::nullopt;
                if (sText[i] != L'"')
                    sField += sText[i];
                else if (i + 1 < sText.size() && sText[i + 1] == L'"')
                    sField += sText[++i];
                else
                    break;
            }
            ++i;
        }
        else
        {
            for (; i < sText.size() && sText[i] != cSeparator && sText[i] != L'\r'; ++i)
            {
                if (sText[i] == L'"' || sText[i] == L'\n')
                    return std::nullopt;
                sField += sText[i];
            }
        }
        vFields.push_back(std::move(sField));
        if (i < sText.size() && sText[i] == cSeparator)
        {
            ++i;
            continue;
        }
        if (sText.compare(i, 2, L"\r\n") != 0)
            return std::nullopt;
        i += 2;
        vRecords.push_back(std::move(vFields));
        vFields.clear();
    }
    if (!vFields.empty())
        return std::nullopt;
    return vRecords;
}
