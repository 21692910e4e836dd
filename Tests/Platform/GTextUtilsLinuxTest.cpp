/*
 * Compares the text helpers with fixed tables and with slower reference versions written out in
 * the tests. Line-end conversion is held against three successive replacements, and line reading
 * against std::getline followed by erasing the carriage returns, each on 20000 random texts
 * besides the tables. The random generators have a fixed seed, so a failing text turns up again on
 * the next run. The remaining tests cover the escape tables, UUIDs, styled text and four-character
 * codes, which are packed into an integer or read as a decimal number.
 */
#include "Base/GTextUtils.h"
#include "Platform/UI/MCarbonUtils.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// What a character shows as in a failure message.
std::string Visible(const cppstring& sText)
{
    std::string sShown;
    // The cast keeps only the low byte, so wide characters that differ above it would look the
    // same; the texts passed here are plain ASCII.
    for (const wchar_t c : sText)
        sShown += c == L'\r' ? std::string("\\r") : c == L'\n' ? std::string("\\n") : std::string(1, char(c));
    return sShown;
}

// The line ends made the platform's by the three replacements, in their order.
cppstring ThreeReplacements(cppstring sText)
{
    // Has to come first: once the lone returns are line feeds, the triple can no longer be found.
    // "a\n\n\rb" would then end with three line feeds instead of one.
    GTextUtils::StringReplace(&sText, L"\n\n\r", L"\n");
    // Has to come before the lone return is replaced, or "\r\n" would become two line feeds.
    GTextUtils::StringReplace(&sText, L"\r\n", L"\n");
    GTextUtils::StringReplace(&sText, L"\r", L"\n");
    return sText;
}

// Collects lines until the first call that gives false. If pLastLeft is given, it receives what
// that failing call left in the line.
std::vector<cppstring> ReadLines(const cppstring& sText, cppstring* pLastLeft = nullptr)
{
    std::wistringstream stream(sText);
    std::vector<cppstring> vLines;
    cppstring sLine;
    while (GTextUtils::OSGetLine(&stream, &sLine))
        vLines.push_back(sLine);
    if (pLastLeft != nullptr)
        *pLastLeft = sLine;
    return vLines;
}
} // namespace

struct SLineEndCase
{
    const wchar_t* m_pText;
    const wchar_t* m_pExpected;
};

class OSConvertReturnLineFeedTest : public testing::TestWithParam<SLineEndCase>
{
};

TEST_P(OSConvertReturnLineFeedTest, MakesEveryLineEndALineFeed)
{
    const cppstring sResult = GTextUtils::OSConvertReturnLineFeed(GetParam().m_pText);
    EXPECT_EQ(Visible(sResult), Visible(GetParam().m_pExpected));
    // Holds the table's expectation and the written-out replacements against the same result, so
    // the two descriptions of the rule cannot drift apart.
    EXPECT_EQ(Visible(sResult), Visible(ThreeReplacements(GetParam().m_pText)));
}

// In "\r\r\n" the pair becomes a line feed first, giving "\r\n", and then the remaining return
// becomes a second one. A replacement that looked again at its own output would find a new pair
// there and end with a single line feed.
INSTANTIATE_TEST_SUITE_P(Texts, OSConvertReturnLineFeedTest,
                         testing::Values(SLineEndCase{L"a\r\nb\r\nc", L"a\nb\nc"},
                                         SLineEndCase{L"a\nb\n", L"a\nb\n"}, SLineEndCase{L"a\rb", L"a\nb"},
                                         // Three characters, one line end; the order makes it one, not two.
                                         SLineEndCase{L"a\n\n\rb", L"a\nb"},
                                         // A carriage return followed by two line feeds is two.
                                         SLineEndCase{L"a\r\n\nb", L"a\n\nb"},
                                         SLineEndCase{L"\n\n\r\n", L"\n\n"},
                                         SLineEndCase{L"\n\n\n\r", L"\n\n"}, SLineEndCase{L"\r\r\n", L"\n\n"},
                                         SLineEndCase{L"\n\r", L"\n\n"}, SLineEndCase{L"", L""},
                                         SLineEndCase{L"plain", L"plain"}));

TEST(OSConvertReturnLineFeed, AgreesWithTheThreeReplacementsOnRandomTexts)
{
    std::mt19937 random(54);
    // The line feed is listed twice to make "\n\n\r" frequent: three given characters form it with
    // a chance of 1/2 * 1/2 * 1/4 = 1/16.
    const wchar_t kAlphabet[] = {L'a', L'\r', L'\n', L'\n'};
    for (int nCase = 0; nCase < 20000; ++nCase)
    {
        cppstring sText;
        // Lengths run from 0 to 11, so the empty text is tried too.
        const int nLength = static_cast<int>(random() % 12);
        for (int i = 0; i < nLength; ++i)
            sText.push_back(kAlphabet[random() % 4]);
        ASSERT_EQ(Visible(GTextUtils::OSConvertReturnLineFeed(sText)), Visible(ThreeReplacements(sText)))
            << Visible(sText);
    }
}

// Only a line feed followed by a return counts as a pair, and the text is gone through once.
// "\n\r\r" gives "\n\r": the new line feed does not pair with the return after it. "\r\n" has the
// wrong order and stays.
TEST(OSReplace2CharReturnWith1Char, MakesEveryLineFeedAndReturnOneLineFeed)
{
    const struct
    {
        const wchar_t* m_pText;
        const wchar_t* m_pExpected;
    } kCases[] = {{L"a\n\rb\n\rc", L"a\nb\nc"},
                  {L"\n\r\r", L"\n\r"},
                  {L"\r\n", L"\r\n"},
                  {L"\n\n\r", L"\n\n"},
                  {L"", L""}};
    for (const auto& c : kCases)
        EXPECT_EQ(Visible(GTextUtils::OSReplace2CharReturnWith1Char(c.m_pText)), Visible(c.m_pExpected))
            << Visible(c.m_pText);
}

struct SGetLineCase
{
    const wchar_t* m_pText;
    // The lines in reading order; an empty list means that the very first call gives false.
    std::vector<cppstring> m_vLines;
};

class OSGetLineTest : public testing::TestWithParam<SGetLineCase>
{
};

TEST_P(OSGetLineTest, ReadsToEachLineFeedAndDropsTheLineEndCharacters)
{
    EXPECT_EQ(ReadLines(GetParam().m_pText), GetParam().m_vLines);
}

// A line feed at the end closes the last line and opens no further one: "one\ntwo\n" is two lines,
// and "\n" alone is one empty line, whereas the empty text has none.
INSTANTIATE_TEST_SUITE_P(Streams, OSGetLineTest,
                         testing::Values(SGetLineCase{L"one\r\ntwo", {L"one", L"two"}},
                                         SGetLineCase{L"one\r\ntwo\r\n", {L"one", L"two"}},
                                         SGetLineCase{L"one\ntwo\n", {L"one", L"two"}},
                                         SGetLineCase{L"a\n\nb", {L"a", L"", L"b"}},
                                         // Carriage returns alone end no line; they are only dropped.
                                         SGetLineCase{L"one\rtwo\r", {L"onetwo"}}, SGetLineCase{L"", {}},
                                         SGetLineCase{L"\n", {L""}}));

TEST(OSGetLine, AgreesWithReadingToTheLineFeedAndDroppingReturnsOnRandomTexts)
{
    // The reading as written out: up to the line feed, then every carriage return out.
    const auto ReferenceLines = [](const cppstring& sText)
    {
        std::wistringstream stream(sText);
        std::vector<cppstring> vLines;
        cppstring sLine;
        while (std::getline(stream, sLine, L'\n'))
        {
            // Erasing comes after the read has succeeded, so a text of one "\r" still counts as a
            // line, an empty one.
            std::erase(sLine, L'\r');
            vLines.push_back(sLine);
        }
        return vLines;
    };
    std::mt19937 random(54);
    const wchar_t kAlphabet[] = {L'a', L'\r', L'\n', L'\n'};
    for (int nCase = 0; nCase < 20000; ++nCase)
    {
        cppstring sText;
        const int nLength = static_cast<int>(random() % 10);
        for (int i = 0; i < nLength; ++i)
            sText.push_back(kAlphabet[random() % 4]);
        ASSERT_EQ(ReadLines(sText), ReferenceLines(sText)) << Visible(sText);
    }
}

TEST(OSGetLine, TheCallAfterTheLastLineIsFalse)
{
    std::wistringstream stream(L"one\r\ntwo");
    cppstring sLine;
    EXPECT_TRUE(GTextUtils::OSGetLine(&stream, &sLine));
    EXPECT_EQ(sLine, L"one");
    // This read meets the end of the stream, as no line feed follows "two", but it still counts
    // because characters were read. Only the next call finds nothing.
    EXPECT_TRUE(GTextUtils::OSGetLine(&stream, &sLine));
    EXPECT_EQ(sLine, L"two");
    EXPECT_FALSE(GTextUtils::OSGetLine(&stream, &sLine));
    EXPECT_FALSE(GTextUtils::OSGetLine(&stream, &sLine));
}

TEST(GTextUtilsPlatform, OutgoingSpecialCharactersPairWithTheirCodes)
{
    const std::vector<cppstring>& vChars = GTextUtils::GetOSOutgoingSpecialChars();
    const std::vector<cppstring>& vCodes = GTextUtils::GetOSOutgoingSpecialCharCodes();
    // The codes stand at the same index as their characters. With the ampersand first, replacing
    // in table order leaves the later codes whole; if "<" went first, its "&#60;" would turn into
    // "&#38;#60;".
    EXPECT_EQ(vChars, (std::vector<cppstring>{L"&", L">", L"<"}));
    EXPECT_EQ(vCodes, (std::vector<cppstring>{L"&#38;", L"&#62;", L"&#60;"}));
    // Filled once: the accessors hand out the shared tables.
    EXPECT_EQ(&GTextUtils::GetOSOutgoingSpecialChars(), &GTextUtils::kvOutgoingSpecialChar);
    EXPECT_EQ(GTextUtils::GetOSOutgoingSpecialChars().size(), 3u);
}

TEST(GTextUtilsPlatform, UUIDsAreUpperCaseHexadecimalGroupsAndNew)
{
    const cppstring sFirst = GTextUtils::OSGenerateUUIDString();
    ASSERT_EQ(sFirst.size(), 36u);
    for (std::size_t i = 0; i < sFirst.size(); ++i)
    {
        // Groups of 8, 4, 4, 4 and 12 digits put the four hyphens at these indexes: 32 digits and
        // 4 hyphens make 36 characters.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(sFirst[i], L'-') << i;
        else
            EXPECT_TRUE(std::iswxdigit(sFirst[i]) && !std::iswlower(sFirst[i])) << i;
    }
    EXPECT_NE(GTextUtils::OSGenerateUUIDString(), sFirst);
}

TEST(GTextUtilsPlatform, ByteOrderIsThePCsAlreadyAndStyledTextIsNotExchanged)
{
    cppstring sText = L"\U0001F600x";
    GTextUtils::OSMakeWideStringPCByteOrder(&sText);
    EXPECT_EQ(sText, L"\U0001F600x");
    cppstring sOut = L"left";
    // A value of its own, so that a write by the styled-text query would show.
    long nLength = 7;
    EXPECT_FALSE(GTextUtils::OSStyledTextToClipboard(L"x", true));
    EXPECT_FALSE(GTextUtils::OSIsStyledTextClipDataAvailable(&nLength));
    EXPECT_FALSE(GTextUtils::OSGetStyledTextClipData(&sOut));
    EXPECT_EQ(nLength, 7);
}

struct SCodeCase
{
    const wchar_t* m_pCode;
    uint32_t m_nNumber;
};

class MCarbonUtilsTest : public testing::TestWithParam<SCodeCase>
{
};

// The comparison is unsigned, so a number with its top bit set can be written as plain
// hexadecimal.
TEST_P(MCarbonUtilsTest, CodePacksBigEndianOrReadsAsItsDecimalValue)
{
    EXPECT_EQ(static_cast<uint32_t>(MCarbonUtils::ConvertCharCodeToInt(GetParam().m_pCode)),
              GetParam().m_nNumber);
}

// Four characters are packed with the first in the top byte, unless all four are digits: "12ab" is
// packed, "1234" is the number 1234. At other lengths digits are read as a number and "abc" gives
// 0. U+0146 has the low byte 0x46, an F. U+0131 to U+0134 have the low bytes of 1 to 4, so they
// pass as digits and are not packed, but reading them as a number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, MCarbonUtilsTest,
    testing::Values(SCodeCase{L"FNew", 0x464E6577}, SCodeCase{L"12ab", 0x31326162}, SCodeCase{L"0042", 42},
                    SCodeCase{L"1234", 1234}, SCodeCase{L"12", 12}, SCodeCase{L"12345", 12345},
                    SCodeCase{L"abc", 0}, SCodeCase{L"", 0},
                    // Only the low byte of each character counts, for the digit test too.
                    SCodeCase{L"\u0146New", 0x464E6577}, SCodeCase{L"\u0131\u0132\u0133\u0134", 0}));

TEST(MCarbonUtils, NumbersBecomeFourCharactersAndBackWithHighBytesNegative)
{
    EXPECT_EQ(MCarbonUtils::ConvertIntToCharCode(0x464E6577), L"FNew");
    const cppstring sHigh = MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(0x80FF4100));
    // The zero byte at the end is kept as a character and does not shorten the text.
    ASSERT_EQ(sHigh.size(), 4u);
    // Bytes are widened as signed values: 0x80 becomes -128 and 0xFF becomes -1, while 0x41 stays
    // A.
    EXPECT_EQ(sHigh[0], static_cast<wchar_t>(-128));
    EXPECT_EQ(sHigh[1], static_cast<wchar_t>(-1));
    EXPECT_EQ(sHigh[2], L'A');
    EXPECT_EQ(sHigh[3], L'\0');
    // The way back works for negative characters because packing takes just the low byte: -1 gives
    // 0xFF again.
    for (const uint32_t nNumber : {0x464E6577u, 0x80FF4100u, 0xFFFFFFFFu, 0x00000001u, 0x7F800001u})
        EXPECT_EQ(static_cast<uint32_t>(MCarbonUtils::ConvertCharCodeToInt(
                      MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(nNumber)))),
                  nNumber)
            << std::hex << nNumber;
    // Four digits read back as a number, not as the code they came from.
    EXPECT_EQ(MCarbonUtils::ConvertCharCodeToInt(MCarbonUtils::ConvertIntToCharCode(0x31323334)), 1234);
}
