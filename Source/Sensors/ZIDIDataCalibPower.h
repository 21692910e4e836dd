#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The power equation K0 x^K1; the reverse flag plays no part.
class ZIDIDataCalibPower : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamLabelID() override;
    uint64_t GetParamTextID() override;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) override;
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;
};
