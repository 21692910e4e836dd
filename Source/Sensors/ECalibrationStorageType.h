#pragma once

#include <cstdint>

// Where a calibration is kept. Any other value is a calibration not saved anywhere yet.
enum ECalibrationStorageType : int32_t
{
    kCalibrationStorageUnsaved = 0,
    kCalibrationStorageSmartSensor = 1,
    kCalibrationStorageSensorMap = 2,
    kCalibrationStorageDocument = 3,
};
