/*
 * Evaluates K0 x^K1 and fits it exactly through two points. ValidateCalibrationPoints gives the
 * error text for unusable points, while CalibrateToPoints makes its own checks and so does not
 * depend on that call having come first.
 */
#include "Sensors/ZIDIDataCalibPower.h"

#include <cmath>

double ZIDIDataCalibPower::CalibrateData(double fRaw, bool, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibPower", __func__) || !std::isfinite(fRaw))
        return fRaw;
    // A negative reading gives NaN unless K1 is a whole number.
    return K(0) * std::pow(fRaw, K(1));
}

uint64_t ZIDIDataCalibPower::GetParamLabelID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_POWER_LABEL1");
}

uint64_t ZIDIDataCalibPower::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_POWER");
}

cppstring ZIDIDataCalibPower::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints)
{
    return ValidateNonZeroPoints(vPoints, vPoints.size() == GetNumberOfCoefficients(kEquationPower));
}

int64_t ZIDIDataCalibPower::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring&)
{
    if (pPoints == nullptr || pPoints->size() != 2)
        return -1;
    const double x0 = (*pPoints)[0].m_fRawValue, y0 = (*pPoints)[0].m_fKnownValue;
    const double x1 = (*pPoints)[1].m_fRawValue, y1 = (*pPoints)[1].m_fKnownValue;
    // Both ratios go through a logarithm, and the second one is a divisor.
    if (x0 == 0.0 || y0 == 0.0 || !(x1 / x0 > 0.0) || !(y1 / y0 > 0.0) || x1 == x0)
        return -1;
    // The ratio of the two equations cancels K0: the points (2, 12) and (4, 48) give K1 = ln 4 /
    // ln 2 = 2, then K0 = 12 / 2^2 = 3.
    const double fK1 = std::log(y1 / y0) / std::log(x1 / x0);
    const double fScale = std::pow(x0, fK1);
    if (fScale == 0.0)
        return -1;
    return AcceptTwoPointFit(y0 / fScale, fK1, *pPoints, L"RMSE on ZIDIDataCalibPower::CalibrateToPoints: ");
}
