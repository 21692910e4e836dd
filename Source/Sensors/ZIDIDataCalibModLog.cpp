/*
 * Puts a reading through the logarithm of its reciprocal; a negative reading comes out as NaN,
 * since just 0 and non-finite values skip the logarithm.
 */
#include "Sensors/ZIDIDataCalibModLog.h"

#include <cmath>

double ZIDIDataCalibModLog::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeffecient size in ZIDIDataCalibModLog", __func__) ||
        !std::isfinite(fRaw) || fRaw == 0.0)
        return fRaw;
    return Reversed(K(0) + K(1) * std::log(1.0 / fRaw), bReverse);
}

uint64_t ZIDIDataCalibModLog::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_MODLOG");
}
