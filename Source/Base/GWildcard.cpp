#include "Base/GWildcard.h"

bool GWildcard::wildcardfit(const wchar_t* pPattern, const wchar_t* pText)
{
    bool bFit = true;
    while (*pPattern != L'\0' && bFit && *pText != L'\0')
    {
        switch (*pPattern)
        {
        case L'[':
            ++pPattern;
            bFit = set(&pPattern, &pText);
            break;
        case L'?':
            ++pText;
            break;
        case L'*':
            bFit = asterisk(&pPattern, &pText);
            // asterisk leaves the pattern on what it could not consume; do not step over it
            continue;
        default:
            bFit = *pPattern == *pText;
            ++pText;
            break;
        }
        if (*pPattern != L'\0')
            ++pPattern;
    }
    while (bFit && *pPattern == L'*')
        ++pPattern;
    return bFit && *pText == L'\0' && *pPattern == L'\0';
}

bool GWildcard::set(const wchar_t** ppPattern, const wchar_t** ppText)
{
    const wchar_t*& pPattern = *ppPattern;
    const wchar_t*& pText = *ppText;
    bool bFit = false;
    bool bNegate = false;
    bool bFirst = true;
    if (*pPattern == L'!')
    {
        bNegate = true;
        ++pPattern;
    }
    // The first member is always read, even a "]"; an unclosed set ends with the pattern.
    while (*pPattern != L'\0' && (bFirst || *pPattern != L']'))
    {
        if (!bFit)
        {
            if (!bFirst && *pPattern == L'-' && *(pPattern - 1) < *(pPattern + 1) &&
                *(pPattern + 1) != L']' && *(pPattern + 1) != L'\0')
            {
                bFit = *pText >= *(pPattern - 1) && *pText <= *(pPattern + 1);
                ++pPattern;
            }
            else if (*pPattern == *pText)
                bFit = true;
        }
        ++pPattern;
        bFirst = false;
    }
    if (bNegate)
        bFit = !bFit;
    if (bFit)
        ++pText;
    return bFit;
}

bool GWildcard::asterisk(const wchar_t** ppPattern, const wchar_t** ppText)
{
    const wchar_t*& pPattern = *ppPattern;
    const wchar_t*& pText = *ppText;
    ++pPattern;
    while (*pText != L'\0' && (*pPattern == L'?' || *pPattern == L'*'))
    {
        if (*pPattern == L'?')
            ++pText;
        ++pPattern;
    }
    while (*pPattern == L'*')
        ++pPattern;

    if (*pText == L'\0')
        return *pPattern == L'\0';
    if (*pPattern == L'\0')
    {
        // A trailing "*" takes the rest.
        while (*pText != L'\0')
            ++pText;
        return true;
    }
    bool bFit = wildcardfit(pPattern, pText);
    while (!bFit && *pText != L'\0')
    {
        ++pText;
        if (*pPattern != L'[')
            while (*pText != L'\0' && *pText != *pPattern)
                ++pText;
        if (*pText == L'\0')
            break;
        bFit = wildcardfit(pPattern, pText);
    }
    if (bFit)
    {
        // The rest matched as a whole: both end together.
        while (*pText != L'\0')
            ++pText;
        while (*pPattern != L'\0')
            ++pPattern;
    }
    return bFit;
}
