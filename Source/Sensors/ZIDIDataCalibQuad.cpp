/*
 * Evaluates a second-degree polynomial for finite readings: coefficients 1, 2, 3 and a reading of
 * 2 give 1 + 4 + 12 = 17 before reversal.
 */
#include "Sensors/ZIDIDataCalibQuad.h"

#include <cmath>

double ZIDIDataCalibQuad::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(3, L"bad coeffecient size in ZIDIDataCalibQuad", __func__) || !std::isfinite(fRaw))
        return fRaw;
    return Reversed(K(0) + K(1) * fRaw + K(2) * fRaw * fRaw, bReverse);
}

uint64_t ZIDIDataCalibQuad::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_QUAD");
}
