/*
 * Pins down how GVersion reads version texts of up to four parts, compares them and writes them
 * back. The parts and the stored text are separate state: comparison looks at the parts alone,
 * while GetString can answer with text kept from an incomplete parse. Tables drive the parsing and
 * comparison tests, and single tests cover the output forms.
 */
#include "Base/GVersion.h"

#include <gtest/gtest.h>

namespace
{
struct SParseCase
{
    const wchar_t* text;
    uint32_t major, minor, third, fourth;
    // Empty once all four parts were read, otherwise the whole input.
    const wchar_t* storedText;
};

class GVersionParse : public ::testing::TestWithParam<SParseCase>
{
};

TEST_P(GVersionParse, ReadsPartsAndKeepsTextOfIncompleteNumbers)
{
    const SParseCase& c = GetParam();
    const GVersion v{cppstring(c.text)};
    EXPECT_EQ(v.GetMajor(), c.major);
    EXPECT_EQ(v.GetMinor(), c.minor);
    EXPECT_EQ(v.GetThird(), c.third);
    EXPECT_EQ(v.GetFourth(), c.fourth);
    EXPECT_EQ(v.GetText(), cppstring(c.storedText));
}

// Reading stops at the first part that is no number: "2.x.5" gives major 2 and zeros after it,
// although a 5 follows. Text behind a complete fourth part is dropped.
INSTANTIATE_TEST_SUITE_P(Texts, GVersionParse,
                         ::testing::Values(SParseCase{L"3.16.2.1", 3, 16, 2, 1, L""},
                                           SParseCase{L"3.16", 3, 16, 0, 0, L"3.16"},
                                           SParseCase{L"abc", 0, 0, 0, 0, L"abc"},
                                           SParseCase{L"", 0, 0, 0, 0, L""},
                                           SParseCase{L"  1.2.3.4", 1, 2, 3, 4, L""},
                                           SParseCase{L"3.16.2.1 beta", 3, 16, 2, 1, L""},
                                           SParseCase{L"2.x.5", 2, 0, 0, 0, L"2.x.5"}));

TEST(GVersion, EqualityIgnoresTrailingTextAndComparisonIsNumericPerPart)
{
    EXPECT_TRUE(GVersion(L"3.16.2.1") == GVersion(L"3.16.2.1 beta"));
    // Compared as text, "3.9" would come after "3.10"; as numbers, 9 is less than 10.
    EXPECT_FALSE(GVersion(L"3.9") > GVersion(L"3.10"));
    EXPECT_TRUE(GVersion(L"3.10") > GVersion(L"3.9"));
}

struct SCompareCase
{
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
    bool greater;
};

class GVersionCompare : public ::testing::TestWithParam<SCompareCase>
{
};

TEST_P(GVersionCompare, AnswersAtTheFirstPartThatDiffers)
{
    const SCompareCase& c = GetParam();
    EXPECT_EQ(GVersion(c.a) == GVersion(c.b), c.equal) << "a " << c.a << " b " << c.b;
    EXPECT_EQ(GVersion(c.a) > GVersion(c.b), c.greater) << "a " << c.a << " b " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Pairs, GVersionCompare,
                         ::testing::Values(SCompareCase{L"1.2.3.4", L"1.2.3.4", true, false},
                                           SCompareCase{L"2.0.0.0", L"1.99.99.99", false, true},
                                           SCompareCase{L"1.2.3.5", L"1.2.3.4", false, true},
                                           SCompareCase{L"1.2.3.4", L"1.2.4.0", false, false},
                                           SCompareCase{L"1.3", L"1.2.9", false, true},
                                           SCompareCase{L"4294967295.0.0.0", L"1.0.0.0", false, true},
                                           SCompareCase{L"abc", L"0.0.0.0", true, false}));

TEST(GVersion, GetStringPadsAllButTheMajorPart)
{
    const GVersion v(L"3.5.0.12");
    // The argument is a minimum width: 5 becomes "05" and 12 stays as it is.
    EXPECT_EQ(v.GetString(2), L"3.05.00.12");
    EXPECT_EQ(v.GetString(0), L"3.5.0.12");
    EXPECT_EQ(GVersion(L"10.1.2.3").GetString(3), L"10.001.002.003");
}

TEST(GVersion, GetTruncatedStringDropsZeroTrailingParts)
{
    EXPECT_EQ(GVersion(L"1.2.0.0").GetTruncatedString(0), L"1.2");
    EXPECT_EQ(GVersion(L"1.2.3.0").GetTruncatedString(0), L"1.2.3");
    // A zero goes only when no part after it is nonzero. The minor part stays in any case, as
    // "1.00" shows.
    EXPECT_EQ(GVersion(L"1.2.0.4").GetTruncatedString(0), L"1.2.0.4");
    EXPECT_EQ(GVersion(L"1.0.0.0").GetTruncatedString(2), L"1.00");
}

TEST(GVersion, TextOfAnEarlierParseSurvivesAFullFourPartRead)
{
    GVersion v(L"abc");
    EXPECT_TRUE(v.SetString(L"1.2.3.4"));
    // A complete read leaves the older text in place and GetString prefers it, while
    // GetTruncatedString and the comparison use the new parts.
    EXPECT_EQ(v.GetString(0), L"abc");
    EXPECT_EQ(v.GetTruncatedString(0), L"1.2.3.4");
    EXPECT_TRUE(v == GVersion(L"1.2.3.4"));
}
} // namespace
