#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <istream>
#include <ostream>

// How to build one column of a run a device stored: its names, units, formula, calibration, display and
// the marks that make it the run's time column, a measured column or a calculated one.
struct SRemoteColumnInfo
{
    cppstring m_sName;
    cppstring m_sShortName;
    cppstring m_sUnits;
    cppstring m_sFormula;
    int32_t m_nCalibrationKind = 0; // 1 linear
    double m_fOffset = 0.0;
    double m_fSlope = 0.0;
    double m_fK2 = 0.0;
    double m_fK3 = 0.0;
    bool m_bDecimalPlaces = true;
    int32_t m_nPrecision = 3;
    bool m_bAutoDecimal = false;
    bool m_bForceScientific = false;
    uint64_t m_nDisplayInterval = 1;
    bool m_bDisplayIntervalAuto = false;
    bool m_bTime = false;
    // The column the run's others are graphed against.
    bool m_bBase = false;
    bool m_bGraph = false;
    bool m_bFlag = false;
    bool m_bZero = false;
    bool m_bCalculated = false;
    bool m_bZeroAtTimeZero = false;
    double m_fZeroOffset = 0.0;
    int32_t m_nGeoRole = 0;
    bool m_bSpare[9] = {};
};

// The text form a device stores: one line per field in the order above, 33 lines, each ended by "\n";
// flags as 1 or 0, floats in the stream's own notation. A text field cannot hold a line end.
std::wostream& operator<<(std::wostream& out, const SRemoteColumnInfo& info);
// A flag is set only by a line reading as the whole number 1; a real field whose line is no number reads
// as NaN. A description cut short leaves the missing fields at their defaults and the stream failed.
std::wistream& operator>>(std::wistream& in, SRemoteColumnInfo& info);
