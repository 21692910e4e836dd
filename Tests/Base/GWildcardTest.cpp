/*
 * Tests GWildcard's matching in three ways: a table of patterns with known answers, direct calls
 * of the set and asterisk helpers, and random input compared with a recursive reference matcher.
 * ReferenceFit and ReferenceAsterisk call each other, but they use GWildcard::set for bracket
 * sets. The random comparison therefore can't reveal a wrong rule inside set, which only the table
 * and the direct calls cover. The last test guards the running time.
 */
#include "Base/GWildcard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
struct SFitCase
{
    const wchar_t* pPattern;
    const wchar_t* pText;
    bool bFit;
};

// Narrows character by character, which suits the plain ASCII used in these cases.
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
    // The pattern pointer starts just behind the opening bracket. set leaves it on the closing
    // one, which the caller has to step over.
    const wchar_t* pPattern = L"a-c]rest";
    const wchar_t* pText = L"bx";
    EXPECT_TRUE(GWildcard::set(&pPattern, &pText));
    EXPECT_EQ(*pPattern, L']');
    EXPECT_EQ(*pText, L'x');

    pPattern = L"!a-c]";
    pText = L"b";
    EXPECT_FALSE(GWildcard::set(&pPattern, &pText));
    EXPECT_EQ(*pPattern, L']');
    // Without a match the text stays where it was, so only a fit uses up a character.
    EXPECT_EQ(*pText, L'b');
}

TEST(GWildcardTest, Asterisk_TakesTheRestWhenThePatternEnds)
{
    // Unlike set, asterisk is entered with the pattern on its own character, the star.
    const wchar_t* pPattern = L"*";
    const wchar_t* pText = L"abc";
    EXPECT_TRUE(GWildcard::asterisk(&pPattern, &pText));
    EXPECT_EQ(*pText, L'\0');
}

namespace
{
// The matcher as it first stood, recursing between "*" and the rest: the reference for what every
// pattern must match, too slow for patterns with many stars.
bool ReferenceFit(const wchar_t* pPattern, const wchar_t* pText);

// Both pointers are references, so the caller continues from where this function leaves them.
// After a fit both stand at their ends, which finishes the caller's loop.
bool ReferenceAsterisk(const wchar_t*& pPattern, const wchar_t*& pText)
{
    ++pPattern;
    // Folds a run such as "*?*" into one star: each "?" uses up one character, and further stars
    // use none.
    while (*pText != L'\0' && (*pPattern == L'?' || *pPattern == L'*'))
    {
        if (*pPattern == L'?')
            ++pText;
        ++pPattern;
    }
    while (*pPattern == L'*')
        ++pPattern;
    // With no text left, only a used-up pattern fits. For "*?" and empty text the loop above never
    // runs, "?" remains and the answer is false.
    if (*pText == L'\0')
        return *pPattern == L'\0';
    if (*pPattern == L'\0')
    {
        while (*pText != L'\0')
            ++pText;
        return true;
    }
    bool bFit = ReferenceFit(pPattern, pText);
    while (!bFit && *pText != L'\0')
    {
        ++pText;
        // The rest can't begin with "?" or "*" here. If it begins with a plain character, the scan
        // jumps to that character's next occurrence; a set can match several characters, so every
        // position is tried.
        if (*pPattern != L'[')
            while (*pText != L'\0' && *pText != *pPattern)
                ++pText;
        if (*pText == L'\0')
            break;
        bFit = ReferenceFit(pPattern, pText);
    }
    if (bFit)
    {
        while (*pText != L'\0')
            ++pText;
        while (*pPattern != L'\0')
            ++pPattern;
    }
    return bFit;
}

// Takes its pointers by value, so a failed attempt leaves ReferenceAsterisk's positions untouched
// for the next one.
bool ReferenceFit(const wchar_t* pPattern, const wchar_t* pText)
{
    bool bFit = true;
    while (*pPattern != L'\0' && bFit && *pText != L'\0')
    {
        switch (*pPattern)
        {
        case L'[':
            ++pPattern;
            bFit = GWildcard::set(&pPattern, &pText);
            break;
        case L'?':
            ++pText;
            break;
        case L'*':
            bFit = ReferenceAsterisk(pPattern, pText);
            // ReferenceAsterisk has already moved the pattern on, and the common step below would
            // skip a character.
            continue;
        default:
            bFit = *pPattern == *pText;
            ++pText;
            break;
        }
        // An unclosed set leaves the pattern on its terminator, and a step from there would run
        // past the string.
        if (*pPattern != L'\0')
            ++pPattern;
    }
    // When the text ends first, stars that remain can still match nothing, as in "a*" against "a".
    while (bFit && *pPattern == L'*')
        ++pPattern;
    return bFit && *pText == L'\0' && *pPattern == L'\0';
}
} // namespace

TEST(GWildcardTest, Wildcardfit_AgreesWithTheRecursiveMatcherOnRandomPatterns)
{
    // Few letters, so that patterns and texts meet often; every pattern character the language knows.
    const std::wstring kPatternChars = L"ab*?[]!-";
    const std::wstring kTextChars = L"ab-]";
    // The fixed seed gives the same patterns in each run, so a failure can be repeated.
    std::mt19937 random(1112);
    for (int nTrial = 0; nTrial < 50000; ++nTrial)
    {
        // Lengths run from 0 to 8, which includes empty patterns and texts. The "a" is only a
        // filler that the loop replaces.
        std::wstring sPattern(random() % 9, L'a');
        for (wchar_t& c : sPattern)
            c = kPatternChars[random() % kPatternChars.size()];
        std::wstring sText(random() % 9, L'a');
        for (wchar_t& c : sText)
            c = kTextChars[random() % kTextChars.size()];
        ASSERT_EQ(GWildcard::wildcardfit(sPattern.c_str(), sText.c_str()),
                  ReferenceFit(sPattern.c_str(), sText.c_str()))
            << Describe({sPattern.c_str(), sText.c_str(), false});
    }
}

TEST(GWildcardTest, Wildcardfit_ManyStarsTakeTimeInProportionToPatternAndText)
{
    // Fourteen times "*a" can be laid over 100 letters in more than 10^16 ways. No "b" occurs in
    // the text, so a matcher that goes back to earlier stars would try them all before answering
    // false.
    std::wstring sPattern;
    for (int i = 0; i < 14; ++i)
        sPattern += L"*a";
    const std::wstring sText(100, L'a');
    EXPECT_FALSE(GWildcard::wildcardfit((sPattern + L"*b").c_str(), sText.c_str()));
    EXPECT_TRUE(GWildcard::wildcardfit((sPattern + L"*").c_str(), sText.c_str()));
    EXPECT_TRUE(GWildcard::wildcardfit(sPattern.c_str(), sText.c_str()));
    // Pattern length times text length is 30 * 10000, or 300000 steps. No time limit is asserted;
    // a matcher that grows faster shows up as a test that hardly ends.
    EXPECT_FALSE(GWildcard::wildcardfit((sPattern + L"*b").c_str(), std::wstring(10000, L'a').c_str()));
}
