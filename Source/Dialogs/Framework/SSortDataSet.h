#pragma once

#include "Base/QBXTypes.h"

#include <vector>

// The record of the sort dialog: the direction, the columns offered, the one chosen and the data set's
// name for the title.
struct SSortDataSet
{
    bool m_bAscending = true;
    std::vector<cppstring> m_vColumnNames;
    // Filled by the dialog.
    cppstring m_sSortColumnName;
    cppstring m_sDataSetName;
};
