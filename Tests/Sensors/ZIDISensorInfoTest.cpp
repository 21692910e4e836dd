/*
 * Checks the texts a sensor gives about itself: the information text, the advanced text of its
 * smart memory, its description and its units in parentheses. SetUp replaces the resource
 * templates with short ones whose filled-in parts can be told apart, and the replacements live in
 * m_vTexts until TearDown. A test then puts a sensor on the fixture's source, writes its record,
 * memory or source fields directly and compares the string that comes back. The expected strings
 * repeat the wording of those templates, so the two must change together.
 */
#include "Base/QBXResourceStrings.h"
#include "Sensors/SmartMemoryTestSupport.h"

#include <memory>
#include <string>

namespace
{
// Looks up labels that SetUp leaves alone, so the advanced text is compared with whatever wording
// the resources hold.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The templates of the information texts hold fixture wording, so that the tests read the filling alone.
class ZIDISensorInfoTest : public SmartMemoryTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because m_pSource, used at the end of this method, comes
        // from it.
        SmartMemoryTest::SetUp();
        // Single letters mark the fields, so "c=<c> a=<a>" with column Force and ID 26 becomes
        // "c=Force a=26". The German "Extinktion bei" differs from its English key on purpose: it
        // shows whether the column name was translated.
        const std::pair<const wchar_t*, const wchar_t*> texts[] = {
            {L"IDSX_SENSOR_INFO_TEXT", L"c=<c> a=<a> t=<t> m=<m> u=<u> i=<i> s=<s> w=<w> y=<y> f=<f>"},
            {L"IDSX_SENSOR_INFO_COLUMN", L"<c>"},
            {L"IDSX_SENSOR_INFO_AUTOID", L"<a>"},
            {L"IDSX_SENSOR_INFO_TYPICAL_RATE", L"<t>"},
            {L"IDSX_SENSOR_INFO_MAXRATE", L"<m>"},
            {L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY", L"<u>"},
            {L"IDSX_SENSOR_INFO_HARDWARE_UNCERTAINTY_UNITS", L"U"},
            {L"IDSX_SENSOR_INFO_AVE_CUR", L"<i>"},
            {L"IDSX_SENSOR_INFO_AVE_CUR_UNITS", L"mA"},
            {L"IDSX_SENSOR_INFO_SERIAL_NUMBER", L"<s>"},
            {L"IDSX_SENSOR_INFO_LOT_CODE_WW", L"<w>"},
            {L"IDSX_SENSOR_INFO_LOT_CODE_YY", L"<y>"},
            {L"IDSX_SENSOR_INFO_MF_ID", L"<f>"},
            {L"IDSX_NOT_APPLICABLE", L"NA"},
            {L"IDSX_BLANK", L"_"},
            {L"IDSX_SOURCE_DESCRIPTION", L"{name}@{port}"},
            {L"IDSX_SOURCE_DESCRIPTION_NAME_SUB", L"{name}"},
            {L"IDSX_SOURCE_DESCRIPTION_PORT_SUB", L"{port}"},
            {L"IDSX_PREPEND_SOURCE", L"[S] / [N]"},
            {L"IDSX_PREPEND_SOURCE_AND_CHANNEL", L"[S] / [C] / [N]"},
            {L"IDSX_PREPEND_SOURCE_SUB", L"[S]"},
            {L"IDSX_PREPEND_CHANNEL_SUB", L"[C]"},
            {L"IDSX_PREPEND_SENSOR_SUB", L"[N]"},
            {L"IDSX_SPECTROMETER_WAVELENGTH_RANGE", L"from {1} to {2}"},
            {L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB1", L"{1}"},
            {L"IDSX_SPECTROMETER_WAVELENGTH_RANGE_SUB2", L"{2}"},
            {L"IDSX_SPECTROMETER_WAVELENGTH_SUB", L"{W}"},
            {L"IDSX_SPECTROMETER_ABSORBANCE_AT_ENGLISH", L"Absorbance at"},
            {L"IDSX_SPECTROMETER_ABSORBANCE_AT", L"Extinktion bei"},
        };
        // A replacement has to outlive this method, so it is kept in the member list and not in a
        // local.
        for (const auto& [pKey, pText] : texts)
            m_vTexts.push_back(std::make_unique<StResourceText>(pKey, cppstring(pText)));
        // SourceDescription() spells out the same port text, so change both together.
        m_pSource->m_sPortDescription = L"USB 1";
    }
    void TearDown() override
    {
        // The replaced texts are released while the base fixture is still up, the reverse of the
        // order in SetUp.
        m_vTexts.clear();
        SmartMemoryTest::TearDown();
    }

    // Fills the "{name}@{port}" template by hand: the type name of the source, then "@USB 1".
    cppstring SourceDescription() const
    {
        return GStdObject::GetStdTypeName(m_pSource->m_eStdType) + L"@USB 1";
    }

    // Owns the replaced texts for the length of one test.
    std::vector<std::unique_ptr<StResourceText>> m_vTexts;
};

TEST_F(ZIDISensorInfoTest, ASensorWithoutMemoryShowsNotApplicableAndNoAdvancedText)
{
    ZIDISensor* pSensor = AddMadeSensor({MakeSensorCalibration(L"CAL", L"V", kEquationLinear, {0, 1}, 7)});
    // With no auto IDs the a= field reads NA.
    pSensor->m_SensorRecord.NumAutoIDs = 0;
    // Rates are the inverse of the periods: 1 / 0.05 gives t=20 and 1 / 0.001 gives m=1000.
    pSensor->m_SensorRecord.Delta = 0.05;
    pSensor->m_SensorRecord.MaxDelta = 0.001;
    pSensor->m_SensorRecord.Uncertainty = 2.5;
    // An average current of zero counts as unknown and reads NA, without the mA units.
    pSensor->m_SensorRecord.AvgCurrent = 0.0;

    // The missing year of the lot code is filled from IDSX_BLANK, here "_", while the missing week
    // takes the NA text.
    EXPECT_EQ(pSensor->GetSensorInfoText(), L"c=NA a=NA t=20 m=1000 u=2.5U i=NA s=NA w=NA y=_ f=NA");
    EXPECT_EQ(pSensor->GetAdvancedSensorInfoText(), L"");
}

TEST_F(ZIDISensorInfoTest, ASmartSensorShowsItsMemorysSerialLotCodeAndMaker)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pColumn = pLatest->AddNewColumn();
    pColumn->SetName(L"Force", false);
    // The c= field comes from a column of the latest data set, which the sensor finds by the ID
    // stored in this match.
    pSensor->m_vColumnMatches = {{pColumn->GetID(), L"Force"}};
    pSensor->m_DDSRecord = MakeMemoryRecord(26, {{0, 1, 0, "N"}});
    // Lot codes hold one decimal digit in each half byte. 0x1A has the digit 1 and then A, which
    // is no decimal digit, so it shows as "1?"; 0xA1 shows as "?1".
    pSensor->m_DDSRecord.LotCodeWW = 0x1A;
    pSensor->m_DDSRecord.LotCodeYY = 0xA1;
    // The memory's fields are shown once the record is marked valid, so the flag goes with the
    // record above.
    pSensor->m_bDDSValid = true;

    const cppstring sText = pSensor->GetSensorInfoText();
    // Cutting at " t=" leaves the column and ID fields, so the rates of this sensor don't matter
    // here.
    EXPECT_EQ(sText.substr(0, sText.find(L" t=")), L"c=Force a=26");
    EXPECT_NE(sText.find(L"s=12345 w=1? y=?1 f=2"), cppstring::npos) << U8(sText);
}

// One pair of sample periods in seconds and the rate fields expected from them.
struct SRateCase
{
    const char* name;
    double fDelta;
    double fMaxDelta;
    const wchar_t* pExpected;
};

class RateCases : public ZIDISensorInfoTest, public ::testing::WithParamInterface<SRateCase>
{
};

TEST_P(RateCases, ShowsTypicalAndFastestRates)
{
    const SRateCase& c = GetParam();
    ZIDISensor* pSensor = AddMadeSensor({MakeSensorCalibration(L"CAL", L"V", kEquationLinear, {0, 1})});
    pSensor->m_SensorRecord.Delta = c.fDelta;
    pSensor->m_SensorRecord.MaxDelta = c.fMaxDelta;
    const cppstring sText = pSensor->GetSensorInfoText();
    // Cuts out the two rate fields, from "t=" up to the space before "u=", so that the other
    // fields can't affect the case.
    const std::size_t nStart = sText.find(L"t=");
    EXPECT_EQ(sText.substr(nStart, sText.find(L" u=") - nStart), c.pExpected);
}

// A fastest period longer than the typical one (0.1 against 0.05) is not accepted and gives NA.
// With both periods zero the fastest rate reads 0 instead of NA. A period of 3 gives 1 / 3, cut to
// 0.3333.
INSTANTIATE_TEST_SUITE_P(Rates, RateCases,
                         ::testing::Values(SRateCase{"Both", 0.05, 0.001, L"t=20 m=1000"},
                                           SRateCase{"NoFastest", 0.05, 0.0, L"t=20 m=NA"},
                                           SRateCase{"FastestSlowerThanTypical", 0.05, 0.1, L"t=20 m=NA"},
                                           SRateCase{"Neither", 0.0, 0.0, L"t=NA m=0"},
                                           SRateCase{"RoundedToFourPlaces", 3.0, 0.0, L"t=0.3333 m=NA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorInfoTest, TheAdvancedTextListsEveryFieldAndEachValidPage)
{
    ZIDISensor* pSensor = ConnectSmartSensor(L"DFS", 26);
    // Three pages with page 1 active; page 0 has the coefficients 1.5, 2 and 0, which are looked
    // for below.
    pSensor->m_DDSRecord = MakeMemoryRecord(26, {{1.5f, 2, 0, "N"}, {0, 1, 0, "lb"}, {0, 1, 0, "kgf"}}, 1);
    pSensor->m_bDDSValid = true;

    const cppstring sText = pSensor->GetAdvancedSensorInfoText();

    // Lines end in a carriage return alone. The last one here has two, which leaves an empty line
    // before the calibration pages.
    for (const auto& sLine : {Text(L"IDSX_SMART_SENSOR_PARM_SERIAL_NUM") + L"12345\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_LOT_CODE") + L"14 25\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_LONG_NAME") + L"Force Probe\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_NUM_SIG_FIGS") + L"3\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_PRECISION") + L"2\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_MIN_SAMPLE_PERIOD") + L"0.01\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_NUM_VALID_CALIB_PAGES") + L"3\r",
                              Text(L"IDSX_SMART_SENSOR_PARM_ACTIVE_CALIB_PAGE_INDEX") + L"1\r\r"})
        EXPECT_NE(sText.find(sLine), cppstring::npos) << U8(sLine);
    // The stored units text as it stands, parentheses and all.
    EXPECT_NE(sText.find(Text(L"IDSX_SMART_SENSOR_PARM_CALIB_LABEL") + L"0" +
                         Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K0") + L"1.5" +
                         Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K1") + L"2" +
                         Text(L"IDSX_SMART_SENSOR_PARM_CALIB_K2") + L"0" +
                         Text(L"IDSX_SMART_SENSOR_PARM_CALIB_UNITS") + L"(N)\r"),
              cppstring::npos)
        << U8(sText);
    // Pages are numbered from 0, so label 2 proves that the third page is listed too.
    EXPECT_NE(sText.find(Text(L"IDSX_SMART_SENSOR_PARM_CALIB_LABEL") + L"2"), cppstring::npos);
    EXPECT_EQ(sText.back(), L'\r');
}

TEST_F(ZIDISensorInfoTest, DescriptionsNameTheSourceAndChannelWhereTheyTellSensorsApart)
{
    // On channel 2 the channel is named as well, since the source has more than one.
    ZIDISensor* pSensor = AddCatalogueSensor(L"TMP", 2);
    EXPECT_EQ(pSensor->GetSensorDescription(false, false), L"Temperature Probe");
    EXPECT_EQ(pSensor->GetSensorDescription(true, false),
              SourceDescription() + L" / CH2 / Temperature Probe");

    // With a single channel the channel part says nothing, so it is dropped.
    m_pSource->m_nLastChannel = 1;
    EXPECT_EQ(pSensor->GetSensorDescription(true, false), SourceDescription() + L" / Temperature Probe");
    // A source whose fixed sensor is this very one is described by its own name alone.
    m_pSource->m_sFixedSensorID = L"TMP";
    EXPECT_EQ(pSensor->GetSensorDescription(true, false), SourceDescription());
    // Cleared first, so that the next result rests on m_bSourceCalibration and not on the fixed
    // ID.
    m_pSource->m_sFixedSensorID.clear();
    m_pSource->m_bSourceCalibration = true;
    EXPECT_EQ(pSensor->GetSensorDescription(true, false), SourceDescription());

    // The sensor outlives its source here and must fall back to its own name, although both flags
    // ask for more.
    m_pSource.reset();
    EXPECT_EQ(pSensor->GetSensorDescription(true, true), L"Temperature Probe") << "its source is gone";
}

TEST_F(ZIDISensorInfoTest, AWavelengthSensorIsNamedByItsWavelengthColumn)
{
    ZIDISensor* pSensor = AddMadeSensor({MakeSensorCalibration(L"ABS", L"Abs", kEquationLinear, {0, 1})}, 1,
                                        ZIDICommon::k_sSpectrometerAbsWavelengthIDName);
    // {W} takes the wavelength with one decimal, and the English "Absorbance at" is exchanged for
    // the localized words: 450 gives "Extinktion bei 450.0 nm".
    pSensor->m_SensorRecord.Calibrations[0].ColumnName = L"Absorbance at {W} nm";
    pSensor->m_SensorRecord.Calibrations[0].ShortColumnName = L"A{W}";
    pSensor->m_SensorRecord.Calibrations[0].PrettyUnits = L"Abs";
    pSensor->m_fWavelength = 450.0;

    EXPECT_EQ(pSensor->GetSpectrometerWavelengthString(), L"450.0");
    EXPECT_EQ(pSensor->GetDefaultWavelengthColumnNameString(true), L"A450.0");
    EXPECT_EQ(pSensor->GetSensorDescription(true, true),
              SourceDescription() + L" / CH1 / Extinktion bei 450.0 nm");
    // Setting an end wavelength turns the single value into the range text.
    pSensor->m_fWavelengthEnd = 460.0;
    EXPECT_EQ(pSensor->GetSpectrometerWavelengthString(), L"from 450.0 to 460.0");

    // The displayed units are still Abs, so no calibration matches them now. The column name comes
    // back empty, and the description falls back to the source alone.
    pSensor->m_SensorRecord.Calibrations[0].PrettyUnits = L"%T";
    EXPECT_EQ(pSensor->GetDefaultWavelengthColumnNameString(false), L"");
    EXPECT_EQ(pSensor->GetSensorDescription(true, true), SourceDescription())
        << "no column in the displayed units";
}

TEST_F(ZIDISensorInfoTest, DisplayedUnitsInParenthesesAreEmptyWithoutUnits)
{
    ZIDISensor* pVolts = AddMadeSensor({MakeSensorCalibration(L"CAL", L"V", kEquationLinear, {0, 1})});
    EXPECT_EQ(pVolts->GetDisplayedUnitsWithParens(), GTextUtils::ParenthesizeString(L"V"));
    // Empty units must give an empty string and not a bare pair of parentheses.
    ZIDISensor* pBare = AddMadeSensor({MakeSensorCalibration(L"BARE", L"", kEquationLinear, {0, 1})}, 2);
    EXPECT_EQ(pBare->GetDisplayedUnitsWithParens(), L"");
}
} // namespace
