#pragma once

#include "Base/SColor.h"

#include <cstdint>

// The options of rectangles and ovals as their dialog edits them; only values whose flag is set are applied,
// so that one dialog can edit several shapes at once.
struct SGUIOvalAndRectDlgOptions
{
    bool m_bIsRectangle = true;
    bool m_bThicknessChanged = false;
    int32_t m_nThickness = 3; // points
    bool m_bEdgeColorChanged = false;
    SColor m_EdgeColor;
    // Covers both the content colour and the transparency.
    bool m_bContentChanged = false;
    SColor m_ContentColor;
    bool m_bContentTransparent = true;
};
