/*
 * Exercises the parts of GTextUtils that reshape text: conversion between UTF-8 and wide strings,
 * copies to and from bounded char arrays, search and replace, and splitting names. Most tests hold
 * their expectations in tables, so a new case is usually one more row. The replace rows run as a
 * parameterized suite, in which the value overload and the in-place overload must agree. The tests
 * share no state and can run in any order.
 */
#include "Base/GTextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(GTextUtilsEncoding, UTF8RoundTripKeepsOneCodePointPerCharacter)
{
    // A row holds the same text in both encodings, so it checks both directions of the conversion.
    struct
    {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"\xC3\xA9", L"\u00E9"},
        {"\xE2\x82\xAC 5", L"\u20AC 5"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"h\xC3\xA9llo w\xC3\xB6rld", L"h\u00E9llo w\u00F6rld"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GTextUtils::ConvertUTF8StringToUTF16WideString(c.utf8), cppstring(c.wide)) << c.utf8;
        EXPECT_EQ(GTextUtils::ConvertUTF16WideStringToUTF8String(c.wide), std::string(c.utf8)) << c.utf8;
    }
    // This character lies above 0xFFFF, so a size of 1 needs a 32-bit wchar_t. With 16-bit units
    // it would take a surrogate pair and the size would be 2.
    EXPECT_EQ(GTextUtils::ConvertUTF8StringToUTF16WideString("\xF0\x9F\x98\x80").size(), 1u);
}

TEST(GTextUtilsEncoding, NulCharacterEndsTheUTF8Form)
{
    cppstring s = L"ab";
    // The NUL is appended as a one-character string because a literal with an embedded NUL would
    // be cut there on conversion. The result has five characters, and only the two before the NUL
    // reach the UTF-8 form.
    s += cppstring(L'\0');
    s += L"cd";
    EXPECT_EQ(GTextUtils::ConvertUTF16WideStringToUTF8String(s), "ab");
}

TEST(GTextUtilsEncoding, OddCharArrayStopsAtZeroByteOrLength)
{
    const char withZero[] = {'A', 'B', '\0', 'C'};
    // The length of 4 would include the 'C', but the zero at index 2 ends the text first.
    EXPECT_EQ(GTextUtils::OddCharArrayToCPPString(withZero, 4), L"AB");
    EXPECT_EQ(GTextUtils::OddCharArrayToCPPString("ABCD", 2), L"AB");
    EXPECT_EQ(GTextUtils::OddCharArrayToCPPString("ABCD", 0), L"");
    EXPECT_EQ(GTextUtils::OddCharArrayToCPPString(nullptr, 3), L"");
    // This array has no terminator, so the length is the only bound. The bytes are read as UTF-8:
    // three bytes give two characters.
    const char accented[] = {'\xC3', '\xA9', 'x'};
    EXPECT_EQ(GTextUtils::OddCharArrayToCPPString(accented, 3), L"\u00E9x");
}

TEST(GTextUtilsEncoding, CharArrayCopyIsBoundedAndOptionallyTerminated)
{
    char buffer[8];

    // Filling with 'Z' makes each untouched byte visible, so the checks just past the given size
    // can catch an overrun.
    std::memset(buffer, 'Z', sizeof buffer);
    // The UTF-8 form takes six bytes. With size 4 and the flag set, three bytes of text remain and
    // the fourth becomes the terminator.
    GTextUtils::CPPStringToCharArray(L"h\u00E9llo", buffer, 4, true);
    EXPECT_EQ(std::string(buffer, 4), std::string("h\xC3\xA9\0", 4));
    EXPECT_EQ(buffer[4], 'Z');

    std::memset(buffer, 'Z', sizeof buffer);
    // The cut counts bytes, not characters: one byte of the two-byte character is kept and the
    // terminator replaces the other.
    GTextUtils::CPPStringToCharArray(L"h\u00E9", buffer, 3, true);
    EXPECT_EQ(std::string(buffer, 3), std::string("h\xC3\0", 3));

    // Shorter text: the rest of the buffer is zero.
    std::memset(buffer, 'Z', sizeof buffer);
    GTextUtils::CPPStringToCharArray(L"ab", buffer, 6, false);
    EXPECT_EQ(std::string(buffer, 6), std::string("ab\0\0\0\0", 6));
    EXPECT_EQ(buffer[6], 'Z');

    // Text as long as the buffer without the flag: no terminator.
    std::memset(buffer, 'Z', sizeof buffer);
    GTextUtils::CPPStringToCharArray(L"abcd", buffer, 4, false);
    // Reading five bytes takes in the first one past the given size, which must still be 'Z'.
    EXPECT_EQ(std::string(buffer, 5), "abcdZ");

    // An empty buffer is left alone.
    std::memset(buffer, 'Z', sizeof buffer);
    GTextUtils::CPPStringToCharArray(L"abcd", buffer, 0, true);
    EXPECT_EQ(buffer[0], 'Z');
}

struct SReplaceCase
{
    const wchar_t* source;
    const wchar_t* find;
    const wchar_t* replacement;
    // An occurrence is replaced only if this text stands directly before it and the after text
    // directly behind it. Both stay in the result, an empty one sets no condition, and the start
    // or end of the source also satisfies its side.
    const wchar_t* before;
    const wchar_t* after;
    const wchar_t* expected;
};

class StringReplaceCases : public ::testing::TestWithParam<SReplaceCase>
{
};

TEST_P(StringReplaceCases, ValueAndInPlaceFormsAgree)
{
    const SReplaceCase& c = GetParam();
    EXPECT_EQ(GTextUtils::StringReplace(cppstring(c.source), c.find, c.replacement, c.before, c.after),
              cppstring(c.expected));
    cppstring s = c.source;
    // The pointer overload changes the string itself and also returns the new text.
    const cppstring copy = GTextUtils::StringReplace(&s, c.find, c.replacement, c.before, c.after);
    EXPECT_EQ(s, cppstring(c.expected));
    EXPECT_EQ(copy, s);
}

// In "aaab" the pair at index 0 is followed by 'a', not 'b', and the search resumes at index 2.
// Moving on by one character instead would find the pair at index 1 and give "aXb". In "xaa" the
// first 'a' is removed, so the second one now has 'x' on its left and goes too.
INSTANTIATE_TEST_SUITE_P(Cases, StringReplaceCases,
                         ::testing::Values(SReplaceCase{L"a.b.c", L".", L",", L"", L"", L"a,b,c"},
                                           SReplaceCase{L"xax", L"x", L"xx", L"", L"", L"xxaxx"},
                                           SReplaceCase{L"t tt t", L"t", L"T", L" ", L" ", L"T tt T"},
                                           SReplaceCase{L"aaa", L"aa", L"b", L"", L"", L"ba"},
                                           SReplaceCase{L"aaaa", L"aa", L"b", L"", L"", L"bb"},
                                           SReplaceCase{L"", L"a", L"b", L"", L"", L""},
                                           SReplaceCase{L"abc", L"", L"x", L"", L"", L"abc"},
                                           SReplaceCase{L"abc", L"abcd", L"x", L"", L"", L"abc"},
                                           SReplaceCase{L"a-b-c", L"-", L"", L"", L"", L"abc"},
                                           // Placeholders replaced only as whole words.
                                           SReplaceCase{L"%1 and %10", L"%1", L"one", L"", L" ",
                                                        L"one and %10"},
                                           SReplaceCase{L"x(y) y", L"y", L"Y", L"(", L")", L"x(Y) y"},
                                           // A rejected occurrence is skipped as a whole.
                                           SReplaceCase{L"aaab", L"aa", L"X", L"", L"b", L"aaab"},
                                           // The left neighbour is what the replacements before left.
                                           SReplaceCase{L"aa", L"a", L"b", L"b", L"", L"bb"},
                                           SReplaceCase{L"xaa", L"a", L"", L"x", L"", L"x"},
                                           SReplaceCase{L"aab", L"a", L"", L"q", L"", L"b"},
                                           SReplaceCase{L"yaa", L"a", L"b", L"b", L"", L"yaa"}));

TEST(GTextUtilsReplace, NullStringPointerChangesNothing)
{
    // The cast selects the in-place overload.
    EXPECT_EQ(GTextUtils::StringReplace(static_cast<cppstring*>(nullptr), L"a", L"b"), L"");
}

TEST(GTextUtilsReplace, AsciiReplaceContinuesAfterTheReplacement)
{
    // Searching the inserted text again would find '%' in it without end.
    EXPECT_EQ(GTextUtils::AsciiStringReplace("a%b%", "%", "%%"), "a%%b%%");
    EXPECT_EQ(GTextUtils::AsciiStringReplace("", "%", "x"), "");
    EXPECT_EQ(GTextUtils::AsciiStringReplace("abc", "", "x"), "abc");
    EXPECT_EQ(GTextUtils::AsciiStringReplace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(GTextUtils::AsciiStringReplace("one two", " ", ""), "onetwo");
}

// The last word supplies the number, and characters after its digits are dropped, so "Run 2b"
// gives "Run" and 2. Without a number there, the whole name is kept, including a trailing space,
// and the number is 0.
TEST(GTextUtilsNames, ExtractBaseNameSplitsTrailingNumber)
{
    struct
    {
        const wchar_t* name;
        const wchar_t* base;
        int32_t number;
    } cases[] = {
        {L"Run 12", L"Run", 12}, {L"My Run 3", L"My Run", 3},
        {L"Run", L"Run", 0},     {L"Run x", L"Run x", 0},
        {L"Run ", L"Run ", 0},   {L"Run 2b", L"Run", 2},
        {L"Run -4", L"Run", -4}, {L"", L"", 0},
    };
    for (const auto& c : cases)
    {
        // No row expects 77, so a result that was never written shows up, also where the number
        // should be 0.
        int32_t n = 77;
        EXPECT_EQ(GTextUtils::ExtractBaseName(c.name, &n), cppstring(c.base)) << std::wstring(c.name).size();
        EXPECT_EQ(n, c.number);
    }
    EXPECT_EQ(GTextUtils::ExtractBaseName(L"Run 5", nullptr), L"Run");
}

// The marker splits the pattern into a prefix and a suffix, and the result is what the text holds
// between them. The prefix may occur anywhere: in "xaby" with "ab#a" it ends at index 3, the
// suffix 'a' is found earlier at index 1, and so the rest, "y", is returned. A marker or prefix
// that is not found gives an empty result, while an empty marker leaves the prefix empty.
TEST(GTextUtilsNames, MatchSubStringTakesWhatStandsAtTheMarker)
{
    struct
    {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* marker;
        const wchar_t* expected;
    } cases[] = {
        {L"Run 12", L"Run #", L"#", L"12"},
        {L"Run 12", L"Trial #", L"#", L""},
        {L"Run 12 (copy)", L"Run # (copy)", L"#", L"12"},
        {L"Run 12", L"#", L"#", L"Run 12"},
        {L"Run 12", L"Run #", L"##", L""},
        {L"Run 12", L"Run", L"#", L""},
        {L"Run 12", L"#x", L"####", L""},
        {L"abc", L"c", L"", L"ab"},
        // Suffix found before the end of the prefix: everything after the prefix.
        {L"ab", L"b#a", L"#", L""},
        {L"xaby", L"ab#a", L"#", L"y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTextUtils::MatchSubString(c.text, c.pattern, c.marker), cppstring(c.expected))
            << std::wstring(c.text).size() << " " << std::wstring(c.pattern).size();
}
} // namespace
