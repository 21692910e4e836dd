#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <istream>
#include <ostream>

// A colour's place in the standard colour table (0 to 46), or one of the special codes below it.
enum EColor : int32_t
{
    // Drawn in the theme's colours, not their components.
    kColorWindowBackground = -5,
    kColorSelectedControlHighlighted = -4,
    kColorSelectedControl = -3,
    kColorTransparent = -2,
    kColorCustom = -1,
    kColorPink = 0,
    kColorDarkPink,
    kColorRed,
    kColorTomato,
    kColorBrickRed,
    kColorDarkRed,
    kColorCream,
    kColorLemon,
    kColorYellow,
    kColorGoldenrod,
    kColorPeach,
    kColorButterscotch,
    kColorOrange,
    kColorDarkOrange,
    kColorPumpkin,
    kColorLightGreen,
    kColorPaleGreen,
    kColorGreen,
    kColorTeal,
    kColorHunterGreen,
    kColorDarkGreen,
    kColorSkyBlue,
    kColorSteelBlue,
    kColorAzure,
    kColorRoyalBlue,
    kColorBlue,
    kColorDarkBlue,
    kColorCobalt,
    kColorBlueZircon,
    kColorTanzanite,
    kColorCornflower,
    kColorMidnightBlue,
    kColorIndigo,
    kColorThistle,
    kColorLavender,
    kColorViolet,
    kColorPansy,
    kColorPlum,
    kColorDarkPurple,
    kColorTaupe,
    kColorBisque,
    kColorWhite,
    kColorLightGray,
    kColorGray,
    kColorDarkGray,
    kColorGraphite,
    kColorBlack,
    kNumStandardColors
};

// A colour of the drawing layer: 16-bit components (an 8-bit value k is k * 257) and its
// standard-colour index.
struct SColor
{
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0xFFFF;
    EColor colorIndex = EColor(0); // a new colour carries index 0, as the stored files expect

    SColor() = default;
    SColor(uint16_t nRed, uint16_t nGreen, uint16_t nBlue, uint16_t nAlpha, EColor eIndex)
        : red(nRed), green(nGreen), blue(nBlue), alpha(nAlpha), colorIndex(eIndex)
    {
    }

    // "#rrggbb", lower case.
    cppstring GetHTMLColor() const;

    // Platform half: the opacity times the percentage / 100, truncated.
    void OSSoften(double fPercentage);
};

// Equal when red, green and blue are; alpha and the index do not count.
bool operator==(const SColor& a, const SColor& b);
bool operator!=(const SColor& a, const SColor& b);

// The stored text form, "0xr 0xg 0xb| 0xalpha 0xindex" in hexadecimal.
std::wostream& operator<<(std::wostream& out, const SColor& color);
// Reads the stored form, and the older form without alpha and index.
std::wistream& operator>>(std::wistream& in, SColor& color);

// The standard colours by index (the pages' GXColor::gStandardColors is this table). It holds its values
// before start-up too, so that colours read from text before the pages start find their index.
extern SColor gStandardColorTable[kNumStandardColors];
// The first standard colour whose components have these high bytes; kColorCustom when none.
EColor StandardColorForRGB(unsigned char red, unsigned char green, unsigned char blue);
