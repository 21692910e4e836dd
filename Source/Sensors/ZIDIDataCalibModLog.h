#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The modified logarithmic equation K0 + K1 ln(1/x); a raw 0 passes unchanged.
class ZIDIDataCalibModLog : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
