#pragma once

#include <cstdint>
#include <vector>

// The selected rows of one table column: ranges from each start to the end at the same index.
struct SColumnSelection
{
    uint64_t m_nColumnID = 0;
    std::vector<int64_t> m_vStarts;
    std::vector<int64_t> m_vEnds;
};

// One table cell: its column and row.
struct STableCellRef
{
    uint64_t m_nColumnID = 0;
    uint64_t m_nRow = 0;
    bool operator==(const STableCellRef&) const = default;
};

// A whole table selection: whether it is in force and its column selections in the order built.
struct SSelectionRange
{
    bool m_bValid = false;
    std::vector<SColumnSelection> m_vColumnSelections;
};

// What a clear or delete does to the selected cells.
enum ETableOperation : int32_t
{
    kTableOperationNone = 0,
    kTableOperationClear = 1,  // empties the cells
    kTableOperationDelete = 2, // removes the cells, or the columns selected whole
};

// What kind of selection a table holds.
enum ESelectionDescription : int32_t
{
    kSelectionNone = 0,
    kSelectionCellsOnly = 1,
    kSelectionWholeColumns = 2,
    kSelectionMixed = 3,
};

// Which half of a column a point lies in.
enum ETableColumnSide : int32_t
{
    kTableColumnSideLeft = 1,
    kTableColumnSideRight = 2,
};

// A user width of one table column, in page units.
struct STableColumnOptions
{
    uint64_t m_nColumnID = 0;
    double m_fWidth = 0.0;
};

// The data of message 599: a row of a data set to bring into view.
struct STableRowToShow
{
    uint64_t m_nDataSetID = 0;
    uint64_t m_nRow = 0;
};

// The data of message 122, broadcast by a column whose rows were selected in a table: the values of the
// first and the last selected row holding a number, and the graph the selection came from (0: the table).
// The two rows let a graph that plots the column against another find the other's values there.
struct SSetGraphSelectionFromTable
{
    uint64_t m_nColumnID = 0;
    double m_fMin = 0.0;
    double m_fMax = 0.0;
    uint64_t m_nOriginID = 0;
    uint64_t m_nFirstRow = 0;
    uint64_t m_nLastRow = 0;
};
