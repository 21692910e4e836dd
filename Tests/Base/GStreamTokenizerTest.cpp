/*
 * Checks how a wide-character stream is cut into tokens at any character of a delimiter set, both
 * plainly and with regard to quotes. The tokenizer reads through the stream's buffer, so the
 * position is kept by the stream, and another tokenizer can carry on from there. The skip argument
 * decides whether runs of delimiters collapse or yield empty tokens.
 */
#include "Base/GStreamTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
enum class EMode
{
    kPlain,
    kCSV
};

std::vector<std::wstring> Tokens(const std::wstring& sInput, const wchar_t* pDelimiters, bool bSkip,
                                 EMode eMode, std::size_t nMax = 20)
{
    std::wistringstream in(sInput);
    GStreamTokenizer tokenizer(in, pDelimiters);
    std::vector<std::wstring> vTokens;
    // nMax bounds the loop, so a tokenizer that never reports its end gives a wrong list instead
    // of hanging the test.
    while (!tokenizer.IsFinished() && vTokens.size() < nMax)
        vTokens.push_back(eMode == EMode::kCSV ? tokenizer.NextCSVToken(bSkip) : tokenizer.NextToken(bSkip));
    return vTokens;
}

using V = std::vector<std::wstring>;
} // namespace

TEST(GStreamTokenizerTest, NextToken_SplitsAtDelimitersAndSkipsRunsOnlyWhenAsked)
{
    // Without skipping, a delimiter at the start or next to another yields an empty token, but one
    // at the very end does not: "a" and a tab give just "a". Quotes mean nothing in this mode.
    const struct
    {
        std::wstring sInput;
        const wchar_t* pDelimiters;
        bool bSkip;
        V vExpected;
    } cases[] = {
        {L"a\t\tb", L"\t", true, {L"a", L"b"}},
        {L"a\t\tb", L"\t", false, {L"a", L"", L"b"}},
        {L"a,b\tc", L",\t", true, {L"a", L"b", L"c"}},
        {L"\ta", L"\t", false, {L"", L"a"}},
        {L"a\t", L"\t", false, {L"a"}},
        {L"abc", L",", true, {L"abc"}},
        {L"", L",", true, {}},
        {L"line1\r\n\r\nline2\n", L"\r\n", true, {L"line1", L"line2"}},
        {L"\"a,b\",c", L",", true, {L"\"a", L"b\"", L"c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.sInput, c.pDelimiters, c.bSkip, EMode::kPlain), c.vExpected) << c.sInput.size();
}

TEST(GStreamTokenizerTest, NextCSVToken_KeepsDelimitersInsideQuotes)
{
    // The quotes stay in the token, doubled ones included, so unquoting is left to the caller. An
    // opening quote that is never closed takes in the rest of the input.
    const struct
    {
        std::wstring sInput;
        bool bSkip;
        V vExpected;
    } cases[] = {
        {L"\"a,b\",c", true, {L"\"a,b\"", L"c"}},
        {L"\"x\"\"y\",z", true, {L"\"x\"\"y\"", L"z"}},
        {L"a,\"b,c\",,d", false, {L"a", L"\"b,c\"", L"", L"d"}},
        {L"a,\"b,c\",,d", true, {L"a", L"\"b,c\"", L"d"}},
        {L"\"open,end", true, {L"\"open,end"}},
        {L"\"a\"b,c", true, {L"\"a\"b,c"}}, // a delimiter ends the token only right after a quote
        {L"plain,text", true, {L"plain", L"text"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.sInput, L",", c.bSkip, EMode::kCSV), c.vExpected) << c.sInput.size();
}

TEST(GStreamTokenizerTest, EmptyTokenAtTheEndAndStreamFlagsUntouched)
{
    std::wistringstream in(L"a");
    GStreamTokenizer tokenizer(in, L",");
    EXPECT_FALSE(tokenizer.IsFinished());
    EXPECT_EQ(tokenizer.NextToken(true), L"a");
    EXPECT_TRUE(tokenizer.IsFinished());
    // Reading past the end also gives an empty string, so only IsFinished tells the end from an
    // empty field.
    EXPECT_EQ(tokenizer.NextToken(true), L"");
    EXPECT_EQ(tokenizer.NextCSVToken(true), L"");
    EXPECT_TRUE(in.good()) << "reading through the buffer leaves the stream's flags alone";
}

TEST(GStreamTokenizerTest, DelimitersCanBeReplacedBetweenCalls)
{
    std::wistringstream in(L"a,b;c,d");
    GStreamTokenizer tokenizer(in, L";");
    EXPECT_EQ(tokenizer.NextToken(false), L"a,b");
    // The semicolon was consumed with the first token, so the new set applies from "c" onwards.
    tokenizer.SetDelimiters(L",");
    EXPECT_EQ(tokenizer.GetDelimiters(), L",");
    EXPECT_EQ(tokenizer.NextToken(false), L"c");
    EXPECT_EQ(tokenizer.NextToken(false), L"d");
}

TEST(GStreamTokenizerTest, TwoTokenizersOverOneStreamContinueWhereTheOtherStopped)
{
    std::wistringstream in(L"head\nx,y");
    {
        GStreamTokenizer lines(in, L"\n");
        // The newline is consumed along with the token and nothing after it is read ahead, so the
        // next tokenizer starts exactly at "x".
        EXPECT_EQ(lines.NextToken(true), L"head");
    }
    GStreamTokenizer fields(in, L",");
    EXPECT_EQ(fields.NextToken(true), L"x");
    EXPECT_EQ(fields.NextToken(true), L"y");
}
