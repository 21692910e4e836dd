/*
 * Runs the File menu's text, GIS and CSV exports through the app controller and reads the written
 * files back. SetUp adds notes and dates to "Run 1" whose texts are awkward to export. A test
 * queues the save panel's answer before it gives the command, then looks at the recorded panels,
 * the alerts and the entries of the temporary folder. The CSV file is read both by a separate
 * record reader and by the program's own import, so an error that export and import share would
 * still show. The other tests cover cancelled panels, suggested names and writes that fail.
 */
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "FileFormat/FileExtensions.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Support/CSVRecords.h"
#include "Support/StFileSizeLimit.h"
#include "Support/TestDeviceNode.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using Records = std::vector<std::vector<std::wstring>>;

// The program's import reads three quotes in a row as one, so no note ends with a quote.
const std::vector<std::wstring> kNotes{L"a,b", L"say \"hi\" now", L"two\r\nlines", L"plain"};

// The File menu's exports of "Run 1": time, position, notes whose texts hold what CSV must quote, and
// dates whose text holds the separator.
class TallyscopeAppControllerExportTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // The data has to be filled in before "Run 1" is looked up and extended.
        FillData();
        GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(cppstring(L"Run 1"));
        GColumn* pNote = pSet->AddNewColumn(L"Note");
        for (const std::wstring& sNote : kNotes)
            pNote->AddTextCell(sNote);
        m_pDay = pSet->AddNewColumn(L"Day");
        m_pDay->SetUnits(L"s");
        m_pDay->m_nStartTime = 1630886400;
        // The comma in this format puts the CSV separator into each date's text.
        m_pDay->m_sTimeOfDayFormat = L"Mmm DD, YY";
        m_pDay->SetDataType(kColumnDataTypeDate);
        // The cells hold seconds from the start time, one day apart: 0, 86400, 172800 and 259200.
        for (int nDay = 0; nDay < 4; ++nDay)
            m_pDay->AddValueCell(86400.0 * nDay);
    }
    static std::wstring Wide(const std::string& s)
    {
        return GTextUtils::ConvertUTF8StringToUTF16WideString(s);
    }
    // Chooses the path in the save panel of the menu command.
    void Export(const cppstring& sCode, const std::string& sPath)
    {
        // The answer must be queued first, because the panel takes it while the command runs. With
        // no answer queued, the panel counts as cancelled.
        m_dPanelAnswers.push_back(Wide(sPath));
        TallyscopeAppController::appController().performMenuCommand(sCode, nullptr);
    }
    // The file's text after its byte-order mark.
    static std::wstring TextOf(const std::string& sPath)
    {
        std::string sBytes = ReadFileBytes(sPath);
        // rfind with position 0 looks only at the start of the text. If the mark stayed, it would
        // become part of the first column's name and the comparison would fail.
        if (sBytes.rfind("\xEF\xBB\xBF", 0) == 0)
            sBytes.erase(0, 3);
        return Wide(sBytes);
    }
    // Takes the expected dates from the column's own export text, so the tests need not spell them
    // out.
    std::vector<std::wstring> Days() const
    {
        std::vector<std::wstring> vDays;
        for (uint64_t i = 0; i < m_pDay->GetNumCells(); ++i)
            vDays.push_back(m_pDay->GetNumericTextForCSVExport(i));
        return vDays;
    }
    // The program's own import of the file, as the File menu's import does it: the data set it made.
    GDataSet* Import(const std::string& sPath, GMsg::EMessage eMessage)
    {
        GDataWorld* pWorld = Brain()->m_pDataWorld;
        const std::size_t nSets = pWorld->GetDataSetIDs().size();
        SImportText request;
        request.m_sFilePath = Wide(sPath);
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_NE(Brain()->Message(eMessage, &request), -1);
        const std::vector<uint64_t> vSets = pWorld->GetDataSetIDs();
        // The new set is taken to be the last ID, which holds only if exactly one was added.
        // Otherwise null is returned, and the callers assert on that.
        return vSets.size() == nSets + 1 ? pWorld->GetDataSet(vSets.back()) : nullptr;
    }
    static std::vector<std::wstring> Column(const GDataSet& set, const wchar_t* pName)
    {
        std::vector<std::wstring> vTexts;
        GColumn* pColumn = set.GetColumn(cppstring(pName));
        // A column that is not found gives an empty list, so the caller's comparison fails without
        // a null pointer being used.
        for (uint64_t i = 0; pColumn != nullptr && i < pColumn->GetNumCells(); ++i)
        {
            cppstring sText;
            pColumn->GetValidCellAsText(i, &sText, true);
            vTexts.push_back(sText);
        }
        return vTexts;
    }
    static std::vector<std::wstring> Field(const Records& records, std::size_t nField)
    {
        std::vector<std::wstring> vFields;
        // Starts at 1 to skip the names. A record that is too short gives "<missing>", which keeps
        // the rows aligned and shows in the failure which one was short.
        for (std::size_t i = 1; i < records.size(); ++i)
            vFields.push_back(nField < records[i].size() ? records[i][nField] : L"<missing>");
        return vFields;
    }

    // Points to the column that SetUp added to the data set; the fixture does not delete it.
    GColumn* m_pDay = nullptr;
};

// The positions of the four rows as text. The last one checks that the exponent form survives both
// the export and the import.
const std::vector<std::wstring> kPositions{L"1.5", L"2.25", L"-3.125", L"1E-07"};
} // namespace

TEST_F(TallyscopeAppControllerExportTest, CSVFromTheMenuReadsBackFieldForFieldAsRFC4180AndInTheProgram)
{
    const std::string sPath = TempFile("run.csv");
    Export(GDynamicMenus::ksFileExportCSV, sPath);
    ASSERT_EQ(m_vPanels.size(), 1u);
    EXPECT_EQ(m_vPanels[0].m_eKind, EPanelKind::kSaveFile);
    EXPECT_EQ(m_vPanels[0].m_vExtensions, FileExtensions::arrayWithFileType(kFileTypeCSV));
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_EQ(Entries(TempFolder()), std::vector<std::string>{"run.csv"}) << "no temporary file is left";

    const auto records = ReadCSVRecords(TextOf(sPath), L',');
    // The records can be read only if parsing succeeded; on failure the whole text is printed.
    ASSERT_TRUE(records) << Narrow(TextOf(sPath));
    // One record of names and four rows. The line break inside the third note must not add a
    // sixth.
    ASSERT_EQ(records->size(), 5u);
    EXPECT_EQ((*records)[0], (std::vector<std::wstring>{L"Run 1: Time", L"Run 1: Position", L"Run 1: Note",
                                                        L"Run 1: Day (s)"}));
    EXPECT_EQ(Field(*records, 1), kPositions);
    EXPECT_EQ(Field(*records, 2), kNotes);
    EXPECT_EQ(Field(*records, 3), Days());
    // Makes sure that the dates really contain the separator; without it, the comparison above
    // would say nothing about quoting.
    EXPECT_NE(Days()[0].find(L','), std::wstring::npos);

    const GDataSet* pImported = Import(sPath, GMsg::kImportCSVFile);
    ASSERT_NE(pImported, nullptr);
    EXPECT_EQ(pImported->GetColumnIDs(true).size(), 4u);
    // The import takes the names from the file, so the set's name is now part of the column's
    // name.
    EXPECT_EQ(Column(*pImported, L"Run 1: Position"), kPositions);
    EXPECT_EQ(Column(*pImported, L"Run 1: Note"), kNotes);
}

TEST_F(TallyscopeAppControllerExportTest, TextAndGISFromTheMenuReadBackInTheirOwnForms)
{
    // These forms write texts as they are: a line break would make a row of its own.
    Brain()->m_pDataWorld->GetColumn(cppstring(L"Run 1|Note"))->SetCellText(2, L"two lines");
    const std::string sText = TempFile("run.txt");
    Export(GDynamicMenus::ksFileExportText, sText);
    const std::string sGIS = TempFile("run-gis.txt");
    Export(GDynamicMenus::ksFileExportGIS, sGIS);
    ASSERT_EQ(m_vPanels.size(), 2u);
    for (const SPanelRequest& request : m_vPanels)
        EXPECT_EQ(request.m_vExtensions, FileExtensions::arrayWithFileType(kFileTypeText));
    EXPECT_TRUE(m_vAlerts.empty());
    // "-" comes before "." in character order, hence run-gis.txt first.
    EXPECT_EQ(Entries(TempFolder()), (std::vector<std::string>{"run-gis.txt", "run.txt"}));

    EXPECT_EQ(ReadFileBytes(sText).substr(0, 3), "\xEF\xBB\xBF");
    const GDataSet* pImported = Import(sText, GMsg::kImportTextFile);
    ASSERT_NE(pImported, nullptr);
    // In the text form the column names come back without the set's name in front, unlike in CSV.
    EXPECT_EQ(Column(*pImported, L"Position"), kPositions);
    EXPECT_EQ(Column(*pImported, L"Time"), (std::vector<std::wstring>{L"0", L"0.5", L"1", L"1.5"}));

    // One line per row, tab-separated, after the names.
    std::wistringstream gis(TextOf(sGIS));
    std::vector<std::vector<std::wstring>> vLines;
    for (std::wstring sLine; std::getline(gis, sLine, L'\n');)
    {
        // getline removes only the line feed. The carriage return is checked and then dropped, or
        // it would stay on the last field.
        ASSERT_EQ(sLine.back(), L'\r');
        sLine.pop_back();
        std::vector<std::wstring> vFields;
        std::wistringstream fields(sLine);
        // Splitting this way would lose an empty last field, but each row here ends with a date.
        for (std::wstring sField; std::getline(fields, sField, L'\t');)
            vFields.push_back(sField);
        vLines.push_back(vFields);
    }
    ASSERT_EQ(vLines.size(), 5u);
    EXPECT_EQ(vLines[0], (std::vector<std::wstring>{L"Time", L"Position", L"Note", L"Day"}));
    // The note with the comma stands unquoted, as a comma does not separate anything here.
    EXPECT_EQ(vLines[1], (std::vector<std::wstring>{L"0", L"1.5", L"a,b", Days()[0]}));
}

TEST_F(TallyscopeAppControllerExportTest, ACancelledChoiceWritesNothing)
{
    // No answer is queued, so each of the three panels is cancelled.
    for (const cppstring* pCode :
         {&GDynamicMenus::ksFileExportText, &GDynamicMenus::ksFileExportGIS, &GDynamicMenus::ksFileExportCSV})
        TallyscopeAppController::appController().performMenuCommand(*pCode, nullptr);
    EXPECT_EQ(m_vPanels.size(), 3u);
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_TRUE(Entries(TempFolder()).empty());
}

// Each export's save panel, cancelled, before and after the document was saved as "run2".
TEST_F(TallyscopeAppControllerExportTest, TheSavePanelSuggestsTheDocumentsNameWithTheExportsExtension)
{
    TallyscopeAppController& controller = TallyscopeAppController::appController();
    const struct
    {
        const cppstring* m_pCode;
        const wchar_t* m_pExtension;
    } kExports[] = {{&GDynamicMenus::ksFileExportText, L".text"},
                    {&GDynamicMenus::ksFileExportGIS, L".text"},
                    {&GDynamicMenus::ksFileExportCSV, L".csv"}};
    // The default name has to come first: once the document is saved, the panels suggest its file
    // name.
    for (const cppstring& sName : {Text(L"IDSX_FILE_DEFAULT_NAME"), cppstring(L"run2")})
    {
        if (sName == L"run2")
        {
            m_dPanelAnswers.push_back(Wide(TempFile("run2.vavu")));
            controller.performMenuCommand(GDynamicMenus::ksFileSaveAs, nullptr);
            ASSERT_EQ(Brain()->m_pDocument->m_FileRef.GetFileName(), L"run2.vavu");
        }
        for (const auto& e : kExports)
        {
            // Removes the panels of the save and of earlier exports, so that the one counted next
            // belongs to this export.
            m_vPanels.clear();
            controller.performMenuCommand(*e.m_pCode, nullptr);
            ASSERT_EQ(m_vPanels.size(), 1u);
            EXPECT_EQ(m_vPanels[0].m_sProposedName, sName + e.m_pExtension) << Narrow(*e.m_pCode);
        }
    }
}

TEST_F(TallyscopeAppControllerExportTest, AnExportThatCannotBeWrittenIsToldAndLeavesTheOldFile)
{
    // A full disk: the file size limit stops the write of many rows.
    FillData(std::vector<double>(20000, 4.75));
    const std::string sOld = TempFile("old.csv");
    WriteFileBytes(sOld, "previous");
    {
        // 20000 rows of "4.75" need at least 80000 bytes, far beyond this limit. The block ends
        // before the checks, so the limit applies to the export alone.
        const StFileSizeLimit full(4096);
        Export(GDynamicMenus::ksFileExportCSV, sOld);
    }
    EXPECT_TRUE(AlertsHold(Text(L"IDSX_FILE_WRITE_FAILURE")));
    // The failed export must leave the old bytes in place and no unfinished file beside them.
    EXPECT_EQ(ReadFileBytes(sOld), "previous");
    EXPECT_EQ(Entries(TempFolder()), std::vector<std::string>{"old.csv"});

    // The full disk's device is no file to replace: refused as a save refuses it.
    m_vAlerts.clear();
    const std::string sDevice = MakeTestDeviceNode(TempFile("full-device"), "/dev/full");
    // Not every system lets a test create a device node. The checks above have already run by
    // then.
    if (sDevice.empty())
        GTEST_SKIP() << "no device node may be made here";
    const std::string sLink = TempFile("full.csv");
    ASSERT_EQ(symlink(sDevice.c_str(), sLink.c_str()), 0);
    // Taken after the device and the link were made, so any difference later comes from the
    // export.
    const std::vector<std::string> vEntries = Entries(TempFolder());
    Export(GDynamicMenus::ksFileExportCSV, sLink);
    EXPECT_TRUE(AlertsHold(GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                                     Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
                                                     L"full.csv")));
    struct stat info
    {
    };
    // lstat looks at the link itself: it must still be a link and not a file put in its place. The
    // stat below checks that the device is still a device.
    ASSERT_EQ(lstat(sLink.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(sDevice.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(Entries(TempFolder()), vEntries);
}
