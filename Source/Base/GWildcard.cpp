#include "Base/GWildcard.h"

namespace
{
// Whether the one-character element at the pattern position (not a "*") matches the text character;
// on a match the position moves past the element.
bool MatchOne(const wchar_t*& pPattern, const wchar_t* pText)
{
    switch (*pPattern)
    {
    case L'[':
    {
        const wchar_t* pSet = pPattern + 1;
        if (!GWildcard::set(&pSet, &pText))
            return false;
        // The set ends on its "]", or on the end of a pattern whose set is not closed.
        pPattern = *pSet != L'\0' ? pSet + 1 : pSet;
        return true;
    }
    case L'?':
        ++pPattern;
        return true;
    default:
        if (*pPattern != *pText)
            return false;
        ++pPattern;
        return true;
    }
}
} // namespace

bool GWildcard::wildcardfit(const wchar_t* pPattern, const wchar_t* pText)
{
    // Every element but "*" takes exactly one character, so only the last "*" needs to be remembered:
    // when the rest after it fails, that "*" takes one character more and the rest is tried again. This
    // takes at most pattern length times text length steps, however many stars there are.
    const wchar_t* pAfterStar = nullptr;
    const wchar_t* pStarText = nullptr;
    while (*pText != L'\0')
    {
        if (*pPattern == L'*')
        {
            while (*pPattern == L'*')
                ++pPattern;
            if (*pPattern == L'\0')
                return true;
            pAfterStar = pPattern;
            pStarText = pText;
            continue;
        }
        if (*pPattern != L'\0' && MatchOne(pPattern, pText))
        {
            ++pText;
            continue;
        }
        if (pAfterStar == nullptr)
            return false;
        pPattern = pAfterStar;
        pText = ++pStarText;
    }
    while (*pPattern == L'*')
        ++pPattern;
    return *pPattern == L'\0';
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
    // The "*" and the rest of the pattern against the rest of the text; on a match both end together.
    const bool bFit = wildcardfit(*ppPattern, *ppText);
    if (bFit)
    {
        while (**ppText != L'\0')
            ++*ppText;
        while (**ppPattern != L'\0')
            ++*ppPattern;
    }
    return bFit;
}
