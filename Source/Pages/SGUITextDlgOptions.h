#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstdint>

// The options of a text box as its dialog edits them; a value whose flag is clear is mixed among the
// edited objects and left alone.
struct SGUITextDlgOptions
{
    SGUITextDlgOptions();

    bool m_bJustificationKnown = true;
    int32_t m_nJustification = 0; // 0 left, 1 centre, 2 right
    bool m_bMakeAllTextVisibleKnown = true;
    bool m_bMakeAllTextVisible = true;
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    // Covers both the colour and the transparent switch.
    bool m_bBackgroundKnown = true;
    SColor m_BackgroundColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bBackgroundTransparent = false;
};
