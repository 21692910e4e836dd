/*
 * Converts between drop counts and volume, and derives the drops per millilitre from a single
 * calibration point. The first drop counts as the zero of the volume, so the two directions
 * subtract and add 1.
 */
#include "Sensors/ZIDIDataCalibDropCounter.h"

#include <cmath>

namespace
{
constexpr wchar_t kBadCoefficients[] = L"bad coefficient size in ZIDIDataCalibDropCounter";
} // namespace

double ZIDIDataCalibDropCounter::CalibrateData(double fRaw, bool bReverse, double)
{
    if (!HasCoefficients(2, kBadCoefficients, __func__) || !std::isfinite(fRaw))
        return fRaw;
    // With K0 = 0 and K1 = 20, 41 drops give 40 / 20 = 2 millilitres.
    return Reversed((fRaw - 1.0) / K(1) + K(0), bReverse);
}

double ZIDIDataCalibDropCounter::UnCalibrateData(EProbeType, double fValue, bool bReverse, double)
{
    if (!HasCoefficients(2, kBadCoefficients, __func__) || K(1) == 0.0)
        return fValue;
    return (Reversed(fValue, bReverse) - K(0)) * K(1) + 1.0;
}

uint64_t ZIDIDataCalibDropCounter::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_DROP_COUNTER");
}

int64_t ZIDIDataCalibDropCounter::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring&)
{
    if (pPoints == nullptr || pPoints->size() != 1)
    {
        // Without exactly one point the call returns -1 but still rewrites the record: K0 becomes
        // 0 and K1 keeps its value, or becomes 0 if there was none.
        const std::vector<double>& vOwn = m_CalibrationRecord.Coefficients;
        const double fPreviousK1 = vOwn.size() >= 2 ? vOwn[1] : 0.0;
        m_CalibrationRecord.Coefficients = {0.0, fPreviousK1};
        return -1;
    }
    const SCalibPoint& point = pPoints->front();
    // Drops counted per millilitre run.
    m_CalibrationRecord.Coefficients = {0.0, point.m_fRawValue / point.m_fKnownValue};
    return 0;
}
