/*
 * Evaluates the reciprocal of a scaled logarithm: K2 x = 1 makes the divisor 0 and the quotient
 * infinite, and a negative K2 x gives NaN.
 */
#include "Sensors/ZIDIDataCalibReciprocalLog.h"

#include <cmath>

double ZIDIDataCalibReciprocalLog::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(3, L"bad coeffecient size in ZIDIDataCalibReciprocalLog", __func__) ||
        !std::isfinite(fRaw))
        return fRaw;
    return Reversed(1.0 / (K(0) * K(1) * std::log(K(2) * fRaw)), bReverse);
}

uint64_t ZIDIDataCalibReciprocalLog::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_RECIPROCALLOG");
}
