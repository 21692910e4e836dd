#pragma once

// One kept calibration point: the sensor's raw reading when the point was kept (volts or counts) and the
// value the user typed for it, in the calibration's units.
struct SCalibPoint
{
    double m_fRawValue = 0.0;
    double m_fKnownValue = 0.0;
};
