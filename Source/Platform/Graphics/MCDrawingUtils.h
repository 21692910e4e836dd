#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Pages/ETickStyle.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/Types/ECursorType.h"
#include "Pages/Types/GDeviceRect.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <pango/pango.h>

#include <vector>

#include <cstdint>
#include <string>
#include <vector>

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
    // The theme's colour for text on its window background; black while no display is open.
    static SXPlatformColor ThemeTextColor();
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

    // The cursor of a kind: an image of Resources/Images with its hot spot, or the platform's cursor of a
    // CSS name; neither for 20, which keeps the current cursor.
    struct SXCursorSpec
    {
        const char* m_pImageName = nullptr;
        int32_t m_nHotX = 0;
        int32_t m_nHotY = 0;
        const char* m_pName = nullptr;
    };
    static SXCursorSpec CursorSpecForType(ECursorType eCursor);
    // A new cursor of the kind on the display (image cursors are made anew on every call); null for 20
    // or an image that cannot be read. The caller releases it.
    static GdkCursor* cursorForType(ECursorType eCursor, GdkDisplay* pDisplay);
    // Makes the kind's cursor the main window's, when it has a window on a display.
    static void SetCursorForType(ECursorType eCursor);

    // The integral rectangle of a rectangle in points (the smallest of whole points holding it): left = x,
    // top = y, right = x + width, bottom = y + height.
    static GDeviceRect DeviceRectFromNativeRect(const GRealRect& rect);
    static SXSystemRect nativeRectFromGDeviceRect(const GDeviceRect& rect);

    // The text's width in the font, truncated to whole points through single precision.
    static int32_t widthOfCPPString(const cppstring& sText, const PangoFontDescription* pFont);
    // 0 for no texts; else the texts' widths joined plus a separator width between each two.
    static int32_t widthOfStringVector(const std::vector<cppstring>& vTexts,
                                       const PangoFontDescription* pFont, int32_t nSeparatorWidth);
    // The long texts when they fit the ideal size (or there is no limit, the all-ones value), the short ones
    // when even those do not; else the long texts from the start while the excess lasts, short ones after.
    // The size the texts take comes back.
    static std::vector<cppstring>
    generateIdealStringVectorFromShortStrings(const std::vector<cppstring>& vShort,
                                              const std::vector<cppstring>& vLong,
                                              const PangoFontDescription* pFont, uint32_t nShortSize,
                                              uint32_t nLongSize, uint32_t nIdealSize, uint32_t* pActualSize);
    // The alignment's justification: 1 centre, 2 right, 0 left.
    static int32_t eTextJustificationForNSTextAlignment(PangoAlignment eAlignment);

    // The largest rectangle of the ratio (width / height) inside the rectangle, whole points, centred;
    // in single precision.
    static SXSystemRect largestRectInsideRect(const SXSystemRect& rect, float fRatio);

    // The fixed theme colours used while no display is open.
    static constexpr SXPlatformColor kSelectedControlColor{0x35 / 255.0F, 0x84 / 255.0F, 0xE4 / 255.0F, 1.0F};
    static constexpr SXPlatformColor kWindowBackgroundColor{0xF6 / 255.0F, 0xF5 / 255.0F, 0xF4 / 255.0F,
                                                            1.0F};
};
