#pragma once

#include "Base/SColor.h"
#include "Pages/SGUIArrowheadDlgOptions.h"
#include "Pages/SGUITextDlgOptions.h"

#include <cstdint>

// The options of a text annotation: the text part, then the edge, the number of arrowheads and the
// options of its arrowheads.
struct SGUITextAnnotationDlgOptions : SGUITextDlgOptions
{
    bool m_bEdgeThicknessKnown = true;
    int32_t m_nEdgeThickness = 0;
    bool m_bEdgeColorKnown = true;
    SColor m_EdgeColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bShowEdgeKnown = true;
    bool m_bShowEdge = true;
    bool m_bNumArrowheadsKnown = true;
    uint64_t m_nNumArrowheads = 1;
    SGUIArrowheadDlgOptions m_ArrowheadOptions;
};
