/*
 * Checks how a GColumn turns cell values into text and back, and how its units, names, data type
 * and error settings react to change. The fixture builds columns through the helpers of DataTest
 * and adds an optional message listener that is taken out again at teardown. Static formatting
 * functions are fed a hand-built display format, while the column tests set fields first and then
 * read the text, so the order of the setters matters in many of them. The parameterized suites run
 * one body over a table of cases. Clock tests pin the time zone to UTC and count from kStart.
 */
#include "Data/DataTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Data/GDataSource.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GTemporaryObjects.h"
#include "Sensors/ZIDISensor.h"

namespace
{
// 2 January 2021, 00:00:00 UTC.
constexpr int64_t kStart = 1609545600;

class GColumnFormatTest : public DataTest
{
protected:
    void TearDown() override
    {
        // The listener comes out before the base teardown and before the unique_ptr destroys it,
        // so the temporary objects are not left with a pointer to a dead child. Tests that never
        // asked for a listener skip this.
        if (m_pAppListener != nullptr)
            Brain()->GetTemporaryObjects()->RemoveChild(m_pAppListener->GetID());
        DataTest::TearDown();
    }

    // Hears what is sent to the application object and offered to the core objects.
    MessageCounter& AppListener()
    {
        // Created on first use and then reused, so counts start at the first call. A test must
        // call this before the change it wants counted, and after any set-up whose messages should
        // not count.
        if (m_pAppListener == nullptr)
        {
            m_pAppListener = std::make_unique<MessageCounter>();
            Brain()->GetTemporaryObjects()->InsertObject(m_pAppListener.get(), 0, false);
        }
        return *m_pAppListener;
    }

    // Fields not named here keep the defaults of SColumnUserDisplayFormat, among them the data
    // type and time unit. A test that needs others sets them on the returned copy.
    static SColumnUserDisplayFormat Format(EFloatStyle eStyle, int32_t nPrecision, bool bAutomatic)
    {
        SColumnUserDisplayFormat format;
        format.m_eFloatStyle = eStyle;
        format.m_nPrecision = nPrecision;
        format.m_bAutomatic = bAutomatic;
        return format;
    }

    // Owned by the fixture, while the temporary objects get only the raw pointer. Null means that
    // no listener was inserted.
    std::unique_ptr<MessageCounter> m_pAppListener;
};

// One value with the format to show it in. With m_bAutomatic set, m_nPrecision does not cut
// digits: 3.14159 with 0 places still shows as 3.14159.
struct SValueCase
{
    double m_fValue;
    EFloatStyle m_eStyle;
    int32_t m_nPrecision;
    bool m_bAutomatic;
    const wchar_t* m_pExpected;
};

class GColumnFormatValues : public GColumnFormatTest, public ::testing::WithParamInterface<SValueCase>
{
};

TEST_P(GColumnFormatValues, PlainNumbersByStyleAndPlaces)
{
    const SValueCase& c = GetParam();
    cppstring sText;
    GColumn::SGenerateFormattedTextForValue(c.m_fValue, &sText,
                                            Format(c.m_eStyle, c.m_nPrecision, c.m_bAutomatic));
    EXPECT_EQ(sText, c.m_pExpected);
}

// The precision counts differently by style. Significant digits with 3 turn 1234.5 into 1.23E+03,
// while scientific with 2 counts places after the separator and turns 0.000123 into 1.23E-04.
// General style ignores the 2 and writes twelve digits of a third. NaN is written as a word
// whatever the style.
INSTANTIATE_TEST_SUITE_P(Cases, GColumnFormatValues,
                         ::testing::Values(SValueCase{3.14159, kFloatStyleFixed, 0, true, L"3.14159"},
                                           SValueCase{3.14159, kFloatStyleFixed, 2, false, L"3.14"},
                                           SValueCase{2.5, kFloatStyleFixed, 0, true, L"2.5"},
                                           SValueCase{1234.5, kFloatStyleSigDigits, 3, false, L"1.23E+03"},
                                           SValueCase{0.000123, kFloatStyleScientific, 2, false, L"1.23E-04"},
                                           SValueCase{1.0 / 3.0, kFloatStyleGeneral, 2, false,
                                                      L"0.333333333333"},
                                           SValueCase{kNaN, kFloatStyleFixed, 2, true, L"NaN"}));

TEST_F(GColumnFormatTest, CommaLocaleWritesItsSeparator)
{
    UseCommaDecimalSeparator();
    GColumn* pColumn = ColumnOf({2.25});
    // The cell text and the value text take separate calls, and both must use the comma.
    EXPECT_EQ(pColumn->GetCellAsText(0), L"2,25");
    EXPECT_EQ(pColumn->GetValueAsText(0, true), L"2,25");
}

TEST_F(GColumnFormatTest, DisplayFormatTakesTheColumnsSettings)
{
    GColumn* pColumn = AddColumn(L"T");
    pColumn->m_bAutomaticDecimal = false;
    pColumn->SetPrecision(3);
    pColumn->m_bForceScientific = true;
    pColumn->SetUnits(L"min");
    SColumnUserDisplayFormat format = pColumn->GetColumnUserDisplayFormat();
    // Forced scientific style wins over the column's other number settings.
    EXPECT_EQ(format.m_eFloatStyle, kFloatStyleScientific);
    EXPECT_EQ(format.m_nPrecision, 3);
    EXPECT_FALSE(format.m_bAutomatic);
    // No collection time unit has been set yet, so the minutes are derived from the units text
    // "min".
    EXPECT_EQ(format.m_eTimeUnit, kTimeUnitMinutes);
    EXPECT_EQ(format.m_eUTMZoneDisplay, kUTMZoneBandOrNumber);
    // An explicit collection time unit takes precedence over the units text, which still says
    // "min" here.
    pColumn->m_eCollectionTimeUnit = kTimeUnitHours;
    EXPECT_EQ(pColumn->GetColumnUserDisplayFormat().m_eTimeUnit, kTimeUnitHours);

    // Setting the column up for UTM replaces the earlier choices: the forced scientific style
    // gives way to fixed, and the 3 places become 1.
    pColumn->SetupColumnForGeoPositionalData(kGeoRoleLongitude, kGeoDisplayUTM);
    format = pColumn->GetColumnUserDisplayFormat();
    EXPECT_EQ(format.m_eFloatStyle, kFloatStyleFixed);
    EXPECT_EQ(format.m_nPrecision, 1);
}

TEST_F(GColumnFormatTest, TimeOfDayCellsShowTheirClockTimeAndParseBack)
{
    // Clock texts depend on the local time zone. kStart is midnight in UTC, so under UTC the
    // offset from it reads directly as a time of day.
    StTimeZone utc("UTC");
    GColumn* pColumn = AddColumn(L"Time");
    pColumn->SetUnits(L"s");
    pColumn->m_nStartTime = kStart;
    pColumn->SetDataType(kColumnDataTypeTime);
    pColumn->AddValueCell(3661.7);
    // 3661.7 s is 1 h, 1 min and 1.7 s. The fraction is dropped, not rounded up to 01:01:02.
    EXPECT_EQ(pColumn->GetCellAsText(0), L"01:01:01");
    pColumn->SetCellFromText(1, L"10:00:05");
    // Parsing goes the other way, from clock time to seconds since the start: 10 * 3600 + 5 =
    // 36005.
    EXPECT_EQ(pColumn->GetCell(1).m_fValue, 36005.0);

    // The stored number stays the same and only its meaning changes. 3661.7 min is two whole days
    // plus 781.7 min, which is 13 h, 1 min and 42 s.
    pColumn->m_eCollectionTimeUnit = kTimeUnitMinutes;
    EXPECT_EQ(pColumn->GetCellAsText(0), L"13:01:42");
    int64_t nStart = 0;
    int64_t nLength = 0;
    // The result is in the column's unit, so two minutes past the start gives 2, not 120. For a
    // time column no matched range is reported: the start becomes -1 and the length 0.
    EXPECT_EQ(pColumn->ParseFormattedText(L"00:02:00", kNaN, &nStart, &nLength), 2.0);
    EXPECT_EQ(nStart, -1);
    EXPECT_EQ(nLength, 0);
    // Unlike ParseFormattedText, this gives seconds even though the column counts in minutes: 30,
    // not 0.5.
    EXPECT_EQ(pColumn->ConvertTextToTimeOfDay(-1, L"00:00:30"), 30.0);
    EXPECT_EQ(pColumn->ConvertTextToTimeOfDay(-1, L""), -1);
}

TEST_F(GColumnFormatTest, DateTicksShowTheDateWhenItChanges)
{
    StTimeZone utc("UTC");
    GColumn* pColumn = AddColumn(L"Clock");
    pColumn->SetUnits(L"h");
    pColumn->m_nStartTime = kStart;
    pColumn->m_sTimeOfDayFormat = L"DD/MM hh:mm";
    pColumn->SetDataType(kColumnDataTypeDateAndTime);
    // Ticks are in the column's unit, hours. 12 h is 43200 s on the same day, so the date is left
    // out; 24 h reaches 3 January and shows it again; 36 h is 129600 s, still on that day. -1e6 h
    // lies before 1970, and its expected text is that of offset 0 with the date.
    const std::vector<cppstring> vTicks = pColumn->ComputeTimeOfDayTickStrings({0, 12, 24, 36, -1e6});
    // Builds the expected text with the same converter the column relies on for its format, so the
    // test checks which offset and date flag are chosen, not the converter itself.
    const auto text = [](int64_t nSeconds, bool bDate)
    { return GTimeUtils::ConvertToTimeOfDayFormat(nSeconds, L"DD/MM hh:mm", kStart, bDate); };
    EXPECT_EQ(vTicks, (std::vector<cppstring>{L"02/01 00:00", text(43200, false), L"03/01 00:00",
                                              text(129600, false), text(0, true)}));

    // A plain time column also shows the date on its first tick when the format asks for one.
    pColumn->SetDataType(kColumnDataTypeTime);
    EXPECT_EQ(pColumn->ComputeTimeOfDayTickStrings({12}), (std::vector<cppstring>{L"02/01 12:00"}));
}

// Two times and the duration text expected between them. The three flags go straight to
// ConvertAbsoluteSecondsToTimeFormat and grow coarser as the difference grows.
struct SDeltaCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* m_pName;
    EColumnDataType m_eType;
    double m_fFirst;
    double m_fSecond;
    double m_fSeconds; // the duration as shown, after its rounding
    bool m_bMilliseconds;
    bool m_bSeconds;
    bool m_bMinutes;
};

class GColumnFormatDeltas : public GColumnFormatTest, public ::testing::WithParamInterface<SDeltaCase>
{
};

TEST_P(GColumnFormatDeltas, TimeOfDayDifferencesRoundToTheCoarsestUnitShown)
{
    const SDeltaCase& c = GetParam();
    SColumnUserDisplayFormat format = Format(kFloatStyleFixed, 0, false);
    // The data type sends the difference down the time branch; the fixed style and 0 places do not
    // shape the expected text.
    format.m_eDataType = c.m_eType;
    cppstring sText;
    GColumn::SGenerateFormattedTextForDelta(c.m_fFirst, c.m_fSecond, &sText, format);
    EXPECT_EQ(sText, GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(c.m_fSeconds, true, c.m_bMilliseconds,
                                                                    c.m_bSeconds, c.m_bMinutes));
}

// The longer the difference, the fewer units are shown, and about half of the smallest unit left
// is added so that cutting off the rest rounds. 10000 s gains 0.5 s, 90000 s gains 30.4 s and
// 300000 s gains 1794.5 s, close to half an hour. 100 s keeps its milliseconds and gains nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnFormatDeltas,
    ::testing::Values(SDeltaCase{"Seconds", kColumnDataTypeTime, 50, 150, 100, true, true, true},
                      SDeltaCase{"Hours", kColumnDataTypeTime, 0, 10000, 10000.5, false, true, true},
                      SDeltaCase{"MoreThanADay", kColumnDataTypeDate, 0, 90000, 90030.4, false, false, true},
                      SDeltaCase{"MoreThanThreeDays", kColumnDataTypeDateAndTime, 0, 300000, 301794.5, false,
                                 false, false}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnFormatTest, NumberDifferencesAreMagnitudes)
{
    cppstring sForward;
    cppstring sBackward;
    // The order of the two values must not matter: 2 to 5 and 5 to 2 both give 3, without a sign.
    GColumn::SGenerateFormattedTextForDelta(2, 5, &sForward, Format(kFloatStyleFixed, 0, true));
    GColumn::SGenerateFormattedTextForDelta(5, 2, &sBackward, Format(kFloatStyleFixed, 0, true));
    EXPECT_EQ(sForward, L"3");
    EXPECT_EQ(sBackward, L"3");
    GColumn::SGenerateFormattedTextForDelta(1.25, 1.75, &sForward, Format(kFloatStyleFixed, 1, true));
    EXPECT_EQ(sForward, L"0.5");
}

TEST_F(GColumnFormatTest, PositionsShowAndParseInTheirDisplayType)
{
    GColumn* pColumn = AddColumn(L"L");
    pColumn->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDegreesMinutes);
    pColumn->m_bAutomaticDecimal = false;
    pColumn->SetPrecision(2);
    pColumn->SetCellFromText(0, L"45°30'S");
    // 30 minutes are half a degree, and the S makes the value negative. When shown again, the sign
    // replaces the letter.
    EXPECT_EQ(pColumn->GetCell(0).m_fValue, -45.5);
    EXPECT_EQ(pColumn->GetCellAsText(0), L"-45° 30.00'");
    // Words are no position: the cell keeps its value.
    pColumn->SetCellFromText(0, L"not a place");
    EXPECT_EQ(pColumn->GetCell(0).m_fValue, -45.5);

    int64_t nStart = 0;
    int64_t nLength = 0;
    // 95.5 lies beyond the 90 degrees a latitude can have, so the fallback 7.0 comes back. The
    // range of the number read, 4 characters from 0, is reported all the same.
    EXPECT_EQ(pColumn->ParseFormattedText(L"95.5", 7.0, &nStart, &nLength), 7.0);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nLength, 4);

    cppstring sDelta;
    GColumn::SGenerateFormattedTextForDelta(10.0, 10.5, &sDelta, pColumn->GetColumnUserDisplayFormat());
    // The half degree is shown in the column's display type, degrees and minutes, with its 2
    // places.
    EXPECT_EQ(sDelta, L"0° 30.00'");
}

// Column settings and the printf format expected from them. m_bDecimal chooses between places
// after the separator and significant digits.
struct SCFormatCase
{
    bool m_bDecimal;
    bool m_bScientific;
    int32_t m_nPrecision;
    const wchar_t* m_pExpected;
};

class GColumnCStyleFormat : public GColumnFormatTest, public ::testing::WithParamInterface<SCFormatCase>
{
};

TEST_P(GColumnCStyleFormat, FormatStringFollowsStyleAndPrecision)
{
    GColumn* pColumn = AddColumn(L"F");
    pColumn->m_bPrecisionIsDecimal = GetParam().m_bDecimal;
    pColumn->m_bForceScientific = GetParam().m_bScientific;
    pColumn->SetPrecision(GetParam().m_nPrecision);
    EXPECT_EQ(pColumn->GetCStyleFormatString(), GetParam().m_pExpected);
}

// Decimal precision gives f and significant digits give g. Forced scientific gives E even when the
// precision is decimal, and a negative precision leaves the number out, as in %g.
INSTANTIATE_TEST_SUITE_P(Cases, GColumnCStyleFormat,
                         ::testing::Values(SCFormatCase{true, false, 2, L"%0.2f"},
                                           SCFormatCase{false, false, 3, L"%0.3g"},
                                           SCFormatCase{true, true, 4, L"%0.4E"},
                                           SCFormatCase{true, false, -1, L"%g"}));

TEST_F(GColumnFormatTest, UnitsOfACalculatedColumnFollowItsInputs)
{
    GColumn* pDistance = AddColumn(L"Distance");
    pDistance->SetUnits(L"m");
    // Put into the data set of the first column, so that all inputs of the calculation share one
    // parent.
    GColumn* pTime = AddColumn(L"Time", static_cast<GDataSet*>(pDistance->m_pParent));
    pTime->SetUnits(L"s");
    GColumn* pSpeed = CalculatedColumn(L"m/s", {pDistance, pTime});
    // Depends on pSpeed, itself calculated, and on pTime directly, so a change of pTime reaches it
    // by two paths.
    GColumn* pSpeedSquared = CalculatedColumn(L"m/s^2", {pSpeed, pTime});

    pDistance->SetUnits(L"cm");
    EXPECT_EQ(pSpeed->GetUnits(), L"cm/s");
    pTime->SetUnits(L"min");
    EXPECT_EQ(pSpeed->GetUnits(), L"cm/min");
    // The change runs on through the dependents of the dependent.
    EXPECT_EQ(pSpeedSquared->GetUnits(), L"cm/min^2");

    // A units text holding another is taken first: mm is not the m of Distance followed by an m.
    GColumn* pMillimetres = AddColumn(L"Width", static_cast<GDataSet*>(pDistance->m_pParent));
    pMillimetres->SetUnits(L"mm");
    // Distance was left in cm above. It must be back in m before pArea is made, so that the m in
    // "m*mm" can be matched to it.
    pDistance->SetUnits(L"m");
    GColumn* pArea = CalculatedColumn(L"m*mm", {pDistance, pMillimetres});
    pMillimetres->SetUnits(L"um");
    // Only the second factor may change. Had the m of Distance been matched inside "mm", the new
    // unit would not have been found there.
    EXPECT_EQ(pArea->GetUnits(), L"m*um");
}

// The placeholders for the inputs' units used to be "#" and the object ID, so that the one of an ID
// like 123 began with the one of 12, and 12's units were put in the middle of 123's.
TEST_F(GColumnFormatTest, UnitsFollowInputsWhoseIDsBeginAlike)
{
    GColumn* pShort = AddColumn(L"Force");
    pShort->SetUnits(L"N");
    // Sets the ID the next object will get: with pShort at 12, pLong gets 121, whose digits begin
    // with 12. No other object may be created in between.
    GStdObject::SetIDIncrementor(pShort->GetID() * 10 + 1);
    GColumn* pLong = AddColumn(L"Length", static_cast<GDataSet*>(pShort->m_pParent));
    // The test proves nothing unless the IDs begin alike, so it stops here if they do not.
    ASSERT_EQ(pLong->GetID(), pShort->GetID() * 10 + 1);
    pLong->SetUnits(L"m");
    GColumn* pWork = CalculatedColumn(L"N*m", {pShort, pLong});
    pShort->SetUnits(L"kN");
    EXPECT_EQ(pWork->GetUnits(), L"kN*m");
}

TEST_F(GColumnFormatTest, UnchangedUnitsSendNothing)
{
    GColumn* pColumn = AddColumn(L"C");
    pColumn->SetUnits(L"V");
    MessageCounter& app = AppListener();
    // Cleared by hand because the first SetUnits may have set it. Only then does a true value
    // later show that a units change marked the live readout as stale.
    pColumn->m_bLiveReadoutStale = false;
    pColumn->SetUnits(L"V");
    EXPECT_EQ(app.Count(GMsg::kUnitsChanged), 0u);
    EXPECT_FALSE(pColumn->m_bLiveReadoutStale);
    pColumn->SetUnits(L"mV");
    EXPECT_EQ(app.Count(GMsg::kUnitsChanged), 1u);
    EXPECT_TRUE(pColumn->m_bLiveReadoutStale);
}

TEST_F(GColumnFormatTest, SensorInputColumnTakesItsSensorsUnitsWhileTheSensorIsAttached)
{
    // The application object owns its sensor manager, so the old one is deleted before the pointer
    // is replaced.
    delete Brain()->m_pRUDBrain;
    auto* pManager = new ZIDIBrain(Brain());
    Brain()->m_pRUDBrain = pManager; // the application object deletes it
    GColumn* pColumn = AddColumn(L"Sensor");
    pColumn->SetUnits(L"V");
    pColumn->m_bSensorInputColumn = true;
    GDataSource source(kStdObjectTypeSourceRUDHopper, Brain());
    // The column and its sensor are tied together by this source ID. The sensor counts as attached
    // once its own source ID is set to the same source.
    pColumn->m_nDataSourceID = source.GetID();
    auto* pSensor = new ZIDISensor();
    pSensor->m_pParent = pManager;
    pManager->InsertObject(pSensor, 0, false);
    pSensor->SetSensorColumnIDs({pColumn->GetID()});
    // The lookup by column ID already works before the sensor has a source, so the units checked
    // next depend on the attachment and not on a failed lookup.
    EXPECT_EQ(pManager->GetSensorPtrByDataObjectID(pColumn->GetID()), pSensor);

    // Not attached to a source yet.
    EXPECT_EQ(pColumn->GetUnits(), L"V");
    pSensor->SetSourceID(source.GetID());
    // Without a calibration the sensor shows no units.
    EXPECT_EQ(pColumn->GetUnits(), pSensor->GetDisplayedUnits());
}

TEST_F(GColumnFormatTest, DataTypeChangesConvertTheCells)
{
    StTimeZone utc("UTC");
    GColumn* pColumn = AddColumn(L"D");
    pColumn->SetDataType(kColumnDataTypeText);
    pColumn->SetCellFromText(0, L"12.5");
    pColumn->SetCellFromText(1, L"word");
    // A default GCell is an empty cell, and the text column still counts as a text column with it.
    pColumn->AddCell(GCell());
    EXPECT_TRUE(pColumn->IsTextColumn());
    EXPECT_FALSE(pColumn->HasValidValueCells());

    // The return value tells whether the type changed. Texts are parsed on the way: "12.5" becomes
    // 12.5, and "word", which is no number, becomes a number cell holding 0.
    EXPECT_TRUE(pColumn->SetDataType(kColumnDataTypeNumbers));
    EXPECT_EQ(pColumn->GetCell(0).m_fValue, 12.5);
    EXPECT_EQ(pColumn->GetCell(1).GetKind(), kCellKindNumber);
    EXPECT_EQ(pColumn->GetCell(1).m_fValue, 0.0);
    // The same type again leaves the cells alone: a text typed into a number column stays a text.
    pColumn->SetCellFromText(1, L"word");
    EXPECT_FALSE(pColumn->SetDataType(kColumnDataTypeNumbers));
    // Positional set-up also sets the number type. As the column already has it, the typed text
    // must survive this call too.
    pColumn->SetupColumnForGeoPositionalData(kGeoRoleSpeed, kGeoDisplayDecimalDegrees);
    EXPECT_TRUE(pColumn->IsCellValidText(1));
    // An empty cell has nothing to convert and stays empty.
    EXPECT_EQ(pColumn->GetCellState(2), kCellStateEmpty);

    GColumn* pClock = AddColumn(L"Clock");
    pClock->m_nStartTime = kStart;
    pClock->m_eCollectionTimeUnit = kTimeUnitSeconds;
    pClock->SetDataType(kColumnDataTypeTime);
    pClock->AddValueCell(90.9);
    // This cell and the default GCell in the next row are different kinds of empty: the first
    // becomes an empty text, the second must stay in the empty state through both conversions.
    pClock->AddEmptyCell();
    pClock->AddCell(GCell());
    pClock->SetDataType(kColumnDataTypeText);
    EXPECT_EQ(pClock->GetCellText(0), L"00:01:30");
    EXPECT_EQ(pClock->GetCellText(1), L"");
    EXPECT_EQ(pClock->GetCellState(2), kCellStateEmpty);
    EXPECT_EQ(pClock->GetCellText(2), L"");
    pClock->SetDataType(kColumnDataTypeTime);
    // Going through text loses the fraction: 90.9 s is written as 00:01:30 and read back as 90.
    EXPECT_EQ(pClock->GetCell(0).m_fValue, 90.0);
    EXPECT_EQ(pClock->GetCellState(2), kCellStateEmpty);
}

TEST_F(GColumnFormatTest, TextColumnsAreTextsWithoutNumberCells)
{
    GColumn* pTexts = AddColumn(L"T");
    pTexts->AddTextCell(L"");
    // Empty texts alone do not make a text column; at least one cell with characters is needed.
    EXPECT_FALSE(pTexts->IsTextColumn());
    pTexts->AddTextCell(L"a");
    pTexts->AddCell(GCell());
    EXPECT_TRUE(pTexts->IsTextColumn());
    // Unlike the default GCell added above, an empty cell made this way counts against a text
    // column.
    pTexts->AddEmptyCell();
    EXPECT_FALSE(pTexts->IsTextColumn());

    // A text column gives the row's text for a value.
    pTexts->SetDataType(kColumnDataTypeText);
    cppstring sText = L"unchanged";
    // The value is used as a row index from zero, so 1 gives "a". Row 9 does not exist, and the
    // output string is left as the earlier call wrote it.
    pTexts->GenerateFormattedTextForValue(1, &sText);
    EXPECT_EQ(sText, L"a");
    pTexts->GenerateFormattedTextForValue(9, &sText);
    EXPECT_EQ(sText, L"a");
}

TEST_F(GColumnFormatTest, ExportTextsOfNumbersAndTexts)
{
    GColumn* pColumn = ColumnOf({1.0 / 3.0, 2});
    pColumn->AddTextCell(L"note");
    pColumn->AddEmptyCell();
    // Exports carry twelve digits whatever the display precision, and whole numbers get no
    // decimals. A row past the end gives an empty text, as an empty cell does.
    EXPECT_EQ(pColumn->GetCSVExportText(0), L"0.333333333333");
    EXPECT_EQ(pColumn->GetCSVExportText(1), L"2");
    EXPECT_EQ(pColumn->GetCSVExportText(2), L"note");
    EXPECT_EQ(pColumn->GetCSVExportText(3), L"");
    EXPECT_EQ(pColumn->GetCSVExportText(9), L"");
    EXPECT_EQ(pColumn->GetCellDisplayText(2, false), L"note");
}

TEST_F(GColumnFormatTest, NamesWithUnits)
{
    EXPECT_EQ(GColumn::CombineNameAndUnits(L"Temperature", L"°C"), L"Temperature (°C)");
    EXPECT_EQ(GColumn::CombineNameAndUnits(L"Count", L""), L"Count");

    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = AddColumn(L"Pressure", pSet);
    pColumn->SetUnits(L"kPa");
    EXPECT_EQ(pColumn->GetNameWithUnits(), L"Pressure (kPa)");
    EXPECT_EQ(pColumn->GetFullNameWithUnits(), L"Run 1|Pressure (kPa)");
    // Without a short name of its own, the column uses the first letter of its name.
    EXPECT_EQ(pColumn->GetShortNameWithUnits(), L"P (kPa)");
    pColumn->SetShortName(L"Pr");
    EXPECT_EQ(pColumn->GetShortNameWithUnits(), L"Pr (kPa)");
    EXPECT_EQ(pColumn->GetUnitsWithParen(), L"(kPa)");
    pColumn->SetDataType(kColumnDataTypeTime);
    // A time column shows its clock format in place of the stored units, which are still kPa.
    EXPECT_EQ(pColumn->GetNameWithUnits(), L"Pressure (hh:mm:ss)");
    EXPECT_EQ(pColumn->GetUnitsWithParen(), L"(hh:mm:ss)");
    pColumn->SetDataType(kColumnDataTypeNumbers);
    pColumn->SetUnits(L"");
    EXPECT_EQ(pColumn->GetUnitsWithParen(), L"");
}

// A coordinate role and display type with the name, short name and units the column must take from
// them.
struct SGeoNamesCase
{
    EGeoDataCoordinateRole m_eRole;
    EGeoDataDisplayType m_eDisplay;
    const wchar_t* m_pName;
    const wchar_t* m_pShortName;
    const wchar_t* m_pUnits;
};

class GColumnGeoNames : public GColumnFormatTest, public ::testing::WithParamInterface<SGeoNamesCase>
{
};

TEST_P(GColumnGeoNames, PositionColumnsTakeTheNamesAndUnitsOfTheirDisplay)
{
    const SGeoNamesCase& c = GetParam();
    GColumn* pColumn = AddColumn(L"Column");
    // Starts from a time type so that the last check shows the set-up bringing the column back to
    // numbers.
    pColumn->SetDataType(kColumnDataTypeTime);
    pColumn->SetupColumnForGeoPositionalData(c.m_eRole, c.m_eDisplay);
    EXPECT_EQ(pColumn->GetName(), c.m_pName);
    EXPECT_EQ(pColumn->GetShortName(), c.m_pShortName);
    EXPECT_EQ(pColumn->GetUnits(), c.m_pUnits);
    EXPECT_EQ(pColumn->m_eGeoDisplayType, c.m_eDisplay);
    EXPECT_EQ(pColumn->m_eDataType, kColumnDataTypeNumbers);
}

// Degrees and minutes have no units because the signs are part of each cell's text. UTM values are
// lengths, so latitude becomes a northing and longitude an easting, both in metres.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnGeoNames,
    ::testing::Values(SGeoNamesCase{kGeoRoleLatitude, kGeoDisplayDecimalDegrees, L"Latitude", L"Lat", L"°"},
                      SGeoNamesCase{kGeoRoleLongitude, kGeoDisplayDegreesMinutes, L"Longitude", L"Lon", L""},
                      SGeoNamesCase{kGeoRoleLatitude, kGeoDisplayUTM, L"Northing", L"N", L"m"},
                      SGeoNamesCase{kGeoRoleLongitude, kGeoDisplayUTM, L"Easting", L"E", L"m"}));

TEST_F(GColumnFormatTest, PositionNamesAreUniqueInTheDataSetAndOtherRolesKeepTheirs)
{
    GDataSet* pSet = AddDataSet(L"GPS");
    AddColumn(L"Latitude", pSet);
    GColumn* pColumn = AddColumn(L"New", pSet);
    pColumn->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDecimalDegrees);
    EXPECT_EQ(pColumn->GetName(), L"Latitude 2");
    // Showing it again in the same form keeps the name its own.
    pColumn->SetGeoPositionalDisplayType(kGeoDisplayDecimalDegrees);
    EXPECT_EQ(pColumn->GetName(), L"Latitude 2");

    GColumn* pAltitude = AddColumn(L"Height", pSet);
    pAltitude->SetUnits(L"ft");
    // Altitude is no horizontal coordinate: the display type is stored, but the name and units
    // stay.
    pAltitude->SetupColumnForGeoPositionalData(kGeoRoleAltitude, kGeoDisplayUTM);
    EXPECT_EQ(pAltitude->GetName(), L"Height");
    EXPECT_EQ(pAltitude->GetUnits(), L"ft");
    EXPECT_EQ(pAltitude->m_eGeoDisplayType, kGeoDisplayUTM);
}

TEST_F(GColumnFormatTest, ErrorValuesAreFixedOrPercentagesFromTheValueOrTheErrorColumn)
{
    GColumn* pColumn = ColumnOf({-50, 20});
    // Error calculations are still off, so the error is 0 whatever the other settings hold.
    EXPECT_EQ(pColumn->GetCalculatedErrorValue(0, nullptr), 0.0);
    pColumn->m_bUseErrorCalculations = true;
    // A new column's errors are fixed; a percentage is asked for here.
    pColumn->m_bErrorFixed = false;
    pColumn->m_bErrorConstant = true;
    pColumn->m_fErrorValue = 10;
    // 10 percent of -50, taken as a magnitude: 5, not -5. Row 5 does not exist and gives 0.
    EXPECT_EQ(pColumn->GetCalculatedErrorValue(0, nullptr), 5.0);
    EXPECT_EQ(pColumn->GetCalculatedErrorValue(5, nullptr), 0.0);

    GColumn* pErrors = ColumnOf({0.5});
    EXPECT_TRUE(pColumn->SetErrorColumnID(pErrors->GetID()));
    // Setting the same ID again reports no change. The first call also made the error column
    // broadcast to this one.
    EXPECT_FALSE(pColumn->SetErrorColumnID(pErrors->GetID()));
    EXPECT_TRUE(pErrors->IsBroadcastingTo(pColumn->GetID()));
    pColumn->m_bErrorConstant = false;
    pColumn->m_bErrorFixed = true;
    EXPECT_EQ(pColumn->GetCalculatedErrorValue(0, nullptr), 0.5);
    // Rows the error column lacks take the error value.
    EXPECT_EQ(pColumn->GetCalculatedErrorValue(1, nullptr), 10.0);

    EXPECT_TRUE(pColumn->SetDisplayPPColumnID(pErrors->GetID()));
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, pErrors->GetID());
}

TEST_F(GColumnFormatTest, EmptyPointMarkerStyles)
{
    // 8 and 15 are empty while their neighbours 7 and 16 are not, so these values catch a range
    // that is off by one.
    for (int32_t nStyle : {0, 8, 15})
        EXPECT_TRUE(GColumn::IsPPStyleEmpty(static_cast<EPointProtectorStyle>(nStyle))) << nStyle;
    for (int32_t nStyle : {1, 7, 16})
        EXPECT_FALSE(GColumn::IsPPStyleEmpty(static_cast<EPointProtectorStyle>(nStyle))) << nStyle;
}

TEST_F(GColumnFormatTest, PointMarkerSizesComeFromTheStringsAndFallBackToATenth)
{
    EXPECT_EQ(GColumn::GetPointProtectorLogicalSize(kPPSizeSmallest), 0.05);
    EXPECT_EQ(GColumn::GetPointProtectorLogicalSize(kPPSizeLargest), 0.15);
    // The sizes are read from the string table. A word, an empty text, NaN, a number with trailing
    // text and infinity must all fall back to 0.1; "12 x" in particular must not be read as 12.
    OverrideStrings({{L"IDSX_PP_SIZE_SIZE0", L"big"}});
    AppendStrings({L"", L"NaN", L"12 x", L"inf"});
    for (int32_t nSize = 0; nSize < 5; ++nSize)
        EXPECT_EQ(GColumn::GetPointProtectorLogicalSize(static_cast<EPointProtectorSize>(nSize)), 0.1)
            << nSize;
}

TEST_F(GColumnFormatTest, DependentColumnsOfACalculatedColumnWithTimeFirst)
{
    GColumn* pValue = AddColumn(L"Value");
    GColumn* pTime = AddColumn(L"Time", static_cast<GDataSet*>(pValue->m_pParent));
    // The tag identifies the time column, which the calls with true move to the front.
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    pValue->m_bSensorInputColumn = true;
    // pValue is passed twice, yet its ID appears once in the results. Without the time-first flag
    // the order is that of first use.
    GColumn* pCalc = CalculatedColumn(L"", {pValue, pTime, pValue});
    EXPECT_EQ(pCalc->GetDependentColumnIDs(false), (std::vector<uint64_t>{pValue->GetID(), pTime->GetID()}));
    EXPECT_EQ(pCalc->GetDependentColumnIDs(true), (std::vector<uint64_t>{pTime->GetID(), pValue->GetID()}));
    EXPECT_EQ(pCalc->GetDependentSensorColumn(false), nullptr);
    EXPECT_EQ(pCalc->GetDependentSensorColumn(true), pValue);
    // A column that is not calculated has no inputs, so the list is empty.
    EXPECT_TRUE(pValue->GetDependentColumnIDs(true).empty());
}
} // namespace
