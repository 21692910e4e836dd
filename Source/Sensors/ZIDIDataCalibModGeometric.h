#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The modified geometric equation K0 x^(K1/x); a raw 0 passes unchanged.
class ZIDIDataCalibModGeometric : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
