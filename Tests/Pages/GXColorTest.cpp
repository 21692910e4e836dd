/*
 * Pins the standard colour table and the functions that pick from it: lookups by index, by RGB
 * bytes and by name, default colours for new columns, substitutes for codes that cannot be drawn,
 * and the choice of a readable colour by contrast. Cases that need string resources or preferences
 * run on the GXColorTables fixture, while the plain TEST cases do without the application. Column
 * colours depend on a shared preference, which the fixture puts back after each test. Many checks
 * look at colorIndex apart from the colour itself, because two colours can compare equal under
 * different indices.
 */
#include "Pages/Types/GXColor.h"
#include "App/Services/GPreferences.h"
#include "Base/GHostServices.h"
#include "Base/QBXResourceStrings.h"
#include "Base/StStateFolder.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
TEST(GXColor, StandardColorCarriesItsIndexAndOpaqueAlpha)
{
    const SColor gray = GXColor::GetStandardColor(kColorGray);
    EXPECT_EQ(gray.red, 0xC0C0);
    EXPECT_EQ(gray.green, 0xC0C0);
    EXPECT_EQ(gray.blue, 0xC0C0);
    EXPECT_EQ(gray.alpha, 0xFFFF);
    EXPECT_EQ(gray.colorIndex, 43);

    const SColor tanzanite = GXColor::GetStandardColor(EColor(29));
    EXPECT_EQ(tanzanite.red, 0xCCCC);
    EXPECT_EQ(tanzanite.blue, 0xFFFF);
    EXPECT_EQ(GXColor::GetStandardColor(EColor(30)).red, 0x8484);
    EXPECT_EQ(GXColor::GetStandardColor(EColor(44)).red, 0x8080);
    EXPECT_EQ(GXColor::GetStandardColor(kColorBlack).red, 0);
}

TEST(GXColor, EveryComponentIsAnEightBitValueRepeated)
{
    for (int i = 0; i < kNumStandardColors; ++i)
    {
        const SColor c = GXColor::GetStandardColor(EColor(i));
        // A byte v is widened to sixteen bits as v * 257, so 0xCC becomes 0xCCCC and both halves
        // agree. The RGB lookup compares high bytes, so a table entry can be found from its
        // eight-bit values.
        for (uint16_t component : {c.red, c.green, c.blue})
            EXPECT_EQ(component >> 8, component & 0xFF) << "colour " << i;
        EXPECT_EQ(c.colorIndex, i);
    }
}

struct SRGBCase
{
    unsigned char r, g, b;
    // Index of the matching table entry, or -1 when no entry has these three bytes.
    int expected;
};

class GXColorForRGB : public ::testing::TestWithParam<SRGBCase>
{
};

TEST_P(GXColorForRGB, FindsTheFirstStandardColourWithThoseHighBytes)
{
    const SRGBCase& c = GetParam();
    EXPECT_EQ(GXColor::GetEColorForRGB(c.r, c.g, c.b), c.expected);
}

// The match is exact and does not look for the nearest colour: FF 00 33 is entry 2, while FF 00 00
// differs in the blue byte alone and gives -1.
INSTANTIATE_TEST_SUITE_P(Values, GXColorForRGB,
                         ::testing::Values(SRGBCase{0xCC, 0xCC, 0xFF, 29}, SRGBCase{0, 0, 0, 46},
                                           SRGBCase{1, 2, 3, -1}, SRGBCase{0xFF, 0xFF, 0xFF, 41},
                                           SRGBCase{0xFF, 0, 0x33, 2}, SRGBCase{0xFF, 0, 0, -1},
                                           SRGBCase{0xC0, 0xC0, 0xC0, 43}));

TEST(GXColorDeathTest, IndexOutsideTheTableFailsItsAssertion)
{
    // Black at 46 is the last entry, so 47 is the first index past the end. Each EXPECT_EXIT
    // statement runs in a child process, so the failed assertion ends that child and the test goes
    // on.
    EXPECT_EXIT(GXColor::GetStandardColor(EColor(47)), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(GXColor::GetStandardColor(kColorCustom), ::testing::ExitedWithCode(1), "");
}
} // namespace

namespace
{
class GXColorTables : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // Column cases may switch this preference off. It is set back before the base class tears
        // down, so a later test does not inherit the other way of choosing colours.
        Prefs()->m_bColorFamilySame = true;
        TallyscopeTest::TearDown();
    }
};

TEST_F(GXColorTables, EveryColourAndBothCodesHaveANameFromTheStrings)
{
    EXPECT_EQ(GXColor::GetStandardColorName(kColorGray), L"Gray");
    EXPECT_EQ(GXColor::GetStandardColorName(EColor(29)), L"Tanzanite");
    EXPECT_EQ(GXColor::GetStandardColorName(kColorBlack), L"Black");
    EXPECT_EQ(GXColor::GetStandardColorName(kColorCustom), L"Custom");
    // Read through the string ID, because GetStandardColorName asserts on the transparent code.
    EXPECT_EQ(QBXResourceStrings::GetStringByIndex(GXColor::GetStandardColorStringID(kColorTransparent)),
              L"Transparent");
    for (int i = 0; i < kNumStandardColors; ++i)
    {
        const uint64_t nID = GXColor::GetStandardColorStringID(EColor(i));
        EXPECT_EQ(nID, GXColor::gStandardColorNameIDs[i]);
        EXPECT_NE(nID, QBXResourceStrings::kNotFound) << "colour " << i;
    }
}

TEST_F(GXColorTables, NamesOutsideTheTableFailTheirAssertions)
{
    const StStateFolder reports(TempFolder() + "state");
    EXPECT_EXIT(GXColor::GetStandardColorName(kNumStandardColors), ::testing::ExitedWithCode(1), "");
    // Transparent has a name index but is no colour of the pop-ups.
    EXPECT_EXIT(GXColor::GetStandardColorName(kColorTransparent), ::testing::ExitedWithCode(1), "");
    // The code -3 is reported as known by OSSupportsThisColor, yet it has no name, so both name
    // functions must reject it.
    EXPECT_EXIT(GXColor::GetStandardColorStringID(EColor(-3)), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(GXColor::GetStandardColorName(EColor(-3)), ::testing::ExitedWithCode(1), "");
}

struct SColumnColorCase
{
    // Value for m_bColorFamilySame: true picks by data set family and column position, false gives
    // a data set one colour for its columns.
    bool bFamilies;
    unsigned long nDataSet, nColumn;
    EColor eExpected;
};

class GXColorColumns : public GXColorTables, public ::testing::WithParamInterface<SColumnColorCase>
{
};

TEST_P(GXColorColumns, NewColumnsTakeTheirColourByFamilyOrOnePerDataSet)
{
    const SColumnColorCase& c = GetParam();
    Prefs()->m_bColorFamilySame = c.bFamilies;
    const SColor color = GXColor::GetDefaultNewColumnColor(c.nDataSet, c.nColumn);
    EXPECT_EQ(color.colorIndex, c.eExpected);
    // Equality of SColor leaves colorIndex out, so the index and the components need separate
    // checks; a right index with wrong components fails here.
    EXPECT_EQ(color, GXColor::GetStandardColor(c.eExpected));
}

// With families on, data set 4 and column 6 wrap round to the red of data set 0 and column 1. With
// families off the column does not shift the colour: data set 15 wraps to 0 and gives red even for
// column 3. Column 0 is black in both modes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXColorColumns,
    ::testing::Values(SColumnColorCase{true, 5, 7, kColorDarkBlue}, // family 1, position 2
                      SColumnColorCase{false, 5, 7, kColorDarkRed}, // single colour 5
                      SColumnColorCase{true, 5, 0, kColorBlack}, SColumnColorCase{false, 5, 0, kColorBlack},
                      SColumnColorCase{true, 0, 1, kColorRed}, SColumnColorCase{true, 3, 5, kColorLavender},
                      SColumnColorCase{true, 4, 6, kColorRed}, // both wrap
                      SColumnColorCase{false, 14, 1, kColorPlum}, SColumnColorCase{false, 15, 3, kColorRed}));

TEST(GXColor, WithoutTheApplicationNewColumnsTakeTheirDataSetsFamily)
{
    // Guards the premise: if host services from an earlier fixture were still installed, the
    // result could come from their preferences. With the defaults, data set 5 and column 7 give
    // the same dark blue as the family mode above.
    ASSERT_EQ(&GHostServices::Get(), &GHostServices::Default());
    EXPECT_EQ(GXColor::GetDefaultNewColumnColor(5, 7).colorIndex, kColorDarkBlue);
    EXPECT_EQ(GXColor::GetDefaultNewColumnColor(5, 0).colorIndex, kColorBlack);
}

TEST_F(GXColorTables, SingleColumnColoursRunThroughFifteen)
{
    const EColor expected[] = {kColorRed,     kColorBlue,       kColorHunterGreen, kColorOrange,
                               kColorViolet,  kColorDarkRed,    kColorDarkGreen,   kColorDarkBlue,
                               kColorPumpkin, kColorDarkPurple, kColorDarkPink,    kColorTeal,
                               kColorAzure,   kColorGoldenrod,  kColorPlum};
    // Thirty values make two full rounds, so the wrap is covered too: n = 15 must give red again,
    // as n = 0 does.
    for (unsigned long n = 0; n < 30; ++n)
        EXPECT_EQ(GXColor::GetDefaultNewSingleColumnColor(n).colorIndex, expected[n % 15]) << n;
}

TEST_F(GXColorTables, SelectionAndTickColours)
{
    EXPECT_EQ(GXColor::gLightSelectColor, SColor(0xF7F7, 0xF7F7, 0xF7F7, 0xFFFF, EColor(0)));
    EXPECT_EQ(GXColor::gDarkSelectColor, SColor(0xF0F0, 0xF0F0, 0xF0F0, 0xFFFF, EColor(0)));
    const EColor ticks[] = {kColorCustom,    kColorBlack, kColorDarkGray,
                            kColorLightGray, kColorGray,  kColorWhite};
    for (int i = 0; i < GXColor::kNumTickColors; ++i)
        EXPECT_EQ(GXColor::gTickColors[i], ticks[i]);
}

struct SSupportCase
{
    int nCode;
    // bKnown is the expected return value, bHasRGB the expected value of the output flag.
    bool bKnown, bHasRGB;
};

class GXColorSupport : public ::testing::TestWithParam<SSupportCase>
{
};

TEST_P(GXColorSupport, StandardColoursDrawSpecialCodesAreKnownWithoutComponents)
{
    // Starts as the opposite of the expected answer, so the test fails if the call leaves the flag
    // unwritten.
    bool bHasRGB = !GetParam().bHasRGB;
    EXPECT_EQ(GXColor::OSSupportsThisColor(EColor(GetParam().nCode), &bHasRGB), GetParam().bKnown);
    EXPECT_EQ(bHasRGB, GetParam().bHasRGB);
}

// The codes -6, 47 and 48 return false but still set the flag to true. The flag therefore tells
// something about a colour only when the return value is true, and a caller has to test that
// first.
INSTANTIATE_TEST_SUITE_P(Codes, GXColorSupport,
                         ::testing::Values(SSupportCase{0, true, true}, SSupportCase{46, true, true},
                                           SSupportCase{-1, true, false}, SSupportCase{-2, true, false},
                                           SSupportCase{-3, true, false}, SSupportCase{-5, true, false},
                                           SSupportCase{-6, false, true}, SSupportCase{47, false, true},
                                           SSupportCase{48, false, true}));

TEST(GXColor, SubstituteOnlyWhenThePlatformCannotDrawTheColour)
{
    EXPECT_EQ(GXColor::GetStandardColorWithSub(kColorRed, kColorYellow).colorIndex, kColorRed);
    // Unknown: the substitute.
    EXPECT_EQ(GXColor::GetStandardColorWithSub(EColor(48), kColorYellow).colorIndex, kColorYellow);
    // Known without components: black's components under the code.
    const SColor transparent = GXColor::GetStandardColorWithSub(kColorTransparent, kColorYellow);
    // The two compare equal although their indices differ, which shows that SColor equality
    // ignores colorIndex. The next check is what proves that the code was kept.
    EXPECT_EQ(transparent, GXColor::GetStandardColor(kColorBlack));
    EXPECT_EQ(transparent.colorIndex, kColorTransparent);
    // Neither: black.
    EXPECT_EQ(GXColor::GetStandardColorWithSub(EColor(48), EColor(-9)).colorIndex, kColorBlack);
}

TEST(GXColor, RGBToSColorKeepsTheTopFiveBitsAsTheHighByte)
{
    // Masking with 0xF8 turns FF into F8 and 0F into 08, while 88 has no low bits to lose. The low
    // byte stays zero, unlike in the table colours, which repeat their byte.
    const SColor c = GXColor::RGBToSColor(0xFF, 0x0F, 0x88);
    EXPECT_EQ(c.red, 0xF800);
    EXPECT_EQ(c.green, 0x0800);
    EXPECT_EQ(c.blue, 0x8800);
    EXPECT_EQ(c.alpha, 0xFFFF);
    EXPECT_EQ(c.colorIndex, 0);
}
// Builds an opaque colour from 0xRRGGBB. Each shifted value is masked to its lowest byte before it
// is widened, so 0x35 becomes 0x3535. The index 0 does not affect comparisons, since equality
// ignores it.
SColor Rgb(uint32_t n)
{
    const auto Component = [](uint32_t c) { return static_cast<uint16_t>((c & 0xFF) * 257); };
    return SColor(Component(n >> 16), Component(n >> 8), Component(n), 0xFFFF, EColor(0));
}

TEST(GXColor, ContrastRatiosRunFromOneForAlikeToTwentyOneForBlackOnWhite)
{
    // The ratio is that of WCAG, (lighter + 0.05) / (darker + 0.05) on relative luminance, so
    // white and black give 1.05 / 0.05 = 21. The first two rows swap the colours to show that
    // their order does not matter.
    const struct
    {
        uint32_t m_nA;
        uint32_t m_nB;
        double m_fRatio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0},
        {0xFFFFFF, 0x000000, 21.0},
        {0x777777, 0x777777, 1.0},
        // A header's dark text on the light and on the dark theme's window background.
        {0x090909, 0xF6F5F4, 18.3},
        {0x090909, 0x353535, 1.62},
        {0xEEEEEC, 0x353535, 10.56},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GXColor::ContrastRatio(Rgb(c.m_nA), Rgb(c.m_nB)), c.m_fRatio, 0.05)
            << std::hex << c.m_nA << " on " << c.m_nB;
}

TEST(GXColor, TheFirstCandidateThatReadsIsTakenElseBlackOrWhite)
{
    const SColor dark = Rgb(0x353535);
    // Candidates are tried in order against the minimum ratio 3. 0x101010 on this grey reaches
    // about 1.5 and is passed over; 0xEEEEEC reaches about 10.5 and is taken.
    EXPECT_EQ(GXColor::FirstReadableOn(dark, {Rgb(0x101010), Rgb(0xEEEEEC)}, 3.0), Rgb(0xEEEEEC));
    // 0x202020 reaches only about 1.3, so the fallback decides: white on a dark background, black
    // on the light one below.
    EXPECT_EQ(GXColor::FirstReadableOn(dark, {Rgb(0x202020)}, 3.0), GXColor::GetStandardColor(kColorWhite));
    EXPECT_EQ(GXColor::FirstReadableOn(Rgb(0xF0F0F0), {Rgb(0xE0E0E0)}, 3.0),
              GXColor::GetStandardColor(kColorBlack));
    // An empty candidate list is valid and goes straight to the fallback.
    EXPECT_EQ(GXColor::FirstReadableOn(dark, {}, 3.0), GXColor::GetStandardColor(kColorWhite));
}

} // namespace
