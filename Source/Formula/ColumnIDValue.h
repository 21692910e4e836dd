#pragma once

#include <cstdint>
#include <vector>

// One column's input to an evaluation over columns: the column's object ID and the values handed in
// for it (all rows, a range of rows or a single value).
struct ColumnIDValue
{
    uint64_t m_nColumnID = 0;
    std::vector<double> m_vValues;
};
