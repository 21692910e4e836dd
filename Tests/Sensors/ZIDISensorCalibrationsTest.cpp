/*
 * Checks how a sensor keeps its list of calibrations and moves between them: filtering by auto ID,
 * zeroing, adding and dropping records, and finding the nearest match for a record from elsewhere.
 * The fixture's helpers make the sensors, by catalogue name or from given records, and the tests
 * read and set sensor members directly beside calling its methods. ChangeCalibration is the hub:
 * it takes a position or a whole record, may edit the list, and carries the change on to columns,
 * units and stored runs. Later expectations build on the calibration an earlier call left in use.
 */
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "Sensors/SensorTestSupport.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Support/StTraceCapture.h"

#include <algorithm>

namespace
{
class ZIDISensorCalibrationsTest : public SensorTest
{
protected:
    // Reads the record's list directly, so entries that the auto ID filter hides from
    // GetCalibrationIDNames are counted as well.
    static std::size_t CountNamed(const ZIDISensor& sensor, const cppstring& sIDName)
    {
        const auto& v = sensor.m_SensorRecord.Calibrations;
        return static_cast<std::size_t>(std::count_if(
            v.begin(), v.end(), [&](const ZUZECalibrationRecord& c) { return c.IDName == sIDName; }));
    }
};

TEST_F(ZIDISensorCalibrationsTest, TheAutoIDValueFiltersTheList)
{
    ZIDISensor* pCon = AddCatalogueSensor(L"CON");
    EXPECT_EQ(pCon->GetCalibrationIDNames(), (std::vector<cppstring>{L"CON200", L"CON2000", L"CON20000"}));
    // From here on positions refer to the filtered list. Value 24 leaves CON2000 alone, so
    // position 1 is out of range and position 0 means CON2000, which stands second in the full
    // list.
    pCon->m_nAutoIDValue = 24;
    EXPECT_EQ(pCon->GetCalibrationIDNames(), (std::vector<cppstring>{L"CON2000"}));
    EXPECT_FALSE(pCon->ChangeCalibration(1));
    ASSERT_TRUE(pCon->ChangeCalibration(0));
    EXPECT_EQ(pCon->GetCalibrationIDName(), L"CON2000");
    int64_t nCurrent = -1;
    const std::vector<cppstring> vNames =
        pCon->GetCalibrationUserNames(&nCurrent, 24, false, nullptr, nullptr);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"µS/cm (0 to 2000)"}));
    EXPECT_EQ(nCurrent, 0) << "the position among the filtered records";
    std::vector<ZUZECalibrationRecord> vOut;
    // Auto ID 0 together with true lists the whole catalogue again although m_nAutoIDValue is
    // still 24. Names and records come back in equal number, and the position pointer may be null.
    EXPECT_EQ(pCon->GetCalibrationUserNames(nullptr, 0, true, nullptr, &vOut).size(), 3u);
    EXPECT_EQ(vOut.size(), 3u);
    EXPECT_EQ(pCon->GetCalibrationUserName(), L"µS/cm (0 to 2000)");
    EXPECT_EQ(pCon->GetLocalNameWithRangeDesc(), L"Conductivity Probe (0 to 2000)");
}

TEST_F(ZIDISensorCalibrationsTest, AccessorsWithoutACalibrationAreNeutral)
{
    // Built without a catalogue record, so there is no calibration to ask. Each getter has to give
    // its neutral value (empty text, no coefficients, index -1) instead of reading a record that
    // does not exist.
    ZIDISensor sensor;
    ZUZECalibrationRecord record;
    EXPECT_FALSE(sensor.GetCurrentCalibrationRecord(&record));
    EXPECT_EQ(sensor.GetUnits(), L"");
    EXPECT_EQ(sensor.GetEquationType(), kEquationNone);
    EXPECT_EQ(sensor.GetCalibrationDDSIndex(), -1);
    EXPECT_TRUE(sensor.GetCalibrationCoefficients().empty());
    EXPECT_EQ(sensor.GetRequiredNumberOfCalibrationPoints(), 0u);
    EXPECT_EQ(sensor.ValidateCalibrationPoints({}),
              QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_ERROR_NO_PTR"));
    cppstring sError;
    EXPECT_FALSE(sensor.CalibrateToPoints({}, &sError));
    EXPECT_EQ(sensor.GetDisplayedUnits(), L"");
    // Has no result to compare: the call just has to return when there is no calibration to shift.
    sensor.ZeroCalibration(3.0);
    EXPECT_EQ(sensor.GetCurrentAutoIDValue(), 0);
}

TEST_F(ZIDISensorCalibrationsTest, ZeroingEachKind)
{
    // A linear sensor gets one session calibration however often it is zeroed.
    ZIDISensor* pVoltage = AddCatalogueSensor(L"DVP", 1);
    const double fBefore = pVoltage->CalibrateData(2.0);
    // ZeroCalibration takes a calibrated reading, not a raw one. The value read at raw 2.0 becomes
    // the new zero, so raw 2.0 then reads 0. The second zeroing passes a reading already shifted
    // by the first, so the two shifts add up.
    pVoltage->ZeroCalibration(fBefore);
    EXPECT_NEAR(pVoltage->CalibrateData(2.0), 0.0, 1e-12);
    pVoltage->ZeroCalibration(pVoltage->CalibrateData(3.0));
    EXPECT_NEAR(pVoltage->CalibrateData(3.0), 0.0, 1e-12);
    EXPECT_EQ(CountNamed(*pVoltage, ZIDISensor::kSessionCalibIDName), 1u);
    EXPECT_EQ(pVoltage->GetCalibrationIDName(), ZIDISensor::kSessionCalibIDName);
    // Back to the catalogue's calibration, and the session one is gone.
    ASSERT_TRUE(pVoltage->ChangeCalibration(0));
    EXPECT_EQ(CountNamed(*pVoltage, ZIDISensor::kSessionCalibIDName), 0u);

    // Motion and rotary calibrations only move the zero offset.
    for (const wchar_t* pIDName : {L"MD", L"RMS"})
    {
        ZIDISensor* pSensor = AddCatalogueSensor(pIDName, 2);
        // An unchanged count shows that no session calibration was added for these kinds.
        const std::size_t nCalibrations = pSensor->m_SensorRecord.Calibrations.size();
        pSensor->ZeroCalibration(1.5);
        EXPECT_NE(pSensor->GetZeroOffset(), 0.0) << pIDName;
        EXPECT_EQ(pSensor->m_SensorRecord.Calibrations.size(), nCalibrations);
        // Detaching does not delete the sensor, so the test does. Without both steps the next pass
        // would add its sensor to channel 2 beside this one.
        Manager()->RemoveChild(pSensor->GetID());
        delete pSensor;
    }
}

TEST_F(ZIDISensorCalibrationsTest, BookkeepingOfTheList)
{
    ZIDISensor* pSensor = AddMadeSensor({MakeSensorCalibration(L"A", L"V", kEquationLinear, {0, 1}),
                                         MakeSensorCalibration(L"B", L"mV", kEquationLinear, {0, 1000})});
    ZUZECalibrationRecord unsaved = MakeSensorCalibration(L"U", L"V", kEquationLinear, {1, 1});
    unsaved.StorageType = kCalibrationStorageUnsaved;
    // An unsaved record that is not listed yet is added. Passing the same name again replaces that
    // entry: the coefficients go from {1, 1} to {2, 1} and the count stays 1.
    pSensor->ChangeCalibration(unsaved, false, false);
    EXPECT_EQ(CountNamed(*pSensor, L"U"), 1u);
    unsaved.Coefficients = {2, 1};
    pSensor->ChangeCalibration(unsaved, false, false);
    EXPECT_EQ(CountNamed(*pSensor, L"U"), 1u);
    EXPECT_EQ(pSensor->m_SensorRecord.Calibrations.back().Coefficients, (std::vector<double>{2, 1}));

    // Must exist before the change below, or the message would be missed.
    StTraceCapture traces;
    ZUZECalibrationRecord document = MakeSensorCalibration(L"D", L"V", kEquationLinear, {0, 2});
    document.StorageType = kCalibrationStorageDocument;
    // A document record that is not in the list becomes current all the same. It is traced and not
    // added, which is why D is the current name while its count is 0.
    pSensor->ChangeCalibration(document, false, false);
    EXPECT_EQ(traces.Count(L"Current calibration is not in sensor calibration list yet."), 1u);
    EXPECT_EQ(CountNamed(*pSensor, L"D"), 0u);
    EXPECT_EQ(CountNamed(*pSensor, L"U"), 0u) << "a stored calibration removes the unsaved one";
    EXPECT_EQ(pSensor->GetCalibrationIDName(), L"D");
    // The size is one past the last valid position.
    EXPECT_FALSE(pSensor->ChangeCalibration(pSensor->GetCalibrationIDNames().size()));
    // The second call runs only if the first one succeeded, so this fails exactly when the same
    // record is accepted twice.
    EXPECT_FALSE(pSensor->AddCalibrationToList(document) && pSensor->AddCalibrationToList(document));
}

TEST_F(ZIDISensorCalibrationsTest, BestMatchCascade)
{
    ZIDISensor* pPH = AddCatalogueSensor(L"PH");
    ZIDISensor* pTmp = AddCatalogueSensor(L"TMP", 2);
    // The rows walk down the fallbacks: the name first, then the units, then the pretty units.
    // With none of them to go by, the result is TMPC. The unsaved session record is returned under
    // its own name although the list does not hold it.
    const struct
    {
        ZIDISensor* pSensor;
        const wchar_t* pIDName;
        const wchar_t* pUnits;
        const wchar_t* pPretty;
        ECalibrationStorageType eStorage;
        const wchar_t* pBest;
    } kCases[] = {
        // A smart-sensor record on a kind without memory falls back to the catalogue's of that name.
        {pTmp, L"TMPF", L"x", L"x", kCalibrationStorageSmartSensor, L"TMPF"},
        {pTmp, L"nothing", L"F", L"", kCalibrationStorageDocument, L"TMPF"},
        {pTmp, L"nothing", L"", L"°F", kCalibrationStorageDocument, L"TMPF"},
        {pTmp, L"nothing", L"", L"", kCalibrationStorageDocument, L"TMPC"},
        {pTmp, L"___Session___", L"", L"", kCalibrationStorageUnsaved, L"___Session___"},
        {pPH, L"nothing", L"pH", L"", kCalibrationStorageSmartSensor, L"PH"},
    };
    for (const auto& c : kCases)
    {
        ZUZECalibrationRecord record;
        record.IDName = c.pIDName;
        record.Units = c.pUnits;
        record.PrettyUnits = c.pPretty;
        record.StorageType = c.eStorage;
        // Uses the sensor's own ID, so a row is decided by name, units and storage and not by a
        // foreign kind of sensor.
        record.IDValue = c.pSensor->m_SensorRecord.BaseID;
        ZUZECalibrationRecord best;
        ASSERT_TRUE(c.pSensor->FindBestMatchingCalibration(record, &best)) << U8(c.pIDName);
        EXPECT_EQ(best.IDName, c.pBest) << U8(c.pIDName);
    }
    // Changing to it marks the smart-sensor calibration for adoption on a kind with memory only.
    ZUZECalibrationRecord smart;
    smart.IDName = L"from memory";
    smart.Units = L"pH";
    smart.IDValue = 20;
    smart.StorageType = kCalibrationStorageSmartSensor;
    ASSERT_TRUE(pPH->ChangeToBestMatchingCalibration(smart, false));
    EXPECT_TRUE(pPH->m_bAdoptDDSCalibration);
    smart.Units = L"F";
    smart.IDValue = 10;
    // Set to the smart-sensor value beforehand, so that the last expectation proves the call
    // rewrites it. A kind without memory ends up with the catalogue's storage type.
    pTmp->m_eCalibrationStorage = kCalibrationStorageSmartSensor;
    ASSERT_TRUE(pTmp->ChangeToBestMatchingCalibration(smart, false));
    EXPECT_EQ(pTmp->m_eCalibrationStorage, kCalibrationStorageSensorMap);
}

TEST_F(ZIDISensorCalibrationsTest, ColumnsFollowChangesOfUnitsAndTheLatestRunIsStored)
{
    ZIDISensor* pTmp = AddCatalogueSensor(L"TMP");
    EXPECT_TRUE(pTmp->GetSensorColumnIDs().empty()) << "built without columns";
    // The first change of calibration is what creates the column here, named and labelled from the
    // chosen record.
    ASSERT_TRUE(pTmp->ChangeCalibration(1));
    ASSERT_EQ(pTmp->GetSensorColumnIDs().size(), 1u);
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pTmp->GetSensorColumnIDs()[0]));
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->GetName(), L"Temperature");
    EXPECT_EQ(pColumn->GetUnits(), L"°F");
    // One value gives the latest run something to store. The change to °C then adds a data set,
    // and the same column object lives on, emptied and with new units.
    pColumn->AddValueCell(70.5);

    // Other units with a storable latest run: the run is stored before the change.
    auto* pWorld = dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    const std::size_t nSets = pWorld->GetDataSetIDs().size();
    ASSERT_TRUE(pTmp->ChangeCalibration(0));
    EXPECT_EQ(pWorld->GetDataSetIDs().size(), nSets + 1);
    EXPECT_EQ(pColumn->GetNumCells(), 0u);
    EXPECT_EQ(pColumn->GetUnits(), L"°C");

    // The photogate's calibration resets its distance units only when columns are added.
    ZIDISensor* pGate = AddCatalogueSensor(L"QPG", 2);
    // Differs from the m that a reset gives, so a reset is visible. The second argument of
    // ChangeCalibration decides: false leaves cm, true brings back m.
    pGate->m_sPhotogateUnits = L"cm";
    ZUZECalibrationRecord gate;
    ASSERT_TRUE(pGate->GetCalibrationRecordByName(L"PG_GATE", &gate));
    pGate->ChangeCalibration(gate, false, false);
    EXPECT_EQ(pGate->m_sPhotogateUnits, L"cm");
    pGate->ChangeCalibration(gate, true, false);
    EXPECT_EQ(pGate->m_sPhotogateUnits, L"m");
}

TEST_F(ZIDISensorCalibrationsTest, SameColumnsAndRangesKeepTheColumns)
{
    ZUZECalibrationRecord a = MakeSensorCalibration(L"A", L"V", kEquationLinear, {0, 1});
    ZUZECalibrationRecord b = a;
    b.IDName = L"B";
    b.Coefficients = {0.5, 1};
    // Starts the sensor on a record with another range, so the change to A sets up the columns. A
    // and B differ in name and coefficients alone, which is no reason to rebuild.
    ZUZECalibrationRecord first = a;
    first.IDName = L"Z";
    first.YMax = 1.0;
    ZIDISensor* pSensor = AddMadeSensor({first, a, b});
    ASSERT_TRUE(pSensor->ChangeCalibration(1));
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.at(0)));
    // Serves as a marker: a rebuild would name the column after the calibration again.
    pColumn->SetName(L"Renamed", false);
    ASSERT_TRUE(pSensor->ChangeCalibration(2));
    EXPECT_EQ(pSensor->GetSensorColumnIDs(), vColumns);
    EXPECT_EQ(pColumn->GetName(), L"Renamed") << "not rebuilt";
}

TEST_F(ZIDISensorCalibrationsTest, X4ModeZeroesTheChannelAndRecomputesTheRotaryConversion)
{
    ZIDISensor* pRotary = AddCatalogueSensor(L"RMS", 3);
    // The pointer stays in use across SetX4Mode, which recomputes the factor in this same object.
    auto* pCalibration = dynamic_cast<ZIDIDataCalibRotary*>(pRotary->GetCalibration());
    ASSERT_NE(pCalibration, nullptr);
    const double fOne = pCalibration->GetConversionFactor();
    // Emptied so that the list shows just the channels SetX4Mode zeroes. Counting four edges per
    // cycle makes one count worth a quarter, hence the factor 0.25.
    m_pSource->m_vZeroedChannels.clear();
    pRotary->SetX4Mode(true);
    EXPECT_TRUE(pRotary->m_bX4Mode);
    EXPECT_DOUBLE_EQ(pCalibration->GetConversionFactor(), fOne * 0.25);
    EXPECT_EQ(m_pSource->m_vZeroedChannels, (std::vector<uint64_t>{3}));
    m_pSource->SetOffline();
    pRotary->SetX4Mode(false);
    EXPECT_EQ(m_pSource->m_vZeroedChannels.size(), 1u) << "an offline source zeroes nothing";
    EXPECT_DOUBLE_EQ(pCalibration->GetConversionFactor(), fOne);
}

TEST_F(ZIDISensorCalibrationsTest, AlienUnitsRewriteTheRecord)
{
    ZUZESensorRecord con;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"CON", &con));
    ZUZECalibrationRecord cal = MakeSensorCalibration(L"X", L"mS/m", kEquationLinear, {0, 10});
    cal.PrettyUnits = L"old";
    ZUZECalibrationRecord reference = cal;
    reference.ColumnName = L"Ref";
    reference.PrettyUnits = L"old";
    cal.CalcColumns.push_back(SCalcColumnCalibration{});
    // The old pretty units inside a calculated column's units are replaced, and the rest stays:
    // old/s becomes mS/m/s.
    cal.CalcColumns[0].Units = L"old/s";
    ZIDISensor::AdaptCalibrationRecToAlienUnits(con, &cal, &reference);
    EXPECT_EQ(cal.PrettyUnits, L"mS/m");
    EXPECT_EQ(cal.ColumnName, L"Ref");
    EXPECT_EQ(cal.CalcColumns[0].Units, L"mS/m/s");
    EXPECT_EQ(cal.YMin, 0.0);
    // With intercept 0 and slope 10, a maximum of 50 corresponds to a raw reading of 5.
    EXPECT_EQ(cal.YMax, 50.0);
    EXPECT_EQ(cal.RangeDesc, L"0.00->50.00");
    EXPECT_EQ(cal.UserName, L" (0.00->50.00) mS/m");
    // A null reference is allowed. The column name then no longer comes from Ref but is
    // Conductivity.
    ZIDISensor::AdaptCalibrationRecToAlienUnits(con, &cal, nullptr);
    EXPECT_EQ(cal.ColumnName, L"Conductivity");
}
} // namespace
