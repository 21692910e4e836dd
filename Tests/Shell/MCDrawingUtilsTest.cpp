/*
 * Checks the helpers that turn the program's colours, fonts, styled text, cursors and rectangles
 * into Cairo, Pango and GdkPixbuf forms, and some of the ways back. Most tests call static
 * functions and compare the results with fixed values or a table of cases. Theme colours are
 * tested both without a display and with a virtual one, because the answer depends on whether one
 * is open. Font descriptions and pixbufs that a helper returns directly are released by the test.
 */
#include "Platform/Graphics/MCDrawingUtils.h"

#include "Base/TestRecorders.h"
#include "Pages/GFontSpec.h"
#include "Pages/GStyledText.h"
#include "Pages/Types/GXColor.h"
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

// Takes 8-bit components, so expected colours can be written as usual hex pairs: 0x33 becomes 51 /
// 255 = 0.2. Alpha is always opaque.
SXPlatformColor Rgb(int r, int g, int b)
{
    return SXPlatformColor{r / 255.0F, g / 255.0F, b / 255.0F, 1.0F};
}

// Allows 1e-6 per component, as both sides come from float arithmetic. The label tells which of a
// test's colours failed.
void ExpectColor(const SXPlatformColor& actual, const SXPlatformColor& expected, const std::string& sWhat)
{
    EXPECT_NEAR(actual.red, expected.red, 1e-6) << sWhat;
    EXPECT_NEAR(actual.green, expected.green, 1e-6) << sWhat;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-6) << sWhat;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-6) << sWhat;
}

// The components are deliberately unlike the theme colours: if a code were ignored, the result
// would be 0x11, 0x22, 0x33 and the comparison would fail.
SColor WithCode(EColor eCode)
{
    SColor color(0x1111, 0x2222, 0x3333, 0xFFFF, eCode);
    return color;
}

// Highlighting blends with white: c + (1 - c) x 0.8.
SXPlatformColor Highlighted(SXPlatformColor c)
{
    // Works on the by-value copy through pointers to its three colour components; alpha is left
    // alone. A component of 0 becomes 0.8 and one of 0.5 becomes 0.9.
    for (float* p : {&c.red, &c.green, &c.blue})
        *p += (1.0F - *p) * 0.8F;
    return c;
}

TEST_F(MCDrawingUtilsTest, ColoursAreTheirComponentsExceptTheThemeCodes)
{
    const SColor red = GXColor::GetStandardColor(kColorRed);
    ExpectColor(MCDrawingUtils::ColorForSColor(red), Rgb(0xFF, 0x00, 0x33), "standard red");
    // 16-bit components are divided by 65535, so an alpha of 0x8000 ends slightly above one half.
    ExpectColor(MCDrawingUtils::ColorForSColor(SColor(0xFFFF, 0, 0, 0x8000, kColorCustom)),
                SXPlatformColor{1.0F, 0.0F, 0.0F, 0x8000 / 65535.0F}, "custom, half opaque");
    // Without a display, the fixed theme colours.
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControl)),
                MCDrawingUtils::kSelectedControlColor, "-3");
    // The highlighted code has no constant of its own: it is the selected-control colour blended
    // towards white.
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControlHighlighted)),
                Highlighted(MCDrawingUtils::kSelectedControlColor), "-4");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorWindowBackground)),
                MCDrawingUtils::kWindowBackgroundColor, "-5");
    ExpectColor(MCDrawingUtils::ThemeTextColor(), Rgb(0, 0, 0), "the theme's text");
}

TEST_F(MCDrawingUtilsTest, ThemeCodesTakeTheOpenDisplaysThemeColours)
{
    // The display must stay open through the whole test, since the colours are looked up in its
    // theme at each call.
    StVirtualDisplay display(640, 480, nullptr, "Adwaita:dark");
    ASSERT_TRUE(display.IsOpen()) << display.GetError();
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControl)), Rgb(0x15, 0x53, 0x9E), "-3");
    // The blend starts from the theme's colour: red 0x15 is about 0.082 and becomes about 0.816.
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorSelectedControlHighlighted)),
                Highlighted(Rgb(0x15, 0x53, 0x9E)), "-4");
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorWindowBackground)), Rgb(0x35, 0x35, 0x35),
                "-5");
    // 0x1111 / 65535 equals 0x11 / 255 exactly, so the 16-bit components can be compared with the
    // 8-bit ones.
    ExpectColor(MCDrawingUtils::ColorForSColor(WithCode(kColorCustom)), Rgb(0x11, 0x22, 0x33), "others stay");
    ExpectColor(MCDrawingUtils::ThemeTextColor(), Rgb(0xEE, 0xEE, 0xEC), "the theme's text");
}

TEST(MCDrawingUtils, PlatformColoursComeBackTruncatedWithCodeZero)
{
    const SColor back = MCDrawingUtils::SColorForPlatformColor(SXPlatformColor{1.0F, 0.5F, 0.0F, 0.25F});
    EXPECT_EQ(back.red, 0xFFFF);
    EXPECT_EQ(back.green, 0x7FFF) << "32767.5 truncated";
    EXPECT_EQ(back.blue, 0);
    // 0.25 x 65535 is 16383.75, cut to 0x3FFF; rounding would give 0x4000.
    EXPECT_EQ(back.alpha, 0x3FFF);
    EXPECT_EQ(back.colorIndex, EColor(0));
    // Out-of-range components are held at the ends of the range, so 2.0 does not wrap around in 16
    // bits.
    const SColor clamped = MCDrawingUtils::SColorForPlatformColor(SXPlatformColor{2.0F, -1.0F, 0.0F, 1.0F});
    EXPECT_EQ(clamped.red, 0xFFFF);
    EXPECT_EQ(clamped.green, 0);
}

// One tick style with the dash pattern it must leave in the context and the value the call must
// return.
struct SDashTable
{
    int nTickStyle;
    std::vector<double> vDashes;
    bool bStrokes;
};

// googletest finds this overload by its argument type and uses it to name the failing case.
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
    // The context starts with a pattern no style uses, so a style that merely left the old dashes
    // alone would be caught. This matters for the styles expected to end with none.
    const double kDummy[] = {9, 9, 9};
    cairo_set_dash(pCairo, kDummy, 3, 1.0);
    EXPECT_EQ(MCDrawingUtils::SetLineDashForTickStyle(ETickStyle(GetParam().nTickStyle), pCairo),
              GetParam().bStrokes);
    std::vector<double> vDashes(static_cast<size_t>(cairo_get_dash_count(pCairo)));
    // Starts at a value cairo does not report here, so a passing check means that the offset was
    // really read.
    double fOffset = -1.0;
    cairo_get_dash(pCairo, vDashes.data(), &fOffset);
    EXPECT_EQ(vDashes, GetParam().vDashes);
    // Without dashes the offset has no meaning, so it is compared for real patterns only.
    if (!vDashes.empty())
    {
        EXPECT_EQ(fOffset, 0.0);
    }
    // Cairo remembers an error in the context, such as one from an invalid dash list, so one check
    // at the end covers the calls before it.
    EXPECT_EQ(cairo_status(pCairo), CAIRO_STATUS_SUCCESS);
    cairo_destroy(pCairo);
    cairo_surface_destroy(pSurface);
}

// Lengths alternate between drawn and skipped: {6, 2, 2, 2} is a long dash, a gap, a short dash
// and a gap. Style 0 is the one that returns false; 1, 6 and -1 return true with a solid line.
INSTANTIATE_TEST_SUITE_P(Styles, MCDrawingUtilsDash,
                         ::testing::Values(SDashTable{0, {}, false}, SDashTable{1, {}, true},
                                           SDashTable{2, {6, 2}, true}, SDashTable{3, {2, 2}, true},
                                           SDashTable{4, {6, 2, 2, 2}, true},
                                           SDashTable{5, {6, 2, 2, 2, 2, 2}, true}, SDashTable{6, {}, true},
                                           SDashTable{-1, {}, true}));

TEST(MCDrawingUtils, JustificationsChooseTheAlignmentAndTheNoWrapFormCutsLines)
{
    // Values outside 0 to 2 fall back to left.
    const std::pair<int, PangoAlignment> table[] = {{0, PANGO_ALIGN_LEFT},
                                                    {1, PANGO_ALIGN_CENTER},
                                                    {2, PANGO_ALIGN_RIGHT},
                                                    {3, PANGO_ALIGN_LEFT},
                                                    {-1, PANGO_ALIGN_LEFT}};
    for (auto [nJustification, eAlignment] : table)
    {
        EXPECT_EQ(MCDrawingUtils::AlignmentFromEJust(nJustification), eAlignment) << nJustification;
        // Both forms must agree on the alignment and differ in wrapping alone.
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
    // The font asked for, and the family and point size that must come out.
    struct SFontCase
    {
        const wchar_t* pName;
        int nSize;
        const char* pFamily;
        int nPoints;
    };
    // An unknown family is replaced while its size is kept. A size of 0 is raised to 1 point, with
    // the family unchanged.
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
        // Pango counts in units of 1/PANGO_SCALE point, so 14 points are stored as 14 x 1024 =
        // 14336.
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
    // The font, the underline, the paragraph and the colour land in separate members; bold and
    // italic are part of the Pango font itself.
    const SXTextAttributes attributes = MCDrawingUtils::AttributeDictionaryForFontSpec(font);
    ASSERT_NE(attributes.m_pFont, nullptr);
    EXPECT_EQ(pango_font_description_get_weight(attributes.m_pFont), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(attributes.m_pFont), PANGO_STYLE_ITALIC);
    EXPECT_TRUE(attributes.m_bUnderline);
    EXPECT_EQ(attributes.m_ParagraphStyle.m_eAlignment, PANGO_ALIGN_RIGHT);
    EXPECT_TRUE(attributes.m_ParagraphStyle.m_bWrap);
    ExpectColor(attributes.m_Color, Rgb(0, 0, 0xFF), "blue");

    // A default font spec shows that the faces and the right alignment above came from the
    // settings and are not always on.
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
    // Seven characters but nine bytes in UTF-8, as each accented letter takes two. Run positions
    // count characters and Pango's count bytes, so a conversion that mixed them up would show.
    text.m_sText = L"\u00e9t\u00e9 hot";
    text.m_StyleRuns.emplace_back(0, 3, bold);
    // Starts at the "h" and ends far past the text: the end of 40 must be cut to 7 and reported in
    // the log.
    text.m_StyleRuns.emplace_back(4, 40, red);
    // Set up before the conversion, so that its message is recorded.
    StSystemLogRecorder log;
    SXAttributedString attributed;
    MCDrawingUtils::AttributedStringForGStyledText(text, &attributed);
    EXPECT_EQ(attributed.m_sUTF8, "\xc3\xa9t\xc3\xa9 hot");
    EXPECT_TRUE(
        log.Contains("Correcting bad style run info. Style run had end of: 40 string is only: 7 characters"));

    // The byte ranges of the font and colour attributes.
    std::vector<std::pair<guint, guint>> vFonts;
    std::vector<std::pair<guint, guint>> vRed;
    // The iterator already stands on the first range when it is made, so the body runs before the
    // first step. A range without the wanted attribute gives null and is passed over.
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
            // Picks out the standard red by its parts, 0xFF and 0x33 widened to 16 bits, so the
            // colour of the bold run is not counted.
            if (pColor->color.red == 0xFFFF && pColor->color.blue == 0x3333)
                vRed.emplace_back(pColor->attr.start_index, pColor->attr.end_index);
        }
    } while (pango_attr_iterator_next(pIterator));
    pango_attr_iterator_destroy(pIterator);
    // Characters 0 to 3 are bytes 0 to 5, and 4 to 7 are bytes 6 to 9. The space at byte 5 belongs
    // to neither run.
    EXPECT_EQ(vFonts, (std::vector<std::pair<guint, guint>>{{0, 5}, {6, 9}}));
    EXPECT_EQ(vRed, (std::vector<std::pair<guint, guint>>{{6, 9}})) << "ended at the text's end";
}
} // namespace

TEST(MCDrawingUtils, CursorKindsTakeTheirImagesWithHotSpotsOrThePlatformsNamedCursors)
{
    // A cursor kind with either an image and its hot spot or a cursor name; the unused pointers
    // are null.
    struct SCase
    {
        int32_t nKind;
        const char* pImage;
        int32_t nHotX;
        int32_t nHotY;
        const char* pName;
    };
    // Kind 20 has neither image nor name. Kinds 0, 22, 47 and 49 give the "default" cursor, and
    // kinds without an image have their hot spot at 0, 0.
    const SCase cases[] = {
        {1, "nw_2arrow", 7, 7, nullptr},     {3, "ne_2arrow", 7, 7, nullptr},
        {6, nullptr, 0, 0, "ew-resize"},     {9, "cursor_xaxis_scroll", 17, 17, nullptr},
        {43, nullptr, 0, 0, "ns-resize"},    {15, "cursor_yaxis_pintop", 17, 17, nullptr},
        {16, nullptr, 0, 0, "grab"},         {17, nullptr, 0, 0, "grabbing"},
        {18, nullptr, 0, 0, "crosshair"},    {19, nullptr, 0, 0, "text"},
        {20, nullptr, 0, 0, nullptr},        {21, "drag_axis", 6, 15, nullptr},
        {34, "left_grabby", 10, 8, nullptr}, {35, "right_grabby", 5, 8, nullptr},
        {36, "x_axis", 1, 10, nullptr},      {37, "y_axis", 1, 9, nullptr},
        {46, "pencil", 3, 14, nullptr},      {48, "crosshairs", 15, 14, nullptr},
        {0, nullptr, 0, 0, "default"},       {22, nullptr, 0, 0, "default"},
        {47, nullptr, 0, 0, "default"},      {49, nullptr, 0, 0, "default"},
    };
    for (const SCase& c : cases)
    {
        const MCDrawingUtils::SXCursorSpec spec = MCDrawingUtils::CursorSpecForType(ECursorType(c.nKind));
        // EXPECT_STREQ takes two null pointers as equal and null as different from any string, so
        // the cases without an image or name need no branch.
        EXPECT_STREQ(spec.m_pImageName, c.pImage) << c.nKind;
        EXPECT_STREQ(spec.m_pName, c.pName) << c.nKind;
        EXPECT_EQ(spec.m_nHotX, c.nHotX) << c.nKind;
        EXPECT_EQ(spec.m_nHotY, c.nHotY) << c.nKind;
        // The resources directory has to end in a slash, since "Images/" is appended directly.
        const std::string sPath =
            c.pImage != nullptr ? std::string(TALLYSCOPE_RESOURCES_DIR) + "Images/" + c.pImage + ".png" : "";
        // Checks that the named image really exists as a file, so a misspelt name fails here and
        // not first when the cursor is needed.
        EXPECT_TRUE(c.pImage == nullptr || g_file_test(sPath.c_str(), G_FILE_TEST_IS_REGULAR)) << sPath;
    }
}

TEST_F(MCDrawingUtilsTest, SwatchesAreFramedAndMarkersSitCentredAtTheirSize)
{
    GdkPixbuf* pSwatch = MCDrawingUtils::SwatchForColor(GXColor::GetStandardColor(kColorRed), 10, 6);
    const guchar* p = gdk_pixbuf_get_pixels(pSwatch);
    // Rows may be padded, so offsets use the stride and not width x 4.
    const int nStride = gdk_pixbuf_get_rowstride(pSwatch);
    EXPECT_EQ(p[0] + p[1] + p[2], 0) << "the frame is black";
    // The pixel at column 5, row 3, inside the 10 x 6 swatch. Each pixel has four bytes, and the
    // one at + 3 is alpha.
    EXPECT_EQ(p[3 * nStride + 5 * 4 + 3], 0xFF) << "the inside is the opaque colour";
    EXPECT_GT(p[3 * nStride + 5 * 4 + 0], p[3 * nStride + 5 * 4 + 2]) << "red, not the black frame";
    g_object_unref(pSwatch);

    // A 20 x 20 marker is 16 points across: its ink stays 2 points in from each edge.
    GdkPixbuf* pMarker =
        MCDrawingUtils::ImageForPointProtector(1, 20, 20, GXColor::GetStandardColor(kColorBlack));
    const guchar* m = gdk_pixbuf_get_pixels(pMarker);
    const int nMarkerStride = gdk_pixbuf_get_rowstride(pMarker);
    // Reads the fourth byte of a pixel. It uses `m`, which is valid only until the pixbuf is
    // released below.
    auto Alpha = [&](int x, int y) { return m[y * nMarkerStride + x * 4 + 3]; };
    int nInk = 0;
    for (int i = 0; i < 20; ++i)
    {
        // Covers all four borders at once: alpha is never negative, so the sum is 0 only if each
        // of the four pixels is fully clear.
        EXPECT_EQ(Alpha(i, 0) + Alpha(0, i) + Alpha(i, 19) + Alpha(19, i), 0) << i;
        for (int j = 0; j < 20; ++j)
            nInk += Alpha(i, j) != 0;
    }
    // Guards against an empty image, which would pass the border checks as well.
    EXPECT_GT(nInk, 0);
    EXPECT_LT(Alpha(1, 10), 0xFF) << "only the outline's antialiased edge reaches the second column";
    g_object_unref(pMarker);
}

TEST_F(MCDrawingUtilsTest, TextWidthsAddSeparatorsAndLongTextsGiveWayToShortOnesWhileTooWide)
{
    PangoFontDescription* pFont = pango_font_description_from_string("DejaVu Sans 12");
    const int32_t nA = MCDrawingUtils::widthOfCPPString(L"Time", pFont);
    const int32_t nB = MCDrawingUtils::widthOfCPPString(L"Position", pFont);
    EXPECT_GT(nA, 0);
    EXPECT_EQ(MCDrawingUtils::widthOfStringVector({}, pFont, 5), 0);
    // Three texts have two gaps, hence 2 x 5 = 10. The rest equals the width of the texts joined
    // together, not a sum of separately measured ones.
    EXPECT_EQ(MCDrawingUtils::widthOfStringVector({L"Time", L"Position", L"x"}, pFont, 5),
              MCDrawingUtils::widthOfCPPString(L"TimePositionx", pFont) + 10);

    const std::vector<cppstring> vShort{L"T", L"P"};
    const std::vector<cppstring> vLong{L"Time", L"Position"};
    // Totals handed to the function, not measured ones. The results below are reckoned from these
    // numbers, so they need not match the texts.
    const uint32_t nShortSize = 20;
    const uint32_t nLongSize = 200;
    uint32_t nActual = 0;
    // The largest possible limit, so nothing has to give way and the long total comes back.
    EXPECT_EQ(MCDrawingUtils::generateIdealStringVectorFromShortStrings(vShort, vLong, pFont, nShortSize,
                                                                        nLongSize, ~uint32_t(0), &nActual),
              vLong);
    EXPECT_EQ(nActual, nLongSize);
    // The limit of 10 is below even the short total of 20. The function stops at the short texts
    // and reports 20, so the result can still exceed the limit.
    EXPECT_EQ(MCDrawingUtils::generateIdealStringVectorFromShortStrings(vShort, vLong, pFont, nShortSize,
                                                                        nLongSize, 10, &nActual),
              vShort);
    EXPECT_EQ(nActual, nShortSize);
    // An excess of one point: the first text gives way, the second stays long.
    EXPECT_EQ(MCDrawingUtils::generateIdealStringVectorFromShortStrings(vShort, vLong, pFont, nShortSize,
                                                                        nLongSize, 199, &nActual),
              (std::vector<cppstring>{L"T", L"Position"}));
    // The new total is the long one less what the single replacement saves, the width of "Time"
    // minus that of "T".
    EXPECT_EQ(nActual, nLongSize - (nA - MCDrawingUtils::widthOfCPPString(L"T", pFont)));
    (void)nB;
    pango_font_description_free(pFont);
}

TEST(MCDrawingUtils, DeviceRectanglesAreIntegralAndJustificationsComeBack)
{
    // Rounds outwards so that the device rectangle covers the real one: left 1.5 goes down to 1
    // and right 10.2 up to 11.
    const GDeviceRect device = MCDrawingUtils::DeviceRectFromNativeRect(GRealRect(1.5, 2.25, 10.2, 8.0));
    EXPECT_EQ(device.left, 1);
    EXPECT_EQ(device.top, 2);
    EXPECT_EQ(device.right, 11);
    EXPECT_EQ(device.bottom, 8);
    // Edges become an origin and a size: 11 - 1 = 10 wide and 8 - 2 = 6 high.
    const SXSystemRect native = MCDrawingUtils::nativeRectFromGDeviceRect(device);
    EXPECT_EQ(native.x, 1);
    EXPECT_EQ(native.y, 2);
    EXPECT_EQ(native.width, 10);
    EXPECT_EQ(native.height, 6);
    // Only 0 to 2 can make the round trip; other values become left on the way in and would come
    // back as 0.
    for (const int32_t nJust : {0, 1, 2})
        EXPECT_EQ(
            MCDrawingUtils::eTextJustificationForNSTextAlignment(MCDrawingUtils::AlignmentFromEJust(nJust)),
            nJust);
}
