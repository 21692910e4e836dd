#pragma once

#include "Base/SColor.h"

#include <cstdint>
#include <initializer_list>

// The table of the 47 standard colours the user picks from, their names, the default colours of new
// columns and the selection colours. The application object fills the tables at start-up.
class GXColor
{
public:
    static constexpr int32_t kNumColorFamilies = 4;
    static constexpr int32_t kNumColorsPerFamily = 5;
    static constexpr int32_t kNumSingleColumnColors = 15;
    static constexpr int32_t kNumTickColors = 6;

    static void InitializeColors();

    // Fails an assertion outside 0 to 46.
    static SColor GetStandardColor(EColor eColor);
    // The resource-string index of the colour's name; the custom and transparent codes have names too.
    static uint64_t GetStandardColorStringID(EColor eColor);
    static cppstring GetStandardColorName(EColor eColor);
    // The colour, else the substitute, when the platform can draw it; black when neither.
    static SColor GetStandardColorWithSub(EColor eColor, EColor eSubstitute);
    // Column 0 is black; the preference "ColorFamilySame" chooses between the families and the single list.
    static SColor GetDefaultNewColumnColor(unsigned long nDataSetNumber, unsigned long nColumnNumber);
    static SColor GetDefaultNewSingleColumnColor(unsigned long n);
    // The first standard colour whose components have these high bytes; kColorCustom when none.
    static EColor GetEColorForRGB(unsigned char red, unsigned char green, unsigned char blue);
    // Keeps the top five bits of each component.
    static SColor RGBToSColor(unsigned char red, unsigned char green, unsigned char blue);
    // How far apart two colours' components stand for the eye, from 1 (alike) to 21 (black and white): the
    // ratio of their relative luminances, each plus 0.05, the lighter over the darker.
    static double ContrastRatio(const SColor& a, const SColor& b);
    // Of the candidates in order, the first that stands at least the ratio apart from the background; else
    // black or white, whichever stands further from it (one of them is always at least 4.5 : 1 apart).
    static SColor FirstReadableOn(const SColor& background, std::initializer_list<SColor> candidates,
                                  double fRatio);

    // -- Platform half.
    static void OSInitSelectionColors();
    // Whether the code is known; *pHasRGB tells whether it has components to draw with.
    static bool OSSupportsThisColor(EColor eColor, bool* pHasRGB);
    // --

    static SColor (&gStandardColors)[kNumStandardColors];
    static uint64_t gStandardColorNameIDs[kNumStandardColors];
    static SColor gDefaultNewColumnColor[kNumColorFamilies][kNumColorsPerFamily];
    static SColor gDefaultNewSingleColumnColor[kNumSingleColumnColors];
    static SColor gLightSelectColor;
    static SColor gDarkSelectColor;
    static const EColor gTickColors[kNumTickColors];
};
