/*
 * Answers what graphs ask of pairs of columns: which rows plot and where, which lie in an x range,
 * which is nearest a value, and what ranges the axes need. Rows are paired by index up to the
 * shorter column, and a row counts only when the cells of both plot. Given a reference time,
 * time-of-day x values are shifted before they are compared with a range. A base in any order is
 * scanned row by row; one that does not fall is searched by halving, with the same rules for the
 * end points. Scans for traces and autoscales add to one shared counter of rows read.
 */
#include "Data/GDataWorld.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GPageServices.h"
#include "Data/GTracePointScan.h"
#include "Data/GTraceRowRuns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace
{
// The largest 64-bit value, which no row can reach; it stands for "no such row" in results.
constexpr uint64_t kNoRow = ~uint64_t(0);

void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

// Null for an unknown ID and also for an object that is not a column, so callers need just one
// check.
const GColumn* ColumnByID(uint64_t nID)
{
    return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// One column of a query, read straight from its cells: whether it plots text rows (asked once, since the
// answer scans the column) and the time-of-day shift of its plotted values.
struct STraceColumn
{
    // With a start time of 1000 and a reference time of 940, 60 is added to each plotted x. A
    // reference time of 0 or less, or a column of another type, gives no shift.
    STraceColumn(const GColumn& column, long nReferenceTime)
        : m_vCells(column.GetCellVector()), m_bText(column.IsTextColumn()),
          m_fShift(nReferenceTime > 0 && column.IsTimeOfDayDataType()
                       ? static_cast<double>(column.m_nStartTime - static_cast<int64_t>(nReferenceTime))
                       : 0.0)
    {
    }

    // The plotted value of a valid cell (a text row plots at its row from 1), without the shift.
    bool Plotted(uint64_t nRow, double* pValue) const
    {
        return PlottedCell(m_vCells[nRow], nRow, m_bText, pValue);
    }
    // Static, so that the long loop in VisitValidPoints can call it with values held in locals.
    static bool PlottedCell(const GCell& cell, uint64_t nRow, bool bText, double* pValue)
    {
        return GTracePointScan::PlottedCell(cell, nRow, bText, pValue);
    }
    bool Valid(uint64_t nRow) const
    {
        double fValue = 0.0;
        return Plotted(nRow, &fValue);
    }

    // A reference and not a copy: the column must outlive this object, and its cells must not be
    // replaced meanwhile.
    const std::vector<GCell>& m_vCells;
    bool m_bText;
    double m_fShift;
};

// The log settings a graph imposes on a trace's rows: a non-positive stored number on a log axis plots
// nowhere.
struct SLogAxes
{
    SLogAxes(uint64_t nGraphID, uint64_t nYID)
    {
        GPageServices& pages = GPageServices::Get();
        bool bLeftLog = false;
        bool bRightLog = false;
        if (!pages.GetLogAxes(nGraphID, &m_bX, &bLeftLog, &bRightLog))
            return;
        // Only the axis the trace belongs to matters: a logarithmic right axis does not affect a
        // trace on a linear left axis.
        m_bY = (bLeftLog && pages.IsLeftYAxisTraceID(nGraphID, nYID)) ||
               (bRightLog && pages.IsRightYAxisTraceID(nGraphID, nYID));
    }
    bool Allows(const GCell& x, const GCell& y) const
    {
        // Looks at the stored numbers, before the time shift: a stored x of -5 is refused on a log
        // axis even if a shift of 60 would make it 55.
        return !(m_bX && x.m_fValue <= 0.0) && !(m_bY && y.m_fValue <= 0.0);
    }

    bool m_bX = false;
    bool m_bY = false;
};

long GraphStoredTime(uint64_t nGraphID)
{
    return GPageServices::Get().GetStoredTime(nGraphID);
}

// The first run of valid rows whose x passes the range test; an invalid row inside it neither ends it
// nor counts.
template <class TValid, class TX>
void FirstRunInRange(uint64_t nRows, double fA, double fB, TValid isValid, TX plottedX, uint64_t* pFirst,
                     uint64_t* pLast)
{
    *pFirst = kNoRow;
    *pLast = kNoRow;
    // For x values 1, 5, 6, invalid, 7, 12, 6 and the range 4 to 8, the first row is 1 and the
    // last is 4. The 12 in row 5 ends the run, so the 6 in row 6 is no longer seen. If nothing
    // passes, both results stay kNoRow.
    bool bBegun = false;
    for (uint64_t nRow = 0; nRow < nRows; ++nRow)
    {
        if (!isValid(nRow))
            continue;
        if (!GUtils::IsBetween(fA, plottedX(nRow), fB))
        {
            if (bBegun)
                return;
            continue;
        }
        if (!bBegun)
            *pFirst = nRow;
        bBegun = true;
        *pLast = nRow;
    }
}
// Calls visit (point, row) for every plotted point of the pair from the first row on, in row order; the
// number of rows looked at, which the row counter of the trace queries takes.
template <class TVisit>
uint64_t VisitValidPoints(uint64_t nXID, uint64_t nYID, uint64_t nFirstRow, uint64_t nGraphID, TVisit visit)
{
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pX == nullptr || pY == nullptr)
        return 0;
    // Only x takes the graph's stored time; y is built with 0 and so has no shift.
    const STraceColumn x(*pX, GraphStoredTime(nGraphID));
    const STraceColumn y(*pY, 0);
    const SLogAxes log(nGraphID, nYID);
    // Rows past the end of the shorter column have no partner and are not looked at.
    const uint64_t nRows = std::min(x.m_vCells.size(), y.m_vCells.size());
    // Traces and autoscales pass over a million rows: what each row reads is held here, where no write
    // of the visit can change it for all the compiler knows.
    const GCell* const pXCells = x.m_vCells.data();
    const GCell* const pYCells = y.m_vCells.data();
    const bool bXText = x.m_bText;
    const bool bYText = y.m_bText;
    const double fShift = x.m_fShift;
    for (uint64_t nRow = nFirstRow; nRow < nRows; ++nRow)
    {
        SRealPoint point;
        const GCell& cellX = pXCells[nRow];
        const GCell& cellY = pYCells[nRow];
        // The calls fill point.x and point.y as they test, so both are set once this condition has
        // been passed.
        if (!STraceColumn::PlottedCell(cellX, nRow, bXText, &point.x) ||
            !STraceColumn::PlottedCell(cellY, nRow, bYText, &point.y) || !log.Allows(cellX, cellY))
            continue;
        point.x += fShift;
        visit(point, nRow);
    }
    // Counts rows examined, not points found: from row 90 of 100 the answer is 10 even if no row
    // plots. The comparison keeps the unsigned subtraction from wrapping when the first row lies
    // beyond the end.
    return nFirstRow < nRows ? nRows - nFirstRow : 0;
}
} // namespace

std::vector<SRealPoint> GDataWorld::GetValidPoints(uint64_t nXID, uint64_t nYID, std::vector<uint64_t>* pRows,
                                                   uint64_t nGraphID) const
{
    std::vector<SRealPoint> vPoints;
    // Cleared here because TraceGetValidPoints returns without touching the list when a column is
    // missing.
    if (pRows != nullptr)
        pRows->clear();
    TraceGetValidPoints(nXID, nYID, 0, &vPoints, pRows, nGraphID);
    return vPoints;
}

// Points are appended, whereas the row list starts anew, so it describes just the points this call
// adds. That lets a caller extend a trace from its next unread row. When there is no new row, both
// lists stay as they were.
void GDataWorld::TraceGetValidPoints(uint64_t nXID, uint64_t nYID, uint64_t nFirstRow,
                                     std::vector<SRealPoint>* pPoints, std::vector<uint64_t>* pRows,
                                     uint64_t nGraphID,
                                     const std::function<void(std::size_t, std::size_t)>& fetched) const
{
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pX == nullptr || pY == nullptr || pPoints == nullptr)
        return;
    const uint64_t nRows = std::min(pX->GetNumCells(), pY->GetNumCells());
    if (pRows != nullptr && nFirstRow < nRows)
        pRows->clear();
    if (nFirstRow < nRows)
    {
        // An upper bound, since not every row need plot. It keeps the points from being moved
        // repeatedly as they are added.
        pPoints->reserve(pPoints->size() + (nRows - nFirstRow));
        if (pRows != nullptr)
            pRows->reserve(nRows - nFirstRow);
    }
    // Start of the piece not yet reported. Were kTracePiece 1000, with 10 points present and 2500
    // added, the calls would be (10, 1010), (1010, 2010) and, after the walk, (2010, 2510).
    std::size_t nPiece = pPoints->size();
    const bool bPieces = static_cast<bool>(fetched);
    m_nTraceRowsRead += VisitValidPoints(nXID, nYID, nFirstRow, nGraphID,
                                         [&](const SRealPoint& point, uint64_t nRow)
                                         {
                                             pPoints->push_back(point);
                                             if (pRows != nullptr)
                                                 pRows->push_back(nRow);
                                             if (bPieces && pPoints->size() - nPiece == kTracePiece)
                                             {
                                                 fetched(nPiece, pPoints->size());
                                                 nPiece = pPoints->size();
                                             }
                                         });
    // Reports the remainder that did not fill a piece; nothing is reported when the last piece
    // came out even.
    if (bPieces && pPoints->size() > nPiece)
        fetched(nPiece, pPoints->size());
}

// The single-row counterpart of the range queries: y has only to plot, and only x is compared. The
// log settings of a graph play no part here.
bool GDataWorld::IsCellPairInRange(const GColumn* pX, const GColumn* pY, uint64_t nRow, double fA, double fB,
                                   long nReferenceTime) const
{
    if (pX == nullptr || pY == nullptr || nRow >= pX->GetNumCells() || nRow >= pY->GetNumCells())
        return false;
    const STraceColumn x(*pX, nReferenceTime);
    const STraceColumn y(*pY, 0);
    double fX = 0.0;
    return x.Plotted(nRow, &fX) && y.Valid(nRow) && GUtils::IsBetween(fA, fX + x.m_fShift, fB);
}

// Both results are kNoRow when a column is missing or no row fits. Otherwise they enclose the
// first run in range, not every row in range, as FirstRunInRange describes.
void GDataWorld::GetValidIndexRange(uint64_t nXID, uint64_t nYID, double fA, double fB, uint64_t* pFirst,
                                    uint64_t* pLast, long nReferenceTime) const
{
    Assert(pFirst != nullptr && pLast != nullptr, __func__, __LINE__);
    if (pFirst == nullptr || pLast == nullptr)
        return;
    *pFirst = *pLast = kNoRow;
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pX == nullptr || pY == nullptr)
        return;
    const STraceColumn x(*pX, nReferenceTime);
    const STraceColumn y(*pY, 0);
    const uint64_t nRows = std::min(x.m_vCells.size(), y.m_vCells.size());
    FirstRunInRange(
        nRows, fA, fB, [&](uint64_t nRow) { return x.Valid(nRow) && y.Valid(nRow); },
        [&](uint64_t nRow)
        {
            // The result of Plotted can be ignored here, because the scan asks for x only after
            // the row has been found valid.
            double fX = 0.0;
            x.Plotted(nRow, &fX);
            return fX + x.m_fShift;
        },
        pFirst, pLast);
}

void GDataWorld::GetValidIndexRange2Traces(uint64_t nXID, uint64_t nY1ID, uint64_t nY2ID, double fA,
                                           double fB, uint64_t* pFirst, uint64_t* pLast) const
{
    Assert(pFirst != nullptr && pLast != nullptr, __func__, __LINE__);
    if (pFirst == nullptr || pLast == nullptr)
        return;
    *pFirst = *pLast = kNoRow;
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY1 = ColumnByID(nY1ID);
    const GColumn* pY2 = ColumnByID(nY2ID);
    if (pX == nullptr || pY1 == nullptr || pY2 == nullptr)
        return;
    const STraceColumn x(*pX, 0);
    const STraceColumn y1(*pY1, 0);
    const STraceColumn y2(*pY2, 0);
    // The shortest of the three columns sets the limit, so no lookup runs past the end of another.
    const uint64_t nRows = std::min({x.m_vCells.size(), y1.m_vCells.size(), y2.m_vCells.size()});
    FirstRunInRange(
        nRows, fA, fB, [&](uint64_t nRow) { return x.Valid(nRow) && y1.Valid(nRow) && y2.Valid(nRow); },
        [&](uint64_t nRow)
        {
            double fX = 0.0;
            x.Plotted(nRow, &fX);
            return fX;
        },
        pFirst, pLast);
}

namespace
{
using SXRangeTest = GTracePointScan::SXRange;

// Calls visit (point, row) for every valid point of the pair whose shifted x lies in [a, b], either way
// round, in row order; a range with an end that is no finite number takes every point.
template <class TVisit>
void VisitValidPointsInRange(const GColumn& xColumn, const GColumn& yColumn, double fA, double fB,
                             long nReferenceTime, TVisit visit)
{
    GTracePointScan::VisitPlottedPointsInRange(xColumn, yColumn, fA, fB, nReferenceTime, visit);
}

// The runs of a pair of columns that hold no text: a row is taken when both cells are valid numbers and the
// shifted x passes the test. Only where taking changes does the loop branch, so that the pass over a
// million rows runs at the speed of reading them.
template <class TTakes>
void NumberRunsInRange(const STraceColumn& x, const STraceColumn& y, TTakes takes,
                       std::vector<int64_t>* pStarts, std::vector<int64_t>* pEnds)
{
    // If rows 1, 2 and 4 of five are taken, the starts become 1 and 4 and the ends 2 and 4. Each
    // start gets its end, the last one after the loop when the run reaches the final row.
    const uint64_t nRows = std::min(x.m_vCells.size(), y.m_vCells.size());
    const GCell* const pXCells = x.m_vCells.data();
    const GCell* const pYCells = y.m_vCells.data();
    bool bTaking = false;
    for (uint64_t nRow = 0; nRow < nRows; ++nRow)
    {
        const GCell& cellX = pXCells[nRow];
        const GCell& cellY = pYCells[nRow];
        // The single & evaluates all three parts without branching. So takes is also called with
        // the stored value of an invalid cell and must cope with it; the other two parts then make
        // the result false.
        const bool bTaken = int{cellX.IsValidNumber()} & cellY.IsValidNumber() & takes(cellX.m_fValue);
        if (bTaken == bTaking)
            continue;
        // An end is the row before the change. It cannot become -1, because nothing is being taken
        // at row 0 yet and the first change is therefore a start.
        if (bTaken)
            pStarts->push_back(static_cast<int64_t>(nRow));
        else
            pEnds->push_back(static_cast<int64_t>(nRow) - 1);
        bTaking = bTaken;
    }
    if (bTaking)
        pEnds->push_back(static_cast<int64_t>(nRows) - 1);
}

void NumberRunsInRange(const STraceColumn& x, const STraceColumn& y, const SXRangeTest& range,
                       std::vector<int64_t>* pStarts, std::vector<int64_t>* pEnds)
{
    const double fShift = x.m_fShift;
    // Unshifted, a valid number is finite: two comparisons decide (the common case, a selection over
    // time).
    if (!range.m_bOpen && fShift == 0.0)
    {
        const double fLow = range.m_fLow;
        const double fHigh = range.m_fHigh;
        NumberRunsInRange(
            x, y, [fLow, fHigh](double fX) { return (fLow <= fX) & (fX <= fHigh); }, pStarts, pEnds);
        return;
    }
    NumberRunsInRange(
        x, y, [&range, fShift](double fX) { return range.Takes(fX + fShift); }, pStarts, pEnds);
}
} // namespace

void GDataWorld::GetValidPointsInRange(std::vector<SRealPoint>* pPoints, uint64_t nXID, uint64_t nYID,
                                       double fA, double fB, long nReferenceTime,
                                       std::vector<uint64_t>* pRows) const
{
    // A caller that wants only the rows leaves the points out.
    Assert(pPoints != nullptr || pRows != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if ((pPoints == nullptr && pRows == nullptr) || pX == nullptr || pY == nullptr)
        return;
    // Both lists are appended to and not cleared. Each point and its row are pushed together, so
    // lists of equal length stay aligned.
    VisitValidPointsInRange(*pX, *pY, fA, fB, nReferenceTime,
                            [pPoints, pRows](const SRealPoint& point, uint64_t nRow)
                            {
                                if (pPoints != nullptr)
                                    pPoints->push_back(point);
                                if (pRows != nullptr)
                                    pRows->push_back(nRow);
                            });
}

// Reports the rows in range as pairs of first and last row instead of one entry per row. Starts
// and ends are appended in pairs, in row order, and a row that does not plot splits a run.
void GTraceRowRuns::GetValidRunsInRange(uint64_t nXID, uint64_t nYID, double fA, double fB,
                                        long nReferenceTime, std::vector<int64_t>* pStarts,
                                        std::vector<int64_t>* pEnds)
{
    Assert(pStarts != nullptr && pEnds != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pStarts == nullptr || pEnds == nullptr || pX == nullptr || pY == nullptr)
        return;
    const STraceColumn x(*pX, nReferenceTime);
    const STraceColumn y(*pY, 0);
    // With no text on either side the stored numbers are what is plotted, so the fast pass over
    // the cells can be used.
    if (!x.m_bText && !y.m_bText)
    {
        NumberRunsInRange(x, y, SXRangeTest(fA, fB), pStarts, pEnds);
        return;
    }
    // The last row taken; -2 before the first, so that row 0 starts a run.
    int64_t nLast = -2;
    VisitValidPointsInRange(*pX, *pY, fA, fB, nReferenceTime,
                            [&](const SRealPoint& /*point*/, uint64_t nRow)
                            {
                                const auto n = static_cast<int64_t>(nRow);
                                // For rows 0, 1 and 4: 0 starts a run, 1 continues it, and 4
                                // closes it with end 1 and starts the next. The last end, 4, is
                                // added after the walk.
                                if (n != nLast + 1)
                                {
                                    if (nLast >= 0)
                                        pEnds->push_back(nLast);
                                    pStarts->push_back(n);
                                }
                                nLast = n;
                            });
    if (nLast >= 0)
        pEnds->push_back(nLast);
}

void GDataWorld::GetValidPointsInRange2Traces(uint64_t nXID, uint64_t nY1ID, uint64_t nY2ID, double fA,
                                              double fB, std::vector<uint64_t>* pRows) const
{
    uint64_t nFirst = kNoRow;
    uint64_t nLast = kNoRow;
    // Finds the enclosing rows first, so that the loop below covers only that stretch.
    GetValidIndexRange2Traces(nXID, nY1ID, nY2ID, fA, fB, &nFirst, &nLast);
    if (pRows == nullptr || nFirst == kNoRow)
        return;
    // The lookups need no null check: a first row was found, which requires all three columns to
    // exist.
    const STraceColumn x(*ColumnByID(nXID), 0);
    const STraceColumn y1(*ColumnByID(nY1ID), 0);
    const STraceColumn y2(*ColumnByID(nY2ID), 0);
    for (uint64_t nRow = nFirst; nRow <= nLast; ++nRow)
    {
        // x is not compared with the range again, because no valid row between the two limits lies
        // outside it. Invalid rows inside the run are still possible and are left out.
        if (x.Valid(nRow) && y1.Valid(nRow) && y2.Valid(nRow))
            pRows->push_back(nRow);
    }
}

// Replaces the points where the Append variant adds to them. When a column is missing or has no
// cells, the caller's points are left as they are.
void GDataWorld::GetValidPointsInRangeWithEndPoints(std::vector<SRealPoint>* pPoints, uint64_t nXID,
                                                    uint64_t nYID, double fLow, double fHigh,
                                                    uint64_t nGraphID) const
{
    Assert(pPoints != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pPoints == nullptr || pX == nullptr || pY == nullptr || pX->GetNumCells() == 0 ||
        pY->GetNumCells() == 0)
        return;
    pPoints->clear();
    AppendValidPointsInRangeWithEndPoints(pPoints, nXID, nYID, fLow, fHigh, nGraphID);
}

// Only a Cartesian graph supplies its stored time. For another object, or an unknown ID, the 0
// means that no shift is made.
long GDataWorld::GetEndPointReferenceTime(uint64_t nGraphID) const
{
    const GStdObject* pGraph = GetStdObjectPtr(nGraphID);
    return pGraph != nullptr && pGraph->m_eStdType == kStdObjectTypePageGraphCartesian
               ? GPageServices::Get().GetStoredTime(nGraphID)
               : 0;
}

// Appends the points in range and, where the order of x allows it, an interpolated point at each
// end of the range, so that a curve reaches the borders. The optional flags tell whether x rose or
// fell anywhere among the plotted points, including those outside the range.
void GDataWorld::AppendValidPointsInRangeWithEndPoints(std::vector<SRealPoint>* pPoints, uint64_t nXID,
                                                       uint64_t nYID, double fLow, double fHigh,
                                                       uint64_t nGraphID, bool* pRising, bool* pFalling) const
{
    Assert(pPoints != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pPoints == nullptr || pX == nullptr || pY == nullptr)
        return;
    const long nReferenceTime = GetEndPointReferenceTime(nGraphID);
    // Points already in the list stay in front; the added start point has to go in here, not at
    // the front.
    const std::size_t nBase = pPoints->size();
    // Without finite ends there are no end points, and the order of x does not matter: every point, in
    // one pass at the speed of reading the cells.
    if (!(std::isfinite(fLow) && std::isfinite(fHigh)))
    {
        pPoints->reserve(nBase + std::min(pX->GetNumCells(), pY->GetNumCells()));
        if (pRising == nullptr && pFalling == nullptr)
        {
            GTracePointScan::VisitPlottedPoints(*pX, *pY, nReferenceTime,
                                                [pPoints](const SRealPoint& point, uint64_t)
                                                { pPoints->push_back(point); });
            return;
        }
        // The order of x in the same pass, for a caller that slices the points later. The first point
        // compares with itself, which is neither.
        bool bRising = false;
        bool bFalling = false;
        double fPreviousX = std::numeric_limits<double>::quiet_NaN();
        bool bFirst = true;
        GTracePointScan::VisitPlottedPoints(*pX, *pY, nReferenceTime,
                                            [&](const SRealPoint& point, uint64_t)
                                            {
                                                // For the first point the comparison value becomes
                                                // its own x, so neither flag changes. Without that,
                                                // x would be compared with a NaN, which this form
                                                // avoids relying on.
                                                fPreviousX = bFirst ? point.x : fPreviousX;
                                                bFirst = false;
                                                bRising |= point.x > fPreviousX;
                                                bFalling |= point.x < fPreviousX;
                                                fPreviousX = point.x;
                                                pPoints->push_back(point);
                                            });
        if (pRising != nullptr)
            *pRising = bRising;
        if (pFalling != nullptr)
            *pFalling = bFalling;
        return;
    }

    // The rows nearest each end from either side; a later row that ties replaces an earlier one.
    struct SCandidate
    {
        bool m_bFound = false;
        SRealPoint m_Point;
        // The caller's comparison means nothing until a point is held, so the first one is taken
        // regardless of bBetter.
        void Take(const SRealPoint& point, bool bBetter)
        {
            if (!m_bFound || bBetter)
                m_Point = point;
            m_bFound = true;
        }
    };
    // For x 1, 3, 4, 6 and the range 2 to 5 these become 1, 3, 4 and 6. A point exactly on an end
    // is a candidate on both sides of it.
    SCandidate belowLow, aboveLow, belowHigh, aboveHigh;
    bool bRising = false;
    bool bFalling = false;
    bool bHavePrevious = false;
    double fPreviousX = 0.0;
    GTracePointScan::VisitPlottedPoints(*pX, *pY, nReferenceTime,
                                        [&](const SRealPoint& point, uint64_t)
                                        {
                                            if (bHavePrevious)
                                            {
                                                // Rising and falling are collected over all plotted
                                                // points, since a turn outside the range also rules
                                                // out end points.
                                                bRising = bRising || point.x > fPreviousX;
                                                bFalling = bFalling || point.x < fPreviousX;
                                            }
                                            bHavePrevious = true;
                                            fPreviousX = point.x;
                                            if (point.x <= fLow)
                                                belowLow.Take(point, point.x >= belowLow.m_Point.x);
                                            if (point.x >= fLow)
                                                aboveLow.Take(point, point.x <= aboveLow.m_Point.x);
                                            if (point.x <= fHigh)
                                                belowHigh.Take(point, point.x >= belowHigh.m_Point.x);
                                            if (point.x >= fHigh)
                                                aboveHigh.Take(point, point.x <= aboveHigh.m_Point.x);
                                            if (fLow <= point.x && point.x <= fHigh)
                                                pPoints->push_back(point);
                                        });
    if (pRising != nullptr)
        *pRising = bRising;
    if (pFalling != nullptr)
        *pFalling = bFalling;
    // No end points when all x lie on one side of the range, when x does not change (both flags
    // false), or when it goes back and forth (both true). The points in range stay as appended.
    if (!aboveLow.m_bFound || !belowHigh.m_bFound || bRising == bFalling)
        return;

    const auto interpolated = [](const SRealPoint& p0, const SRealPoint& p1, double fX)
    {
        // Equal x means one point serves as both neighbours, or there is no slope to use;
        // returning p0 avoids a division by zero.
        if (p0.x == p1.x)
            return p0;
        return SRealPoint{fX, p0.y + (p1.y - p0.y) * (fX - p0.x) / (p1.x - p0.x)};
    };
    // With points (1, 10), (3, 30), (4, 40), (6, 60) and the range 2 to 5, the start is (2, 20)
    // and the end is (5, 50). If nothing lies below the low end, the nearest point inside stands
    // in for both neighbours, so the curve is not extended past its data.
    const SRealPoint start =
        interpolated(belowLow.m_bFound ? belowLow.m_Point : aboveLow.m_Point, aboveLow.m_Point, fLow);
    const SRealPoint end =
        interpolated(belowHigh.m_Point, aboveHigh.m_bFound ? aboveHigh.m_Point : belowHigh.m_Point, fHigh);
    // When x falls, the high end comes first in row order, so the two end points change places.
    pPoints->insert(pPoints->begin() + static_cast<std::ptrdiff_t>(nBase), bRising ? start : end);
    pPoints->push_back(bRising ? end : start);
}

bool GDataWorld::IsBaseNonDecreasing(uint64_t nXID) const
{
    // The column keeps the answer until its cells change.
    auto* pX = dynamic_cast<GColumn*>(GetStdObjectPtr(nXID));
    // The order that GetOrderedRange and AppendValidPointsInRangeOfOrderedBase depend on and do
    // not check themselves. Text columns are excluded because those methods read x as a stored
    // number.
    return pX != nullptr && !pX->IsTextColumn() && pX->IsSorted();
}

namespace
{
// The points of a pair whose base's valid numbers never fall, found by halving over the rows: the
// valid points in row order then never fall either, so that the rows of a range are one run between
// two searches and the rows nearest its ends lie beside them.
struct SOrderedPair
{
    // Holds plain pointers into the cells, so the columns must not gain, lose or move cells while
    // this object is in use.
    SOrderedPair(const GColumn& x, const GColumn& y, long nReferenceTime)
        : m_pX(x.GetCellVector().data()), m_pY(y.GetCellVector().data()),
          m_nRows(std::min(x.GetCellVector().size(), y.GetCellVector().size())), m_bYText(y.IsTextColumn()),
          m_fShift(GTracePointScan::TimeShift(x, nReferenceTime))
    {
    }
    bool Valid(uint64_t nRow) const
    {
        double fY = 0.0;
        return m_pX[nRow].IsValidNumber() && GTracePointScan::PlottedCell(m_pY[nRow], nRow, m_bYText, &fY);
    }
    SRealPoint Point(uint64_t nRow) const
    {
        // Meant for rows found valid beforehand: the results of the cell tests are not looked at
        // here.
        SRealPoint point{m_pX[nRow].m_fValue, 0.0};
        GTracePointScan::PlottedCell(m_pY[nRow], nRow, m_bYText, &point.y);
        point.x += m_fShift;
        return point;
    }
    // The first valid row at or after the row; m_nRows when none.
    uint64_t NextValid(uint64_t nRow) const
    {
        while (nRow < m_nRows && !Valid(nRow))
            ++nRow;
        return nRow;
    }
    // The last valid row before the row; kNoRow when none.
    uint64_t PreviousValid(uint64_t nRow) const
    {
        // The given row itself is not tested, so passing m_nRows starts at the last row, and
        // passing the end of a range gives the last row inside it.
        while (nRow > 0)
        {
            if (Valid(--nRow))
                return nRow;
        }
        return kNoRow;
    }
    // The first valid row whose x passes the test, which once passed stays passed along the rows.
    template <class TTest> uint64_t FirstValidWhere(TTest passes) const
    {
        // For x 1, invalid, 3, 5 and the test "at least 2", the middle moves from row 2 to 1 to 0.
        // Row 1 is judged by row 2, its next valid one; row 0 fails and sets nLow to 1. The
        // closing NextValid then steps over the invalid row to row 2.
        uint64_t nLow = 0;
        uint64_t nHigh = m_nRows;
        while (nLow < nHigh)
        {
            const uint64_t nMid = nLow + (nHigh - nLow) / 2;
            const uint64_t nValid = NextValid(nMid);
            // A failing row rules out everything up to itself. If the row passes, or no valid row
            // follows the middle, the answer can still lie before the middle, so only nHigh moves.
            if (nValid < m_nRows && !passes(Point(nValid).x))
                nLow = nValid + 1;
            else
                nHigh = nMid;
        }
        return NextValid(nLow);
    }
    uint64_t FirstAtLeast(double fX) const
    {
        return FirstValidWhere([fX](double x) { return x >= fX; });
    }
    uint64_t FirstAbove(double fX) const
    {
        return FirstValidWhere([fX](double x) { return x > fX; });
    }
    // The last valid row of the lowest x at or above the value (a later row of the same x replacing an
    // earlier one); kNoRow when none.
    uint64_t LastOfLowestAtLeast(double fX) const
    {
        // For x 1, 3, 3, 5 and the value 2, the first row at or above is 1. The first row above
        // its x of 3 is row 3, and the valid row before that is 2. Taking the later of equal rows
        // matches how the full scan settles ties.
        const uint64_t nFirst = FirstAtLeast(fX);
        return nFirst < m_nRows ? PreviousValid(FirstAbove(Point(nFirst).x)) : kNoRow;
    }

    const GCell* m_pX;
    const GCell* m_pY;
    uint64_t m_nRows;
    bool m_bYText;
    double m_fShift;
};
} // namespace

// Finds by halving what AppendValidPointsInRangeWithEndPoints finds by scanning, and describes it
// as a row range with optional end points instead of copying points. The x column must not fall.
// False means that a column is missing or an end is not finite; the range is then untouched.
bool GDataWorld::GetOrderedRange(uint64_t nXID, uint64_t nYID, double fLow, double fHigh, uint64_t nGraphID,
                                 SOrderedRange* pRange) const
{
    Assert(pRange != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pRange == nullptr || pX == nullptr || pY == nullptr || !(std::isfinite(fLow) && std::isfinite(fHigh)))
        return false;
    SOrderedRange& range = *pRange;
    range = SOrderedRange();
    range.m_nReferenceTime = GetEndPointReferenceTime(nGraphID);
    const SOrderedPair pair(*pX, *pY, range.m_nReferenceTime);
    const uint64_t nRows = pair.m_nRows;
    // The points within the ends are the valid rows from the first at or above the low end to the last
    // at or below the high end.
    const uint64_t nBegin = pair.FirstAtLeast(fLow);
    // One past the last row inside, so for x 1, 3, 4, 6 and the range 2 to 5 the rows run from 1
    // up to but not including 3.
    const uint64_t nEnd = pair.FirstAbove(fHigh);
    range.m_nBeginRow = nBegin;
    // With the ends given the wrong way round, the end row could lie before the begin row. The
    // larger of the two makes the range empty, so the difference of the rows cannot wrap.
    range.m_nEndRow = std::max(nBegin, nEnd);
    // Valid points that never fall rise when the first and the last differ.
    const uint64_t nFirstValid = pair.NextValid(0);
    // The first comparison has to stay in front: without a valid row, PreviousValid gives kNoRow,
    // which must not be used as an index.
    const bool bRising =
        nFirstValid < nRows && pair.Point(nFirstValid).x < pair.Point(pair.PreviousValid(nRows)).x;
    // The rows nearest each end from either side.
    const uint64_t nBelowLow = pair.PreviousValid(pair.FirstAbove(fLow));
    const uint64_t nAboveLow = pair.LastOfLowestAtLeast(fLow);
    const uint64_t nBelowHigh = pair.PreviousValid(nEnd);
    const uint64_t nAboveHigh = pair.LastOfLowestAtLeast(fHigh);
    // The same condition as in the scan, where rising and falling must differ; falling is ruled
    // out here by the order of the base.
    range.m_bEndPoints = nAboveLow != kNoRow && nBelowHigh != kNoRow && bRising;
    // End points can exist without a row inside. For points (1, 10) and (6, 60) and the range 2 to
    // 5 the row range is empty, yet the start is (2, 20) and the end is (5, 50).
    if (range.m_bEndPoints)
    {
        const auto interpolated = [](const SRealPoint& p0, const SRealPoint& p1, double fX)
        {
            if (p0.x == p1.x)
                return p0;
            return SRealPoint{fX, p0.y + (p1.y - p0.y) * (fX - p0.x) / (p1.x - p0.x)};
        };
        const SRealPoint aboveLow = pair.Point(nAboveLow);
        const SRealPoint belowHigh = pair.Point(nBelowHigh);
        // A missing neighbour outside the range is replaced by the one inside, so the end point
        // falls on real data and not beyond it.
        range.m_Start = interpolated(nBelowLow != kNoRow ? pair.Point(nBelowLow) : aboveLow, aboveLow, fLow);
        range.m_End =
            interpolated(belowHigh, nAboveHigh != kNoRow ? pair.Point(nAboveHigh) : belowHigh, fHigh);
        range.m_First = range.m_Start;
        range.m_Last = range.m_End;
        range.m_bAny = true;
    }
    else if (nBegin < nEnd)
    {
        // Reached for instance when all x are equal, or there is just one point. FirstAtLeast
        // gives a valid row, so it can be read directly; the last one is searched because invalid
        // rows may precede the end.
        range.m_First = pair.Point(nBegin);
        range.m_Last = pair.Point(pair.PreviousValid(nEnd));
        range.m_bAny = true;
    }
    return true;
}

// Works in two ways. Without pFound it appends the points of the range to pPoints. With pFound it
// appends nothing and reports just the first and the last point, in which case pFirst and pLast
// must be given too.
void GDataWorld::AppendValidPointsInRangeOfOrderedBase(std::vector<SRealPoint>* pPoints, uint64_t nXID,
                                                       uint64_t nYID, double fLow, double fHigh,
                                                       uint64_t nGraphID, SRealPoint* pFirst,
                                                       SRealPoint* pLast, bool* pFound) const
{
    Assert(pPoints != nullptr || pFound != nullptr, __func__, __LINE__);
    const GColumn* pX = ColumnByID(nXID);
    const GColumn* pY = ColumnByID(nYID);
    if (pFound != nullptr)
        *pFound = false;
    if ((pPoints == nullptr && pFound == nullptr) || pX == nullptr || pY == nullptr)
        return;
    SOrderedRange range;
    // Every point: nothing to halve.
    if (!GetOrderedRange(nXID, nYID, fLow, fHigh, nGraphID, &range))
    {
        std::vector<SRealPoint> vAll;
        // When only the first and last points are wanted, the scan fills a list of its own, so
        // that the caller's points stay unchanged.
        std::vector<SRealPoint>* pAll = pPoints != nullptr && pFound == nullptr ? pPoints : &vAll;
        const std::size_t nBase = pAll->size();
        AppendValidPointsInRangeWithEndPoints(pAll, nXID, nYID, fLow, fHigh, nGraphID);
        // Compares with the size before the call, because a list that already held points would
        // not show whether some were found.
        if (pFound != nullptr && pAll->size() > nBase)
        {
            *pFirst = (*pAll)[nBase];
            *pLast = pAll->back();
            *pFound = true;
        }
        return;
    }
    if (pFound != nullptr)
    {
        *pFirst = range.m_First;
        *pLast = range.m_Last;
        *pFound = range.m_bAny;
        return;
    }
    // Room for the rows of the range, some of which may not plot, and for the two end points.
    pPoints->reserve(pPoints->size() + (range.m_nEndRow - range.m_nBeginRow) + 2);
    if (range.m_bEndPoints)
        pPoints->push_back(range.m_Start);
    // The rows between the limits need no comparison of x; just those that do not plot are passed
    // over. As the base does not fall, start, rows and end can simply be pushed in this order.
    GTracePointScan::VisitPlottedPointsOfRows(
        *pX, *pY, range.m_nReferenceTime, range.m_nBeginRow, range.m_nEndRow,
        [pPoints](const SRealPoint& point, uint64_t) { pPoints->push_back(point); });
    if (range.m_bEndPoints)
        pPoints->push_back(range.m_End);
}

// Compares one row with the best so far and returns its signed distance from the target, positive
// when x lies above. The outputs change only when the row is strictly nearer, so of two equally
// near rows the one tested first stays. For target 10, a best of -3 and x 12, the distance 2 wins
// and becomes the new best.
double GDataWorld::TestIndexForClosestDataPoint(uint64_t nRow, double fX, double fY, double fTarget,
                                                double* pBest, long nReferenceTime, bool bReportShifted,
                                                const GColumn* pXColumn, SRealPoint* pPoint,
                                                uint64_t* pRow) const
{
    double fShifted = fX;
    if (nReferenceTime > 0 && pXColumn != nullptr && pXColumn->IsTimeOfDayDataType())
        fShifted += static_cast<double>(pXColumn->m_nStartTime - static_cast<int64_t>(nReferenceTime));
    const double fDistance = fShifted - fTarget;
    if (pBest != nullptr && std::fabs(fDistance) < std::fabs(*pBest))
    {
        *pBest = fDistance;
        // The distance uses the shifted x in both cases; the flag decides only which x the caller
        // gets back.
        if (pPoint != nullptr)
            *pPoint = SRealPoint{bReportShifted ? fShifted : fX, fY};
        if (pRow != nullptr)
            *pRow = nRow;
    }
    return fDistance;
}

bool GDataWorld::GetClosestDataPoint(const SStdIDPair* pTrace, double fTarget, SRealPoint* pPoint,
                                     uint64_t* pRow, long nReferenceTime, bool bReportShifted) const
{
    // Outputs are reset before the checks, so a caller that gets false does not see values from an
    // earlier call.
    if (pRow != nullptr)
        *pRow = kNoRow;
    if (pPoint != nullptr)
        *pPoint = SRealPoint{0.0, 0.0};
    if (pTrace == nullptr)
        return false;
    // In a trace pair the old ID names the x column and the new ID the y column.
    auto* pX = dynamic_cast<GColumn*>(GetDeepChildPtrByID(pTrace->m_nOldID));
    const auto* pY = dynamic_cast<const GColumn*>(GetDeepChildPtrByID(pTrace->m_nNewID));
    if (pX == nullptr || pY == nullptr || pX->GetNumCells() == 0 || pY->GetNumCells() == 0)
        return false;
    const uint64_t nRows = std::min(pX->GetNumCells(), pY->GetNumCells());
    const auto usable = [&](uint64_t nRow)
    { return pX->IsCellMeaningfulValueOrText(nRow) && pY->IsCellMeaningfulValueOrText(nRow); };
    // Starts at the largest distance, so that the first row tested replaces it.
    double fBest = GUtils::kRealMax;
    const auto test = [&](uint64_t nRow)
    {
        double fX = 0.0;
        double fY = 0.0;
        pX->GetMeaningfulValueOrTextCellValue(nRow, &fX);
        pY->GetMeaningfulValueOrTextCellValue(nRow, &fY);
        return TestIndexForClosestDataPoint(nRow, fX, fY, fTarget, &fBest, nReferenceTime, bReportShifted, pX,
                                            pPoint, pRow);
    };
    const auto onTarget = [](double fDistance) { return GUtils::IsRealNumbersEqual(fDistance, 0.0); };

    // Without an order each usable row has to be tested. A row on the target ends the search at
    // once; otherwise the result tells whether there was a usable row at all.
    if (!pX->IsSorted())
    {
        bool bTested = false;
        for (uint64_t nRow = 0; nRow < nRows; ++nRow)
        {
            if (!usable(nRow))
                continue;
            bTested = true;
            if (onTarget(test(nRow)))
                return true;
        }
        return bTested;
    }

    // Halving between the first and the last usable rows.
    uint64_t nLow = 0;
    while (nLow < nRows && !usable(nLow))
        ++nLow;
    if (nLow == nRows)
        return false;
    uint64_t nHigh = nRows - 1;
    // Needs no lower limit, since the row nLow is known to be usable and stops the search.
    while (!usable(nHigh))
        --nHigh;
    // Both ends are tested first, so that a target outside the data gets the nearer end as its
    // answer.
    test(nLow);
    test(nHigh);
    for (;;)
    {
        // For x 1, 3, 4, 6 and target 4.4 the ends give -3.4 and 1.6. The middle row 1 gives -1.4
        // and becomes nLow, then row 2 gives -0.4. No row is left between 2 and 3, so the search
        // ends with row 2.
        const uint64_t nMid = nLow + (nHigh - nLow) / 2;
        uint64_t nTry = nLow;
        bool bFound = false;
        // Looks for a usable row from the middle downwards, then upwards, strictly between the
        // bounds. So both bounds stay usable rows, and the interval shrinks each time one is
        // found.
        for (uint64_t nRow = nMid; nRow > nLow && !bFound; --nRow)
        {
            if (usable(nRow))
                nTry = nRow, bFound = true;
        }
        for (uint64_t nRow = nMid + 1; nRow < nHigh && !bFound; ++nRow)
        {
            if (usable(nRow))
                nTry = nRow, bFound = true;
        }
        const double fDistance = test(nTry);
        if (onTarget(fDistance))
            return true;
        if (nHigh - nLow <= 1 || !bFound)
        {
            test(nHigh);
            return true;
        }
        // A positive distance means the row lies above the target, so nearer rows can only come
        // before it.
        if (fDistance > 0.0)
            nHigh = nTry;
        else
            nLow = nTry;
    }
}

// Gives the smallest and largest plotted x and y over the traces, with x of each result as the
// minimum and y as the maximum. Three routes lead there: a plain one, one that can ignore error
// values, and one with stacking or errors. If no point is found, the result is false and the
// ranges hold the starting values, with the minimum above the maximum.
bool GDataWorld::GetValidColumnMinMax(const std::vector<SStdIDPair>& vTraces, SRealPoint* pXRange,
                                      SRealPoint* pYRange, bool bXErrors, bool bYErrors, bool bStack,
                                      uint64_t nGraphID) const
{
    SRealPoint xRange{GUtils::kRealMax, -GUtils::kRealMax};
    SRealPoint yRange{GUtils::kRealMax, -GUtils::kRealMax};
    GPageServices& pages = GPageServices::Get();
    bool bBaseLog = false;
    bool bLeftLog = false;
    bool bRightLog = false;
    // Without a two-dimensional graph no axis is logarithmic.
    pages.GetLogAxes(nGraphID, &bBaseLog, &bLeftLog, &bRightLog);
    // Shared by the traces, so each one is stacked on those before it. Points stack only when
    // their x values are exactly equal.
    std::map<double, double> stackedSums;
    bool bSeen = false;
    for (const SStdIDPair& trace : vTraces)
    {
        auto* pX = dynamic_cast<GColumn*>(GetStdObjectPtr(trace.m_nOldID));
        auto* pY = dynamic_cast<GColumn*>(GetStdObjectPtr(trace.m_nNewID));
        if (pX == nullptr || pY == nullptr)
            continue;
        GColumn* pXErrors = GetColumn(pX->m_nErrorColumnID);
        GColumn* pYErrors = GetColumn(pY->m_nErrorColumnID);
        // Decided per trace, because traces on the left and the right axis can appear in one call.
        const bool bLogY = ((bLeftLog && pages.IsLeftYAxisTraceID(nGraphID, trace.m_nNewID)) ||
                            (bRightLog && pages.IsRightYAxisTraceID(nGraphID, trace.m_nNewID)));
        if (!bXErrors && !bYErrors && !bStack)
        {
            // The plain range, the common case of an autoscale while collecting: minima and maxima only.
            SRealPoint x{GUtils::kRealMax, -GUtils::kRealMax};
            SRealPoint y = x;
            SRealPoint first;
            bool bAny = false;
            m_nTraceRowsRead +=
                VisitValidPoints(trace.m_nOldID, trace.m_nNewID, 0, nGraphID,
                                 [&](const SRealPoint& point, uint64_t)
                                 {
                                     // Keeps the first point in row order, not the smallest one,
                                     // as the decade below is measured from it.
                                     if (!bAny)
                                         first = point;
                                     x = SRealPoint{std::min(x.x, point.x), std::max(x.y, point.x)};
                                     y = SRealPoint{std::min(y.x, point.y), std::max(y.y, point.y)};
                                     bAny = true;
                                 });
            if (!bAny)
                continue;
            // A first point on a log axis spans a decade, as the general case below gives it.
            if (!bSeen)
            {
                // With a first x of 2 and a largest x of 5, the upper limit becomes 20. This
                // applies only to the first trace that has points; later ones merely widen the
                // range.
                if (bBaseLog)
                    x.y = std::max(x.y, 10.0 * first.x);
                if (bLogY)
                    y.y = std::max(y.y, 10.0 * first.y);
                xRange = x;
                yRange = y;
            }
            else
            {
                xRange = SRealPoint{std::min(xRange.x, x.x), std::max(xRange.y, x.y)};
                yRange = SRealPoint{std::min(yRange.x, y.x), std::max(yRange.y, y.y)};
            }
            bSeen = true;
            continue;
        }
        // The ranges widened by a point and its error values; the first point of all sets them.
        const bool bXLog = bBaseLog;
        // For the first point with x 2 and error 0.5, a linear axis gets 1.5 to 2.5, and a
        // logarithmic one gets 1.5 to 15. Later points only widen the range by value minus and
        // plus error.
        const auto Widen = [bXLog, bLogY](double& x0, double& x1, double& y0, double& y1, bool bFirst,
                                          double fX, double fY, double fEX, double fEY)
        {
            if (bFirst)
            {
                x0 = fX - fEX;
                x1 = bXLog ? 10.0 * x0 : fX + fEX;
                y0 = fY - fEY;
                y1 = bLogY ? 10.0 * y0 : fY + fEY;
                return;
            }
            x0 = std::min(x0, fX - fEX);
            x1 = std::max(x1, fX + fEX);
            y0 = std::min(y0, fY - fEY);
            y1 = std::max(y1, fY + fEY);
        };
        // A column without error calculations gives 0 for every row: without stacking the rows then ask
        // nothing of the columns, and the pass keeps its ranges in plain locals, which the compiler holds
        // in registers. Plotted points are finite, so a NaN minimum marks ranges no point has set yet.
        if (!bStack && !(bXErrors && pX->m_bUseErrorCalculations) &&
            !(bYErrors && pY->m_bUseErrorCalculations))
        {
            // If an earlier trace has set the ranges, they are continued from here; otherwise the
            // NaN makes the first point set all four limits.
            double x0 = bSeen ? xRange.x : std::numeric_limits<double>::quiet_NaN();
            double x1 = xRange.y;
            double y0 = yRange.x;
            double y1 = yRange.y;
            m_nTraceRowsRead +=
                VisitValidPoints(trace.m_nOldID, trace.m_nNewID, 0, nGraphID,
                                 [&](const SRealPoint& point, uint64_t)
                                 { Widen(x0, x1, y0, y1, std::isnan(x0), point.x, point.y, 0.0, 0.0); });
            // Still NaN when neither this trace nor an earlier one had a point, and then the
            // ranges keep their starting values.
            if (!std::isnan(x0))
            {
                xRange = SRealPoint{x0, x1};
                yRange = SRealPoint{y0, y1};
                bSeen = true;
            }
            continue;
        }
        // Visited in place: an autoscale of a long run copies none of its points.
        m_nTraceRowsRead += VisitValidPoints(
            trace.m_nOldID, trace.m_nNewID, 0, nGraphID,
            [&](const SRealPoint& point, uint64_t nRow)
            {
                const double fX = point.x;
                double fY = point.y;
                if (bStack)
                {
                    // A new x starts at 0. With y 3 in the first trace and 4 in the second at the
                    // same x, the sums are 3 and then 7, and the sum is what widens the y range.
                    auto [it, bNew] = stackedSums.try_emplace(fX, 0.0);
                    fY += it->second;
                    it->second = fY;
                }
                // Error values are asked for by row, which is why the visit passes the row along
                // with the point. They extend around the stacked sum, not around the single y.
                const double fEX = bXErrors ? pX->GetCalculatedErrorValue(nRow, pXErrors) : 0.0;
                const double fEY = bYErrors ? pY->GetCalculatedErrorValue(nRow, pYErrors) : 0.0;
                Widen(xRange.x, xRange.y, yRange.x, yRange.y, !bSeen, fX, fY, fEX, fEY);
                bSeen = true;
            });
    }
    // Written even when no point was found, so callers need the return value to know whether the
    // ranges mean anything.
    if (pXRange != nullptr)
        *pXRange = xRange;
    if (pYRange != nullptr)
        *pYRange = yRange;
    return bSeen;
}
