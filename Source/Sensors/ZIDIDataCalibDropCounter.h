#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The drop counter: (drops - 1) / K1 + K0 millilitres, K1 drops per millilitre.
class ZIDIDataCalibDropCounter : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
    // From exactly one point.
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;
};
