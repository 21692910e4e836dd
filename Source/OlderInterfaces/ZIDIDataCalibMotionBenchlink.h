#pragma once

#include "Sensors/ZIDIDataCalibMotion.h"

// The motion detector on the older interface, whose echo times come in device ticks of 1.6 microseconds.
class ZIDIDataCalibMotionBenchlink : public ZIDIDataCalibMotion
{
public:
    static constexpr double kfSecondsPerTick = 1.6e-6;

    using ZIDIDataCalibMotion::ZIDIDataCalibMotion;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
};
