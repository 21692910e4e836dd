/*
 * Checks how calibrations judge a set of points, fit their coefficients to it and shift their
 * zero. Table rows feed two parameterized tests: one compares the text from
 * ValidateCalibrationPoints with a resource string, the other compares the result code and the
 * coefficients left by CalibrateToPoints. Separate tests cover what a row doesn't hold: a comma as
 * decimal separator, a null point list, log output, thermistor units and zeroing. Calibrations are
 * built inside the test that uses them, so a fit in one test can't alter the coefficients in
 * another.
 */
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Sensors/CalibrationTestSupport.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace
{
// Ordered comparisons with NaN are false, so a check such as "value <= 0" lets it through. The
// rows that use it make sure it is caught anyway.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ZIDIDataCalibPointsTest : public TallyscopeTest
{
};

// Rows name the expected message instead of holding its text, so the resource strings are read
// only while a test runs and not when the table is built.
enum class EExpectedError
{
    kNone,
    kWrongNumber,
    kNaN,
    kEqualValues,
    kTooLow,
    kTooHigh,
};

// Turns the expected outcome into the exact text to compare. No error is the empty string, and the
// equal-values message is the one case that needs work after the switch.
cppstring ExpectedText(EExpectedError eError)
{
    switch (eError)
    {
    case EExpectedError::kNone:
        return cppstring();
    case EExpectedError::kWrongNumber:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    case EExpectedError::kNaN:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_NAN");
    case EExpectedError::kTooLow:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_LOW");
    case EExpectedError::kTooHigh:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_HIGH");
    case EExpectedError::kEqualValues:
        break;
    }
    // The sentence contains a marker whose own text is a second resource. The marker is looked up
    // and replaced by the minimum spread, so it must occur in the sentence. The literal 0.05 has a
    // decimal point and thus fits only while the point is the separator.
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES");
    const cppstring sSub = QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES_SUB");
    return sText.replace(sText.find(sSub), sSub.size(), L"0.05");
}

struct SValidationCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within the table.
    const char* name;
    EEquationType eType;
    std::vector<SCalibPoint> points;
    EExpectedError eError;
};

// Adds the parameter to the existing fixture through WithParamInterface, because TestWithParam
// would bring in a second testing::Test base.
class ValidationCases : public ZIDIDataCalibPointsTest, public ::testing::WithParamInterface<SValidationCase>
{
};

// The starting coefficients are the same for every row, so the outcome depends on the equation
// type and the points alone.
TEST_P(ValidationCases, ValidateCalibrationPoints_ReportsTheLastProblem)
{
    const SValidationCase& c = GetParam();
    const auto pCalibration = MakeCalibration(MakeCalibrationRecord(c.eType, {1, 1, 1}));
    EXPECT_EQ(pCalibration->ValidateCalibrationPoints(c.points), ExpectedText(c.eError));
}

using P = SCalibPoint;
using E = EExpectedError;

// Linear takes one or two points. Readings 1.00 and 1.04 are only 0.04 apart and count as equal,
// as do two known values of 3 in a quadratic. When several problems exist the later check wins:
// NaN together with 1 and 1.01 gives the equal-values text. For the power equation the spread
// problem hides the zero reading: 0 and 0.01 report equal values, while 0 and 2 report NaN. The
// thermistor rejects 0 V and 5 V, and also known values 1.5 apart. Types without coefficients
// report a wrong number even for an empty list.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidationCases,
    ::testing::Values(
        SValidationCase{"LinearNoPoints", kEquationLinear, {}, E::kWrongNumber},
        SValidationCase{"LinearThreePoints", kEquationLinear, {P{1, 1}, P{2, 2}, P{3, 3}}, E::kWrongNumber},
        SValidationCase{"LinearOnePoint", kEquationLinear, {P{1, 1}}, E::kNone},
        SValidationCase{"LinearRawTooClose", kEquationLinear, {P{1.00, 1}, P{1.04, 2}}, E::kEqualValues},
        SValidationCase{"QuadraticRawTooClose",
                        kEquationQuadratic,
                        {P{1.00, 1}, P{1.04, 2}, P{2.00, 3}},
                        E::kEqualValues},
        SValidationCase{
            "QuadraticEqualKnownValues", kEquationQuadratic, {P{1, 3}, P{2, 3}, P{3, 4}}, E::kEqualValues},
        SValidationCase{"QuadraticLastProblemWins",
                        kEquationQuadratic,
                        {P{kNaN, 2}, P{1, 5}, P{1.01, 7}},
                        E::kEqualValues},
        SValidationCase{"QuadraticNaN", kEquationQuadratic, {P{kNaN, 2}, P{1, 5}, P{2, 7}}, E::kNaN},
        SValidationCase{"QuadraticTwoPoints", kEquationQuadratic, {P{1, 5}, P{2, 7}}, E::kWrongNumber},
        SValidationCase{"LogarithmicFine", kEquationLogarithmic, {P{1, 5}, P{2, 7}}, E::kNone},
        SValidationCase{"PowerZeroReading", kEquationPower, {P{0, 5}, P{2, 7}}, E::kNaN},
        SValidationCase{"PowerFine", kEquationPower, {P{1, 5}, P{2, 7}}, E::kNone},
        SValidationCase{"PowerBaseProblemFirst", kEquationPower, {P{0, 5}, P{0.01, 7}}, E::kEqualValues},
        SValidationCase{"ModifiedPowerZeroValue", kEquationModifiedPower, {P{1, 0}, P{2, 7}}, E::kNaN},
        SValidationCase{
            "ThermistorZeroVolts", kEquationSteinhartHart, {P{0, 20}, P{1, 30}, P{2, 40}}, E::kTooLow},
        SValidationCase{
            "ThermistorFiveVolts", kEquationSteinhartHart, {P{1, 20}, P{2, 30}, P{5, 40}}, E::kTooHigh},
        SValidationCase{"ThermistorRawTooClose",
                        kEquationSteinhartHart,
                        {P{1.00, 20}, P{1.05, 30}, P{3, 40}},
                        E::kEqualValues},
        SValidationCase{"ThermistorKnownTooClose",
                        kEquationSteinhartHart,
                        {P{1, 20}, P{2, 21.5}, P{3, 40}},
                        E::kEqualValues},
        SValidationCase{"ThermistorNaN", kEquationSteinhartHart, {P{1, 20}, P{2, kNaN}, P{3, 40}}, E::kNaN},
        SValidationCase{"ThermistorFine", kEquationSteinhartHart, {P{1, 20}, P{2, 30}, P{3, 40}}, E::kNone},
        SValidationCase{"ThermistorTwoPoints", kEquationSteinhartHart, {P{1, 20}, P{2, 30}}, E::kWrongNumber},
        SValidationCase{"MotionHasNoCoefficients", kEquationMotion, {}, E::kWrongNumber},
        SValidationCase{"SpectrometerHasNoCoefficients", kEquationSpectrometer, {P{1, 1}}, E::kWrongNumber},
        SValidationCase{"HeatPulserOnePoint", kEquationHeatPulser, {P{1, 1}}, E::kNone},
        SValidationCase{"RotaryTwoPoints", kEquationRotary, {P{1, 1}, P{2, 2}}, E::kNone},
        SValidationCase{"DropCounterTwoPoints", kEquationDropCounter, {P{20, 1}, P{40, 2}}, E::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDIDataCalibPointsTest, EqualValuesTextCarriesTheSpreadInTheUsersNumberFormat)
{
    // Must come before the validation, since the number is formatted while the message is built.
    UseCommaDecimalSeparator();
    const auto pCalibration = MakeCalibration(MakeCalibrationRecord(kEquationLinear, {0, 1}));
    const cppstring sError = pCalibration->ValidateCalibrationPoints({P{1.00, 1}, P{1.01, 2}});
    EXPECT_NE(sError.find(L"0,05"), cppstring::npos) << std::string(sError.begin(), sError.end());
}

// One fit: the coefficients before, the points, the result code (0 or -1) and the coefficients
// after. The last are stated for failures too, because some failing fits still change them.
struct SFitCase
{
    const char* name;
    EEquationType eType;
    std::vector<double> before;
    std::vector<SCalibPoint> points;
    int64_t nResult;
    std::vector<double> after;
};

class FitCases : public ZIDIDataCalibPointsTest, public ::testing::WithParamInterface<SFitCase>
{
};

TEST_P(FitCases, CalibrateToPoints)
{
    const SFitCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    record.Coefficients = c.before;
    const auto pCalibration = MakeCalibration(record);
    // The empty string is the units argument. The equations in this table are fitted without
    // units; the thermistor tests further down pass real ones.
    EXPECT_EQ(pCalibration->CalibrateToPoints(&c.points, L""), c.nResult);
    const std::vector<double>& vAfter = pCalibration->GetCalibrationRecord().Coefficients;
    // Stops the test when the sizes differ, because the loop indexes both vectors with the same i.
    ASSERT_EQ(vAfter.size(), c.after.size());
    for (std::size_t i = 0; i < vAfter.size(); ++i)
        EXPECT_NEAR(vAfter[i], c.after[i], 1e-12) << "K" << i;
}

// As a raw reading its natural logarithm is 1, which keeps the logarithmic row easy to work out: 5
// + 2 * 1 = 7.
const double e = std::numbers::e;

// Two linear points give K1 = (30 - 10) / (3 - 1) = 10 and K0 = 10 - 10 * 1 = 0. One point keeps
// the slope and moves K0: 25 - 10 * 2 = 5; without a slope 1 is used, so K0 = 23. Equal linear
// readings fail, yet K0 has already moved to 10 - 10 * 2 = -10. Power gives 2 * 4^0.5 = 4,
// modified power 1 * 2^2 = 4. The drop counter sets K1 = 40 / 2 = 20; its failures still reset K0
// to 0 and fill a missing K1 with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, FitCases,
    ::testing::Values(
        SFitCase{"LinearTwoPoints", kEquationLinear, {3, 4}, {P{1, 10}, P{3, 30}}, 0, {0, 10}},
        SFitCase{"LinearOnePointKeepsTheSlope", kEquationLinear, {3, 10}, {P{2, 25}}, 0, {5, 10}},
        SFitCase{"LinearOnePointWithoutSlope", kEquationLinear, {}, {P{2, 25}}, 0, {23, 1}},
        SFitCase{"LinearEqualReadingsFail", kEquationLinear, {3, 10}, {P{2, 10}, P{2, 20}}, -1, {-10, 10}},
        SFitCase{"Power", kEquationPower, {9, 9}, {P{1, 2}, P{4, 4}}, 0, {2, 0.5}},
        SFitCase{"ModifiedPower", kEquationModifiedPower, {9, 9}, {P{1, 2}, P{2, 4}}, 0, {1, 2}},
        SFitCase{"Logarithmic", kEquationLogarithmic, {9, 9}, {P{1, 5}, P{e, 7}}, 0, {5, 2}},
        SFitCase{"DropCounterOnePoint", kEquationDropCounter, {3, 4}, {P{40, 2}}, 0, {0, 20}},
        SFitCase{"DropCounterTwoPointsFail", kEquationDropCounter, {3, 4}, {P{40, 2}, P{60, 3}}, -1, {0, 4}},
        SFitCase{"DropCounterWithoutK1Fails", kEquationDropCounter, {3}, {}, -1, {0, 0}},
        SFitCase{"MotionAlwaysFails", kEquationMotion, {}, {P{1, 2}}, -1, {}},
        SFitCase{"RotaryChangesNothing", kEquationRotary, {360, 1}, {P{1, 2}, P{3, 4}}, 0, {360, 1}},
        SFitCase{"QuadraticChangesNothing", kEquationQuadratic, {1, 2, 3}, {P{1, 2}}, 0, {1, 2, 3}},
        // The fits that would take the logarithm of a value not above zero, divide by zero or end
        // with a coefficient that is not finite fail and keep the coefficients.
        SFitCase{"PowerZeroReadingFails", kEquationPower, {9, 8}, {P{0, 5}, P{2, 7}}, -1, {9, 8}},
        SFitCase{"PowerZeroValueFails", kEquationPower, {9, 8}, {P{1, 0}, P{2, 7}}, -1, {9, 8}},
        SFitCase{"PowerSignChangeFails", kEquationPower, {9, 8}, {P{1, -2}, P{2, 4}}, -1, {9, 8}},
        SFitCase{"PowerNegativeRatioFails", kEquationPower, {9, 8}, {P{-1, 2}, P{2, 4}}, -1, {9, 8}},
        SFitCase{"PowerEqualReadingsFail", kEquationPower, {9, 8}, {P{2, 2}, P{2, 4}}, -1, {9, 8}},
        SFitCase{"PowerNaNFails", kEquationPower, {9, 8}, {P{kNaN, 2}, P{2, 4}}, -1, {9, 8}},
        SFitCase{
            "ModifiedPowerZeroValueFails", kEquationModifiedPower, {9, 8}, {P{1, 0}, P{2, 4}}, -1, {9, 8}},
        SFitCase{
            "ModifiedPowerEqualReadingsFail", kEquationModifiedPower, {9, 8}, {P{1, 2}, P{1, 4}}, -1, {9, 8}},
        SFitCase{"ModifiedPowerOverflowFails",
                 kEquationModifiedPower,
                 {9, 8},
                 {P{1, 1}, P{1.0001, 1e300}},
                 -1,
                 {9, 8}},
        SFitCase{"LogarithmicZeroReadingFails", kEquationLogarithmic, {9, 8}, {P{0, 5}, P{1, 7}}, -1, {9, 8}},
        SFitCase{
            "LogarithmicEqualReadingsFail", kEquationLogarithmic, {9, 8}, {P{2, 5}, P{2, 7}}, -1, {9, 8}},
        SFitCase{"LogarithmicOnePointFails", kEquationLogarithmic, {9, 8}, {P{2, 5}}, -1, {9, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// A null list must be handled like an empty one: the result is -1, K0 drops from 3 to 0 and K1
// stays 4.
TEST_F(ZIDIDataCalibPointsTest, DropCounterWithoutPointsKeepsK1AndFails)
{
    const auto pCalibration = MakeCalibration(MakeCalibrationRecord(kEquationDropCounter, {3, 4}));
    EXPECT_EQ(pCalibration->CalibrateToPoints(nullptr, L""), -1);
    EXPECT_EQ(pCalibration->GetCalibrationRecord().Coefficients, (std::vector<double>{0, 4}));
}

TEST_F(ZIDIDataCalibPointsTest, TwoPointFitsTraceTheirSquaredResiduals)
{
    // Has to exist before the fits run, since it can only record what is logged during its
    // lifetime.
    StSystemLogRecorder log;
    const std::vector<SCalibPoint> vPoints = {P{1, 2}, P{4, 4}};
    // The records start without coefficients, which shows that these fits need no earlier values.
    MakeCalibration(MakeCalibrationRecord(kEquationPower, {}))->CalibrateToPoints(&vPoints, L"");
    MakeCalibration(MakeCalibrationRecord(kEquationModifiedPower, {}))->CalibrateToPoints(&vPoints, L"");
    MakeCalibration(MakeCalibrationRecord(kEquationLogarithmic, {}))->CalibrateToPoints(&vPoints, L"");
    // The power curve through (1, 2) and (4, 4) is 2 * x^0.5, which meets both points, so the
    // residual is 0. For the other two equations only the text before the number is checked, as
    // rounding may leave a tiny remainder.
    EXPECT_TRUE(log.Contains("RMSE on ZIDIDataCalibPower::CalibrateToPoints: 0"));
    EXPECT_TRUE(log.Contains("RMSE on ZIDIDataCalibModPower::CalibrateToPoints: "));
    EXPECT_TRUE(log.Contains("RMSE on ZIDIDataCalibLog::CalibrateToPoints: "));
}

// Three points determine the three coefficients, so the fitted curve has to pass through each of
// them, whatever the temperature unit.
TEST_F(ZIDIDataCalibPointsTest, ThermistorFitReproducesTheKnownTemperatures)
{
    // A 10 kilohm thermistor on the 15 kilohm, 5 V divider at 0, 25 and 50 degrees Celsius.
    const std::vector<SCalibPoint> vPoints = {P{3.426, 0.0}, P{2.0, 25.0}, P{0.968, 50.0}};
    // Scale and shift convert from Celsius: 25 degrees become 25 * 1.8 + 32 = 77 in F and 298.15
    // in K. The voltages stay as they are.
    for (const auto& [pUnits, fScale, fShift] :
         {std::tuple{L"C", 1.0, 0.0}, std::tuple{L"F", 1.8, 32.0}, std::tuple{L"K", 1.0, 273.15}})
    {
        std::vector<SCalibPoint> vInUnits = vPoints;
        for (SCalibPoint& point : vInUnits)
            point.m_fKnownValue = point.m_fKnownValue * fScale + fShift;
        const auto pFit =
            MakeCalibration(MakeCalibrationRecord(kEquationSteinhartHart, {1, 1, 1}, L"T", pUnits));
        // The unit goes both into the record and into the fit, so that the known values and the
        // later readings are in the same scale.
        ASSERT_EQ(pFit->CalibrateToPoints(&vInUnits, pUnits), 0) << pUnits;
        for (const SCalibPoint& point : vInUnits)
            EXPECT_NEAR(pFit->CalibrateData(point.m_fRawValue, false, 0), point.m_fKnownValue, 1e-6)
                << pUnits;
    }
}

// The first two cases use good points but the units "Celsius" and "", which are refused although
// the record itself says "C": the argument decides. The others fail on a 5.0 V reading, where a 5
// V divider leaves no voltage across the fixed resistor, and on two points for three coefficients.
TEST_F(ZIDIDataCalibPointsTest, ThermistorFitFailuresKeepTheCoefficients)
{
    const std::vector<SCalibPoint> vGood = {P{3.426, 0.0}, P{2.0, 25.0}, P{0.968, 50.0}};
    const std::vector<SCalibPoint> vTooHigh = {P{5.0, 0.0}, P{2.0, 25.0}, P{0.968, 50.0}};
    const std::vector<SCalibPoint> vTwo = {P{3.426, 0.0}, P{2.0, 25.0}};
    for (const auto& [pPoints, pUnits] : {std::pair{&vGood, L"Celsius"}, std::pair{&vGood, L""},
                                          std::pair{&vTooHigh, L"C"}, std::pair{&vTwo, L"C"}})
    {
        // Built anew for each case, so the coefficients 1, 2, 3 seen afterwards can't come from an
        // earlier round.
        const auto pFit =
            MakeCalibration(MakeCalibrationRecord(kEquationSteinhartHart, {1, 2, 3}, L"T", L"C"));
        EXPECT_EQ(pFit->CalibrateToPoints(pPoints, pUnits), -1);
        EXPECT_EQ(pFit->GetCalibrationRecord().Coefficients, (std::vector<double>{1, 2, 3}));
    }
}

TEST_F(ZIDIDataCalibPointsTest, Zeroing)
{
    auto pLinear = MakeCalibration(MakeCalibrationRecord(kEquationLinear, {1, 2}));
    // The order matters, as both calls act on one object. Zeroing at 2.5 takes the offset from 1
    // to 1 - 2.5 = -1.5, and the call with true brings it back to 1.
    EXPECT_DOUBLE_EQ(pLinear->ZeroCalibration(2.5, false), -1.5);
    EXPECT_DOUBLE_EQ(pLinear->ZeroCalibration(2.5, true), 1.0);
    // After zeroing at a reading, the same raw reading reads 0.
    auto pZeroed = MakeCalibration(MakeCalibrationRecord(kEquationLinear, {1, 2}));
    // The reading is 1 + 2 * 0.75 = 2.5. ZeroCalibration expects this calibrated value, not the
    // raw 0.75, and the new offset -1.5 then cancels 2 * 0.75.
    const double fReading = pZeroed->CalibrateData(0.75, false, 0);
    pZeroed->ZeroCalibration(fReading, false);
    EXPECT_DOUBLE_EQ(pZeroed->CalibrateData(0.75, false, 0), 0.0);
    // Without coefficients the calibration first becomes the identity it acted as.
    auto pEmpty = MakeCalibration(MakeCalibrationRecord(kEquationLinear, {}));
    EXPECT_DOUBLE_EQ(pEmpty->ZeroCalibration(pEmpty->CalibrateData(0.75, false, 0), false), -0.75);
    EXPECT_DOUBLE_EQ(pEmpty->CalibrateData(0.75, false, 0), 0.0);

    // Motion has no coefficients and still returns an offset, 0 - 1.2. The quadratic returns 0
    // instead, with or without coefficients.
    EXPECT_DOUBLE_EQ(MakeCalibration(MakeCalibrationRecord(kEquationMotion, {}))->ZeroCalibration(1.2, false),
                     -1.2);
    EXPECT_DOUBLE_EQ(
        MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {1, 2, 3}))->ZeroCalibration(1.2, false),
        0.0);
    EXPECT_DOUBLE_EQ(MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {}))->GetZeroOffset(), 0.0);
}
} // namespace
