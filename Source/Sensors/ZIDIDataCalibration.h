#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/EEquationType.h"
#include "Sensors/EProbeType.h"
#include "Sensors/SCalibPoint.h"
#include "Sensors/ZUZECalibrationRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZIDISensor;
class ZIDISource;

// A calibration made live: it turns a sensor's raw readings into values in the calibration's units and
// back, by the equation its record names. One subclass per equation type; CreateCalibration picks it. The
// base class passes values unchanged and inverts any subclass through a map of 4096 calibrated grid
// points. CalibrateData runs on collect-handler threads too: it allocates nothing and looks nothing up.
class ZIDIDataCalibration
{
public:
    explicit ZIDIDataCalibration(const ZUZECalibrationRecord& calibrationRecord);
    virtual ~ZIDIDataCalibration();

    ZIDIDataCalibration(const ZIDIDataCalibration&) = delete;
    ZIDIDataCalibration& operator=(const ZIDIDataCalibration&) = delete;

    // The reverse flag and offset are the sensor's channel settings; which classes honour them is theirs.
    virtual double CalibrateData(double fRaw, bool bReverse, double fOffset);
    // CalibrateData of each of n readings, in place too (the two may be the same memory), with one call for
    // them all; an equation may run its whole block without a call per reading.
    virtual void CalibrateReadings(const double* pRaw, double* pCalibrated, std::size_t nCount, bool bReverse,
                                   double fOffset);
    virtual double UnCalibrateData(EProbeType eProbeType, double fValue, bool bReverse, double fOffset);
    virtual void StartDataCollection(ZIDISensor* pSensor);
    virtual void StopDataCollection(ZIDISensor* pSensor);
    virtual void SetZIDISource(ZIDISource* pSource);
    // The reading is the sensor's current calibrated reading; the result is the new zero offset.
    virtual double ZeroCalibration(double fReading, bool bReverse);
    virtual double GetZeroOffset();
    virtual bool IsZeroCoefficientValueOK(uint64_t nCoefficient);
    virtual bool IsCalibrationCoefficientDisplayable(uint64_t nCoefficient);
    // Positions in the resource strings, looked up on every call; 0 for none.
    virtual uint64_t GetParamLabelID();
    virtual uint64_t GetParamTextID();
    virtual void SetZeroOnStartup(bool bZero);
    // The text of the last problem found, empty when the points are acceptable.
    virtual cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints);
    // Fits the record's coefficients to the points: 0 on success, -1 on failure. The units text is the
    // temperature units of the known values for the thermistor and ignored by the others.
    virtual int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits);

    // A new object of the class the record's equation type selects; the caller owns it. The sensor may be
    // null.
    static ZIDIDataCalibration* CreateCalibration(const ZUZECalibrationRecord& calibrationRecord,
                                                  ZIDISensor* pSensor);
    static uint64_t GetNumberOfCoefficients(EEquationType eEquationType);

    // The record's coefficients completed to the equation's count (1.0 for a missing K1, else 0.0).
    std::vector<double> GetCalibrationCoefficients() const;
    cppstring GetCalibrationCoefficientNName(uint64_t nCoefficient);
    cppstring GetCalibrationCoefficientNotes();
    bool IsLiveCalibrationAllowed() const;

    static cppstring GetStaticCalibrationCoefficientNotes(const ZUZECalibrationRecord& calibrationRecord);
    static cppstring GetStaticCalibrationCoefficientNName(const ZUZECalibrationRecord& calibrationRecord,
                                                          uint64_t nCoefficient);
    static bool IsStaticZeroCoefficientValueOK(const ZUZECalibrationRecord& calibrationRecord,
                                               uint64_t nCoefficient);
    static bool IsStaticCalibrationCoefficientDisplayable(const ZUZECalibrationRecord& calibrationRecord,
                                                          uint64_t nCoefficient);

    // Decimal places that resolve the calibrated span of the probe's raw range in 4096 steps.
    static int64_t ComputeNumPlacesFromCalibration(EProbeType eProbeType,
                                                   const ZUZECalibrationRecord& calibrationRecord);
    // The calibrated range of the probe's raw span; a degenerate range is widened by 0.1.
    static void ComputeYExtremes(EProbeType eProbeType, const ZUZECalibrationRecord& calibrationRecord,
                                 double* pMin, double* pMax);

    void MakeCalibrationMap(EProbeType eProbeType);

    // The object's own copy; the sensor edits its coefficients in place.
    const ZUZECalibrationRecord& GetCalibrationRecord() const { return m_CalibrationRecord; }
    ZUZECalibrationRecord& GetCalibrationRecord() { return m_CalibrationRecord; }

    // The smallest spread of raw readings between calibration points, in volts.
    static constexpr double kfMinVoltageSpread = 0.05;

protected:
    // Whether the record holds at least the coefficients the equation reads; if not, the equation's own
    // trace line is written. Inline: every reading passes here.
    bool HasCoefficients(std::size_t nNeeded, const wchar_t* pTrace, const char* pFunction) const
    {
        if (m_CalibrationRecord.Coefficients.size() >= nNeeded)
            return true;
        TraceTooFewCoefficients(pTrace, pFunction);
        return false;
    }
    static void TraceTooFewCoefficients(const wchar_t* pTrace, const char* pFunction);
    double K(std::size_t n) const { return m_CalibrationRecord.Coefficients[n]; }
    static double Reversed(double fValue, bool bReverse) { return bReverse ? -fValue : fValue; }
    // The key's position in the resource strings; 0 (none) for a key the strings files lack.
    static uint64_t StringIndexOfKey(const wchar_t* pKey);
    // The base checks of a list of points whose number has been found acceptable or not.
    static cppstring ValidatePoints(const std::vector<SCalibPoint>& vPoints, bool bCountOK);
    // Whether point i lies closer than the spreads to an earlier point, in reading or in value.
    static bool IsTooCloseToAnEarlierPoint(const std::vector<SCalibPoint>& vPoints, std::size_t i,
                                           double fRawSpread, double fKnownSpread);
    // The equal-values text with the smallest voltage spread in its placeholder.
    static cppstring EqualValuesErrorText();
    // The base checks, then no raw reading or known value may be exactly 0.
    static cppstring ValidateNonZeroPoints(const std::vector<SCalibPoint>& vPoints, bool bCountOK);
    // Ends a two-point fit: -1, keeping the old coefficients, when a coefficient is not finite; else the
    // coefficients become K0, K1 and the sum of the squared residuals at the points is traced.
    int64_t AcceptTwoPointFit(double fK0, double fK1, const std::vector<SCalibPoint>& vPoints,
                              const wchar_t* pTracePrefix);

    ZUZECalibrationRecord m_CalibrationRecord;
    // The calibration map: grid raw values and their calibrated values, built on first use.
    std::vector<double> m_vMapRaw;
    std::vector<double> m_vMapCalibrated;
};
