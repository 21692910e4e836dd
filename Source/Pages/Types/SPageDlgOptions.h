#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstddef>

// The page options, handed to the page-options dialog and to the page's own set operation.
struct SPageDlgOptions
{
    cppstring m_sTitle;
    SColor m_PageColor;
    bool m_bDisplayPageInfo = false;
    cppstring m_sPageInfo;
    bool m_bGraphPaper = false;
    double m_fGraphPaperLineSpacing = 0.25;
    SColor m_GraphPaperLineColor;
    // Filled for the dialog only.
    std::size_t m_nPageNumber = 0;
};
