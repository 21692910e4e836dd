#include "Handheld/ZIDIDataCalibMotionTrekpad.h"

#include "Handheld/ZIDITrekpadBaseSource.h"

ZIDIDataCalibMotionTrekpad::ZIDIDataCalibMotionTrekpad(const ZUZECalibrationRecord& calibrationRecord,
                                                       ZIDITrekpadBaseSource* pSource, uint64_t)
    : ZIDIDataCalibMotion(calibrationRecord),
      m_fSecondsPerTick(pSource != nullptr ? pSource->GetMeasurementTickInSeconds() : 1.0)
{
}

double ZIDIDataCalibMotionTrekpad::CalibrateData(double fRaw, bool bReverse, double fOffset)
{
    return CalibrateTicks(fRaw, m_fSecondsPerTick, bReverse, fOffset);
}

double ZIDIDataCalibMotionTrekpad::UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse,
                                                   double fOffset)
{
    return UnCalibrateTicks(eProbeType, fValue, m_fSecondsPerTick, bReverse, fOffset);
}
