/*
 * Checks what follows from a calibration's equation type: the class that is created, the number,
 * defaults and labels of its coefficients, its notes and whether live calibration is allowed.
 * Further tests cover the decimal places and the y range derived from a probe type and a record,
 * and the questions a coefficient editor asks. Four tables drive parameterized tests, and single
 * tests handle logging, output parameters and records that need several steps. Much of the tested
 * interface is static and works on a bare record, so those tests create no calibration object.
 */
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Sensors/CalibrationTestSupport.h"
#include "Sensors/ZIDIDataCalibDropCounter.h"
#include "Sensors/ZIDIDataCalibExp.h"
#include "Sensors/ZIDIDataCalibGeometric.h"
#include "Sensors/ZIDIDataCalibHeatPulser.h"
#include "Sensors/ZIDIDataCalibLinear.h"
#include "Sensors/ZIDIDataCalibLog.h"
#include "Sensors/ZIDIDataCalibModExp.h"
#include "Sensors/ZIDIDataCalibModGeometric.h"
#include "Sensors/ZIDIDataCalibModLog.h"
#include "Sensors/ZIDIDataCalibModPower.h"
#include "Sensors/ZIDIDataCalibMotion.h"
#include "Sensors/ZIDIDataCalibPower.h"
#include "Sensors/ZIDIDataCalibQuad.h"
#include "Sensors/ZIDIDataCalibReciprocalLog.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Sensors/ZIDIDataCalibSpectrometer.h"
#include "Sensors/ZIDIDataCalibSteinhartHart.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <string>
#include <typeinfo>

namespace
{
class ZIDIDataCalibrationTest : public TallyscopeTest
{
};

// Ties a numeric equation type to everything that depends on it, so a new type needs one new row.
struct STypeCase
{
    // A plain integer and not the enum, so that rows can hold values such as 42 and -3 that stand
    // for no equation.
    int32_t nType;
    // Pointing at the result of typeid is fine, because type_info objects live until the program
    // ends.
    const std::type_info* pClass;
    uint64_t nCoefficients;
    const wchar_t* pNotesKey; // null: no notes
    bool bLive;
};

class EquationTypeCases : public ZIDIDataCalibrationTest, public ::testing::WithParamInterface<STypeCase>
{
};

TEST_P(EquationTypeCases, FactoryClassCountNotesAndLiveCalibration)
{
    const STypeCase& c = GetParam();
    const auto pCalibration = MakeCalibration(MakeCalibrationRecord(static_cast<EEquationType>(c.nType), {}));
    // Has to stop the test on null, since the next line dereferences the pointer.
    ASSERT_NE(pCalibration, nullptr);
    // typeid on the dereferenced object gives its dynamic type. An exact match is required, so a
    // class derived from the expected one would fail.
    EXPECT_EQ(typeid(*pCalibration), *c.pClass);
    EXPECT_EQ(ZIDIDataCalibration::GetNumberOfCoefficients(static_cast<EEquationType>(c.nType)),
              c.nCoefficients);
    // A null key means that the notes must be empty, not that the check is skipped.
    EXPECT_EQ(pCalibration->GetCalibrationCoefficientNotes(),
              c.pNotesKey != nullptr ? QBXResourceStrings::StringValueForKey(c.pNotesKey) : cppstring());
    EXPECT_EQ(pCalibration->IsLiveCalibrationAllowed(), c.bLive);
}

// The types 0, 42 and -3 all end in the base class, with no coefficients and no notes. Live
// calibration is refused for types 13 to 16 only; 17 allows it although it has no coefficients, so
// the two properties are independent. A minus sign isn't permitted in a test name, so a negative
// type is shown as 1000: -3 becomes Type1000. A second negative row would get the same name and
// clash.
INSTANTIATE_TEST_SUITE_P(
    Table, EquationTypeCases,
    ::testing::Values(
        STypeCase{0, &typeid(ZIDIDataCalibration), 0, nullptr, true},
        STypeCase{1, &typeid(ZIDIDataCalibLinear), 2, L"IDSX_CALEQUATION_LINEAR", true},
        STypeCase{2, &typeid(ZIDIDataCalibQuad), 3, L"IDSX_CALEQUATION_QUAD", true},
        STypeCase{3, &typeid(ZIDIDataCalibPower), 2, L"IDSX_CALEQUATION_POWER", true},
        STypeCase{4, &typeid(ZIDIDataCalibModPower), 2, L"IDSX_CALEQUATION_MODPOWER", true},
        STypeCase{5, &typeid(ZIDIDataCalibLog), 2, L"IDSX_CALEQUATION_LOG", true},
        STypeCase{6, &typeid(ZIDIDataCalibModLog), 2, L"IDSX_CALEQUATION_MODLOG", true},
        STypeCase{7, &typeid(ZIDIDataCalibExp), 2, L"IDSX_CALEQUATION_EXP", true},
        STypeCase{8, &typeid(ZIDIDataCalibModExp), 2, L"IDSX_CALEQUATION_MODEXP", true},
        STypeCase{9, &typeid(ZIDIDataCalibGeometric), 2, L"IDSX_CALEQUATION_GEOMETRIC", true},
        STypeCase{10, &typeid(ZIDIDataCalibModGeometric), 2, L"IDSX_CALEQUATION_MODGEOMETRIC", true},
        // Three: the equation reads K2.
        STypeCase{11, &typeid(ZIDIDataCalibReciprocalLog), 3, L"IDSX_CALEQUATION_RECIPROCALLOG", true},
        STypeCase{12, &typeid(ZIDIDataCalibSteinhartHart), 3, L"IDSX_CALEQUATION_STEINHARTHART", true},
        STypeCase{13, &typeid(ZIDIDataCalibMotion), 0, L"IDSX_CALEQUATION_MOTION", false},
        STypeCase{14, &typeid(ZIDIDataCalibRotary), 2, L"IDSX_CALEQUATION_ROTARY", false},
        STypeCase{15, &typeid(ZIDIDataCalibHeatPulser), 1, L"IDSX_CALEQUATION_HEATPULSER", false},
        STypeCase{16, &typeid(ZIDIDataCalibDropCounter), 2, L"IDSX_CALEQUATION_DROP_COUNTER", false},
        STypeCase{17, &typeid(ZIDIDataCalibSpectrometer), 0, L"IDSX_CALEQUATION_SPECTROMETER", true},
        STypeCase{42, &typeid(ZIDIDataCalibration), 0, nullptr, true},
        STypeCase{-3, &typeid(ZIDIDataCalibration), 0, nullptr, true}),
    [](const auto& info) { return "Type" + std::to_string(info.param.nType < 0 ? 1000 : info.param.nType); });

// The record holds 3 and 4 on purpose: a linear equation would turn 1.25 into 3 + 4 * 1.25 = 8,
// but here the value comes back unchanged and the coefficients are reported as empty.
TEST_F(ZIDIDataCalibrationTest, UnknownEquationTypesPassValuesAndHaveThreePlaces)
{
    for (const int32_t nType : {0, 42})
    {
        const ZUZECalibrationRecord record =
            MakeCalibrationRecord(static_cast<EEquationType>(nType), {3.0, 4.0});
        const auto pCalibration = MakeCalibration(record);
        EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(1.25, true, 7.0), 1.25);
        EXPECT_TRUE(pCalibration->GetCalibrationCoefficients().empty());
        EXPECT_EQ(ZIDIDataCalibration::ComputeNumPlacesFromCalibration(kProbeTypeAnalog5V, record), 3);
    }
}

// Missing coefficients are filled by position, with 1 for K1 and 0 for the others. An empty linear
// record thus reads 0 + 1 * x, and a quadratic with only 5 becomes 5, 1, 0.
TEST_F(ZIDIDataCalibrationTest, GetCalibrationCoefficients_CompletesToTheEquationsCount)
{
    EXPECT_EQ(MakeCalibration(MakeCalibrationRecord(kEquationLinear, {}))->GetCalibrationCoefficients(),
              (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {5.0}))->GetCalibrationCoefficients(),
              (std::vector<double>{5.0, 1.0, 0.0}));
    // A surplus coefficient is dropped: power uses two, so the 9 disappears. For motion the count
    // is 0 and nothing remains.
    EXPECT_EQ(
        MakeCalibration(MakeCalibrationRecord(kEquationPower, {2.0, 3.0, 9.0}))->GetCalibrationCoefficients(),
        (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(MakeCalibration(MakeCalibrationRecord(kEquationReciprocalLogarithmic, {2.0, 3.0}))
                  ->GetCalibrationCoefficients(),
              (std::vector<double>{2.0, 3.0, 0.0}));
    EXPECT_TRUE(
        MakeCalibration(MakeCalibrationRecord(kEquationMotion, {1.0}))->GetCalibrationCoefficients().empty());

    const ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationQuadratic, {5.0});
    const auto pCalibration = MakeCalibration(record);
    // The result is ignored because only a side effect matters here: the completed list must be a
    // copy, and the record keeps its single coefficient.
    pCalibration->GetCalibrationCoefficients();
    EXPECT_EQ(pCalibration->GetCalibrationRecord().Coefficients.size(), 1u) << "the record is not changed";
}

// One expected label. The flag decides how the text is read: as a resource key, or as the digits
// that follow the general K prefix.
struct SNameCase
{
    EEquationType eType;
    uint64_t n;
    const wchar_t* expected; // a resource key, or the literal text when it is no key
    bool bIsKey;
};

class CoefficientNameCases : public ZIDIDataCalibrationTest, public ::testing::WithParamInterface<SNameCase>
{
};

TEST_P(CoefficientNameCases, LabelsFollowTheirFirstKeyElseKAndTheIndex)
{
    const SNameCase& c = GetParam();
    const ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    // The digits come from the row and not from n, so an index formatted wrongly is noticed.
    const cppstring sExpected =
        c.bIsKey ? QBXResourceStrings::StringValueForKey(c.expected)
                 : QBXResourceStrings::StringValueForKey(L"IDSX_K") + cppstring(c.expected);
    EXPECT_EQ(ZIDIDataCalibration::GetStaticCalibrationCoefficientNName(record, c.n), sExpected);
}

// Quadratic and Steinhart-Hart have no labels of their own here and fall back to K with the index,
// such as K prefix plus "2". The last row asks for index 5 of a type with no coefficients: the
// name is built without a check against the count.
INSTANTIATE_TEST_SUITE_P(
    Table, CoefficientNameCases,
    ::testing::Values(SNameCase{kEquationLinear, 0, L"IDSX_CALEQUATION_LINEAR_LABEL1", true},
                      SNameCase{kEquationLinear, 1, L"IDSX_CALEQUATION_LINEAR_LABEL2", true},
                      SNameCase{kEquationPower, 0, L"IDSX_CALEQUATION_POWER_LABEL1", true},
                      SNameCase{kEquationPower, 1, L"IDSX_CALEQUATION_POWER_LABEL2", true},
                      SNameCase{kEquationModifiedPower, 1, L"IDSX_CALEQUATION_MODPOWER_LABEL2", true},
                      SNameCase{kEquationRotary, 0, L"IDSX_ROTARY_COUNTERPERREV_LABEL", true},
                      SNameCase{kEquationRotary, 1, L"IDSX_ROTARY_DIAMETER_LABEL", true},
                      SNameCase{kEquationQuadratic, 2, L"2", false},
                      SNameCase{kEquationSteinhartHart, 0, L"0", false},
                      SNameCase{kEquationNone, 5, L"5", false}));

// The probe type belongs to the row because it sets the input range, and the places depend on the
// output span over that range.
struct SPlacesCase
{
    const char* name;
    EEquationType eType;
    std::vector<double> coefficients;
    EProbeType eProbe;
    int64_t nPlaces;
};

class NumPlacesCases : public ZIDIDataCalibrationTest, public ::testing::WithParamInterface<SPlacesCase>
{
};

TEST_P(NumPlacesCases, ComputeNumPlacesFromCalibration)
{
    const SPlacesCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    // Replaces the list directly, so an empty one reaches the function as it stands.
    record.Coefficients = c.coefficients;
    EXPECT_EQ(ZIDIDataCalibration::ComputeNumPlacesFromCalibration(c.eProbe, record), c.nPlaces);
}

// A wider output span needs fewer places. Slope 1 over 0 to 5 V spans 5 and gives 3, slope 1000
// spans 5000 and gives 0, and slope 0.01 over -10 to 10 V spans 0.2 and gives 5. A flat line has
// no span and gives 0. The logarithm of 0 V isn't finite, so that row falls back to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, NumPlacesCases,
    ::testing::Values(
        SPlacesCase{"UnitSlope", kEquationLinear, {0.0, 1.0}, kProbeTypeAnalog5V, 3},
        SPlacesCase{"SteepSlope", kEquationLinear, {0.0, 1000.0}, kProbeTypeAnalog5V, 0},
        SPlacesCase{"FlatSlope", kEquationLinear, {2.0, 0.0}, kProbeTypeAnalog5V, 0},
        SPlacesCase{"TenVoltSpan", kEquationLinear, {0.0, 0.01}, kProbeTypeAnalog10V, 5},
        SPlacesCase{"NotFiniteAtAnEnd", kEquationLogarithmic, {0.0, 1.0}, kProbeTypeAnalog5V, 3},
        SPlacesCase{"Thermistor", kEquationSteinhartHart, {1.0, 1.0, 1.0}, kProbeTypeAnalog5V, 3},
        SPlacesCase{"Motion", kEquationMotion, {}, kProbeTypeMD, 3},
        SPlacesCase{"Rotary", kEquationRotary, {360.0, 1.0}, kProbeTypeRotary, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDIDataCalibrationTest, ComputeNumPlacesFromCalibration_TracesEqualValues)
{
    StSystemLogRecorder log;
    ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationLinear, {2.0, 0.0}, L"FLAT");
    EXPECT_EQ(ZIDIDataCalibration::ComputeNumPlacesFromCalibration(kProbeTypeAnalog5V, record), 0);
    EXPECT_TRUE(log.Contains("FLAT returns equal values (2) when applied to 0 and 5."));
}

TEST_F(ZIDIDataCalibrationTest, ComputeYExtremes)
{
    double fMin = 0.0;
    double fMax = 0.0;
    // A negative slope swaps the ends: 10 at 0 V and 10 - 2 * 5 = 0 at 5 V. The results must still
    // arrive in order, lower value first.
    ZIDIDataCalibration::ComputeYExtremes(kProbeTypeAnalog5V,
                                          MakeCalibrationRecord(kEquationLinear, {10.0, -2.0}), &fMin, &fMax);
    EXPECT_DOUBLE_EQ(fMin, 0.0);
    EXPECT_DOUBLE_EQ(fMax, 10.0);

    // The 10 V probe runs from -10 to 10, hence 1 - 20 = -19 and 1 + 20 = 21. A range starting at
    // 0 would give 1 as the minimum.
    ZIDIDataCalibration::ComputeYExtremes(kProbeTypeAnalog10V,
                                          MakeCalibrationRecord(kEquationLinear, {1.0, 2.0}), &fMin, &fMax);
    EXPECT_DOUBLE_EQ(fMin, -19.0);
    EXPECT_DOUBLE_EQ(fMax, 21.0);

    // With equal ends the maximum is raised by 0.1, so the range never collapses to zero height in
    // this case.
    ZIDIDataCalibration::ComputeYExtremes(kProbeTypeAnalog5V,
                                          MakeCalibrationRecord(kEquationLinear, {3.0, 0.0}), &fMin, &fMax);
    EXPECT_DOUBLE_EQ(fMin, 3.0);
    EXPECT_DOUBLE_EQ(fMax, 3.1);

    // The high end lies outside the legal range: not a number, so the range is the low end plus 0.1.
    ZUZECalibrationRecord legal = MakeCalibrationRecord(kEquationLinear, {4.0, 1.0});
    // The low end, 4 + 0 = 4, equals LegalMax and is still accepted, so the limit is inclusive.
    // The high end would be 4 + 5 = 9.
    legal.LegalMin = 0.0;
    legal.LegalMax = 4.0;
    ZIDIDataCalibration::ComputeYExtremes(kProbeTypeAnalog5V, legal, &fMin, &fMax);
    EXPECT_DOUBLE_EQ(fMin, 4.0);
    EXPECT_DOUBLE_EQ(fMax, 4.1);
}

TEST_F(ZIDIDataCalibrationTest, CoefficientEditorQuestions)
{
    // Every question gets the same nonzero coefficients, so the answer rests on the type and the
    // index. Zero is fine as a linear offset or a quadratic K2, but not as a linear slope.
    const auto zeroOK = [](EEquationType eType, uint64_t n)
    {
        return ZIDIDataCalibration::IsStaticZeroCoefficientValueOK(MakeCalibrationRecord(eType, {360.0, 1.0}),
                                                                   n);
    };
    EXPECT_TRUE(zeroOK(kEquationLinear, 0));
    EXPECT_FALSE(zeroOK(kEquationLinear, 1));
    EXPECT_FALSE(zeroOK(kEquationModifiedPower, 0));
    EXPECT_FALSE(zeroOK(kEquationRotary, 0));
    EXPECT_TRUE(zeroOK(kEquationQuadratic, 2));

    ZUZECalibrationRecord rotary = MakeCalibrationRecord(kEquationRotary, {360.0, 0.05});
    const cppstring sAngular =
        QBXResourceStrings::StringValueForKey(L"IDSX_USER_NAME_ROTARY_ANGULAR_CALIBRATIONS");
    // An ordinary name shows both rotary coefficients. Index 2 is past the last one and is
    // refused.
    rotary.UserName = L"Distance";
    EXPECT_TRUE(ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(rotary, 0));
    EXPECT_TRUE(ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(rotary, 1));
    EXPECT_FALSE(ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(rotary, 2));
    // The angular text sits in the middle of the name, so a match anywhere in it hides the
    // diameter at index 1. Taking the text from the resources keeps the test in step with its
    // wording.
    rotary.UserName = L"Shaft " + sAngular + L" (degrees)";
    EXPECT_FALSE(ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(rotary, 1));
    // The index limit seen for rotary doesn't apply to linear: index 5 counts as displayable even
    // though the equation has two coefficients.
    EXPECT_TRUE(ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(
        MakeCalibrationRecord(kEquationLinear, {}), 5));
}
} // namespace
