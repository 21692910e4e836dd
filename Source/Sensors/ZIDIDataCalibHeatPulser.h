#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The heat pulser: values pass unchanged in both directions, negated when reversed.
class ZIDIDataCalibHeatPulser : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
