/*
 * Evaluates K0 K1^x for a reading and solves the same equation for K0 and K1 from exactly two
 * points. The fit hands its result to AcceptTwoPointFit, which stores the coefficients and then
 * calls CalibrateData to trace the residuals.
 */
#include "Sensors/ZIDIDataCalibModPower.h"

#include <cmath>

double ZIDIDataCalibModPower::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibModPower", __func__) ||
        !std::isfinite(fRaw))
        return fRaw;
    return Reversed(K(0) * std::pow(K(1), fRaw), bReverse);
}

bool ZIDIDataCalibModPower::IsZeroCoefficientValueOK(uint64_t)
{
    return false;
}

uint64_t ZIDIDataCalibModPower::GetParamLabelID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MODPOWER_LABEL1");
}

uint64_t ZIDIDataCalibModPower::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MODPOWER");
}

cppstring ZIDIDataCalibModPower::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints)
{
    return ValidateNonZeroPoints(vPoints, vPoints.size() == 2);
}

int64_t ZIDIDataCalibModPower::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring&)
{
    if (pPoints == nullptr || pPoints->size() != 2)
        return -1;
    const double x0 = (*pPoints)[0].m_fRawValue, y0 = (*pPoints)[0].m_fKnownValue;
    const double x1 = (*pPoints)[1].m_fRawValue, y1 = (*pPoints)[1].m_fKnownValue;
    // The negated comparison refuses a NaN ratio as well as a zero or negative one, which the
    // logarithm cannot take.
    if (y0 == 0.0 || !(y1 / y0 > 0.0) || x1 == x0)
        return -1;
    // Dividing one point's equation by the other's cancels K0: the points (1, 6) and (3, 24) give
    // K1 = 4^(1/2) = 2, then K0 = 6 / 2^1 = 3.
    const double fK1 = std::exp(std::log(y1 / y0) / (x1 - x0));
    const double fScale = std::pow(fK1, x0);
    if (fScale == 0.0)
        return -1;
    return AcceptTwoPointFit(y0 / fScale, fK1, *pPoints,
                             L"RMSE on ZIDIDataCalibModPower::CalibrateToPoints: ");
}
