/*
 * Translates the drawing layer's colours, tick styles, fonts, styled texts, cursors and rectangles
 * into Cairo, Pango and GDK values, and some of them back. Colours pass through one switch that
 * either asks the GTK theme or scales the stored 16-bit components, and the font, paragraph and
 * styled-text conversions build on that result. Text measuring lays strings out on the shared
 * Pango context, and the choice between long and short labels relies on those widths. The state
 * kept between calls is a cache of known font names and a constant dash table. Fonts, images and
 * cursors are handed out as new objects that the receiver has to release.
 */
#include "Platform/Graphics/MCDrawingUtils.h"

#include "Base/GUtils.h"
#include "Pages/GDrawing.h"
#include "Pages/GFontSpec.h"
#include "Pages/GStyledText.h"
#include "Pages/GXDrawing.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
constexpr float kfHighlightLevel = 0.8F;

// Has to name the same codes that ColorForSColor looks up in the theme. Styled text uses this test
// to choose between the looked-up colour and the run's own components, so a code added only to
// that switch would be drawn there with its stored components.
bool IsThemeColor(EColor eColor)
{
    return eColor == kColorSelectedControl || eColor == kColorSelectedControlHighlighted ||
           eColor == kColorWindowBackground;
}

// A named colour of the GTK theme; the fixed colour while no display is open or the theme lacks it.
SXPlatformColor ThemeColor(const char* pName, const SXPlatformColor& fallback)
{
    if (gdk_display_get_default() == nullptr)
        return fallback;
    // Whoever opened the display has set GTK up; for anyone else this opens nothing new.
    if (!gtk_init_check(nullptr, nullptr))
        return fallback;
    GdkScreen* pScreen = gdk_screen_get_default();
    if (pScreen == nullptr)
        return fallback;
    // The context belongs to no widget; tying it to the screen is what gives it the theme's named
    // colours.
    GtkStyleContext* pStyle = gtk_style_context_new();
    gtk_style_context_set_screen(pStyle, pScreen);
    GdkRGBA rgba;
    const bool bFound = gtk_style_context_lookup_color(pStyle, pName, &rgba);
    // Released before the result is tested, so both ways out leave nothing behind; the colour has
    // already been copied into rgba.
    g_object_unref(pStyle);
    if (!bFound)
        return fallback;
    return SXPlatformColor{static_cast<float>(rgba.red), static_cast<float>(rgba.green),
                           static_cast<float>(rgba.blue), static_cast<float>(rgba.alpha)};
}

// Whether a font family of exactly that name exists, asked once per name: the answer takes a font list.
bool IsKnownFontName(const cppstring& sName)
{
    // Answers last as long as the process, so a font installed after its name was first asked for
    // keeps the earlier answer.
    static std::unordered_map<cppstring, bool> known;
    auto found = known.find(sName);
    if (found == known.end())
        found = known.emplace(sName, GFontSpec::OSIsValidFontName(sName)).first;
    return found->second;
}

// Clamps before scaling, because converting a float beyond the 16-bit range to an integer is
// undefined. The fraction is dropped: 1.0 gives 65535, and 0.5 gives 32767 from 32767.5.
uint16_t ToComponent(float fValue)
{
    const float fScaled = std::clamp(fValue, 0.0F, 1.0F) * 65535.0F;
    return static_cast<uint16_t>(fScaled);
}
} // namespace

// ---- Attribute records

SXTextAttributes::SXTextAttributes(SXTextAttributes&& other) noexcept
    : m_pFont(std::exchange(other.m_pFont, nullptr)), m_bUnderline(other.m_bUnderline),
      m_ParagraphStyle(other.m_ParagraphStyle), m_Color(other.m_Color)
{
}

// The old font is freed before the other's is taken over, and the source is left with null so that
// one owner remains. Without the self test, moving an object onto itself would free the font and
// then keep the dangling pointer.
SXTextAttributes& SXTextAttributes::operator=(SXTextAttributes&& other) noexcept
{
    if (this != &other)
    {
        if (m_pFont != nullptr)
            pango_font_description_free(m_pFont);
        m_pFont = std::exchange(other.m_pFont, nullptr);
        m_bUnderline = other.m_bUnderline;
        m_ParagraphStyle = other.m_ParagraphStyle;
        m_Color = other.m_Color;
    }
    return *this;
}

SXTextAttributes::~SXTextAttributes()
{
    if (m_pFont != nullptr)
        pango_font_description_free(m_pFont);
}

// Gives up one reference only: a layout that was handed the list holds its own and can outlive
// this object.
SXAttributedString::~SXAttributedString()
{
    if (m_pAttributes != nullptr)
        pango_attr_list_unref(m_pAttributes);
}

// ---- Colours

SXPlatformColor MCDrawingUtils::ColorForSColor(const SColor& color)
{
    // For the theme codes the colour's own components are ignored, even when the theme has no
    // answer and the fixed colour is used.
    switch (color.colorIndex)
    {
    case kColorSelectedControl:
        return ThemeColor("theme_selected_bg_color", kSelectedControlColor);
    case kColorSelectedControlHighlighted:
    {
        // Highlighting blends the colour with white.
        SXPlatformColor c = ThemeColor("theme_selected_bg_color", kSelectedControlColor);
        // Alpha is left out of the blend and stays as the theme gave it. With the fixed fallback,
        // green 0x84 is about 0.518 and becomes 0.518 + 0.482 * 0.8, about 0.904.
        for (float* pComponent : {&c.red, &c.green, &c.blue})
            *pComponent += (1.0F - *pComponent) * kfHighlightLevel;
        return c;
    }
    case kColorWindowBackground:
        return ThemeColor("theme_bg_color", kWindowBackgroundColor);
    default:
        return SXPlatformColor{color.red / 65535.0F, color.green / 65535.0F, color.blue / 65535.0F,
                               color.alpha / 65535.0F};
    }
}

SXPlatformColor MCDrawingUtils::ThemeTextColor()
{
    return ThemeColor("theme_fg_color", SXPlatformColor{0.0F, 0.0F, 0.0F, 1.0F});
}

SColor MCDrawingUtils::SColorForPlatformColor(const SXPlatformColor& color)
{
    // Code 0 marks the result as a plain colour, so passing it back through ColorForSColor reads
    // the components instead of asking the theme again.
    return SColor(ToComponent(color.red), ToComponent(color.green), ToComponent(color.blue),
                  ToComponent(color.alpha), EColor(0));
}

// The theme is asked on each call, so a theme colour follows a change of theme at the next
// drawing.
void MCDrawingUtils::SetSourceColor(cairo_t* pCairo, const SColor& color)
{
    const SXPlatformColor c = ColorForSColor(color);
    cairo_set_source_rgba(pCairo, c.red, c.green, c.blue, c.alpha);
}

// ---- Dashes

bool MCDrawingUtils::SetLineDashForTickStyle(ETickStyle eTickStyle, cairo_t* pCairo)
{
    // By tick style, in points; styles without a pattern are solid.
    static const std::vector<double> kPatterns[] = {{}, {}, {6, 2}, {2, 2}, {6, 2, 2, 2}, {6, 2, 2, 2, 2, 2}};
    // Guards both ends of the table, since a style from a document can be any number. Style 2
    // takes {6, 2}, six points drawn and two left open; a negative style or one past the table
    // falls back to the solid entry.
    const bool bKnown = eTickStyle >= 0 && eTickStyle < static_cast<int>(std::size(kPatterns));
    const std::vector<double>& vPattern = bKnown ? kPatterns[eTickStyle] : kPatterns[kTickStyleSolid];
    // An empty pattern has to be set too: a count of 0 switches dashing off in Cairo, which clears
    // whatever an earlier line left in the context.
    cairo_set_dash(pCairo, vPattern.data(), static_cast<int>(vPattern.size()), 0);
    return eTickStyle != kTickStyleNone;
}

// ---- Fonts and paragraphs

PangoFontDescription* MCDrawingUtils::FontForGFontSpec(const GFontSpec& font)
{
    // The test for an empty name comes first, so the font list is not searched for it and it gets
    // no cache entry.
    const cppstring& sName = !font.m_sFontName.empty() && IsKnownFontName(font.m_sFontName)
                                 ? font.m_sFontName
                                 : GDrawing::OSDefaultFontName(false);
    PangoFontDescription* pDescription = pango_font_description_new();
    // Pango copies the family name, so the temporary UTF-8 string may end with this statement.
    pango_font_description_set_family(pDescription, GXCairo::ToUTF8(sName).c_str());
    // A damaged size is drawn at 1 point, a huge one at the largest; the font keeps its value.
    pango_font_description_set_size(pDescription,
                                    std::clamp(font.m_nFontSize, 1, GFontSpec::kMaxFontSize) * PANGO_SCALE);
    return pDescription;
}

// Starts from the plain font and sets weight and slant explicitly even when they are normal, so
// that a run's font states both instead of inheriting them. The underline travels as a separate
// flag because a Pango font description cannot hold one. The font's ownership passes to the caller
// with the returned object.
SXTextAttributes MCDrawingUtils::AttributeDictionaryForFontSpec(const GFontSpec& font)
{
    SXTextAttributes attributes;
    attributes.m_pFont = FontForGFontSpec(font);
    pango_font_description_set_weight(attributes.m_pFont,
                                      font.m_Styles.m_bBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(attributes.m_pFont,
                                     font.m_Styles.m_bItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    attributes.m_bUnderline = font.m_Styles.m_bUnderline;
    attributes.m_ParagraphStyle = ParagraphStyleForFontSpec(font);
    attributes.m_Color = ColorForSColor(font.m_Color);
    return attributes;
}

PangoAlignment MCDrawingUtils::AlignmentFromEJust(int32_t nJustification)
{
    switch (nJustification)
    {
    case 1:
        return PANGO_ALIGN_CENTER;
    case 2:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

SXParagraphStyle MCDrawingUtils::ParagraphStyleForAlignment(int32_t nJustification)
{
    return SXParagraphStyle{AlignmentFromEJust(nJustification), true};
}

SXParagraphStyle MCDrawingUtils::ParagraphStyleNoWrapForAlignment(int32_t nJustification)
{
    return SXParagraphStyle{AlignmentFromEJust(nJustification), false};
}

SXParagraphStyle MCDrawingUtils::ParagraphStyleForFontSpec(const GFontSpec& font)
{
    return ParagraphStyleForAlignment(font.m_nJustification);
}

// ---- Styled text

void MCDrawingUtils::AttributedStringForGStyledText(const GStyledText& text, SXAttributedString* pResult)
{
    // Pango counts attribute positions in UTF-8 bytes, while style runs count characters of the
    // source string. This table maps one to the other: after a first character of two bytes,
    // character 1 starts at byte 2. It is also read at the text's length, so it needs an entry for
    // the end.
    std::vector<int> vByteOffsets;
    pResult->m_sUTF8 = GXCairo::ToUTF8(text.m_sText, &vByteOffsets);
    // A result object may be filled more than once; the list of the earlier text is let go first.
    if (pResult->m_pAttributes != nullptr)
        pango_attr_list_unref(pResult->m_pAttributes);
    pResult->m_pAttributes = pango_attr_list_new();
    const uint64_t nLength = text.m_sText.length();
    for (const GStyleRun& run : text.m_StyleRuns)
    {
        uint64_t nEnd = run.m_nEnd;
        if (nEnd > nLength)
        {
            GSystemLog::Writef("Correcting bad style run info. Style run had end of: %lu string is only: %lu "
                               "characters",
                               static_cast<unsigned long>(nEnd), static_cast<unsigned long>(nLength));
            nEnd = nLength;
        }
        // Drops empty runs and, as the end is already limited, those starting at or past the end
        // of the text, which keeps both table lookups in range. In a text of 5 characters a run 3
        // to 9 becomes 3 to 5, while a run 7 to 9 is skipped.
        if (run.m_nStart >= nEnd)
            continue;
        const guint nStartByte = static_cast<guint>(vByteOffsets[run.m_nStart]);
        const guint nEndByte = static_cast<guint>(vByteOffsets[nEnd]);
        // Gives the attribute its half-open byte range and passes it to the list, which owns it
        // from then on; nothing here frees it.
        auto insert = [&](PangoAttribute* pAttribute)
        {
            pAttribute->start_index = nStartByte;
            pAttribute->end_index = nEndByte;
            pango_attr_list_insert(pResult->m_pAttributes, pAttribute);
        };
        const SXTextAttributes attributes = AttributeDictionaryForFontSpec(run.m_FontSpec);
        // The attribute keeps its own copy of the font, so the one in attributes can be freed at
        // the end of each pass.
        insert(pango_attr_font_desc_new(attributes.m_pFont));
        // The components themselves, so that nothing is lost on the way through single precision.
        const SColor& own = run.m_FontSpec.m_Color;
        const SColor c = IsThemeColor(own.colorIndex) ? SColorForPlatformColor(attributes.m_Color) : own;
        // Pango's foreground attribute has no alpha, so opacity needs an attribute of its own over
        // the same bytes.
        insert(pango_attr_foreground_new(c.red, c.green, c.blue));
        insert(pango_attr_foreground_alpha_new(c.alpha));
        if (attributes.m_bUnderline)
            insert(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
}

GdkPixbuf* MCDrawingUtils::SwatchForColor(const SColor& color, int32_t nWidth, int32_t nHeight)
{
    GdkPixbuf* pSwatch =
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, std::max(nWidth, 1), std::max(nHeight, 1));
    // Keeps the high byte of a 16-bit component: 0xFFFF gives 0xFF and 0x8000 gives 0x80. The fill
    // value packs them as red, green, blue, alpha from the top byte down.
    const auto Byte = [](uint16_t nComponent) { return static_cast<guint32>(nComponent >> 8); };
    gdk_pixbuf_fill(pSwatch, (Byte(color.red) << 24) | (Byte(color.green) << 16) | (Byte(color.blue) << 8) |
                                 Byte(color.alpha));
    // Framed by a black line of one point.
    const int nWidthPx = gdk_pixbuf_get_width(pSwatch);
    const int nHeightPx = gdk_pixbuf_get_height(pSwatch);
    guchar* pPixels = gdk_pixbuf_get_pixels(pSwatch);
    // Rows may be padded, so the next row is found by the stride and not by four times the width.
    const int nStride = gdk_pixbuf_get_rowstride(pSwatch);
    for (int y = 0; y < nHeightPx; ++y)
    {
        for (int x = 0; x < nWidthPx; ++x)
        {
            // Only the outermost pixels are overwritten; an image one or two pixels wide or high
            // is therefore all frame.
            if (x != 0 && y != 0 && x != nWidthPx - 1 && y != nHeightPx - 1)
                continue;
            guchar* p = pPixels + y * nStride + x * 4;
            p[0] = p[1] = p[2] = 0;
            p[3] = 0xFF;
        }
    }
    return pSwatch;
}

GdkPixbuf* MCDrawingUtils::ImageForPointProtector(int32_t nSymbol, int32_t nWidth, int32_t nHeight,
                                                  const SColor& color)
{
    nWidth = std::max(nWidth, 1);
    nHeight = std::max(nHeight, 1);
    std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeImage(nWidth, nHeight);
    constexpr double kfPointsPerUnit = 72.0;
    // The drawing call works in units of 72 points, so a width of 20 puts the centre at 10 / 72,
    // about 0.139.
    const SRealPoint centre{nWidth / 2.0 / kfPointsPerUnit, nHeight / 2.0 / kfPointsPerUnit};
    // Leaves two points free on either side: a width of 20 gives 16 / 72, about 0.222. The height
    // plays no part in the symbol's size.
    const double fSize = static_cast<float>((nWidth - 4) / kfPointsPerUnit);
    GXDrawing::XDrawPointProtector(pTarget->GetContext(), centre, static_cast<EPointProtectorStyle>(nSymbol),
                                   color, fSize, 0);
    GdkPixbuf* pImage = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, nWidth, nHeight);
    guchar* pPixels = gdk_pixbuf_get_pixels(pImage);
    const int nStride = gdk_pixbuf_get_rowstride(pImage);
    for (int32_t y = 0; y < nHeight; ++y)
    {
        for (int32_t x = 0; x < nWidth; ++x)
        {
            // Cairo's pixels are premultiplied; the image's are not.
            const uint32_t nPixel = pTarget->GetPixel(x, y);
            // Alpha sits in the top byte with red, green and blue below it, so the shifts 16, 8
            // and 0 fetch them in the image's order. Dividing by alpha undoes the
            // premultiplication: 64 at alpha 128 becomes 64 * 255 / 128 = 127. Fully transparent
            // pixels become 0, which avoids dividing by zero, and the limit of 255 keeps the value
            // within its byte.
            const uint32_t nAlpha = nPixel >> 24;
            guchar* p = pPixels + y * nStride + x * 4;
            for (int n = 0; n < 3; ++n)
            {
                const uint32_t nComponent = (nPixel >> (16 - 8 * n)) & 0xFF;
                p[n] =
                    static_cast<guchar>(nAlpha != 0 ? std::min<uint32_t>(255, nComponent * 255 / nAlpha) : 0);
            }
            p[3] = static_cast<guchar>(nAlpha);
        }
    }
    return pImage;
}

MCDrawingUtils::SXCursorSpec MCDrawingUtils::CursorSpecForType(ECursorType eCursor)
{
    const auto Image = [](const char* pName, int32_t x, int32_t y) {
        return SXCursorSpec{pName, x, y, nullptr};
    };
    const auto Named = [](const char* pName) { return SXCursorSpec{nullptr, 0, 0, pName}; };
    switch (static_cast<int32_t>(eCursor))
    {
    case 1:
    case 4:
        return Image("nw_2arrow", 7, 7);
    case 2:
    case 3:
        return Image("ne_2arrow", 7, 7);
    case 5:
    case 6:
    case 7:
        return Named("ew-resize");
    case 8:
        return Image("cursor_xaxis_pinleft", 17, 17);
    case 9:
        return Image("cursor_xaxis_scroll", 17, 17);
    case 10:
        return Image("cursor_xaxis_pinright", 17, 17);
    case 11:
    case 12:
    case 43:
        return Named("ns-resize");
    case 13:
        return Image("cursor_yaxis_pinbottom", 17, 17);
    case 14:
        return Image("cursor_yaxis_scroll", 17, 17);
    case 15:
        return Image("cursor_yaxis_pintop", 17, 17);
    case 16:
        return Named("grab");
    case 17:
        return Named("grabbing");
    case 18:
        return Named("crosshair");
    case 19:
        return Named("text");
    case 20:
        // Both names stay null; cursorForType turns that into null and SetCursorForType then
        // leaves the window alone.
        return SXCursorSpec{};
    case 21:
        return Image("drag_axis", 6, 15);
    case 34:
        return Image("left_grabby", 10, 8);
    case 35:
        return Image("right_grabby", 5, 8);
    case 36:
        return Image("x_axis", 1, 10);
    case 37:
        return Image("y_axis", 1, 9);
    case 46:
        return Image("pencil", 3, 14);
    case 48:
        return Image("crosshairs", 15, 14);
    default:
        return Named("default");
    }
}

GdkCursor* MCDrawingUtils::cursorForType(ECursorType eCursor, GdkDisplay* pDisplay)
{
    const SXCursorSpec spec = CursorSpecForType(eCursor);
    if (pDisplay == nullptr)
        return nullptr;
    if (spec.m_pName != nullptr)
        return gdk_cursor_new_from_name(pDisplay, spec.m_pName);
    if (spec.m_pImageName == nullptr)
        return nullptr;
    const std::string sPath =
        GXCairo::ToUTF8(GUtils::OSGetSupportFolder()) + "Images/" + spec.m_pImageName + ".png";
    GdkPixbuf* pImage = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr);
    if (pImage == nullptr)
        return nullptr;
    GdkCursor* pCursor = gdk_cursor_new_from_pixbuf(pDisplay, pImage, spec.m_nHotX, spec.m_nHotY);
    // The cursor holds what it needs of the image, so this function's reference can go.
    g_object_unref(pImage);
    return pCursor;
}

void MCDrawingUtils::SetCursorForType(ECursorType eCursor)
{
    GGtkWindow* pWindow = GShellServices::Get().GetMainGtkWindow();
    // A GTK widget has no GDK window until it is realized, so this can still be null when the main
    // window object exists.
    GdkWindow* pGdkWindow = pWindow != nullptr && pWindow->window() != nullptr
                                ? gtk_widget_get_window(GTK_WIDGET(pWindow->window()))
                                : nullptr;
    if (pGdkWindow == nullptr)
        return;
    GdkCursor* pCursor = cursorForType(eCursor, gdk_window_get_display(pGdkWindow));
    if (pCursor == nullptr)
        return;
    gdk_window_set_cursor(pGdkWindow, pCursor);
    // The window keeps its own reference to the cursor, so the one made here is dropped.
    g_object_unref(pCursor);
}

GDeviceRect MCDrawingUtils::DeviceRectFromNativeRect(const GRealRect& rect)
{
    GDeviceRect result;
    // Written as a negated test so that a NaN extent is turned away along with zero and negative
    // ones; the default rectangle is returned for all of these.
    if (!(rect.Width() > 0.0 && rect.Height() > 0.0))
        return result;
    // Rounds outwards on every side: left 1.2 with width 2.5 gives 1 to 4, since the right edge at
    // 3.7 is rounded up.
    result.SetRect(static_cast<int32_t>(std::floor(rect.left)), static_cast<int32_t>(std::floor(rect.top)),
                   static_cast<int32_t>(std::ceil(rect.left + rect.Width())),
                   static_cast<int32_t>(std::ceil(rect.top + rect.Height())));
    return result;
}

SXSystemRect MCDrawingUtils::nativeRectFromGDeviceRect(const GDeviceRect& rect)
{
    return SXSystemRect{static_cast<double>(rect.left), static_cast<double>(rect.top),
                        static_cast<double>(rect.right - rect.left),
                        static_cast<double>(rect.bottom - rect.top)};
}

int32_t MCDrawingUtils::widthOfCPPString(const cppstring& sText, const PangoFontDescription* pFont)
{
    // No width is set on the layout, so the text is not wrapped however long it is.
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    pango_layout_set_font_description(pLayout, pFont);
    const std::string sUTF8 = GXCairo::ToUTF8(sText);
    pango_layout_set_text(pLayout, sUTF8.c_str(), static_cast<int>(sUTF8.size()));
    PangoRectangle logical;
    // Asks for the logical extents and not the inked ones, so spacing around the glyphs counts,
    // such as that of trailing blanks.
    pango_layout_get_extents(pLayout, nullptr, &logical);
    g_object_unref(pLayout);
    // Extents come in Pango units, 1024 to a point: 52000 is 50.78 points and gives 50.
    return static_cast<int32_t>(static_cast<float>(logical.width) / PANGO_SCALE);
}

int32_t MCDrawingUtils::widthOfStringVector(const std::vector<cppstring>& vTexts,
                                            const PangoFontDescription* pFont, int32_t nSeparatorWidth)
{
    if (vTexts.empty())
        return 0;
    // Measuring the texts as one string truncates once instead of once per text. Three texts that
    // measure 100 together, with a separator of 10, give 100 + 2 * 10 = 120.
    cppstring sJoined;
    for (const cppstring& sText : vTexts)
        sJoined += sText;
    return widthOfCPPString(sJoined, pFont) + static_cast<int32_t>(vTexts.size() - 1) * nSeparatorWidth;
}

std::vector<cppstring> MCDrawingUtils::generateIdealStringVectorFromShortStrings(
    const std::vector<cppstring>& vShort, const std::vector<cppstring>& vLong,
    const PangoFontDescription* pFont, uint32_t nShortSize, uint32_t nLongSize, uint32_t nIdealSize,
    uint32_t* pActualSize)
{
    uint32_t nActual = nLongSize;
    std::vector<cppstring> vTaken;
    if (nIdealSize == ~uint32_t(0) || nIdealSize >= nLongSize)
        vTaken = vLong;
    else if (nIdealSize < nShortSize)
    {
        nActual = nShortSize;
        vTaken = vShort;
    }
    else
    {
        // Signed and wider than the sizes, because the last replacement may save more than was
        // needed and push the excess below zero.
        int64_t nExcess = static_cast<int64_t>(nLongSize) - nIdealSize;
        for (size_t i = 0; i < vLong.size(); ++i)
        {
            // Short texts replace long ones from the front until the excess is used up; the rest
            // stay long, as do texts without a short partner. With long widths 50, 40, 30, short
            // widths of 20 each and an ideal size of 80, the excess starts at 40. The first two
            // are shortened, taking it to 10 and then to -10, the third stays long, and the actual
            // size is 70.
            if (nExcess < 1 || i >= vShort.size())
            {
                vTaken.push_back(vLong[i]);
                continue;
            }
            vTaken.push_back(vShort[i]);
            const int64_t nSaved = widthOfCPPString(vLong[i], pFont) - widthOfCPPString(vShort[i], pFont);
            nExcess -= nSaved;
            nActual = static_cast<uint32_t>(static_cast<int64_t>(nActual) - nSaved);
        }
    }
    if (pActualSize != nullptr)
        *pActualSize = nActual;
    return vTaken;
}

// The inverse of AlignmentFromEJust for the values 0, 1 and 2; other justifications come back as
// 0, having been mapped to left.
int32_t MCDrawingUtils::eTextJustificationForNSTextAlignment(PangoAlignment eAlignment)
{
    switch (eAlignment)
    {
    case PANGO_ALIGN_CENTER:
        return 1;
    case PANGO_ALIGN_RIGHT:
        return 2;
    default:
        return 0;
    }
}

SXSystemRect MCDrawingUtils::largestRectInsideRect(const SXSystemRect& rect, float fRatio)
{
    const float fWidth = static_cast<float>(rect.width);
    const float fHeight = static_cast<float>(rect.height);
    SXSystemRect result;
    // A rectangle wider than the ratio is limited by its height, any other by its width. The
    // limiting side is kept as it is and the other is rounded to the nearest whole point. For 100
    // by 30 and a ratio of 1.5 the result is 45 by 30.
    if (fWidth / fHeight > fRatio)
    {
        result.height = fHeight;
        result.width = std::floor(fRatio * fHeight + 0.5f);
    }
    else
    {
        result.width = fWidth;
        result.height = std::floor(fWidth / fRatio + 0.5f);
    }
    // Half of the space left over goes before the result, rounded to a whole offset: 100 - 45
    // leaves 55, and 27.5 becomes 28.
    result.x = rect.x + std::floor((rect.width - result.width) * 0.5 + 0.5);
    result.y = rect.y + std::floor((rect.height - result.height) * 0.5 + 0.5);
    return result;
}
