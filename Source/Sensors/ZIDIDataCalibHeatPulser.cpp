/*
 * Needs no coefficients in either direction, so the record is never consulted; a raw value that is
 * not finite skips the reversal.
 */
#include "Sensors/ZIDIDataCalibHeatPulser.h"

#include <cmath>

double ZIDIDataCalibHeatPulser::CalibrateData(double fRaw, bool bReverse, double)
{
    return std::isfinite(fRaw) ? Reversed(fRaw, bReverse) : fRaw;
}

double ZIDIDataCalibHeatPulser::UnCalibrateData(EProbeType, double fValue, bool bReverse, double)
{
    return Reversed(fValue, bReverse);
}

uint64_t ZIDIDataCalibHeatPulser::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_HEATPULSER");
}
