/*
 * Checks how a column is written to a document and read back, including cells, older tags and
 * damaged input. Tests either save and reopen a whole document, compare the text of one written
 * element, or read hand-made markup through ReadColumn and ReadCells. Describe and Str turn cells
 * and fields into short texts, so that differing types can be compared in tables. Later tests send
 * the messages that follow opening a document, or tie sensors to columns. Sensors and the
 * geographic display setting outlive a single document, so TearDown puts them back.
 */
#include "Data/GColumn.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "DataDocumentTestSupport.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{
class GColumnDocumentTest : public DataDocumentTest
{
protected:
    void TearDown() override
    {
        // The sensor manager and the static display setting are shared between tests. Sensors
        // inserted by one test, or a display type taken from its columns, would otherwise still be
        // there in the next.
        DevUZABrain(true)->DestroyAllChildren();
        GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDecimalDegrees;
        DataDocumentTest::TearDown();
    }

    // Reads a data set holding one column element of the inner markup.
    GColumn* ReadColumn(const std::wstring& sInner)
    {
        ReadDocumentText(L"<DataSet>\n<DataColumn>\n" + sInner + L"\n</DataColumn>\n</DataSet>\n");
        GDataSet* pSet = OnlySet();
        // Null when the document did not yield its one data set. Callers check the result before
        // using it, so a failed read ends the test instead of crashing it.
        return pSet != nullptr ? pSet->GetColumnByIndex(0) : nullptr;
    }

    // The cell list of a column read from these lines.
    GColumn* ReadCells(const std::wstring& sLines, bool bTextColumn = false)
    {
        // Type 4 is the text type. Its tag stands before the cells, as in a written element. The
        // lines must bring their own final line break, since the closing tag follows directly.
        return ReadColumn(std::wstring(bTextColumn ? L"<ColumnDataType>4</ColumnDataType>\n" : L"") +
                          L"<ColumnCells>\n" + sLines + L"</ColumnCells>");
    }
};

GCell Cell(ECellState eState, ECellKind eKind, double fValue, const cppstring& sText = cppstring())
{
    GCell cell;
    cell.SetState(eState);
    cell.SetKind(eKind);
    cell.m_fValue = fValue;
    // A number cell ignores sText, so that setting a text cannot disturb the kind chosen just
    // above.
    if (eKind == kCellKindText)
        cell.SetText(sText);
    return cell;
}

// What a test compares of a cell: state, kind, and the value or text (NaN written "nan").
std::wstring Describe(const GCell& cell)
{
    std::wostringstream text;
    // Twelve digits match what the cell list stores: one third is compared as 0.333333333333, so
    // digits lost in the document do not count as a difference.
    text.precision(12);
    text << cell.GetState() << L' ' << cell.GetKind() << L' ';
    if (cell.GetKind() == kCellKindText)
        text << L'"' << cell.GetText() << L'"';
    else if (std::isnan(cell.m_fValue))
        text << L"nan";
    else
        text << cell.m_fValue;
    return text.str();
}

std::vector<std::wstring> Describe(const GColumn& column)
{
    std::vector<std::wstring> v;
    for (const GCell& cell : column.GetCellVector())
        v.push_back(Describe(cell));
    return v;
}

// ---- Every field, in every save context

struct SField
{
    // Shown when a comparison fails, since the loop over the fields would not otherwise tell which
    // one was lost.
    const char* m_pName;
    std::function<void(GColumn&)> m_Set;
    // Gives text whatever the field's type, so one loop can compare them all. An entry that covers
    // several fields joins their texts.
    std::function<std::wstring(GColumn&)> m_Get;
};

// Streams a value with twelve digits. A bool becomes 0 or 1, so joined flags read like "110".
template <class T> std::wstring Str(const T& value)
{
    std::wostringstream text;
    text.precision(12);
    text << value;
    return text.str();
}

// The one list behind both the filling and the comparing of a column. Being static, it is built
// once and keeps its order, which lets expected texts be matched to fields by index. A new saved
// field needs an entry here to be covered by the save test.
const std::vector<SField>& Fields()
{
    static const std::vector<SField> fields = {
        {"name", [](GColumn& c) { c.SetName(L"Speed", false); }, [](GColumn& c) { return c.GetName(); }},
        {"short name", [](GColumn& c) { c.SetShortName(L"v"); }, [](GColumn& c) { return c.GetShortName(); }},
        {"colour", [](GColumn& c) { c.m_Color = SColor(1, 2, 3, 0xFFFF, EColor(5)); },
         [](GColumn& c) { return Str(c.m_Color); }},
        {"precision",
         [](GColumn& c)
         {
             // Automatic decimals take the precision from the cells, as a 2.125 giving 3 shows
             // further down. They are switched off first so that the 4 stays when cells are added.
             c.m_bAutomaticDecimal = false;
             c.SetPrecision(4);
         },
         [](GColumn& c) { return Str(c.GetPrecision()); }},
        {"units", [](GColumn& c) { c.SetUnits(L"m/s"); }, [](GColumn& c) { return c.GetUnits(); }},
        {"collection time unit", [](GColumn& c) { c.m_eCollectionTimeUnit = kTimeUnitMinutes; },
         [](GColumn& c) { return Str(c.m_eCollectionTimeUnit); }},
        {"protected", [](GColumn& c) { c.m_bProtected = true; },
         [](GColumn& c) { return Str(c.m_bProtected); }},
        {"user editable", [](GColumn& c) { c.m_bUserEditable = false; },
         [](GColumn& c) { return Str(c.m_bUserEditable); }},
        {"start time", [](GColumn& c) { c.m_nStartTime = 1234567890123; },
         [](GColumn& c) { return Str(c.m_nStartTime); }},
        {"time-of-day format", [](GColumn& c) { c.m_sTimeOfDayFormat = L"hh:mm"; },
         [](GColumn& c) { return c.m_sTimeOfDayFormat; }},
        {"geo role and display",
         [](GColumn& c) { c.SetupColumnForGeoPositionalData(kGeoRoleSpeed, kGeoDisplayUTM); },
         [](GColumn& c) { return Str(c.m_eGeoRole) + Str(c.m_eGeoDisplayType); }},
        {"user created", [](GColumn& c) { c.m_bUserCreated = false; },
         [](GColumn& c) { return Str(c.m_bUserCreated); }},
        {"point style and size",
         [](GColumn& c)
         {
             c.m_ePPStyle = static_cast<EPointProtectorStyle>(7);
             c.m_ePPSize = kPPSizeLargest;
         },
         [](GColumn& c) { return Str(c.m_ePPStyle) + Str(c.m_ePPSize); }},
        {"point interval and its automatic flag",
         [](GColumn& c)
         {
             // The interval is validated before it is stored, and the comparison uses whatever
             // came out, so the test does not depend on 5 itself being allowed.
             c.m_nDisplayPPInterval = GColumn::GetValidDisplayInterval(5);
             // Reading an interval clears this flag. The true comes back because the flag's tag is
             // written after the interval's.
             c.m_bDisplayPPIntervalAuto = true;
         },
         [](GColumn& c) { return Str(c.m_nDisplayPPInterval) + Str(c.m_bDisplayPPIntervalAuto); }},
        {"points from column", [](GColumn& c) { c.m_bDisplayPPFromColumn = true; },
         [](GColumn& c) { return Str(c.m_bDisplayPPFromColumn); }},
        {"error settings",
         [](GColumn& c)
         {
             c.m_bUseErrorCalculations = true;
             c.m_bErrorFixed = true;
             c.m_bErrorConstant = true;
             c.m_fErrorValue = 0.125;
         },
         [](GColumn& c)
         {
             // These settings join to "1110.125": three flags, then the value.
             return Str(c.m_bUseErrorCalculations) + Str(c.m_bErrorFixed) + Str(c.m_bErrorConstant) +
                    Str(c.m_fErrorValue);
         }},
        {"force scientific", [](GColumn& c) { c.m_bForceScientific = true; },
         [](GColumn& c) { return Str(c.m_bForceScientific); }},
        {"sensor flags",
         [](GColumn& c)
         {
             c.m_bSensorColumn = true;
             c.m_bSensorInputColumn = true;
             c.m_bAllowUserDelete = false;
         },
         [](GColumn& c)
         { return Str(c.m_bSensorColumn) + Str(c.m_bSensorInputColumn) + Str(c.m_bAllowUserDelete); }},
        {"match tag", [](GColumn& c) { c.m_sMatchTag = L"Time"; }, [](GColumn& c) { return c.m_sMatchTag; }},
        {"start collect time", [](GColumn& c) { c.m_nStartCollectTime = -42; },
         [](GColumn& c) { return Str(c.m_nStartCollectTime); }},
        {"generation",
         [](GColumn& c)
         {
             c.m_bGenerateValues = true;
             c.m_eGenerateType = kGenerateConstant;
             c.m_fGenerateStart = -2.5;
             c.m_fGenerateEnd = 1e-7;
             c.m_fGenerateIncrement = 0.1;
             c.m_nGenerateNameStart = 3;
             c.m_nGenerateNumber = 12;
         },
         [](GColumn& c)
         {
             // The spaces keep neighbouring numbers apart; without them -2.5 followed by 1e-07
             // could not be told from other pairs of values.
             return Str(c.m_bGenerateValues) + Str(c.m_eGenerateType) + Str(c.m_fGenerateStart) + L" " +
                    Str(c.m_fGenerateEnd) + L" " + Str(c.m_fGenerateIncrement) + L" " +
                    Str(c.m_nGenerateNameStart) + L" " + Str(c.m_nGenerateNumber);
         }},
        {"show live readout", [](GColumn& c) { c.SetShowLiveReadout(true); },
         [](GColumn& c) { return Str(c.IsShowLiveReadout()); }},
        {"last collected mode", [](GColumn& c) { c.m_nLastDataCollectedMode = 6; },
         [](GColumn& c) { return Str(c.m_nLastDataCollectedMode); }},
        {"group", [](GColumn& c) { c.m_nGroupID = 987654; }, [](GColumn& c) { return Str(c.m_nGroupID); }},
    };
    return fields;
}

// One way of saving, with what must be there after reopening. Fields are expected back in each
// case; the cells alone depend on the row.
struct SSaveCase
{
    GDocument::EFileSaveContext m_eContext;
    bool m_bWithCells;
    bool m_bCompress;
    // Concerns the column filled by hand, which has three cells; the next flag concerns the
    // calculated one, which has a single cell.
    bool m_bManualCellsBack;
    bool m_bCalculatedCellsBack;
};

class GColumnDocumentSaveTest : public GColumnDocumentTest, public ::testing::WithParamInterface<SSaveCase>
{
};

// Fills a column through Fields(), saves, reopens and compares. A second, calculated column shows
// that its cells follow another rule than those entered by hand.
TEST_P(GColumnDocumentSaveTest, EveryFieldComesBackAndCellsOnlyWhereTheContextKeepsThem)
{
    const SSaveCase& c = GetParam();
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pColumn = AddColumn(L"X", pSet);
    for (const SField& field : Fields())
        field.m_Set(*pColumn);
    pColumn->AddValueCell(2.75);
    pColumn->AddValueCell(1.5e-07);
    pColumn->AddTextCell(L"red");
    GColumn* pInput = ColumnOf({1, 2}, pSet);
    GColumn* pCalculated = CalculatedColumn(L"m", {pInput});
    pCalculated->AddValueCell(4);
    std::vector<std::wstring> vExpected;
    // Expected texts are read from the column instead of being written out, because a setter may
    // adjust its value. They must be taken before saving, while the original column still exists.
    for (const SField& field : Fields())
        vExpected.push_back(field.m_Get(*pColumn));
    // Reopening replaces the objects, so pointers from before are of no use afterwards. The IDs
    // are stored in the document and find the new columns.
    const uint64_t nID = pColumn->GetID();
    const uint64_t nCalculatedID = pCalculated->GetID();

    SaveAndReopen(c.m_eContext, c.m_bWithCells, c.m_bCompress);

    GColumn* pRead = m_pWorld->GetColumn(nID);
    ASSERT_NE(pRead, nullptr);
    for (std::size_t i = 0; i < Fields().size(); ++i)
        EXPECT_EQ(Fields()[i].m_Get(*pRead), vExpected[i]) << Fields()[i].m_pName;
    EXPECT_EQ(pRead->GetNumCells(), c.m_bManualCellsBack ? 3u : 0u);
    if (c.m_bManualCellsBack)
    {
        EXPECT_EQ(Describe(*pRead), (std::vector<std::wstring>{L"1 1 2.75", L"1 1 1.5e-07", L"1 2 \"red\""}));
    }
    GColumn* pCalculatedRead = m_pWorld->GetColumn(nCalculatedID);
    ASSERT_NE(pCalculatedRead, nullptr);
    // The data source must have come back as well, since a column whose source is gone no longer
    // counts as calculated.
    EXPECT_TRUE(pCalculatedRead->IsCalculatedColumn());
    EXPECT_EQ(pCalculatedRead->GetNumCells(), c.m_bCalculatedCellsBack ? 1u : 0u);
    // The writer's switch is back on for the next save.
    EXPECT_TRUE(pCalculatedRead->m_bCellsWrittenToDocument);
}

// An ordinary save keeps entered cells and drops calculated ones, compressed or not. The handheld
// transfer keeps both. Automatic saving drops both even though cells are asked for, and the last
// row drops both because they are not asked for, although its context would keep the entered ones.
INSTANTIATE_TEST_SUITE_P(
    Contexts, GColumnDocumentSaveTest,
    ::testing::Values(SSaveCase{GDocument::kSaveContextSave, true, false, true, false},
                      SSaveCase{GDocument::kSaveContextSave, true, true, true, false},
                      SSaveCase{GDocument::kSaveContextAutoSave, true, false, false, false},
                      SSaveCase{GDocument::kSaveContextHandheldTransfer, true, true, true, true},
                      SSaveCase{GDocument::kSaveContextUndo, false, false, false, false},
                      SSaveCase{GDocument::kSaveContextSave, false, true, false, false}));

TEST_F(GColumnDocumentTest, ElementKeepsItsTagOrderAndLeavesOutWhatIsNeverWritten)
{
    GColumn* pColumn = AddColumn(L"X");
    std::wstring sText = Written(*pColumn);
    // An empty column still writes one cell line, "Z2 1:", which reads back as no cells at all.
    const wchar_t* kOrder[] = {L"<DataColumn>\n",
                               L"<ID>",
                               L"<DataObjectName>",
                               L"<DataObjectThickLines>",
                               L"<ColumnUnits>",
                               L"<ColumnProtected>",
                               L"<ColumnUserEditable>",
                               L"<ColumnTreatAsText>",
                               L"<ColumnDataType>",
                               L"<StartTime>",
                               L"<TimeOfDayFormat>",
                               L"<ColumnGeoRole>",
                               L"<ColumnGeoDisplay>",
                               L"<ColumnUserCreated>",
                               L"<ColumnPPStyle>",
                               L"<ColumnPPSize>",
                               L"<ColumnDisplayPPInterval>",
                               L"<ColumnDisplayPPIntervalAuto>",
                               L"<ColumnDisplayPPFromColumn>",
                               L"<ColumnDisplayPPColumnID>",
                               L"<ColumnUseErrorCalculations>",
                               L"<ColumnErrorFixed>",
                               L"<ColumnErrorConstant>",
                               L"<ColumnErrorValue>",
                               L"<ColumnErrorColumnID>",
                               L"<ColumnForceScientific>",
                               L"<ColumnSensorColumn>",
                               L"<ColumnSensorInputColumn>",
                               L"<ColumnAllowUserDelete>",
                               L"<ColumnMatchTag>",
                               L"<ColumnStartCollectTime>",
                               L"<ColumnGenerateValues>",
                               L"<ColumnGenerateType>",
                               L"<ColumnStart>",
                               L"<ColumnEnd>",
                               L"<ColumnIncrement>",
                               L"<ColumnNameStart>",
                               L"<ColumnNumber>",
                               L"<ColumnShowLiveReadout>",
                               L"<ColumnLastDataCollectedMode>",
                               L"<ColumnGroupID>",
                               L"  <ColumnCells>\nZ2 1:\n</ColumnCells>\n",
                               L"</DataColumn>\n"};
    std::size_t nLast = 0;
    for (const wchar_t* pTag : kOrder)
    {
        // The search starts where the previous tag was found, so a tag that has moved ahead of its
        // predecessor is not found and the test stops with its name.
        const std::size_t nAt = sText.find(pTag, nLast);
        ASSERT_NE(nAt, std::wstring::npos) << pTag;
        nLast = nAt;
    }
    EXPECT_EQ(Content(sText, L"ColumnTreatAsText"), L"0");
    // The names are searched without brackets, so "ColumnAutoID" also rules out the older tags
    // that begin with it, such as ColumnAutoIDSensorColumn. Those, like the equation tag, are
    // still understood when read.
    for (const wchar_t* pNever :
         {L"ColumnCollectionTimeUnit", L"ColumnType", L"ColumnAutoID", L"GaugeburgCalcEquation"})
        EXPECT_EQ(sText.find(pNever), std::wstring::npos) << pNever;

    pColumn->SetDataType(kColumnDataTypeText);
    // With the flag off, nothing is written, not even an empty element. It must be on again before
    // the next text is taken.
    pColumn->m_bWriteFlag = false;
    EXPECT_EQ(Written(*pColumn), L"");
    pColumn->m_bWriteFlag = true;
    sText = Written(*pColumn);
    // The text type is written twice: as 4, and as the older yes-or-no tag, which on its own is
    // enough to make a text column when read.
    EXPECT_EQ(Content(sText, L"ColumnTreatAsText"), L"1");
    EXPECT_EQ(Content(sText, L"ColumnDataType"), L"4");
}

// ---- The cell list

struct SCellListCase
{
    const char* m_pName;
    std::vector<GCell> m_vCells;
    // Used twice, as the expected output and as the input for reading. A plain number stands for a
    // valid number cell. Other lines begin with a head, "Z", state, space, kind and colon,
    // followed by the payload. States here are 1 value, 2 empty and 3 struck; kinds are 1 number
    // and 2 text. "Z3 1:4.25" is thus a struck number.
    const wchar_t* m_pLines;
    // Listed apart from the cells because the list does not keep everything: infinity, empty cells
    // and very small numbers come back changed.
    std::vector<std::wstring> m_vReadBack;
};

class GColumnCellListTest : public GColumnDocumentTest, public ::testing::WithParamInterface<SCellListCase>
{
};

TEST_P(GColumnCellListTest, WritesItsLinesAndReadsThemBack)
{
    const SCellListCase& c = GetParam();
    GColumn* pColumn = AddColumn(L"X");
    for (const GCell& cell : c.m_vCells)
        pColumn->AddCell(cell);
    const std::wstring sText = Written(*pColumn);
    // The content begins with the line break after the opening tag, which the table leaves out.
    EXPECT_EQ(Content(sText, L"ColumnCells"), std::wstring(L"\n") + c.m_pLines);
    // Reading starts from the table's lines, not from the text just written, so an error in the
    // writer cannot cancel out one in the reader.
    GColumn* pRead = ReadCells(c.m_pLines);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(Describe(*pRead), c.m_vReadBack);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// In the second case six cells give six lines. On reading, the three empties at the end are
// dropped, while the one between 1 and 2 stays as a valid cell holding NaN, so that 2 keeps its
// row. NaN and infinity share the mark "#", hence both read as NaN. In the last case -2e-300 is
// written as it is but reads as 1.1e-99.
INSTANTIATE_TEST_SUITE_P(
    Cases, GColumnCellListTest,
    ::testing::Values(
        SCellListCase{"NoCells", {}, L"Z2 1:\n", {}},
        SCellListCase{"TrailingEmptiesDropEmptiesInsideTurnBlank",
                      {Cell(kCellStateValue, kCellKindNumber, 1), Cell(kCellStateEmpty, kCellKindNumber, 0),
                       Cell(kCellStateValue, kCellKindNumber, 2), Cell(kCellStateEmpty, kCellKindNumber, 0),
                       Cell(kCellStateEmpty, kCellKindNumber, 0), Cell(kCellStateEmpty, kCellKindNumber, 0)},
                      L"1\nZ2 1:0\n2\nZ2 1:0\nZ2 1:0\nZ2 1:0\n",
                      {L"1 1 1", L"1 1 nan", L"1 1 2"}},
        SCellListCase{
            "NotANumberAndInfinityAsHash",
            {Cell(kCellStateValue, kCellKindNumber, kNaN), Cell(kCellStateValue, kCellKindNumber, kInfinity)},
            L"Z1 1:#\nZ1 1:#\n",
            {L"1 1 nan", L"1 1 nan"}},
        SCellListCase{"StruckNumberKeepsItsValue",
                      {Cell(kCellStateStruck, kCellKindNumber, 4.25)},
                      L"Z3 1:4.25\n",
                      {L"3 1 4.25"}},
        SCellListCase{"TextInANumberColumn",
                      {Cell(kCellStateValue, kCellKindText, kNaN, L"abc")},
                      L"Z1 2:abc\n",
                      {L"1 2 \"abc\""}},
        SCellListCase{"TwelveDigits",
                      {Cell(kCellStateValue, kCellKindNumber, 1.0 / 3.0),
                       Cell(kCellStateValue, kCellKindNumber, -2e-300)},
                      L"0.333333333333\n-2e-300\n",
                      {L"1 1 0.333333333333", L"1 1 1.1e-99"}}),
    [](const ::testing::TestParamInfo<SCellListCase>& info) { return info.param.m_pName; });

struct SCellLineCase
{
    const char* m_pName;
    // Unlike the lines of the previous table, these need not be anything the writer produces.
    const wchar_t* m_pLines;
    // Puts the text data type before the cells, which changes how payloads after a head are taken.
    bool m_bTextColumn;
    std::vector<std::wstring> m_vCells;
};

class GColumnCellLineTest : public GColumnDocumentTest, public ::testing::WithParamInterface<SCellLineCase>
{
};

TEST_P(GColumnCellLineTest, ReadsAsTheListsOwnRulesSay)
{
    const SCellLineCase& c = GetParam();
    GColumn* pRead = ReadCells(c.m_pLines, c.m_bTextColumn);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(Describe(*pRead), c.m_vCells);
}

// A payload "abc" turns a number cell into text. In a text column "Z1 1:5" gives the text "5", yet
// a plain 7 stays a number. Plain lines take the number they start with: "1.5 abc" gives 1.5,
// "abc" gives 0, a blank or lone sign gives NaN, and 1e300 is held to 1e+99. In "Zx 2:5" the
// unreadable state becomes 0 and the kind 2 is no longer read, leaving a number 5. Only the first
// colon ends a head, so "x:y" survives whole.
INSTANTIATE_TEST_SUITE_P(
    Lines, GColumnCellLineTest,
    ::testing::Values(
        SCellLineCase{"NumberKindPayloadThatIsNoNumberIsText", L"Z1 1:abc\n", false, {L"1 2 \"abc\""}},
        SCellLineCase{"TextColumnTakesPayloadsAsText", L"Z1 1:5\n7\n", true, {L"1 2 \"5\"", L"1 1 7"}},
        SCellLineCase{"PlainLinesReadAsStreamExtractionDoes",
                      L"1.5 abc\nabc\n   \n-\n+\n1e300\n",
                      false,
                      {L"1 1 1.5", L"1 1 0", L"1 1 nan", L"1 1 nan", L"1 1 nan", L"1 1 1e+99"}},
        SCellLineCase{"RunsOfLineBreaksCountAsOne", L"\r\n\r\n3\r\r\n4\n", false, {L"1 1 3", L"1 1 4"}},
        SCellLineCase{"StateThatIsNoNumberReadsZeroAndEndsTheHead", L"Zx 2:5\n", false, {L"0 1 5"}},
        SCellLineCase{"KindThatIsNoNumberReadsZero", L"Z1:abc\nZ3\n", false, {L"1 2 \"abc\"", L"3 2 \"Z3\""}},
        SCellLineCase{"HeadStartsWithAnyCharacter", L"  aZ1 2:x:y\n", false, {L"0 2 \"x:y\""}},
        SCellLineCase{
            "GarbageLinesLoseNothingAfterThem", L"@@@\n<<>>\n8\n", false, {L"1 1 0", L"1 1 0", L"1 1 8"}}),
    [](const ::testing::TestParamInfo<SCellLineCase>& info) { return info.param.m_pName; });

TEST_F(GColumnDocumentTest, ReadingChecksAutomaticDecimalsAndAsksTheSourceToRecompute)
{
    GColumn* pRead = ReadColumn(L"<DataObjectAutomaticDecimal>1</DataObjectAutomaticDecimal>\n"
                                L"<ColumnCells>\n1\n2.125\nZ3 1:0.5\n</ColumnCells>");
    ASSERT_NE(pRead, nullptr);
    // 2.125 has the most decimals of the three cells, so it decides the 3.
    EXPECT_EQ(pRead->GetPrecision(), 3);
    // Without the element's say-so the data set reads without automatic places.
    pRead = ReadColumn(L"<ColumnCells>\n1\n2.125\n</ColumnCells>");
    ASSERT_NE(pRead, nullptr);
    EXPECT_FALSE(pRead->IsAutomaticDecimal());
    EXPECT_EQ(pRead->GetPrecision(), 0);
}

// ---- Texts that hold markup or line breaks

class GColumnDocumentTextTest : public GColumnDocumentTest,
                                public ::testing::WithParamInterface<const wchar_t*>
{
};

// Sends one awkward text through three tags and a cell. Each takes its own path through writing
// and reading, so all four are compared.
TEST_P(GColumnDocumentTextTest, TextsComeBackUnchanged)
{
    const cppstring sText = GetParam();
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pColumn = AddColumn(L"X", pSet);
    pColumn->SetUnits(sText);
    pColumn->m_sMatchTag = sText;
    pColumn->m_sTimeOfDayFormat = sText;
    pColumn->AddTextCell(sText);
    // A number after the text shows where the text ended. If a line break in it split the cell, or
    // "</ColumnCells>" closed the list early, the count of 2 or this 9 would be wrong.
    pColumn->AddValueCell(9);
    const uint64_t nID = pColumn->GetID();

    SaveAndReopen(GDocument::kSaveContextSave, true, false);

    GColumn* pRead = m_pWorld->GetColumn(nID);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetUnits(), sText);
    EXPECT_EQ(pRead->m_sMatchTag, sText);
    EXPECT_EQ(pRead->m_sTimeOfDayFormat, sText);
    ASSERT_EQ(pRead->GetNumCells(), 2u);
    EXPECT_EQ(pRead->GetCellText(0), sText);
    EXPECT_EQ(Describe(pRead->GetCell(1)), L"1 1 9");
}

// Some of these look like markup, one like a cell head. "&#60; literally" and "&amp;lt;" already
// look escaped: they must be decoded exactly as often as they were encoded, or they would come
// back as "< literally" or "&lt;". The line breaks differ on purpose, since "\r\n" must not turn
// into "\n".
INSTANTIATE_TEST_SUITE_P(Texts, GColumnDocumentTextTest,
                         ::testing::Values(L"a<b", L"R&D", L"two\nlines", L"crlf\r\nend", L"</ColumnCells>",
                                           L"&#60; literally", L"Z1 1:#", L"&amp;lt;"));

// Text with a bare ampersand stays as it is, while a numeric reference is decoded: "R&D" is kept
// and "&#176;" becomes a degree sign, both in tags and in cells.
TEST_F(GColumnDocumentTest, FilesWrittenBeforeEscapingReadAsBefore)
{
    GColumn* pRead = ReadColumn(L"<ColumnUnits>&#176;C</ColumnUnits>\n<ColumnMatchTag>R&D</ColumnMatchTag>\n"
                                L"<ColumnCells>\nZ1 2:R&D\nZ1 2:&#176;\n</ColumnCells>");
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetUnits(), L"\u00B0C");
    EXPECT_EQ(pRead->m_sMatchTag, L"R&D");
    EXPECT_EQ(Describe(*pRead), (std::vector<std::wstring>{L"1 2 \"R&D\"", L"1 2 \"\u00B0\""}));
}

// ---- Older tags, the sibling application's documents and damaged values

struct SOlderTagCase
{
    const char* m_pName;
    const wchar_t* m_pInner;
    // The application that wrote the document. The marker style depends on it: with 4 a stored 0
    // or 17 becomes 1, with 1 a stored 0 stays 0.
    int32_t m_nCreator;
    std::function<std::wstring(GColumn&)> m_Get;
    const wchar_t* m_pExpected;
};

class GColumnOlderTagTest : public GColumnDocumentTest, public ::testing::WithParamInterface<SOlderTagCase>
{
};

TEST_P(GColumnOlderTagTest, ReadsAsItsRuleSays)
{
    const SOlderTagCase& c = GetParam();
    // Must be set before reading, because the reader consults it while it takes the tags.
    Document()->m_nCreatorApp = c.m_nCreator;
    GColumn* pRead = ReadColumn(c.m_pInner);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(c.m_Get(*pRead), c.m_pExpected);
}

// The older sensor tags fill the present fields and join to "110Temp". The interval clears its
// automatic flag whether it stands alone or after that flag's tag. Values that cannot be used fall
// back: infinity and NaN to 0, marker size 9 to 2, data type 12 to 0. An unknown tag must not keep
// the protected flag behind it from being read.
INSTANTIATE_TEST_SUITE_P(
    Tags, GColumnOlderTagTest,
    ::testing::Values(
        SOlderTagCase{"OlderSensorFlags",
                      L"<ColumnAutoIDSensorColumn>1</ColumnAutoIDSensorColumn>"
                      L"<ColumnAutoIDSensorInputColumn>1</ColumnAutoIDSensorInputColumn>"
                      L"<ColumnAutoIDAllowUserDelete>0</ColumnAutoIDAllowUserDelete>"
                      L"<ColumnAutoIDInstanceID>Temp</ColumnAutoIDInstanceID>",
                      1,
                      [](GColumn& c) {
                          return Str(c.m_bSensorColumn) + Str(c.m_bSensorInputColumn) +
                                 Str(c.m_bAllowUserDelete) + c.m_sMatchTag;
                      },
                      L"110Temp"},
        SOlderTagCase{"SiblingEquation", L"<GaugeburgCalcEquation>x*2</GaugeburgCalcEquation>", 1,
                      [](GColumn& c) { return c.m_sSiblingCalcEquation; }, L"x*2"},
        SOlderTagCase{"TreatAsTextAlone", L"<ColumnTreatAsText>1</ColumnTreatAsText>", 1,
                      [](GColumn& c) { return Str(c.m_eDataType); }, L"4"},
        SOlderTagCase{"IntervalAloneClearsItsAutomaticFlag",
                      L"<ColumnDisplayPPInterval>1</ColumnDisplayPPInterval>", 1,
                      [](GColumn& c) { return Str(c.m_bDisplayPPIntervalAuto); }, L"0"},
        SOlderTagCase{"IntervalAfterItsFlagClearsIt",
                      L"<ColumnDisplayPPIntervalAuto>1</ColumnDisplayPPIntervalAuto>"
                      L"<ColumnDisplayPPInterval>1</ColumnDisplayPPInterval>",
                      1, [](GColumn& c) { return Str(c.m_bDisplayPPIntervalAuto); }, L"0"},
        SOlderTagCase{"GenerateStartNotFiniteIsZero",
                      L"<ColumnStart>inf</ColumnStart><ColumnEnd>nan</ColumnEnd>", 1,
                      [](GColumn& c) { return Str(c.m_fGenerateStart) + Str(c.m_fGenerateEnd); }, L"00"},
        SOlderTagCase{"SiblingStyleZeroIsOne", L"<ColumnPPStyle>0</ColumnPPStyle>", 4,
                      [](GColumn& c) { return Str(c.m_ePPStyle); }, L"1"},
        SOlderTagCase{"SiblingStyleSeventeenIsOne", L"<ColumnPPStyle>17</ColumnPPStyle>", 4,
                      [](GColumn& c) { return Str(c.m_ePPStyle); }, L"1"},
        SOlderTagCase{"OwnStyleZeroStays", L"<ColumnPPStyle>0</ColumnPPStyle>", 1,
                      [](GColumn& c) { return Str(c.m_ePPStyle); }, L"0"},
        SOlderTagCase{"MarkerSizeOutOfRangeIsTheDefault", L"<ColumnPPSize>9</ColumnPPSize>", 1,
                      [](GColumn& c) { return Str(c.m_ePPSize); }, L"2"},
        SOlderTagCase{"UnknownDataTypeKeepsNumbers", L"<ColumnDataType>12</ColumnDataType>", 1,
                      [](GColumn& c) { return Str(c.m_eDataType); }, L"0"},
        SOlderTagCase{"UnknownTagIsPassedOver", L"<Nonsense>1</Nonsense><ColumnProtected>1</ColumnProtected>",
                      1, [](GColumn& c) { return Str(c.m_bProtected); }, L"1"}),
    [](const ::testing::TestParamInfo<SOlderTagCase>& info) { return info.param.m_pName; });

TEST_F(GColumnDocumentTest, SiblingDocumentsListTheirColumnsAndLiveReadoutsClearTheDocumentsFlag)
{
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    // The list is emptied first, so that the comparison sees the IDs of this reading alone, in the
    // order of the columns.
    Document()->m_lPM4ColumnIDs.clear();
    Document()->m_bTurnOnLiveReadouts = true;
    ReadDocumentText(L"<DataSet>\n<DataColumn>\n<ID>900001</ID>\n</DataColumn>\n"
                     L"<DataColumn>\n<ID>900002</ID>\n</DataColumn>\n</DataSet>\n");
    EXPECT_EQ(Document()->m_lPM4ColumnIDs, (std::list<uint64_t>{900001, 900002}));
    // No column in this text had a readout tag, so the flag is untouched. The next text has one,
    // and even its value 0 clears the flag.
    EXPECT_TRUE(Document()->m_bTurnOnLiveReadouts);
    ReadColumn(L"<ColumnShowLiveReadout>0</ColumnShowLiveReadout>");
    EXPECT_FALSE(Document()->m_bTurnOnLiveReadouts);
    Document()->m_lPM4ColumnIDs.clear();
}

TEST_F(GColumnDocumentTest, CellListCutOffByTheEndKeepsItsCellsAndIsReported)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pColumn = ColumnOf({1, 2, 3, 4}, pSet);
    const std::wstring sText = WrittenData(GDocument::kSaveContextSave, true);
    // Cuts just behind the line holding 3: the match is three characters long, so the line break
    // after the 3 is kept. The 4 and the closing tags are gone.
    const std::wstring sCut = sText.substr(0, sText.find(L"\n3\n") + 3);
    (void)pColumn;
    // The return value counts the problems found; a document that ends too early must report at
    // least one.
    EXPECT_GE(ReadDocumentText(sCut), 1u);
    GDataSet* pRead = OnlySet();
    ASSERT_NE(pRead, nullptr);
    ASSERT_NE(pRead->GetColumnByIndex(0), nullptr);
    EXPECT_EQ(Describe(*pRead->GetColumnByIndex(0)),
              (std::vector<std::wstring>{L"1 1 1", L"1 1 2", L"1 1 3"}));
    // Every gate lowered for reading was raised again.
    EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);
    EXPECT_EQ(pRead->GetColumnByIndex(0)->m_nBroadcastEnabled, 1);
}

// ---- Repairs after the whole document is read

TEST_F(GColumnDocumentTest, OlderFilesDeriveTheDeleteRuleFromTheMatchTag)
{
    // Both columns start with the flag opposite to what their match tag calls for, so the repair
    // is visible in both.
    GColumn* pTagged = AddColumn(L"Time");
    pTagged->m_sMatchTag = L"Time";
    pTagged->m_bAllowUserDelete = true;
    GColumn* pPlain = AddColumn(L"Y");
    pPlain->m_bAllowUserDelete = false;

    Document()->m_nCreatorApp = kAppTypeTallyscope;
    Document()->m_sFileVersion = L"3.1";
    // At version 3.1 the stored flags stand. Nothing has changed after this pass, so the same
    // columns serve for the older version below.
    m_pWorld->Message(GMsg::kDocumentOpened, nullptr);
    EXPECT_TRUE(pTagged->m_bAllowUserDelete);
    EXPECT_FALSE(pPlain->m_bAllowUserDelete);

    Document()->m_sFileVersion = L"3.0";
    m_pWorld->Message(GMsg::kDocumentOpened, nullptr);
    // At 3.0 the flag is derived afresh: a column with a match tag may not be deleted, one without
    // may, whatever was stored.
    EXPECT_FALSE(pTagged->m_bAllowUserDelete);
    EXPECT_TRUE(pPlain->m_bAllowUserDelete);
}

TEST_F(GColumnDocumentTest, GeographicRolesComeFromNamesAndTheLastDisplayTypeWins)
{
    GColumn* pLatitude = AddColumn(L"GPS Latitude");
    GColumn* pAltitude = AddColumn(L"Altitude");
    GColumn* pSpeed = AddColumn(L"Speed");
    pSpeed->m_eGeoRole = kGeoRoleSpeed;
    pSpeed->m_eGeoDisplayType = kGeoDisplayDegreesMinutes;
    // The repair runs on this message as well, not just after a document is opened.
    m_pWorld->Message(GMsg::kNewDefaultExperimentMade, nullptr);
    EXPECT_EQ(pLatitude->m_eGeoRole, kGeoRoleLatitude);
    EXPECT_EQ(pAltitude->m_eGeoRole, kGeoRoleNone) << "a manual column is no altitude";
    // The shared display type follows the column that already had a role and a display of its own;
    // the column recognised by its name does not override it.
    EXPECT_EQ(GGeoDataUtils::s_eGeoDisplay, kGeoDisplayDegreesMinutes);
}

TEST_F(GColumnDocumentTest, MotionDetectorsShareTheLiveReadoutPreference)
{
    GColumn* pColumn = AddColumn(L"Position");
    ZIDIBrain* pManager = DevUZABrain(true);
    auto* pSensor = new ZIDISensor();
    // This ID name makes the sensor a motion detector, and thereby puts its column under the
    // shared preference.
    pSensor->m_SensorRecord.IDName = L"MD";
    pSensor->m_pParent = pManager;
    pManager->InsertObject(pSensor, 0, false);
    // Links the sensor to the column. Without this the column would be an ordinary one with its
    // own switch.
    pSensor->SetSensorColumnIDs({pColumn->GetID()});
    Prefs()->m_bEnableMDLiveReadouts = false;

    // Switching the column on turns the preference on, which then holds for motion detector
    // columns in general.
    pColumn->SetShowLiveReadout(true);
    EXPECT_TRUE(Prefs()->m_bEnableMDLiveReadouts);
    // Changed behind the column's back, so its own flag and the preference now disagree.
    Prefs()->m_bEnableMDLiveReadouts = false;
    // Written as shown, and the column keeps its own flag until asked.
    EXPECT_EQ(Content(Written(*pColumn), L"ColumnShowLiveReadout"), L"0");
    // Must be checked before the call below: IsShowLiveReadout is not a plain getter here, since
    // asking it brings the column's own flag into line with the preference.
    EXPECT_TRUE(pColumn->m_bShowLiveReadout);
    EXPECT_FALSE(pColumn->IsShowLiveReadout());
    EXPECT_FALSE(pColumn->m_bShowLiveReadout);

    // The columns computed from it, however far, show none either while the preference is off; they keep
    // and write their own switch, which counts again once it is on. Others are not concerned.
    GColumn* pVelocity = CalculatedColumn(L"m/s", {pColumn});
    // Two steps away from the detector's column, so the dependence has to be followed through
    // pVelocity.
    GColumn* pAcceleration = CalculatedColumn(L"m/s\u00b2", {pVelocity});
    GColumn* pOther = CalculatedColumn(L"N", {AddColumn(L"Force")});
    for (GColumn* pCalculated : {pVelocity, pAcceleration, pOther})
        pCalculated->SetShowLiveReadout(true);
    // Switching on computed columns leaves the preference alone, unlike the detector's own column
    // above.
    EXPECT_FALSE(Prefs()->m_bEnableMDLiveReadouts);
    // Off comes first, then on: if asking while off had lowered the columns' own flags, as it does
    // for the measured column, the second pass would fail.
    for (const bool bOn : {false, true})
    {
        SCOPED_TRACE(bOn);
        Prefs()->m_bEnableMDLiveReadouts = bOn;
        for (GColumn* pComputed : {pVelocity, pAcceleration})
        {
            EXPECT_EQ(pComputed->IsShowLiveReadout(), bOn);
            EXPECT_TRUE(pComputed->m_bShowLiveReadout);
            EXPECT_EQ(Content(Written(*pComputed), L"ColumnShowLiveReadout"), L"1");
        }
        EXPECT_TRUE(pOther->IsShowLiveReadout());
    }
}
} // namespace

namespace
{
TEST_F(GColumnDocumentTest, WritingCellsAdvancesTheSaveMonitorAndReadingThemAsksTheSourceToRecompute)
{
    GDataSet* pSet = AddDataSet(L"Run");
    ColumnOf({1, 2, 3}, pSet);
    GColumn* pInput = ColumnOf({4, 5}, pSet);
    CalculatedColumn(L"m", {pInput})->AddValueCell(1);
    GProgressMonitor monitor(false);
    // Starts from 10 to show that writing adds to the progress instead of setting it. The columns
    // with 3 and 2 cells bring it to 15.
    monitor.SetMonitorProgress(10);
    Document()->m_pProgressMonitor = &monitor;
    WrittenData(GDocument::kSaveContextSave, true);
    // The monitor is a local, so the document must not keep its address beyond this test.
    Document()->m_pProgressMonitor = nullptr;
    EXPECT_EQ(monitor.GetMonitorProgress(), 15u) << "the calculated column's cells stay out";

    // Stands in as the data source by its ID and counts the messages it receives.
    MessageCounter source;
    // Building the columns above may have left messages waiting; they must not be delivered along
    // with the one expected here.
    GMessenger::ClearPendingMessages();
    ReadColumn(L"<DataObjectDataSource>" + std::to_wstring(source.GetID()) +
               L"</DataObjectDataSource>\n<ColumnCells>\n1\n</ColumnCells>");
    EXPECT_EQ(source.Count(GMsg::kRecomputeAfterReading), 0u) << "posted, not sent";
    // The source hears of the reading only now, when waiting messages are handed out, so it does
    // not recompute in the middle of a read.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(source.Count(GMsg::kRecomputeAfterReading), 1u);
}
} // namespace

namespace
{
TEST_F(GColumnDocumentTest, DamagedValuesAreTracedAndReadingGoesOn)
{
    struct SCase
    {
        const wchar_t* m_pInner;
        const wchar_t* m_pTrace;
    };
    // "1 2" counts as damaged although it begins with a number, so it and "@@@" make 2. They share
    // one trace that gives their number, instead of one trace per line. The other two cases trace
    // the value they refused.
    for (const SCase& c :
         {SCase{L"<ColumnCells>\n@@@\n1 2\n8\n</ColumnCells>", L"2 cell lines that are not numbers"},
          SCase{L"<ColumnPPSize>-1</ColumnPPSize>", L"Point-marker size out of range: -1"},
          SCase{L"<ColumnDataType>-3</ColumnDataType>", L"Unknown column data type -3"}})
    {
        // Made anew for each case, so the count of 1 cannot include traces from an earlier one.
        StTraceCapture trace;
        GColumn* pRead = ReadColumn(std::wstring(c.m_pInner) + L"\n<ColumnProtected>1</ColumnProtected>");
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(trace.Count(c.m_pTrace), 1u) << c.m_pTrace;
        EXPECT_TRUE(pRead->m_bProtected) << "the tags after the damage are read";
    }
}
} // namespace

namespace
{
TEST_F(GColumnDocumentTest, WritingASensorColumnWritesItsSensorsUnitsWithoutTakingThem)
{
    GColumn* pColumn = AddColumn(L"Force");
    pColumn->SetUnits(L"N");
    MessageCounter source;
    ZIDIBrain* pManager = DevUZABrain(true);
    auto* pSensor = new ZIDISensor();
    pSensor->m_pParent = pManager;
    pManager->InsertObject(pSensor, 0, false);
    pSensor->SetSensorColumnIDs({pColumn->GetID()});
    // Sensor and column are given the same source. Together with the column list and the input
    // flag below, this makes the column one that the sensor feeds.
    pSensor->m_nSourceID = source.GetID();
    pColumn->m_nDataSourceID = source.GetID();
    pColumn->m_bSensorInputColumn = true;

    // The document gets the units the sensor shows at that moment. Writing must not change the
    // column, so its own units are still "N" afterwards.
    EXPECT_EQ(Content(Written(*pColumn), L"ColumnUnits"), pSensor->GetDisplayedUnits());
    EXPECT_EQ(pColumn->m_sUnits, L"N");
    // The counter ends with this test body, so the column is detached from it before teardown.
    pColumn->m_nDataSourceID = 0;
}
} // namespace
