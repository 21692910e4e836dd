#include "Spectrometers/ZIDISpectrometerSource.h"

ZIDISpectrometerSource::ZIDISpectrometerSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDSpectrometer, pParent)
{
}

bool ZIDISpectrometerSource::IsSourceCalibration()
{
    return true;
}

double ZIDISpectrometerSource::GetCurrentMaxCount() const
{
    return IsOfflinePlaceholder() ? kfDefaultMaxCount : m_fCalculatedDarkMaxCount;
}
