#pragma once

#include "Base/SRealPoint.h"

#include <cstddef>
#include <cstdint>

class GColumn;

// The running sums of a chromatogram peak's points in their order: the trace's trapezoid area, the
// baseline's under the same steps, and the highest point (the first of equal ones).
struct SGCPeakSums
{
    double m_fSlope = 0.0;
    double m_fIntercept = 0.0;
    double m_fTotal = 0.0;
    double m_fBaseline = 0.0;
    double m_fHighX = 0.0;
    double m_fHighY = 0.0;
    double m_fPreviousX = 0.0;
    double m_fPreviousY = 0.0;
    // The baseline at the previous x: the same sum of the same products as at that step, so carrying it
    // changes no bit.
    double m_fPreviousLine = 0.0;
    std::size_t m_nPoints = 0;

    void Take(double qx, double qy)
    {
        if (m_nPoints == 0)
        {
            m_nPoints = 1;
            m_fHighX = m_fPreviousX = qx;
            m_fHighY = m_fPreviousY = qy;
            m_fPreviousLine = m_fSlope * qx + m_fIntercept;
            return;
        }
        TakeNext(qx, qy);
    }
    // Take for a point after the first.
    void TakeNext(double qx, double qy)
    {
        ++m_nPoints;
        const double px = m_fPreviousX;
        const double py = m_fPreviousY;
        const double fLine = m_fSlope * qx + m_fIntercept;
        // Equal x values add nothing: adding 0 leaves a sum as it is, since a sum from +0 is never -0.
        const bool bStep = !(qx == px);
        m_fTotal += bStep ? (qx - px) * (py + qy) * 0.5 : 0.0;
        m_fBaseline += bStep ? (qx - px) * (fLine + m_fPreviousLine) * 0.5 : 0.0;
        const bool bHigher = qy > m_fHighY;
        m_fHighX = bHigher ? qx : m_fHighX;
        m_fHighY = bHigher ? qy : m_fHighY;
        m_fPreviousX = qx;
        m_fPreviousY = qy;
        m_fPreviousLine = fLine;
    }
};

// The sums over points already gathered.
SGCPeakSums SumGCPeakPoints(const SRealPoint* pPoints, std::size_t n, SGCPeakSums sums);

// The sums over the plotted points of the pair's rows [nBegin, nEnd), taken after the points the sums
// hold already, each point also written out in order (room for a point per row, past the points taken
// written over as scratch): the points are read from the cells once. Rows of numbers go four at a time where the processor can, giving the sums and
// points of the row-by-row pass bit for bit.
SGCPeakSums SumGCPeakRows(const GColumn& base, const GColumn& trace, long nReferenceTime, uint64_t nBegin,
                          uint64_t nEnd, SRealPoint* pOut, SGCPeakSums sums);

// The same a row at a time.
SGCPeakSums SumGCPeakRowsOneByOne(const GColumn& base, const GColumn& trace, long nReferenceTime,
                                  uint64_t nBegin, uint64_t nEnd, SRealPoint* pOut, SGCPeakSums sums);
