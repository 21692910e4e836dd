#include "GraphHelpers/GCPeakRowSums.h"

#include "Data/GCell.h"
#include "Data/GColumn.h"
#include "Data/GTracePointScan.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TALLYSCOPE_WIDE_PEAK_SUMS 1
#include <immintrin.h>
#endif

// The sums are kept out of line, as the passes below: inlined into a caller that goes on to call
// functions, they would live in memory instead of registers and a pass would run at half its speed.
[[gnu::noinline]] SGCPeakSums SumGCPeakPoints(const SRealPoint* pPoints, std::size_t n, SGCPeakSums sums)
{
    if (n == 0)
        return sums;
    sums.Take(pPoints[0].x, pPoints[0].y);
    for (std::size_t i = 1; i < n; ++i)
        sums.TakeNext(pPoints[i].x, pPoints[i].y);
    return sums;
}

[[gnu::noinline]] SGCPeakSums SumGCPeakRowsOneByOne(const GColumn& base, const GColumn& trace,
                                                    long nReferenceTime, uint64_t nBegin, uint64_t nEnd,
                                                    SRealPoint* pOut, SGCPeakSums sums)
{
    std::size_t n = 0;
    GTracePointScan::VisitPlottedPointsOfRows(base, trace, nReferenceTime, nBegin, nEnd,
                                              [&](const SRealPoint& q, uint64_t)
                                              {
                                                  pOut[n++] = q;
                                                  sums.TakeNext(q.x, q.y);
                                              });
    return sums;
}

#ifndef TALLYSCOPE_WIDE_PEAK_SUMS

SGCPeakSums SumGCPeakRows(const GColumn& base, const GColumn& trace, long nReferenceTime, uint64_t nBegin,
                          uint64_t nEnd, SRealPoint* pOut, SGCPeakSums sums)
{
    return SumGCPeakRowsOneByOne(base, trace, nReferenceTime, nBegin, nEnd, pOut, sums);
}

#else

namespace
{
static_assert(sizeof(GCell) == 2 * sizeof(double), "a cell is its value and its word");

// The rows of two number columns a row at a time, as VisitPlottedPointsOfRows takes them.
[[gnu::noinline]] SGCPeakSums NumberRows(const GCell* pX, const GCell* pY, uint64_t nBegin, uint64_t nEnd,
                                         double fShift, SRealPoint* pOut, SGCPeakSums sums)
{
    std::size_t n = 0;
    for (uint64_t nRow = nBegin; nRow < nEnd; ++nRow)
    {
        if (!(int{pX[nRow].IsValidNumber()} & int{pY[nRow].IsValidNumber()}))
            continue;
        SRealPoint q{pX[nRow].m_fValue, pY[nRow].m_fValue};
        q.x += fShift;
        pOut[n++] = q;
        sums.TakeNext(q.x, q.y);
    }
    return sums;
}

// Four rows at a time over nQuads fours of rows, the row before them the previous point taken. Each
// lane does what TakeNext does for its row, and the steps are added into the sums one by one in row
// order, so that every bit is the row-by-row pass's. The cells are not tested on the way: the block is
// checked once at its end, and false (the sums as they were) when a cell is not a written number or a
// sum is not finite, which a row that does not plot makes so; the caller then takes the block a row at
// a time. The lanes hold the rows of each four in the order 0, 2, 1, 3, which the loads give without
// crossing the register's halves.
[[gnu::target("avx"), gnu::noinline]] bool NumberQuads(const GCell* pX, const GCell* pY, uint64_t nQuads,
                                                       double fShift, SRealPoint* pOut, SGCPeakSums* pSums)
{
    const __m256d shift = _mm256_set1_pd(fShift);
    const __m256d slope = _mm256_set1_pd(pSums->m_fSlope);
    const __m256d intercept = _mm256_set1_pd(pSums->m_fIntercept);
    const __m256d half = _mm256_set1_pd(0.5);
    __m128d sums = _mm_set_pd(pSums->m_fBaseline, pSums->m_fTotal);
    __m256d checks = _mm256_setzero_pd();
    // Each lane's highest y above the sums' and the first row that has it (-1: none).
    __m256d highest = _mm256_set1_pd(pSums->m_fHighY);
    __m256d highestRow = _mm256_set1_pd(-1.0);
    __m256d rows = _mm256_set_pd(3.0, 1.0, 2.0, 0.0);
    const __m256d four = _mm256_set1_pd(4.0);
    uintptr_t nMarks = 0;
    const GCell* pXCells = pX;
    const GCell* pYCells = pY;
    SRealPoint* pPoint = pOut;
    for (uint64_t j = 0; j < nQuads; ++j, pXCells += 4, pYCells += 4, pPoint += 4)
    {
        nMarks |= pXCells[0].NumberTagMarks() | pXCells[1].NumberTagMarks() | pXCells[2].NumberTagMarks() |
                  pXCells[3].NumberTagMarks() | pYCells[0].NumberTagMarks() | pYCells[1].NumberTagMarks() |
                  pYCells[2].NumberTagMarks() | pYCells[3].NumberTagMarks();
        // Two cells a load: the values of rows 0, 2, 1, 3, and those of the rows before them.
        const __m256d x = _mm256_add_pd(
            _mm256_unpacklo_pd(_mm256_loadu_pd(&pXCells[0].m_fValue), _mm256_loadu_pd(&pXCells[2].m_fValue)),
            shift);
        const __m256d y =
            _mm256_unpacklo_pd(_mm256_loadu_pd(&pYCells[0].m_fValue), _mm256_loadu_pd(&pYCells[2].m_fValue));
        const __m256d px = _mm256_add_pd(
            _mm256_unpacklo_pd(_mm256_loadu_pd(&pXCells[-1].m_fValue), _mm256_loadu_pd(&pXCells[1].m_fValue)),
            shift);
        const __m256d py =
            _mm256_unpacklo_pd(_mm256_loadu_pd(&pYCells[-1].m_fValue), _mm256_loadu_pd(&pYCells[1].m_fValue));
        _mm256_storeu_pd(&pPoint[0].x, _mm256_unpacklo_pd(x, y));
        _mm256_storeu_pd(&pPoint[2].x, _mm256_unpackhi_pd(x, y));
        const __m256d line = _mm256_add_pd(_mm256_mul_pd(slope, x), intercept);
        const __m256d previousLine = _mm256_add_pd(_mm256_mul_pd(slope, px), intercept);
        const __m256d dx = _mm256_sub_pd(x, px);
        const __m256d step = _mm256_cmp_pd(x, px, _CMP_NEQ_UQ);
        // Not finite when a value of the row or of the one before is not.
        const __m256d trapezoid = _mm256_mul_pd(dx, _mm256_add_pd(py, y));
        checks = _mm256_add_pd(checks, trapezoid);
        const __m256d total = _mm256_and_pd(_mm256_mul_pd(trapezoid, half), step);
        const __m256d baseline =
            _mm256_and_pd(_mm256_mul_pd(_mm256_mul_pd(dx, _mm256_add_pd(line, previousLine)), half), step);
        // Rows 0 and 1, then 2 and 3, each as (total, baseline).
        const __m256d first = _mm256_unpacklo_pd(total, baseline);
        const __m256d second = _mm256_unpackhi_pd(total, baseline);
        sums = _mm_add_pd(sums, _mm256_castpd256_pd128(first));
        sums = _mm_add_pd(sums, _mm256_extractf128_pd(first, 1));
        sums = _mm_add_pd(sums, _mm256_castpd256_pd128(second));
        sums = _mm_add_pd(sums, _mm256_extractf128_pd(second, 1));
        const __m256d higher = _mm256_cmp_pd(y, highest, _CMP_GT_OQ);
        highest = _mm256_max_pd(y, highest);
        highestRow = _mm256_or_pd(_mm256_and_pd(higher, rows), _mm256_andnot_pd(higher, highestRow));
        rows = _mm256_add_pd(rows, four);
    }
    const __m256d zero = _mm256_setzero_pd();
    if (!GCell::AreNumberTags(nMarks) ||
        _mm256_movemask_pd(_mm256_cmp_pd(_mm256_sub_pd(checks, checks), zero, _CMP_EQ_OQ)) != 0xF)
        return false;
    SGCPeakSums& s = *pSums;
    s.m_fTotal = _mm_cvtsd_f64(sums);
    s.m_fBaseline = _mm_cvtsd_f64(_mm_unpackhi_pd(sums, sums));
    const std::size_t nPoints = static_cast<std::size_t>(nQuads) * 4;
    s.m_nPoints += nPoints;
    const SRealPoint& last = pOut[nPoints - 1];
    s.m_fPreviousX = last.x;
    s.m_fPreviousY = last.y;
    s.m_fPreviousLine = s.m_fSlope * last.x + s.m_fIntercept;
    // The first of the highest in row order: the lanes' highest, the earliest row of equal ones.
    alignas(32) double aHighest[4];
    alignas(32) double aRow[4];
    _mm256_store_pd(aHighest, highest);
    _mm256_store_pd(aRow, highestRow);
    double fHigh = s.m_fHighY;
    double fRow = -1.0;
    for (int nLane = 0; nLane < 4; ++nLane)
    {
        if (aRow[nLane] >= 0 && (aHighest[nLane] > fHigh || (aHighest[nLane] == fHigh && aRow[nLane] < fRow)))
        {
            fHigh = aHighest[nLane];
            fRow = aRow[nLane];
        }
    }
    if (fRow >= 0)
    {
        const SRealPoint& high = pOut[static_cast<std::size_t>(fRow)];
        s.m_fHighX = high.x;
        s.m_fHighY = high.y;
    }
    return true;
}

// The wide pass needs the processor's 256-bit instructions, and a cell's value at its start.
bool WidePass()
{
    static const bool s_bWide = []
    {
        __builtin_cpu_init();
        const GCell cell;
        return __builtin_cpu_supports("avx") &&
               static_cast<const void*>(&cell.m_fValue) == static_cast<const void*>(&cell);
    }();
    return s_bWide;
}

// Rows a block takes: its cells stay in the first-level cache for a block taken again a row at a time.
constexpr uint64_t kBlockRows = 256;
} // namespace

SGCPeakSums SumGCPeakRows(const GColumn& base, const GColumn& trace, long nReferenceTime, uint64_t nBegin,
                          uint64_t nEnd, SRealPoint* pOut, SGCPeakSums sums)
{
    if (!WidePass() || base.IsTextColumn() || trace.IsTextColumn())
        return SumGCPeakRowsOneByOne(base, trace, nReferenceTime, nBegin, nEnd, pOut, sums);
    const std::vector<GCell>& vX = base.GetCellVector();
    const std::vector<GCell>& vY = trace.GetCellVector();
    const uint64_t nRows = std::min<uint64_t>(nEnd, std::min(vX.size(), vY.size()));
    const GCell* pX = vX.data();
    const GCell* pY = vY.data();
    const double fShift = GTracePointScan::TimeShift(base, nReferenceTime);
    SRealPoint* pNext = pOut;
    uint64_t nRow = nBegin;
    while (nRow < nRows)
    {
        const std::size_t nBefore = sums.m_nPoints;
        // Four at a time only after a row this pass took, whose point is the one before.
        const bool bAfterTaken = nRow > nBegin && pX[nRow - 1].IsValidNumber() && pY[nRow - 1].IsValidNumber();
        const uint64_t nQuads = std::min(kBlockRows, nRows - nRow) / 4;
        uint64_t nRowsDone = std::min<uint64_t>(4, nRows - nRow);
        if (bAfterTaken && nQuads > 0)
        {
            nRowsDone = nQuads * 4;
            if (!NumberQuads(pX + nRow, pY + nRow, nQuads, fShift, pNext, &sums))
                sums = NumberRows(pX, pY, nRow, nRow + nRowsDone, fShift, pNext, sums);
        }
        else
            sums = NumberRows(pX, pY, nRow, nRow + nRowsDone, fShift, pNext, sums);
        pNext += sums.m_nPoints - nBefore;
        nRow += nRowsDone;
    }
    return sums;
}

#endif
