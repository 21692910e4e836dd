#pragma once

#include "Sensors/ZIDIDataCalibMotion.h"

#include <cstdint>

class ZIDITrekpadBaseSource;

// The motion detector on a handheld interface, whose echo times come in the interface's measurement ticks.
class ZIDIDataCalibMotionTrekpad : public ZIDIDataCalibMotion
{
public:
    // The tick of the channel's interface is taken from the source once.
    ZIDIDataCalibMotionTrekpad(const ZUZECalibrationRecord& calibrationRecord, ZIDITrekpadBaseSource* pSource,
                               uint64_t nChannelIndex);

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset) override;

    double GetSecondsPerTick() const { return m_fSecondsPerTick; }

private:
    double m_fSecondsPerTick;
};
