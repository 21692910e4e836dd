#include "Handheld/ZIDIDataCalibMotionTrekpad.h"

#include "Handheld/ZIDITrekpadBaseSource.h"

#include <cmath>

ZIDIDataCalibMotionTrekpad::ZIDIDataCalibMotionTrekpad(const ZUZECalibrationRecord& calibrationRecord,
                                                       ZIDITrekpadBaseSource* pSource, uint64_t)
    : ZIDIDataCalibMotion(calibrationRecord),
      m_fSecondsPerTick(pSource != nullptr ? pSource->GetMeasurementTickInSeconds() : 1.0)
{
}

double ZIDIDataCalibMotionTrekpad::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    if (!std::isfinite(fRaw))
        return fRaw;
    return ZIDIDataCalibMotion::CalibrateData(fRaw * m_fSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotionTrekpad::UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse,
                                                   double fOffset)
{
    if (!std::isfinite(fValue))
        return fValue;
    return ZIDIDataCalibMotion::UnCalibrateData(eProbeType, fValue, bReverse, fOffset) / m_fSecondsPerTick;
}
