/*
 * Runs whole imports, from a file's bytes to the data sets, alerts, undo labels and dirty flag
 * they leave behind. A table of small files covers encodings, line ends and refusals; separate
 * tests cover exact numbers, a long file, the file panel, a failure part way and a round trip
 * through the program's own export. The table's cases run on one document, so each success clears
 * the data sets and the dirty flag before the next case. An import returns 0 on success and -1 on
 * failure, and a failed one must leave the document as it found it.
 */
#include "FileFormat/TextImport/TextImportTestSupport.h"

#include "App/Services/GPreferences.h"
#include "Base/GQBXStream.h"
#include "FileFormat/FileExtensions.h"
#include "Platform/Responder/GPanelResponder.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
using Table = std::vector<std::vector<std::wstring>>;

// A non-null m_pAlertKey makes the row a failure: the loop then checks the alert and the unchanged
// document, and the name, columns and cells of the row go unread.
struct SFileCase
{
    const char* m_pName;
    std::string m_sBytes;
    GMsg::EMessage m_eMessage;
    // The data set and its columns, or the alert that explains why nothing was imported.
    const wchar_t* m_pDataSetName;
    std::vector<cppstring> m_vColumnNames;
    Table m_Cells;
    const wchar_t* m_pAlertKey;
};

// The program's own text export of one data set, as its writer lays it out: the key line, the document
// and the decimal point, the data set, names, short names and units, an empty line, then the rows with
// an empty cell as one blank.
std::string OwnExport(const std::string& sSetName, const std::string& sWord)
{
    // Both arguments go in as raw bytes, so the caller picks the encoding: E9 for an accented e in
    // Windows-1252, C3 A9 in UTF-8. The result has three columns and two rows, with no unit for
    // the middle column. It begins with the key line and ends with a line end, so two results can
    // be joined into one file of two data sets.
    return "Tallyscope Format 2\r\nrun.vavu 12/19/26 10:00 .\r\n" + sSetName +
           "\r\nTime\tName\tX\r\nt\tN\tx\r\ns\t\tm\r\n\r\n0\t" + sWord + "\t1.2345E-05\r\n1\t \t2\r\n";
}

std::string Gzipped(const std::string& sText)
{
    z_stream stream = {};
    // The 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings just made, so it is asked for after deflateInit2. A buffer
    // of that size lets the single deflate call with Z_FINISH complete without a loop.
    std::string sPacked(deflateBound(&stream, static_cast<uLong>(sText.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sText.data()));
    stream.avail_in = static_cast<uInt>(sText.size());
    stream.next_out = reinterpret_cast<Bytef*>(sPacked.data());
    stream.avail_out = static_cast<uInt>(sPacked.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused rest of the buffer, which would otherwise follow the gzip data as zero
    // bytes.
    sPacked.resize(stream.total_out);
    deflateEnd(&stream);
    return sPacked;
}

// Throws as the second data set is announced, as running out of memory there would.
class GFailingListener : public GStdObject
{
public:
    GFailingListener() : GStdObject(kStdObjectTypeDataColumn, nullptr) { ++m_nBroadcastEnabled; }
    int64_t Message(GMsg::EMessage eMessage, void*) override
    {
        // The && raises the count for this message and no other. The first data set brings it to 1
        // and passes, the second brings it to 2 and throws, so the failure comes when one data set
        // is already in the document. Later messages find a count above 2 and pass again.
        if (eMessage == GMsg::kNewDataObjectsAdded && ++m_nAdded == 2)
            throw std::bad_alloc();
        return 0;
    }
    int m_nAdded = 0;
};

class GTextImportSourceFilesTest : public TextImportTest
{
protected:
    // Nothing of a failed import is left behind.
    void ExpectUnchanged(const std::vector<uint64_t>& vSetsBefore)
    {
        // Compares with a document that was clean, had no undo labels and had no children in its
        // source server before the import. A test that starts with an undo step of its own has to
        // compare piece by piece instead.
        EXPECT_EQ(m_pWorld->GetDataSetIDs(), vSetsBefore);
        EXPECT_FALSE(Brain()->m_pDocument->m_bDirty);
        EXPECT_TRUE(UndoLabels().empty());
        EXPECT_EQ(Brain()->m_pSourceServer->GetNumChildren(), 0u);
    }
};
} // namespace

TEST_F(GTextImportSourceFilesTest, RealFilesImportOrSayWhyNot)
{
    // The UTF-16 form of "1,2" and a line feed, low byte first, behind its byte order mark. An
    // octal escape ends after three digits, so \0002 is a NUL followed by the digit 2. The
    // explicit lengths keep the NULs, at which a string made from a bare literal would stop.
    const std::string sUTF16 = std::string("\xFF\xFE", 2) + std::string("1\0,\0002\0\n\0", 8);
    std::string sBinary;
    for (int i = 0; i < 256; ++i)
        sBinary.push_back(static_cast<char>(i));
    const std::string sHugeText(1 << 20, 'w');
    // Some rows work as pairs. An empty CSV file still makes a data set, one without columns,
    // while an empty text file is refused. The extension is compared by case: upper.RUD is read as
    // text, old.rud with the same bytes gets an alert. The two own exports differ in their bytes
    // and must give the same names and cells.
    const std::vector<SFileCase> cases = {
        // Text files are Windows-1252, whose curly quotes the transfer straightens; a mark selects UTF-8.
        {"own.txt",
         OwnExport("Caf\xE9", "\x93word\x94"),
         GMsg::kImportTextFile,
         L"Caf\u00E9",
         {L"Time", L"Name", L"X"},
         {{L"0", L"1"}, {L"\"word\"", L"\"\""}, {L"1.2345e-05", L"2"}},
         nullptr},
        {"own8.txt",
         "\xEF\xBB\xBF" + OwnExport("Caf\xC3\xA9", "\xE2\x80\x9Cword\xE2\x80\x9D"),
         GMsg::kImportTextFile,
         L"Caf\u00E9",
         {L"Time", L"Name", L"X"},
         {{L"0", L"1"}, {L"\"word\"", L"\"\""}, {L"1.2345e-05", L"2"}},
         nullptr},
        // CSV files are UTF-8, with or without the mark; bytes that are no UTF-8 read as U+FFFD.
        {"u.csv",
         "Name,Value\n\"\xC3\xA9t\xC3\xA9\",1.5\n",
         GMsg::kImportCSVFile,
         L"u",
         {L"Name", L"Value"},
         {{L"\"\u00E9t\u00E9\""}, {L"1.5"}},
         nullptr},
        {"m.csv",
         "\xEF\xBB\xBFName,Value\r\n\"a\",2\r\n",
         GMsg::kImportCSVFile,
         L"m",
         {L"Name", L"Value"},
         {{L"\"a\""}, {L"2"}},
         nullptr},
        {"bad.csv",
         "A,B\n\"x\xFFy\",2\n",
         GMsg::kImportCSVFile,
         L"bad",
         {L"A", L"B"},
         {{L"\"x\uFFFDy\""}, {L"2"}},
         nullptr},
        // A gzip-compressed file reads as its text.
        {"packed.csv",
         Gzipped("Name,Value\n\"Caf\xC3\xA9\",2.5\n"),
         GMsg::kImportCSVFile,
         L"packed",
         {L"Name", L"Value"},
         {{L"\"Caf\u00E9\""}, {L"2.5"}},
         nullptr},
        // A column of unquoted names keeps every name, without the blanks and CR around it; a closing
        // separator still gives an empty text (the line's appended CR).
        {"names.csv",
         "Student,Height\r\nAnn Lee,1.62\r\n  Bob ,1.80\r\nC\xC3\xA9line,\r\n,1.7\r\n",
         GMsg::kImportCSVFile,
         L"names",
         {L"Student", L"Height"},
         {{L"\"Ann Lee\"", L"\"Bob\"", L"\"C\u00E9line\"", L"-"}, {L"1.62", L"1.8", L"\"\"", L"1.7"}},
         nullptr},
        {"names.txt",
         "1\tAnn Lee\r\n2\tC\xE9line \r\n",
         GMsg::kImportTextFile,
         L"names",
         {L"Column", L"Column 2"},
         {{L"1", L"2"}, {L"\"Ann Lee\"", L"\"C\u00E9line\""}},
         nullptr},
        // Every line end, and no line end at the end.
        {"cr.txt",
         "1,2\r3,4",
         GMsg::kImportTextFile,
         L"cr",
         {L"Column", L"Column 2"},
         {{L"1", L"3"}, {L"2", L"4"}},
         nullptr},
        {"lf.txt",
         "1,2\n3,4\n",
         GMsg::kImportTextFile,
         L"lf",
         {L"Column", L"Column 2"},
         {{L"1", L"3"}, {L"2", L"4"}},
         nullptr},
        {"crlf.txt",
         "1\t2\r\n3\t4\r\n",
         GMsg::kImportTextFile,
         L"crlf",
         {L"Column", L"Column 2"},
         {{L"1", L"3"}, {L"2", L"4"}},
         nullptr},
        {"huge.csv",
         "A\n\"" + sHugeText + "\"\n",
         GMsg::kImportCSVFile,
         L"huge",
         {L"A"},
         {{L"\"" + std::wstring(sHugeText.begin(), sHugeText.end()) + L"\""}},
         nullptr},
        // A Mac export that announces more data sets and rows than it holds imports what it holds.
        {"mac.TEXT",
         "1\t9\nT\tX\ns\tm\nRun:\n2\t500\t0\n1\t2\n",
         GMsg::kImportTextFile,
         L"Run",
         {L"T", L"X"},
         {{L"1"}, {L"2"}},
         nullptr},
        {"empty.csv", "", GMsg::kImportCSVFile, L"empty", {}, {}, nullptr},
        {"upper.RUD",
         "1,2\n",
         GMsg::kImportTextFile,
         L"upper",
         {L"Column", L"Column 2"},
         {{L"1"}, {L"2"}},
         nullptr},
        // Failures say why and change nothing.
        {"empty.txt", "", GMsg::kImportTextFile, nullptr, {}, {}, L"IDSX_TEXT_IMPORT_NOTHING"},
        {"tab.txt", "\t1\n", GMsg::kImportTextFile, nullptr, {}, {}, L"IDSX_TEXT_IMPORT_NOTHING"},
        {"utf16.txt", sUTF16, GMsg::kImportTextFile, nullptr, {}, {}, L"IDSX_TEXT_IMPORT_NOT_TEXT"},
        {"binary.csv", sBinary, GMsg::kImportCSVFile, nullptr, {}, {}, L"IDSX_TEXT_IMPORT_NOT_TEXT"},
        {"old.rud", "1,2\n", GMsg::kImportTextFile, nullptr, {}, {}, L"IDSX_ERROR_IMPORTING_RUD"},
        {"win.txt",
         "[Configuration]\nDisplay: TABLE\nData\n\tA\nT\tX\n",
         GMsg::kImportTextFile,
         nullptr,
         {},
         {},
         L"IDSX_TEXT_IMPORT_NO_DATA_SETS"},
    };
    for (const SFileCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // A new recorder for each case, so the alerts compared below come from this import alone.
        StScriptedAlertRecorder alerts;
        const std::vector<uint64_t> vBefore = m_pWorld->GetDataSetIDs();
        const int64_t nResult = ImportBytes(c.m_pName, c.m_sBytes, c.m_eMessage);
        if (c.m_pAlertKey != nullptr)
        {
            EXPECT_EQ(nResult, -1);
            EXPECT_EQ(alerts.m_vTexts, std::vector<cppstring>{Text(c.m_pAlertKey)});
            ExpectUnchanged(vBefore);
            // Nothing to clean up here, since the document has just been checked to be unchanged.
            continue;
        }
        EXPECT_EQ(nResult, 0);
        EXPECT_TRUE(alerts.m_vTexts.empty());
        const std::vector<GDataSet*> vSets = DataSets();
        // Has to stop the test rather than note a failure, because the next lines index vSets[0].
        ASSERT_EQ(vSets.size(), 1u);
        EXPECT_EQ(vSets[0]->GetName(), c.m_pDataSetName);
        std::vector<cppstring> vNames;
        for (const GColumn* pColumn : ColumnsOf(*vSets[0]))
            vNames.push_back(pColumn->GetName());
        EXPECT_EQ(vNames, c.m_vColumnNames);
        EXPECT_EQ(TableOf(*vSets[0]), c.m_Cells);
        EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
        // The next case expects exactly one data set if it succeeds and a clean document if it
        // fails, so both the data set and the dirty flag of this case must go.
        m_pWorld->DestroyAllChildren();
        Brain()->m_pDocument->m_bDirty = false;
    }
}

TEST_F(GTextImportSourceFilesTest, AStockPriceExportKeepsItsDatesAsTextsAndEveryNumberExactly)
{
    struct SRow
    {
        const char* m_pLine;
        const wchar_t* m_pDate;
        // The numbers that follow the date, in file order. They are written as literals with the
        // same digits as the line, so the compiler's double serves as the expected value.
        std::vector<double> m_vValues;
    };
    // As a spreadsheet writes such an export: unquoted dates, prices to the cent, volumes, CR LF.
    const std::vector<SRow> vRows = {
        {"19-Sep-03,12.80,13.05,12.61,12.99,40217700", L"19-Sep-03", {12.80, 13.05, 12.61, 12.99, 40217700}},
        {"18-Sep-03,12.41,12.83,12.40,12.80,37781900", L"18-Sep-03", {12.41, 12.83, 12.40, 12.80, 37781900}},
        {"17-Sep-03,12.55,12.58,12.31,12.37,1234567", L"17-Sep-03", {12.55, 12.58, 12.31, 12.37, 1234567}},
        {"1-Sep-03,0.07,0.1,0.069999,0.3,0", L"1-Sep-03", {0.07, 0.1, 0.069999, 0.3, 0}},
    };
    std::string sBytes = "Date,Open,High,Low,Close,Volume\r\n";
    for (const SRow& row : vRows)
        sBytes += std::string(row.m_pLine) + "\r\n";
    EXPECT_EQ(ImportBytes("prices.csv", sBytes, GMsg::kImportCSVFile), 0);

    // at(0) throws if the import made no data set, which ends the test instead of reading past the
    // end.
    const std::vector<GColumn*> vColumns = ColumnsOf(*DataSets().at(0));
    std::vector<cppstring> vNames;
    for (const GColumn* pColumn : vColumns)
        vNames.push_back(pColumn->GetName());
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"Date", L"Open", L"High", L"Low", L"Close", L"Volume"}));
    for (std::size_t nRow = 0; nRow < vRows.size(); ++nRow)
    {
        SCOPED_TRACE(vRows[nRow].m_pLine);
        const GCell& date = vColumns[0]->GetCellVector().at(nRow);
        // A date such as 1-Sep-03 begins with a digit, yet the cell must be a text with every
        // character kept, neither the number 1 nor a date in another layout.
        EXPECT_EQ(date.GetKind(), kCellKindText);
        EXPECT_EQ(date.GetText(), vRows[nRow].m_pDate);
        for (std::size_t nValue = 0; nValue < vRows[nRow].m_vValues.size(); ++nValue)
        {
            // Column 0 holds the dates, so value n stands in column n + 1: the volume, value 4, is
            // read from column 5.
            const GCell& cell = vColumns[nValue + 1]->GetCellVector().at(nRow);
            EXPECT_TRUE(cell.IsValidNumber());
            // An exact comparison on purpose. 0.07 has no exact binary form, so a reader that
            // builds it up with rounding on the way could end one bit beside the literal and fail
            // here.
            EXPECT_EQ(cell.m_fValue, vRows[nRow].m_vValues[nValue]);
        }
    }
    // The line end after the last row must not add a row, so each column has four cells.
    for (const GColumn* pColumn : vColumns)
        EXPECT_EQ(pColumn->GetNumCells(), vRows.size());
}

TEST_F(GTextImportSourceFilesTest, AFileSeveralTimesTheReadingStepLongComesInWhole)
{
    // The text's pages go back to the system while the lines are read: none may be needed again.
    std::string sBytes = "Index;Half\r\n";
    int nRows = 0;
    // The length follows from the constant, so the text still spans several steps if the step size
    // changes.
    while (sBytes.size() < 3 * GTextImportSource::kReleaseBytes)
    {
        // Rows run 0;0, then 1;0,5, then 2;1, then 3;1,5. The semicolon in the header makes the
        // comma a decimal point, and the first column numbers the rows, so a lost, doubled or
        // shifted line shows at once.
        sBytes +=
            std::to_string(nRows) + ";" + std::to_string(nRows / 2) + (nRows % 2 != 0 ? ",5" : "") + "\r\n";
        ++nRows;
    }
    EXPECT_EQ(ImportBytes("long.csv", sBytes, GMsg::kImportCSVFile), 0);
    const std::vector<GColumn*> vColumns = ColumnsOf(*DataSets().at(0));
    ASSERT_EQ(vColumns.size(), 2u);
    // The loop below indexes both columns without a bounds check, so the counts must hold first.
    ASSERT_EQ(vColumns[0]->GetNumCells(), static_cast<std::size_t>(nRows));
    ASSERT_EQ(vColumns[1]->GetNumCells(), static_cast<std::size_t>(nRows));
    for (int i = 0; i < nRows; ++i)
    {
        const GCell& index = vColumns[0]->GetCellVector()[static_cast<std::size_t>(i)];
        const GCell& half = vColumns[1]->GetCellVector()[static_cast<std::size_t>(i)];
        // Stops at the first wrong row, as a slip early in the file would otherwise report nearly
        // every row after it. Halves are exact in binary, so != is a fair test.
        if (index.m_fValue != i || half.m_fValue != i / 2.0)
            FAIL() << "row " << i << ": " << index.m_fValue << ", " << half.m_fValue;
    }
    // One decimal place, taken from values like 0,5.
    EXPECT_EQ(vColumns[1]->GetPrecision(), 1);
}

TEST_F(GTextImportSourceFilesTest, AMissingFileSaysItCannotBeRead)
{
    StScriptedAlertRecorder alerts;
    EXPECT_EQ(ImportPath(TempPath(L"missing.txt"), GMsg::kImportTextFile), -1);
    // Here the path has no file name at all, and the answer must be the same as for a name that
    // does not exist.
    EXPECT_EQ(ImportPath(TempPath(L""), GMsg::kImportCSVFile), -1);
    // Two equal texts, one for each failed import: an attempt gives one alert, no fewer and no
    // more.
    EXPECT_EQ(alerts.m_vTexts, std::vector<cppstring>(2, Text(L"IDSX_TEXT_IMPORT_CANNOT_READ")));
    ExpectUnchanged({});
}

TEST_F(GTextImportSourceFilesTest, TheMenuCommandAsksForTheFileAndRecordsOneUndoStep)
{
    // Leaves room for more than one step, so a second label recorded by the import would show in
    // the comparison below.
    Prefs()->m_nUndoLevels = 5;
    WriteFileBytes(TempFile("pick.csv"), "A;B\n1,5;2\n");
    std::vector<SPanelRequest> vRequests;
    std::optional<cppstring> sChoice = TempPath(L"pick.csv");
    // The handler stands in for the file panel. It notes what was asked for and returns sChoice as
    // it is at that moment, so resetting sChoice later turns the same handler into a cancelled
    // panel.
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest& request)
        {
            vRequests.push_back(request);
            return sChoice;
        });
    // No path comes with the message, so the command has to ask for one.
    EXPECT_EQ(Brain()->Message(GMsg::kImportCSVFile, nullptr), 0);
    ASSERT_EQ(vRequests.size(), 1u);
    EXPECT_EQ(vRequests[0].m_sTitle, Text(L"IDSX_CHOOSE_TEXTFILE_TO_IMPORT"));
    EXPECT_EQ(vRequests[0].m_vExtensions, FileExtensions::arrayWithFileType(kFileTypeCSV));
    // The semicolon separates and the comma is the decimal point, so the row 1,5;2 gives 1.5 and 2
    // rather than three fields.
    EXPECT_EQ(TableOf(*DataSets().at(0)), (Table{{L"1.5"}, {L"2"}}));
    EXPECT_EQ(UndoLabels(), std::vector<cppstring>{Text(L"IDSX_FILEIMPORTTEXT")});

    // Cancelling the panel imports nothing and says nothing.
    StScriptedAlertRecorder alerts;
    sChoice.reset();
    EXPECT_EQ(Brain()->Message(GMsg::kImportTextFile, nullptr), -1);
    EXPECT_EQ(vRequests.back().m_vExtensions, FileExtensions::arrayWithFileType(kFileTypeText));
    // The one data set is that of the first command.
    EXPECT_EQ(DataSets().size(), 1u);
    EXPECT_TRUE(alerts.m_vTexts.empty());
    // The handler holds references to vRequests and sChoice and must not be called once they are
    // gone.
    GPanelResponder::SetPanelHandler(nullptr);
}

TEST_F(GTextImportSourceFilesTest, AFailurePartWayLeavesTheDocumentAsItWas)
{
    // With room for a single step, an undo step recorded by the failing import could push out
    // "earlier".
    Prefs()->m_nUndoLevels = 1;
    // An automatic data set gives way to imported ones. It is here to show that a failed import
    // keeps it and a successful one removes it.
    const uint64_t nAutoID = m_pWorld->NewDefaultDataSet();
    GDataSet* pKept = AddDataSet(L"Kept");
    Brain()->RecordComboUndo(L"earlier", true, false);
    SUndo redo;
    redo.m_sLabel = L"redo";
    // Pushed after the undo step is recorded, so that recording cannot touch it.
    Brain()->m_RedoStack.push_back(redo);
    // The preparations above may have marked the document as changed; only the import is to be
    // judged.
    Brain()->m_pDocument->m_bDirty = false;
    const std::vector<uint64_t> vBefore = m_pWorld->GetDataSetIDs();

    auto* pListener = new GFailingListener();
    Brain()->m_pSourceServer->InsertObject(pListener, 0, false);
    StScriptedAlertRecorder alerts;
    // Each part brings its own key line, so the file describes two data sets, A and B.
    const std::string sTwoSets = OwnExport("A", "1") + OwnExport("B", "2");
    EXPECT_EQ(ImportBytes("two.txt", sTwoSets, GMsg::kImportTextFile, true), -1);
    // Taken out of the server before it is deleted, since the test owns the listener and the
    // server would otherwise keep a pointer to a dead object.
    Brain()->m_pSourceServer->RemoveChild(pListener->GetID());
    delete pListener;

    EXPECT_EQ(alerts.m_vTexts, std::vector<cppstring>{Text(L"IDSX_TEXT_IMPORT_NO_MEMORY")});
    EXPECT_EQ(m_pWorld->GetDataSetIDs(), vBefore);
    EXPECT_NE(m_pWorld->GetDataSet(nAutoID), nullptr);
    // Position 1, behind the automatic data set, so the order has survived as well.
    EXPECT_EQ(m_pWorld->GetDataSetIndex(pKept->GetID()), 1);
    EXPECT_EQ(UndoLabels(), std::vector<cppstring>{L"earlier"});
    ASSERT_EQ(Brain()->m_RedoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_RedoStack[0].m_sLabel, L"redo");
    EXPECT_FALSE(Brain()->m_pDocument->m_bDirty);

    // The same import succeeds without the failure, and the empty data set made automatically goes.
    EXPECT_EQ(ImportBytes("two.txt", sTwoSets, GMsg::kImportTextFile, true), 0);
    EXPECT_EQ(m_pWorld->GetDataSet(nAutoID), nullptr);
    // "Kept", A and B; the automatic one no longer counts.
    EXPECT_EQ(DataSets().size(), 3u);
}

TEST_F(GTextImportSourceFilesTest, TheProgramsOwnTextExportComesBackWithItsNumbers)
{
    GDataSet* pRun = m_pWorld->AddNewDataSet(L"Cooling");
    GColumn* pTime = pRun->AddNewColumn(L"Time", L"t", L"s", false, true);
    GColumn* pTemperature = pRun->AddNewColumn(L"Temperature", L"T", L"\u00B0C", false, true);
    // The last value is small enough to call for an exponent, and the other column mixes a
    // negative number with one of eight digits, so the export has to carry each form without loss.
    for (const double fValue : {0.0, 0.5, 12.345e-6})
        pTime->AddValueCell(fValue);
    for (const double fValue : {20.5, -3.25, 1234567.5})
        pTemperature->AddValueCell(fValue);
    // Taken before the export, as the cells the imported data set must match.
    const Table exported = TableOf(*pRun);
    const std::string sPath = TempFile("cooling.txt");
    {
        // The stream lives in this block alone and is closed before the import opens the file. The
        // result of close() is checked because buffered rows may be written only then.
        GQBXStream file;
        ASSERT_TRUE(file.rdbuf()->open(sPath.c_str(), std::ios_base::out));
        const std::vector<uint64_t> vSets{pRun->GetID()};
        ASSERT_TRUE(m_pWorld->TextExportDataSets(&file, &vSets));
        ASSERT_EQ(file.rdbuf()->close(), 0);
    }
    StScriptedAlertRecorder alerts;
    EXPECT_EQ(ImportPath(TempPath(L"cooling.txt"), GMsg::kImportTextFile), 0);
    EXPECT_TRUE(alerts.m_vTexts.empty());
    const std::vector<GDataSet*> vSets = DataSets();
    ASSERT_EQ(vSets.size(), 2u);
    // Makes no assumption about whether the import lands before or behind the data set already
    // there.
    GDataSet* pImported = vSets[0] == pRun ? vSets[1] : vSets[0];
    std::vector<cppstring> vNames;
    std::vector<cppstring> vUnits;
    for (GColumn* pColumn : ColumnsOf(*pImported))
    {
        vNames.push_back(pColumn->GetName());
        vUnits.push_back(pColumn->GetUnits());
    }
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"Time", L"Temperature"}));
    // The degree sign is the one character here beyond ASCII, so it shows whether the export and
    // the import agree on the encoding.
    EXPECT_EQ(vUnits, (std::vector<cppstring>{L"s", L"\u00B0C"}));
    EXPECT_EQ(TableOf(*pImported), exported);
}
