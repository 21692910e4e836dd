#include "Pages/GXColor.h"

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
        for (uint16_t component : {c.red, c.green, c.blue})
            EXPECT_EQ(component >> 8, component & 0xFF) << "colour " << i;
        EXPECT_EQ(c.colorIndex, i);
    }
}

struct SRGBCase
{
    unsigned char r, g, b;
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

INSTANTIATE_TEST_SUITE_P(Values, GXColorForRGB,
                         ::testing::Values(SRGBCase{0xCC, 0xCC, 0xFF, 29}, SRGBCase{0, 0, 0, 46},
                                           SRGBCase{1, 2, 3, -1}, SRGBCase{0xFF, 0xFF, 0xFF, 41},
                                           SRGBCase{0xFF, 0, 0x33, 2}, SRGBCase{0xFF, 0, 0, -1},
                                           SRGBCase{0xC0, 0xC0, 0xC0, 43}));

TEST(GXColorDeathTest, IndexOutsideTheTableFailsItsAssertion)
{
    EXPECT_EXIT(GXColor::GetStandardColor(EColor(47)), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(GXColor::GetStandardColor(kColorCustom), ::testing::ExitedWithCode(1), "");
}
} // namespace
