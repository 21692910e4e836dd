/*
 * Computes a temperature from a divider's output voltage and fits the three coefficients to three
 * measured points. CalibrateData goes from voltage to resistance, to its logarithm, to kelvin and
 * then to the record's units. CalibrateToPoints validates first, takes each point along the same
 * path to its logarithm, and solves the three equations by elimination: K2, then K1, then K0. The
 * record is written only after every check has passed.
 */
#include "Sensors/ZIDIDataCalibSteinhartHart.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kfKelvinAtZeroCelsius = 273.15;
// The validation's own limits: the divider of the catalogue's probes, 0.1 V and 2 degrees apart.
constexpr double kfHighestVoltage = 5.0;
// The two spreads are tested separately: a pair of points too close in either voltage or
// temperature is refused.
constexpr double kfMinThermistorVoltageSpread = 0.1;
constexpr double kfMinTemperatureSpread = 2.0;
} // namespace

ZIDIDataCalibSteinhartHart::ZIDIDataCalibSteinhartHart(const ZUZECalibrationRecord& calibrationRecord,
                                                       double fDividerResistance, double fSupplyVoltage)
    : ZIDIDataCalibration(calibrationRecord), m_fDividerResistance(fDividerResistance),
      m_fSupplyVoltage(fSupplyVoltage)
{
}

double ZIDIDataCalibSteinhartHart::CalibrateData(double fRaw, bool, double)
{
    if (!HasCoefficients(3, L"bad coefficient size in ZIDIDataCalibSteinhartHart", __func__))
        return fRaw;
    // At 0 V the resistance would be 0 and at the supply voltage the divisor would be 0, so both
    // ends and everything beyond them give NaN.
    if (!std::isfinite(fRaw) || !(fRaw > 0.0 && fRaw < m_fSupplyVoltage))
        return std::nan("");
    // Solves the divider for the thermistor: 2.5 V from a 5 V supply over 15000 ohms gives 2.5 *
    // 15000 / 2.5 = 15000 ohms.
    const double fResistance = fRaw * m_fDividerResistance / (m_fSupplyVoltage - fRaw);
    const double L = std::log(std::max(fResistance, GUtils::kRealMin));
    const double fKelvin = 1.0 / (K(0) + K(1) * L + K(2) * L * L * L);
    // "C" and "F" are the non-localised unit texts; any other text is kelvin.
    const cppstring& sUnits = m_CalibrationRecord.Units;
    if (sUnits.size() == 1 && sUnits[0] == L'C')
        return fKelvin - kfKelvinAtZeroCelsius;
    if (sUnits.size() == 1 && sUnits[0] == L'F')
        return (fKelvin - kfKelvinAtZeroCelsius) * 1.8 + 32.0;
    return fKelvin;
}

uint64_t ZIDIDataCalibSteinhartHart::GetParamTextID()
{
    return StringIndexOfKey(L"IDSX_CALEQUATION_STEINHARTHART");
}

cppstring ZIDIDataCalibSteinhartHart::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints)
{
    if (vPoints.size() != GetNumberOfCoefficients(kEquationSteinhartHart))
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    cppstring sError;
    // The loop goes on after a bad point, so the text returned is that of the last one. Each
    // continue keeps the later tests from replacing the error just set for the same point.
    for (std::size_t i = 0; i < vPoints.size(); ++i)
    {
        const SCalibPoint& point = vPoints[i];
        if (!std::isfinite(point.m_fRawValue) || !std::isfinite(point.m_fKnownValue))
        {
            sError = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_NAN");
            continue;
        }
        if (point.m_fRawValue < GUtils::kRealMin)
        {
            sError = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_LOW");
            continue;
        }
        if (point.m_fRawValue >= kfHighestVoltage)
        {
            sError = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_HIGH");
            continue;
        }
        if (IsTooCloseToAnEarlierPoint(vPoints, i, kfMinThermistorVoltageSpread, kfMinTemperatureSpread))
            sError = EqualValuesErrorText();
    }
    return sError;
}

int64_t ZIDIDataCalibSteinhartHart::CalibrateToPoints(const std::vector<SCalibPoint>* pPoints,
                                                      const cppstring& sUnits)
{
    // The loop below indexes three points without a check of its own; it relies on the count test
    // in ValidateCalibrationPoints.
    if (pPoints == nullptr || sUnits.empty() || !ValidateCalibrationPoints(*pPoints).empty())
        return -1;
    const std::vector<SCalibPoint>& vPoints = *pPoints;

    double w[3];
    double L[3];
    for (std::size_t i = 0; i < 3; ++i)
    {
        const double y = vPoints[i].m_fKnownValue;
        double fKelvin = 0.0;
        if (sUnits == L"C")
            fKelvin = y + kfKelvinAtZeroCelsius;
        else if (sUnits == L"F")
            fKelvin = (y - 32.0) * 5.0 / 9.0 + kfKelvinAtZeroCelsius;
        else if (sUnits == L"K")
            fKelvin = y;
        else
            return -1;
        w[i] = 1.0 / fKelvin;

        const double x = vPoints[i].m_fRawValue;
        // Validation compares with a fixed 5 V, while this object's supply may be lower, such as
        // 2.5 V. A voltage at or above the supply would leave the logarithm without a finite,
        // positive argument.
        if (m_fSupplyVoltage - x < GUtils::kRealMin)
            return -1;
        L[i] = std::log(x * m_fDividerResistance / (m_fSupplyVoltage - x));
    }

    const double L0c = L[0] * L[0] * L[0], L1c = L[1] * L[1] * L[1], L2c = L[2] * L[2] * L[2];
    // Subtracting the equations in pairs removes K0, and combining the two differences removes K1;
    // D is the factor then left on K2. It is 0 when two of the logarithms are equal. For L = 1, 2,
    // 3 it is (1 - 27)(1 - 2) + (1 - 3)(8 - 1) = 12.
    const double D = (L0c - L2c) * (L[0] - L[1]) + (L[0] - L[2]) * (L1c - L0c);
    if (std::fabs(D) < GUtils::kRealMin)
        return -1;
    const double K2 =
        GUtils::RestrictReal(((L[2] - L[0]) * (w[0] - w[1]) + (w[0] - w[2]) * (L[0] - L[1])) / D);
    if (std::fabs(L[0] - L[1]) < GUtils::kRealMin)
        return -1;
    // Puts K2 back into the difference of the first two equations, which is why their logarithms
    // must differ.
    const double K1 = GUtils::RestrictReal(((w[0] - w[1]) + (L1c - L0c) * K2) / (L[0] - L[1]));
    const double K0 = GUtils::RestrictReal(w[0] - K1 * L[0] - K2 * L0c);
    m_CalibrationRecord.Coefficients = {K0, K1, K2};
    return 0;
}
