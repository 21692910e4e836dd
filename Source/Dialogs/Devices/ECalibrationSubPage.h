#pragma once

#include <cstdint>

// Where the calibration dialog opens: 0 on the sensor information, any other value on the calibration.
enum ECalibrationSubPage : int32_t
{
    kCalibrationSubPageInformation = 0,
    kCalibrationSubPageCalibrate = 1,
    // A sensor whose source has no port.
    kCalibrationSubPageCalibrateOffline = 2,
    kCalibrationSubPageCalibrateChosen = 3,
};
