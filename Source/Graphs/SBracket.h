#pragma once

#include "Base/GRealRect.h"

// A bracket at one end of a helper's range on its graph: its hit rectangle in page units.
struct SBracket
{
    // True for the bracket at the start of the range.
    bool m_bLeftEnd = false;
    GRealRect m_Rect;
    unsigned long m_nHelperID = 0;
};
