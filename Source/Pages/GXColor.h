#pragma once

#include "Base/SColor.h"

// The table of the 47 standard colours the user picks from.
class GXColor
{
public:
    // Fails an assertion outside 0 to 46.
    static SColor GetStandardColor(EColor eColor);
    // The first standard colour whose components have these high bytes; kColorCustom when none.
    static EColor GetEColorForRGB(unsigned char red, unsigned char green, unsigned char blue);

    static SColor gStandardColors[kNumStandardColors];
};
