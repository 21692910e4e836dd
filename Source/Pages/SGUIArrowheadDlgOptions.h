#pragma once

#include <cstdint>

// The options of an arrowhead, inside its annotation's record. The two middle switches only tell the dialog
// what to offer; they are never applied.
struct SGUIArrowheadDlgOptions
{
    bool m_bRightYAxisKnown = true;
    bool m_bRightYAxis = false;
    bool m_bRightYAxisAvailable = true;
    bool m_bAttachedToGraph = true;
    bool m_bPointerTypeKnown = true;
    int32_t m_nPointerType = 0;
};
