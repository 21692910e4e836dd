#include "Base/GWildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SFitCase
{
    const wchar_t* pPattern;
    const wchar_t* pText;
    bool bFit;
};

std::string Describe(const SFitCase& c)
{
    std::string s = "pattern '";
    for (const wchar_t* p = c.pPattern; *p; ++p)
        s += char(*p);
    s += "' text '";
    for (const wchar_t* p = c.pText; *p; ++p)
        s += char(*p);
    return s + "'";
}
} // namespace

TEST(GWildcardTest, Wildcardfit_MatchesTheWholeTextByThePatternLanguage)
{
    const SFitCase cases[] = {
        // stars
        {L"*.txt", L"a.txt", true},
        {L"*.txt", L".txt", true},
        {L"*.txt", L"a.TXT", false},
        {L"*.txt", L"a.txt.bak", false},
        {L"**", L"", true},
        {L"**", L"anything", true},
        {L"*", L"", true},
        {L"*", L"abc", true},
        {L"a*", L"a", true},
        {L"a*", L"abc", true},
        {L"a*", L"ba", false},
        {L"*a*b*", L"xxaxxbxx", true},
        {L"*a*b*", L"xxbxxaxx", false},
        {L"*?", L"", false},
        {L"*?", L"a", true},
        {L"*??", L"a", false},
        {L"a*c", L"abbbc", true},
        {L"a*c", L"abbbcd", false},
        {L"a*c*", L"acxc", true},
        {L"*ab", L"aab", true},
        {L"*ab", L"abab", true},
        // question marks
        {L"a?c", L"abc", true},
        {L"a?c", L"ac", false},
        {L"?", L"", false},
        {L"??", L"ab", true},
        // sets
        {L"[a-c]x", L"bx", true},
        {L"[a-c]x", L"dx", false},
        {L"[!a-c]x", L"bx", false},
        {L"[!a-c]x", L"dx", true},
        {L"[c-a]", L"c", true},
        {L"[c-a]", L"-", true},
        {L"[c-a]", L"a", true},
        {L"[c-a]", L"b", false},
        {L"[]a]", L"]", true},
        {L"[]a]", L"a", true},
        {L"[]a]", L"b", false},
        {L"[-a]", L"-", true},
        {L"[-a]", L"a", true},
        {L"[a-]", L"-", true},
        {L"[!]]", L"]", false},
        {L"[!]]", L"x", true},
        {L"[abc]", L"ab", false},
        {L"*[0-9].dat", L"run7.dat", true},
        {L"*[0-9].dat", L"run.dat", false},
        // plain characters, case matters
        {L"", L"", true},
        {L"", L"a", false},
        {L"abc", L"abc", true},
        {L"abc", L"abC", false},
        {L"abc", L"ab", false},
        {L"ab", L"abc", false},
        // an unclosed set stops at the end of the pattern
        {L"[abc", L"a", true},
        {L"[a-", L"z", false},
    };
    for (const SFitCase& c : cases)
        EXPECT_EQ(GWildcard::wildcardfit(c.pPattern, c.pText), c.bFit) << Describe(c);
}

TEST(GWildcardTest, Set_AdvancesTheTextOnAMatchAndEndsOnTheClosingBracket)
{
    const wchar_t* pPattern = L"a-c]rest";
    const wchar_t* pText = L"bx";
    EXPECT_TRUE(GWildcard::set(&pPattern, &pText));
    EXPECT_EQ(*pPattern, L']');
    EXPECT_EQ(*pText, L'x');

    pPattern = L"!a-c]";
    pText = L"b";
    EXPECT_FALSE(GWildcard::set(&pPattern, &pText));
    EXPECT_EQ(*pPattern, L']');
    EXPECT_EQ(*pText, L'b');
}

TEST(GWildcardTest, Asterisk_TakesTheRestWhenThePatternEnds)
{
    const wchar_t* pPattern = L"*";
    const wchar_t* pText = L"abc";
    EXPECT_TRUE(GWildcard::asterisk(&pPattern, &pText));
    EXPECT_EQ(*pText, L'\0');
}
