/*
 * Checks how a colour, made of four 16-bit components and an index, is written to and read from
 * wide streams, turned into an HTML colour and compared. The stored form is three components, a
 * bar, alpha and the index; an older form stops after the three components, and reading then makes
 * the colour opaque and looks the index up. The fixture's Write and Read wrap the stream
 * operators, and a table of texts drives the reading cases.
 */
#include "Base/SColor.h"

#include "Support/Base/BaseTest.h"

#include <sstream>

namespace
{
class SColorTest : public BaseTest
{
protected:
    static cppstring Write(const SColor& c)
    {
        std::wostringstream out;
        out << c;
        return cppstring(out.str());
    }
    // Returns the colour without looking at the stream's state, so short or empty texts give a
    // result that can be checked as well.
    static SColor Read(const wchar_t* pText)
    {
        std::wistringstream in(pText);
        SColor c(1, 1, 1, 1, EColor(7)); // every field overwritten by the read
        in >> c;
        return c;
    }
};

TEST(SColor, NewColourIsOpaqueBlackWithIndexZero)
{
    // Index 0 is simply the starting value. Reading black from a text without an index gives 46
    // instead.
    const SColor c;
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(c.alpha, 0xFFFF);
    EXPECT_EQ(c.colorIndex, 0);
}

TEST_F(SColorTest, WritesHexComponentsWithTheBarBeforeAlpha)
{
    // The custom index is written as an unsigned 32-bit number, hence eight f digits. A zero
    // component keeps its prefix as 0x0, which std::showbase alone would not produce.
    EXPECT_EQ(Write(SColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, kColorCustom)),
              L"0xffff 0xffff 0xffff| 0xffff 0xffffffff");
    EXPECT_EQ(Write(SColor(0x1, 0x20, 0x0, 0x8000, EColor(5))), L"0x1 0x20 0x0| 0x8000 0x5");
}

TEST_F(SColorTest, WriteLeavesTheStreamDecimal)
{
    std::wostringstream out;
    // If the operator left the stream in hexadecimal, the trailing 255 would come out as ff.
    out << SColor(0xA, 0xB, 0xC, 0xD, EColor(12)) << L' ' << 255;
    EXPECT_EQ(out.str(), L"0xa 0xb 0xc| 0xd 0xc 255");
}

TEST_F(SColorTest, WriteThenReadGivesBackEveryFieldIncludingNegativeIndexes)
{
    // The index -7 is written as 0xfffffff9 and has to come back as -7, so the reader must accept
    // values above the largest signed int.
    for (const SColor& original : {SColor(0x1234, 0xABCD, 0x0, 0x7FFF, EColor(3)),
                                   SColor(0xFFFF, 0, 0x3333, 0xFFFF, kColorTransparent),
                                   SColor(1, 2, 3, 0, EColor(-7)), SColor(0, 0, 0, 0xFFFF, EColor(46))})
    {
        std::wistringstream in(Write(original));
        SColor back;
        in >> back;
        // Compared field by field, because operator== ignores alpha and the index.
        EXPECT_EQ(back.red, original.red);
        EXPECT_EQ(back.green, original.green);
        EXPECT_EQ(back.blue, original.blue);
        EXPECT_EQ(back.alpha, original.alpha);
        EXPECT_EQ(back.colorIndex, original.colorIndex);
    }
}

struct SReadCase
{
    // Also becomes part of the test's name, so it must be unique and use only characters that
    // GoogleTest allows there.
    const char* name;
    const wchar_t* text;
    uint16_t red, green, blue, alpha;
    int index;
};

// Lets GoogleTest print the case by name where it would otherwise dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SReadCase& c)
{
    return out << c.name;
}

class SColorRead : public SColorTest, public ::testing::WithParamInterface<SReadCase>
{
};

TEST_P(SColorRead, ReadsTheStoredAndOlderForms)
{
    const SReadCase& c = GetParam();
    const SColor color = Read(c.text);
    EXPECT_EQ(color.red, c.red);
    EXPECT_EQ(color.green, c.green);
    EXPECT_EQ(color.blue, c.blue);
    EXPECT_EQ(color.alpha, c.alpha);
    EXPECT_EQ(color.colorIndex, c.index);
}

// Without a bar, alpha is 0xFFFF and the index comes from the colour, or is -1 when none matches.
// With a bar, whatever is missing behind it reads as 0. Numbers follow C prefixes, so 010 is 8,
// and components keep 16 bits: 70000 - 65536 = 4464. An index of -1 is looked up again, giving 46
// for black and 41 for white, while -2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, SColorRead,
    ::testing::Values(
        SReadCase{"OlderFormOfUnmatchedColour", L"0xffff 0x0 0x0", 0xFFFF, 0, 0, 0xFFFF, -1},
        SReadCase{"OlderFormLooksUpStandardColour", L"0xcccc 0xcccc 0xffff", 0xCCCC, 0xCCCC, 0xFFFF, 0xFFFF,
                  29},
        SReadCase{"BarAsSeparateWord", L"0x1 0x2 0x3 | 0x8000 0x5", 1, 2, 3, 0x8000, 5},
        SReadCase{"BarWithNothingAfterIt", L"0x1 0x2 0x3|", 1, 2, 3, 0, 0},
        SReadCase{"FewerThanThreeWords", L"0x10 0x20", 0x10, 0x20, 0, 0xFFFF, -1},
        SReadCase{"EmptyText", L"", 0, 0, 0, 0xFFFF, 46},
        SReadCase{"ComponentsKeepLow16Bits", L"0x12345 0x10000 70000| 0x1ffff 0x1", 0x2345, 0, 4464, 0xFFFF,
                  1},
        SReadCase{"DecimalAndOctalComponents", L"255 010 0x10| 65535 2", 255, 8, 16, 0xFFFF, 2},
        SReadCase{"NonNumericWordsReadAsZero", L"red green blue| x y", 0, 0, 0, 0, 0},
        SReadCase{"IndexMinusOneIsLookedUpAgain", L"0x0 0x0 0x0| 0xffff 0xffffffff", 0, 0, 0, 0xFFFF, 46},
        SReadCase{"DecimalMinusOneIsLookedUpToo", L"0xffff 0xffff 0xffff| 0xffff -1", 0xFFFF, 0xFFFF, 0xFFFF,
                  0xFFFF, 41},
        SReadCase{"OtherNegativeIndexKept", L"0x0 0x0 0x0| 0xffff 0xfffffffe", 0, 0, 0, 0xFFFF, -2},
        SReadCase{"IndexEndsAtFirstNonAlphanumeric", L"0x1 0x2 0x3| 0x4 0x5;0x9", 1, 2, 3, 4, 5}),
    [](const ::testing::TestParamInfo<SReadCase>& info) { return std::string(info.param.name); });

TEST_F(SColorTest, ReadStopsAfterTheIndexSoFollowingTextStaysInTheStream)
{
    std::wistringstream in(L"0x1 0x2 0x3| 0xffff 0x4 next");
    SColor c;
    in >> c;
    // Reading on from the same stream shows that the operator took nothing beyond the index.
    std::wstring sRest;
    in >> sRest;
    EXPECT_EQ(c.colorIndex, 4);
    EXPECT_EQ(sRest, L"next");
}

TEST(SColor, HTMLColourTruncatesEachComponentToEightBits)
{
    EXPECT_EQ(SColor(65535, 32896, 0, 0, EColor(0)).GetHTMLColor(), L"#ff8000");
    // 32768 / 257 is 127.5, cut to 127 or 7f; taking the high byte would give 80. In the line
    // above, 32896 is exactly 128 * 257 and gives 80.
    EXPECT_EQ(SColor(32768, 0, 65535, 0, EColor(0)).GetHTMLColor(), L"#7f00ff");
    for (unsigned k = 0; k < 256; ++k)
    {
        // Multiplying by 257 repeats the byte in both halves, so 0 maps to 0 and 255 to 65535, and
        // each byte value must come back unchanged.
        const uint16_t c = static_cast<uint16_t>(k * 257);
        // Room for the hash sign, six digits and the terminator.
        wchar_t expected[8];
        swprintf(expected, 8, L"#%02x%02x%02x", k, k, k);
        EXPECT_EQ(SColor(c, c, c, 0, EColor(0)).GetHTMLColor(), expected) << "k " << k;
    }
}

TEST(SColor, EqualityIgnoresAlphaAndIndex)
{
    // Same red, green and blue, but alpha and index both differ; the last check changes blue by
    // one and must find a difference.
    EXPECT_TRUE(SColor(1, 2, 3, 0, EColor(4)) == SColor(1, 2, 3, 0xFFFF, kColorCustom));
    EXPECT_FALSE(SColor(1, 2, 3, 0, EColor(4)) != SColor(1, 2, 3, 0xFFFF, kColorCustom));
    EXPECT_TRUE(SColor(1, 2, 3, 0, EColor(4)) != SColor(1, 2, 4, 0, EColor(4)));
}
} // namespace
