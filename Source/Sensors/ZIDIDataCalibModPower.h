/*
 * Gives the base class an exponential curve with a two-point fit of its own.
 */
#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The modified power equation K0 K1^x.
class ZIDIDataCalibModPower : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    // No coefficient may be 0.
    bool IsZeroCoefficientValueOK(uint64_t nCoefficient) override;
    uint64_t GetParamLabelID() override;
    uint64_t GetParamTextID() override;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) override;
    // Returns 0 once the new coefficients are in the record, or -1 with the record untouched; the
    // units text is ignored.
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;
};
