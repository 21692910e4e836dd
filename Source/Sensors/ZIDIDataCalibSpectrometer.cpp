#include "Sensors/ZIDIDataCalibSpectrometer.h"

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
    // Absorbance to detector counts; the source's own maximum comes with the spectrometer sources.
    return std::pow(10.0, 2.0 - fValue) * m_fMaxCount / 100.0;
}

void ZIDIDataCalibSpectrometer::SetZIDISource(ZIDISource*)
{
    // Only a spectrometer source is kept, and there is none yet: the stored maximum count stays.
    m_pSpectrometerSource = nullptr;
}

uint64_t ZIDIDataCalibSpectrometer::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_SPECTROMETER");
}
