#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The quadratic equation K0 + K1 x + K2 x^2.
class ZIDIDataCalibQuad : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
