#include "OlderInterfaces/ZIDIDataCalibMotionBenchlink.h"

double ZIDIDataCalibMotionBenchlink::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    return CalibrateTicks(fRaw, kfSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotionBenchlink::UnCalibrateData(EProbeType, double fValue, bool bReverse, double fOffset)
{
    // The base inverts the equation alone; the probe type is the ticks', not its own.
    return UnCalibrateTicks(kProbeTypeNone, fValue, kfSecondsPerTick, bReverse, fOffset);
}
