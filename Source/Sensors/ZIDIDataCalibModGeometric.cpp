/*
 * Divides the exponent by the raw value, hence the early return for 0: K0 = 3, K1 = 4 and raw 2
 * give 3 * 2^2 = 12.
 */
#include "Sensors/ZIDIDataCalibModGeometric.h"

#include <cmath>

double ZIDIDataCalibModGeometric::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibModGepmetric", __func__) ||
        !std::isfinite(fRaw) || fRaw == 0.0)
        return fRaw;
    return Reversed(K(0) * std::pow(fRaw, K(1) / fRaw), bReverse);
}

uint64_t ZIDIDataCalibModGeometric::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MODGEOMETRIC");
}
