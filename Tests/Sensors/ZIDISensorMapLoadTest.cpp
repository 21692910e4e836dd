/*
 * Loads sensor catalogues, both the shipped one and small XML documents built here, and checks the
 * records, smart sensor images and traces that result. The text of a case is put together by
 * SensorEntry and SensorMapDocument, goes through LoadOne or LoadCatalogue and ends in the static
 * lists of ZIDISensorMap. Those lists are shared by the tests, so a test must load its own
 * catalogue before it reads them. Trace captures have to exist before the load whose messages they
 * count. Most behaviour is held in tables of cases, with a check function where the expected
 * result needs more than a list of names.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Sensors/SensorMapTestSupport.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace
{
class ZIDISensorMapLoadTest : public SensorMapTest
{
};

// Gives the nth calibration, or an empty one if there are fewer. A case whose calibrations failed
// to load then reports wrong values and doesn't read past the end of the vector. The empty record
// is static, so the returned reference stays valid.
const ZUZECalibrationRecord& Cal(const ZUZESensorRecord& record, std::size_t n)
{
    static const ZUZECalibrationRecord kNone;
    return n < record.Calibrations.size() ? record.Calibrations[n] : kNone;
}

TEST_F(ZIDISensorMapLoadTest, ShippedCatalogueLoadsWholeWithItsExtensionsAndRepairs)
{
    // The fixture's application object loaded the shipped files.
    const std::vector<ZUZESensorRecord>& vList = ZIDISensorMap::zIDISensorRecordList;
    // Stops here if little was loaded, since the loops below would pass on an empty list.
    ASSERT_GE(vList.size(), 50u);
    // The family names known to the conversion table, against which the sensors' references are
    // checked.
    std::set<cppstring> families;
    for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
        families.insert(family.m_sName);
    for (const ZUZESensorRecord& record : vList)
    {
        // A family name has to exist in the table, and its conversions must also have been
        // attached to the sensor.
        if (!record.UnitConversionFamily.empty())
        {
            EXPECT_TRUE(families.count(record.UnitConversionFamily)) << U8(record.IDName);
            EXPECT_FALSE(record.UnitConversions.empty()) << U8(record.IDName);
        }
        for (const ZUZECalibrationRecord& cal : record.Calibrations)
        {
            // In a catalogue -1 asks for a computed number of places, so none may be left after
            // loading.
            EXPECT_NE(cal.DecimalPlaces, -1) << U8(record.IDName);
            EXPECT_EQ(cal.StorageType, kCalibrationStorageSensorMap);
            // Calibrations without an ID value take the sensor's BaseID. A sensor without a
            // positive BaseID has nothing to hand down and is exempt.
            if (record.BaseID > 0)
            {
                EXPECT_GT(cal.IDValue, 0) << U8(record.IDName);
            }
            EXPECT_FALSE(cal.ColumnName.empty()) << U8(record.IDName);
        }
    }
    // These names are constants in the code, so each must have a record in the shipped catalogue.
    for (const wchar_t* pName :
         {ZIDICommon::k_sUnknownAnalogIDName, ZIDICommon::k_sTrekpadInternalTemperature,
          ZIDICommon::k_sMotionDetectorIDName, ZIDICommon::k_sDropCounterIDName,
          ZIDICommon::k_sHeatPulserSensorIDName, ZIDICommon::k_sRotaryMotionSensorIDName,
          ZIDICommon::k_sEncoderCartSensorIDName, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName,
          ZIDICommon::k_sSpectrometerRawWavelengthIDName, ZIDICommon::k_sPhotogateSensorIDName})
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pName, &record)) << pName;
    }
    ZUZESensorRecord md;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"MD", &md));
    // Index 1 is the second calibration in the list, so the order in the catalogue matters.
    EXPECT_EQ(ZIDICommon::GetCalibrationIndexByName(md, ZIDICommon::ksMDFTCalibrationID), 1);

    // The extensions: a calibration added to a sensor, one sensor inserted and one appended.
    ZUZESensorRecord tmp;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"TMP", &tmp));
    // A calibration added by the extensions goes after those the sensor already had.
    EXPECT_EQ(tmp.Calibrations.back().IDName, L"TMPK");
    EXPECT_EQ(tmp.Calibrations.back().IDValue, 10);
    const std::vector<cppstring> vNames = IDNames();
    const auto gyro = std::find(vNames.begin(), vNames.end(), L"GYRO");
    // The position is dereferenced next, so the test must stop if the name is missing.
    ASSERT_NE(gyro, vNames.end());
    EXPECT_EQ(*(gyro + 1), L"ACC");
    EXPECT_EQ(vNames.back(), L"MAG");
}

// One sensor entry, a check of the record it gives and the traces it must cause. An empty trace
// list is a claim too: no required attribute may be reported missing.
struct SSensorCase
{
    const char* name;
    std::string sEntry;
    std::function<void(const ZUZESensorRecord&)> check;
    std::vector<cppstring> traces;
};

class SensorElementCases : public ZIDISensorMapLoadTest, public ::testing::WithParamInterface<SSensorCase>
{
};

TEST_P(SensorElementCases, ReadsAsTheCatalogueSyntaxSays)
{
    const SSensorCase& c = GetParam();
    // Created before the load, so that it catches what the load writes.
    StTraceCapture traces;
    const ZUZESensorRecord record = LoadOne(c.sEntry);
    c.check(record);
    // A message must come exactly once; a second copy fails the case as well.
    for (const cppstring& sTrace : c.traces)
        EXPECT_EQ(traces.Count(sTrace), 1u) << U8(sTrace) << "\n" << U8(traces.Text());
    if (c.traces.empty())
    {
        EXPECT_EQ(traces.Count(L"REQUIRED ATTRIBUTE"), 0u) << U8(traces.Text());
    }
}

// Holds the attributes whose absence is traced, so that a case sees no messages but its own. The
// space at the end lets a case append more attributes directly.
const char* const kTypes = "ID_Name=\"S\" Type=\"Analog5V\" CHType=\"analog-in\" ";
// The attributes of a new analog sensor of that name.
std::string Types(const char* pName)
{
    return std::string("ID_Name=\"") + pName + "\" Type=\"Analog5V\" CHType=\"analog-in\" ";
}

// Leaves the list element open: whoever uses it adds the calibrations and the closing tag. Both
// attributes are given because a missing one is traced.
const char* const kList = "<CalibrationList DefaultIndex=\"0\" DefaultCalIDName=\"A\">";

// Builds an entry for sensor S with the given attributes and puts the calibration elements inside
// a complete list.
std::string WithCalibration(const std::string& sSensorAttributes, const std::string& sCalibration)
{
    return SensorEntry(kTypes + sSensorAttributes, std::string(kList) + sCalibration + "</CalibrationList>");
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, SensorElementCases,
    ::testing::Values(
        SSensorCase{"OctalAndHexIntegers",
                    SensorEntry(std::string(kTypes) + "BaseID=\"010\" NumAutoIDs=\"0x3\""),
                    [](const ZUZESensorRecord& r)
                    {
                        // A leading zero means octal, so "010" is 8, and "0x3" is read as
                        // hexadecimal.
                        EXPECT_EQ(r.BaseID, 8);
                        EXPECT_EQ(r.NumAutoIDs, 3);
                        // There is one label for each auto ID, even though the entry names none.
                        EXPECT_EQ(r.SwitchLabels.size(), 3u);
                    },
                    {}},
        SSensorCase{"MissingTypesGiveAnAnalogInput",
                    SensorEntry("ID_Name=\"S\"", std::string(kList) + "</CalibrationList>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // Without the two attributes the sensor becomes a 5 V analog input, and
                        // each missing attribute leaves its own trace.
                        EXPECT_EQ(r.ProbeType, kProbeTypeAnalog5V);
                        EXPECT_EQ(r.ChannelKind, 0);
                        EXPECT_EQ(r.DigitalDirection, 0);
                    },
                    {L"REQUIRED ATTRIBUTE MISSING OR EMPTY: Type sensor: S",
                     L"REQUIRED ATTRIBUTE MISSING OR EMPTY: CHType sensor: S"}},
        SSensorCase{"UnknownTypeTextIsTraced",
                    SensorEntry("ID_Name=\"S\" Type=\"Analog12V\" CHType=\"digital-out\"",
                                std::string(kList) + "</CalibrationList>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // A type text that isn't known falls back in the same way and is traced as
                        // if it were missing. The channel type is read independently, so
                        // digital-out still sets its kind and direction.
                        EXPECT_EQ(r.ProbeType, kProbeTypeAnalog5V);
                        EXPECT_EQ(r.ChannelKind, 1);
                        EXPECT_EQ(r.DigitalDirection, 2);
                    },
                    {L"REQUIRED ATTRIBUTE MISSING OR EMPTY: Type sensor: S"}},
        SSensorCase{"AnalogOutChangesNoChannelFields",
                    SensorEntry("ID_Name=\"S\" Type=\"Rotary\" CHType=\"analog-out\"",
                                std::string(kList) + "</CalibrationList>"),
                    [](const ZUZESensorRecord& r)
                    {
                        EXPECT_EQ(r.ProbeType, kProbeTypeRotary);
                        // analog-out is accepted without a trace but leaves the channel kind at
                        // its default of 0.
                        EXPECT_EQ(r.ChannelKind, 0);
                    },
                    {}},
        SSensorCase{"SixSwitchLabelNamesFromTheBaseID",
                    SensorEntry(std::string(kTypes) + "BaseID=\"2\" NumAutoIDs=\"6\"",
                                "<SwitchLabel7>six &#177;</SwitchLabel7><SwitchLabel8>seven</SwitchLabel8>"
                                "<SwitchLabel2>one</SwitchLabel2>"),
                    [](const ZUZESensorRecord& r) {
                        // The number in the element's name minus BaseID gives the place:
                        // SwitchLabel7 goes to 7 - 2 = 5, the last of six. SwitchLabel8 would go
                        // to 6 and is dropped. The order of the elements doesn't matter, and gaps
                        // stay empty.
                        EXPECT_EQ(r.SwitchLabels,
                                  (std::vector<cppstring>{L"one", L"", L"", L"", L"", L"six \u00b1"}));
                    },
                    {}},
        SSensorCase{"SwitchLabelPastTheAutoIDsIsIgnored",
                    SensorEntry(std::string(kTypes) + "BaseID=\"2\" NumAutoIDs=\"2\"",
                                "<SwitchLabel4>third</SwitchLabel4><SwitchLabel3>second</SwitchLabel3>"),
                    [](const ZUZESensorRecord& r) {
                        // With two auto IDs the places are 0 and 1, so SwitchLabel4 at 4 - 2 = 2
                        // is ignored.
                        EXPECT_EQ(r.SwitchLabels, (std::vector<cppstring>{L"", L"second"}));
                    },
                    {}},
        SSensorCase{"NegativeNumAutoIDsReadsAsZero",
                    SensorEntry(std::string(kTypes) + "BaseID=\"2\" NumAutoIDs=\"-4\"",
                                "<SwitchLabel2>first</SwitchLabel2>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // A negative count must not reach the size of the label vector, so it
                        // becomes zero and the label is dropped too.
                        EXPECT_EQ(r.NumAutoIDs, 0);
                        EXPECT_TRUE(r.SwitchLabels.empty());
                    },
                    {}},
        SSensorCase{"BaseIDAtTheLimit",
                    SensorEntry(std::string(kTypes) + "BaseID=\"2147483647\" NumAutoIDs=\"3\"",
                                "<SwitchLabel2147483648>next</SwitchLabel2147483648>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // This is the largest 32-bit int, so the IDs after it no longer fit in
                        // that type.
                        EXPECT_EQ(r.BaseID, 2147483647);
                        // Label 2147483648 belongs to place 1, which comes out right only if the
                        // sum is made in a wider type.
                        EXPECT_EQ(r.SwitchLabels[1], L"next");
                        ZUZESensorRecord found;
                        // The three IDs run from 2147483647 to 2147483649, so this is the last
                        // one.
                        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByAutoID(2147483649LL, false, &found));
                        // The same ID wrapped to 32 bits: 2147483649 - 4294967296 = -2147483647.
                        // It must not be found.
                        EXPECT_FALSE(ZIDISensorMap::FindSensorRecordByAutoID(-2147483647LL, false, &found));
                    },
                    {}},
        SSensorCase{"TimeUnitWordsAreExact",
                    SensorEntry(kTypes, "<TimeUnit>Minutes</TimeUnit>"),
                    [](const ZUZESensorRecord& r) { EXPECT_EQ(r.TimeUnit, kTimeUnitSeconds); },
                    {}},
        SSensorCase{"TimeUnitMinutes",
                    SensorEntry(kTypes, "<TimeUnit>minutes</TimeUnit>"),
                    [](const ZUZESensorRecord& r) { EXPECT_EQ(r.TimeUnit, kTimeUnitMinutes); },
                    {}},
        SSensorCase{"BooleansAreNonZeroIntegers",
                    SensorEntry(kTypes,
                                "<ZeroSupported>true</ZeroSupported><ReverseSupported>2</ReverseSupported>"
                                "<HopperSourceSupported>0</HopperSourceSupported>"
                                "<ShowInCatalog_PB>0</ShowInCatalog_PB>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // The word "true" is not a number and therefore reads as zero, which is
                        // false.
                        EXPECT_FALSE(r.ZeroSupported);
                        // Any other number than zero counts as true here, unlike LiveReadouts and
                        // Trace of a calibration, which want exactly 1.
                        EXPECT_TRUE(r.ReverseSupported);
                        EXPECT_FALSE(r.HopperSourceSupported);
                        // ShowInCatalog_PB set to 0 doesn't touch this field, which keeps its
                        // default of true.
                        EXPECT_TRUE(r.ShowInCatalog);
                    },
                    {}},
        SSensorCase{"GaugeAndCollectDefaults",
                    SensorEntry(kTypes + std::string("Product=\"no longer sold\""),
                                "<AutoAddGauge Left=\"-3\" Right=\"7.5\">1</AutoAddGauge>"
                                "<CollectDefaults><Delta>0.5</Delta><NumSamples>40</NumSamples>"
                                "<ColumnName>Force</ColumnName><DefaultColumnShortName /></CollectDefaults>"
                                "<Hardware><AvgCurrent>12.5</AvgCurrent></Hardware>"),
                    [](const ZUZESensorRecord& r)
                    {
                        EXPECT_TRUE(r.AutoAddGauge);
                        EXPECT_EQ(r.GaugeLeft, -3.0);
                        EXPECT_EQ(r.GaugeRight, 7.5);
                        EXPECT_EQ(r.Delta, 0.5);
                        EXPECT_EQ(r.NumSamples, 40);
                        EXPECT_EQ(r.ColumnName, L"Force");
                        // An empty element gives an empty string.
                        EXPECT_EQ(r.DefaultColumnShortName, L"");
                        EXPECT_EQ(r.AvgCurrent, 12.5);
                        // The Hardware element has no uncertainty, and NaN marks that as distinct
                        // from a given zero. NaN is not equal even to itself, so the check needs
                        // isnan.
                        EXPECT_TRUE(std::isnan(r.Uncertainty));
                        EXPECT_EQ(r.Product, L"no longer sold");
                    },
                    {}},
        SSensorCase{"MissingCalibrationListAttributesAreTraced",
                    SensorEntry(kTypes, "<CalibrationList />"),
                    [](const ZUZESensorRecord& r) { EXPECT_EQ(r.DefaultIndex, 0); },
                    {L"REQUIRED ATTRIBUTE MISSING OR EMPTY: DefaultIndex sensor: S",
                     L"REQUIRED ATTRIBUTE MISSING OR EMPTY: DefaultCalIDName sensor: S"}},
        SSensorCase{"CalibrationDefaultsAndRepairs",
                    WithCalibration("BaseID=\"5\"", "<Calibration IDName=\"A\" Units=\"V\" IDValue=\"0\" "
                                                    "DecimalPlaces=\"-1\"><Equation Type=\"1\" K0=\"0\" "
                                                    "K1=\"2\"/><DisplayRange /></Calibration>"
                                                    "<Calibration IDName=\"B\" DDSIndex=\"\"/>"),
                    [](const ZUZESensorRecord& r)
                    {
                        ASSERT_EQ(r.Calibrations.size(), 2u);
                        // An ID value of 0 and a missing one are both replaced by the BaseID, 5.
                        EXPECT_EQ(Cal(r, 0).IDValue, 5);
                        EXPECT_EQ(Cal(r, 1).IDValue, 5);
                        // An empty DisplayRange element still counts as present and gives the
                        // range 0 to 5. Calibration B has no such element, and its upper end stays
                        // 0.
                        EXPECT_EQ(Cal(r, 0).YMin, 0.0);
                        EXPECT_EQ(Cal(r, 0).YMax, 5.0);
                        EXPECT_EQ(Cal(r, 1).YMax, 0.0);
                        // An empty index reads as -1 and not as 0, since 0 is a real page.
                        EXPECT_EQ(Cal(r, 1).DDSIndex, -1);
                        // The -1 in the entry was replaced by the computed number of places. The
                        // expected value comes from the same function, so this checks that the
                        // repair happens and not the number itself.
                        EXPECT_EQ(Cal(r, 0).DecimalPlaces,
                                  ZIDIDataCalibration::ComputeNumPlacesFromCalibration(kProbeTypeAnalog5V,
                                                                                       Cal(r, 0)));
                        // A calibration without column names takes over both names of its sensor.
                        EXPECT_EQ(Cal(r, 0).ColumnName, r.ColumnName);
                        EXPECT_EQ(Cal(r, 0).ShortColumnName, r.DefaultColumnShortName);
                    },
                    {}},
        SSensorCase{"CoefficientsWithoutGapsAndAbsoluteOperation",
                    WithCalibration("", "<Calibration IDName=\"A\"><Equation Type=\"2\" K0=\"1\" K2=\"3\" "
                                        "BenchlinkOp=\"-7\"/></Calibration>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // Coefficients are packed in the order found. K1 is missing, so K2 = 3
                        // lands at index 1, and the index does not tell which coefficient it was.
                        EXPECT_EQ(Cal(r, 0).Coefficients, (std::vector<double>{1.0, 3.0}));
                        // The sign is dropped, so -7 is stored as 7.
                        EXPECT_EQ(Cal(r, 0).BenchlinkOp, 7);
                        EXPECT_EQ(Cal(r, 0).EquationType, kEquationQuadratic);
                    },
                    {}},
        SSensorCase{"ObnoxiousSensorsNeedAnExplicitOne",
                    WithCalibration("Obnoxious=\"1\"",
                                    "<Calibration IDName=\"A\"><CalcColumn0 Name=\"c\"/></Calibration>"
                                    "<Calibration IDName=\"B\" LiveReadouts=\"1\" Trace=\"2\"/>"
                                    "<Calibration IDName=\"C\" LiveReadouts=\"2\"/>"),
                    [](const ZUZESensorRecord& r)
                    {
                        EXPECT_TRUE(r.Obnoxious);
                        // On an obnoxious sensor the live readouts are off unless the calibration
                        // asks for them, and its calculated columns follow the same rule.
                        EXPECT_FALSE(Cal(r, 0).LiveReadouts);
                        // at() throws if the column wasn't read, so the case fails without reading
                        // past the end.
                        EXPECT_FALSE(Cal(r, 0).CalcColumns.at(0).LiveReadouts);
                        EXPECT_TRUE(Cal(r, 1).LiveReadouts);
                        // Trace was given as 2, and for this attribute nothing but 1 turns it on.
                        EXPECT_FALSE(Cal(r, 1).Trace);
                        // The same holds for LiveReadouts: 2 is not taken as a yes.
                        EXPECT_FALSE(Cal(r, 2).LiveReadouts);
                    },
                    {}},
        SSensorCase{"CalculatedColumnsRunWithoutGaps",
                    WithCalibration("", "<Calibration IDName=\"A\"><CalcColumn0 Name=\"first\" Units=\"m/s\" "
                                        "Equation=\"x*2\" DecimalPlaces=\"4\" Trace=\"1\"/>"
                                        "<CalcColumn2 Name=\"third\"/></Calibration>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // Columns are read from CalcColumn0 upwards until a number is missing.
                        // There is no CalcColumn1, so CalcColumn2 is never reached.
                        ASSERT_EQ(Cal(r, 0).CalcColumns.size(), 1u);
                        const SCalcColumnCalibration& column = Cal(r, 0).CalcColumns[0];
                        EXPECT_EQ(column.Name, L"first");
                        EXPECT_EQ(column.Units, L"m/s");
                        EXPECT_EQ(column.Equation, L"x*2");
                        EXPECT_EQ(column.DecimalPlaces, 4);
                        EXPECT_TRUE(column.Trace);
                    },
                    {}},
        SSensorCase{"RepeatedCalibrationNamesUpdateTheFirst",
                    WithCalibration("",
                                    "<Calibration IDName=\"A\" Units=\"V\"><Equation K0=\"1\"/></Calibration>"
                                    "<Calibration IDName=\"A\" PrettyUnits=\"volts\"><Equation K1=\"2\"/>"
                                    "</Calibration>"),
                    [](const ZUZESensorRecord& r)
                    {
                        // A second calibration of the same name is merged into the first and
                        // doesn't add an entry.
                        ASSERT_EQ(r.Calibrations.size(), 1u);
                        // The second element gives no units, and what the first one said is kept.
                        EXPECT_EQ(Cal(r, 0).Units, L"V");
                        EXPECT_EQ(Cal(r, 0).PrettyUnits, L"volts");
                        // Coefficients of the second element are added after those already there,
                        // so {1} and {2} give {1, 2}.
                        EXPECT_EQ(Cal(r, 0).Coefficients, (std::vector<double>{1.0, 2.0}));
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds sensor S with the given smart sensor images inside its BurnParams element.
std::string BurnEntry(const std::string& sSensorAttributes, const std::string& sImages)
{
    return SensorEntry(kTypes + sSensorAttributes, "<BurnParams>" + sImages + "</BurnParams>");
}

// One entry with images, how many of them must load and a check of the first one's raw bytes. With
// zero expected images the check may be null, as it isn't called.
struct SImageCase
{
    const char* name;
    std::string sEntry;
    std::size_t nImages;
    std::function<void(const uint8_t*)> check;
    std::vector<cppstring> traces;
};

class BurnImageCases : public ZIDISensorMapLoadTest, public ::testing::WithParamInterface<SImageCase>
{
};

TEST_P(BurnImageCases, FillTheSmartSensorImage)
{
    const SImageCase& c = GetParam();
    StTraceCapture traces;
    LoadCatalogue(SensorMapDocument(c.sEntry));
    for (const cppstring& sTrace : c.traces)
        EXPECT_EQ(traces.Count(sTrace), 1u) << U8(sTrace) << "\n" << U8(traces.Text());
    const auto& vBurn = ZIDISensorMap::zIDISensorBurnRecordList;
    // A sensor whose images were all refused gets no record in the burn list, not even an empty
    // one.
    ASSERT_EQ(vBurn.size(), c.nImages == 0 ? 0u : 1u);
    // Nothing is left to look at, and calling the empty check function would throw.
    if (c.nImages == 0)
        return;
    ASSERT_EQ(vBurn[0].Images.size(), c.nImages);
    EXPECT_EQ(vBurn[0].IDName, L"S");
    // The image is read as bytes so that the checks cover the memory layout itself, including the
    // position of each field.
    c.check(reinterpret_cast<const uint8_t*>(&vBurn[0].Images[0]));
}

// Copies the bytes out, because the floats lie at offsets such as 63 that are not aligned for a
// float pointer.
float FloatAt(const uint8_t* pImage, std::size_t nOffset)
{
    float f = 0.0F;
    std::memcpy(&f, pImage + nOffset, sizeof(f));
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, BurnImageCases,
    ::testing::Values(
        SImageCase{
            "SensorNumberFromTheOnlyAutoID",
            BurnEntry("BaseID=\"36\" NumAutoIDs=\"1\"",
                      "<SensorBurnRec><SensorLongName>ABCDEFGHIJKLMNOPQRSTUVWXY</SensorLongName>"
                      "<SensorShortName>short</SensorShortName><SignificantFigures>3</SignificantFigures>"
                      "<Precision>2</Precision><TypNumberofSamples>70000</TypNumberofSamples>"
                      "<YmaxValue>14.5</YmaxValue></SensorBurnRec>"),
            1,
            [](const uint8_t* p)
            {
                // The entry gives no SensorNumber. With exactly one auto ID the number is certain,
                // so the BaseID stands in for it.
                EXPECT_EQ(p[1], 36);
                // The long name has 20 bytes from offset 8. Of the 25 letters 19 fit, and byte 27
                // keeps the terminating zero.
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 8)), "ABCDEFGHIJKLMNOPQRS");
                EXPECT_EQ(p[27], 0);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 28)), "short");
                // Two numbers share this byte: 3 significant figures in the upper half and
                // precision 2 in the lower, 3 * 16 + 2 = 50.
                EXPECT_EQ(p[41], 50);
                // The field has 16 bits with the low byte first, so 70000 is stored as 70000 -
                // 65536 = 4464.
                EXPECT_EQ(p[52] | (p[53] << 8), 70000 & 0xFFFF);
                EXPECT_EQ(FloatAt(p, 63), 14.5F);
                EXPECT_EQ(p[127], 0);
            },
            {}},
        SImageCase{"NoSensorNumberForSeveralAutoIDs",
                   BurnEntry("BaseID=\"36\" NumAutoIDs=\"2\"", "<SensorBurnRec />"),
                   0,
                   nullptr,
                   {L"REQUIRED ATTRIBUTE MISSING OR EMPTY: SensorNumber"}},
        SImageCase{
            "PagesByTheirIndex",
            BurnEntry("", "<SensorBurnRec SensorNumber=\"9\"><CalibrationList>"
                          "<Calibration DDSIndex=\"1\"><CalibrationCoefficientB>2.5</CalibrationCoefficientB>"
                          "<Units>N</Units></Calibration>"
                          "<Calibration DDSIndex=\"0\"><CalibrationCoefficientA>1</CalibrationCoefficientA>"
                          "</Calibration><Calibration><CalibrationCoefficientA>7</CalibrationCoefficientA>"
                          "</Calibration><Calibration DDSIndex=\"3\"><CalibrationCoefficientA>8"
                          "</CalibrationCoefficientA></Calibration>"
                          "</CalibrationList></SensorBurnRec>"),
            1,
            [](const uint8_t* p)
            {
                EXPECT_EQ(p[1], 9);
                EXPECT_EQ(p[68], 1);
                // Pages start at offset 70 and are 19 bytes long. Page 0 comes second in the XML,
                // so its place follows from DDSIndex and not from the order.
                EXPECT_EQ(FloatAt(p, 70), 1.0F);
                // The second coefficient of page 1: 70 + 19 + 4 = 93.
                EXPECT_EQ(FloatAt(p, 70 + 19 + 4), 2.5F);
                // Units lie 12 bytes into a page and are stored with parentheses, so N becomes
                // "(N)".
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 82 + 19), 3), std::string("(N)"));
                // Page 2 at 70 + 38 = 108 stays empty. The calibration without an index and the
                // one with index 3 are traced and skipped, and neither slides into the free page.
                EXPECT_EQ(FloatAt(p, 70 + 38), 0.0F);
                // The first byte after the three pages, 70 + 3 * 19 = 127, is untouched by the
                // refused index 3.
                EXPECT_EQ(p[127], 0);
            },
            {L"REQUIRED ATTRIBUTE MISSING OR EMPTY: DDSIndex", L"DDSIndex 3 outside 0 to 2 ignored"}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kThree = SensorEntry(Types("A")) + SensorEntry(Types("B")) + SensorEntry(Types("C"));

TEST_F(ZIDISensorMapLoadTest, ExtensionsUpdateInsertAndAppend)
{
    // A stands in the catalogue twice, so that the test can see which of the two an extension
    // changes. The first has an image without a SensorNumber, which takes BaseID 4 as its number.
    const std::string sMain = SensorMapDocument(
        SensorEntry(Types("A") + "BaseID=\"4\" NumAutoIDs=\"1\"",
                    std::string("<LocalName>first</LocalName><CalibrationList DefaultIndex=\"1\" "
                                "DefaultCalIDName=\"X\"><Calibration IDName=\"X\"><Equation K0=\"1\"/>"
                                "</Calibration></CalibrationList>"
                                "<BurnParams><SensorBurnRec /></BurnParams>")) +
        SensorEntry(Types("B")) + SensorEntry(Types("C")) + SensorEntry(Types("A")));
    // Updates A and B, inserts N before C and sends Z to the end because "nobody" doesn't exist.
    // The entry without a name and the Other element are skipped.
    const std::string sExtensions = SensorMapDocument(
        SensorEntry("ID_Name=\"A\"", "<CalibrationList><Calibration IDName=\"X\"><Equation K0=\"5\"/>"
                                     "</Calibration><Calibration IDName=\"Y\"/></CalibrationList>"
                                     "<BurnParams><SensorBurnRec SensorNumber=\"5\"/></BurnParams>") +
        SensorEntry("ID_Name=\"B\"", "<BurnParams><SensorBurnRec SensorNumber=\"5\"/></BurnParams>") +
        SensorEntry(Types("N") + "InsertBefore=\"C\"") + SensorEntry(Types("Z") + "InsertBefore=\"nobody\"") +
        SensorEntry("BaseID=\"3\"") + "<Other ID_Name=\"Q\"/>");
    StTraceCapture traces;
    EXPECT_TRUE(LoadCatalogue(sMain, sExtensions));
    // The second A is still there, and the updates added no further entries for A and B.
    EXPECT_EQ(IDNames(), (std::vector<cppstring>{L"A", L"B", L"N", L"C", L"A", L"Z"}));
    const ZUZESensorRecord& a = ZIDISensorMap::zIDISensorRecordList[0];
    // The update doesn't mention the local name, so the old one stays.
    EXPECT_EQ(a.LocalName, L"first");
    // The update's CalibrationList has no DefaultIndex, which sets the index from 1 back to 0. The
    // default calibration name is kept in the same situation.
    EXPECT_EQ(a.DefaultIndex, 0);
    EXPECT_EQ(a.DefaultCalIDName, L"X");
    ASSERT_EQ(a.Calibrations.size(), 2u);
    // As with repeated calibrations, the new K0 is added after the old one and doesn't replace it.
    EXPECT_EQ(a.Calibrations[0].Coefficients, (std::vector<double>{1.0, 5.0}));
    // The new calibration Y takes its ID value from the BaseID of the sensor that is already
    // loaded.
    EXPECT_EQ(a.Calibrations[1].IDValue, 4);
    // Extensions may leave out required attributes, since an update gives only what changes. Even
    // the entry without an ID name is skipped silently, while the main catalogue traces it.
    EXPECT_EQ(traces.Count(L"REQUIRED ATTRIBUTE"), 0u) << U8(traces.Text());
    // The images of an update join those the sensor has; a sensor without any gets none.
    ASSERT_EQ(ZIDISensorMap::zIDISensorBurnRecordList.size(), 1u);
    EXPECT_EQ(ZIDISensorMap::zIDISensorBurnRecordList[0].Images.size(), 2u);
}

// A pair of documents, where an empty optional stands for a file that isn't there. bRead is the
// expected result of the load, names are the sensors left afterwards, and a null trace means that
// traces are not checked.
struct SDamagedCase
{
    const char* name;
    std::optional<std::string> sMain;
    std::optional<std::string> sExtensions;
    bool bRead;
    std::vector<cppstring> names;
    const wchar_t* trace;
};

class DamagedCatalogueCases : public ZIDISensorMapLoadTest, public ::testing::WithParamInterface<SDamagedCase>
{
};

TEST_P(DamagedCatalogueCases, KeepWhatLoadedAndTrace)
{
    const SDamagedCase& c = GetParam();
    StTraceCapture traces;
    EXPECT_EQ(LoadCatalogue(c.sMain, c.sExtensions), c.bRead);
    // The result and the list are checked separately, because a load can report success and still
    // leave no sensors.
    EXPECT_EQ(IDNames(), c.names);
    if (c.trace != nullptr)
    {
        EXPECT_EQ(traces.Count(c.trace), 1u) << U8(traces.Text());
    }
    // Live interfaces are set up automatically only if some sensor was loaded.
    EXPECT_EQ(DevUZABrain(true)->m_bAutoSetupLiveInterfaces, !c.names.empty());
    // The conversions load whatever the catalogue holds.
    EXPECT_FALSE(GUnitConversions::gvUnitConversions.empty());
}

// A main catalogue that is absent or isn't XML fails the load, and sound extensions don't make up
// for it. One with an extra top-level item is read but yields no sensors, while the same flaw in
// the extensions costs just the extensions. Numbers that can't be read don't cost the sensor its
// place.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, DamagedCatalogueCases,
    ::testing::Values(
        SDamagedCase{"Good", SensorMapDocument(kThree), std::nullopt, true, {L"A", L"B", L"C"}, nullptr},
        SDamagedCase{"MissingFile", std::nullopt, SensorMapDocument(kThree), false, {}, nullptr},
        SDamagedCase{"NotXML", "sensors: A, B and C\n<", SensorMapDocument(kThree), false, {}, nullptr},
        SDamagedCase{"ThreeTopLevelItems",
                     SensorMapDocument(kThree) + "<SensorMap />\n",
                     SensorMapDocument(kThree),
                     true,
                     {},
                     nullptr},
        SDamagedCase{"ExtensionsWithThreeTopLevelItems",
                     SensorMapDocument(kThree),
                     SensorMapDocument(SensorEntry(Types("D"))) + "<X />",
                     true,
                     {L"A", L"B", L"C"},
                     nullptr},
        SDamagedCase{"MissingIDNameIsDropped",
                     SensorMapDocument(SensorEntry("BaseID=\"2\"") + "<Other />" + kThree),
                     std::nullopt,
                     true,
                     {L"A", L"B", L"C"},
                     L"REQUIRED ATTRIBUTE MISSING OR EMPTY: ID_Name"},
        SDamagedCase{"BadNumbersReadAsZero",
                     SensorMapDocument(SensorEntry(std::string(kTypes) + "BaseID=\"twelve\"",
                                                   "<CollectDefaults><Delta>fast</Delta></CollectDefaults>")),
                     std::nullopt,
                     true,
                     {L"S"},
                     nullptr},
        SDamagedCase{"EmptyRoot", SensorMapDocument(""), std::nullopt, true, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorMapLoadTest, RepeatedIDNamesAreAllKeptAndTheFirstWins)
{
    LoadCatalogue(SensorMapDocument(SensorEntry(std::string(kTypes) + "BaseID=\"1\"") +
                                    SensorEntry(std::string(kTypes) + "BaseID=\"2\"")));
    // A name may occur twice within one catalogue; here the entries are not merged, as they are
    // with extensions.
    EXPECT_EQ(IDNames(), (std::vector<cppstring>{L"S", L"S"}));
    ZUZESensorRecord record;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"S", &record));
    // A search by name goes from the front, so the entry with BaseID 1 hides the other.
    EXPECT_EQ(record.BaseID, 1);
}

TEST_F(ZIDISensorMapLoadTest, UnitConversionsAttachByExactFamilyName)
{
    LoadCatalogue(SensorMapDocument(
        SensorEntry(Types("A"), "<UnitConversionFamily>Temperature</UnitConversionFamily>") +
        SensorEntry(Types("B"), "<UnitConversionFamily>temperature</UnitConversionFamily>")));
    const auto& vList = ZIDISensorMap::zIDISensorRecordList;
    ASSERT_EQ(vList.size(), 2u);
    ASSERT_FALSE(vList[0].UnitConversions.empty());
    EXPECT_EQ(vList[0].UnitConversions[0].m_sFrom, L"°C");
    // The lower-case family name matches nothing, so the sensor loads without conversions and not
    // with those of Temperature.
    EXPECT_TRUE(vList[1].UnitConversions.empty());
    // Freeing the map destroys the records, so references to them must not be used after this
    // call.
    ZIDISensorMap::FreeMap();
    EXPECT_TRUE(ZIDISensorMap::zIDISensorRecordList.empty());
}
} // namespace
