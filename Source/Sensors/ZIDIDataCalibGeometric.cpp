/*
 * Raises the raw value to a power that itself grows with it: for K0 = 2 and K1 = 1, raw 3 gives 2
 * * 27 = 54.
 */
#include "Sensors/ZIDIDataCalibGeometric.h"

#include <cmath>

double ZIDIDataCalibGeometric::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibGeometric", __func__) ||
        !std::isfinite(fRaw))
        return fRaw;
    return Reversed(K(0) * std::pow(fRaw, K(1) * fRaw), bReverse);
}

uint64_t ZIDIDataCalibGeometric::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_GEOMETRIC");
}
