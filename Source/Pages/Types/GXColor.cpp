/*
 * Serves the standard colours, their names and the default column colours from static tables, and
 * picks readable colours by contrast. InitializeColors has to run before the name indexes or the
 * default column colours are read, because it fills those tables. GetStandardColor reads the
 * standard table directly, and the other lookups go through it so that the result carries its
 * colour code. Lookups of default colours wrap round by remainder, while a standard code out of
 * range falls back to black.
 */
#include "Pages/Types/GXColor.h"

#include "Base/GHostServices.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by EColor value, so the order must follow the enumeration; a new standard colour needs
// its key at the matching place, or later names shift.
constexpr const wchar_t* kStandardColorNameKeys[kNumStandardColors] = {
    L"IDSX_PINK",       L"IDSX_DARKPINK",     L"IDSX_RED",       L"IDSX_TOMATO",     L"IDSX_BRICKRED",
    L"IDSX_DARKRED",    L"IDSX_CREAM",        L"IDSX_LEMON",     L"IDSX_YELLOW",     L"IDSX_GOLDENROD",
    L"IDSX_PEACH",      L"IDSX_BUTTERSCOTCH", L"IDSX_ORANGE",    L"IDSX_DARKORANGE", L"IDSX_PUMPKIN",
    L"IDSX_LIGHTGREEN", L"IDSX_PALEGREEN",    L"IDSX_GREEN",     L"IDSX_TEAL",       L"IDSX_HUNTERGREEN",
    L"IDSX_DARKGREEN",  L"IDSX_SKYBLUE",      L"IDSX_STEELBLUE", L"IDSX_AZURE",      L"IDSX_ROYALBLUE",
    L"IDSX_BLUE",       L"IDSX_DARKBLUE",     L"IDSX_COBALT",    L"IDSX_BLUEZIRCON", L"IDSX_TANZANITE",
    L"IDSX_CORNFLOWER", L"IDSX_MIDNIGHTBLUE", L"IDSX_INDIGO",    L"IDSX_THISTLE",    L"IDSX_LAVENDER",
    L"IDSX_VIOLET",     L"IDSX_PANSY",        L"IDSX_PLUM",      L"IDSX_DARKPURPLE", L"IDSX_TAUPE",
    L"IDSX_BISQUE",     L"IDSX_WHITE",        L"IDSX_LIGHTGRAY", L"IDSX_GRAY",       L"IDSX_DARKGRAY",
    L"IDSX_GRAPHITE",   L"IDSX_BLACK",
};

// The row is chosen by the data set and the place in the row by the column.
constexpr EColor kColumnColorFamilies[GXColor::kNumColorFamilies][GXColor::kNumColorsPerFamily] = {
    {kColorRed, kColorBlue, kColorHunterGreen, kColorOrange, kColorViolet},
    {kColorDarkRed, kColorDarkBlue, kColorDarkGreen, kColorPumpkin, kColorDarkPurple},
    {kColorDarkPink, kColorAzure, kColorTeal, kColorGoldenrod, kColorPlum},
    {kColorTomato, kColorSkyBlue, kColorPaleGreen, kColorButterscotch, kColorLavender},
};

// Used when colours go by data set alone. It resembles the first three families in sequence, but
// the dark green and dark blue entries and the teal and azure entries are in the opposite order,
// so it cannot be derived from them.
constexpr EColor kSingleColumnColors[GXColor::kNumSingleColumnColors] = {
    kColorRed,      kColorBlue,      kColorHunterGreen, kColorOrange,    kColorViolet,
    kColorDarkRed,  kColorDarkGreen, kColorDarkBlue,    kColorPumpkin,   kColorDarkPurple,
    kColorDarkPink, kColorTeal,      kColorAzure,       kColorGoldenrod, kColorPlum,
};

// Rejects the negative special codes as well as codes past the end, so it guards every direct
// index by EColor here.
bool IsStandardIndex(int64_t n)
{
    return n >= 0 && n < kNumStandardColors;
}
} // namespace

// The standard colours are the ground floor's table, which colours read from text match against.
SColor (&GXColor::gStandardColors)[kNumStandardColors] = gStandardColorTable;
// Holds zeros until InitializeColors has looked up the keys.
uint64_t GXColor::gStandardColorNameIDs[kNumStandardColors] = {};
SColor GXColor::gDefaultNewColumnColor[kNumColorFamilies][kNumColorsPerFamily];
SColor GXColor::gDefaultNewSingleColumnColor[kNumSingleColumnColors];
SColor GXColor::gLightSelectColor;
SColor GXColor::gDarkSelectColor;
const EColor GXColor::gTickColors[kNumTickColors] = {kColorCustom,    kColorBlack, kColorDarkGray,
                                                     kColorLightGray, kColorGray,  kColorWhite};

void GXColor::InitializeColors()
{
    OSInitSelectionColors();
    for (int i = 0; i < kNumStandardColors; ++i)
    {
        gStandardColorNameIDs[i] = QBXResourceStrings::GetStringIndexByKey(kStandardColorNameKeys[i]);
    }
    for (int nFamily = 0; nFamily < kNumColorFamilies; ++nFamily)
    {
        for (int nPosition = 0; nPosition < kNumColorsPerFamily; ++nPosition)
            gDefaultNewColumnColor[nFamily][nPosition] =
                GetStandardColor(kColumnColorFamilies[nFamily][nPosition]);
    }
    for (int i = 0; i < kNumSingleColumnColors; ++i)
        gDefaultNewSingleColumnColor[i] = GetStandardColor(kSingleColumnColors[i]);
}

SColor GXColor::GetStandardColor(EColor eColor)
{
    // The check is kept in a variable because the function must still return a colour if the
    // assertion comes back; black is then read straight from the table.
    const bool bValid = IsStandardIndex(eColor);
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring(L"No such standard colour"));
    if (!bValid)
        return gStandardColors[kColorBlack];
    SColor color = gStandardColors[eColor];
    // Stamps the copy with its own code, so that callers can tell which standard colour it is
    // without comparing components.
    color.colorIndex = eColor;
    return color;
}

uint64_t GXColor::GetStandardColorStringID(EColor eColor)
{
    // Stays at this value for a code that has no name, which the assertion below then reports.
    uint64_t nID = QBXResourceStrings::kNotFound;
    if (eColor == kColorCustom)
        nID = QBXResourceStrings::GetStringIndexByKey(L"IDSX_CUSTOM");
    else if (eColor == kColorTransparent)
        nID = QBXResourceStrings::GetStringIndexByKey(L"IDSX_TRANSPARENT");
    else if (IsStandardIndex(eColor))
        nID = gStandardColorNameIDs[eColor];
    GUtils::AssertPreamble(nID != QBXResourceStrings::kNotFound, __FILE__, __func__, __LINE__,
                           cppstring(L"No name for this colour"));
    return nID;
}

cppstring GXColor::GetStandardColorName(EColor eColor)
{
    const bool bValid = eColor >= kColorCustom && eColor < kNumStandardColors;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring(L"No such standard colour"));
    if (!bValid)
        return cppstring();
    return QBXResourceStrings::GetStringByIndex(GetStandardColorStringID(eColor));
}

SColor GXColor::GetStandardColorWithSub(EColor eColor, EColor eSubstitute)
{
    // The preferred colour is tried first and the substitute only when the platform does not know
    // the first.
    for (EColor eTry : {eColor, eSubstitute})
    {
        bool bHasRGB = false;
        if (OSSupportsThisColor(eTry, &bHasRGB))
        {
            if (bHasRGB)
                return GetStandardColor(eTry);
            // The code is known but has no components. It borrows black's components and keeps its
            // own code, so that it can still be told from black.
            SColor color = GetStandardColor(kColorBlack);
            color.colorIndex = eTry;
            return color;
        }
    }
    return GetStandardColor(kColorBlack);
}

SColor GXColor::GetDefaultNewColumnColor(unsigned long nDataSetNumber, unsigned long nColumnNumber)
{
    // Handled first because the subtraction below would wrap round for an unsigned 0.
    if (nColumnNumber == 0)
        return GetStandardColor(kColorBlack);
    // With families, data set 5 and column 7 give row 5 % 4 = 1 and place 6 % 5 = 1, which is
    // kColorDarkBlue. Without them the column number plays no part: data set 5 takes entry 5,
    // kColorDarkRed, for all its columns but column 0.
    if (GHostServices::Get().IsColorFamilySame())
        return gDefaultNewColumnColor[nDataSetNumber % kNumColorFamilies]
                                     [(nColumnNumber - 1) % kNumColorsPerFamily];
    return gDefaultNewSingleColumnColor[nDataSetNumber % kNumSingleColumnColors];
}

SColor GXColor::GetDefaultNewSingleColumnColor(unsigned long n)
{
    return gDefaultNewSingleColumnColor[n % kNumSingleColumnColors];
}

EColor GXColor::GetEColorForRGB(unsigned char red, unsigned char green, unsigned char blue)
{
    return StandardColorForRGB(red, green, blue);
}

SColor GXColor::RGBToSColor(unsigned char red, unsigned char green, unsigned char blue)
{
    // Moves the kept bits to the top of a 16-bit component: 0x87 becomes 0x8000 and 0xFF becomes
    // 0xF800, not 0xFFFF.
    auto component = [](unsigned char c) { return static_cast<uint16_t>((c & 0xF8) << 8); };
    return SColor(component(red), component(green), component(blue), 0xFFFF, EColor(0));
}

namespace
{
// The sRGB component's share of the light, linearised.
double Linear(uint16_t nComponent)
{
    const double c = nComponent / 65535.0;
    // The sRGB curve is a straight line near black and a power curve above the threshold.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const SColor& color)
{
    // The weights add up to 1, so black gives 0 and full white gives 1.
    return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}
} // namespace

double GXColor::ContrastRatio(const SColor& a, const SColor& b)
{
    // The added 0.05 keeps the divisor above zero for black; white against black is 1.05 / 0.05 =
    // 21. Taking the larger over the smaller makes the order of the arguments irrelevant.
    const double fA = RelativeLuminance(a) + 0.05;
    const double fB = RelativeLuminance(b) + 0.05;
    return std::max(fA, fB) / std::min(fA, fB);
}

SColor GXColor::FirstReadableOn(const SColor& background, std::initializer_list<SColor> candidates,
                                double fRatio)
{
    for (const SColor& candidate : candidates)
        if (ContrastRatio(candidate, background) >= fRatio)
            return candidate;
    // Reached when no candidate passes or the list is empty. The result may miss fRatio: for a
    // background luminance of about 0.18, pure black and pure white both reach only about 4.58, so
    // a demand for 7 cannot be met. A tie goes to black.
    const SColor black = GetStandardColor(kColorBlack);
    const SColor white = GetStandardColor(kColorWhite);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}
