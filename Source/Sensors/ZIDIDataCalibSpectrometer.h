#pragma once

#include "Sensors/ZIDIDataCalibration.h"

class ZIDISpectrometerSource;

// The spectrometer: the source turns intensities into absorbance itself, so values pass unchanged; the
// inverse turns an absorbance back into detector counts.
class ZIDIDataCalibSpectrometer : public ZIDIDataCalibration
{
public:
    static constexpr double kfDefaultMaxCount = 4095.0;

    // The sensor is not used.
    ZIDIDataCalibSpectrometer(const ZUZECalibrationRecord& calibrationRecord, ZIDISensor* pSensor);

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    void SetZIDISource(ZIDISource* pSource) override;
    uint64_t GetParamTextID() override;

    double GetMaxCount() const { return m_fMaxCount; }

private:
    ZIDISpectrometerSource* m_pSpectrometerSource = nullptr;
    double m_fMaxCount = kfDefaultMaxCount;
};
