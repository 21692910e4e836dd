/*
 * Applies a logarithmic equation and fits it to two points, which lie on a straight line once ln x
 * replaces x.
 */
#include "Sensors/ZIDIDataCalibLog.h"

#include <cmath>

double ZIDIDataCalibLog::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibLog", __func__) || !std::isfinite(fRaw))
        return fRaw;
    return Reversed(K(0) + K(1) * std::log(fRaw), bReverse);
}

uint64_t ZIDIDataCalibLog::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_LOG");
}

int64_t ZIDIDataCalibLog::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring&)
{
    if (pPoints == nullptr || pPoints->size() != 2)
        return -1;
    const double x0 = (*pPoints)[0].m_fRawValue, y0 = (*pPoints)[0].m_fKnownValue;
    const double x1 = (*pPoints)[1].m_fRawValue, y1 = (*pPoints)[1].m_fKnownValue;
    // Written as negated comparisons so that NaN is refused too.
    if (!(x0 > 0.0) || !(x1 > 0.0))
        return -1;
    // Points (1, 5) and (e, 7) give a run of 1, K1 = 2 and K0 = 5. Equal raw values give 0 and are
    // refused before the division.
    const double fRun = std::log(x1) - std::log(x0);
    if (fRun == 0.0)
        return -1;
    const double fK1 = (y1 - y0) / fRun;
    return AcceptTwoPointFit(y0 - fK1 * std::log(x0), fK1, *pPoints,
                             L"RMSE on ZIDIDataCalibLog::CalibrateToPoints: ");
}
