#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The linear equation K0 + K1 x, with a legal range on the raw value.
class ZIDIDataCalibLinear : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    double ZeroCalibration(double fReading, bool bReverse) override;
    // The slope K1 may not be 0.
    bool IsZeroCoefficientValueOK(uint64_t nCoefficient) override;
    uint64_t GetParamLabelID() override;
    uint64_t GetParamTextID() override;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) override;
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;
};
