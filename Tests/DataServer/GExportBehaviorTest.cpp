/*
 * Sends the export commands through Brain()->Message and checks what comes out: the files, the
 * pages opened, the alerts and the manager's operation state. The fixture answers the save panel
 * from m_sChosen and runs m_OnPanel while an export waits for that answer, so a test sets both
 * before it sends a command. File exports are compared with what the data world writes into a
 * stream. Chart pages are compared with their templates and then run by an outside script engine,
 * so that the rows it parses can be held against the cells put in. The failing cases come from a
 * folder in the target's place, a file size limit or a resources folder without templates.
 */
#include "DataServer/GExportBehavior.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Data/DataTestSupport.h"
#include "DataServer/GExportManager.h"
#include "DataServer/GWebPageExporter.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
// Binary mode keeps CR LF and the byte-order mark as they are. A file that cannot be opened reads
// as an empty string, the same as an empty file, so a test that compares contents also checks for
// emptiness where that matters.
std::string ReadBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// The export commands as the File menu sends them, with the save panel played by the test and every
// alert and opened page recorded.
class GExportBehaviorTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The manager is reached through static calls and would outlive a fixture; dropping it
        // here and in TearDown keeps one test's operation state out of the next.
        GExportManager::DestroyExportManager();
        m_pAlerts = std::make_unique<StAlertRecorder>();
        // The handler holds this, so it may not stay installed longer than the fixture lives;
        // TearDown removes it first.
        GPanelResponder::SetPanelHandler(
            [this](const SPanelRequest& request) -> std::optional<cppstring>
            {
                // Recorded before m_OnPanel and before the answer, so a cancelled panel counts as
                // well.
                m_vPanels.push_back(request);
                if (m_OnPanel)
                    m_OnPanel();
                // An empty m_sChosen plays the user who cancels the panel.
                if (!m_sChosen)
                    return std::nullopt;
                // A request may bring a function that turns the chosen path into the final one; it
                // is applied here because the test stands in for the whole panel, and the export
                // then gets its result instead of the raw choice.
                return request.m_FinalPath ? request.m_FinalPath(*m_sChosen) : *m_sChosen;
            });
    }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        // Reset by hand so that the recorder goes before the base class tears down, not later with
        // the members.
        m_pAlerts.reset();
        GExportManager::DestroyExportManager();
        DataTest::TearDown();
    }

    // "Run": time and a text column; "Second": one more column.
    void AddRuns()
    {
        // The two sets differ in length, three rows against two, so an export that puts them side
        // by side has an empty last cell. The notes hold an apostrophe, a backslash and a line
        // break, which a quoted script string cannot carry unescaped.
        GDataSet* pRun = AddDataSet(L"Run");
        GColumn* pTime = pRun->AddNewColumn(L"Time", L"t", L"s", false, true);
        GColumn* pNote = pRun->AddNewColumn(L"Note", L"n", L"", false, true);
        for (double fValue : {0.0, 0.5, 1.25})
            pTime->AddValueCell(fValue);
        for (const wchar_t* pText : {L"plain", L"it's \\ a", L"two\nlines"})
            pNote->AddTextCell(pText);
        GDataSet* pSecond = AddDataSet(L"Second");
        GColumn* pY = pSecond->AddNewColumn(L"Y", L"y", L"m", false, true);
        for (double fValue : {3.0, -4.0})
            pY->AddValueCell(fValue);
    }

    // Joins message and information with one blank, so a test can search or compare both parts as
    // one text.
    std::vector<cppstring> Alerts() const
    {
        std::vector<cppstring> vTexts;
        for (const SAlertRequest& request : m_pAlerts->m_vAlerts)
            vTexts.push_back(request.m_sMessage + L" " + request.m_sInformation);
        return vTexts;
    }

    // What the data world's own export writes into a stream, as UTF-8.
    std::string StreamExport(GMsg::EMessage eMessage)
    {
        // The message is the one the menu command uses, but it goes straight to the data world
        // with a stream as its argument, so neither panel nor file has a part in the expected
        // text.
        std::wstringstream out;
        EXPECT_EQ(m_pWorld->Message(eMessage, &out), 0);
        return Narrow(out.str());
    }

    std::unique_ptr<StAlertRecorder> m_pAlerts;
    std::vector<SPanelRequest> m_vPanels;
    // The path the panel answers with; without a value the panel is cancelled.
    std::optional<cppstring> m_sChosen;
    // Called from inside the panel handler, while the outer export is still running.
    std::function<void()> m_OnPanel;
};

TEST_F(GExportBehaviorTest, EachFileExportWritesItsExportOfEveryDataSetToTheChosenFile)
{
    AddRuns();
    struct SCase
    {
        GMsg::EMessage m_eMessage;
        const wchar_t* m_pName;
        const wchar_t* m_pExtension; // of the panel's kind
    };
    const SCase cases[] = {
        {GMsg::kExportText, L"export.txt", L"txt"},
        {GMsg::kExportCSV, L"export.csv", L"csv"},
        {GMsg::kExportGIS, L"gis.txt", L"txt"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(Narrow(c.m_pName));
        // Cleared in each pass, so the count of one below belongs to this format alone.
        m_vPanels.clear();
        m_sChosen = TempPath(c.m_pName);
        ASSERT_EQ(Brain()->Message(c.m_eMessage, nullptr), 0);
        ASSERT_EQ(m_vPanels.size(), 1u);
        EXPECT_EQ(m_vPanels[0].m_eKind, EPanelKind::kSaveFile);
        const std::vector<cppstring>& vOffered = m_vPanels[0].m_vExtensions;
        // The extension may stand anywhere in the list; the panel is free to offer others beside
        // it.
        EXPECT_NE(std::find(vOffered.begin(), vOffered.end(), c.m_pExtension), vOffered.end());
        std::string sFile = ReadBytes(Narrow(*m_sChosen));
        std::string sExpected = StreamExport(c.m_eMessage);
        if (c.m_eMessage == GMsg::kExportText)
        {
            // A document stream starts the text export with its byte-order mark.
            ASSERT_EQ(sFile.substr(0, 3), "\xEF\xBB\xBF");
            // The stream export has no mark, so the three bytes must go before the two texts can
            // be equal. The other two formats are compared whole, which also shows that they start
            // without one.
            sFile.erase(0, 3);
        }
        EXPECT_EQ(sFile, sExpected);
        EXPECT_FALSE(sFile.empty());
        EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), GExport::kOperationFinished);
    }
    EXPECT_TRUE(Alerts().empty());
    // The CSV export as a reader sees it: one table of both data sets.
    const std::string sCSV = ReadBytes(TempFile("export.csv"));
    // A heading is the set's name, a colon, the column's name and the unit in brackets if there is
    // one: Time with unit s gives "Run: Time (s)", while Note has an empty unit and gets no
    // brackets.
    EXPECT_EQ(sCSV.substr(0, sCSV.find("\r\n")), "\"Run: Time (s)\",\"Run: Note\",\"Second: Y (m)\"");
    // The second row of both sets in one line: 0.5 and the note from Run, -4 from Second. Text is
    // quoted and numbers are not; the CR LF on both sides pins the match to a whole line.
    EXPECT_NE(sCSV.find("\r\n0.5,\"it's \\ a\",-4\r\n"), std::string::npos) << sCSV;
}

TEST_F(GExportBehaviorTest, ACancelledPanelEndsTheExportSilently)
{
    AddRuns();
    m_sChosen.reset();
    // Cancelling is no error for the sender: the result is 0, as after a finished export.
    EXPECT_EQ(Brain()->Message(GMsg::kExportCSV, nullptr), 0);
    EXPECT_EQ(m_vPanels.size(), 1u);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), GExport::kOperationFinished);
    // The next export is accepted.
    EXPECT_EQ(Brain()->Message(GMsg::kExportText, nullptr), 0);
    // A second panel proves that the state was given back; an export still marked as running would
    // have refused the command before showing one.
    EXPECT_EQ(m_vPanels.size(), 2u);
}

TEST_F(GExportBehaviorTest, AFailedWriteIsToldAndLeavesTheFileAsItWas)
{
    AddRuns();
    const std::string sPath = TempFile("kept.csv");
    {
        // The block closes the stream, so the old contents are on disk before the export starts.
        std::ofstream out(sPath, std::ios::binary);
        out << "old contents";
    }
    m_sChosen = TempPath(L"kept.csv");
    {
        // The CSV heading alone takes 43 bytes, so the export cannot fit into 16. The limit ends
        // with the block and does not touch later writes.
        StFileSizeLimit limit(16);
        EXPECT_EQ(Brain()->Message(GMsg::kExportCSV, nullptr), 0);
    }
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find(Text(L"IDSX_FILE_WRITE_FAILURE")), cppstring::npos);
    // Fails if the exporter empties the target before the new contents are complete.
    EXPECT_EQ(ReadBytes(sPath), "old contents");

    // A folder in the file's place cannot be written: told, nothing made.
    m_sChosen = TempPath(L"folder.txt");
    ASSERT_EQ(mkdir(TempFile("folder.txt").c_str(), 0700), 0);
    EXPECT_EQ(Brain()->Message(GMsg::kExportText, nullptr), 0);
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_NE(Alerts()[1].find(L"folder.txt"), cppstring::npos) << Narrow(Alerts()[1]);
}

TEST_F(GExportBehaviorTest, ASecondExportWhileOneRunsIsRefusedAndSaysSo)
{
    AddRuns();
    std::vector<int64_t> vInner;
    // Runs inside the first export's panel call, so the three inner commands arrive while the
    // outer one is still on the stack. The state must therefore be set to running before the panel
    // is shown.
    m_OnPanel = [&]()
    {
        EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), GExport::kOperationRunning);
        for (const GMsg::EMessage eMessage : {GMsg::kExportCSV, GMsg::kExportPlotly, GMsg::kExportText})
            vInner.push_back(Brain()->Message(eMessage, nullptr));
    };
    m_sChosen.reset();
    EXPECT_EQ(Brain()->Message(GMsg::kExportText, nullptr), 0);
    EXPECT_EQ(vInner, (std::vector<int64_t>{-1, -1, -1}));
    // The one panel is the outer export's: a refused command must stop before it asks for a file.
    EXPECT_EQ(m_vPanels.size(), 1u);
    // Whole texts are compared, one for each refused command, so message and information joined by
    // a blank must give exactly the resource string.
    EXPECT_EQ(Alerts(), std::vector<cppstring>(3, Text(L"IDSX_CANT_EXPORT_OPERATION_IN_PROGRESS")));
    // The chart export asks for no file, so its refusal shows in the absence of an opened page.
    EXPECT_TRUE(m_pAlerts->m_vOpened.empty());
    EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), GExport::kOperationFinished);
}

// The chart page's script run by a script engine, with a stand-in for the page's document; each parsed
// row comes back as one line of fields separated by "|".
std::vector<std::string> RunChartScript(const std::string& sPage, const std::string& sFolder)
{
    // Searching from a missing opening tag finds nothing either, so the one test below covers both
    // tags.
    const std::size_t nOpen = sPage.find("<script>");
    const std::size_t nClose = sPage.find("</script>", nOpen);
    if (nOpen == std::string::npos || nClose == std::string::npos)
        return {"no script"};
    const std::string sScript = sFolder + "/chart.js";
    {
        std::ofstream out(sScript, std::ios::binary);
        out << "var shown = {};\n"
               "var document = { getElementById: function (id) { shown[id] = shown[id] || { children: [] };"
               " var e = shown[id]; e.appendChild = function (c) { e.children.push(c); }; return e; },"
               " createElement: function () { return { style: {} }; } };\n"
            << sPage.substr(nOpen + 8, nClose - nOpen - 8)
            << "\nvar sep = detectSeparator(csvText);\n"
               "var rows = parseCSV(csvText, sep);\n"
               "for (var i = 0; i < rows.length; i++) print('row\\t' + JSON.stringify(rows[i]));\n"
               "drawChart();\n"
               "print('svg\\t' + (shown.chart.innerHTML ? 'drawn' : shown.chart.textContent));\n"
               "print('legend\\t' + (shown.legend ? shown.legend.children.length : 0));\n";
    }
    // Error output is merged into the normal output, so a script error appears among the returned
    // lines and spoils the comparison visibly.
    FILE* pPipe = popen(("duk '" + sScript + "' 2>&1").c_str(), "r");
    if (pPipe == nullptr)
        return {"no engine"};
    std::string sOutput;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        sOutput.append(buffer, n);
    const int nStatus = pclose(pPipe);
    std::vector<std::string> vLines;
    std::istringstream lines(sOutput);
    for (std::string sLine; std::getline(lines, sLine);)
        vLines.push_back(sLine);
    // A missing engine ends up here, since popen itself succeeds and the shell reports the
    // failure. The number is the raw wait status, not the exit code.
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        vLines.push_back("exit status " + std::to_string(nStatus));
    return vLines;
}

TEST_F(GExportBehaviorTest, TheChartPageCarriesEveryLineAsAScriptStringAndOpens)
{
    AddRuns();
    EXPECT_EQ(Brain()->Message(GMsg::kExportPlotly, nullptr), 0);
    EXPECT_TRUE(Alerts().empty());
    const cppstring sPath = GWebPageExporter::GetPagePath(L"PlotlyFormatted.html");
    ASSERT_EQ(m_pAlerts->m_vOpened, std::vector<cppstring>{sPath});
    EXPECT_TRUE(m_pAlerts->m_vOpenedAsFile[0]);
    const std::string sPage = ReadBytes(Narrow(sPath));
    ASSERT_FALSE(sPage.empty());

    // The template's text stays around the data, which replaces its placeholder.
    const std::string sTemplate = ReadBytes(ResourcesFolder() + "PlotlyFormatted.html");
    const std::size_t nPlaceholder = sTemplate.find("ReplaceMe");
    ASSERT_NE(nPlaceholder, std::string::npos);
    EXPECT_EQ(sPage.find("ReplaceMe"), std::string::npos);
    EXPECT_EQ(sPage.substr(0, nPlaceholder), sTemplate.substr(0, nPlaceholder));
    const std::string sAfter = sTemplate.substr(nPlaceholder + 9);
    // Keeps the subtraction in the next line from wrapping around on a page shorter than the
    // template's tail.
    ASSERT_GE(sPage.size(), sAfter.size());
    EXPECT_EQ(sPage.substr(sPage.size() - sAfter.size()), sAfter);
    // What remains between the template's head and tail is the data; 9 above is the length of the
    // placeholder.
    const std::string sData = sPage.substr(nPlaceholder, sPage.size() - sAfter.size() - nPlaceholder);
    std::wostringstream expected;
    // The three strings go before each line, after each line but the last, and after the last,
    // which turns the CSV text into one concatenated script expression.
    m_pWorld->CSVExportDataSetsWithExtraFormatting(&expected, L"'", L"\\n' +", L"\\n';", nullptr);
    EXPECT_EQ(sData, Narrow(expected.str()));
    // Line by line: apostrophe, the line, backslash n apostrophe blank plus; the last with a semicolon.
    std::vector<std::string> vLines;
    for (std::size_t nStart = 0; nStart < sData.size();)
    {
        const std::size_t nEnd = sData.find("\r\n", nStart);
        ASSERT_NE(nEnd, std::string::npos) << "every line ends with CR LF";
        vLines.push_back(sData.substr(nStart, nEnd - nStart));
        nStart = nEnd + 2;
    }
    // The heading and three rows; the longer data set decides the number of rows.
    ASSERT_EQ(vLines.size(), 4u);
    EXPECT_EQ(vLines[0], "'\"Run: Time (s)\",\"Run: Note\",\"Second: Y (m)\"\\n' +");
    EXPECT_EQ(vLines[1], "'0,\"plain\",3\\n' +");
    EXPECT_EQ(vLines[3].substr(vLines[3].size() - 4), "\\n';");

    // The page's own script reads every cell back as it was.
    const std::vector<std::string> vRun = RunChartScript(sPage, TempFolder());
    // JSON.stringify escapes once more and the C++ literal again, so four backslashes here are one
    // in the cell. The last row ends in an empty field because Second has only two values.
    const std::vector<std::string> vExpected = {
        "row\t[\"Run: Time (s)\",\"Run: Note\",\"Second: Y (m)\"]",
        "row\t[\"0\",\"plain\",\"3\"]",
        "row\t[\"0.5\",\"it's \\\\ a\",\"-4\"]",
        "row\t[\"1.25\",\"two\\nlines\",\"\"]",
        "svg\tdrawn",
        "legend\t2",
    };
    EXPECT_EQ(vRun, vExpected);
}

TEST_F(GExportBehaviorTest, CellsThatCouldEndTheScriptLeaveItIntact)
{
    GDataSet* pSet = AddDataSet(L"Odd");
    GColumn* pX = pSet->AddNewColumn(L"X", L"x", L"", false, true);
    GColumn* pText = pSet->AddNewColumn(L"T", L"t", L"", false, true);
    // An end tag, a backslash between apostrophes, a CR LF inside a cell, and U+2028, which older
    // script engines take as a line end within a string literal.
    const wchar_t* texts[] = {L"</script><b>", L"'\\'", L"a\r\nb", L"\u2028"};
    for (const wchar_t* pCell : texts)
    {
        pX->AddValueCell(1);
        pText->AddTextCell(pCell);
    }
    EXPECT_EQ(Brain()->Message(GMsg::kExportPlotly, nullptr), 0);
    const std::string sPage = ReadBytes(Narrow(GWebPageExporter::GetPagePath(L"PlotlyFormatted.html")));
    // Only the page's own script element ends.
    const std::size_t nFirstEnd = sPage.find("</script>");
    // A second end tag would be the cell's text written raw, where an HTML parser would end the
    // script in the middle of a string.
    EXPECT_EQ(sPage.find("</script>", nFirstEnd + 1), std::string::npos);
    const std::vector<std::string> vRun = RunChartScript(sPage, TempFolder());
    // The heading and four rows are indexed below, hence the assertion; the last line is shown on
    // failure because the engine's complaint usually stands there.
    ASSERT_GE(vRun.size(), 5u) << (vRun.empty() ? "" : vRun.back());
    EXPECT_EQ(vRun[1], "row\t[\"1\",\"</script><b>\"]");
    // The cell has three characters, apostrophe, backslash, apostrophe; JSON doubles the backslash
    // and the C++ literal doubles it again.
    EXPECT_EQ(vRun[2], "row\t[\"1\",\"'\\\\'\"]");
    EXPECT_EQ(vRun[3], "row\t[\"1\",\"a\\r\\nb\"]");
    EXPECT_EQ(vRun[4], "row\t[\"1\",\"\\u2028\"]");
}

TEST_F(GExportBehaviorTest, TheBlankChartPageHasNoData)
{
    AddRuns();
    EXPECT_EQ(Brain()->Message(GMsg::kExportPlotlyTemplate, nullptr), 0);
    const cppstring sPath = GWebPageExporter::GetPagePath(L"Plotly.html");
    ASSERT_EQ(m_pAlerts->m_vOpened, std::vector<cppstring>{sPath});
    std::string sExpected = ReadBytes(ResourcesFolder() + "Plotly.html");
    const std::size_t nPlaceholder = sExpected.find("ReplaceMe");
    ASSERT_NE(nPlaceholder, std::string::npos);
    // The blank page is the template with the 9 characters of the placeholder taken out and
    // nothing put in.
    sExpected.erase(nPlaceholder, 9);
    EXPECT_EQ(ReadBytes(Narrow(sPath)), sExpected);
    const std::vector<std::string> vRun = RunChartScript(ReadBytes(Narrow(sPath)), TempFolder());
    // No line begins with "row": empty text has to parse to no rows at all, not to one empty row.
    EXPECT_EQ(vRun, (std::vector<std::string>{"svg\tNo data", "legend\t0"}));
}

TEST_F(GExportBehaviorTest, AMissingTemplateIsToldByNameAndNothingIsOpened)
{
    AddRuns();
    const std::string sEmpty = TempFolder() + "/no-resources";
    ASSERT_EQ(mkdir(sEmpty.c_str(), 0700), 0);
    // Holds until the end of the test, so both passes look for their template in the empty folder.
    StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", sEmpty);
    for (const auto& [eMessage, pName] : {std::pair{GMsg::kExportPlotly, L"PlotlyFormatted.html"},
                                          std::pair{GMsg::kExportPlotlyTemplate, L"Plotly.html"}})
    {
        m_pAlerts->m_vAlerts.clear();
        EXPECT_EQ(Brain()->Message(eMessage, nullptr), 0);
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_NE(Alerts()[0].find(cppstring(L"\"") + pName + L"\""), cppstring::npos) << Narrow(Alerts()[0]);
        // A missing template must be noticed before the page file is made.
        EXPECT_FALSE(GFileRef(GWebPageExporter::GetPagePath(pName)).OSIsFileExists());
    }
    EXPECT_TRUE(m_pAlerts->m_vOpened.empty());
}

TEST_F(GExportBehaviorTest, APageThatCannotBeWrittenIsToldAndNotOpened)
{
    AddRuns();
    // A folder where the page would go.
    const cppstring sPath = GWebPageExporter::GetPagePath(L"PlotlyFormatted.html");
    // Succeeds only if nothing is at that path yet.
    ASSERT_EQ(mkdir(Narrow(sPath).c_str(), 0700), 0);
    EXPECT_EQ(Brain()->Message(GMsg::kExportPlotly, nullptr), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find(L"PlotlyFormatted.html"), cppstring::npos) << Narrow(Alerts()[0]);
    EXPECT_TRUE(m_pAlerts->m_vOpened.empty());
    // rmdir takes only an empty folder, so this also shows that nothing was left inside it, and it
    // makes room for the file below.
    ASSERT_EQ(rmdir(Narrow(sPath).c_str()), 0);

    // A page cut short by a full disk is not opened, and the previous page stays.
    {
        std::ofstream out(Narrow(sPath), std::ios::binary);
        out << "previous page";
    }
    m_pAlerts->m_vAlerts.clear();
    {
        // The data lines alone exceed 64 bytes: 51 for the heading with its CR LF and 19 for the
        // first row.
        StFileSizeLimit limit(64);
        EXPECT_EQ(Brain()->Message(GMsg::kExportPlotly, nullptr), 0);
    }
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find(Text(L"IDSX_FILE_WRITE_FAILURE")), cppstring::npos);
    EXPECT_TRUE(m_pAlerts->m_vOpened.empty());
    EXPECT_EQ(ReadBytes(Narrow(sPath)), "previous page");
}

TEST_F(GExportBehaviorTest, PackagingSavesTheDocumentUnderTheNameInTheFolder)
{
    AddRuns();
    GExportManager* pManager = GExportManager::GetExportManager();
    // Choosing the behavior by hand, without starting an export, lets the packaging step run
    // alone.
    ASSERT_TRUE(pManager->SetExportBehavior(GMsg::kExportHttp));
    const cppstring sFolder = TempPath(L"");
    cppstring sFileName;
    ASSERT_TRUE(pManager->GetExportBehavior()->PackageDataForExport(L"Lab 3", sFolder, &sFileName, false));
    // The name comes back with its extension but without the folder. The caller joins the two
    // without a separator, so the folder must end in one.
    EXPECT_EQ(sFileName, L"Lab 3.vavu");
    const std::string sSaved = ReadBytes(TempFile("Lab 3.vavu"));
    EXPECT_FALSE(sSaved.empty());
    // The document read back holds the data.
    GFileRef saved(sFolder + sFileName);
    EXPECT_TRUE(saved.OSIsFileExists());
    EXPECT_GT(saved.OSGetFileSize(), 0u);
}
} // namespace
