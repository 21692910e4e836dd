/*
 * Exercises how a sensor object reads, checks, adopts and writes the calibration memory held in a
 * sensor. Tests build a record, place it in the simulated source and call the sensor, which
 * fetches the block back through that source. A block must pass the checksum rule before it
 * replaces the sensor's copy, and its pages become calibrations once a live auto-ID in the
 * sensor's range is known. The write tests run the other way: the source records the blocks it was
 * sent, and its switches fake failed, lost or device-stamped writes. Set those switches before the
 * call under test, because the source consults them during it.
 */
#include "App/Services/GProgressMonitor.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Objects/GDocument.h"
#include "Sensors/SmartMemoryTestSupport.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <optional>
#include <string>

namespace
{
// The three pages differ in their first two coefficients, so a page that lands in the wrong slot
// shows up in a comparison.
const SPageFixture kPage0{-12.25f, 4.9f, 0.0f, "N"};
const SPageFixture kPage1{-11.5f, 4.8f, 0.0f, "N"};
const SPageFixture kPage2{-10.0f, 4.7f, 0.0f, "N"};

// Looks up the expected wording by key, so the tests compare against the resource text in use
// instead of a copy of it.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Adds nothing to its base. It gives these tests their own suite name and a common parent for the
// parameterized fixtures below.
class ZIDISensorMemoryTest : public SmartMemoryTest
{
};

TEST_F(ZIDISensorMemoryTest, UnknownSensorDescribesItselfFromItsMemory)
{
    // The live auto-ID and the record number are both 77, so the set-up that depends on a matching
    // ID can go ahead.
    ZIDISensor* pSensor = ConnectSmartSensor(ZIDICommon::k_sUnknownAnalogIDName, 77);
    // Page 1 is the active one, so the sensor should end up with "lb" and not with page 0's "N".
    PutMemory(MakeMemoryRecord(77, {kPage0, {1.0f, 2.0f, 0.0f, "lb"}}, 1, "Force", "F"));

    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);

    const ZUZESensorRecord& r = pSensor->m_SensorRecord;
    EXPECT_EQ(r.ColumnName, L"Force");
    EXPECT_EQ(r.SNameBase, L"Force");
    EXPECT_EQ(r.DefaultColumnShortName, L"F");
    EXPECT_EQ(r.BaseID, 77);
    EXPECT_EQ(r.NumAutoIDs, 1);
    EXPECT_EQ(r.Uncertainty, 3.0);
    EXPECT_EQ(r.AvgCurrent, 12.0);
    // Compared as floats because 0.01 has no exact binary form, and its float and double values
    // differ.
    EXPECT_FLOAT_EQ(static_cast<float>(r.Delta), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.MaxDelta), 0.01f);
    EXPECT_EQ(r.NumSamples, 120);
    EXPECT_EQ(r.WarmUpTime, 30.0);
    // Only the memory's pages are its calibrations; the active page, in its own units, is adopted.
    ASSERT_EQ(r.Calibrations.size(), 2u);
    EXPECT_EQ(MemoryCalibrations(*pSensor).size(), 2u);
    EXPECT_EQ(pSensor->GetCalibrationDDSIndex(), 1);
    EXPECT_EQ(pSensor->GetUnits(), L"lb");
    // The page carries a third coefficient of 0, yet two are expected here. The stored calibration
    // records keep three, as the next test checks.
    EXPECT_EQ(pSensor->GetCalibrationCoefficients(), (std::vector<double>{1.0, 2.0}));
    // Adoption is a one-time request: the reading that sets the sensor up also clears the flag.
    EXPECT_FALSE(pSensor->m_bAdoptDDSCalibration);
    EXPECT_FALSE(pSensor->m_bUseDDSUnits);
}

TEST_F(ZIDISensorMemoryTest, KnownSensorRebuildsItsMemoryCalibrationsPageByPage)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    // Counted before the reading, because the memory's pages are added to this same vector.
    const uint64_t nCatalogue = pSensor->m_SensorRecord.Calibrations.size();
    // Three pages with page 2 active. The record number 26 also picks out the 10 N catalogue entry
    // whose names are expected below.
    PutMemory(MakeMemoryRecord(26, {kPage0, kPage1, kPage2}, 2));

    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);

    const std::vector<ZUZECalibrationRecord> vMemory = MemoryCalibrations(*pSensor);
    // Must stop the test on a mismatch, since the loop below indexes three entries.
    ASSERT_EQ(vMemory.size(), 3u);
    EXPECT_EQ(pSensor->m_SensorRecord.Calibrations.size(), nCatalogue + 3) << "catalogue calibrations stay";
    const SPageFixture pages[] = {kPage0, kPage1, kPage2};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // The index of a memory calibration is its page number, so the pages must come out in
        // order as 0, 1, 2.
        EXPECT_EQ(vMemory[i].DDSIndex, static_cast<int64_t>(i));
        EXPECT_EQ(vMemory[i].Units, L"N");
        EXPECT_EQ(vMemory[i].IDValue, 26);
        EXPECT_EQ(vMemory[i].BenchlinkOp, 14);
        EXPECT_EQ(vMemory[i].EquationType, kEquationLinear);
        // The stored record keeps the three coefficients of the page, including the zero.
        EXPECT_EQ(vMemory[i].Coefficients, (std::vector<double>{pages[i].fA, pages[i].fB, pages[i].fC}));
        // Taken from the catalogue's own calibration for those units.
        EXPECT_EQ(vMemory[i].UserName, L"Newtons (10 N)");
        EXPECT_EQ(vMemory[i].ColumnName, L"Force");
    }
    EXPECT_EQ(pSensor->GetCalibrationDDSIndex(), 2);

    // A second reading rebuilds the pages rather than adding to them, and keeps the page in use whatever
    // the memory now calls active.
    PutMemory(MakeMemoryRecord(26, {kPage0, kPage1, kPage2}, 0));
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    // Still 3 and not 6: the earlier memory calibrations are dropped before the new ones go in.
    EXPECT_EQ(MemoryCalibrations(*pSensor).size(), 3u);
    // The memory now names page 0, so a 2 can only come from the calibration that was already in
    // use.
    EXPECT_EQ(pSensor->GetCalibrationDDSIndex(), 2);
}

// One reading of a three-page memory, with the page numbers it holds and whether the sensor was
// asked to adopt one.
struct SAdoptCase
{
    // Becomes part of the test's name, so it must be unique within the suite and hold no spaces or
    // punctuation.
    const char* name;
    uint8_t nActivePage;
    // An inclusive page index, not a count: 1 means that pages 0 and 1 are valid.
    uint8_t nLastPage;
    bool bAdopt;
    // The page of the calibration in use afterwards; -1 for the catalogue's.
    int64_t nExpectedPage;
};

class AdoptPageCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SAdoptCase>
{
};

TEST_P(AdoptPageCases, AdoptsTheRightPage)
{
    const SAdoptCase& c = GetParam();
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    // Set before the reading, which consumes the flag.
    pSensor->m_bAdoptDDSCalibration = c.bAdopt;
    // The array behind a named initializer list lives as long as the variable, so it is still
    // there when MakeMemoryRecord reads it.
    std::initializer_list<SPageFixture> pages = {kPage0, kPage1, kPage2};
    GSensorDDSRec record = MakeMemoryRecord(26, pages, c.nActivePage);
    // Overrides what the builder put there, so that the active page can lie beyond the last valid
    // one.
    record.LastValidCalPage = c.nLastPage;
    PutMemory(record);

    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);

    // The sentinel -1 is not an index to compare with. It selects the first catalogue calibration,
    // whatever index that one carries.
    EXPECT_EQ(pSensor->GetCalibrationDDSIndex(),
              c.nExpectedPage < 0 ? pSensor->m_SensorRecord.Calibrations.front().DDSIndex : c.nExpectedPage);
    // The storage type tells the two origins apart, since a catalogue calibration might carry the
    // same index as a memory page.
    EXPECT_EQ(pSensor->GetCalibration()->GetCalibrationRecord().StorageType,
              c.nExpectedPage < 0 ? kCalibrationStorageSensorMap : kCalibrationStorageSmartSensor);
    EXPECT_FALSE(pSensor->m_bAdoptDDSCalibration);
    EXPECT_FALSE(pSensor->m_bUseDDSUnits);
}

// Active page 1 with last valid page 2 gives 1. Active page 2 with last valid page 1 is out of
// range and falls back to 0. Without the request, the active page is ignored and the catalogue's
// calibration stays.
INSTANTIATE_TEST_SUITE_P(Pages, AdoptPageCases,
                         ::testing::Values(SAdoptCase{"ActivePage", 1, 2, true, 1},
                                           SAdoptCase{"ActivePastLastValidGivesPageZero", 2, 1, true, 0},
                                           SAdoptCase{"NoAdoptionKeepsTheCatalogues", 1, 2, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way for a reading to go wrong: either the source reports an error, or it delivers a block
// that the checksum test refuses.
struct SDamagedCase
{
    const char* name;
    // Chooses the checksum rule as well as the sensor: in these tests "PH" is held to the strict
    // rule and "DFS" to the lenient one.
    const wchar_t* pIDName;
    // What the source reports for the read. Anything but 0 should be handed on unchanged, before
    // the block is looked at.
    int64_t nReadResult;
    // The memory's bytes, all alike; unset: a good record whose checksum byte is off by one.
    std::optional<uint8_t> nFill;
    int64_t nExpected;
    // Whether the checksum messages are expected, which is the case only when the read itself
    // succeeded.
    bool bTraced;
};

class DamagedMemoryCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SDamagedCase>
{
};

// A refused reading must leave the calibrations, the units and the stored record as they were.
TEST_P(DamagedMemoryCases, ChangesNothing)
{
    const SDamagedCase& c = GetParam();
    ZIDISensor* pSensor = ConnectSmartSensor(c.pIDName, 20);
    // Taken before the reading, so the checks below compare against this sensor's own state and
    // not against fixed numbers.
    const std::vector<ZUZECalibrationRecord> vBefore = pSensor->GetCalibrationsVector();
    const cppstring sUnitsBefore = pSensor->GetUnits();
    ZIDISimulatedSource::Block block = StoredMemory(MakeMemoryRecord(20, {kPage0}));
    // Tests whether a fill byte is given, not whether it is nonzero, so the 0x00 case does fill
    // the block. In the other branch the cast wraps 255 to 0, so the checksum byte always changes.
    if (c.nFill)
        block.fill(*c.nFill);
    else
        block[127] = static_cast<uint8_t>(block[127] + 1);
    // A lot code out of range, so that the lenient test does not pass the record on it.
    if (!c.nFill)
        block[5] = 0xAA;
    // Stored directly as raw bytes, because PutMemory takes a record and this block no longer
    // matches one.
    m_pSource->m_Memory[1] = block;
    m_pSource->m_nReadResult = c.nReadResult;

    // Starts just before the reading, so messages from connecting the sensor are not counted.
    StTraceCapture trace;
    EXPECT_EQ(pSensor->ReadSmartSensorData(true), c.nExpected);

    EXPECT_FALSE(pSensor->m_bDDSValid);
    // This sensor has had no good reading yet, so its record must still equal a value-initialized
    // one.
    EXPECT_TRUE(SameBytes(pSensor->m_DDSRecord, GSensorDDSRec{}));
    EXPECT_EQ(pSensor->GetCalibrationsVector().size(), vBefore.size());
    EXPECT_EQ(pSensor->GetUnits(), sUnitsBefore);
    // The failure line and the two checksum values are expected exactly once each, so a second
    // check of the same block would show up here.
    EXPECT_EQ(trace.Count(L"DDS CHECKSUM FAILED\n"), c.bTraced ? 1u : 0u);
    EXPECT_EQ(trace.Count(L"my checksum value : 0x"), c.bTraced ? 1u : 0u);
    EXPECT_EQ(trace.Count(L"Sensors's checksum value : 0x"), c.bTraced ? 1u : 0u);
}

// "ReadFails" passes on the source's 5 and traces nothing. The others read well, fail the checksum
// test and give -1, including the lenient sensor when neither the checksum nor the lot code will
// do.
INSTANTIATE_TEST_SUITE_P(
    Memory, DamagedMemoryCases,
    ::testing::Values(SDamagedCase{"ReadFails", L"PH", 5, std::nullopt, 5, false},
                      SDamagedCase{"AllOnes", L"DFS", 0, uint8_t(0xFF), -1, true},
                      SDamagedCase{"BlankUnderStrictChecksum", L"PH", 0, uint8_t(0x00), -1, true},
                      SDamagedCase{"WrongChecksumStrict", L"PH", 0, std::nullopt, -1, true},
                      SDamagedCase{"WrongChecksumLenient", L"DFS", 0, std::nullopt, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of storing the checksum byte, and whether the sensor's rule takes it.
struct SChecksumFormCase
{
    const char* name;
    const wchar_t* pIDName;
    // The checksum byte from the checksum of bytes 0 to 126.
    uint8_t (*form)(uint8_t);
    // Decides both the result, 0 or -1, and the valid flag after the reading.
    bool bAccepted;
};

class ChecksumFormCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SChecksumFormCase>
{
};

TEST_P(ChecksumFormCases, ReadsTheMemoryByTheSensorsChecksumRule)
{
    const SChecksumFormCase& c = GetParam();
    ZIDISensor* pSensor = ConnectSmartSensor(c.pIDName, 20);
    ZIDISimulatedSource::Block block = StoredMemory(MakeMemoryRecord(20, {kPage0}));
    block[5] = 0xAA; // no valid lot code to fall back on
    // Must follow the change to byte 5, which is among the bytes summed up. In the other order
    // even the plain form would be wrong.
    block[127] = c.form(ZIDISensor::CalculateDDSDataChecksum(block.data()));
    m_pSource->m_Memory[1] = block;

    EXPECT_EQ(pSensor->ReadSmartSensorData(false), c.bAccepted ? 0 : -1);
    EXPECT_EQ(pSensor->m_bDDSValid, c.bAccepted);
}

// The plain form, given as a function so that it fits the same pointer type as the other two.
uint8_t Same(uint8_t n)
{
    return n;
}
uint8_t Complement(uint8_t n)
{
    // The operand is promoted to int before the complement, so the cast cuts the result back to
    // eight bits: 0x0F gives 0xF0.
    return static_cast<uint8_t>(~n);
}
// Mirrors the bit order of a byte: 0x13 has bits 0, 1 and 4 set, which move to 7, 6 and 3 and give
// 0xC8.
uint8_t Reversed(uint8_t n)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = static_cast<uint8_t>(r | (((n >> i) & 1) << (7 - i)));
    return r;
}

// The strict rule takes only the plain form; the lenient one also takes the complement and the
// mirrored byte. "StrictReversed" relies on a checksum that is not its own mirror image: a value
// such as 0x18 reads the same both ways and would be accepted. Keep that in mind when changing the
// record's contents.
INSTANTIATE_TEST_SUITE_P(Forms, ChecksumFormCases,
                         ::testing::Values(SChecksumFormCase{"StrictPlain", L"PH", &Same, true},
                                           SChecksumFormCase{"StrictComplement", L"PH", &Complement, false},
                                           SChecksumFormCase{"StrictReversed", L"PH", &Reversed, false},
                                           SChecksumFormCase{"LenientComplement", L"DFS", &Complement, true},
                                           SChecksumFormCase{"LenientReversed", L"DFS", &Reversed, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading the memory and setting the sensor up from it are separate steps. The first can succeed
// while the second is put off, and the adoption request then stays pending.
TEST_F(ZIDISensorMemoryTest, SetupWaitsForALiveIDInTheSensorsRange)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    PutMemory(MakeMemoryRecord(26, {kPage0}));

    m_pSource->m_bFailAutoIDQueries = true;
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    EXPECT_TRUE(pSensor->m_bDDSValid) << "the memory is read, only the set-up waits";
    EXPECT_TRUE(MemoryCalibrations(*pSensor).empty());
    // Still set, so a later reading that does find a fitting ID can adopt the page.
    EXPECT_TRUE(pSensor->m_bAdoptDDSCalibration);

    m_pSource->m_bFailAutoIDQueries = false;
    // This time the query works but gives 90, which must be treated like no answer at all.
    m_pSource->m_AutoIDs[1] = 90;
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    EXPECT_TRUE(MemoryCalibrations(*pSensor).empty()) << "auto-ID outside the sensor's range";
    EXPECT_TRUE(pSensor->m_bAdoptDDSCalibration);

    // A fitting ID is back in place, so each refusal below comes from the state of the source and
    // not from the ID.
    m_pSource->m_AutoIDs[1] = 26;
    m_pSource->m_bCollecting = true;
    EXPECT_FALSE(pSensor->ReadLiveSensorID());
    // Undone before the next condition is set, so that only one reason to refuse holds at a time.
    m_pSource->m_bCollecting = false;
    m_pSource->m_bDeviceOpen = false;
    EXPECT_FALSE(pSensor->ReadLiveSensorID());
    m_pSource->m_bDeviceOpen = true;
    // Comes last because the test does not bring the source back online.
    m_pSource->SetOffline();
    EXPECT_FALSE(pSensor->ReadLiveSensorID());
}

// A correct checksum only shows that the bytes arrived as stored. Values out of range must then be
// limited or carried along without upsetting the set-up.
TEST_F(ZIDISensorMemoryTest, AVerifiedRecordOfNonsenseStillSetsTheSensorUp)
{
    ZIDISensor* pSensor = ConnectSmartSensor(ZIDICommon::k_sUnknownAnalogIDName, 77);
    const float fNaN = std::nanf("");
    // The active page is 200 although the record has only three pages, and the first page holds
    // NaN coefficients.
    GSensorDDSRec record = MakeMemoryRecord(77, {{fNaN, fNaN, fNaN, "V"}, kPage1, kPage2}, 200);
    record.CalibrationEquation = 99;
    // The number 7 must not be used as it stands, or building the calibrations would run past the
    // third page.
    record.LastValidCalPage = 7;
    // Fills the name to its last byte with no terminating zero, so the reader has to stop at the
    // end of the field.
    std::memset(record.SensorLongName, 'L', sizeof(record.SensorLongName));
    std::memset(record.SensorShortName, 'S', sizeof(record.SensorShortName));
    PutMemory(record);

    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);

    // The lengths 20 and 12 are the full field sizes; a longer string would mean that neighbouring
    // bytes were read too.
    EXPECT_EQ(pSensor->m_SensorRecord.ColumnName, cppstring(20, L'L'));
    EXPECT_EQ(pSensor->m_SensorRecord.DefaultColumnShortName, cppstring(12, L'S'));
    ASSERT_EQ(MemoryCalibrations(*pSensor).size(), 3u) << "pages above 2 count as 2";
    EXPECT_EQ(pSensor->GetCalibrationDDSIndex(), 0) << "an active page past the last valid one gives page 0";
    // The unknown equation number is kept as it is and not mapped to a known type.
    EXPECT_EQ(pSensor->GetEquationType(), static_cast<EEquationType>(99));
    // A NaN compares unequal even to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(MemoryCalibrations(*pSensor).front().Coefficients.at(0)));
    // Building the description must also cope with the NaN coefficients and the unknown equation.
    EXPECT_FALSE(pSensor->GetAdvancedSensorInfoText().empty());
}

// One question of whether a record may be written, with the IDs involved, the user's answer and
// the text that should appear.
struct SOKToBurnCase
{
    const char* name;
    // The setting is held as text and cut to a whole number, so "1.5" counts as 1.
    const wchar_t* pTunable;
    // Unset means that the source has no ID to give and the query fails. That differs from a live
    // ID of 0, which is an answer.
    std::optional<int32_t> nLiveID;
    uint8_t nRecordNumber;
    bool bFactoryWrite;
    // Index of the button pressed: in the write box 0 writes and 1 cancels. A refusal gives false
    // whatever is pressed.
    int nAnswer;
    bool bExpected;
    // The text shown; the write box has the write and cancel buttons, the refusal one OK button.
    const wchar_t* pTextKey;
};

class OKToBurnCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SOKToBurnCase>
{
};

TEST_P(OKToBurnCases, ChecksAndAsks)
{
    const SOKToBurnCase& c = GetParam();
    // Replaces the resource text for this test and must be in place before OKToBurn looks it up.
    StResourceText tunable(L"IDSX_ALLOW_SENSOR_BURNS_WITH_MISMATCHED_IDS", cppstring(c.pTunable));
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    // Removes the ID set up while connecting. If none is put back, the live query has nothing to
    // return.
    m_pSource->m_AutoIDs.clear();
    if (c.nLiveID)
        m_pSource->m_AutoIDs[1] = *c.nLiveID;
    StAlertRecorder alerts(c.nAnswer);

    EXPECT_EQ(pSensor->OKToBurn(MakeMemoryRecord(c.nRecordNumber, {kPage0}), c.bFactoryWrite), c.bExpected);

    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    const SAlertRequest& alert = alerts.m_vAlerts.front();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // resource text begins with the message. The resource may hold more text after it.
    EXPECT_EQ(Text(c.pTextKey).rfind(alert.m_sMessage, 0), 0u) << U8(alert.m_sMessage);
    // Wrapped in a string so that the characters are compared; two plain pointers would be
    // compared by address.
    const bool bRefusal = cppstring(c.pTextKey) == L"IDSX_CANNOT_BURN";
    if (!bRefusal)
    {
        EXPECT_EQ(alert.m_sTitle, Text(L"IDSX_BURN_SENSOR_MEMORY_TITLE"));
        EXPECT_EQ(alert.m_vButtons,
                  (std::vector<cppstring>{Text(L"IDSX_BURN_WRITE_BUTTON"), Text(L"IDSX_CANCEL")}));
    }
    // Holds even when the live ID was 17: asking for permission must not change the ID the sensor
    // keeps.
    EXPECT_EQ(pSensor->m_nAutoIDValue, 26) << "the live ID is read into a local";
}

// Without a factory write, live ID 17 against record 25 passes only if the setting cuts to exactly
// 1. With a factory write the mismatch turns into a question: a missing or zero live ID brings the
// corrupted-sensor text, and another nonzero ID the different-sensor text.
INSTANTIATE_TEST_SUITE_P(
    Paths, OKToBurnCases,
    ::testing::Values(
        SOKToBurnCase{"SameSensorWrite", L"0", 26, 26, false, 0, true, L"IDSX_BURN_SENSOR_MEMORY_WARNING"},
        SOKToBurnCase{"SameSensorCancel", L"0", 26, 26, false, 1, false, L"IDSX_BURN_SENSOR_MEMORY_WARNING"},
        SOKToBurnCase{"MismatchAllowedAtOne", L"1", 17, 25, false, 0, true,
                      L"IDSX_BURN_SENSOR_MEMORY_WARNING"},
        SOKToBurnCase{"MismatchTunableTwoCountsAsOff", L"2", 17, 25, false, 0, false, L"IDSX_CANNOT_BURN"},
        SOKToBurnCase{"MismatchTunableOnePointFiveCutsToOne", L"1.5", 17, 25, false, 0, true,
                      L"IDSX_BURN_SENSOR_MEMORY_WARNING"},
        SOKToBurnCase{"QueryFailsWithoutFactoryWrite", L"0", std::nullopt, 26, false, 0, false,
                      L"IDSX_CANNOT_BURN"},
        SOKToBurnCase{"QueryFailsFactoryWrite", L"0", std::nullopt, 26, true, 0, true,
                      L"IDSX_BURN_CORRUPTED_SENSOR_WARNING"},
        SOKToBurnCase{"LiveIDZeroFactoryWrite", L"0", 0, 26, true, 1, false,
                      L"IDSX_BURN_CORRUPTED_SENSOR_WARNING"},
        SOKToBurnCase{"OtherSensorFactoryWrite", L"0", 17, 25, true, 0, true,
                      L"IDSX_BURN_DIFFERENT_SENSOR_WARNING"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for the progress display and notes what would be shown. It is active for exactly as
// long as it exists.
class ProgressRecorder : public GProgressMonitorResponder
{
public:
    // Installs itself and keeps the responder it replaced, so recorders must be destroyed in the
    // reverse order of their creation.
    ProgressRecorder() : m_pPrevious(GProgressMonitor::OSSetResponder(this)) {}
    ~ProgressRecorder() override { GProgressMonitor::OSSetResponder(m_pPrevious); }

    void MonitorShown(const GProgressMonitor& monitor) override
    {
        // Copies the texts at once, because the monitor is gone by the time the test looks at
        // them.
        m_vShown.push_back(monitor.m_sInformationText + L"|" + monitor.m_sStatusText + L"|" +
                           std::to_wstring(monitor.GetMonitorProgress()));
    }
    void MonitorDestroyed(const GProgressMonitor&) override { ++m_nDestroyed; }

    std::vector<cppstring> m_vShown;
    int m_nDestroyed = 0;

private:
    // Only remembered so that it can be put back; it is not owned or deleted here.
    GProgressMonitorResponder* m_pPrevious;
};

// One write, varied by the kind of source, a fresh lot code and a progress display.
struct SBurnCase
{
    const char* name;
    EStdObjectType eSourceType;
    bool bStamp;
    bool bProgress;
};

class BurnCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SBurnCase>
{
};

TEST_P(BurnCases, WritesTheBlockTheSourceTakes)
{
    const SBurnCase& c = GetParam();
    // Replaces the fixture's source, and must do so before the sensor is connected, or the sensor
    // would be tied to the old one.
    m_pSource = std::make_unique<ZIDISimulatedSource>(c.eSourceType);
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    GSensorDDSRec record = MakeMemoryRecord(26, {kPage0, kPage1});
    // A marker value: the marshalled path must replace it with the computed checksum, while the
    // decoded path must carry it through.
    record.Checksum = 0x42;
    ProgressRecorder progress;

    ASSERT_EQ(pSensor->BurnDDSMemory(record, c.bStamp, c.bProgress), 0);

    // Has to hold before front() is used, which is undefined on an empty vector.
    ASSERT_EQ(m_pSource->m_vWrittenBlocks.size(), 1u);
    const ZIDISimulatedSource::Block& written = m_pSource->m_vWrittenBlocks.front();
    EXPECT_EQ(m_pSource->m_vWriteTimeouts, std::vector<int64_t>{ZIDISource::kDefaultDDSWriteTimeoutMs});
    // The expected bytes depend on the path the sensor takes for this source: a marshalled block
    // with its own checksum, or the record's bytes as they lie in memory.
    if (pSensor->RequiresDDSMarshalling())
    {
        EXPECT_EQ(written[127], ZIDISensor::CalculateDDSDataChecksum(written.data()));
        // Starts from the record's own lot code, which remains the expectation unless stamping was
        // asked for.
        uint8_t nWeek = record.LotCodeWW;
        uint8_t nYear = record.LotCodeYY;
        if (c.bStamp)
            ZIDISensor::CalculateLotCode(&nWeek, &nYear);
        EXPECT_EQ(written[5], nYear);
        EXPECT_EQ(written[6], nWeek);
    }
    else
    {
        // Compares the whole block, so it also proves that neither the checksum nor the lot code
        // was touched, even with stamping requested.
        EXPECT_EQ(std::memcmp(written.data(), &record, written.size()), 0) << "the decoded record as it is";
    }
    EXPECT_EQ(m_pSource->m_vWriteMonitors.front() != nullptr, c.bProgress);
    if (c.bProgress)
    {
        // Shown once and already at 20 when it appears, so the progress value must be set before
        // the monitor is shown.
        EXPECT_EQ(progress.m_vShown,
                  std::vector<cppstring>{Text(L"IDSX_BURNING_DDS_PROGRESS_TITLE") + L"|" +
                                         Text(L"IDSX_BURNING_DDS_SENDINGDATA_STATUS") + L"|20"});
        EXPECT_EQ(progress.m_nDestroyed, 1);
    }
    else
        EXPECT_TRUE(progress.m_vShown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BurnCases,
    ::testing::Values(SBurnCase{"MarshalledPlain", kStdObjectTypeSourceRUDBenchlink, false, false},
                      SBurnCase{"MarshalledStampedWithProgress", kStdObjectTypeSourceRUDBenchlink, true,
                                true},
                      SBurnCase{"DecodedIgnoresTheStamp", kStdObjectTypeSourceRUDHopper, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorMemoryTest, BurnDDSMemoryWithoutASourceFailsAfterShowingItsProgress)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    // With no source to find, the write cannot start. The monitor is still shown first and must be
    // taken down on this failing path too.
    pSensor->SetSourceID(0);
    ProgressRecorder progress;
    EXPECT_EQ(pSensor->BurnDDSMemory(MakeMemoryRecord(26, {kPage0}), false, true), -1);
    EXPECT_EQ(progress.m_vShown.size(), 1u);
    EXPECT_EQ(progress.m_nDestroyed, 1);
}

// One outcome of a write followed by a read-back.
struct SWriteCase
{
    const char* name;
    int64_t nWriteResult;
    // The write reports success but leaves the memory as it was, so only a comparison with the
    // bytes read back can reveal it.
    bool bStale;
    // The device changes the lot code and checksum itself, so these bytes may differ from the ones
    // sent without the write counting as failed.
    bool bDeviceStamps;
    bool bExpectTaken;
};

class VerifiedWriteCases : public ZIDISensorMemoryTest, public ::testing::WithParamInterface<SWriteCase>
{
};

// The old memory reads back well after a failed or lost write; it must not count as written.
TEST_P(VerifiedWriteCases, TakesTheNewMemoryOnlyWhenItReadsBackAsWritten)
{
    const SWriteCase& c = GetParam();
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    const GSensorDDSRec oldRecord = MakeMemoryRecord(26, {kPage0});
    PutMemory(oldRecord);
    // Gives the sensor a valid old state, which is what it must still hold after a write that did
    // not take.
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    const std::vector<ZUZECalibrationRecord> vOldMemory = MemoryCalibrations(*pSensor);
    m_pSource->m_nWriteResult = c.nWriteResult;
    m_pSource->m_bStaleWrites = c.bStale;
    m_pSource->m_bStampWrites = c.bDeviceStamps;

    // Has two pages against the old record's one, so the number of calibrations already shows
    // which memory is in use.
    const GSensorDDSRec newRecord = MakeMemoryRecord(26, {kPage0, kPage1}, 1);
    const int64_t nResult = pSensor->BurnAndVerifyDDSMemory(newRecord, true, false, true);

    EXPECT_EQ(nResult == 0, c.bExpectTaken);
    if (c.nWriteResult != 0)
    {
        // The source's own error code, here 7, is handed on and not replaced by a general failure.
        EXPECT_EQ(nResult, c.nWriteResult);
    }
    const std::vector<ZUZECalibrationRecord> vMemory = MemoryCalibrations(*pSensor);
    if (c.bExpectTaken)
    {
        EXPECT_EQ(vMemory.size(), 2u);
        EXPECT_EQ(pSensor->m_DDSRecord.LastValidCalPage, 1);
        // Compared with the source's memory and not with the record sent, because the device may
        // have stamped its own bytes into it.
        EXPECT_EQ(std::memcmp(pSensor->m_DDSMemory, m_pSource->m_Memory[1].data(), kSensorDDSRecSize), 0);
    }
    else
    {
        EXPECT_EQ(std::memcmp(pSensor->m_DDSMemory, StoredMemory(oldRecord).data(), kSensorDDSRecSize), 0);
        // Checked with ASSERT so that front() below is not called on an empty vector.
        ASSERT_EQ(vMemory.size(), vOldMemory.size());
        EXPECT_EQ(vMemory.front().Coefficients, vOldMemory.front().Coefficients);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, VerifiedWriteCases,
                         ::testing::Values(SWriteCase{"Written", 0, false, false, true},
                                           SWriteCase{"DeviceStampsLotCodeAndChecksum", 0, false, true, true},
                                           SWriteCase{"WriteFails", 7, false, false, false},
                                           SWriteCase{"StaleReadBack", 0, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorMemoryTest, CopiedBytesAreKeptOnlyAfterAVerifiedWrite)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    const GSensorDDSRec oldRecord = MakeMemoryRecord(26, {kPage0});
    PutMemory(oldRecord);
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    const ZIDISimulatedSource::Block image = StoredMemory(MakeMemoryRecord(26, {kPage0, kPage1}));

    m_pSource->m_bStaleWrites = true;
    // The copied bytes are on offer here, but the lost write means that the sensor must go back to
    // the old ones.
    pSensor->CopyDDSBytesAndUpdateZUZESmartSensorData(image.data());
    EXPECT_EQ(std::memcmp(pSensor->m_DDSMemory, StoredMemory(oldRecord).data(), kSensorDDSRecSize), 0);

    m_pSource->m_bStaleWrites = false;
    pSensor->CopyDDSBytesAndUpdateZUZESmartSensorData(image.data());
    EXPECT_EQ(std::memcmp(pSensor->m_DDSMemory, image.data(), image.size()), 0);
    EXPECT_EQ(MemoryCalibrations(*pSensor).size(), 2u);
}

TEST_F(ZIDISensorMemoryTest, TheCalibrationDialogsCalibrationsTakeOverOnlyAfterAVerifiedWrite)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    PutMemory(MakeMemoryRecord(26, {kPage0}));
    ASSERT_EQ(pSensor->ReadSmartSensorData(true), 0);
    const std::vector<ZUZECalibrationRecord> vBefore = pSensor->GetCalibrationsVector();
    // Starts from the memory just read, so the second coefficient is the only thing that differs
    // from what is stored.
    GSensorDDSRec dialogRecord = pSensor->m_DDSRecord;
    dialogRecord.CalibrationPages[0].CalibrationCoefficientB = 5.5f;
    const std::vector<ZUZECalibrationRecord> vDialog = ZIDISensor::BuildSmartSensorCalibrationRecordVector(
        L"DFS", dialogRecord, &dialogRecord.CalibrationPages[0], 1);
    ASSERT_EQ(vDialog.size(), 1u);
    GDocument* pDocument = GDocument::GetCurrentDocument();
    ASSERT_NE(pDocument, nullptr);
    // Cleared here so that a dirty document later on can only come from applying the dialog.
    pDocument->SetDirty(false);
    StAlertRecorder alerts(0);

    m_pSource->m_bStaleWrites = true;
    EXPECT_FALSE(
        Manager()->ApplyCalibrationDialogMemory(pSensor, dialogRecord, false, true, vDialog, vDialog[0]));
    EXPECT_EQ(pSensor->GetCalibrationsVector().size(), vBefore.size());
    EXPECT_FALSE(pDocument->m_bDirty);

    // The second way to fail: the write no longer gets lost silently but reports error 4.
    m_pSource->m_bStaleWrites = false;
    m_pSource->m_nWriteResult = 4;
    EXPECT_FALSE(
        Manager()->ApplyCalibrationDialogMemory(pSensor, dialogRecord, false, true, vDialog, vDialog[0]));
    EXPECT_FALSE(pDocument->m_bDirty);

    m_pSource->m_nWriteResult = 0;
    EXPECT_TRUE(
        Manager()->ApplyCalibrationDialogMemory(pSensor, dialogRecord, false, true, vDialog, vDialog[0]));
    // Exactly one calibration remains: the dialog's list replaces the former vector, catalogue
    // entries included.
    EXPECT_EQ(pSensor->GetCalibrationsVector().size(), 1u);
    // Exact comparison works because 5.5 has the same value as a float and as a double.
    EXPECT_EQ(pSensor->GetCalibrationCoefficients()[1], 5.5);
    EXPECT_TRUE(pDocument->m_bDirty);
}

TEST_F(ZIDISensorMemoryTest, CalibrationListsForTheDialog)
{
    // An ID of 27 narrows the list to the one matching entry, 0 gives both entries of that name,
    // and an unknown name gives an empty list without failing.
    const std::vector<ZUZECalibrationRecord> vCatalogue =
        ZIDISensor::BuildSensorMapCalibrationRecordVector(L"DFS", 27);
    ASSERT_EQ(vCatalogue.size(), 1u);
    EXPECT_EQ(vCatalogue.front().IDName, L"DFS50");
    EXPECT_EQ(ZIDISensor::BuildSensorMapCalibrationRecordVector(L"DFS", 0).size(), 2u);
    EXPECT_TRUE(ZIDISensor::BuildSensorMapCalibrationRecordVector(L"NO_SUCH", 0).empty());

    const GSensorDDSRec record = MakeMemoryRecord(27, {kPage0, {0.0f, 1.0f, 0.0f, "lb"}});
    const std::vector<ZUZECalibrationRecord> vPages =
        ZIDISensor::BuildSmartSensorCalibrationRecordVector(L"DFS", record, &record.CalibrationPages[0], 2);
    ASSERT_EQ(vPages.size(), 2u);
    // Record number 27 leads to the 50 N entry, where 26 gave the 10 N one in the earlier test.
    EXPECT_EQ(vPages[0].UserName, L"Newtons (50 N)");
    EXPECT_EQ(vPages[1].Units, L"lb");
    // Pages from one memory need different ID names, or the dialog could not tell them apart.
    EXPECT_NE(vPages[0].IDName, vPages[1].IDName);
}

TEST_F(ZIDISensorMemoryTest, ChangingTheStoredSensorTypeWarnsWithBothDescriptions)
{
    StAlertRecorder alerts(0);
    EXPECT_TRUE(ZIDISensor::BurningDiffSensorTypeWarningMessageBox(26, 27));
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    // Joined because the descriptions may stand in either part of the alert.
    const cppstring sShown = alerts.m_vAlerts[0].m_sMessage + L" " + alerts.m_vAlerts[0].m_sInformation;
    EXPECT_NE(sShown.find(L"Dual-Range Force (\u00B110 N)"), cppstring::npos) << U8(sShown);
    EXPECT_NE(sShown.find(L"Dual-Range Force (\u00B150 N)"), cppstring::npos) << U8(sShown);

    // From here on the recorder presses the second button, which must give false. Alerts pile up,
    // so the next one is at index 1.
    alerts.m_nAnswer = 1;
    EXPECT_FALSE(ZIDISensor::BurningDiffSensorTypeWarningMessageBox(26, 24));
    const cppstring sOther = alerts.m_vAlerts[1].m_sMessage;
    EXPECT_EQ(Text(L"IDSX_BURNING_DDS_WARNING").rfind(sOther, 0), 0u) << "a kind without memory";
}
} // namespace
