#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/ECalibrationStorageType.h"
#include "Sensors/EEquationType.h"
#include "Sensors/SCalcColumnCalibration.h"

#include <cstdint>
#include <limits>
#include <vector>

// One calibration of a kind of sensor, as the catalogue, smart-sensor memory or a document give it. A
// plain value: copies share nothing.
struct ZUZECalibrationRecord
{
    // One of the spectrometer's own calibrations: absorbance, transmittance, intensity, fluorescence or raw.
    bool IsSpectrometerCalib() const;

    // The key of matches by units.
    cppstring Units;
    cppstring PrettyUnits;
    // Unique within the sensor.
    cppstring IDName;
    cppstring UserName;
    EEquationType EquationType = kEquationNone;
    cppstring UserParameterUnits;
    // The auto-ID value the calibration belongs to.
    int32_t IDValue = 0;
    int32_t BenchlinkOp = 0;
    // K0, K1, ... in order.
    std::vector<double> Coefficients;
    double YMin = 0.0;
    double YMax = 0.0;
    int64_t DecimalPlaces = 0;
    // Smart-sensor memory page 0 to 2; -1 for none.
    int64_t DDSIndex = -1;
    cppstring RangeDesc;
    cppstring ColumnName;
    cppstring ShortColumnName;
    int32_t ExperimentType = 1;
    bool Trace = true;
    bool LiveReadouts = true;
    int32_t NumPP = -1;
    bool StripChart = false;
    bool SetDistance = false;
    // NaN: no limit.
    double LegalMin = std::numeric_limits<double>::quiet_NaN();
    double LegalMax = std::numeric_limits<double>::quiet_NaN();
    ECalibrationStorageType StorageType = kCalibrationStorageSensorMap;
    std::vector<SCalcColumnCalibration> CalcColumns;
};
