#pragma once

#include "Sensors/ZIDIDataCalibration.h"

#include <cmath>
#include <limits>

// The linear equation K0 + K1 x, with a legal range on the raw value.
class ZIDIDataCalibLinear : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    // The record is read once for the block, whose readings then run as one loop.
    void CalibrateReadings(const double* pRaw, double* pCalibrated, std::size_t nCount, bool bReverse,
                           double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    double ZeroCalibration(double fReading, bool bReverse) override;
    // The slope K1 may not be 0.
    bool IsZeroCoefficientValueOK(uint64_t nCoefficient) override;
    uint64_t GetParamLabelID() override;
    uint64_t GetParamTextID() override;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) override;
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;

private:
    // The coefficients and the legal range as one reading needs them.
    struct SForm
    {
        double fK0;
        double fK1;
        double fMin;
        double fMax;
        // Both ends given: only then is the range checked.
        bool bRanged;
    };
    SForm Form() const;
    // A raw value that is not finite passes unchanged; one outside the range gives NaN. Choices without
    // branches, so that a block of readings becomes vector code.
    static double Calibrated(const SForm& form, double fRaw, bool bReverse, double fOffset)
    {
        const double fValue = form.fK0 + form.fK1 * fRaw + fOffset;
        const double fReversed = bReverse ? -fValue : fValue;
        const bool bOutside = form.bRanged & !((fRaw >= form.fMin) & (fRaw <= form.fMax));
        const double fChecked = bOutside ? std::numeric_limits<double>::quiet_NaN() : fReversed;
        return std::fabs(fRaw) <= std::numeric_limits<double>::max() ? fChecked : fRaw;
    }
};
