#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"

double ZIDIDataCalibMotionBenchlink::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    return CalibrateTicks(fRaw, kfSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotionBenchlink::UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse,
                                                     double fOffset)
{
    return UnCalibrateTicks(eProbeType, fValue, kfSecondsPerTick, bReverse, fOffset);
}
