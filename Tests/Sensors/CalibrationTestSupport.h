/*
 * Builds calibrations for tests in two steps: a record is filled from an equation type and its
 * coefficients, then turned into a calibration object.
 */
#pragma once

#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <initializer_list>
#include <memory>

inline ZUZECalibrationRecord MakeCalibrationRecord(EEquationType eType,
                                                   std::initializer_list<double> coefficients,
                                                   const wchar_t* pIDName = L"CAL",
                                                   const wchar_t* pUnits = L"")
{
    ZUZECalibrationRecord record;
    record.EquationType = eType;
    record.Coefficients = coefficients;
    record.IDName = pIDName;
    record.Units = pUnits;
    return record;
}

inline std::unique_ptr<ZIDIDataCalibration> MakeCalibration(const ZUZECalibrationRecord& record)
{
    /* Wrapping the result gives the caller ownership, so no test has to delete it. */
    return std::unique_ptr<ZIDIDataCalibration>(ZIDIDataCalibration::CreateCalibration(record, nullptr));
}
