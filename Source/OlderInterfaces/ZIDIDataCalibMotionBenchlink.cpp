#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"

#include <cmath>

double ZIDIDataCalibMotionBenchlink::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    if (!std::isfinite(fRaw))
        return fRaw;
    return ZIDIDataCalibMotion::CalibrateData(fRaw * kfSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotionBenchlink::UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse,
                                                     double fOffset)
{
    if (!std::isfinite(fValue))
        return fValue;
    return ZIDIDataCalibMotion::UnCalibrateData(eProbeType, fValue, bReverse, fOffset) / kfSecondsPerTick;
}
