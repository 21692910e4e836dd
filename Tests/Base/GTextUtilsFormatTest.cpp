/*
 * Pins down the exact text that GTextUtils produces for reals, integers and hexadecimal values.
 * One parameterized test body compares rows from several suites, one of them setting the styles
 * side by side and the others covering the edges of particular styles. Other tests change the
 * number locale first and format afterwards, because the decimal separator and digit grouping in
 * the result come from that locale. Text for values that are not finite comes from the resource
 * strings, so the tests look it up and don't spell it out.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/Base/BaseTest.h"

#include <cmath>
#include <limits>
#include <locale>

namespace
{
class GTextUtilsFormatTest : public BaseTest
{
};

TEST(CppString, SingleCharacterConstructorGivesLengthOneEvenForNul)
{
    // A constructor that treated the character as terminated text would give length 0 here. Other
    // code relies on length 1 to append a NUL.
    EXPECT_EQ(cppstring(L'\0').size(), 1u);
    EXPECT_EQ(cppstring(L'\0')[0], L'\0');
    EXPECT_EQ(cppstring(L'x'), L"x");
    EXPECT_EQ(cppstring(wchar_t(0x1F600)).size(), 1u);
}

struct SStyleCase
{
    double value;
    // The meaning depends on the style: digits after the separator for fixed and scientific,
    // significant digits for the significant-digits style, and no effect for general. A negative
    // count selects the general text in the styles tried with it.
    int32_t places;
    EFloatStyle style;
    const wchar_t* expected;
};

// BaseTest already brings in the googletest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class RealToCPPStringStyles : public BaseTest, public ::testing::WithParamInterface<SStyleCase>
{
};

TEST_P(RealToCPPStringStyles, FormatsInClassicLocale)
{
    const SStyleCase& c = GetParam();
    // The last argument is false, which leaves the locale's separator in the text. True would
    // rewrite it as a point.
    EXPECT_EQ(GTextUtils::RealToCPPString(c.value, c.places, c.style, false), cppstring(c.expected))
        << "value " << c.value << " places " << c.places << " style " << int(c.style);
}

constexpr EFloatStyle G = kFloatStyleGeneral;
constexpr EFloatStyle F = kFloatStyleFixed;
constexpr EFloatStyle S = kFloatStyleSigDigits;
// Automatic follows the fixed style for up to 7 places and the general style from 8 on: 2.0 gives
// "2.0000000" with 7 and "2" with 8.
constexpr EFloatStyle A = kFloatStyleAutomatic;
constexpr EFloatStyle E = kFloatStyleScientific;

// For 123456.0 with 3 places the fixed text "123456.000" has 10 characters and the scientific one
// has 9, so the fixed style switches. For 12345.0 the fixed text has only 9 characters and stays.
// Scientific 12345.0 is an exact tie between 1.234 and 1.235 and goes to the even digit. The fixed
// style drops the minus of -0.0004 because no digit other than zero is left after rounding.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RealToCPPStringStyles,
    ::testing::Values(SStyleCase{0.000012345, 3, G, L"1.2345E-05"}, SStyleCase{0.000012345, 3, F, L"0.000"},
                      SStyleCase{0.000012345, 3, S, L"1.23E-05"}, SStyleCase{0.000012345, 3, E, L"1.234E-05"},
                      SStyleCase{1234567.0, 3, G, L"1234567"}, SStyleCase{1234567.0, 3, F, L"1.235E+06"},
                      SStyleCase{1234567.0, 3, S, L"1.23E+06"}, SStyleCase{1234567.0, 3, E, L"1.235E+06"},
                      SStyleCase{123456.0, 3, G, L"123456"}, SStyleCase{123456.0, 3, F, L"1.235E+05"},
                      SStyleCase{123456.0, 3, S, L"1.23E+05"}, SStyleCase{123456.0, 3, E, L"1.235E+05"},
                      SStyleCase{12345.0, 3, G, L"12345"}, SStyleCase{12345.0, 3, F, L"12345.000"},
                      SStyleCase{12345.0, 3, S, L"1.23E+04"}, SStyleCase{12345.0, 3, E, L"1.234E+04"},
                      SStyleCase{2.0, 3, G, L"2"}, SStyleCase{2.0, 3, F, L"2.000"},
                      SStyleCase{2.0, 3, S, L"2.00"}, SStyleCase{2.0, 3, E, L"2.000E+00"},
                      SStyleCase{0.5, 3, G, L"0.5"}, SStyleCase{0.5, 3, F, L"0.500"},
                      SStyleCase{0.5, 3, S, L"0.500"}, SStyleCase{0.5, 3, E, L"5.000E-01"},
                      SStyleCase{-0.0004, 3, G, L"-0.0004"}, SStyleCase{-0.0004, 3, F, L"0.000"},
                      SStyleCase{-0.0004, 3, S, L"-0.000400"}, SStyleCase{-0.0004, 3, E, L"-4.000E-04"}));

// Trailing zeros are dropped, so 0.0001 stays short even with 9 places. Negative zero keeps its
// sign here, unlike in the fixed style.
INSTANTIATE_TEST_SUITE_P(
    General, RealToCPPStringStyles,
    ::testing::Values(
        // Twelve significant digits, exponent from 1e12 and below 1e-4; places are ignored.
        SStyleCase{1.0 / 3.0, 3, G, L"0.333333333333"}, SStyleCase{123456789012.0, 3, G, L"123456789012"},
        SStyleCase{1234567890123.0, 3, G, L"1.23456789012E+12"}, SStyleCase{0.0001, 9, G, L"0.0001"},
        SStyleCase{0.00001, 0, G, L"1E-05"}, SStyleCase{1e100, 3, G, L"1E+100"}, SStyleCase{0.0, 3, G, L"0"},
        SStyleCase{-0.0, 3, G, L"-0"}, SStyleCase{-2.5, 3, G, L"-2.5"}));

// Both conditions matter. 123456789 has 9 characters and stays, although "1E+08" would be shorter.
// "-12345.000" has 10, but its scientific form has 10 as well, so it stays too. Exact ties go to
// the even digit: 2.5 gives "2", 0.125 gives "0.12" and 0.375 gives "0.38". A minus survives only
// if a nonzero digit does, as in "-0.001".
INSTANTIATE_TEST_SUITE_P(
    Fixed, RealToCPPStringStyles,
    ::testing::Values(
        // Scientific only when strictly shorter, and only once the fixed text has 10 characters.
        SStyleCase{1.23456789e9, 0, F, L"1E+09"}, SStyleCase{123456789.0, 0, F, L"123456789"},
        SStyleCase{1234567890.0, 0, F, L"1E+09"}, SStyleCase{-12345.0, 3, F, L"-12345.000"},
        SStyleCase{-123456.0, 3, F, L"-1.235E+05"}, SStyleCase{1.5, 0, F, L"2"}, SStyleCase{2.5, 0, F, L"2"},
        SStyleCase{0.125, 2, F, L"0.12"}, SStyleCase{0.375, 2, F, L"0.38"}, SStyleCase{-0.0, 3, F, L"0.000"},
        SStyleCase{-0.0005, 3, F, L"-0.001"}, SStyleCase{-0.0004, 0, F, L"0"},
        SStyleCase{-0.9999, 3, F, L"-1.000"}, SStyleCase{0.1, 20, F, L"0.10000000000000000555"}));

// The exponent form starts when the whole part needs more digits than requested: 100.0 with 2
// digits gives "1.0E+02", while 123.0 with 3 stays plain. Missing digits are filled with zeros,
// except for zero itself, which stays "0". The count applies after rounding: 99.96 becomes "100",
// which already has its three digits.
INSTANTIATE_TEST_SUITE_P(SignificantDigits, RealToCPPStringStyles,
                         ::testing::Values(SStyleCase{100.0, 2, S, L"1.0E+02"},
                                           SStyleCase{-2.0, 2, S, L"-2.0"}, SStyleCase{0.0, 3, S, L"0"},
                                           SStyleCase{0.0, 7, S, L"0"}, SStyleCase{-0.0, 3, S, L"-0"},
                                           SStyleCase{1.5, 4, S, L"1.500"}, SStyleCase{123.0, 3, S, L"123"},
                                           SStyleCase{120.0, 3, S, L"120"}, SStyleCase{12.0, 4, S, L"12.00"},
                                           SStyleCase{0.01, 3, S, L"0.0100"},
                                           SStyleCase{99.96, 3, S, L"100"}));

// The exponent has at least two digits and grows to three for 1e-300. With 0 places the separator
// disappears as well, and negative zero keeps its sign in the scientific style.
INSTANTIATE_TEST_SUITE_P(
    AutomaticAndScientific, RealToCPPStringStyles,
    ::testing::Values(SStyleCase{2.0, 7, A, L"2.0000000"}, SStyleCase{2.0, 8, A, L"2"},
                      SStyleCase{1.0 / 3.0, 8, A, L"0.333333333333"},
                      SStyleCase{1234567.0, 3, A, L"1.235E+06"}, SStyleCase{1234.5, 0, E, L"1E+03"},
                      SStyleCase{-0.0, 2, E, L"-0.00E+00"}, SStyleCase{1e-300, 2, E, L"1.00E-300"},
                      // A negative places gives the general text whatever the style.
                      SStyleCase{1234.5, -1, E, L"1234.5"}, SStyleCase{1234.5, -1, F, L"1234.5"},
                      SStyleCase{1234.5, -3, S, L"1234.5"}, SStyleCase{1234.5, -3, A, L"1234.5"}));

TEST_F(GTextUtilsFormatTest, UnknownStyleNumberGivesEmptyText)
{
    // The value is finite, so the empty text can only come from the style number, which matches
    // none of the five styles used here.
    EXPECT_EQ(GTextUtils::RealToCPPString(2.0, 3, static_cast<EFloatStyle>(9), false), L"");
}

TEST_F(GTextUtilsFormatTest, NotANumberAndInfinitiesGiveResourceTextInEveryStyle)
{
    const cppstring sNaN = QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
    // With an empty resource text, a formatter that returned nothing would pass all the
    // comparisons below.
    ASSERT_FALSE(sNaN.empty());
    // Both infinities give the same text as NaN, so the sign of an infinity can't be read from the
    // result.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    {
        for (EFloatStyle style : {G, F, S, A, E})
            EXPECT_EQ(GTextUtils::RealToCPPString(v, 3, style, false), sNaN) << int(style);
        EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(v, 3), sNaN);
        EXPECT_EQ(GTextUtils::RealToDisplayCPPString(v, 2), sNaN);
    }
}

// With a bool as third argument, true selects the fixed style and false the significant digits.
// The call with the value alone gives the general text.
TEST_F(GTextUtilsFormatTest, FixedFlagOverloadSelectsFixedOrSignificantDigits)
{
    EXPECT_EQ(GTextUtils::RealToCPPString(2.0, 3, true), L"2.000");
    EXPECT_EQ(GTextUtils::RealToCPPString(2.0, 3, false), L"2.00");
    EXPECT_EQ(GTextUtils::RealToCPPString(1.0 / 3.0), L"0.333333333333");
}

TEST_F(GTextUtilsFormatTest, CommaLocaleGivesCommaAndPointFormRestoresPoint)
{
    UseCommaDecimalSeparator();
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, 3, F, false), L"1,500");
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, 3, G, false), L"1,5");
    // The scientific text that replaces a long fixed one must carry the locale's separator too.
    EXPECT_EQ(GTextUtils::RealToCPPString(1234567.0, 3, F, false), L"1,235E+06");
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, 3, E, false), L"1,500E+00");
    // The locale still uses the comma, and the flag turns it into a point in both the plain and
    // the exponent form.
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, 3, F, true), L"1.500");
    EXPECT_EQ(GTextUtils::RealToCPPString(1234567.0, 3, F, true), L"1.235E+06");
}

TEST_F(GTextUtilsFormatTest, SignificantDigitsFillerUsesLocaleDecimalPoint)
{
    UseCommaDecimalSeparator();
    // The general text of 2.0 is a bare "2", so the separator in front of the added zeros has to
    // be the locale's as well.
    EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(2.0, 3), L"2,00");
    EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(1.5, 4), L"1,500");
    EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(100.0, 2), L"1,0E+02");
    EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(-0.0004, 3), L"-0,000400");
}

TEST_F(GTextUtilsFormatTest, HugeDigitCountIsBoundedLikeThePrecision)
{
    // A damaged digit count must not ask for gigabytes of zeros.
    const cppstring sText =
        GTextUtils::RealToCPPStringRoundedToSigDigits(1.5, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(sText.substr(0, 4), L"1.50");
    EXPECT_EQ(sText.size(), 1101u); // 1100 digits and the point
    // Both ways to the significant-digits text must apply the same limit, or the two results would
    // differ in length.
    EXPECT_EQ(GTextUtils::RealToCPPString(1.5, std::numeric_limits<int32_t>::max(), S, false), sText);
}

TEST_F(GTextUtilsFormatTest, PointFormAppliesToNotANumberText)
{
    // A separator that the resource text certainly contains shows that the text is also rewritten.
    const cppstring sNaN = QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER");
    ASSERT_FALSE(sNaN.empty());
    const wchar_t cFirst = sNaN[0];
    // Makes the first character of the resource text the decimal separator, so that the point form
    // has something to replace in it.
    struct FirstCharNumpunct : std::numpunct<char>
    {
        explicit FirstCharNumpunct(char c) : m_c(c) {}
        char do_decimal_point() const override { return m_c; }
        char m_c;
    };
    // The narrow facet holds a single char, so the rest of the test runs only if the resource text
    // starts with an ASCII character.
    if (cFirst > 0 && cFirst < 128)
    {
        // The locale takes ownership of the facet and deletes it with its last user, so there is
        // no delete here.
        SetNumberLocale(std::locale(std::locale::classic(), new FirstCharNumpunct(char(cFirst))));
        const cppstring sPoint = GTextUtils::RealToCPPString(std::nan(""), 3, G, true);
        // The rewrite affects each occurrence of the separator in the text, not just the first.
        EXPECT_EQ(sPoint, GTextUtils::StringReplace(sNaN, cppstring(cFirst), L"."));
        EXPECT_EQ(sPoint[0], L'.');
    }
}

struct GroupingWideNumpunct : std::numpunct<wchar_t>
{
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The character with value 3 asks for groups of three digits, repeated towards the left. The
    // digit '3' would ask for groups of 51.
    std::string do_grouping() const override { return "\3"; }
};
struct GroupingNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(GTextUtilsFormatTest, LocaleGroupingShowsInFormattedReals)
{
    // A locale constructor adds one facet at a time, hence the nesting. The narrow and wide facets
    // describe the same format, so the result does not depend on which character type the
    // formatter uses.
    SetNumberLocale(
        std::locale(std::locale(std::locale::classic(), new GroupingNumpunct), new GroupingWideNumpunct));
    EXPECT_EQ(GTextUtils::RealToCPPString(1234567.0, 3, G, false), L"1.234.567");
    EXPECT_EQ(GTextUtils::RealToCPPString(1234.5, 2, F, false), L"1.234,50");
    // Grouping separators are not digits: 1234 needs two more zeros for six digits.
    EXPECT_EQ(GTextUtils::RealToCPPStringRoundedToSigDigits(1234.0, 6), L"1.234,00");
}

// Ties go towards positive infinity, so 2.5 becomes 3 and -2.5 becomes -2, while the fixed style
// gives "2" for 2.5. Negative places round in front of the separator: 1234 with -2 gives 1200. The
// last two rows guard the scaling: 1e300 times 1e10 exceeds a double, as does ten to the power of
// 400, yet the value must come through.
TEST_F(GTextUtilsFormatTest, DisplayTextRoundsHalfUpAndDropsTrailingZeros)
{
    struct
    {
        double value;
        int32_t places;
        const wchar_t* expected;
    } cases[] = {
        {1234.5678, 2, L"1234.57"}, {2.5, 3, L"2.5"},      {2.5, 0, L"3"},         {-2.5, 0, L"-2"},
        {0.125, 2, L"0.13"},        {1234.0, -2, L"1200"}, {1e300, 10, L"1E+300"}, {0.0, 400, L"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTextUtils::RealToDisplayCPPString(c.value, c.places), cppstring(c.expected))
            << c.value << " " << c.places;
}

TEST(GTextUtilsIntegers, DecimalFormattersUseClassicDigits)
{
    EXPECT_EQ(GTextUtils::LongToCPPString(0), L"0");
    EXPECT_EQ(GTextUtils::LongToCPPString(-1234567), L"-1234567");
    // This value has no positive counterpart in 64 bits, so a formatter that simply negated its
    // input would overflow.
    EXPECT_EQ(GTextUtils::LongToCPPString(std::numeric_limits<int64_t>::min()), L"-9223372036854775808");
    EXPECT_EQ(GTextUtils::Size_tToCPPString(std::numeric_limits<uint64_t>::max()), L"18446744073709551615");
    EXPECT_EQ(GTextUtils::LongToString(-42), "-42");
    EXPECT_EQ(GTextUtils::Size_tToString(1234567), "1234567");
}

TEST(GTextUtilsIntegers, HexFormatters)
{
    EXPECT_EQ(GTextUtils::HexToCPPString(0), L"0x0");
    EXPECT_EQ(GTextUtils::HexToCPPString(255), L"0xff");
    EXPECT_EQ(GTextUtils::HexToCPPString(0x10000), L"0x10000");
    // A negative value is written as its 64-bit two's complement pattern, without a sign.
    EXPECT_EQ(GTextUtils::HexToCPPString(-1), L"0xffffffffffffffff");

    EXPECT_EQ(GTextUtils::Size_tToHex(0), L"0");
    EXPECT_EQ(GTextUtils::Size_tToHex(10), L"a");
    EXPECT_EQ(GTextUtils::Size_tToHex(15), L"f");
    // One digit is all this function writes, and a value above 15 gives "0".
    EXPECT_EQ(GTextUtils::Size_tToHex(16), L"0");

    // True gives two digits and false gives four, padded with zeros as in "07".
    EXPECT_EQ(GTextUtils::LongToHex(255, true), L"ff");
    EXPECT_EQ(GTextUtils::LongToHex(7, true), L"07");
    EXPECT_EQ(GTextUtils::LongToHex(4660, false), L"1234");
    EXPECT_EQ(GTextUtils::LongToHex(0xABCD, false), L"abcd");
    // A first digit beyond 15 is written "0".
    EXPECT_EQ(GTextUtils::LongToHex(0x1ABCD, false), L"0bcd");
    // The two-digit form uses only the lowest byte, 0xCD. In the four-digit form above, 0x1ABCD
    // divided by 4096 leaves 26 as the first digit, hence its "0".
    EXPECT_EQ(GTextUtils::LongToHex(0x1ABCD, true), L"cd");
}
} // namespace
