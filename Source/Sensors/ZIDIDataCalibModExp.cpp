/*
 * Puts the raw value in the exponent's denominator, so 0 must be returned early; for large raw
 * values the result approaches K0.
 */
#include "Sensors/ZIDIDataCalibModExp.h"

#include <cmath>

double ZIDIDataCalibModExp::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibModExp", __func__) ||
        !std::isfinite(fRaw) || fRaw == 0.0)
        return fRaw;
    return Reversed(K(0) * std::exp(K(1) / fRaw), bReverse);
}

uint64_t ZIDIDataCalibModExp::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MODEXP");
}
