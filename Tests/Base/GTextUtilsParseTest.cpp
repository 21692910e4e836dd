/*
 * Checks how GTextUtils reads numbers from text, in wide and narrow form. Real numbers follow a
 * strict grammar in which trailing text causes rejection, yet the out value still receives what
 * was read. Whole numbers need only a valid start and ignore the rest. The parameterized tests
 * send each row through the wide, narrow and value-returning functions where these exist, so the
 * variants cannot drift apart. Reals in the user's form depend on the decimal separator, which the
 * fixture tests set first.
 */
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Support/Base/BaseTest.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GTextUtilsParseTest : public BaseTest
{
};

struct SRealCase
{
    const wchar_t* text;
    bool accepted;
    double value; // what the out pointer receives; NaN compares as NaN
};

// NaN is unequal even to itself, so it needs its own check. Zero and negative zero compare equal,
// so the sign of a zero is not verified.
void ExpectSameReal(double expected, double actual, const wchar_t* text)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual))
            << "'" << testing::PrintToString(std::wstring(text)) << "' gave " << actual;
    else
        EXPECT_EQ(expected, actual) << testing::PrintToString(std::wstring(text));
}

class EnglishRealGrammar : public ::testing::TestWithParam<SRealCase>
{
};

TEST_P(EnglishRealGrammar, AcceptsOnlyOneDecimalNumberAndReportsWhatWasRead)
{
    const SRealCase& c = GetParam();
    // No row expects this value, so a function that leaves its result unwritten is noticed.
    double value = 12345.0;
    EXPECT_EQ(GTextUtils::IsEnglishStringRealNumber(c.text, &value), c.accepted)
        << testing::PrintToString(std::wstring(c.text));
    ExpectSameReal(c.value, value, c.text);
    // The out pointer is optional and must not change the verdict.
    EXPECT_EQ(GTextUtils::IsEnglishStringRealNumber(c.text, nullptr), c.accepted);
    // The same text as UTF-8 bytes reads the same.
    double fFromBytes = 12345.0;
    EXPECT_EQ(GTextUtils::IsNarrowStringRealNumber(GTextUtils::ConvertUTF16WideStringToUTF8String(c.text),
                                                   &fFromBytes),
              c.accepted);
    ExpectSameReal(c.value, fFromBytes, c.text);
}

// Magnitudes above 1e99 are cut to 1e99 with their sign. Nonzero ones that are too small become
// 1.1e-99, so 1e-120 does not turn into 0. The text 1e-400 is already 0 as a double and stays 0.
// Blanks are allowed on both sides.
INSTANTIATE_TEST_SUITE_P(Accepted, EnglishRealGrammar,
                         ::testing::Values(SRealCase{L" 1.5", true, 1.5}, SRealCase{L"1.5 ", true, 1.5},
                                           SRealCase{L"-0.0", true, -0.0}, SRealCase{L".5", true, 0.5},
                                           SRealCase{L"5.", true, 5.0}, SRealCase{L"1E3", true, 1000.0},
                                           SRealCase{L"1e-3", true, 0.001},
                                           SRealCase{L"+2.5e+2", true, 250.0},
                                           SRealCase{L"\t\r\n 42 \v\f", true, 42.0},
                                           SRealCase{L"0.1", true, 0.1}, SRealCase{L"007", true, 7.0},
                                           // Beyond what data may hold, but a double: clamped.
                                           SRealCase{L"2e99", true, 1e99}, SRealCase{L"-1e200", true, -1e99},
                                           SRealCase{L"1e-120", true, 1.1e-99},
                                           SRealCase{L"-1e-120", true, 1.1e-99},
                                           // Too small for a double: reads as 0.
                                           SRealCase{L"1e-400", true, 0.0}));

// Rounding at the edges, and texts longer than any usual field.
INSTANTIATE_TEST_SUITE_P(
    Rounding, EnglishRealGrammar,
    ::testing::Values(SRealCase{L"4.9e-324", true, 1.1e-99},
                      SRealCase{L"9007199254740993", true, 9007199254740992.0},
                      SRealCase{L"0.1000000000000000055511151231257827021181583404541015625"
                                L"0000000001",
                                true, 0.1},
                      SRealCase{L"+100000000000000000000000000000000000000000000000000000000"
                                L"0000000000000.5E-3",
                                true, 1e66}));

// The value tells the kinds of rejection apart. Empty text, blanks or a lone sign give NaN, and
// text without a leading number gives 0. A number followed by something else gives that number, so
// "1,5" reads as 1 and "1e" as 1. Overflow gives an infinity with the sign of the text. Words such
// as "inf", hexadecimal notation and digits outside ASCII are not part of the grammar.
INSTANTIATE_TEST_SUITE_P(Rejected, EnglishRealGrammar,
                         ::testing::Values(SRealCase{L"", false, kNaN}, SRealCase{L"   ", false, kNaN},
                                           SRealCase{L"+", false, kNaN}, SRealCase{L"-", false, kNaN},
                                           SRealCase{L" -", false, kNaN}, SRealCase{L"1 2", false, 1.0},
                                           SRealCase{L"1,5", false, 1.0}, SRealCase{L"2.5 kg", false, 2.5},
                                           SRealCase{L"1.2.3", false, 1.2}, SRealCase{L"1e", false, 1.0},
                                           SRealCase{L"1e+", false, 1.0}, SRealCase{L"abc", false, 0.0},
                                           SRealCase{L".", false, 0.0}, SRealCase{L"-.", false, 0.0},
                                           SRealCase{L"- 1", false, 0.0}, SRealCase{L"1e999", false, kInf},
                                           SRealCase{L"-1e999", false, -kInf}, SRealCase{L"inf", false, 0.0},
                                           SRealCase{L"-infinity", false, 0.0}, SRealCase{L"nan", false, 0.0},
                                           SRealCase{L"NAN", false, 0.0}, SRealCase{L"0x1p3", false, 0.0},
                                           SRealCase{L"\u0661", false, 0.0}));

TEST(GTextUtilsParse, EmbeddedNulEndsNothingAndIsRejected)
{
    cppstring s = L"1.5";
    s += cppstring(L'\0');
    double value = 0;
    // The NUL counts as a character after the number, so the text is rejected like "1.5x". A
    // reader that stopped at the NUL would accept it.
    EXPECT_FALSE(GTextUtils::IsEnglishStringRealNumber(s, &value));
    EXPECT_EQ(value, 1.5);
}

TEST(GTextUtilsParse, UserRealFormUsesPointBeforeTheApplicationExists)
{
    // The expectations below hold only while no application is running, so the test stops here if
    // one is.
    ASSERT_FALSE(GHostServices::Get().IsApplicationRunning());
    double value = 0;
    EXPECT_TRUE(GTextUtils::IsStringRealNumber(L"3.25", &value));
    EXPECT_EQ(value, 3.25);
    EXPECT_FALSE(GTextUtils::IsStringRealNumber(L"3,25", &value));
}

TEST_F(GTextUtilsParseTest, CommaSeparatorReadsCommaAndPoint)
{
    UseCommaDecimalSeparator();
    double value = 0;
    EXPECT_TRUE(GTextUtils::IsStringRealNumber(L"3,25", &value));
    EXPECT_EQ(value, 3.25);
    EXPECT_TRUE(GTextUtils::IsStringRealNumber(L"3.25", &value));
    EXPECT_EQ(value, 3.25);
    // The comma is the decimal separator here and never groups digits, so the point that follows
    // is a second separator and ends the number.
    EXPECT_FALSE(GTextUtils::IsStringRealNumber(L"1,234.5", &value));
    EXPECT_EQ(GTextUtils::CPPStringToReal(L"-0,5"), -0.5);
    // Files always use the point form, whatever the user's separator.
    EXPECT_FALSE(GTextUtils::IsEnglishStringRealNumber(L"3,25", &value));
}

// This function returns what the out pointer would have received, without the verdict. A result of
// 0 may therefore mean "0" or "abc", and callers who must tell them apart need IsStringRealNumber.
TEST_F(GTextUtilsParseTest, CPPStringToRealDeliversValueEvenWhenRejected)
{
    EXPECT_TRUE(std::isnan(GTextUtils::CPPStringToReal(L"")));
    EXPECT_EQ(GTextUtils::CPPStringToReal(L"abc"), 0.0);
    EXPECT_EQ(GTextUtils::CPPStringToReal(L"2.5 kg"), 2.5);
    EXPECT_EQ(GTextUtils::CPPStringToReal(L"1e5"), 1e5);
    EXPECT_EQ(GTextUtils::CPPStringToReal(L"1e999"), kInf);
}

TEST(GTextUtilsParse, StringToRealReadsTheStartOfNarrowText)
{
    EXPECT_EQ(GTextUtils::StringToReal("2.5"), 2.5);
    EXPECT_EQ(GTextUtils::StringToReal("  -1.25e2xyz"), -125.0);
    EXPECT_EQ(GTextUtils::StringToReal("12 34"), 12.0);
    EXPECT_EQ(GTextUtils::StringToReal("abc"), 0.0);
    // Empty narrow text gives 0 here, whereas CPPStringToReal gives NaN for empty text.
    EXPECT_EQ(GTextUtils::StringToReal(""), 0.0);
    EXPECT_EQ(GTextUtils::StringToReal("inf"), 0.0);
    EXPECT_EQ(GTextUtils::StringToReal("0x10"), 0.0);
}

struct SLongCase
{
    const wchar_t* text;
    bool accepted;
    // Rejected text must set this to 0, not leave the old value in place.
    int64_t value;
};

class WholeNumberStart : public ::testing::TestWithParam<SLongCase>
{
};

TEST_P(WholeNumberStart, AcceptsLeadingNumberAndIgnoresTheRest)
{
    const SLongCase& c = GetParam();
    int64_t value = 99;
    EXPECT_EQ(GTextUtils::IsStringLong(c.text, &value), c.accepted)
        << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(GTextUtils::CPPStringToLong(c.text), c.value);

    const std::wstring w(c.text);
    // Copying character by character is correct only for ASCII, so the rows must not contain
    // anything else.
    const std::string narrow(w.begin(), w.end());
    // The wide call has already stored the expected value, so without this reset a narrow function
    // that wrote nothing would pass.
    value = 99;
    EXPECT_EQ(GTextUtils::IsNarrowStringLong(narrow, &value), c.accepted);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(GTextUtils::StringToLong(narrow), c.value);
}

// Reading stops at the first character that does not fit: "0x10" gives 0 and "12.7" gives 12.
// Values out of range are still accepted and clamp to the nearest limit, so 9223372036854775808,
// one above the maximum, gives the maximum. Only one sign is allowed, directly before the digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberStart,
    ::testing::Values(SLongCase{L"42", true, 42}, SLongCase{L" -42", true, -42}, SLongCase{L"+7", true, 7},
                      SLongCase{L"12abc", true, 12}, SLongCase{L"12.7", true, 12},
                      SLongCase{L"0x10", true, 0}, SLongCase{L"7 apples", true, 7},
                      SLongCase{L"\t\n13", true, 13},
                      SLongCase{L"99999999999999999999", true, std::numeric_limits<int64_t>::max()},
                      SLongCase{L"-99999999999999999999", true, std::numeric_limits<int64_t>::min()},
                      SLongCase{L"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
                      SLongCase{L"9223372036854775808", true, std::numeric_limits<int64_t>::max()},
                      SLongCase{L"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
                      SLongCase{L"abc", false, 0}, SLongCase{L"-", false, 0}, SLongCase{L"", false, 0},
                      SLongCase{L"   ", false, 0}, SLongCase{L"+-5", false, 0}, SLongCase{L"- 5", false, 0}));

// A negative number wraps modulo 2 to the power of 64, so "-5" gives 18446744073709551616 - 5. If
// the digits themselves don't fit, the result is the maximum, even with a minus in front.
TEST(GTextUtilsParse, UnsignedWholeNumbersWrapNegativesAndClampOverflow)
{
    struct
    {
        const wchar_t* text;
        bool accepted;
        uint64_t value;
    } cases[] = {
        {L"42", true, 42},
        {L"-5", true, 18446744073709551611ull},
        {L"18446744073709551615", true, 18446744073709551615ull},
        {L"18446744073709551616", true, 18446744073709551615ull},
        {L"-99999999999999999999", true, 18446744073709551615ull},
        {L"x1", false, 0},
        {L"", false, 0},
    };
    for (const auto& c : cases)
    {
        uint64_t value = 99;
        EXPECT_EQ(GTextUtils::IsStringUnsignedLong(c.text, &value), c.accepted)
            << std::wstring(c.text).size();
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(GTextUtils::CPPStringToUnsignedLong(c.text), c.value);
    }
    EXPECT_TRUE(GTextUtils::IsStringUnsignedLong(L"3", nullptr));
}

TEST(GTextUtilsParse, WideCConversionsPassThrough)
{
    wchar_t* pEnd = nullptr;
    const wchar_t* pText = L"  ff rest";
    EXPECT_EQ(GTextUtils::Gstrtol(pText, &pEnd, 16), 255);
    // Two blanks and two hexadecimal digits are consumed, so the end pointer stands on the blank
    // before "rest".
    EXPECT_EQ(pEnd, pText + 4);
    EXPECT_EQ(GTextUtils::Gstrtol(L"-12", nullptr, 10), -12);
    // In base 8, 777 is 7 * 64 + 7 * 8 + 7 = 511.
    EXPECT_EQ(GTextUtils::Gstrtoul(L"777", nullptr, 8), 511ul);
}

TEST(GTextUtilsParse, StringIsAllDigits)
{
    // Empty text is not a number, although it contains no character that fails the digit test.
    EXPECT_FALSE(GTextUtils::StringIsAllDigits(L""));
    EXPECT_TRUE(GTextUtils::StringIsAllDigits(L"0123"));
    EXPECT_FALSE(GTextUtils::StringIsAllDigits(L"12a"));
    EXPECT_FALSE(GTextUtils::StringIsAllDigits(L"-1"));
    EXPECT_FALSE(GTextUtils::StringIsAllDigits(L"1 "));
}

TEST(GTextUtilsParse, HexToLongSumsWeightedDigits)
{
    EXPECT_EQ(GTextUtils::HexToLong(L"1F"), 31);
    EXPECT_EQ(GTextUtils::HexToLong(L"1f"), 31);
    // The result stays positive, so the sum has to be kept in more than 32 signed bits.
    EXPECT_EQ(GTextUtils::HexToLong(L"ffffffff"), 4294967295);
    EXPECT_EQ(GTextUtils::HexToLong(L"0"), 0);
    // Empty text adds no digits and gives 0, the same as "0".
    EXPECT_EQ(GTextUtils::HexToLong(L""), 0);
    EXPECT_EQ(GTextUtils::HexToLong(L"ABCDEF"), 0xABCDEF);
}

// The default text keeps twelve significant digits, so only values that need no more come back
// unchanged. 1.0 / 3.0 would not. The last two values also take the route through the exponent
// form.
TEST_F(GTextUtilsParseTest, FormattedRealsReadBack)
{
    for (double v : {0.1, -2.5, 1234567.0, 1.2345e-5, 6.02214076e23})
        EXPECT_EQ(GTextUtils::CPPStringToReal(GTextUtils::RealToCPPString(v)), v);
}
} // namespace
