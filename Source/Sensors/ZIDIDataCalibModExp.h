#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The modified exponential equation K0 e^(K1/x); a raw 0 passes unchanged.
class ZIDIDataCalibModExp : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
