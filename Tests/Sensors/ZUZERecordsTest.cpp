/*
 * Fixes the values that new sensor and calibration records start with, and checks that copies of
 * records and source specifications are independent at each level of nesting. Copy construction,
 * assignment and self-assignment are tried separately, by changing one side and then reading the
 * other.
 */
#include "Base/QBXResourceStrings.h"
#include "Sensors/ZUZECalibrationRecord.h"
#include "Sensors/ZUZESensorRecord.h"
#include "Sensors/ZUZESpec.h"
#include "Support/TallyscopeTest.h"

#include <cmath>

namespace
{
class ZUZERecordsTest : public TallyscopeTest
{
};

TEST_F(ZUZERecordsTest, SensorRecordDefaults)
{
    const ZUZESensorRecord record;
    EXPECT_EQ(record.ColumnName, QBXResourceStrings::StringValueForKey(L"IDSX_DATA"));
    EXPECT_EQ(record.DefaultColumnShortName, QBXResourceStrings::StringValueForKey(L"IDSX_SHORT_DATA"));
    // Guards the two comparisons above: if the resource text came back empty on both sides, they
    // would still agree.
    EXPECT_FALSE(record.ColumnName.empty());
    EXPECT_DOUBLE_EQ(record.Delta, 0.01);
    EXPECT_EQ(record.NumSamples, 100);
    EXPECT_EQ(record.Averaging, 3);
    EXPECT_EQ(record.VoltageDecimalPlaces, 3u);
    EXPECT_EQ(record.TimeUnit, kTimeUnitSeconds);
    // All bits set means that no conversion is selected; 0 would select the first one.
    EXPECT_EQ(record.CurrentConversionIndex, ~uint64_t(0));
    // NaN compares unequal to everything, itself included, so these defaults can be tested only
    // with isnan.
    EXPECT_TRUE(std::isnan(record.Uncertainty));
    EXPECT_TRUE(std::isnan(record.AvgCurrent));
    EXPECT_TRUE(record.ShowInCatalog && record.ShowSensorInfo && record.UserCalibrationSupported &&
                record.UserRemoteSupported && record.SampleAtTimeZeroSupported && record.Oversample);

    // Supported: the older interface, the one-channel USB family, the gas chromatograph, the DAQ box and the
    // handheld family; nothing else.
    EXPECT_TRUE(record.BenchlinkSourceSupported && record.HopperSourceSupported &&
                record.ElutorSourceSupported && record.ProbeboxSourceSupported &&
                record.TrekpadSourceSupported);
    EXPECT_FALSE(record.USBDirectTempSourceSupported || record.MonocleSourceSupported ||
                 record.OhausScoutProSourceSupported || record.OceanOpticsSourceSupported ||
                 record.GPSGarminSourceSupported || record.StuntmanSourceSupported);
}

TEST_F(ZUZERecordsTest, CalibrationRecordDefaults)
{
    const ZUZECalibrationRecord record;
    EXPECT_EQ(record.DDSIndex, -1);
    EXPECT_EQ(record.NumPP, -1);
    EXPECT_EQ(record.ExperimentType, 1);
    EXPECT_TRUE(record.Trace);
    EXPECT_TRUE(record.LiveReadouts);
    // An ordinary comparison with NaN is false, so code that reads these limits has to test for
    // NaN before it relies on them.
    EXPECT_TRUE(std::isnan(record.LegalMin));
    EXPECT_TRUE(std::isnan(record.LegalMax));
    EXPECT_EQ(record.StorageType, kCalibrationStorageSensorMap);
    EXPECT_EQ(record.EquationType, kEquationNone);
}

TEST_F(ZUZERecordsTest, CopiesShareNothing)
{
    ZUZESensorRecord original;
    original.IDName = L"TMP";
    original.SwitchLabels = {L"low", L"high"};
    // The number is built into the coefficient and both names, so each element shows where it came
    // from: calibration 1 holds 1.0 and Column1.
    for (int i = 0; i < 3; ++i)
    {
        ZUZECalibrationRecord calibration;
        calibration.IDName = L"CAL" + std::to_wstring(i);
        calibration.Coefficients = {double(i), 1.0};
        SCalcColumnCalibration column;
        column.Name = L"Column" + std::to_wstring(i);
        calibration.CalcColumns.push_back(column);
        original.Calibrations.push_back(calibration);
    }

    ZUZESensorRecord copy(original);
    // Changes one value at each depth: a coefficient in a calibration, a column inside a
    // calibration, and a label of the record itself.
    copy.Calibrations[1].Coefficients[0] = 42.0;
    copy.Calibrations[1].CalcColumns[0].Name = L"Changed";
    copy.SwitchLabels[0] = L"changed";
    EXPECT_DOUBLE_EQ(original.Calibrations[1].Coefficients[0], 1.0);
    EXPECT_EQ(original.Calibrations[1].CalcColumns[0].Name, L"Column1");
    EXPECT_EQ(original.SwitchLabels[0], L"low");

    ZUZESensorRecord assigned;
    assigned = original;
    assigned.Calibrations[2].IDName = L"other";
    EXPECT_EQ(original.Calibrations[2].IDName, L"CAL2");

    // Assigning a record to itself has to keep its contents; an assignment that emptied the target
    // first would lose the source with it. The name changed just above shows that the current
    // state survives.
    ZUZESensorRecord& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.Calibrations.size(), 3u);
    EXPECT_EQ(assigned.Calibrations[2].IDName, L"other");

    // A source kind at a port: its assignment takes the kind, the port with its blob, and the text.
    const uint8_t blob[] = {1, 2, 3};
    ZUZESpec spec{kStdObjectTypeSourceRUDHopper,
                  GPortRef(kPortTypeUSB, L"0x1200000 (USB)", L"0x1200000 (USB)", 1, 3, blob, 3), L"text"};
    ZUZESpec other;
    other = spec;
    // Here the source is changed after the assignment, the opposite way round from the records
    // above, so the target has to hold its own bytes and text.
    spec.m_PortRef.m_vBlob[0] = 9;
    spec.m_sText = L"changed";
    EXPECT_EQ(other.m_eSourceType, kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(other.m_PortRef.GetLocation(), L"0x1200000 (USB)");
    EXPECT_EQ(other.m_PortRef.m_vBlob, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(other.m_sText, L"text");
}
} // namespace
