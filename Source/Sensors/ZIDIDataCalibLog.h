/*
 * Fits its coefficients from exactly two points with raw values above 0; the inverse is not
 * overridden, so the base class's version applies.
 */
#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The logarithmic equation K0 + K1 ln x.
class ZIDIDataCalibLog : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;
};
