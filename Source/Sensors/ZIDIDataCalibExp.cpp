/*
 * Applies an exponential to the raw value; too few coefficients or a raw value that is not finite
 * return it unreversed.
 */
#include "Sensors/ZIDIDataCalibExp.h"

#include <cmath>

double ZIDIDataCalibExp::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, L"bad coeefecient size in ZIDIDataCalibExp", __func__) || !std::isfinite(fRaw))
        return fRaw;
    return Reversed(K(0) * std::exp(K(1) * fRaw), bReverse);
}

uint64_t ZIDIDataCalibExp::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_EXP");
}
