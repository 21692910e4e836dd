#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The exponential equation K0 e^(K1 x).
class ZIDIDataCalibExp : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
