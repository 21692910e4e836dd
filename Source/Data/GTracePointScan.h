#pragma once

#include "Base/SRealPoint.h"
#include "Data/GCell.h"
#include "Data/GColumn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The plotted points of a pair of columns read straight from their cells, for passes over a million rows
// that must run at the speed of reading them: the visit is inlined into the loop, so a caller sums,
// copies or compares in the same pass instead of gathering the points first. The rules are the trace
// point queries' of GDataWorld: a valid number plots at its value, a text row of a text column at its row
// counted from 1, and x is shifted by the time-of-day offset from the reference time.
namespace GTracePointScan
{
// The plotted value of a cell, without the shift; false for a cell that plots nowhere.
inline bool PlottedCell(const GCell& cell, uint64_t nRow, bool bText, double* pValue)
{
    if (cell.IsValidNumber())
    {
        *pValue = cell.m_fValue;
        return true;
    }
    if (bText && cell.IsValidText())
    {
        *pValue = static_cast<double>(nRow + 1);
        return true;
    }
    return false;
}

// The shift of a base column's plotted values against a graph's stored time.
inline double TimeShift(const GColumn& x, long nReferenceTime)
{
    return nReferenceTime > 0 && x.IsTimeOfDayDataType()
               ? static_cast<double>(x.m_nStartTime - static_cast<int64_t>(nReferenceTime))
               : 0.0;
}

// x in [a, b] either way round, the range's ends tested once: a range with an end that is no finite
// number, and an x that is none, pass.
struct SXRange
{
    SXRange(double fA, double fB)
        : m_bOpen(!std::isfinite(fA) || !std::isfinite(fB)), m_fLow(std::min(fA, fB)),
          m_fHigh(std::max(fA, fB))
    {
    }
    bool Takes(double fX) const { return m_bOpen || !std::isfinite(fX) || (m_fLow <= fX && fX <= m_fHigh); }

    bool m_bOpen;
    double m_fLow;
    double m_fHigh;
};

// Calls visit (point, row) for every plotted point of the pair in the rows [begin, end), in row order, its
// x shifted.
template <class TVisit>
void VisitPlottedPointsOfRows(const GColumn& xColumn, const GColumn& yColumn, long nReferenceTime,
                              uint64_t nBegin, uint64_t nEnd, TVisit visit)
{
    const std::vector<GCell>& vX = xColumn.GetCellVector();
    const std::vector<GCell>& vY = yColumn.GetCellVector();
    const uint64_t nRows = std::min<uint64_t>(nEnd, std::min(vX.size(), vY.size()));
    // Held here, where no write of the visit can change them for all the compiler knows.
    const GCell* const pXCells = vX.data();
    const GCell* const pYCells = vY.data();
    const bool bXText = xColumn.IsTextColumn();
    const bool bYText = yColumn.IsTextColumn();
    const double fShift = TimeShift(xColumn, nReferenceTime);
    if (!bXText && !bYText)
    {
        // Numbers only, the common case: one test of both cells per row.
        for (uint64_t nRow = nBegin; nRow < nRows; ++nRow)
        {
            const GCell& cellX = pXCells[nRow];
            const GCell& cellY = pYCells[nRow];
            if (!(int{cellX.IsValidNumber()} & int{cellY.IsValidNumber()}))
                continue;
            SRealPoint point{cellX.m_fValue, cellY.m_fValue};
            point.x += fShift;
            visit(point, nRow);
        }
        return;
    }
    for (uint64_t nRow = nBegin; nRow < nRows; ++nRow)
    {
        SRealPoint point;
        if (!PlottedCell(pXCells[nRow], nRow, bXText, &point.x) ||
            !PlottedCell(pYCells[nRow], nRow, bYText, &point.y))
            continue;
        point.x += fShift;
        visit(point, nRow);
    }
}

// The same over every row.
template <class TVisit>
void VisitPlottedPoints(const GColumn& xColumn, const GColumn& yColumn, long nReferenceTime, TVisit visit)
{
    VisitPlottedPointsOfRows(xColumn, yColumn, nReferenceTime, 0, ~uint64_t(0), visit);
}

// The same for the points whose shifted x lies in [a, b] either way round; a range with an end that is
// no finite number takes every point.
template <class TVisit>
void VisitPlottedPointsInRange(const GColumn& xColumn, const GColumn& yColumn, double fA, double fB,
                               long nReferenceTime, TVisit visit)
{
    const SXRange range(fA, fB);
    if (range.m_bOpen)
    {
        VisitPlottedPoints(xColumn, yColumn, nReferenceTime, visit);
        return;
    }
    VisitPlottedPoints(xColumn, yColumn, nReferenceTime,
                       [&range, &visit](const SRealPoint& point, uint64_t nRow)
                       {
                           if (range.Takes(point.x))
                               visit(point, nRow);
                       });
}
} // namespace GTracePointScan
