/*
 * Converts a handheld's motion-detector echo times between raw ticks and calibrated values by
 * handing the base class a tick length that the constructor read once.
 */
#include "Handheld/ZIDIDataCalibMotionTrekpad.h"

#include "Base/GUtils.h"
#include "Handheld/ZIDITrekpadBaseSource.h"

ZIDIDataCalibMotionTrekpad::ZIDIDataCalibMotionTrekpad(const ZUZECalibrationRecord& calibrationRecord,
                                                       ZIDITrekpadBaseSource* pSource, uint64_t nChannelIndex)
    : ZIDIDataCalibMotion(calibrationRecord),
      m_fSecondsPerTick(pSource != nullptr ? pSource->GetMeasurementTickInSeconds(static_cast<int>(nChannelIndex))
                                           : 1.0)
{
    // Checked after the member initializer, which has already fallen back to 1.0 second per tick
    // for a null source instead of dereferencing it.
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a handheld source");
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
