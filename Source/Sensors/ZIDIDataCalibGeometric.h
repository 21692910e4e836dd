#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The geometric equation K0 x^(K1 x).
class ZIDIDataCalibGeometric : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
