#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Pages/ECursorType.h"
#include "Pages/ETickStyle.h"
#include "Pages/GDeviceRect.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pango.h>

#include <vector>

#include <cstdint>
#include <string>

class GFontSpec;
class GStyledText;

// A colour as the drawing library takes it: red, green, blue and alpha from 0 to 1, in single precision.
struct SXPlatformColor
{
    float red = 0.0F;
    float green = 0.0F;
    float blue = 0.0F;
    float alpha = 1.0F;
};

// How the lines of a text sit and break: wrapped at words, or cut off at the edge.
struct SXParagraphStyle
{
    PangoAlignment m_eAlignment = PANGO_ALIGN_LEFT;
    bool m_bWrap = true;
};

// The attributes a text is drawn with. Owns its font description.
struct SXTextAttributes
{
    SXTextAttributes() = default;
    SXTextAttributes(SXTextAttributes&& other) noexcept;
    SXTextAttributes& operator=(SXTextAttributes&& other) noexcept;
    SXTextAttributes(const SXTextAttributes&) = delete;
    SXTextAttributes& operator=(const SXTextAttributes&) = delete;
    ~SXTextAttributes();

    PangoFontDescription* m_pFont = nullptr; // null when the font description has no size
    bool m_bUnderline = false;
    SXParagraphStyle m_ParagraphStyle;
    SXPlatformColor m_Color;
};

// A styled text as the text library takes it: the text in UTF-8 and one set of attributes per run.
struct SXAttributedString
{
    SXAttributedString() = default;
    SXAttributedString(const SXAttributedString&) = delete;
    SXAttributedString& operator=(const SXAttributedString&) = delete;
    ~SXAttributedString();

    std::string m_sUTF8;
    PangoAttrList* m_pAttributes = nullptr; // owned
};

// Turns the drawing layer's colours, fonts, styled texts and tick styles into what Cairo and Pango draw
// with, and back. Class operations only.
class MCDrawingUtils
{
public:
    MCDrawingUtils() = delete;

    // Codes -3 to -5 are the theme's selected-control colour, that colour highlighted, and the window
    // background; every other colour is its four components.
    static SXPlatformColor ColorForSColor(const SColor& color);
    // Each component times 65535, truncated; colour code 0.
    static SColor SColorForPlatformColor(const SXPlatformColor& color);
    static void SetSourceColor(cairo_t* pCairo, const SColor& color);

    // Sets the dash pattern of the tick style. False for style 0, whose one dash of length 0 strokes no
    // line: Cairo refuses that pattern, so it is left solid and the caller strokes nothing.
    static bool SetLineDashForTickStyle(ETickStyle eTickStyle, cairo_t* pCairo);

    // The font of the description's name at its size, or the system font when the name is empty or no
    // font has it; sizes below 1 are drawn at 1 point. The caller frees it.
    static PangoFontDescription* FontForGFontSpec(const GFontSpec& font);
    // The font with the bold and italic faces applied, the underline, the paragraph style of the
    // justification and the text colour.
    static SXTextAttributes AttributeDictionaryForFontSpec(const GFontSpec& font);

    // 1 centre, 2 right, anything else left.
    static PangoAlignment AlignmentFromEJust(int32_t nJustification);
    static SXParagraphStyle ParagraphStyleForAlignment(int32_t nJustification);
    // Lines cut off at the edge instead of wrapped.
    static SXParagraphStyle ParagraphStyleNoWrapForAlignment(int32_t nJustification);
    static SXParagraphStyle ParagraphStyleForFontSpec(const GFontSpec& font);

    // Every run's attributes over its characters; a run ending beyond the text is logged and ended there.
    static void AttributedStringForGStyledText(const GStyledText& text, SXAttributedString* pResult);

    // An image of the size in points filled with the colour, for colour lists and wells. The caller
    // releases it.
    static GdkPixbuf* SwatchForColor(const SColor& color, int32_t nWidth, int32_t nHeight);
    // An image of the point-protector symbol of the number (its style), drawn in the colour and centred;
    // the caller releases it.
    static GdkPixbuf* ImageForPointProtector(int32_t nSymbol, int32_t nWidth, int32_t nHeight,
                                             const SColor& color);

    // The named cursor (GDK's names) of a cursor kind; null for 20, which keeps the current cursor. The
    // image cursors take the named cursor nearest their picture.
    static const char* CursorNameForType(ECursorType eCursor);
    // Makes the kind's cursor the main window's, when it has a window on a display.
    static void SetCursorForType(ECursorType eCursor);

    // The integral rectangle of a rectangle in points: left = x, top = y, right = x + width, bottom =
    // y + height, each truncated.
    static GDeviceRect DeviceRectFromNativeRect(const GRealRect& rect);

    // The text's width in the font, truncated (through single precision), as Pango lays it out on the
    // screen's resolution.
    static uint32_t WidthOfCPPString(const cppstring& sText, const PangoFontDescription* pFont);
    // 0 for no texts; else the width of the texts joined with nothing between them, plus a separator
    // width between each two.
    static uint32_t WidthOfStringVector(const std::vector<cppstring>& vTexts,
                                        const PangoFontDescription* pFont, uint32_t nSeparatorWidth);

    // The fixed theme colours used while no display is open.
    static constexpr SXPlatformColor kSelectedControlColor{0x35 / 255.0F, 0x84 / 255.0F, 0xE4 / 255.0F, 1.0F};
    static constexpr SXPlatformColor kWindowBackgroundColor{0xF6 / 255.0F, 0xF5 / 255.0F, 0xF4 / 255.0F,
                                                            1.0F};
};
