#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The motion detector: an echo time in seconds to the distance the sound travelled there and back, at the
// speed of sound of the air-temperature preference (read on every reading), in feet for the "MDFT"
// calibration. The legal range applies to the distance.
class ZIDIDataCalibMotion : public ZIDIDataCalibration
{
public:
    using ZIDIDataCalibration::ZIDIDataCalibration;

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;
    double ZeroCalibration(double fReading, bool bReverse) override;
    uint64_t GetParamTextID() override;
    // Motion calibrations cannot be fitted to points.
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;

    // 331 + 0.6 T metres per second, T the air temperature in degrees Celsius.
    static double GetSpeedOfSound();

protected:
    // For interfaces that count echo times in device ticks of that many seconds; a value that is not
    // finite passes unchanged.
    double CalibrateTicks(double fTicks, double fSecondsPerTick, bool bReverse, double fOffset);
    double UnCalibrateTicks(EProbeType eProbeType, double fValue, double fSecondsPerTick, bool bReverse,
                            double fOffset);
};
