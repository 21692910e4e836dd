#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// Field separators of the data lines.
enum ETextImportDelimiter : int32_t
{
    kTextImportDelimiterTab = 0,
    kTextImportDelimiterComma = 1,
    kTextImportDelimiterSemicolon = 2,
};

// Where one data set to import stands in the text and how its columns are named. The lists may be
// shorter than the column count.
struct STextImportInfo
{
    cppstring m_sDataSetName;
    int32_t m_nNumColumns = 0;
    // Leading fields of every data line that belong to other data sets.
    int32_t m_nFirstColumn = 0;
    std::vector<cppstring> m_vColumnNames;
    std::vector<cppstring> m_vColumnShortNames;
    std::vector<cppstring> m_vColumnUnits;
    // The first data line starts at m_nDataStart; none starts at or after m_nDataEnd.
    int64_t m_nDataStart = 0;
    int64_t m_nDataEnd = 0;
    int32_t m_nDelimiter = kTextImportDelimiterTab;
    cppstring m_sFileDecimal;
    cppstring m_sUserDecimal;
    // The file's decimal separator becomes the user's in every unquoted field before it is read.
    bool m_bConvertDecimal = false;
};
