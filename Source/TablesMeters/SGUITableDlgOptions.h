#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The options of a data table; a value whose flag is clear is left as each table has it.
struct SGUITableDlgOptions
{
    bool m_bDataIDsKnown = true;
    std::vector<uint64_t> m_vDataIDs;
    bool m_bFontNameKnown = true;
    cppstring m_sFontName;
    bool m_bFontSizeKnown = true;
    int32_t m_nFontSize = 12;
    bool m_bBoldKnown = true;
    bool m_bBold = false;
    bool m_bItalicKnown = true;
    bool m_bItalic = false;
    bool m_bBlackAndWhiteKnown = true;
    bool m_bColumnsBlackAndWhite = false;
    bool m_bAddNewDataKnown = true;
    bool m_bAddNewData = true;
};
