/*
 * Tells whether a calibration is one of the spectrometer's own by comparing its IDName with a
 * fixed list of names; units, equation type and the other fields play no part in the answer.
 */
#include "Sensors/ZUZECalibrationRecord.h"

#include "Sensors/ZIDICommon.h"

#include <algorithm>
#include <iterator>

bool ZUZECalibrationRecord::IsSpectrometerCalib() const
{
    static const wchar_t* const kNames[] = {
        ZIDICommon::k_sSpectrometerAbsCalibName, ZIDICommon::k_sSpectrometerTransCalibName,
        ZIDICommon::k_sSpectrometerIntCalibName, ZIDICommon::k_sSpectrometerFL1CalibName,
        ZIDICommon::k_sSpectrometerFL2CalibName, ZIDICommon::k_sSpectrometerFLCalibName,
        ZIDICommon::k_sSpectrometerRawCalibName};
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [this](const wchar_t* pName) { return IDName == pName; });
}
