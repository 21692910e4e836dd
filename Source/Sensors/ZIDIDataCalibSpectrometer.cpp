/*
 * Passes readings through and converts an absorbance back to detector counts, scaled by the
 * source's maximum count. The source is held by plain pointer, so it must stay alive until
 * SetZIDISource replaces it.
 */
#include "Sensors/ZIDIDataCalibSpectrometer.h"

#include "Spectrometers/ZIDISpectrometerSource.h"

#include <cmath>

ZIDIDataCalibSpectrometer::ZIDIDataCalibSpectrometer(const ZUZECalibrationRecord& calibrationRecord,
                                                     ZIDISensor*)
    : ZIDIDataCalibration(calibrationRecord)
{
    SetZIDISource(nullptr);
}

double ZIDIDataCalibSpectrometer::CalibrateData(double fRaw, bool, double)
{
    return fRaw;
}

double ZIDIDataCalibSpectrometer::UnCalibrateData(EProbeType, double fValue, bool, double)
{
    if (!std::isfinite(fValue))
        return fValue;
    // With a maximum of 4095, an absorbance of 0 gives the full 4095 and an absorbance of 1 gives
    // 10 * 4095 / 100 = 409.5.
    const double fMaxCount =
        m_pSpectrometerSource != nullptr ? m_pSpectrometerSource->GetCurrentMaxCount() : m_fMaxCount;
    // Absorbance to detector counts.
    return std::pow(10.0, 2.0 - fValue) * fMaxCount / 100.0;
}

void ZIDIDataCalibSpectrometer::SetZIDISource(ZIDISource* pSource)
{
    // Null or another kind of source clears the pointer but keeps the last maximum count for later
    // inversions.
    m_pSpectrometerSource = dynamic_cast<ZIDISpectrometerSource*>(pSource);
    if (m_pSpectrometerSource != nullptr)
        m_fMaxCount = m_pSpectrometerSource->GetCurrentMaxCount();
}

uint64_t ZIDIDataCalibSpectrometer::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_SPECTROMETER");
}
