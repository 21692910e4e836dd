/*
 * Checks how ZIDICommon picks one calibration out of a sensor record, by default name, auto-ID,
 * list position, name, units or memory page, and what it falls back to when nothing fits. A
 * fixture gives each test the same sensor with six calibrations, whose order decides many of the
 * expected answers. The longer cascades run from tables, one row for a rule. Several failing
 * lookups are also checked for leaving the caller's record alone, by means of a marker name. The
 * remaining tests cover generated names, range and column texts, storage descriptions and the
 * comparison of two calibrations.
 */
#include "Sensors/ZIDICommon.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
// All 64 bits are set, the same pattern as -1 in the signed DDSIndex of a catalogue calibration.
// The tables pass it where no memory page is asked for.
constexpr uint64_t kNoPage = ~uint64_t(0);

// The range and column texts are built from the ID name, "A" giving "range A", "column A" and
// "cA", so a returned text shows which record it came from. The page index stays at -1 unless the
// calibration lives in sensor memory.
ZUZECalibrationRecord Calibration(const wchar_t* pIDName, int32_t nIDValue, const wchar_t* pUnits,
                                  ECalibrationStorageType eStorage, int64_t nDDSIndex = -1)
{
    ZUZECalibrationRecord calibration;
    calibration.IDName = pIDName;
    calibration.IDValue = nIDValue;
    calibration.Units = pUnits;
    calibration.PrettyUnits = pUnits;
    calibration.StorageType = eStorage;
    calibration.DDSIndex = nDDSIndex;
    calibration.RangeDesc = L"range " + cppstring(pIDName);
    calibration.ColumnName = L"column " + cppstring(pIDName);
    calibration.ShortColumnName = L"c" + cppstring(pIDName);
    return calibration;
}

// Auto-IDs 10 and 11; the default calibration "DEF" belongs to 11; two memory calibrations and a catalogue
// one in other units belong to 10.
class ZIDICommonTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base class has to be set up
        // explicitly from here.
        TallyscopeTest::SetUp();
        m_Sensor.IDName = L"FORCE";
        m_Sensor.BaseID = 10;
        // With the base of 10 this makes 10 and 11 the valid auto-IDs, so 9 and 12 are the nearest
        // values outside.
        m_Sensor.NumAutoIDs = 2;
        m_Sensor.DefaultCalIDName = L"DEF";
        m_Sensor.ColumnName = L"Force";
        // The order is part of the expectations, because lookups take a first or a last match. For
        // auto-ID 10 the entries in N are at indexes 0, 3 and 5 (A, MEM2, C) and those in lb at 2
        // and 4 (MEM0, B). Moving or inserting an entry changes the answers expected below.
        m_Sensor.Calibrations = {
            Calibration(L"A", 10, L"N", kCalibrationStorageSensorMap),
            Calibration(L"DEF", 11, L"N", kCalibrationStorageSensorMap),
            Calibration(L"MEM0", 10, L"lb", kCalibrationStorageSmartSensor, 0),
            Calibration(L"MEM2", 10, L"N", kCalibrationStorageSmartSensor, 2),
            Calibration(L"B", 10, L"lb", kCalibrationStorageSensorMap),
            Calibration(L"C", 10, L"N", kCalibrationStorageSensorMap),
        };
        // Index 4 is B. Its display units now differ from its plain units "lb", so a match on the
        // display text cannot come about through Units.
        m_Sensor.Calibrations[4].PrettyUnits = cppstring(L"Deg") + kDegreeChar + L" C";
    }

    // The output record starts recognisable, so an untouched one shows.
    static ZUZECalibrationRecord Untouched()
    {
        ZUZECalibrationRecord record;
        record.IDName = L"untouched";
        return record;
    }

    // GoogleTest builds a new fixture object for each test, so a test may edit or clear this
    // record without affecting another.
    ZUZESensorRecord m_Sensor;
};

// An auto-ID of 0 means that the caller gives none, and bDDS makes the sensor one whose memory
// calibrations are preferred. The name becomes part of the test's name, so it must be unique in
// the table and hold just letters, digits and underscores.
struct SDefaultCase
{
    const char* name;
    int32_t nAutoID;
    bool bDDS;
    const wchar_t* pDefaultName;
    const wchar_t* expected;
};

class DefaultCalibrationCases : public ZIDICommonTest, public ::testing::WithParamInterface<SDefaultCase>
{
};

TEST_P(DefaultCalibrationCases, GetDefaultCalibrationRecord_Cascade)
{
    const SDefaultCase& c = GetParam();
    m_Sensor.DDS = c.bDDS;
    m_Sensor.DefaultCalIDName = c.pDefaultName;
    EXPECT_EQ(ZIDICommon::GetDefaultCalibrationRecord(m_Sensor, c.nAutoID).IDName, cppstring(c.expected));
}

// DEF belongs to auto-ID 11, so asking for 10 rejects it and takes the first entry with ID 10,
// which is A. With DDS set, MEM0 wins for 10 although A stands earlier in the list. For 11 the
// memory has nothing and the name NONE matches nothing, so DEF is found through its ID. ID 5 fits
// no entry, and index 0 is returned regardless.
INSTANTIATE_TEST_SUITE_P(
    Cascade, DefaultCalibrationCases,
    ::testing::Values(SDefaultCase{"ByNameWhateverItsIDWithoutAutoID", 0, false, L"DEF", L"DEF"},
                      SDefaultCase{"ByNameForItsOwnAutoID", 11, false, L"DEF", L"DEF"},
                      SDefaultCase{"ByNameDroppedForAnotherAutoID", 10, false, L"DEF", L"A"},
                      SDefaultCase{"SmartSensorMemoryPreferred", 10, true, L"DEF", L"MEM0"},
                      SDefaultCase{"CatalogueWhenMemoryHasNone", 11, true, L"NONE", L"DEF"},
                      SDefaultCase{"FirstOfTheListWhenNothingMatches", 5, false, L"NONE", L"A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The function has no way to report failure, so a caller recognises the empty list by a record
// without a name and with page -1.
TEST_F(ZIDICommonTest, GetDefaultCalibrationRecord_EmptyListGivesAFreshRecord)
{
    m_Sensor.Calibrations.clear();
    const ZUZECalibrationRecord record = ZIDICommon::GetDefaultCalibrationRecord(m_Sensor, 10);
    EXPECT_TRUE(record.IDName.empty());
    EXPECT_EQ(record.DDSIndex, -1);
    EXPECT_EQ(record.StorageType, kCalibrationStorageSensorMap);
}

// An auto-ID of 0 accepts any ID. Storage -1 accepts any storage, 1 means sensor memory and 2 the
// catalogue.
struct SAutoIDCase
{
    const char* name;
    int32_t nAutoID;
    const wchar_t* pUnits; // null: any
    uint64_t nPage;
    int32_t nStorage;
    const wchar_t* expected; // null: not found
};

class AutoIDCases : public ZIDICommonTest, public ::testing::WithParamInterface<SAutoIDCase>
{
};

TEST_P(AutoIDCases, GetCalibrationRecordByAutoID_Cascade)
{
    const SAutoIDCase& c = GetParam();
    ZUZECalibrationRecord out = Untouched();
    // A string must not be built from a null pointer, so null becomes an empty text here, and the
    // call below then gets a null pointer instead of this string. As a named local it outlives the
    // call that takes its address.
    const cppstring sUnits = c.pUnits != nullptr ? c.pUnits : L"";
    const bool bFound = ZIDICommon::GetCalibrationRecordByAutoID(
        m_Sensor, &out, c.nAutoID, c.pUnits != nullptr ? &sUnits : nullptr, c.nPage, c.nStorage);
    EXPECT_EQ(bFound, c.expected != nullptr);
    // A failed lookup must also leave the output alone. Checking the name catches code that copies
    // a candidate first and rejects it afterwards.
    EXPECT_EQ(out.IDName, cppstring(c.expected != nullptr ? c.expected : L"untouched"));
}

// For storage 2 without an auto-ID the candidates are A, DEF, B and C, and the default DEF beats
// the earlier A; for auto-ID 10 DEF drops out and A is first. Page 2 picks MEM2 over MEM0 in
// memory, and over A when any storage will do. Units lb leave MEM0 and B, of which the first is
// taken. The last two rows step just outside the range 10 to 11.
INSTANTIATE_TEST_SUITE_P(
    Cascade, AutoIDCases,
    ::testing::Values(SAutoIDCase{"CatalogueDefaultWinsThoughNotFirst", 0, nullptr, kNoPage, 2, L"DEF"},
                      SAutoIDCase{"CatalogueFirstWhenDefaultIsAnotherID", 10, nullptr, kNoPage, 2, L"A"},
                      SAutoIDCase{"MemoryPageWins", 10, nullptr, 2, 1, L"MEM2"},
                      SAutoIDCase{"MemoryFirstWithoutPage", 10, nullptr, kNoPage, 1, L"MEM0"},
                      SAutoIDCase{"UnitsFilterAnyStorage", 10, L"lb", kNoPage, -1, L"MEM0"},
                      SAutoIDCase{"PageWinsForAnyStorage", 10, L"N", 2, -1, L"MEM2"},
                      SAutoIDCase{"NoCandidate", 11, L"lb", kNoPage, -1, nullptr},
                      SAutoIDCase{"AutoIDOutsideTheRange", 12, nullptr, kNoPage, -1, nullptr},
                      SAutoIDCase{"AutoIDBelowTheRange", 9, nullptr, kNoPage, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDICommonTest, GetCalibrationRecordByAutoID_EmptyListFindsNothing)
{
    m_Sensor.Calibrations.clear();
    ZUZECalibrationRecord out = Untouched();
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByAutoID(m_Sensor, &out, 0, nullptr, kNoPage, -1));
    EXPECT_EQ(out.IDName, L"untouched");
}

TEST_F(ZIDICommonTest, AutoIDRangeIsComputedWithoutWrappingForADamagedBaseID)
{
    // The end of the range, 2147483646 + 5, does not fit in 32 bits. Wrapped, it would be negative
    // and would shut out the largest ID, which must count as in range.
    m_Sensor.BaseID = std::numeric_limits<int32_t>::max() - 1;
    m_Sensor.NumAutoIDs = 5;
    m_Sensor.Calibrations[0].IDValue = std::numeric_limits<int32_t>::max();
    EXPECT_TRUE(ZIDICommon::IsAutoIDInRange(m_Sensor, std::numeric_limits<int32_t>::max()));
    EXPECT_FALSE(ZIDICommon::IsAutoIDInRange(m_Sensor, 10));

    ZUZECalibrationRecord out;
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByAutoID(m_Sensor, &out, std::numeric_limits<int32_t>::max(),
                                                         nullptr, kNoPage, -1));
    EXPECT_EQ(out.IDName, L"A");
    // MEM0 and others still carry ID 10, but the auto-ID range is tested too, so a matching entry
    // alone is not enough.
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByAutoID(m_Sensor, &out, 10, nullptr, kNoPage, -1));

    // A negative count means an empty range. Here a wrapped sum would come out as a large positive
    // end and let the base ID itself in.
    m_Sensor.BaseID = std::numeric_limits<int32_t>::min();
    m_Sensor.NumAutoIDs = -3;
    EXPECT_FALSE(ZIDICommon::IsAutoIDInRange(m_Sensor, std::numeric_limits<int32_t>::min()));
}

TEST_F(ZIDICommonTest, GetCalibrationRecordByIndex_CountsOnlyTheAutoIDsCalibrationsWhenFiltering)
{
    ZUZECalibrationRecord out = Untouched();
    // Index 0 counts among the calibrations of auto-ID 11, so it means DEF, which is at position 1
    // of the full list. Index 1 is then already past the end, while the unfiltered index 4 below
    // is the plain list position of B.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByIndex(m_Sensor, &out, 0, true, 11));
    EXPECT_EQ(out.IDName, L"DEF");
    out = Untouched();
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByIndex(m_Sensor, &out, 1, true, 11));
    EXPECT_EQ(out.IDName, L"untouched");
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByIndex(m_Sensor, &out, 4, false, 11));
    EXPECT_EQ(out.IDName, L"B");
    // Without auto-IDs of its own the record is not filtered.
    m_Sensor.NumAutoIDs = 0;
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByIndex(m_Sensor, &out, 5, true, 11));
    EXPECT_EQ(out.IDName, L"C");
    // The output pointer may be null when the caller just wants to know whether the entry exists.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByIndex(m_Sensor, nullptr, 0, false, 0));
}

TEST_F(ZIDICommonTest, LookupsByNameUnitsAndPage)
{
    ZUZECalibrationRecord out = Untouched();
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByName(m_Sensor, &out, L""));
    // Names are compared with case, so "def" does not find DEF.
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByName(m_Sensor, &out, L"def"));
    EXPECT_EQ(out.IDName, L"untouched");
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByName(m_Sensor, nullptr, L"B"));
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByName(m_Sensor, &out, L"B"));
    EXPECT_EQ(out.Units, L"lb");

    out = Untouched();
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByUnits(m_Sensor, &out, L""));
    EXPECT_EQ(out.IDName, L"untouched");
    // Both MEM0 and B are in lb; the earlier one in the list is returned.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByUnits(m_Sensor, &out, L"lb"));
    EXPECT_EQ(out.IDName, L"MEM0");

    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByDDSIndex(m_Sensor, &out, 2, 10, L""));
    EXPECT_EQ(out.IDName, L"MEM2");
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByDDSIndex(m_Sensor, &out, 2, 10, L"lb"));
    // Auto-ID 0 is taken literally here, unlike in GetCalibrationRecordByAutoID, where it accepts
    // any ID.
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByDDSIndex(m_Sensor, &out, 2, 0, L"")) << "no wildcard";

    EXPECT_EQ(ZIDICommon::GetCalibrationIndexByName(m_Sensor, L"B"), 4);
    EXPECT_EQ(ZIDICommon::GetCalibrationIndexByName(m_Sensor, L"Z"), -1);
    EXPECT_EQ(ZIDICommon::CountDDSCalibrations(m_Sensor.Calibrations), 2u);
    m_Sensor.Calibrations.clear();
    EXPECT_EQ(ZIDICommon::GetCalibrationIndexByName(m_Sensor, L""), -1);
}

TEST_F(ZIDICommonTest, GetCalibrationRecordByPrettyUnits_IgnoresBlanksDegreeSignsAndCase)
{
    // This is a fatal assertion: if the resource text is not a single blank, the test stops before
    // the lookups that depend on how blanks are treated.
    ASSERT_EQ(QBXResourceStrings::StringValueForKey(L"IDSX_SPACE"), L" ");
    ZUZECalibrationRecord out = Untouched();
    // B's display text is "Deg", the degree character, a blank and "C". It matches "deg c" once
    // case, blanks and the degree character are disregarded. The same text under auto-ID 11 fails,
    // since B belongs to 10.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByPrettyUnits(m_Sensor, &out, L"deg c", 10, -1));
    EXPECT_EQ(out.IDName, L"B");
    out = Untouched();
    EXPECT_FALSE(ZIDICommon::GetCalibrationRecordByPrettyUnits(m_Sensor, &out, L"deg c", 11, -1));
    EXPECT_EQ(out.IDName, L"untouched");
    // Storage 2 prefers the default calibration among the candidates.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByPrettyUnits(m_Sensor, &out, L"N", 0, 2));
    EXPECT_EQ(out.IDName, L"DEF");
    // In memory MEM2 is the one calibration in N, so the default name has no part in this choice.
    EXPECT_TRUE(ZIDICommon::GetCalibrationRecordByPrettyUnits(m_Sensor, &out, L"N", 0, 1));
    EXPECT_EQ(out.IDName, L"MEM2");
}

TEST_F(ZIDICommonTest, MakeUniqueCalibrationIDName_CountsOnPastNamesInUse)
{
    // The number passed in is the first one tried, and the name passed in does not show in the
    // result. With 1 and 2 taken, the count goes on to 3.
    EXPECT_EQ(ZIDICommon::MakeUniqueCalibrationIDName(L"ignored", 1, m_Sensor), L"_unique_calb_id_1");
    m_Sensor.Calibrations[0].IDName = L"_unique_calb_id_1";
    m_Sensor.Calibrations[1].IDName = L"_unique_calb_id_2";
    EXPECT_EQ(ZIDICommon::MakeUniqueCalibrationIDName(L"ignored", 1, m_Sensor), L"_unique_calb_id_3");
}

TEST_F(ZIDICommonTest, MatchingRangeAndColumnNamePreferThePageElseTheLastMatch)
{
    EXPECT_EQ(ZIDICommon::FindMatchingRangeString(m_Sensor.Calibrations, 10, 2, L"N"), L"range MEM2");
    // No entry has page 5, so the last of the matches A, MEM2 and C supplies the text.
    EXPECT_EQ(ZIDICommon::FindMatchingRangeString(m_Sensor.Calibrations, 10, 5, L"N"), L"range C");
    // Catalogue calibrations have no page: -1 matches the first of them.
    EXPECT_EQ(ZIDICommon::FindMatchingRangeString(m_Sensor.Calibrations, 10, -1, L"N"), L"range A");
    EXPECT_EQ(ZIDICommon::FindMatchingRangeString(m_Sensor.Calibrations, 12, -1, L"N"), L"");

    cppstring sShort;
    EXPECT_EQ(ZIDICommon::FindMatchingColumnName(m_Sensor, 10, 2, L"N", &sShort), L"column MEM2");
    EXPECT_EQ(sShort, L"cMEM2");
    EXPECT_EQ(ZIDICommon::FindMatchingColumnName(m_Sensor, 10, 5, L"lb", &sShort), L"column B");
    EXPECT_EQ(sShort, L"cB");
    // Auto-ID 12 matches no calibration, so the sensor's own column name serves as both the long
    // and the short name.
    EXPECT_EQ(ZIDICommon::FindMatchingColumnName(m_Sensor, 12, -1, L"N", &sShort), L"Force");
    EXPECT_EQ(sShort, L"Force");
}

struct SStorageCase
{
    int32_t nStorage;
    uint64_t nPage;
    const wchar_t* pKey; // null: empty
    const wchar_t* pPage;
};

class StorageDescriptionCases : public ZIDICommonTest, public ::testing::WithParamInterface<SStorageCase>
{
};

TEST_P(StorageDescriptionCases, GetCalibrationStorageLocDesc)
{
    const SStorageCase& c = GetParam();
    cppstring sExpected;
    if (c.pKey != nullptr)
        sExpected = QBXResourceStrings::StringValueForKey(c.pKey);
    // The memory text contains a placeholder, itself a resource string, which the function
    // replaces with the page number. The expected text is built the same way, so it follows the
    // resources.
    if (c.pPage != nullptr)
        sExpected = GTextUtils::StringReplace(
            sExpected, QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_SMARTSUB"),
            c.pPage);
    const cppstring sDesc =
        ZIDICommon::GetCalibrationStorageLocDesc(static_cast<ECalibrationStorageType>(c.nStorage), c.nPage);
    EXPECT_EQ(sDesc, sExpected);
    // If the placeholder were absent from the resource text, neither side would be changed and the
    // comparison above would still pass. Looking for the page number itself closes that gap.
    if (c.pPage != nullptr)
    {
        EXPECT_NE(sDesc.find(c.pPage), cppstring::npos);
    }
}

// Sensor memory without a page gives an empty text, whereas page 0 is a real page and is shown.
// The unknown value 7 is described like 0, as unsaved.
INSTANTIATE_TEST_SUITE_P(
    Types, StorageDescriptionCases,
    ::testing::Values(SStorageCase{3, 0, L"IDSX_CALIBRATION_STORAGE_DESC_DOC", nullptr},
                      SStorageCase{2, 1, L"IDSX_CALIBRATION_STORAGE_DESC_SENSOR_MAP", nullptr},
                      SStorageCase{1, kNoPage, nullptr, nullptr},
                      SStorageCase{1, 0, L"IDSX_CALIBRATION_STORAGE_DESC_SMART1", L"0"},
                      SStorageCase{1, 2, L"IDSX_CALIBRATION_STORAGE_DESC_SMART1", L"2"},
                      SStorageCase{0, 0, L"IDSX_CALIBRATION_STORAGE_DESC_UNSAVED", nullptr},
                      SStorageCase{7, 0, L"IDSX_CALIBRATION_STORAGE_DESC_UNSAVED", nullptr}));

TEST_F(ZIDICommonTest, DoCalibrationsUseSameColumnsAndRanges)
{
    ZUZECalibrationRecord a = Calibration(L"A", 10, L"N", kCalibrationStorageSensorMap);
    a.YMin = -10;
    a.YMax = 10;
    a.CalcColumns.resize(1);
    a.CalcColumns[0].Name = L"Impulse";
    ZUZECalibrationRecord b = a;
    // The ID name and the range description do not take part in the comparison, so these two
    // changes must leave the records equal.
    b.IDName = L"B";
    b.RangeDesc = L"other";
    EXPECT_TRUE(ZIDICommon::DoCalibrationsUseSameColumnsAndRanges(a, b));

    // Each call starts from a fresh copy of a and makes one change, so a result of true can be put
    // down to that field.
    const auto differs = [&](auto change)
    {
        ZUZECalibrationRecord c = a;
        change(c);
        return !ZIDICommon::DoCalibrationsUseSameColumnsAndRanges(a, c);
    };
    EXPECT_TRUE(differs([](ZUZECalibrationRecord& c) { c.ColumnName = L"Other"; }));
    EXPECT_TRUE(differs([](ZUZECalibrationRecord& c) { c.Units = L"lb"; }));
    EXPECT_TRUE(differs([](ZUZECalibrationRecord& c) { c.CalcColumns.clear(); }));
    EXPECT_TRUE(differs([](ZUZECalibrationRecord& c) { c.YMax = 11; }));
    EXPECT_TRUE(differs([](ZUZECalibrationRecord& c) { c.CalcColumns[0].Name = L"Momentum"; }));
    // This has to come after the calls to differs, which captures a by reference. With NaN in a,
    // each of them would report a difference whatever its change did.
    a.YMin = std::nan("");
    EXPECT_FALSE(ZIDICommon::DoCalibrationsUseSameColumnsAndRanges(a, a)) << "NaN ranges are never equal";
}

TEST(ZIDICommonNames, SharedTextsAndExactComparison)
{
    // The texts are wrapped in strings so that their characters are compared; two bare
    // wide-character pointers would be compared by address.
    EXPECT_EQ(cppstring(ZIDICommon::k_sUSBMotionDetectorIDName),
              cppstring(ZIDICommon::k_sZipMotionSensorIDName));
    EXPECT_EQ(cppstring(ZIDICommon::k_sUSBMotionDetectorIDName), L"USB_MD");
    EXPECT_NE(cppstring(L"md"), cppstring(ZIDICommon::k_sMotionDetectorIDName));
    // The constant holds U+00A1 and not the Unicode degree sign U+00B0, so text with the real sign
    // does not equal text built with kDegreeChar.
    EXPECT_NE(cppstring(kDegreeChar), cppstring(L"\u00B0"));
    EXPECT_EQ(cppstring(kDegreeChar), cppstring(L"\u00A1"));
}
} // namespace
