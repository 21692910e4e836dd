#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

// The options of a parameter control; a group whose valid flag is clear is left as each control has it.
struct SGUIConstantDlgOptions
{
    bool m_bNameValid = true;
    cppstring m_sConstantName;
    bool m_bFontValid = true;
    cppstring m_sFontName;
    bool m_bBoldValid = true;
    bool m_bBold = false;
    bool m_bItalicValid = true;
    bool m_bItalic = false;
    bool m_bTextColorValid = true;
    SColor m_TextColor;
    bool m_bBackgroundValid = true;
    SColor m_BackgroundColor;
    bool m_bTransparent = false;
};
