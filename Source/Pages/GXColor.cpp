/*
 * Holds the standard colour table and answers questions about it: colour by index, name by index,
 * index by RGB, and the default colour for a new data column. InitializeColors has to run once
 * before names or column defaults are asked for, because it fills the static arrays those methods
 * read; the RGB table itself is ready earlier. Indexes outside the table end in an assertion and a
 * harmless fallback, while the column defaults wrap round by remainder instead.
 */
#include "Pages/GXColor.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

namespace
{
// The position is the colour index, so this list must keep the order of gStandardColors. Index 2,
// for instance, is IDSX_RED here and FFFF, 0000, 3333 there; moving one entry alone would give
// colours the wrong names.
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

// A row serves one data set and a position in it one column, so columns of the same data set share
// a family.
constexpr EColor kColumnColorFamilies[GXColor::kNumColorFamilies][GXColor::kNumColorsPerFamily] = {
    {kColorRed, kColorBlue, kColorHunterGreen, kColorOrange, kColorViolet},
    {kColorDarkRed, kColorDarkBlue, kColorDarkGreen, kColorPumpkin, kColorDarkPurple},
    {kColorDarkPink, kColorAzure, kColorTeal, kColorGoldenrod, kColorPlum},
    {kColorTomato, kColorSkyBlue, kColorPaleGreen, kColorButterscotch, kColorLavender},
};

// Not the family table laid end to end: dark green comes before dark blue and teal before azure,
// and the fourth family is absent. A change to one table therefore does not carry over to the
// other.
constexpr EColor kSingleColumnColors[GXColor::kNumSingleColumnColors] = {
    kColorRed,      kColorBlue,      kColorHunterGreen, kColorOrange,    kColorViolet,
    kColorDarkRed,  kColorDarkGreen, kColorDarkBlue,    kColorPumpkin,   kColorDarkPurple,
    kColorDarkPink, kColorTeal,      kColorAzure,       kColorGoldenrod, kColorPlum,
};

// Takes a wide signed number so that an enumerator below zero is compared as such and rejected
// before it can index an array.
bool IsStandardIndex(int64_t n)
{
    return n >= 0 && n < kNumStandardColors;
}
} // namespace

// Every component is an 8-bit value repeated in both bytes. The table holds its values before start-up
// too, so that colours read from text before InitializeColors find their index.
SColor GXColor::gStandardColors[kNumStandardColors] = {
    SColor(0xFFFF, 0xCCCC, 0xCCCC, 0xFFFF, EColor(0)),  SColor(0xCCCC, 0x6666, 0x6666, 0xFFFF, EColor(1)),
    SColor(0xFFFF, 0x0000, 0x3333, 0xFFFF, EColor(2)),  SColor(0xCCCC, 0x3333, 0x3333, 0xFFFF, EColor(3)),
    SColor(0xD1D1, 0x0000, 0x1616, 0xFFFF, EColor(4)),  SColor(0x9999, 0x0000, 0x0000, 0xFFFF, EColor(5)),
    SColor(0xFFFF, 0xFFFF, 0xE0E0, 0xFFFF, EColor(6)),  SColor(0xFFFF, 0xFFFF, 0x9999, 0xFFFF, EColor(7)),
    SColor(0xFFFF, 0xFFFF, 0x0000, 0xFFFF, EColor(8)),  SColor(0xDADA, 0xA5A5, 0x2020, 0xFFFF, EColor(9)),
    SColor(0xFFFF, 0xD3D3, 0x9696, 0xFFFF, EColor(10)), SColor(0xFFFF, 0x9999, 0x0000, 0xFFFF, EColor(11)),
    SColor(0xFFFF, 0x7F7F, 0x0000, 0xFFFF, EColor(12)), SColor(0xFFFF, 0x6666, 0x0000, 0xFFFF, EColor(13)),
    SColor(0xCDCD, 0x6666, 0x0000, 0xFFFF, EColor(14)), SColor(0xCCCC, 0xFFFF, 0xCCCC, 0xFFFF, EColor(15)),
    SColor(0x9898, 0xDEDE, 0xDEDE, 0xFFFF, EColor(16)), SColor(0x6666, 0xCCCC, 0x6666, 0xFFFF, EColor(17)),
    SColor(0x0000, 0x9999, 0x9999, 0xFFFF, EColor(18)), SColor(0x0000, 0x8B8B, 0x4545, 0xFFFF, EColor(19)),
    SColor(0x2F2F, 0x4F4F, 0x2F2F, 0xFFFF, EColor(20)), SColor(0xB0B0, 0xE2E2, 0xFFFF, 0xFFFF, EColor(21)),
    SColor(0x6363, 0xB8B8, 0xFFFF, 0xFFFF, EColor(22)), SColor(0x6666, 0x9999, 0xFFFF, 0xFFFF, EColor(23)),
    SColor(0x4141, 0x6969, 0xE1E1, 0xFFFF, EColor(24)), SColor(0x0000, 0x0000, 0xFFFF, 0xFFFF, EColor(25)),
    SColor(0x0000, 0x0000, 0x9999, 0xFFFF, EColor(26)), SColor(0x2727, 0x4040, 0x8B8B, 0xFFFF, EColor(27)),
    SColor(0xE6E6, 0xE4E4, 0xEEEE, 0xFFFF, EColor(28)), SColor(0xCCCC, 0xCCCC, 0xFFFF, 0xFFFF, EColor(29)),
    SColor(0x8484, 0x7070, 0xFFFF, 0xFFFF, EColor(30)), SColor(0x6666, 0x3333, 0xCCCC, 0xFFFF, EColor(31)),
    SColor(0x4848, 0x3D3D, 0x8B8B, 0xFFFF, EColor(32)), SColor(0xFFFF, 0xE1E1, 0xFFFF, 0xFFFF, EColor(33)),
    SColor(0xEEEE, 0xAEAE, 0xEEEE, 0xFFFF, EColor(34)), SColor(0xCCCC, 0x0000, 0xFFFF, 0xFFFF, EColor(35)),
    SColor(0x9999, 0x0000, 0x9999, 0xFFFF, EColor(36)), SColor(0x8B8B, 0x4747, 0x8989, 0xFFFF, EColor(37)),
    SColor(0x6666, 0x0000, 0x6666, 0xFFFF, EColor(38)), SColor(0xCDCD, 0xC8C8, 0xB1B1, 0xFFFF, EColor(39)),
    SColor(0xFFFF, 0xE4E4, 0xC4C4, 0xFFFF, EColor(40)), SColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(41)),
    SColor(0xDADA, 0xDADA, 0xDADA, 0xFFFF, EColor(42)), SColor(0xC0C0, 0xC0C0, 0xC0C0, 0xFFFF, EColor(43)),
    SColor(0x8080, 0x8080, 0x8080, 0xFFFF, EColor(44)), SColor(0x6363, 0x6363, 0x6363, 0xFFFF, EColor(45)),
    SColor(0x0000, 0x0000, 0x0000, 0xFFFF, EColor(46)),
};
// All zero until InitializeColors stores the string indexes.
uint64_t GXColor::gStandardColorNameIDs[kNumStandardColors] = {};
// The two default tables hold full colours copied from gStandardColors at initialization, so a
// later change to that table does not reach them.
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
        // The text key is looked up once here; later requests for a name go straight from colour
        // index to string index. The resource strings must be available by now.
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
    // The assertion reports a bad index, and if execution goes on after it the caller still gets
    // black rather than a read past the table.
    const bool bValid = IsStandardIndex(eColor);
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring(L"No such standard colour"));
    if (!bValid)
        return gStandardColors[kColorBlack];
    SColor color = gStandardColors[eColor];
    // The table is public and writable, so the index is set again to make the result carry the one
    // asked for.
    color.colorIndex = eColor;
    return color;
}

uint64_t GXColor::GetStandardColorStringID(EColor eColor)
{
    // Starting from kNotFound lets a value that no branch recognizes reach the assertion below;
    // the same value is then returned.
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
    // The lower bound is kColorCustom, not zero, because that entry has a name too. A value
    // outside the range yields an empty string without any lookup.
    const bool bValid = eColor >= kColorCustom && eColor < kNumStandardColors;
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, cppstring(L"No such standard colour"));
    if (!bValid)
        return cppstring();
    return QBXResourceStrings::GetStringByIndex(GetStandardColorStringID(eColor));
}

SColor GXColor::GetStandardColorWithSub(EColor eColor, EColor eSubstitute)
{
    // The wanted colour is tried first, then the substitute; if the platform supports neither, the
    // result is plain black.
    for (EColor eTry : {eColor, eSubstitute})
    {
        bool bHasRGB = false;
        if (OSSupportsThisColor(eTry, &bHasRGB))
        {
            if (bHasRGB)
                return GetStandardColor(eTry);
            // A supported colour without RGB values gets black components as a filler. What
            // identifies it is colorIndex, so a caller that reads only red, green and blue would
            // take it for black.
            SColor color = GetStandardColor(kColorBlack);
            color.colorIndex = eTry;
            return color;
        }
    }
    return GetStandardColor(kColorBlack);
}

SColor GXColor::GetDefaultNewColumnColor(unsigned long nDataSetNumber, unsigned long nColumnNumber)
{
    // Column 0 is black under either preference. It also has to leave here because the subtraction
    // below is unsigned and would wrap at zero.
    if (nColumnNumber == 0)
        return GetStandardColor(kColorBlack);
    // Columns count from 1 here and data sets from 0. Data set 5, column 7 gives family 5 % 4 = 1
    // and position 6 % 5 = 1, which is dark blue.
    if (GetAppPrefs()->m_bColorFamilySame)
        return gDefaultNewColumnColor[nDataSetNumber % kNumColorFamilies]
                                     [(nColumnNumber - 1) % kNumColorsPerFamily];
    // Without families the column number no longer matters: every column after column 0 in data
    // set 16 gets entry 16 % 15 = 1, blue.
    return gDefaultNewSingleColumnColor[nDataSetNumber % kNumSingleColumnColors];
}

SColor GXColor::GetDefaultNewSingleColumnColor(unsigned long n)
{
    // Counts from 0 and wraps, so 15 gives red again.
    return gDefaultNewSingleColumnColor[n % kNumSingleColumnColors];
}

EColor GXColor::GetEColorForRGB(unsigned char red, unsigned char green, unsigned char blue)
{
    for (int i = 0; i < kNumStandardColors; ++i)
    {
        const SColor& c = gStandardColors[i];
        // Table components repeat one byte twice, so the high byte alone is the full 8-bit value:
        // 0x3333 >> 8 is 0x33. The match must be exact; FF, 00, 33 finds index 2, while FF, 00, 32
        // finds nothing.
        if ((c.red >> 8) == red && (c.green >> 8) == green && (c.blue >> 8) == blue)
            return EColor(i);
    }
    return kColorCustom;
}

SColor GXColor::RGBToSColor(unsigned char red, unsigned char green, unsigned char blue)
{
    // Keeps the top five bits of the byte and moves them to the high half of the 16-bit component.
    // 0xFF becomes 0xF800 and anything below 8 becomes 0, so the result need not equal a table
    // colour of the same RGB.
    auto component = [](unsigned char c) { return static_cast<uint16_t>((c & 0xF8) << 8); };
    return SColor(component(red), component(green), component(blue), 0xFFFF, EColor(0));
}
