#pragma once

// Whole-text matching of file-name patterns: "*" any run, "?" one character, "[...]" one character of
// a set ("[!...]" one not in it, "x-y" a rising range). Case matters.
class GWildcard
{
public:
    GWildcard() = delete;

    static bool wildcardfit(const wchar_t* pPattern, const wchar_t* pText);
    // Match one text character against the set at *ppPattern (just after "["); both positions advance,
    // the pattern to the closing "]".
    static bool set(const wchar_t** ppPattern, const wchar_t** ppText);
    // Match the pattern from the "*" at *ppPattern against the rest of the text; on a match both positions
    // end up at their ends.
    static bool asterisk(const wchar_t** ppPattern, const wchar_t** ppText);
};
