/*
 * Checks how a sensor turns raw readings into displayed values through its calibration, the
 * selected unit conversion, reversal, bypass and zero offsets. Readings go in one at a time, as a
 * block calibrated in place, and from a second thread while the settings change. The fixture adds
 * catalogue or hand-made sensors through the base test class and keeps a message listener among
 * the application's temporary objects, so a test can see what a units switch or a threshold change
 * sends out. Sensor settings persist from one step to the next within a test, so the order of its
 * steps matters.
 */
#include "App/GApplicationBrain.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Objects/GTemporaryObjects.h"
#include "Sensors/SensorTestSupport.h"
#include "Support/StTraceCapture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace
{
// Hears the application's messages: each units switch is kept as the values its conversion gives at the
// probe points while the message is delivered.
class AppMessages : public GStdObject
{
public:
    AppMessages() : GStdObject(kStdObjectTypeDataColumn, nullptr) { ++m_nBroadcastEnabled; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kUnitsSwitched && pData != nullptr)
        {
            const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
            // Two points are enough to pin down a linear change: probes of 0 and 10 that give -2
            // and 8 mean a shift by -2 with no scaling.
            m_vSwitches.push_back({pChange->Change(m_fProbeLow), pChange->Change(m_fProbeHigh)});
        }
        if (eMessage == GMsg::kRefresh)
            ++m_nRefreshes;
        return 0;
    }
    // The probes are read when a message arrives, so a test has to set them before the call that
    // sends it.
    double m_fProbeLow = 0.0;
    double m_fProbeHigh = 10.0;
    std::vector<std::pair<double, double>> m_vSwitches;
    int m_nRefreshes = 0;
};

class ZIDISensorReadingsTest : public SensorTest
{
protected:
    void SetUp() override
    {
        SensorTest::SetUp();
        // The listener is a member of the fixture and is listed by its address, so TearDown has to
        // take it out again before the fixture is destroyed.
        Brain()->GetTemporaryObjects()->InsertObject(&m_Messages, 0, false);
    }
    void TearDown() override
    {
        Brain()->GetTemporaryObjects()->RemoveChild(m_Messages.GetID());
        SensorTest::TearDown();
    }

    // Finds the first conversion for this ordered pair of units; the reverse pair is a different
    // entry. When there is none it records a failure and returns all bits set, the same value a
    // sensor reports when no conversion is selected.
    static uint64_t IndexOf(const ZIDISensor& sensor, const wchar_t* pFrom, const wchar_t* pTo)
    {
        const auto& v = sensor.m_SensorRecord.UnitConversions;
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            if (v[i].m_sFrom == pFrom && v[i].m_sTo == pTo)
                return i;
        }
        ADD_FAILURE() << "no conversion";
        return ~uint64_t(0);
    }

    // The thermocouple: linear, -200 + 280 x degrees Celsius, zeroed at collection.
    ZIDISensor* Thermocouple(uint64_t nChannel = 1) { return AddCatalogueSensor(L"TCPL", nChannel); }
    // The inverse of the line above, so that tests can speak in degrees: 100 gives 300 / 280,
    // about 1.0714, and -200 + 280 x 1.0714 is 100 again.
    static double RawFor(double fCelsius) { return (fCelsius + 200.0) / 280.0; }

    // Makes a run of its own: a new data set with one column, whose values count as being in
    // pUnits. The column has the same name as the thermocouple's own column, which the units test
    // checks before it relies on these runs.
    GColumn* ColumnIn(const wchar_t* pSet, const wchar_t* pUnits, std::vector<double> vValues)
    {
        auto* pWorld = dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
        GColumn* pColumn = pWorld->AddNewDataSet(pSet)->AddNewColumn(L"Temperature");
        pColumn->SetUnits(pUnits);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }

    static std::vector<double> Values(const GColumn& column)
    {
        std::vector<double> v;
        for (const GCell& cell : column.GetCellVector())
            v.push_back(cell.m_fValue);
        return v;
    }

    AppMessages m_Messages;
};

// The request stays pending until a reading arrives; that reading becomes the base and clears it.
// With 21.5 as the base, 21.7 gives 0.2 and 22.0 gives 0.5.
TEST_F(ZIDISensorReadingsTest, ZeroAtCollectionTakesTheFirstReading)
{
    ZIDISensor* pSensor = Thermocouple();
    // The request goes to the source, which passes it on to its sensor.
    m_pSource->SetZeroAtCollection();
    EXPECT_TRUE(pSensor->IsZeroAtNextReading());
    EXPECT_NEAR(pSensor->CalibrateData(RawFor(21.5)), 0.0, 1e-9);
    EXPECT_NEAR(pSensor->CalibrateData(RawFor(21.7)), 0.2, 1e-9);
    EXPECT_NEAR(pSensor->CalibrateData(RawFor(22.0)), 0.5, 1e-9);
    EXPECT_FALSE(pSensor->IsZeroAtNextReading());
}

TEST_F(ZIDISensorReadingsTest, ConversionsBypassAndNonFiniteReadings)
{
    ZIDISensor* pSensor = Thermocouple();
    const double fRaw = RawFor(100.0);
    EXPECT_NEAR(pSensor->CalibrateData(fRaw), 100.0, 1e-9);
    EXPECT_EQ(pSensor->GetDisplayedUnits(), L"°C");
    // From here the conversion stays selected until the index is moved past the end, so the checks
    // in between run with Fahrenheit on: 100 x 9 / 5 + 32 = 212.
    pSensor->SetCurrentConversionIndex(IndexOf(*pSensor, L"°C", L"°F"));
    EXPECT_EQ(pSensor->GetDisplayedUnits(), L"°F");
    EXPECT_NEAR(pSensor->CalibrateData(fRaw), 212.0, 1e-9);
    EXPECT_TRUE(pSensor->IsCalibrationDirectionMaintained());
    pSensor->SetReverse(true);
    EXPECT_FALSE(pSensor->IsCalibrationDirectionMaintained());
    pSensor->SetReverse(false);
    // The conversion is not undone.
    EXPECT_NEAR(pSensor->UnCalibrateData(100.0), fRaw, 2e-3);

    for (double fOdd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        const double f = pSensor->CalibrateData(fOdd);
        // A NaN has to stay a NaN and an infinity an infinity, so that a bad reading does not turn
        // into a plausible number. The sign of the infinity is not compared.
        EXPECT_TRUE(std::isnan(f) == std::isnan(fOdd) && std::isinf(f) == std::isinf(fOdd));
    }
    // Bypass skips the conversion as well as the calibration: the raw value comes back exactly,
    // with Fahrenheit still selected.
    pSensor->SetBypassCalibration(true);
    EXPECT_EQ(pSensor->CalibrateData(3.3), 3.3);
    pSensor->SetBypassCalibration(false);
    // An index one past the last conversion counts as none selected, so the units and values fall
    // back to the calibration's own.
    pSensor->SetCurrentConversionIndex(pSensor->m_SensorRecord.UnitConversions.size());
    EXPECT_EQ(pSensor->GetDisplayedUnits(), L"°C");
    EXPECT_NEAR(pSensor->CalibrateData(fRaw), 100.0, 1e-9);
    // The explicit conversion does not depend on the selected one: 100 + 273.15 = 373.15. When no
    // conversion joins the two units, the value is returned as it came.
    EXPECT_NEAR(pSensor->ConvertValueFromTo(100.0, L"°C", L"K"), 373.15, 1e-9);
    EXPECT_EQ(pSensor->ConvertValueFromTo(7.0, L"°C", L"lb"), 7.0);
    EXPECT_EQ(pSensor->GetSupportedUnitConversions(), (std::vector<cppstring>{L"°F", L"°C", L"K"}));
}

struct SEquationCase
{
    const wchar_t* pIDName;
    EEquationType eType;
    // The raw reading in whatever the kind of sensor delivers. The motion row's 6250 is ten
    // milliseconds in ticks of 1.6 microseconds.
    double fRaw;
};

class SensorEquationCases : public ZIDISensorReadingsTest, public ::testing::WithParamInterface<SEquationCase>
{
};

// The expected value comes from a second calibration built from the same record for the same
// sensor. The test therefore shows that the sensor passes readings through its equation unaltered,
// not that the equation's figures are right.
TEST_P(SensorEquationCases, ASensorCalibratesThroughItsEquation)
{
    const SEquationCase& c = GetParam();
    ZIDISensor* pSensor = AddCatalogueSensor(c.pIDName);
    // Stops here when the catalogue gives another equation, since the comparison below would then
    // pass for the wrong kind.
    ASSERT_EQ(pSensor->GetEquationType(), c.eType);
    const std::unique_ptr<ZIDIDataCalibration> pSame(
        ZIDIDataCalibration::CreateCalibration(pSensor->GetCalibration()->GetCalibrationRecord(), pSensor));
    const double fExpected = pSame->CalibrateData(c.fRaw, false, 0.0);
    const double fValue = pSensor->CalibrateData(c.fRaw);
    // Two equal infinities would satisfy the comparison that follows, so finiteness is checked
    // separately.
    EXPECT_TRUE(std::isfinite(fValue));
    EXPECT_DOUBLE_EQ(fValue, fExpected);
}

// Each row has a different equation type; a new type is covered only once it has a row here.
INSTANTIATE_TEST_SUITE_P(Catalogue, SensorEquationCases,
                         ::testing::Values(SEquationCase{L"VP", kEquationLinear, 2.5},
                                           SEquationCase{L"DO", kEquationQuadratic, 2.5},
                                           SEquationCase{L"CO2", kEquationPower, 2.5},
                                           SEquationCase{L"LS", kEquationModifiedPower, 2.5},
                                           SEquationCase{L"SLM", kEquationLogarithmic, 2.5},
                                           SEquationCase{L"RH", kEquationModifiedLogarithmic, 2.5},
                                           SEquationCase{L"NH4", kEquationExponential, 2.5},
                                           SEquationCase{L"NO3", kEquationModifiedExponential, 2.5},
                                           SEquationCase{L"CA", kEquationGeometric, 2.5},
                                           SEquationCase{L"CL", kEquationModifiedGeometric, 2.5},
                                           SEquationCase{L"TRL", kEquationReciprocalLogarithmic, 2.5},
                                           SEquationCase{L"TMP", kEquationSteinhartHart, 2.5},
                                           SEquationCase{L"MD", kEquationMotion, 6250.0},
                                           SEquationCase{L"RMS", kEquationRotary, 100.0},
                                           SEquationCase{L"HP", kEquationHeatPulser, 1.0},
                                           SEquationCase{L"QDC", kEquationDropCounter, 5.0},
                                           SEquationCase{L"SPEC_ABS", kEquationSpectrometer, 0.5}));

// A block of readings, calibrated in place, gives bit for bit what the same readings one at a time give,
// through each kind of calibration, with a conversion, reversed, and zeroed at its first finite reading.
struct SBlockCase
{
    const wchar_t* pIDName;
    // Needs a sensor whose record converts Celsius to Fahrenheit; for one without it, IndexOf
    // records a failure.
    bool bFahrenheit;
    bool bReverse;
    bool bZeroAtCollection;
};

class SensorBlockCases : public ZIDISensorReadingsTest, public ::testing::WithParamInterface<SBlockCase>
{
};

// Uses two sensors of one kind on separate channels, because a calibration can carry state from
// reading to reading, such as the zero or a rotary base. A single sensor would enter the second
// pass with what the first had left behind.
TEST_P(SensorBlockCases, ABlockGivesWhatOneReadingAtATimeGives)
{
    const SBlockCase& c = GetParam();
    ZIDISensor* pOne = AddCatalogueSensor(c.pIDName, 1);
    ZIDISensor* pBlock = AddCatalogueSensor(c.pIDName, 2);
    for (ZIDISensor* pSensor : {pOne, pBlock})
    {
        if (c.bFahrenheit)
            pSensor->SetCurrentConversionIndex(IndexOf(*pSensor, L"°C", L"°F"));
        pSensor->SetReverse(c.bReverse);
        // A nonzero offset in each case, so that a block path that left it out would give
        // different values.
        pSensor->SetZeroOffset(0.25);
        pSensor->SetZeroAtNextReading(c.bZeroAtCollection);
    }
    // Past a chunk of the block, with readings outside the legal range and not finite, the first of them
    // before the zeroing one.
    std::vector<double> vReadings{std::numeric_limits<double>::quiet_NaN(), -1e300,
                                  std::numeric_limits<double>::infinity()};
    // The values rise from -1 to 6.495 in steps of 0.005, with a negative infinity at 5, 102, 199
    // and so on. The irregular places keep bad readings from falling only at the ends of the
    // block.
    for (int i = 0; i < 1500; ++i)
        vReadings.push_back(i % 97 == 5 ? -std::numeric_limits<double>::infinity() : -1.0 + i * 0.005);
    std::vector<double> vExpected;
    // Runs in the order of the block, since the reading that sets the zero changes the values
    // after it.
    for (double fRaw : vReadings)
        vExpected.push_back(pOne->CalibrateData(fRaw));
    std::vector<double> vBlock = vReadings;
    // Input and output are the same buffer, so each reading has to be used before its result is
    // written over it.
    pBlock->CalibrateData(vBlock.data(), vBlock.data(), vBlock.size());
    ASSERT_EQ(vBlock.size(), vExpected.size());
    // A NaN's sign is no value: the compiler may add NaN and its negation either way round.
    for (std::size_t i = 0; i < vBlock.size(); ++i)
        ASSERT_TRUE((std::isnan(vBlock[i]) && std::isnan(vExpected[i])) ||
                    std::memcmp(&vBlock[i], &vExpected[i], sizeof(double)) == 0)
            << "reading " << i;
    // The state left behind has to agree too, or the next reading would differ between the two
    // paths even though this block matched.
    EXPECT_EQ(pBlock->IsZeroAtNextReading(), pOne->IsZeroAtNextReading());
    const double fBlockOffset = pBlock->GetZeroAtCollectionOffset();
    const double fOneOffset = pOne->GetZeroAtCollectionOffset();
    // NaN is unequal to itself, so two NaN offsets are accepted as the same explicitly.
    EXPECT_TRUE((std::isnan(fBlockOffset) && std::isnan(fOneOffset)) || fBlockOffset == fOneOffset);
}

// The flags are Fahrenheit, reversed and zeroed at collection, in that order. The rotary row
// brings a calibration that remembers its base, the others a line, a quadratic and the thermistor
// equation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SensorBlockCases,
    ::testing::Values(SBlockCase{L"TCPL", false, false, false}, SBlockCase{L"TCPL", true, false, true},
                      SBlockCase{L"TCPL", false, true, true}, SBlockCase{L"TMP", true, false, true},
                      SBlockCase{L"RMS", false, true, false}, SBlockCase{L"DO", false, false, true}));

TEST_F(ZIDISensorReadingsTest, ABlockPassesUnchangedWhenBypassedOrUncalibrated)
{
    ZIDISensor* pSensor = Thermocouple();
    pSensor->SetBypassCalibration(true);
    const std::vector<double> vRaw{0.5, std::numeric_limits<double>::quiet_NaN(), 2.0};
    // Filled with -7, which is not among the readings, so an element that was never written shows
    // up.
    std::vector<double> vOut(vRaw.size(), -7.0);
    pSensor->CalibrateData(vRaw.data(), vOut.data(), vRaw.size());
    EXPECT_EQ(vOut[0], 0.5);
    EXPECT_TRUE(std::isnan(vOut[1]));
    EXPECT_EQ(vOut[2], 2.0);
    pSensor->SetBypassCalibration(false);
    // A count of zero writes nothing even with the calibration on again: the first element stays
    // 0.5, where calibrating it would have given -200 + 280 x 0.5 = -60.
    pSensor->CalibrateData(vRaw.data(), vOut.data(), 0);
    EXPECT_EQ(vOut[0], 0.5);
}

TEST_F(ZIDISensorReadingsTest, DisplayRangesAndPlaces)
{
    ZIDISensor* pTmp = AddCatalogueSensor(L"TMP");
    EXPECT_EQ(pTmp->GetYMin(), -20.0);
    EXPECT_EQ(pTmp->GetYMax(), 120.0);
    pTmp->SetCurrentConversionIndex(IndexOf(*pTmp, L"°C", L"°F"));
    // With a nonzero value here the range is looked up rather than computed: 120 degrees Celsius
    // would convert to 248 Fahrenheit and 393.15 kelvin, but the catalogue's rounder 250 and 400
    // are expected.
    pTmp->m_nAutoIDValue = 10;
    EXPECT_EQ(pTmp->GetYMax(), 250.0) << "the catalogue's calibration in the displayed units";
    EXPECT_EQ(pTmp->GetYDefaultTrigger(), 125.0);
    pTmp->SetCurrentConversionIndex(IndexOf(*pTmp, L"°C", L"K"));
    EXPECT_EQ(pTmp->GetYMax(), 400.0);
    pTmp->m_nAutoIDValue = 0;
    EXPECT_EQ(pTmp->GetYMax(), 120.0) << "none in those units: the calibration's own";

    // A sensor with a record but no calibration set up reports the fallback range of 0 to 100,
    // even with a conversion selected.
    ZIDISensor bare;
    bare.m_SensorRecord = pTmp->m_SensorRecord;
    bare.SetCurrentConversionIndex(0);
    EXPECT_EQ(bare.GetYMin(), 0.0);
    EXPECT_EQ(bare.GetYMax(), 100.0);

    ZUZESensorRecord record;
    int64_t nPlaces = -7;
    // With no calibrations in the record the answer is false and the output keeps the caller's
    // value.
    EXPECT_FALSE(ZIDISensor::GetCalibrationNumPlaces(record, 1, L"V", &nPlaces));
    EXPECT_EQ(nPlaces, -7);
    record.Calibrations = {MakeSensorCalibration(L"A", L"V", kEquationLinear, {0, 1}, 1),
                           MakeSensorCalibration(L"B", L"V", kEquationLinear, {0, 1}, 1)};
    record.Calibrations[0].DecimalPlaces = 2;
    record.Calibrations[1].DecimalPlaces = 4;
    EXPECT_TRUE(ZIDISensor::GetCalibrationNumPlaces(record, 1, L"V", &nPlaces));
    EXPECT_EQ(nPlaces, 4);
    // There is no calibration at index 2, so the answer is false, yet the output does change, to
    // the 2 places of the first one. A false result alone does not tell whether the output was
    // written.
    EXPECT_FALSE(ZIDISensor::GetCalibrationNumPlaces(record, 2, L"V", &nPlaces));
    EXPECT_EQ(nPlaces, 2);
}

TEST_F(ZIDISensorReadingsTest, ThresholdsInOtherUnits)
{
    ZUZECalibrationRecord cal = MakeSensorCalibration(L"A", L"V", kEquationLinear, {0, 1});
    cal.YMin = -2.0;
    cal.YMax = 8.0;
    ZIDISensor* pSensor = AddMadeSensor({cal});
    // Neither of these two calls may send a change: the first names the calibration's own units,
    // and the second has a range of zero width, from which no scale can be worked out.
    pSensor->UpdateSensorThresholds(L"V", 0.0, 10.0);
    pSensor->UpdateSensorThresholds(L"mV", 5.0, 5.0);
    EXPECT_TRUE(m_Messages.m_vSwitches.empty());
    // The ends of the given range are matched to those of the calibration: 0 to 10 onto -2 to 8 is
    // x - 2, so the probes give -2 and 8.
    pSensor->UpdateSensorThresholds(L"mV", 0.0, 10.0);
    ASSERT_EQ(m_Messages.m_vSwitches.size(), 1u);
    EXPECT_NEAR(m_Messages.m_vSwitches[0].first, -2.0, 1e-9);
    EXPECT_NEAR(m_Messages.m_vSwitches[0].second, 8.0, 1e-9);

    ZIDISensor* pThermocouple = Thermocouple(2);
    // Moves the upper probe to the boiling point, so that the recorded change should give 100
    // degrees Celsius.
    m_Messages.m_fProbeHigh = 212.0;
    pThermocouple->UpdateSensorThresholds(L"°F", 32.0, 212.0);
    ASSERT_EQ(m_Messages.m_vSwitches.size(), 2u);
    EXPECT_NEAR(m_Messages.m_vSwitches[1].second, 100.0, 1e-9) << "through the catalogue's conversion";
}

TEST_F(ZIDISensorReadingsTest, SwitchingUnitsConvertsTheColumnsOfEveryRun)
{
    ZIDISensor* pSensor = Thermocouple();
    Manager()->AddColumnsForSensor(pSensor, true, false, true);
    auto* pLatest = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().at(0)));
    ASSERT_NE(pLatest, nullptr);
    EXPECT_EQ(pLatest->GetName(), L"Temperature");
    pLatest->AddValueCell(0.0);
    pLatest->AddValueCell(100.0);
    GColumn* pRun = ColumnIn(L"Run 1", L"°C", {20.0});
    GColumn* pKelvin = ColumnIn(L"Run 2", L"K", {300.0});
    // The offset is converted as a temperature, shift included: -20 x 9 / 5 + 32 = -4. Scaling
    // alone would give -36.
    pSensor->SetZeroAtCollectionOffset(-20.0);

    pSensor->SwitchDisplayedUnits(L"°F");
    EXPECT_EQ(pSensor->GetCurrentConversionIndex(), IndexOf(*pSensor, L"°C", L"°F"));
    EXPECT_EQ(Values(*pLatest), (std::vector<double>{32.0, 212.0}));
    EXPECT_EQ(Values(*pRun), (std::vector<double>{68.0}));
    EXPECT_EQ(pRun->GetUnits(), L"°F");
    // A column whose units are not the ones being left is not touched, even though it has the same
    // name.
    EXPECT_EQ(Values(*pKelvin), (std::vector<double>{300.0}));
    EXPECT_NEAR(pSensor->GetZeroAtCollectionOffset(), -4.0, 1e-9);
    // One refresh for the whole switch, although two columns were converted.
    EXPECT_EQ(m_Messages.m_nRefreshes, 1);

    // Back to the calibration's own units: no conversion is selected, and the reverse one converts.
    pSensor->SwitchDisplayedUnits(L"°C");
    EXPECT_EQ(pSensor->GetCurrentConversionIndex(), ~uint64_t(0));
    EXPECT_NEAR(Values(*pLatest)[1], 100.0, 1e-9);
    EXPECT_EQ(pLatest->GetUnits(), L"°C");
    // Units no conversion reaches change nothing but the selection.
    pSensor->SwitchDisplayedUnits(L"lb");
    EXPECT_NEAR(Values(*pLatest)[1], 100.0, 1e-9);
    // The switch to units that cannot be reached sends its refresh as well, which makes three for
    // three switches.
    EXPECT_EQ(m_Messages.m_nRefreshes, 3);
}

TEST_F(ZIDISensorReadingsTest, SwitchingUnitsWithoutAColumnSelectsAndTraces)
{
    ZIDISensor* pSensor = Thermocouple();
    // Matches the sensor to a column that does not exist. The switch still has to select the units
    // and refresh, and leaves one trace that no column was converted.
    pSensor->SetColumnMatchVector({{987654321, L"gone"}});
    StTraceCapture traces;
    pSensor->SwitchDisplayedUnits(L"K");
    EXPECT_EQ(pSensor->GetDisplayedUnits(), L"K");
    EXPECT_EQ(traces.Count(L"units switched without converting columns"), 1u);
    EXPECT_EQ(m_Messages.m_nRefreshes, 1);
}

TEST_F(ZIDISensorReadingsTest, RotaryConversionsTakeTheWheelDiameter)
{
    ZIDISensor* pRotary = AddCatalogueSensor(L"RMS");
    EXPECT_EQ(pRotary->m_vConversionParameters, (std::vector<double>{0.0508}));
    EXPECT_TRUE(Thermocouple(2)->m_vConversionParameters.empty());
}

TEST_F(ZIDISensorReadingsTest, AWorkerReadsWholeValuesWhileUnitsSwitchAndTheSensorZeroes)
{
    ZIDISensor* pMotion = AddCatalogueSensor(L"MD");
    Manager()->AddColumnsForSensor(pMotion, true, false, true);
    // Ten milliseconds in the older interface's ticks.
    constexpr double kRaw = 6250.0;
    const double fMetres = pMotion->CalibrateData(kRaw);
    // Every value a reading may take: the offsets zeroing gives, in either units.
    std::vector<double> vWhole;
    // These offsets cover the time before the first zeroing, and zeroing at 0.5 and at 1.0. In two
    // units that makes six values, taken through the same calls the worker makes because the
    // worker compares them exactly.
    for (double fOffset : {0.0, -0.5, -1.0})
    {
        pMotion->SetZeroOffset(fOffset);
        for (const wchar_t* pUnits : {L"cm", L"m"})
        {
            pMotion->SwitchDisplayedUnits(pUnits);
            vWhole.push_back(pMotion->CalibrateData(kRaw));
        }
    }
    // The loop above ended in metres, so with this offset the worker starts from one of the listed
    // values.
    pMotion->SetZeroOffset(0.0);
    // Has to come before the thread starts: a failed assertion leaves the test at once, and
    // destroying a thread that was not joined ends the program.
    ASSERT_TRUE(std::isfinite(fMetres));

    std::atomic<bool> bStop{false};
    std::atomic<uint64_t> nReadings{0};
    std::atomic<uint64_t> nTorn{0};
    std::thread worker(
        [&]
        {
            while (!bStop.load())
            {
                const double f = pMotion->CalibrateData(kRaw);
                // The list is not changed once the worker runs, so it is read without a lock. A
                // value outside it means that a reading mixed old and new settings.
                if (std::find(vWhole.begin(), vWhole.end(), f) == vWhole.end())
                    ++nTorn;
                ++nReadings;
            }
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Asks for at least 200 rounds and 1000 readings, so that the two threads really overlap; the
    // deadline keeps a stalled worker from holding the test forever.
    for (int i = 0; (i < 200 || nReadings.load() < 1000) && std::chrono::steady_clock::now() < deadline; ++i)
    {
        pMotion->ZeroCalibration(i % 2 == 0 ? 0.5 : 1.0);
        pMotion->SwitchDisplayedUnits(L"cm");
        pMotion->SwitchDisplayedUnits(L"m");
    }
    bStop = true;
    // The counts are final only after the join, and the worker must be done with the sensor before
    // the test ends.
    worker.join();
    EXPECT_GE(nReadings.load(), 1000u);
    EXPECT_EQ(nTorn.load(), 0u);
}
} // namespace
