#include "Shell/MCDrawingUtils.h"

#include "Base/TestRecorders.h"
#include "Pages/GFontSpec.h"
#include "Pages/GStyledText.h"
#include "Pages/GXColor.h"
#include "Support/DrawingTest.h"
#include "Support/StVirtualDisplay.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
class MCDrawingUtilsTest : public DrawingTest
{
};

SXPlatformColor Rgb(int r, int g, int b)
{
    return SXPlatformColor{r / 255.0F, g / 255.0F, b / 255.0F, 1.0F};
}

void ExpectColor(const SXPlatformColor& actual, const SXPlatformColor& expected, const std::string& sWhat)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-6) << sWhat;
    EXPECT_NEAR(actual.green, expected.green, 1e-6) << sWhat;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-6) << sWhat;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-6) << sWhat;
}

SColor WithCode(EColor eCode)
{
    SColor color(0x1111, 0x2222, 0x3333, 0xFFFF, eCode);
    return color;
}

// Highlighting blends with white: c + (1 - c) x 0.8.
SXPlatformColor Highlighted(SXPlatformColor c)
{
    for (float* p : {&c.red, &c.green, &c.blue})
        *p += (1.0F - *p) * 0.8F;
    return c;
}

TEST_F(MCDrawingUtilsTest, ColoursAreTheirComponentsExceptTheThemeCodes)
{
    const SColor red = GXColor::GetStandardColor(kColorRed);
    ExpectColor(MCDrawingUtils::ColorForSColor(red), Rgb(0xFF, 0x00, 0x33), "standard red");
    ExpectColor(MCDrawingUtils::ColorForSColor(SColor(0xFFFF, 0, 0, 0x8000, kColorCustom)),
                SXPlatformColor{1.0F, 0.0F, 0.0F, 0x8000 / 65535.0F}, "custom, half opaque");
    // Without a display, the fixed theme colours.
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControl)),
                MCDrawingUtils::kSelectedControlColor, "-3");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControlHighlighted)),
                Highlighted(MCDrawingUtils::kSelectedControlColor), "-4");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorWindowBackground)),
                MCDrawingUtils::kWindowBackgroundColor, "-5");
}

TEST_F(MCDrawingUtilsTest, ThemeCodesTakeTheOpenDisplaysThemeColours)
{
    StVirtualDisplay display(640, 480, nullptr, "Adwaita:dark");
    ASSERT_TRUE(display.IsOpen()) << display.GetError();
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControl)), Rgb(0x15, 0x53, 0x9E), "-3");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControlHighlighted)),
                Highlighted(Rgb(0x15, 0x53, 0x9E)), "-4");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorWindowBackground)), Rgb(0x35, 0x35, 0x35),
                "-5");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorCustom)), Rgb(0x11, 0x22, 0x33), "others stay");
}

TEST(MCDrawingUtils, PlatformColoursComeBackTruncatedWithCodeZero)
{
    const SColor back = MCDrawingUtils::SColorForPlatformColor(SXPlatformColor{1.0F, 0.5F, 0.0F, 0.25F});
    EXPECT_EQ(back.red, 0xFFFF);
    EXPECT_EQ(back.green, 0x7FFF) << "32767.5 truncated";
    EXPECT_EQ(back.blue, 0);
    EXPECT_EQ(back.alpha, 0x3FFF);
    EXPECT_EQ(back.colorIndex, EColor(0));
    const SColor clamped = MCDrawingUtils::SColorForPlatformColor(SXPlatformColor{2.0F, -1.0F, 0.0F, 1.0F});
    EXPECT_EQ(clamped.red, 0xFFFF);
    EXPECT_EQ(clamped.green, 0);
}

struct SDashTable
{
    int nTickStyle;
    std::vector<double> vDashes;
    bool bStrokes;
};

void PrintTo(const SDashTable& c, std::ostream* pOut)
{
    *pOut << "tick style " << c.nTickStyle;
}

class MCDrawingUtilsDash : public ::testing::TestWithParam<SDashTable>
{
};

TEST_P(MCDrawingUtilsDash, TickStylesSetTheirPatternsAndStyleZeroNone)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* pCairo = cairo_create(pSurface);
    const double kDummy[] = {9, 9, 9};
    cairo_set_dash(pCairo, kDummy, 3, 1.0);
    EXPECT_EQ(MCDrawingUtils::SetLineDashForTickStyle(ETickStyle(GetParam().nTickStyle), pCairo),
              GetParam().bStrokes);
    std::vector<double> vDashes(static_cast<size_t>(cairo_get_dash_count(pCairo)));
    double fOffset = -1.0;
    cairo_get_dash(pCairo, vDashes.data(), &fOffset);
    EXPECT_EQ(vDashes, GetParam().vDashes);
    if (!vDashes.empty())
    {
        EXPECT_EQ(fOffset, 0.0);
    }
    EXPECT_EQ(cairo_status(pCairo), CAIRO_STATUS_SUCCESS);
    cairo_destroy(pCairo);
    cairo_surface_destroy(pSurface);
}

INSTANTIATE_TEST_SUITE_P(Styles, MCDrawingUtilsDash,
                         ::testing::Values(SDashTable{0, {}, false}, SDashTable{1, {}, true},
                                           SDashTable{2, {6, 2}, true}, SDashTable{3, {2, 2}, true},
                                           SDashTable{4, {6, 2, 2, 2}, true},
                                           SDashTable{5, {6, 2, 2, 2, 2, 2}, true}, SDashTable{6, {}, true},
                                           SDashTable{-1, {}, true}));

TEST(MCDrawingUtils, JustificationsChooseTheAlignmentAndTheNoWrapFormCutsLines)
{
    const std::pair<int, PangoAlignment> table[] = {{0, PANGO_ALIGN_LEFT},
                                                    {1, PANGO_ALIGN_CENTER},
                                                    {2, PANGO_ALIGN_RIGHT},
                                                    {3, PANGO_ALIGN_LEFT},
                                                    {-1, PANGO_ALIGN_LEFT}};
    for (auto [nJustification, eAlignment] : table)
    {
        EXPECT_EQ(MCDrawingUtils::AlignmentFromEJust(nJustification), eAlignment) << nJustification;
        const SXParagraphStyle wrapped = MCDrawingUtils::ParagraphStyleForAlignment(nJustification);
        const SXParagraphStyle cut = MCDrawingUtils::ParagraphStyleNoWrapForAlignment(nJustification);
        EXPECT_EQ(wrapped.m_eAlignment, eAlignment);
        EXPECT_EQ(cut.m_eAlignment, eAlignment);
        EXPECT_TRUE(wrapped.m_bWrap);
        EXPECT_FALSE(cut.m_bWrap);
    }
}

TEST_F(MCDrawingUtilsTest, FontsOfUnknownOrEmptyNamesAreTheSystemFontAtTheirSize)
{
    struct SFontCase
    {
        const wchar_t* pName;
        int nSize;
        const char* pFamily;
        int nPoints;
    };
    const SFontCase table[] = {{L"DejaVu Serif", 14, "DejaVu Serif", 14},
                               {L"No Such Family", 10, "DejaVu Sans", 10},
                               {L"", 9, "DejaVu Sans", 9},
                               {L"DejaVu Sans Mono", 0, "DejaVu Sans Mono", 1}};
    for (const SFontCase& c : table)
    {
        GFontSpec font;
        font.m_sFontName = c.pName;
        font.m_nFontSize = c.nSize;
        PangoFontDescription* pFont = MCDrawingUtils::FontForGFontSpec(font);
        EXPECT_STREQ(pango_font_description_get_family(pFont), c.pFamily);
        EXPECT_EQ(pango_font_description_get_size(pFont), c.nPoints * PANGO_SCALE);
        pango_font_description_free(pFont);
    }
}

TEST_F(MCDrawingUtilsTest, AttributesCarryTheFacesUnderlineParagraphAndColour)
{
    GFontSpec font;
    font.m_nFontSize = 20;
    font.m_Styles.m_bBold = true;
    font.m_Styles.m_bItalic = true;
    font.m_Styles.m_bUnderline = true;
    font.m_nJustification = 2;
    font.m_Color = GXColor::GetStandardColor(kColorBlue);
    const SXTextAttributes attributes = MCDrawingUtils::AttributeDictionaryForFontSpec(font);
    ASSERT_NE(attributes.m_pFont, nullptr);
    EXPECT_EQ(pango_font_description_get_weight(attributes.m_pFont), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(attributes.m_pFont), PANGO_STYLE_ITALIC);
    EXPECT_TRUE(attributes.m_bUnderline);
    EXPECT_EQ(attributes.m_ParagraphStyle.m_eAlignment, PANGO_ALIGN_RIGHT);
    EXPECT_TRUE(attributes.m_ParagraphStyle.m_bWrap);
    ExpectColor(attributes.m_Color, Rgb(0, 0, 0xFF), "blue");

    const SXTextAttributes plain = MCDrawingUtils::AttributeDictionaryForFontSpec(GFontSpec());
    EXPECT_EQ(pango_font_description_get_weight(plain.m_pFont), PANGO_WEIGHT_NORMAL);
    EXPECT_EQ(pango_font_description_get_style(plain.m_pFont), PANGO_STYLE_NORMAL);
    EXPECT_FALSE(plain.m_bUnderline);
    EXPECT_EQ(plain.m_ParagraphStyle.m_eAlignment, PANGO_ALIGN_LEFT);
}

TEST_F(MCDrawingUtilsTest, StyledTextRunsBecomeAttributesAtTheirBytesAndOverrunsAreEndedAndLogged)
{
    GFontSpec bold;
    bold.m_Styles.m_bBold = true;
    GFontSpec red;
    red.m_Color = GXColor::GetStandardColor(kColorRed);
    GStyledText text;
    text.m_sText = L"\u00e9t\u00e9 hot";
    text.m_StyleRuns.emplace_back(0, 3, bold);
    text.m_StyleRuns.emplace_back(4, 40, red);
    StSystemLogRecorder log;
    SXAttributedString attributed;
    MCDrawingUtils::AttributedStringForGStyledText(text, &attributed);
    EXPECT_EQ(attributed.m_sUTF8, "\xc3\xa9t\xc3\xa9 hot");
    EXPECT_TRUE(
        log.Contains("Correcting bad style run info. Style run had end of: 40 string is only: 7 characters"));

    // The byte ranges of the font and colour attributes.
    std::vector<std::pair<guint, guint>> vFonts;
    std::vector<std::pair<guint, guint>> vRed;
    PangoAttrIterator* pIterator = pango_attr_list_get_iterator(attributed.m_pAttributes);
    do
    {
        int nStart = 0;
        int nEnd = 0;
        pango_attr_iterator_range(pIterator, &nStart, &nEnd);
        if (auto* pFont = reinterpret_cast<PangoAttrFontDesc*>(
                pango_attr_iterator_get(pIterator, PANGO_ATTR_FONT_DESC)))
            vFonts.emplace_back(pFont->attr.start_index, pFont->attr.end_index);
        if (auto* pColor =
                reinterpret_cast<PangoAttrColor*>(pango_attr_iterator_get(pIterator, PANGO_ATTR_FOREGROUND)))
        {
            if (pColor->color.red == 0xFFFF && pColor->color.blue == 0x3333)
                vRed.emplace_back(pColor->attr.start_index, pColor->attr.end_index);
        }
    } while (pango_attr_iterator_next(pIterator));
    pango_attr_iterator_destroy(pIterator);
    EXPECT_EQ(vFonts, (std::vector<std::pair<guint, guint>>{{0, 5}, {6, 9}}));
    EXPECT_EQ(vRed, (std::vector<std::pair<guint, guint>>{{6, 9}})) << "ended at the text's end";
}
} // namespace
