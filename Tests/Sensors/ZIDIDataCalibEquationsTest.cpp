/*
 * Checks the calibration equations that turn raw sensor readings into measured values and back.
 * The usual path is a calibration record, filled from a table row or by hand, then
 * MakeCalibration, then CalibrateData, UnCalibrateData or CalibrateReadings on the object it
 * returns. Tables cover the plain formulas, missing coefficients, inverses and block processing.
 * Separate tests deal with the thermistor, motion and rotary equations and with inversion by
 * searching a grid. Motion depends on the shared preferences at each reading and rotary remembers
 * its first reading, so the order of calls in those tests matters.
 */
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Sensors/CalibrationTestSupport.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Sensors/ZIDIDataCalibSteinhartHart.h"
#include "Support/TallyscopeTest.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double e = std::numbers::e;

class ZIDIDataCalibEquationsTest : public TallyscopeTest
{
};

// fOffset is 9 in many rows whose formula does not use it, so an offset added by mistake shows
// clearly in the result.
struct SEquationCase
{
    const char* name;
    EEquationType eType;
    std::vector<double> coefficients;
    double fRaw;
    double fOffset;
    double fForward;  // reverse off
    double fReversed; // reverse on
};

class EquationCases : public ZIDIDataCalibEquationsTest, public ::testing::WithParamInterface<SEquationCase>
{
};

// NaN equals nothing, itself included, and the difference of two equal infinities is NaN, so both
// need their own branch before a tolerance makes sense.
void ExpectSameValue(double fActual, double fExpected)
{
    if (std::isnan(fExpected))
    {
        EXPECT_TRUE(std::isnan(fActual)) << fActual;
    }
    else if (std::isinf(fExpected))
    {
        EXPECT_EQ(fActual, fExpected);
    }
    else
    {
        // The tolerance is relative for large values and absolute below 1: an expected 17 allows
        // 1.7e-8, an expected 0.36 allows 1e-9.
        EXPECT_NEAR(fActual, fExpected, 1e-9 * std::max(1.0, std::fabs(fExpected)));
    }
}

TEST_P(EquationCases, CalibrateDataWithAndWithoutReverse)
{
    const SEquationCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    record.Coefficients = c.coefficients;
    const auto pCalibration = MakeCalibration(record);
    // The same object serves both directions, so reverse has to act on the single call and leave
    // nothing behind for the next.
    ExpectSameValue(pCalibration->CalibrateData(c.fRaw, false, c.fOffset), c.fForward);
    ExpectSameValue(pCalibration->CalibrateData(c.fRaw, true, c.fOffset), c.fReversed);
}

// Linear gives 1 + 2 * 3 + 0.5 = 7.5, and reverse negates the whole sum, offset included.
// Quadratic gives 1 + 2 * 2 + 3 * 4 = 17 and Power 2 * 4^0.5 = 4, which reverse leaves alone. The
// modified logarithm works on 1 / x, so 1 / e gives 1 + 2 * 1 = 3. The modified forms return a raw
// 0 as it is, which avoids dividing by zero. Infinity passes without a change of sign even when
// reversed.
INSTANTIATE_TEST_SUITE_P(
    Table, EquationCases,
    ::testing::Values(
        SEquationCase{"LinearAddsTheOffset", kEquationLinear, {1, 2}, 3, 0.5, 7.5, -7.5},
        SEquationCase{"QuadraticIgnoresTheOffset", kEquationQuadratic, {1, 2, 3}, 2, 9, 17, -17},
        SEquationCase{"PowerIgnoresReverse", kEquationPower, {2, 0.5}, 4, 9, 4, 4},
        SEquationCase{"ModifiedPower", kEquationModifiedPower, {2, 3}, 2, 9, 18, -18},
        SEquationCase{"Logarithmic", kEquationLogarithmic, {1, 2}, e, 9, 3, -3},
        SEquationCase{"ModifiedLogarithmic", kEquationModifiedLogarithmic, {1, 2}, 1 / e, 9, 3, -3},
        SEquationCase{"ModifiedLogarithmicPassesZero", kEquationModifiedLogarithmic, {1, 2}, 0, 0, 0, 0},
        SEquationCase{"Exponential", kEquationExponential, {2, 1}, std::log(3.0), 9, 6, -6},
        SEquationCase{"ModifiedExponential", kEquationModifiedExponential, {2, 1}, 1, 9, 2 * e, -2 * e},
        SEquationCase{"ModifiedExponentialPassesZero", kEquationModifiedExponential, {2, 1}, 0, 0, 0, 0},
        SEquationCase{"Geometric", kEquationGeometric, {2, 1}, 2, 9, 8, -8},
        SEquationCase{"ModifiedGeometric", kEquationModifiedGeometric, {3, 2}, 2, 9, 6, -6},
        SEquationCase{"ModifiedGeometricPassesZero", kEquationModifiedGeometric, {3, 2}, 0, 0, 0, 0},
        SEquationCase{
            "ReciprocalLogarithmicReadsK2", kEquationReciprocalLogarithmic, {0.5, 2, e}, 1, 9, 1, -1},
        SEquationCase{"HeatPulser", kEquationHeatPulser, {}, 3, 9, 3, -3},
        SEquationCase{"DropCounter", kEquationDropCounter, {0, 20}, 21, 9, 1, -1},
        SEquationCase{"SpectrometerPasses", kEquationSpectrometer, {}, 0.7, 9, 0.7, 0.7},
        SEquationCase{"NonePasses", kEquationNone, {1, 2}, 5, 9, 5, 5},
        SEquationCase{"NaNPassesLinear", kEquationLinear, {1, 2}, kNaN, 0, kNaN, kNaN},
        SEquationCase{"InfinityPassesUnchanged", kEquationQuadratic, {1, 2, 3}, kInf, 0, kInf, kInf},
        SEquationCase{"NegativeBaseFractionalExponentIsNaN", kEquationPower, {1, 0.5}, -4, 0, kNaN, kNaN},
        SEquationCase{"ThermistorIsNaNForNaN", kEquationSteinhartHart, {1, 1, 1}, kNaN, 0, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

// trace is the log text expected from this equation type, so a row also shows that the intended
// class did the work.
struct SGuardCase
{
    EEquationType eType;
    std::vector<double> coefficients;
    const char* trace;
};

class CoefficientGuardCases : public ZIDIDataCalibEquationsTest,
                              public ::testing::WithParamInterface<SGuardCase>
{
};

TEST_P(CoefficientGuardCases, TooFewCoefficientsReturnTheRawValueAndTraceEachTime)
{
    const SGuardCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    record.Coefficients = c.coefficients;
    const auto pCalibration = MakeCalibration(record);
    StSystemLogRecorder log;
    // The raw value comes back without negation or offset: applying either one to 2.5 would show
    // here.
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(2.5, true, 1.0), 2.5);
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(1.5, false, 0.0), 1.5);
    // One line for each of the two calls means the message is not limited to the first occurrence.
    EXPECT_EQ(log.Count(c.trace), 2u);
}

// Apart from ModifiedPower, which has none, each row is one coefficient short of what its equation
// needs. The texts keep the spelling of the real log messages, so correcting a word here alone
// would make the count fall to zero.
INSTANTIATE_TEST_SUITE_P(
    Table, CoefficientGuardCases,
    ::testing::Values(
        SGuardCase{kEquationLinear, {1}, "bad coeffecient size in ZIDIDataCalibLinear"},
        SGuardCase{kEquationQuadratic, {1, 2}, "bad coeffecient size in ZIDIDataCalibQuad"},
        SGuardCase{kEquationPower, {1}, "bad coeffecient size in ZIDIDataCalibPower"},
        SGuardCase{kEquationModifiedPower, {}, "bad coeffecient size in ZIDIDataCalibModPower"},
        SGuardCase{kEquationLogarithmic, {1}, "bad coeffecient size in ZIDIDataCalibLog"},
        SGuardCase{kEquationModifiedLogarithmic, {1}, "bad coeffecient size in ZIDIDataCalibModLog"},
        SGuardCase{kEquationExponential, {1}, "bad coeefecient size in ZIDIDataCalibExp"},
        SGuardCase{kEquationModifiedExponential, {1}, "bad coeffecient size in ZIDIDataCalibModExp"},
        SGuardCase{kEquationGeometric, {1}, "bad coeffecient size in ZIDIDataCalibGeometric"},
        SGuardCase{kEquationModifiedGeometric, {1}, "bad coeffecient size in ZIDIDataCalibModGepmetric"},
        SGuardCase{
            kEquationReciprocalLogarithmic, {1, 2}, "bad coeffecient size in ZIDIDataCalibReciprocalLog"},
        SGuardCase{kEquationSteinhartHart, {1, 2}, "bad coefficient size in ZIDIDataCalibSteinhartHart"},
        SGuardCase{kEquationDropCounter, {1}, "bad coefficient size in ZIDIDataCalibDropCounter"}));

// fValue is the calibrated value handed in and fRaw the reading that should come back.
struct SInverseCase
{
    const char* name;
    EEquationType eType;
    std::vector<double> coefficients;
    double fValue;
    bool bReverse;
    double fOffset;
    double fRaw;
};

class InverseCases : public ZIDIDataCalibEquationsTest, public ::testing::WithParamInterface<SInverseCase>
{
};

TEST_P(InverseCases, UnCalibrateData)
{
    const SInverseCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {});
    record.Coefficients = c.coefficients;
    const auto pCalibration = MakeCalibration(record);
    ExpectSameValue(pCalibration->UnCalibrateData(kProbeTypeAnalog5V, c.fValue, c.bReverse, c.fOffset),
                    c.fRaw);
}

// Linear solves (7.5 - 0.5 - 1) / 2 = 3, and a reversed value has its sign turned back first. With
// a slope of 0 there is no solution, so the value passes through. The drop counter maps 1 back to
// 21 with a coefficient of 20. The spectrometer rows fit 4095 * 10^-A: absorbance 0 gives 4095 and
// 1 gives 409.5, with reverse and offset ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, InverseCases,
    ::testing::Values(SInverseCase{"Linear", kEquationLinear, {1, 2}, 7.5, false, 0.5, 3},
                      SInverseCase{"LinearReversed", kEquationLinear, {1, 2}, -7.5, true, 0.5, 3},
                      SInverseCase{"LinearFlatPasses", kEquationLinear, {1, 0}, 7.5, false, 0.5, 7.5},
                      SInverseCase{"DropCounter", kEquationDropCounter, {0, 20}, 1.0, false, 0, 21},
                      SInverseCase{"DropCounterReversed", kEquationDropCounter, {0, 20}, -1.0, true, 0, 21},
                      SInverseCase{"DropCounterFlatPasses", kEquationDropCounter, {0, 0}, 1.0, false, 0, 1.0},
                      SInverseCase{"HeatPulserReversed", kEquationHeatPulser, {}, 3, true, 0, -3},
                      SInverseCase{"SpectrometerNoAbsorbance", kEquationSpectrometer, {}, 0, true, 5, 4095},
                      SInverseCase{
                          "SpectrometerAbsorbanceOne", kEquationSpectrometer, {}, 1, false, 0, 409.5},
                      SInverseCase{"SpectrometerNaNPasses", kEquationSpectrometer, {}, kNaN, false, 0, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDIDataCalibEquationsTest, Linear_LegalRangeAppliesToTheRawValueOnlyWithBothEnds)
{
    ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationLinear, {1, 2});
    record.LegalMin = 0.0;
    record.LegalMax = 5.0;
    auto pCalibration = MakeCalibration(record);
    // Both ends belong to the range. The result 11 lies above LegalMax, which shows that the
    // limits are held against the raw 5.0 and not against the calibrated value.
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(5.0, false, 0.0), 11.0);
    EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(5.0001, false, 0.0)));
    EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(-0.0001, false, 0.0)));

    // A missing lower end switches off the whole test: 50 is far above the upper end of 5 and is
    // still calibrated, to 1 + 2 * 50 = 101.
    record.LegalMin = kNaN;
    pCalibration = MakeCalibration(record);
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(50.0, false, 0.0), 101.0);
}

// A block of readings gives, bit for bit, what the readings give one at a time, into other memory or in
// place.
struct SBlockCase
{
    const char* name;
    EEquationType eType;
    std::vector<double> coefficients;
    double fLegalMin;
    double fLegalMax;
};

class BlockCases : public ZIDIDataCalibEquationsTest, public ::testing::WithParamInterface<SBlockCase>
{
};

TEST_P(BlockCases, ReadingsInABlockCalibrateAsOneAtATime)
{
    const SBlockCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(c.eType, {}, L"CAL", L"C");
    record.Coefficients = c.coefficients;
    record.LegalMin = c.fLegalMin;
    record.LegalMax = c.fLegalMax;
    // The values sit on and just beyond the ends of the range 0 to 5 used in the table, and
    // include both signed zeros and the non-finite values. The square of 1e300 overflows a double,
    // so the quadratic has to give the same infinity on both paths.
    const std::vector<double> vRaw = {0.0,    -0.0,    0.5,  1.0,   2.5,  4.999, 5.0,
                                      5.0001, -0.0001, -3.0, 1e300, kNaN, kInf,  -kInf};
    for (const bool bReverse : {false, true})
    {
        // Separate objects keep anything remembered from the single readings out of the block
        // results.
        const auto pOneAtATime = MakeCalibration(record);
        const auto pBlock = MakeCalibration(record);
        StSystemLogRecorder log;
        std::vector<double> vExpected;
        for (const double fRaw : vRaw)
            vExpected.push_back(pOneAtATime->CalibrateData(fRaw, bReverse, 0.5));
        // Taken before the block calls, this is the number of log lines that one pass over the
        // readings produces.
        const std::size_t nTraces = log.Lines().size();
        std::vector<double> vOut(vRaw.size());
        pBlock->CalibrateReadings(vRaw.data(), vOut.data(), vRaw.size(), bReverse, 0.5);
        std::vector<double> vInPlace = vRaw;
        // Input and output are the same memory here, so a reading must be fetched before its
        // result is written over it.
        pBlock->CalibrateReadings(vInPlace.data(), vInPlace.data(), vInPlace.size(), bReverse, 0.5);
        for (std::size_t i = 0; i < vRaw.size(); ++i)
        {
            // Comparing bits is stricter than ==, which would call 0.0 and -0.0 equal and would
            // fail for two identical NaNs.
            EXPECT_EQ(std::bit_cast<uint64_t>(vOut[i]), std::bit_cast<uint64_t>(vExpected[i]))
                << vRaw[i] << (bReverse ? " reversed" : "");
            EXPECT_EQ(std::bit_cast<uint64_t>(vInPlace[i]), std::bit_cast<uint64_t>(vExpected[i])) << vRaw[i];
        }
        // A record with too few coefficients traces for every reading, in a block too.
        EXPECT_EQ(log.Lines().size(), 3 * nTraces);
    }
}

// The rows cover no limits, two finite limits and an upper limit of infinity. The row with too few
// coefficients is there for the log count.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockCases,
    ::testing::Values(
        SBlockCase{"Linear", kEquationLinear, {1, 2}, kNaN, kNaN},
        SBlockCase{"LinearWithLegalRange", kEquationLinear, {-1, 3}, 0.0, 5.0},
        SBlockCase{"LinearWithOneEndOnly", kEquationLinear, {-1, 3}, 0.0, kInf},
        SBlockCase{"LinearWithTooFewCoefficients", kEquationLinear, {1}, kNaN, kNaN},
        SBlockCase{"Quadratic", kEquationQuadratic, {1, 2, 3}, kNaN, kNaN},
        SBlockCase{"Thermistor", kEquationSteinhartHart, {1.12924e-3, 2.34108e-4, 0.87755e-7}, kNaN, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDIDataCalibEquationsTest, Thermistor_DividerResistanceAndUnits)
{
    // K1 chosen so that 15000 ohms read 300 K.
    const double fK1 = 1.0 / (300.0 * std::log(15000.0));
    for (const auto& [pUnits, fExpected] : {std::pair{L"K", 300.0}, std::pair{L"C", 26.85},
                                            std::pair{L"F", 26.85 * 1.8 + 32.0}, std::pair{L"kelvin", 300.0}})
    {
        const auto pCalibration =
            MakeCalibration(MakeCalibrationRecord(kEquationSteinhartHart, {0, fK1, 0}, L"T", pUnits));
        // At 2.5 V of a 5 V supply the thermistor equals the divider's 15000 ohms, so 1 / T = K1 *
        // ln 15000 = 1 / 300. That is 300 K, 26.85 C or 80.33 F. The unit text "kelvin" is not
        // converted and stays at 300. Neither reverse nor the offset of 4 has an effect.
        EXPECT_NEAR(pCalibration->CalibrateData(2.5, true, 4.0), fExpected, 1e-9) << "units " << pUnits;
        // At 0 V the resistance would be zero, which has no logarithm, and at the full 5 V the
        // divider formula would divide by zero.
        EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(0.0, false, 0.0)));
        EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(5.0, false, 0.0)));
    }
    const auto pCalibration = MakeCalibration(MakeCalibrationRecord(kEquationSteinhartHart, {0, fK1, 0}));
    // The divider getters are reached through the derived class. The assertion stops the test
    // before a failed cast is dereferenced.
    const auto* pThermistor = dynamic_cast<ZIDIDataCalibSteinhartHart*>(pCalibration.get());
    ASSERT_NE(pThermistor, nullptr);
    EXPECT_DOUBLE_EQ(pThermistor->GetDividerResistance(), 15000.0);
    EXPECT_DOUBLE_EQ(pThermistor->GetSupplyVoltage(), 5.0);
}

TEST_F(ZIDIDataCalibEquationsTest, Motion_SpeedOfSoundFromTheAirTemperatureEachReading)
{
    // Temperature units 0 mean Celsius and 1 Fahrenheit. Both preferences are shared state, so
    // they are set before the first reading.
    Prefs()->m_fTemperature = 20.0;
    Prefs()->m_nTemperatureUnits = 0;
    ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationMotion, {}, L"MD");
    auto pMetres = MakeCalibration(record);
    // The raw value is the echo's travel time there and back. At 20 degrees Celsius sound moves at
    // 343 m/s, so 0.01 s gives 343 * 0.01 / 2 = 1.715 m.
    EXPECT_NEAR(pMetres->CalibrateData(0.01, false, 0.0), 1.715, 1e-12);
    // The offset is added before the sign is turned: -(1.715 + 0.25) = -1.965. The inverse below
    // undoes the two steps in the opposite order.
    EXPECT_NEAR(pMetres->CalibrateData(0.01, true, 0.25), -1.965, 1e-12);
    EXPECT_NEAR(pMetres->UnCalibrateData(kProbeTypeMD, 1.715, false, 0.0), 0.01, 1e-12);
    EXPECT_NEAR(pMetres->UnCalibrateData(kProbeTypeMD, -1.965, true, 0.25), 0.01, 1e-12);

    // The ID name alone switches the result to feet, as no units are passed: 1.715 / 0.3048 is
    // about 5.627.
    record.IDName = L"MDFT";
    auto pFeet = MakeCalibration(record);
    EXPECT_NEAR(pFeet->CalibrateData(0.01, false, 0.0), 1.715 / 0.3048, 1e-12);
    EXPECT_NEAR(pFeet->UnCalibrateData(kProbeTypeMD, 1.715 / 0.3048, false, 0.0), 0.01, 1e-12);

    // 68 degrees Fahrenheit is the same air; 0 degrees Celsius is slower.
    Prefs()->m_fTemperature = 68.0;
    Prefs()->m_nTemperatureUnits = 1;
    // pMetres was made while the preference was 20 degrees Celsius and is not rebuilt, so a speed
    // stored at creation would fail below at 0 degrees, where 331 m/s gives 1.655 m.
    EXPECT_NEAR(pMetres->CalibrateData(0.01, false, 0.0), 1.715, 1e-9);
    Prefs()->m_fTemperature = 0.0;
    Prefs()->m_nTemperatureUnits = 0;
    EXPECT_NEAR(pMetres->CalibrateData(0.01, false, 0.0), 1.655, 1e-12);
    EXPECT_TRUE(std::isinf(pMetres->CalibrateData(kInf, false, 0.0)));
    // Puts the shared preference back to the temperature set at the top of this test.
    Prefs()->m_fTemperature = 20.0;
}

TEST_F(ZIDIDataCalibEquationsTest, Motion_LegalRangeAppliesToTheDistance)
{
    Prefs()->m_fTemperature = 20.0;
    ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationMotion, {}, L"MD");
    record.LegalMin = 0.15;
    record.LegalMax = 6.0;
    const auto pCalibration = MakeCalibration(record);
    // 0.0005 s is 0.08575 m, below the minimum of 0.15, and 0.05 s is 8.575 m, above the maximum
    // of 6. Held against the raw time, the limits would also refuse the 0.01 s below.
    EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(0.0005, false, 0.0)));
    EXPECT_TRUE(std::isnan(pCalibration->CalibrateData(0.05, false, 0.0)));
    // The offset is added after the range test.
    EXPECT_NEAR(pCalibration->CalibrateData(0.01, false, 5.0), 6.715, 1e-12);
}

// The returned pointer is borrowed: the unique_ptr remains the owner and must outlive it. It is
// null if the calibration is of another class.
ZIDIDataCalibRotary* AsRotary(const std::unique_ptr<ZIDIDataCalibration>& pCalibration)
{
    return dynamic_cast<ZIDIDataCalibRotary*>(pCalibration.get());
}

TEST_F(ZIDIDataCalibEquationsTest, Rotary_FirstReadingIsTheBaseAndAnglesWrap)
{
    const auto pCalibration =
        MakeCalibration(MakeCalibrationRecord(kEquationRotary, {360, 0, 360}, L"RMSANGLE_DEGREE"));
    ZIDIDataCalibRotary* pRotary = AsRotary(pCalibration);
    ASSERT_NE(pRotary, nullptr);
    EXPECT_DOUBLE_EQ(pRotary->GetConversionFactor(), 1.0);
    // A new calibration waits for its base, and the first reading supplies it. Here that reading
    // is 0, so later counts equal degrees before wrapping.
    EXPECT_TRUE(pRotary->IsResetPending());
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(0, false, 0), 0.0);
    // Angles are brought into the range 0 to 360: 400 becomes 40 and -10 becomes 350. A reversed
    // 10 is negated first and then wrapped, which also gives 350.
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(400, false, 0), 40.0);
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(-10, false, 0), 350.0);
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(10, true, 0), 350.0);
    // Full turns are lost in wrapping, so the inverse of 40 is 40 and not the 400 read earlier.
    EXPECT_DOUBLE_EQ(pCalibration->UnCalibrateData(kProbeTypeRotary, 40, false, 0), 40.0);

    // A later first reading becomes the base.
    const auto pOther =
        MakeCalibration(MakeCalibrationRecord(kEquationRotary, {360, 0, 360}, L"RMSANGLE_DEGREE"));
    EXPECT_DOUBLE_EQ(pOther->CalibrateData(100, false, 0), 0.0);
    EXPECT_DOUBLE_EQ(pOther->CalibrateData(130, false, 0), 30.0);
    // The inverse adds the base again: 30 + 100 = 130. With reverse the sign is turned back first,
    // so -30 leads to the same count.
    EXPECT_DOUBLE_EQ(pOther->UnCalibrateData(kProbeTypeRotary, 30, false, 0), 130.0);
    EXPECT_DOUBLE_EQ(pOther->UnCalibrateData(kProbeTypeRotary, -30, true, 0), 130.0);
}

// The ID name, the units and the coefficients together decide the factor from counts to units. bX4
// stands for counting four steps where there was one.
struct SConversionCase
{
    const wchar_t* pIDName;
    const wchar_t* pUnits;
    std::vector<double> coefficients;
    bool bX4;
    double fFactor;
    bool bResetPending;
};

class RotaryConversionCases : public ZIDIDataCalibEquationsTest,
                              public ::testing::WithParamInterface<SConversionCase>
{
};

TEST_P(RotaryConversionCases, CalculateConversion)
{
    const SConversionCase& c = GetParam();
    ZUZECalibrationRecord record = MakeCalibrationRecord(kEquationRotary, {}, c.pIDName, c.pUnits);
    record.Coefficients = c.coefficients;
    const auto pCalibration = MakeCalibration(record);
    ZIDIDataCalibRotary* pRotary = AsRotary(pCalibration);
    // Calling this directly lets a row choose the X4 setting. No reading has been taken, so a
    // pending reset has not been used up yet.
    pRotary->CalculateConversion(c.bX4);
    ExpectSameValue(pRotary->GetConversionFactor(), c.fFactor);
    EXPECT_EQ(pRotary->IsResetPending(), c.bResetPending);
}

const double pi = std::numbers::pi;

// A wheel gives pi * diameter / counts, so 0.02 m and 1000 counts make about 6.28e-5 m, and X4
// divides by 4000 instead. Angles use 2 * pi or 360 in place of the circumference, and ENCM takes
// its first coefficient as the factor itself. RMSANGLE_REV gives 0.00025 with or without X4. Zero
// counts lead to infinity rather than an error. ANGLE has the degree factor but is the one row
// without a pending reset.
INSTANTIATE_TEST_SUITE_P(
    Table, RotaryConversionCases,
    ::testing::Values(SConversionCase{L"RMS", L"m", {1000, 0.02}, false, pi * 0.02 / 1000, true},
                      SConversionCase{L"RMSREV", L"m", {1000, 0.02}, true, pi * 0.02 / 4000, true},
                      SConversionCase{L"RMSANGLE_RAD", L"rad", {1000, 1}, false, 2 * pi / 1000, true},
                      SConversionCase{L"RMSANGLE4X", L"rad", {1000, 1}, true, 2 * pi / 4000, true},
                      SConversionCase{L"RMSANGLE_DEGREE", L"deg", {1000, 1}, false, 0.36, true},
                      SConversionCase{L"RMSANGLE_REV", L"rev", {1000, 1}, false, 0.00025, true},
                      SConversionCase{L"RMSANGLE_REV", L"rev", {1000, 1}, true, 0.00025, true},
                      SConversionCase{L"ANGLE", L"deg", {1000, 1}, false, 0.36, false},
                      SConversionCase{L"ENCM", L"m", {0.001, 1}, false, 0.001, true},
                      SConversionCase{L"ENCM", L"m", {0.001, 1}, true, 0.00025, true},
                      SConversionCase{
                          L"MM", L"mm", {0, 1}, false, std::numeric_limits<double>::infinity(), true},
                      SConversionCase{L"OTHER", L"REV1", {1000, 1}, false, 2 * pi / 1000, true},
                      SConversionCase{L"OTHER", L"cm", {1000, 3}, false, 3 * pi / 1000, true}));

TEST_F(ZIDIDataCalibEquationsTest, Rotary_ZeroingMovesTheBase)
{
    const auto pCalibration =
        MakeCalibration(MakeCalibrationRecord(kEquationRotary, {360, 1}, L"RMSANGLE_DEGREE"));
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(100, false, 0), 0.0);
    // The base is 100 after the first reading. Zeroing at 20 moves it to 100 + 20 = 120, so the
    // count 150 then reads 30. With reverse the value is subtracted: 120 - 30 = 90.
    EXPECT_DOUBLE_EQ(pCalibration->ZeroCalibration(20.0, false), 120.0);
    EXPECT_DOUBLE_EQ(pCalibration->CalibrateData(150, false, 0), 30.0);
    EXPECT_DOUBLE_EQ(pCalibration->ZeroCalibration(30.0, true), 90.0);
}

TEST_F(ZIDIDataCalibEquationsTest, MapInversion_GridPointAtTheStartOfTheBracketingStep)
{
    // The 0 to 5 V span is divided into 4095 steps, so grid point 1638 lies at exactly 2 V.
    const double fStep = 5.0 / 4095.0;
    // y = x^2 rising, y = -x^2 falling, on 0 to 5 V.
    auto pRising = MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {0, 0, 1}));
    // 4.0 is reached at 2 V, point 1638. 4.004 belongs to about 2.001 V, between points 1638 and
    // 1639, and the start of that step is returned without interpolation. Reverse and the offset
    // of 3 play no part in the search.
    EXPECT_DOUBLE_EQ(pRising->UnCalibrateData(kProbeTypeAnalog5V, 4.0, false, 0), 1638 * fStep);
    EXPECT_DOUBLE_EQ(pRising->UnCalibrateData(kProbeTypeAnalog5V, 4.004, true, 3), 1638 * fStep);
    // On 0 to 5 V the curve covers 0 to 25. A value outside that has no bracketing step and comes
    // back unchanged.
    EXPECT_DOUBLE_EQ(pRising->UnCalibrateData(kProbeTypeAnalog5V, 30.0, false, 0), 30.0);
    EXPECT_DOUBLE_EQ(pRising->UnCalibrateData(kProbeTypeAnalog5V, -1.0, false, 0), -1.0);

    auto pFalling = MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {0, 0, -1}));
    // On a falling curve the step's first value is the larger one, so the bracketing test has to
    // work in both directions.
    EXPECT_DOUBLE_EQ(pFalling->UnCalibrateData(kProbeTypeAnalog5V, -4.004, false, 0), 1638 * fStep);

    // The ten-volt probe's grid runs from -10 V; the first call's probe type fixes the map.
    auto pTenVolt = MakeCalibration(MakeCalibrationRecord(kEquationQuadratic, {0, 1, 0}));
    EXPECT_DOUBLE_EQ(pTenVolt->UnCalibrateData(kProbeTypeAnalog10V, -10.0, false, 0), -10.0);
    // A map rebuilt for the five-volt probe would not contain -9.999 and would pass it through.
    // Getting -10 shows that the ten-volt grid is still in use.
    EXPECT_DOUBLE_EQ(pTenVolt->UnCalibrateData(kProbeTypeAnalog5V, -9.999, false, 0), -10.0);

    // Steps with a value that is not finite are skipped.
    auto pLog = MakeCalibration(MakeCalibrationRecord(kEquationLogarithmic, {0, 1}));
    // The logarithm at grid point 0 is minus infinity, so the step from 0 V cannot be used. The
    // search has to settle on the next point, fStep, whose value is matched exactly.
    EXPECT_DOUBLE_EQ(pLog->UnCalibrateData(kProbeTypeAnalog5V, std::log(fStep), false, 0), fStep);
}
} // namespace
