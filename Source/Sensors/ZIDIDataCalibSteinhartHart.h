#pragma once

#include "Sensors/ZIDIDataCalibration.h"

// The Steinhart-Hart thermistor equation 1/T = K0 + K1 L + K2 L^3, L the logarithm of the thermistor's
// resistance, read from the output voltage of a divider with a fixed resistor. Results in the record's
// units: "C", "F", or kelvin for any other text.
class ZIDIDataCalibSteinhartHart : public ZIDIDataCalibration
{
public:
    static constexpr double kfDefaultDividerResistance = 15000.0;
    static constexpr double kfDefaultSupplyVoltage = 5.0;

    explicit ZIDIDataCalibSteinhartHart(const ZUZECalibrationRecord& calibrationRecord,
                                        double fDividerResistance = kfDefaultDividerResistance,
                                        double fSupplyVoltage = kfDefaultSupplyVoltage);

    double CalibrateData(double fRaw, bool bReverse, double fOffset) override;
    uint64_t GetParamTextID() override;
    cppstring ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) override;
    // An exact solution through three points whose known values are in the given units ("C", "F", "K").
    int64_t CalibrateToPoints(const std::vector<SCalibPoint>* pPoints, const cppstring& sUnits) override;

    double GetDividerResistance() const { return m_fDividerResistance; }
    double GetSupplyVoltage() const { return m_fSupplyVoltage; }

private:
    double m_fDividerResistance;
    double m_fSupplyVoltage;
};
