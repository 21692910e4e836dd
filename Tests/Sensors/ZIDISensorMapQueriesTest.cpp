#include "Objects/EStdObjectType.h"
#include "Sensors/SensorMapTestSupport.h"

#include <cstring>

namespace
{
std::string Entry(const char* pIDName, const char* pAttributes, const std::string& sChildren = "")
{
    return SensorEntry(std::string("ID_Name=\"") + pIDName + "\" Type=\"Analog5V\" " + pAttributes,
                       sChildren);
}

std::string Named(const char* pLocalName, const char* pFamily = nullptr)
{
    std::string s = std::string("<LocalName>") + pLocalName + "</LocalName>";
    if (pFamily != nullptr)
        s += std::string("<SensorFamily>") + pFamily + "</SensorFamily>";
    return s;
}

const char* const kHidden = "<ShowInCatalog>0</ShowInCatalog>";
const char* const kNowhere = "<BenchlinkSourceSupported>0</BenchlinkSourceSupported>"
                             "<HopperSourceSupported>0</HopperSourceSupported>";
const char* const kAnalog = "CHType=\"analog-in\"";

// Families F of three visible sensors, G of one, a sensor without family, and hidden sensors that the
// menus leave out.
std::string QueryCatalogue()
{
    return SensorMapDocument(
        Entry("DSEVEN", "CHType=\"digital-in\" BaseID=\"7\" NumAutoIDs=\"3\"", kHidden) +
        Entry("SEVEN", "CHType=\"analog-in\" BaseID=\"7\" NumAutoIDs=\"3\"", kHidden) +
        Entry("UNKNOWN_ANALOG", kAnalog, std::string(kHidden) + Named("Unknown")) +
        Entry("F1", kAnalog, Named("beta", "F")) + Entry("F2", kAnalog, Named("alpha", "F")) +
        Entry("HID", kAnalog, std::string(kHidden) + Named("hidden", "F")) +
        Entry("F3", kAnalog,
              Named("gamma", "F") + "<DefaultSubstitutionIDName>F2</DefaultSubstitutionIDName>") +
        Entry("G1", kAnalog, Named("delta", "G")) + Entry("L", kAnalog, Named("epsilon")) +
        Entry("FX", kAnalog, std::string(kHidden) + kNowhere + Named("outsider", "F")) +
        Entry("NOSUP", kAnalog, std::string(kHidden) + kNowhere) +
        Entry("HOPONLY", kAnalog,
              std::string(kHidden) + "<BenchlinkSourceSupported>0</BenchlinkSourceSupported>") +
        Entry("DIN", "CHType=\"digital-in\"", Named("input", "F")) +
        Entry("DOUT", "CHType=\"digital-out\"", Named("output")) +
        Entry("SN1", kAnalog,
              std::string(kHidden) + "<CollectDefaults><ColumnName>Position</ColumnName>"
                                     "<DefaultColumnShortName>x</DefaultColumnShortName></CollectDefaults>") +
        Entry("SN2", kAnalog,
              std::string(kHidden) +
                  "<CollectDefaults><ColumnName>Other</ColumnName><DefaultColumnShortName />"
                  "</CollectDefaults><CalibrationList DefaultIndex=\"0\" DefaultCalIDName=\"Z\">"
                  "<Calibration IDName=\"A\" ColumnName=\"Velocity\"/></CalibrationList>") +
        Entry("SN3", kAnalog,
              std::string(kHidden) + "<CalibrationList DefaultIndex=\"0\" DefaultCalIDName=\"B\">"
                                     "<Calibration IDName=\"A\"/><Calibration IDName=\"B\" Units=\"m/s\" "
                                     "ColumnName=\"Velocity\" ShortColumnName=\"v\"/></CalibrationList>") +
        Entry("B", kAnalog,
              std::string(kHidden) + "<BurnParams><SensorBurnRec SensorNumber=\"1\"/></BurnParams>") +
        Entry("B", kAnalog,
              std::string(kHidden) + "<BurnParams><SensorBurnRec SensorNumber=\"2\"/></BurnParams>"));
}

class ZIDISensorMapQueriesTest : public SensorMapTest
{
protected:
    void SetUp() override
    {
        SensorMapTest::SetUp();
        ASSERT_TRUE(LoadCatalogue(QueryCatalogue()));
    }
};

struct SAutoIDCase
{
    int64_t nAutoID;
    bool bDigital;
    const wchar_t* pFound; // null: not found
};

class CatalogueAutoIDCases : public ZIDISensorMapQueriesTest,
                             public ::testing::WithParamInterface<SAutoIDCase>
{
};

TEST_P(CatalogueAutoIDCases, FindTheSensorOfTheValueAndKind)
{
    const SAutoIDCase& c = GetParam();
    ZUZESensorRecord record;
    EXPECT_EQ(ZIDISensorMap::FindSensorRecordByAutoID(c.nAutoID, c.bDigital, &record), c.pFound != nullptr);
    EXPECT_EQ(ZIDISensorMap::GetSensorIDNameFromAutoID(c.nAutoID, c.bDigital),
              c.pFound != nullptr ? c.pFound : L"");
    if (c.pFound != nullptr)
    {
        EXPECT_EQ(record.IDName, c.pFound);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueAutoIDCases,
                         ::testing::Values(SAutoIDCase{7, false, L"SEVEN"}, SAutoIDCase{9, false, L"SEVEN"},
                                           SAutoIDCase{9, true, L"DSEVEN"}, SAutoIDCase{6, false, nullptr},
                                           SAutoIDCase{10, false, nullptr}, SAutoIDCase{10, true, nullptr},
                                           SAutoIDCase{25, false, L"UNKNOWN_ANALOG"},
                                           SAutoIDCase{19, false, nullptr}, SAutoIDCase{25, true, nullptr}));

TEST_F(ZIDISensorMapQueriesTest, WithoutARecordTheUnknownFallbackIsADefaultRecord)
{
    LoadCatalogue(SensorMapDocument(""));
    ZUZESensorRecord record;
    record.IDName = L"before";
    EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByAutoID(25, false, &record));
    EXPECT_EQ(record.IDName, L"");
    EXPECT_FALSE(ZIDISensorMap::FindSensorRecordByAutoID(25, false, nullptr));
    EXPECT_FALSE(ZIDISensorMap::FindSensorRecordByIDName(L"F1", &record));
}

TEST_F(ZIDISensorMapQueriesTest, SupportBySourceType)
{
    ZUZESensorRecord record;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"F1", &record));
    const struct
    {
        int32_t nType;
        bool bSupported;
    } kCases[] = {{0, true},   {44, true},  {45, true}, {53, true},  {40, false}, {43, false},
                  {51, false}, {34, true},  {35, true}, {37, false}, {41, false}, {47, true},
                  {50, true},  {52, false}, {46, true}, {99, false}};
    for (const auto& c : kCases)
    {
        EXPECT_EQ(ZIDISensorMap::IsSourceSupported(record, c.nType), c.bSupported) << c.nType;
        EXPECT_EQ(ZIDISensorMap::IsSourceSupported(L"F1", c.nType), c.bSupported) << c.nType;
    }
    EXPECT_FALSE(ZIDISensorMap::IsSourceSupported(L"nobody", 0));
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"FX", &record));
    EXPECT_FALSE(ZIDISensorMap::IsSourceSupported(record, kStdObjectTypeSourceRUDBenchlink));
    EXPECT_TRUE(ZIDISensorMap::IsFamilySupported(record, kStdObjectTypeSourceRUDBenchlink));
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"NOSUP", &record));
    EXPECT_FALSE(ZIDISensorMap::IsFamilySupported(record, kStdObjectTypeSourceRUDBenchlink));
}

std::vector<cppstring> NamesOf(const std::vector<ZUZESensorRecord>& vRecords)
{
    std::vector<cppstring> v;
    for (const ZUZESensorRecord& record : vRecords)
        v.push_back(record.IDName);
    return v;
}

TEST_F(ZIDISensorMapQueriesTest, ListsKeepCatalogueOrderOfVisibleSupportedSensors)
{
    EXPECT_EQ(NamesOf(ZIDISensorMap::GetAnalogSensorList(0)),
              (std::vector<cppstring>{L"F1", L"F2", L"F3", L"G1", L"L"}));
    EXPECT_TRUE(ZIDISensorMap::GetAnalogSensorList(kStdObjectTypeSourceRUDSWB).empty());
    EXPECT_EQ(NamesOf(ZIDISensorMap::GetDigitalSensorList(0, false)), (std::vector<cppstring>{L"DIN"}));
    EXPECT_EQ(NamesOf(ZIDISensorMap::GetDigitalSensorList(0, true)),
              (std::vector<cppstring>{L"DIN", L"DOUT"}));
}

TEST_F(ZIDISensorMapQueriesTest, SubstitutesAndTheDefaultSubstitute)
{
    const struct
    {
        const wchar_t* pName;
        bool bAddEmpty;
        std::vector<cppstring> substitutes;
        const wchar_t* pDefault;
    } kCases[] = {
        {L"F1", false, {L"F1", L"F2", L"F3", L"DIN"}, L"F1"},
        {L"F3", true, {L"F1", L"F2", L"F3", L"DIN", L""}, L"F2"},
        {L"FX", false, {L"F1", L"F2", L"F3", L"DIN"}, L"F1"},
        {L"HOPONLY", false, {L"HOPONLY"}, L"HOPONLY"},
        {L"NOSUP", false, {}, L"NOSUP"},
        {L"nobody", true, {}, L"nobody"},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(ZIDISensorMap::GetSensorSubstitutionVector(c.pName, c.bAddEmpty), c.substitutes) << c.pName;
        EXPECT_EQ(ZIDISensorMap::GetDefaultSensorSubstitutionID(c.pName), c.pDefault) << c.pName;
    }
}

TEST_F(ZIDISensorMapQueriesTest, MenusGroupFamiliesInKeyOrder)
{
    std::vector<std::vector<cppstring>> vGroups{{L"stale"}};
    std::vector<cppstring> vIDs{L"stale"};
    ZIDISensorMap::GetChooseSensorPopupNames(true, 0, &vGroups, &vIDs);
    EXPECT_EQ(vGroups, (std::vector<std::vector<cppstring>>{
                           {L"epsilon"}, {L"F", L"alpha", L"beta", L"gamma"}, {L"delta"}}));
    EXPECT_EQ(vIDs, (std::vector<cppstring>{L"L", L"F2", L"F1", L"F3", L"G1"}));
    // Digital menus take inputs and outputs alike; a one-member family is a plain item.
    ZIDISensorMap::GetChooseSensorPopupNames(false, 0, &vGroups, &vIDs);
    EXPECT_EQ(vGroups, (std::vector<std::vector<cppstring>>{{L"input"}, {L"output"}}));
    EXPECT_EQ(vIDs, (std::vector<cppstring>{L"DIN", L"DOUT"}));
}

TEST_F(ZIDISensorMapQueriesTest, NamesColumnsAndImages)
{
    EXPECT_EQ(ZIDISensorMap::GetShortNameFromLongName(L"Position"), L"x");
    EXPECT_EQ(ZIDISensorMap::GetShortNameFromLongName(L"Velocity"), L"v");
    EXPECT_EQ(ZIDISensorMap::GetShortNameFromLongName(L"Speed"), L"");
    EXPECT_EQ(ZIDISensorMap::GetLocalNameForIDName(L"G1"), L"delta");
    EXPECT_EQ(ZIDISensorMap::GetLocalNameForIDName(L"nobody"), L"");
    EXPECT_EQ(ZIDISensorMap::GetNumCalibrationsByIDName(L"SN3"), 2u);
    EXPECT_EQ(ZIDISensorMap::GetNumCalibrationsByIDName(L"nobody"), 0u);

    cppstring sColumn = L"c";
    cppstring sShort = L"s";
    cppstring sUnits = L"u";
    EXPECT_FALSE(ZIDISensorMap::GetColumnNameEtcFromSensorName(L"nobody", &sColumn, &sShort, &sUnits));
    EXPECT_EQ(sColumn, L"c");
    EXPECT_TRUE(ZIDISensorMap::GetColumnNameEtcFromSensorName(L"SN3", &sColumn, &sShort, &sUnits));
    EXPECT_EQ(sColumn, L"Velocity");
    EXPECT_EQ(sShort, L"v");
    EXPECT_EQ(sUnits, L"m/s");
    EXPECT_FALSE(ZIDISensorMap::GetColumnNameEtcFromSensorName(L"SN2", &sColumn, &sShort, &sUnits));
    EXPECT_EQ(sColumn, L"Other");
    EXPECT_EQ(sUnits, L"m/s");

    ZUZECalibrationRecord cal;
    EXPECT_TRUE(ZIDISensorMap::FindCalibrationByUnitsForSensor(L"SN3", L"m/s", &cal));
    EXPECT_EQ(cal.IDName, L"B");
    EXPECT_FALSE(ZIDISensorMap::FindCalibrationByUnitsForSensor(L"nobody", L"m/s", &cal));

    // Only the first burn record of a name is searched.
    GSensorDDSRec image;
    std::memset(&image, 0xFF, sizeof(image));
    EXPECT_FALSE(ZIDISensorMap::FindFactoryDefaultSensorBurnData(L"B", 2, &image));
    EXPECT_EQ(image.SensorNumber, 0xFF);
    EXPECT_TRUE(ZIDISensorMap::FindFactoryDefaultSensorBurnData(L"B", 1, &image));
    EXPECT_EQ(image.SensorNumber, 1);
    EXPECT_EQ(image.Checksum, 0);
}
} // namespace
