#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The reciprocal logarithmic equation 1 / (K0 K1 ln(K2 x)).
class ZIDIDataCalibReciprocalLog : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
};
