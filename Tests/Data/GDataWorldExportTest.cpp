/*
 * Tests the forms in which the data world writes its data sets: tabbed text, CSV, a GIS table, CSV
 * rows wrapped as script strings, and text on the clipboard. The fixture builds one data set whose
 * three columns differ in length and hold a gap, an empty text and struck cells, so one table
 * shows how each form treats them. Most tests write into a wide string stream and compare the
 * exact characters or read the records back. The decimal separator is shared state that some tests
 * switch, and it decides the CSV separator, so the fixture resets it after each test.
 */
#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Data/DataCommandsTestSupport.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Support/CSVRecords.h"
#include "Support/StTraceCapture.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>

namespace
{
// A stream buffer that takes a given number of characters and then refuses every further one.
class FailingAfter : public std::wstreambuf
{
public:
    explicit FailingAfter(std::size_t nTaken) : m_nLeft(nTaken) {}

protected:
    // The buffer sets up no put area, so each character written arrives here. Once the count is
    // used up, returning end of file makes the stream record a failure.
    int_type overflow(int_type c) override
    {
        // Called with end of file there is no character to store, and any other value than end of
        // file reports success.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (m_nLeft == 0)
            return traits_type::eof();
        --m_nLeft;
        m_sTaken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t m_nLeft;

public:
    std::wstring m_sTaken;
};

class GDataWorldExportTest : public DataCommandsTest
{
protected:
    void SetUp() override
    {
        // The base class has to be set up first, since the data sets are created in its world.
        DataCommandsTest::SetUp();
        m_pRun = DataSetWith(L"Run", {});
        m_pX = m_pRun->AddNewColumn(L"X", L"x", L"m", false, true);
        m_pY = m_pRun->AddNewColumn(L"Y", L"y", L"", false, true);
        m_pNote = m_pRun->AddNewColumn(L"Note", L"n", L"", false, true);
        // The lengths differ on purpose: X has 3 cells, Y has 5 and Note has 4. A table therefore
        // has 5 rows, with X missing from the last two.
        Fill(m_pX, {1, 12.345e-6, 1234567.5});
        Fill(m_pY, {1.0 / 3.0, kNaN, 7, 8, 9});
        // The struck 7 lies in the third row. Text and web page exports keep it, while CSV leaves
        // it out and GIS writes its filler.
        m_pY->SetCellState(2, kCellStateStruck);
        for (const wchar_t* pText : {L"a,b", L"say \"hi\"", L"", L"x,y"})
            m_pNote->AddTextCell(pText);
        // The struck text in the fourth row is kept by each of the forms, unlike a struck number.
        m_pNote->SetCellState(3, kCellStateStruck);
    }
    void TearDown() override
    {
        // Undoes a switch to the decimal comma, which would otherwise carry over into later tests.
        UseClassicDecimalSeparator();
        DataCommandsTest::TearDown();
    }
    std::vector<uint64_t> Columns() const { return {m_pX->GetID(), m_pY->GetID(), m_pNote->GetID()}; }
    std::vector<uint64_t> Sets() const { return {m_pRun->GetID()}; }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GColumn* m_pNote = nullptr;
};

TEST_F(GDataWorldExportTest, EachFormWritesTheCellsByItsOwnRules)
{
    std::wostringstream text;
    const std::vector<uint64_t> vColumns = Columns();
    ASSERT_TRUE(m_pWorld->WriteTextExport(&text, &vColumns));
    // Three header rows give names, short names and units, followed by an empty line. The gap in Y
    // is written as NaN. An empty text and a cell past the end of its column both become a single
    // space, so the last row is a space, 9 and a space.
    EXPECT_EQ(text.str(), L"X\tY\tNote\r\n"
                          L"x\ty\tn\r\n"
                          L"m\t\t\r\n"
                          L"\r\n"
                          L"1\t0.333333333333\ta,b\r\n"
                          L"1.2345E-05\tNaN\tsay \"hi\"\r\n"
                          L"1234567.5\t7\t \r\n"
                          L" \t8\tx,y\r\n"
                          L" \t9\t \r\n");

    // Texts are quoted whatever their state, numbers never; the header's quotes are doubled.
    m_pX->m_sUnits = L"in\"";
    std::wostringstream csv;
    const std::vector<uint64_t> vSets = Sets();
    ASSERT_TRUE(m_pWorld->CSVExportDataSets(&csv, &vSets));
    // The header joins data set, column and units. The gap, the struck 7, the empty text and the
    // cells past a column's end all become empty fields, so the last row is just 9 between two
    // commas.
    EXPECT_EQ(csv.str(), L"\"Run: X (in\"\")\",\"Run: Y\",\"Run: Note\"\r\n"
                         L"1,0.333333333333,\"a,b\"\r\n"
                         L"1.2345E-05,,\"say \"\"hi\"\"\"\r\n"
                         L"1234567.5,,\r\n"
                         L",8,\"x,y\"\r\n"
                         L",9,\r\n");

    std::wostringstream gis;
    ASSERT_TRUE(m_pWorld->GISExportDataSets(&gis, &vSets));
    // Numbers in the columns' own formats (automatic places here).
    EXPECT_EQ(gis.str(), L"X\tY\tNote\r\n"
                         L"1\t0.333333333\ta,b\r\n"
                         L"0.000012345\t-999\tsay \"hi\"\r\n"
                         L"1234567.5\t-999\t-999\r\n"
                         L"-999\t8\tx,y\r\n"
                         L"-999\t9\t-999\r\n");
}

TEST_F(GDataWorldExportTest, AFieldWhoseTextWouldEndItIsQuotedWhateverMadeTheText)
{
    struct SCase
    {
        const wchar_t* m_pFormat;
        bool m_bCommaDecimal;
        bool m_bQuoted;
    };
    // Dates in the column's own format; the separator is a semicolon where the decimal point is a comma.
    const SCase cases[] = {
        {L"Mmm DD, YY", false, true}, // the separator inside
        {L"DD.MM.YY", false, false},  // nothing that ends a field
        {L"Mmm DD, YY", true, false}, // a comma is no separator here
        {L"DD;MM;YY", true, true},    // but a semicolon is
        {L"DD\"MM\"YY", false, true}, // double quotes, doubled inside
    };
    for (const SCase& c : cases)
    {
        const std::string sWhat = GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pFormat) +
                                  (c.m_bCommaDecimal ? " with a decimal comma" : "");
        // Set in both directions, because the setting of the previous case is still in force.
        if (c.m_bCommaDecimal)
            UseCommaDecimalSeparator();
        else
            UseClassicDecimalSeparator();
        GDataSet* pSet = DataSetWith(L"Dates", {L"Day", L"Count"});
        GColumn* pDay = pSet->GetColumnByIndex(0);
        pDay->SetUnits(L"s");
        pDay->m_nStartTime = 1630886400;
        pDay->m_sTimeOfDayFormat = c.m_pFormat;
        pDay->SetDataType(kColumnDataTypeDate);
        // With seconds as units the two cells lie 86400 s, one day, apart, so the rows hold two
        // different dates.
        Fill(pDay, {0, 86400});
        Fill(pSet->GetColumnByIndex(1), {3, 4});
        const std::vector<uint64_t> vSets{pSet->GetID()};
        const wchar_t cSeparator = c.m_bCommaDecimal ? L';' : L',';
        // The date as the column itself formats it, before any quoting. It serves as the expected
        // value, so the test does not depend on how the date is spelled out.
        const std::wstring sDay = pDay->GetNumericTextForCSVExport(0);
        ASSERT_FALSE(sDay.empty()) << sWhat;

        std::wostringstream csv;
        ASSERT_TRUE(m_pWorld->CSVExportDataSets(&csv, &vSets));
        const auto records = ReadCSVRecords(csv.str(), cSeparator);
        ASSERT_TRUE(records) << sWhat << ": " << GTextUtils::ConvertUTF16WideStringToUTF8String(csv.str());
        // One header record and two rows.
        ASSERT_EQ(records->size(), 3u) << sWhat;
        // A separator inside a date that was left unquoted would split it and give a third field.
        for (const auto& vRecord : *records)
            EXPECT_EQ(vRecord.size(), 2u) << sWhat;
        EXPECT_EQ((*records)[1][0], sDay) << sWhat;
        EXPECT_EQ((*records)[1][1], L"3") << sWhat << ": a number stays bare";
        // Written as the field begins in both CSV forms: bare, or quoted with inner quotes doubled.
        std::wstring sField = sDay;
        if (c.m_bQuoted)
        {
            sField = L"\"";
            // For example, a text of 1"2 becomes "1""2".
            for (const wchar_t ch : sDay)
                sField += ch == L'"' ? L"\"\"" : std::wstring(1, ch);
            sField += L'"';
        }
        // Skips the header: the first line end closes it, since no name here contains a line
        // break, and the row starts two characters later.
        const std::wstring sRow = csv.str().substr(csv.str().find(L"\r\n") + 2);
        // One character more than the field is compared, so the separator has to follow at once.
        EXPECT_EQ(sRow.substr(0, sField.size() + 1), sField + cSeparator) << sWhat;
        std::wostringstream page;
        // The three texts are what each row starts with, what ends a row, and what ends the last
        // one.
        ASSERT_TRUE(m_pWorld->CSVExportDataSetsWithExtraFormatting(&page, L"'", L"\\n' +", L"\\n';", &vSets));
        const std::wstring sPageRow = page.str().substr(page.str().find(L"\r\n") + 2);
        // Two characters more than the field: the script quote before it and the separator after
        // it.
        EXPECT_EQ(sPageRow.substr(0, sField.size() + 2), L"'" + sField + cSeparator) << sWhat;
        GStdObject::DeleteObject(m_pWorld, pSet->GetID());
    }
}

// Each header field reads back as the column's whole full name with units, whatever it holds: separators,
// line breaks and double quotes in the data set's name, the column's name or the units. A column's name
// itself never holds a double quote: naming a column removes them, since equations quote column names.
TEST_F(GDataWorldExportTest, EveryHeaderNameReadsBackWhole)
{
    struct SCase
    {
        const wchar_t* m_pSet;
        const wchar_t* m_pColumn;
        const wchar_t* m_pUnits;
        const wchar_t* m_pHeader;
    };
    const SCase cases[] = {
        {L"Lab \"A\", 2", L"Temp", L"", L"Lab \"A\", 2: Temp"},
        {L"Run", L"Temp, inner", L"\"C\"", L"Run: Temp, inner (\"C\")"},
        {L"Run", L"first\r\nsecond\nthird", L"", L"Run: first\r\nsecond\nthird"},
        {L"Run", L"Temp, \"inner\"", L"", L"Run: Temp, inner"},
    };
    for (const SCase& c : cases)
    {
        const std::string sWhat = GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pHeader);
        GDataSet* pSet = DataSetWith(L"Names", {L"Column"});
        pSet->SetName(c.m_pSet);
        GColumn* pColumn = pSet->GetColumnByIndex(0);
        pColumn->SetName(c.m_pColumn, false);
        pColumn->SetUnits(c.m_pUnits);
        Fill(pColumn, {1});
        const std::vector<uint64_t> vSets{pSet->GetID()};
        std::wostringstream csv;
        ASSERT_TRUE(m_pWorld->CSVExportDataSets(&csv, &vSets));
        // Read back as records because a quoted field may span lines. In the third case the header
        // takes three lines of output, yet it must count as one record with one field.
        const auto records = ReadCSVRecords(csv.str(), L',');
        ASSERT_TRUE(records) << sWhat << ": " << GTextUtils::ConvertUTF16WideStringToUTF8String(csv.str());
        ASSERT_EQ(records->size(), 2u) << sWhat;
        EXPECT_EQ((*records)[0], std::vector<std::wstring>{c.m_pHeader}) << sWhat;
        EXPECT_EQ((*records)[1], std::vector<std::wstring>{L"1"}) << sWhat;
        GStdObject::DeleteObject(m_pWorld, pSet->GetID());
    }
}

TEST_F(GDataWorldExportTest, AnExportMessageWithoutAStreamWritesNothingAndSaysSo)
{
    for (GMsg::EMessage eMessage : {GMsg::kExportText, GMsg::kExportGIS, GMsg::kExportCSV})
    {
        // Made anew for each message, so the count of one belongs to that message alone.
        StTraceCapture traces;
        EXPECT_EQ(m_pWorld->Message(eMessage, nullptr), -1) << eMessage;
        EXPECT_EQ(traces.Count(L"without a stream"), 1u) << eMessage;
    }
}

TEST_F(GDataWorldExportTest, TextExportBlocksCarryTheirHeaderAndADocumentStreamItsMark)
{
    GDataSet* pSecond = DataSetWith(L"Second", {L"T"});
    Fill(pSecond->GetColumnByIndex(0), {2});
    // Adds no block of its own to the text, as the line count below shows.
    DataSetWith(L"Without columns", {});
    std::wostringstream text;
    ASSERT_TRUE(m_pWorld->TextExportDataSets(&text, nullptr));
    std::vector<std::wstring> vLines;
    std::wistringstream lines(text.str());
    // Splitting at the line feed leaves the carriage return at the end of each line, which is why
    // the expected lines carry it.
    for (std::wstring sLine; std::getline(lines, sLine, L'\n');)
        vLines.push_back(sLine);
    // Each block has a format line, a second line, the data set's name, three header rows, an
    // empty line and its cells. That makes 7 + 5 = 12 lines for Run and 7 + 1 = 8 for Second,
    // whose block starts at index 12 and whose only cell is at index 19.
    ASSERT_EQ(vLines.size(), 12u + 8u);
    EXPECT_EQ(vLines[0], Text(L"IDSX_QUORBEL_FORMAT2") + L"\r");
    // The second line of a block ends with a space and the decimal separator in use.
    EXPECT_EQ(vLines[1].substr(vLines[1].size() - 3), L" .\r");
    EXPECT_EQ(vLines[2], L"Run\r");
    EXPECT_EQ(vLines[3], L"X\tY\tNote\r");
    EXPECT_EQ(vLines[12], vLines[0]);
    EXPECT_EQ(vLines[14], L"Second\r");
    EXPECT_EQ(vLines[19], L"2\r");

    // The file begins with the UTF-8 mark; a string stream never gets one.
    EXPECT_NE(text.str().front(), L'\uFEFF');
    const std::string sPath = TempFile("export.txt");
    {
        GQBXStream file;
        ASSERT_TRUE(file.rdbuf()->open(sPath.c_str(), std::ios_base::out));
        const std::vector<uint64_t> vSets = Sets();
        ASSERT_TRUE(m_pWorld->TextExportDataSets(&file, &vSets));
        // Closed and checked before the file is read again, so that buffered output has reached
        // it.
        ASSERT_EQ(file.rdbuf()->close(), 0);
    }
    // Binary mode keeps the bytes as they were written, the mark included.
    std::ifstream in(sPath, std::ios::binary);
    const std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(sBytes.size(), 3u);
    EXPECT_EQ(sBytes.substr(0, 3), "\xEF\xBB\xBF");
    // The mark takes the first three bytes, so the text itself starts at offset 3.
    EXPECT_EQ(sBytes.substr(3, 19), "Tallyscope Format 2");
}

TEST_F(GDataWorldExportTest, CommaLocaleSeparatesWithSemicolons)
{
    UseCommaDecimalSeparator();
    GDataSet* pSet = DataSetWith(L"Comma", {L"A", L"B"});
    Fill(pSet->GetColumnByIndex(0), {1.5});
    Fill(pSet->GetColumnByIndex(1), {2});
    const std::vector<uint64_t> vSets{pSet->GetID()};
    std::wostringstream csv;
    ASSERT_TRUE(m_pWorld->CSVExportDataSets(&csv, &vSets));
    // With a comma inside 1,5 the fields need another separator, in the header as well as in the
    // rows.
    EXPECT_EQ(csv.str(), L"\"Comma: A\";\"Comma: B\"\r\n1,5;2\r\n");
    std::wostringstream text;
    ASSERT_TRUE(m_pWorld->TextExportDataSets(&text, &vSets));
    const std::wstring sText = text.str();
    // The inner search finds the end of the first line, and adding 2 steps over it to the second
    // line. The outer search then finds where that one ends, and the two characters before it are
    // a space and the decimal comma.
    const std::size_t nSecondLineEnd = sText.find(L"\r\n", sText.find(L"\r\n") + 2);
    EXPECT_EQ(sText.substr(nSecondLineEnd - 2, 2), L" ,");
}

TEST_F(GDataWorldExportTest, WhichDataSetsEachTableTakes)
{
    struct SCase
    {
        const char* m_pWhat;
        // Changes the otherwise plain data set just before it is exported.
        std::function<void(GDataSet&)> m_Make;
        bool m_bInCSV;
        bool m_bInGIS;
    };
    const SCase cases[] = {
        {"plain", [](GDataSet&) {}, true, true},
        {"histogram", [](GDataSet& set) { set.m_bHistogram = true; }, true, false},
        {"FFT", [](GDataSet& set) { set.m_bFFT = true; }, true, false},
        {"prediction", [](GDataSet& set) { set.m_bPrediction = true; }, true, false},
        {"hidden by the user", [](GDataSet& set) { set.SetVisible(false); }, false, false},
        {"not in the browser", [](GDataSet& set) { set.m_bShownInDataBrowser = false; }, false, false},
    };
    for (const SCase& c : cases)
    {
        GDataSet* pSet = DataSetWith(L"Other", {L"Q"});
        Fill(pSet->GetColumnByIndex(0), {4});
        c.m_Make(*pSet);
        std::wostringstream csv, gis, text;
        // With no list given the world itself chooses the data sets, and that choice is what the
        // flags of each case describe. An explicit list is not tried here.
        m_pWorld->CSVExportDataSets(&csv, nullptr);
        m_pWorld->GISExportDataSets(&gis, nullptr);
        m_pWorld->TextExportDataSets(&text, nullptr);
        EXPECT_EQ(csv.str().find(L"Other: Q") != std::wstring::npos, c.m_bInCSV) << c.m_pWhat;
        // The data set has a single column, so its header is the name followed directly by the
        // line end.
        EXPECT_EQ(gis.str().find(L"Q\r\n") != std::wstring::npos, c.m_bInGIS) << c.m_pWhat;
        // Expected without a flag: the text export takes the data set in each of the cases, hidden
        // ones included.
        EXPECT_NE(text.str().find(L"\r\nOther\r\n"), std::wstring::npos) << c.m_pWhat;
        // The next case uses the same name, so a data set left behind would satisfy its searches.
        GStdObject::DeleteObject(m_pWorld, pSet->GetID());
    }
}

TEST_F(GDataWorldExportTest, GISWritesPositionsInDecimalDegreesAndGivesTheColumnsBackTheirDisplay)
{
    GDataSet* pSet = DataSetWith(L"Track", {L"Lat"});
    GColumn* pLatitude = pSet->GetColumnByIndex(0);
    pLatitude->SetupColumnForGeoPositionalData(kGeoRoleLatitude, kGeoDisplayDegreesMinutes);
    Fill(pLatitude, {45.5});
    // This display setting is shared by the whole application, so it is saved here and put back at
    // the end.
    const EGeoDataDisplayType eApplication = GGeoDataUtils::s_eGeoDisplay;
    // Both the column and the application now show degrees and minutes, so decimal degrees can
    // only come from the export itself.
    GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDegreesMinutes;
    const std::vector<uint64_t> vSets{pSet->GetID()};
    std::wostringstream gis;
    ASSERT_TRUE(m_pWorld->GISExportDataSets(&gis, &vSets));
    const std::wstring sRow = gis.str().substr(gis.str().find(L"\r\n") + 2);
    EXPECT_EQ(sRow.substr(0, 4), L"45.5") << std::wstring(sRow);
    // The export may switch the column's display while it writes, but must leave it as it was.
    EXPECT_EQ(pLatitude->m_eGeoDisplayType, kGeoDisplayDegreesMinutes);
    GGeoDataUtils::s_eGeoDisplay = eApplication;
}

TEST_F(GDataWorldExportTest, WebPageRowsKeepEveryFieldInsideItsScriptString)
{
    // Holds the characters that could end or break a script string: a single quote, a closing
    // script tag, a backslash and the line separator U+2028.
    m_pNote->SetCellText(0, L"it's </script><b>\\ \u2028");
    const std::vector<uint64_t> vSets = Sets();
    std::wostringstream page;
    ASSERT_TRUE(m_pWorld->CSVExportDataSetsWithExtraFormatting(&page, L"'", L"\\n' +", L"\\n';", &vSets));
    std::vector<std::wstring> vLines;
    std::wistringstream lines(page.str());
    for (std::wstring sLine; std::getline(lines, sLine, L'\n');)
        vLines.push_back(sLine);
    // The header and five rows, one for each cell of the longest column.
    ASSERT_EQ(vLines.size(), 6u);
    EXPECT_EQ(vLines[0], L"'\"Run: X (m)\",\"Run: Y\",\"Run: Note\"\\n' +\r");
    // The single quote and the backslash each get a backslash, the less-than sign becomes \x3C so
    // that no closing tag appears in the page, and the line separator is written as its escape.
    // The CSV quotes around the field stay as they are.
    EXPECT_EQ(vLines[1], L"'1,0.333333333333,\"it\\'s \\x3C/script>\\x3Cb>\\\\ \\u2028\"\\n' +\r");
    // Struck values keep their number here; struck texts are quoted as well.
    EXPECT_EQ(vLines[3], L"'1234567.5,7,\\n' +\r");
    EXPECT_EQ(vLines[4], L"',8,\"x,y\"\\n' +\r");
    // Only the last row ends the script statement with a semicolon; the rows before it end with a
    // plus that joins the next string.
    EXPECT_EQ(vLines[5], L"',9,\\n';\r");
}

TEST_F(GDataWorldExportTest, AStreamThatFailsMidwayIsReported)
{
    const std::vector<uint64_t> vSets = Sets();
    // Each limit is shorter than the text export, so the first export below uses it up and stops
    // partway, or at once for 0.
    for (const std::size_t nTaken : {std::size_t(0), std::size_t(10), std::size_t(40)})
    {
        FailingAfter buffer(nTaken);
        std::wiostream out(&buffer);
        EXPECT_FALSE(m_pWorld->TextExportDataSets(&out, &vSets)) << nTaken;
        // Clearing resets the stream's state but not the buffer's count. With the count used up,
        // each later export fails at its first character.
        out.clear();
        EXPECT_FALSE(m_pWorld->CSVExportDataSets(&out, &vSets)) << nTaken;
        out.clear();
        EXPECT_FALSE(m_pWorld->GISExportDataSets(&out, &vSets)) << nTaken;
        out.clear();
        for (GMsg::EMessage eMessage : {GMsg::kExportText, GMsg::kExportGIS, GMsg::kExportCSV})
        {
            out.clear();
            // The message has to pass the failure on as -1, the same answer as for a stream that
            // is not there.
            EXPECT_EQ(m_pWorld->Message(eMessage, &out), -1) << nTaken << " " << eMessage;
        }
    }
    // The counterpart: a stream that takes everything gives 0 and holds the table from its first
    // field on.
    std::wstringstream whole;
    EXPECT_EQ(m_pWorld->Message(GMsg::kExportCSV, &whole), 0);
    EXPECT_EQ(whole.str().substr(0, 13), L"\"Run: X (m)\",");
}

TEST_F(GDataWorldExportTest, CopiedObjectsGoToTheClipboardAsTextBesideItsMarkup)
{
    // Replaces whatever the clipboard held, so the text found below must come from the export.
    GPasteboard::SetOnly(GDataWorld::kPasteboardType_DataObjectsMarkup, L"<markup/>");
    // A column with its own data set is written once; a loose column in a data set of copies.
    const std::vector<uint64_t> vWithSet{m_pRun->GetID(), m_pX->GetID()};
    ASSERT_EQ(m_pWorld->DataObjectsToTextExport(&vWithSet), 0);
    cppstring sText;
    ASSERT_TRUE(GPasteboard::Get(GPasteboard::ksPlainTextType, &sText));
    // The first and last places found are the same, so the format line is not repeated and the
    // column got no second block.
    EXPECT_EQ(sText.find(Text(L"IDSX_QUORBEL_FORMAT2")), sText.rfind(Text(L"IDSX_QUORBEL_FORMAT2")));
    EXPECT_TRUE(GDataWorld::OSDataObjectsAvailableInClipboard());

    // Counted before the copies are made. The same number afterwards shows that the temporary data
    // set and its columns are gone.
    const std::size_t nObjects = GStdObject::m_idToPointerMap.size();
    const std::vector<uint64_t> vLoose{m_pY->GetID()};
    ASSERT_EQ(m_pWorld->DataObjectsToTextExport(&vLoose), 0);
    ASSERT_TRUE(GPasteboard::Get(GPasteboard::ksPlainTextType, &sText));
    // The data set of copies has the constructor's empty name; other programs get this machine's line ends.
    EXPECT_NE(sText.find(L" .\n\nY\ny\n"), std::wstring::npos) << std::wstring(sText);
    EXPECT_EQ(GStdObject::m_idToPointerMap.size(), nObjects);
    EXPECT_EQ(Brain()->GetTemporaryObjects()->GetNumChildren(), 0u);
    EXPECT_EQ(m_pWorld->DataObjectsToTextExport(nullptr), -1);
}
} // namespace
