/*
 * Pins down how a page's font specification behaves: its defaults, its equality, its HTML tag
 * pairs, its table of sizes and its stored markup. The fixture turns a font into a string and
 * reads such a string back, so the storage tests can compare text and fields without a file on
 * disk. Two parameterised suites start from the same sample font: one changes a single field and
 * asks whether the fonts still compare equal, the other reads one odd element and checks what
 * became of the fields. Several tests look at the alpha, the colour index or the sixth style on
 * their own, because equality ignores them. The tests need the DejaVu Sans, Serif and Sans Mono
 * families installed.
 */
#include "Pages/GFontSpec.h"

#include "FileFormat/GFileIO.h"
#include "Pages/GDrawing.h"
#include "Support/DrawingTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

namespace
{
class GFontSpecTest : public DrawingTest
{
protected:
    static cppstring Write(GFontSpec& font)
    {
        // The indentation level is static and so shared by all writing. Without the reset, a level
        // left over from earlier output would shift the exact text that the tests compare.
        GFileIO::nTab = 0;
        std::wostringstream out;
        font.WriteToVODEStream(&out);
        return out.str();
    }

    // Reads the markup's first element into the font, as a page object does.
    static void Read(const cppstring& sMarkup, GFontSpec& font)
    {
        // The reader gets only a pointer to the stream, so the stream is declared first and
        // outlives it.
        std::wistringstream in(sMarkup);
        GFileIO reader(&in, 0, L"");
        // Consumes the opening tag, since ReadFromFile starts behind it. A failed ASSERT leaves
        // only this helper, not the calling test, which then goes on with an unread font.
        ASSERT_EQ(reader.GetNextTag(), kTagFont);
        font.ReadFromFile(reader);
    }

    // A font that differs from the defaults in size, family and name, so a value that was kept or
    // read can be told from a default. The sixth style is set so that clearing it is a real
    // change.
    static GFontSpec Sample()
    {
        GFontSpec font;
        font.m_nFontSize = 14;
        font.m_nJustification = 1;
        font.m_nVerticalJustification = 2;
        font.m_Styles.m_bBold = true;
        font.m_Styles.m_bUnderline = true;
        font.m_Styles.m_bStyle6 = true;
        font.m_nFontFamily = 1;
        font.m_Color = SColor(0xFFFF, 0, 0, 0xFFFF, kColorRed);
        font.m_sFontName = L"DejaVu Serif";
        font.m_fRotation = 90.0;
        return font;
    }
};

TEST_F(GFontSpecTest, NewFontHasTheSystemDefaults)
{
    const GFontSpec font;
    EXPECT_EQ(font, GDrawing::GetDefaultFontSpec(false));
    EXPECT_EQ(font.m_nFontSize, 12);
    EXPECT_EQ(font.m_nFontFamily, 3);
    EXPECT_EQ(font.m_sFontName, L"DejaVu Sans");
    // Equality skips alpha, so the comparison above cannot vouch for it.
    EXPECT_EQ(font.m_Color.alpha, 0xFFFF);
    EXPECT_EQ(font.m_nReservedSize, 0);
    EXPECT_FALSE(font.m_bReserved);
}

// One change to a copy of the sample font. The change has to give the field a value the sample
// does not have, otherwise a case that expects inequality would fail and one that expects equality
// would prove nothing.
struct SEqualityCase
{
    const char* pChange;
    std::function<void(GFontSpec&)> change;
    bool bStillEqual;
};

class GFontSpecEquality : public GFontSpecTest, public ::testing::WithParamInterface<SEqualityCase>
{
};

TEST_P(GFontSpecEquality, ComparesEveryFieldButTheSixthStyleAndTheColoursAlphaAndIndex)
{
    const GFontSpec original = Sample();
    GFontSpec changed = original;
    GetParam().change(changed);
    EXPECT_EQ(original == changed, GetParam().bStillEqual);
    // Both operators are checked, so that one cannot be changed without the other.
    EXPECT_EQ(original != changed, !GetParam().bStillEqual);
}

// A field added to the comparison needs a row here. The name case differs from the sample in
// capitals alone, which shows that names are compared case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Fields, GFontSpecEquality,
    ::testing::Values(
        SEqualityCase{"sixth style", [](GFontSpec& f) { f.m_Styles.m_bStyle6 = false; }, true},
        SEqualityCase{"colour index", [](GFontSpec& f) { f.m_Color.colorIndex = kColorBlue; }, true},
        SEqualityCase{"alpha", [](GFontSpec& f) { f.m_Color.alpha = 0; }, true},
        SEqualityCase{"size", [](GFontSpec& f) { f.m_nFontSize = 15; }, false},
        SEqualityCase{"justification", [](GFontSpec& f) { f.m_nJustification = 2; }, false},
        SEqualityCase{"vertical", [](GFontSpec& f) { f.m_nVerticalJustification = 0; }, false},
        SEqualityCase{"family", [](GFontSpec& f) { f.m_nFontFamily = 3; }, false},
        SEqualityCase{"name case", [](GFontSpec& f) { f.m_sFontName = L"dejavu serif"; }, false},
        SEqualityCase{"green", [](GFontSpec& f) { f.m_Color.green = 1; }, false},
        SEqualityCase{"bold", [](GFontSpec& f) { f.m_Styles.m_bBold = false; }, false},
        SEqualityCase{"italic", [](GFontSpec& f) { f.m_Styles.m_bItalic = true; }, false},
        SEqualityCase{"fifth style", [](GFontSpec& f) { f.m_Styles.m_bStyle5 = true; }, false},
        SEqualityCase{"reserved size", [](GFontSpec& f) { f.m_nReservedSize = 1; }, false},
        SEqualityCase{"reserved flag", [](GFontSpec& f) { f.m_bReserved = true; }, false},
        SEqualityCase{"rotation", [](GFontSpec& f) { f.m_fRotation = 0.0; }, false}),
    [](const auto& info)
    {
        std::string sName = info.param.pChange;
        // GoogleTest does not accept spaces in the name of a parameterised test: "sixth style"
        // becomes "sixth_style". The results must also stay unique within the suite.
        std::replace(sName.begin(), sName.end(), ' ', '_');
        return sName;
    });

// The rotation is compared as a floating-point value, and NaN is unequal even to itself. Comparing
// the font with itself also rules out a shortcut by address.
TEST_F(GFontSpecTest, NaNRotationNeverComparesEqual)
{
    GFontSpec font = Sample();
    font.m_fRotation = std::numeric_limits<double>::quiet_NaN();
    const GFontSpec copy = font;
    EXPECT_FALSE(font == copy);
    EXPECT_FALSE(font == font);
}

TEST_F(GFontSpecTest, HTMLPairsFollowBoldItalicUnderline)
{
    GFontSpec font;
    EXPECT_TRUE(font.GetHTMLTagPairs().empty());
    font.m_Styles.m_bStyle4 = true; // no pair of its own
    EXPECT_TRUE(font.GetHTMLTagPairs().empty());
    font.m_Styles.m_bItalic = true;
    // Stops the test before the index below could reach into an empty vector.
    ASSERT_EQ(font.GetHTMLTagPairs().size(), 1u);
    EXPECT_EQ(font.GetHTMLTagPairs()[0], (std::pair<cppstring, cppstring>(L"<i>", L"</i>")));
    // Bold is set after italic and still comes first: the order of the pairs is fixed and does not
    // follow the order of setting. The fourth style is still on, yet there are three pairs, not
    // four.
    font.m_Styles.m_bBold = true;
    font.m_Styles.m_bUnderline = true;
    const auto vPairs = font.GetHTMLTagPairs();
    ASSERT_EQ(vPairs.size(), 3u);
    EXPECT_EQ(vPairs[0].first, L"<b>");
    EXPECT_EQ(vPairs[0].second, L"</b>");
    EXPECT_EQ(vPairs[1].first, L"<i>");
    EXPECT_EQ(vPairs[2].first, L"<u>");
    EXPECT_EQ(vPairs[2].second, L"</u>");
}

TEST_F(GFontSpecTest, SizeTable)
{
    // 13 is not a size in the table, hence -1. As an index it is valid and gives 36, so sizes and
    // indices must not be mixed up.
    EXPECT_EQ(GFontSpec::GetFontSizeIndex(13), -1);
    EXPECT_EQ(GFontSpec::GetFontSizeIndex(72), 15);
    EXPECT_EQ(GFontSpec::GetFontSizeIndex(8), 0);
    // Going from index to size and back must return the same index, which also means that no size
    // may occur twice in the table.
    for (int32_t i = 0; i < GFontSpec::nNumFontSizes; ++i)
        EXPECT_EQ(GFontSpec::GetFontSizeIndex(GFontSpec::GetFontSizeByIndex(i)), i);
    EXPECT_EQ(GFontSpec::GetFontSizeByIndex(13), 36);
    // An index just past the last one, 15, ends the process with code 1. The death test runs the
    // call in a child process, so the other tests go on.
    EXPECT_EXIT(GFontSpec::GetFontSizeByIndex(16), ::testing::ExitedWithCode(1), "");
}

TEST_F(GFontSpecTest, FontElementIsWrittenInItsOrderAndReadsBackEqual)
{
    GFontSpec font = Sample();
    font.m_nReservedSize = 5; // never stored
    const cppstring sMarkup = Write(font);
    // The whole text is compared, so the order of the elements, the spaces around numbers and the
    // indentation are all part of the format. The six flags run from bold to the sixth style, and
    // the colour ends with alpha and index.
    EXPECT_EQ(sMarkup, L"<Font>\n"
                       L"  <Size> 14 </Size>\n"
                       L"  <Justification> 1 </Justification>\n"
                       L"  <VerticalJustification> 2 </VerticalJustification>\n"
                       L"  <Styles> 1 0 1 0 0 1 </Styles>\n"
                       L"  <Family> 1 </Family>\n"
                       L"  <Color>0xffff 0x0 0x0| 0xffff 0x2</Color>\n"
                       L"  <Name>DejaVu Serif</Name>\n"
                       L"  <Rotation>90</Rotation>\n"
                       L"</Font>\n");
    GFontSpec back;
    Read(sMarkup, back);
    EXPECT_EQ(back.m_nReservedSize, 0);
    // Equality does compare the reserved size, which came back as 0. It is set by hand so that the
    // next check speaks for the stored fields alone.
    back.m_nReservedSize = 5;
    EXPECT_EQ(back, font);
    // Equality ignores this flag, so its round trip needs a check of its own.
    EXPECT_TRUE(back.m_Styles.m_bStyle6);
}

TEST_F(GFontSpecTest, EmptyNameStaysEmptyAndANameCannotCutTheElementShort)
{
    GFontSpec font;
    font.m_sFontName = L"";
    // -12.25 has an exact binary form, so the value read back can be compared without a tolerance.
    font.m_fRotation = -12.25;
    cppstring sMarkup = Write(font);
    EXPECT_NE(sMarkup.find(L"<Rotation>-12.25</Rotation>"), cppstring::npos);
    GFontSpec back;
    Read(sMarkup, back);
    EXPECT_EQ(back.m_sFontName, L"");
    EXPECT_EQ(back.m_fRotation, -12.25);

    // If this name were written as it stands, its closing tag would end the name early and the
    // rest would be read as a size of 99.
    font.m_sFontName = L"A</Name><Size>99";
    sMarkup = Write(font);
    EXPECT_EQ(sMarkup.find(L"<Size>99"), cppstring::npos);
    Read(sMarkup, back);
    EXPECT_EQ(back.m_nFontSize, 12);
    EXPECT_EQ(back.m_sFontName, L"DejaVu Sans") << "no such family";
}

// One piece of markup and a check of the font after it was read. The piece may hold several
// elements, as some cases do.
struct SDamagedCase
{
    const wchar_t* pElement;
    std::function<void(const GFontSpec&)> check;
};

class GFontSpecDamaged : public GFontSpecTest, public ::testing::WithParamInterface<SDamagedCase>
{
};

TEST_P(GFontSpecDamaged, ReadsWithoutHarmAndKeepsWhatIsMissing)
{
    // Starts from the sample rather than from a new font: a size still at 14 was kept, while 12
    // would mean it was reset to the default.
    GFontSpec font = Sample();
    Read(cppstring(L"<Font>\n") + GetParam().pElement + L"\n</Font>\n", font);
    GetParam().check(font);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, GFontSpecDamaged,
    ::testing::Values(
        // Three of six flags: bold and underline; the rest false.
        SDamagedCase{L"<Styles> 1 0 1 </Styles>",
                     [](const GFontSpec& f)
                     {
                         EXPECT_TRUE(f.m_Styles.m_bBold);
                         EXPECT_FALSE(f.m_Styles.m_bItalic);
                         EXPECT_TRUE(f.m_Styles.m_bUnderline);
                         // The sample has the sixth style on, so false here shows that flags
                         // missing from the list are cleared, not kept.
                         EXPECT_FALSE(f.m_Styles.m_bStyle4 || f.m_Styles.m_bStyle5 || f.m_Styles.m_bStyle6);
                     }},
        SDamagedCase{L"<Styles> 2 x 1 </Styles>",
                     [](const GFontSpec& f)
                     {
                         EXPECT_FALSE(f.m_Styles.m_bBold) << "only 1 is true";
                         EXPECT_FALSE(f.m_Styles.m_bUnderline) << "reading stops at the first non-number";
                         EXPECT_FALSE(f.m_Styles.m_bStyle6);
                     }},
        SDamagedCase{L"<Size> big </Size>", [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, 0); }},
        SDamagedCase{L"<Size> -3 </Size>", [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, -3); }},
        // Sizes past any page are read as the largest size, before any arithmetic can overflow.
        SDamagedCase{L"<Size> 2097152 </Size>", [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, 1000); }},
        SDamagedCase{L"<Size> 99999999999 </Size>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, 1000); }},
        SDamagedCase{L"<Size> -2147483649 </Size>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, -1000); }},
        SDamagedCase{L"<Size> 1000 </Size>", [](const GFontSpec& f) { EXPECT_EQ(f.m_nFontSize, 1000); }},
        // Other whole numbers keep to 32 bits without wrapping round.
        SDamagedCase{L"<Justification> 99999999999 </Justification>\n<Family> -2147483649 </Family>",
                     [](const GFontSpec& f)
                     {
                         // Cutting 99999999999 down to its low 32 bits would give 1215752191, and
                         // -2147483649 would become 2147483647. Both values stop at the nearest
                         // limit instead.
                         EXPECT_EQ(f.m_nJustification, INT32_MAX);
                         EXPECT_EQ(f.m_nFontFamily, INT32_MIN);
                     }},
        // A rotation that is not finite would stop every later drawing of its page.
        SDamagedCase{L"<Rotation>nan</Rotation>", [](const GFontSpec& f) { EXPECT_EQ(f.m_fRotation, 0.0); }},
        SDamagedCase{L"<Rotation>inf</Rotation>", [](const GFontSpec& f) { EXPECT_EQ(f.m_fRotation, 0.0); }},
        SDamagedCase{L"<Rotation>-inf</Rotation>", [](const GFontSpec& f) { EXPECT_EQ(f.m_fRotation, 0.0); }},
        SDamagedCase{L"<Rotation>1e999</Rotation>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_fRotation, 0.0); }},
        SDamagedCase{L"<Rotation>45.5</Rotation>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_fRotation, 45.5); }},
        SDamagedCase{L"<Name>No Such Family Anywhere</Name>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_sFontName, L"DejaVu Sans"); }},
        SDamagedCase{L"<Name>DejaVu Sans Mono</Name>",
                     [](const GFontSpec& f) { EXPECT_EQ(f.m_sFontName, L"DejaVu Sans Mono"); }},
        // Only red, green and blue are taken from a colour.
        SDamagedCase{L"<Color>0x1234 0x5678 0x9abc| 0x7fff 0x19</Color>",
                     [](const GFontSpec& f)
                     {
                         // The last two arguments play no part in this comparison. Alpha and index
                         // are checked below and must not be the 0x7fff and 0x19 of the markup.
                         EXPECT_EQ(f.m_Color, SColor(0x1234, 0x5678, 0x9ABC, 0, EColor(0)));
                         EXPECT_EQ(f.m_Color.alpha, 0xFFFF);
                         EXPECT_EQ(f.m_Color.colorIndex, kColorRed);
                     }},
        SDamagedCase{L"<Unknown> 1 </Unknown>\n<Family> 7 </Family>", [](const GFontSpec& f)
                     {
                         // The element after the unknown one is still read, so an unknown tag is
                         // skipped and does not end the font.
                         EXPECT_EQ(f.m_nFontFamily, 7);
                         EXPECT_EQ(f.m_nFontSize, 14) << "missing elements keep their values";
                         EXPECT_EQ(f.m_sFontName, L"DejaVu Serif");
                     }}));

TEST_F(GFontSpecTest, TextCutOffInsideTheElementEndsTheRead)
{
    // Write takes a non-const reference, to which a temporary cannot bind. The dereferenced
    // pointer is an lvalue that lives until the call is over.
    const cppstring sMarkup = Write(*std::make_unique<GFontSpec>(Sample()));
    // The first cut comes after 7 characters, the length of the opening tag and its line break, so
    // GetNextTag always finds a whole tag. Steps of 5 then let the text end at many different
    // places. The fields are not checked: it is enough that each read returns.
    for (size_t nCut = 7; nCut < sMarkup.size(); nCut += 5)
    {
        GFontSpec font;
        std::wistringstream in(sMarkup.substr(0, nCut));
        GFileIO reader(&in, 0, L"");
        ASSERT_EQ(reader.GetNextTag(), kTagFont);
        font.ReadFromFile(reader);
    }
}

TEST_F(GFontSpecTest, FontNamesAreValidOnlyForAnExactInstalledFamily)
{
    EXPECT_TRUE(GFontSpec::OSIsValidFontName(L"DejaVu Sans"));
    EXPECT_TRUE(GFontSpec::OSIsValidFontName(L"DejaVu Serif"));
    EXPECT_FALSE(GFontSpec::OSIsValidFontName(L"dejavu sans"));
    EXPECT_FALSE(GFontSpec::OSIsValidFontName(L"DejaVu"));
    EXPECT_FALSE(GFontSpec::OSIsValidFontName(L"Nonesuch Grotesk"));
    EXPECT_FALSE(GFontSpec::OSIsValidFontName(L""));

    GFontSpec font;
    font.SetFontName(L"Nonesuch Grotesk");
    EXPECT_EQ(font.m_sFontName, L"DejaVu Sans");
    // An empty name is not a valid family, yet it is kept and not replaced by DejaVu Sans as an
    // unknown one is.
    font.SetFontName(L"");
    EXPECT_EQ(font.m_sFontName, L"");
    font.SetFontName(L"DejaVu Sans Mono");
    EXPECT_EQ(font.m_sFontName, L"DejaVu Sans Mono");
}
} // namespace
