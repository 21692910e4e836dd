#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <vector>

// The options of a digital meter; a value whose flag is clear is left as each meter has it.
struct SGUIDigitalMeterDlgOptions
{
    bool m_bColumnKnown = true;
    cppstring m_sColumnName;
    std::vector<cppstring> m_vColumnNames;
    bool m_bBlackTextKnown = true;
    bool m_bBlackText = false;
    // Covers the colour and the transparent switch.
    bool m_bBackgroundKnown = true;
    SColor m_BackgroundColor{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)};
    bool m_bBackgroundTransparent = false;
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    bool m_bBoldKnown = true;
    bool m_bBold = false;
    bool m_bItalicKnown = true;
    bool m_bItalic = false;
    bool m_bAlarmEnabledKnown = true;
    bool m_bAlarmEnabled = false;
    bool m_bAlarmAboveKnown = true;
    bool m_bAlarmAbove = true;
    bool m_bAlarmValueKnown = true;
    double m_fAlarmValue = 0.0;
    bool m_bAlarmSoundKnown = true;
    bool m_bAlarmSound = false;
    bool m_bShortNameKnown = true;
    bool m_bUseShortName = false;
};
