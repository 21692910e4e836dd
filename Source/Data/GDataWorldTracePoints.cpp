#include "Data/GDataWorld.h"

#include "Data/GColumn.h"

#include <algorithm>

namespace
{
// The plotted value of a valid cell: its number, or for a text column the row number from 1.
bool PlottedValue(const GColumn& column, uint64_t nRow, double* pValue)
{
    if (column.IsCellValidValue(nRow))
        return column.GetValidCellValue(nRow, pValue, true);
    if (column.IsTextColumn() && column.IsCellValidText(nRow))
    {
        *pValue = static_cast<double>(nRow + 1);
        return true;
    }
    return false;
}
} // namespace

void GDataWorld::TraceGetValidPoints(uint64_t nBaseID, uint64_t nTraceID, uint64_t nFirstRow,
                                     std::vector<SRealPoint>* pPoints, std::vector<uint64_t>* pRows,
                                     uint64_t /*nGraphID*/) const
{
    const auto* pBase = dynamic_cast<const GColumn*>(GetStdObjectPtr(nBaseID));
    const auto* pTrace = dynamic_cast<const GColumn*>(GetStdObjectPtr(nTraceID));
    if (pBase == nullptr || pTrace == nullptr || pPoints == nullptr)
        return;
    const uint64_t nRows = std::min<uint64_t>(pBase->GetNumCells(), pTrace->GetNumCells());
    if (pRows != nullptr && nFirstRow < nRows)
        pRows->clear();
    if (nFirstRow < nRows)
        m_nTraceRowsRead += nRows - nFirstRow;
    for (uint64_t nRow = nFirstRow; nRow < nRows; ++nRow)
    {
        SRealPoint point;
        if (!PlottedValue(*pBase, nRow, &point.x) || !PlottedValue(*pTrace, nRow, &point.y))
            continue;
        pPoints->push_back(point);
        if (pRows != nullptr)
            pRows->push_back(nRow);
    }
}
