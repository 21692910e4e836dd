/*
 * Applies a straight line to single readings or whole blocks, undoes it, and sets its coefficients
 * from a zero reading or from one or two points. Single and block readings share one formula
 * through Form and Calibrated, so both give the same values. The offset is added before the
 * reversal, which fixes the order in which the inverse must work.
 */
#include "Sensors/ZIDIDataCalibLinear.h"

#include <cmath>

namespace
{
constexpr wchar_t kBadCoefficients[] = L"bad coeffecient size in ZIDIDataCalibLinear";
} // namespace

ZIDIDataCalibLinear::SForm ZIDIDataCalibLinear::Form() const
{
    // The legal range is checked on the raw value.
    const double fMin = m_CalibrationRecord.LegalMin;
    const double fMax = m_CalibrationRecord.LegalMax;
    return {K(0), K(1), fMin, fMax, std::isfinite(fMin) && std::isfinite(fMax)};
}

double ZIDIDataCalibLinear::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    if (!HasCoefficients(2, kBadCoefficients, __func__))
        return fRaw;
    return Calibrated(Form(), fRaw, bReverse, fOffset);
}

void ZIDIDataCalibLinear::CalibrateReadings(const double* pRaw, double* pCalibrated, std::size_t nCount,
                                            bool bReverse, double fOffset)
{
    // Too few coefficients: each reading traces and passes, as one at a time.
    if (m_CalibrationRecord.Coefficients.size() < 2)
    {
        ZIDIDataCalibration::CalibrateReadings(pRaw, pCalibrated, nCount, bReverse, fOffset);
        return;
    }
    const SForm form = Form();
    for (std::size_t i = 0; i < nCount; ++i)
        pCalibrated[i] = Calibrated(form, pRaw[i], bReverse, fOffset);
}

double ZIDIDataCalibLinear::UnCalibrateData(EProbeType, double fValue, bool bReverse, double fOffset)
{
    if (!HasCoefficients(2, kBadCoefficients, __func__) || K(1) == 0.0)
        return fValue;
    // Undoes the steps backwards: the reversal was applied last and covered the offset, so it goes
    // first. The legal range is not consulted here.
    return (Reversed(fValue, bReverse) - K(0) - fOffset) / K(1);
}

double ZIDIDataCalibLinear::ZeroCalibration(double fReading, bool bReverse)
{
    // A record without coefficients has passed readings unchanged: it becomes the identity first.
    m_CalibrationRecord.Coefficients = GetCalibrationCoefficients();
    double& fK0 = m_CalibrationRecord.Coefficients[0];
    // Shifts the line so that the given reading becomes 0. With K0 = 1 and K1 x = 2 the reading is
    // 3 and K0 becomes -2; reversed, the reading is -3 and K0 becomes 1 - 3 = -2 as well.
    fK0 = bReverse ? fK0 + fReading : fK0 - fReading;
    return fK0;
}

bool ZIDIDataCalibLinear::IsZeroCoefficientValueOK(uint64_t nCoefficient)
{
    return nCoefficient == 0;
}

uint64_t ZIDIDataCalibLinear::GetParamLabelID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_LINEAR_LABEL1");
}

uint64_t ZIDIDataCalibLinear::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_LINEAR");
}

cppstring ZIDIDataCalibLinear::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints)
{
    return ValidatePoints(vPoints, vPoints.size() == 1 || vPoints.size() == 2);
}

int64_t ZIDIDataCalibLinear::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring&)
{
    if (pPoints == nullptr || pPoints->empty() || pPoints->size() > 2)
        return -1;
    const std::vector<SCalibPoint>& vPoints = *pPoints;
    // One point keeps the current slope and only moves the line. Two points such as (1, 10) and
    // (3, 20) give slope 5 and intercept 5. With equal raw values the current slope stays, the
    // line goes through the first point, and -1 is returned.
    double fSlope = GetCalibrationCoefficients()[1];
    int64_t nResult = 0;
    if (vPoints.size() == 2)
    {
        const double fRun = vPoints[1].m_fRawValue - vPoints[0].m_fRawValue;
        if (fRun != 0.0)
            fSlope = (vPoints[1].m_fKnownValue - vPoints[0].m_fKnownValue) / fRun;
        else
            nResult = -1;
    }
    const double fIntercept = vPoints[0].m_fKnownValue - fSlope * vPoints[0].m_fRawValue;
    m_CalibrationRecord.Coefficients = {fIntercept, fSlope};
    return nResult;
}
