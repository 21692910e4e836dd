/*
 * Prints a table to a temporary PDF and reads the text of its sheets back through Poppler, so the
 * tests judge what reached the paper as well as the state left on the page. The fixture fixes the
 * footer options, answers alerts itself and records their text. A printing test fills the table,
 * remembers the context, prints and then compares the context with what it remembered. An empty
 * list of sheets stands for a job that printed nothing. Preferences, alert handler, job observer
 * and destination are shared outside the fixture, so TearDown resets them.
 */
#include "TablesMeters/GUITable.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GDrawing.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Shell/MCPrinting.h"
#include "Support/GtkTest.h"
#include "TablesMeters/GXDataTablePrinter.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

#include <poppler.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The sheets of a printed PDF and the text of each.
std::vector<std::string> PrintedSheets(const std::string& sPath)
{
    std::vector<std::string> vSheets;
    // A refused print leaves no file, and the callers read the empty list as nothing printed.
    if (!std::filesystem::exists(sPath))
        return vSheets;
    // GLib builds a URI only from an absolute path. The string it returns belongs to the caller,
    // hence the g_free once Poppler has used it.
    gchar* pURI = g_filename_to_uri(std::filesystem::absolute(sPath).c_str(), nullptr, nullptr);
    PopplerDocument* pDocument = poppler_document_new_from_file(pURI, nullptr, nullptr);
    g_free(pURI);
    if (pDocument == nullptr)
        return vSheets;
    for (int i = 0; i < poppler_document_get_n_pages(pDocument); ++i)
    {
        PopplerPage* pPage = poppler_document_get_page(pDocument, i);
        gchar* pText = poppler_page_get_text(pPage);
        // A page without text still adds an empty string, so that index i stays sheet i + 1 for
        // the footer check.
        vSheets.emplace_back(pText != nullptr ? pText : "");
        g_free(pText);
        g_object_unref(pPage);
    }
    g_object_unref(pDocument);
    return vSheets;
}

class GUITablePrintingTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        // Copied before the first change, because TearDown writes this copy back to the shared
        // preferences.
        m_SavedOptions = Prefs()->m_PrintOptions;
        SPrintOptions& options = Prefs()->m_PrintOptions;
        // With these options the footer is built from name, comment and page number alone, as in
        // "Group 4  Lab 3  (2) ". A date or file name would make the text differ from run to run.
        options.m_bShowFooter = true;
        options.m_sFooterName = L"Group 4";
        options.m_sFooterComment = L"Lab 3";
        options.m_bShowFooterDate = false;
        options.m_bShowFooterFileName = false;
        options.m_bShowFooterPageTitle = false;
        options.m_bShowFooterPageNumber = true;
        // The handler captures this, so TearDown has to remove it before the fixture is destroyed.
        // Message and information are joined into one entry, which makes the size of m_vAlerts the
        // number of boxes shown.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                return m_nAnswer;
            });
        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
        m_pTable->SetXBounds(GRealRect(1, 1, 4, 4));
        GDrawing::InitializePrinter(nullptr);
    }
    void TearDown() override
    {
        // The observers that the tests install may capture their locals by reference, and those
        // are gone by now.
        MCPrinting::setJobObserver(nullptr);
        MCPrinting::setDestination(cppstring());
        GAlertResponder::SetAlertHandler(nullptr);
        Prefs()->m_PrintOptions = m_SavedOptions;
        TablesMetersFixture::TearDown();
    }
    // Time and position columns of one data set, with that many rows.
    void FillTable(int nRows)
    {
        // Values rise by 0.5 from 0, so 30 rows end at 14.5 and 3000 rows at 1499.5. With 0 rows
        // both columns exist but hold no cells.
        GDataSet* pSet = AddSet(L"Run 1");
        std::vector<uint64_t> vIDs;
        for (const wchar_t* pName : {L"Time", L"Position"})
        {
            GColumn* pColumn = AddColumn(pSet, pName);
            for (int i = 0; i < nRows; ++i)
                pColumn->AddValueCell(i * 0.5);
            vIDs.push_back(pColumn->GetID());
        }
        m_pTable->SetColumnIDList(vIDs, false);
    }
    // Prints to a fresh PDF and answers its sheets.
    std::vector<std::string> Print()
    {
        const cppstring sPath = TempPath(L"table.pdf");
        m_sPDF = QBXStringConversion::utf8StringWithCppString(sPath);
        // A PDF left by an earlier case would otherwise be read as the result of this one: the
        // refused long print runs right after one that succeeded. Removing a file that does not
        // exist is no error here.
        std::filesystem::remove(m_sPDF);
        MCPrinting::setDestination(sPath);
        m_pTable->PrintTableData();
        return PrintedSheets(m_sPDF);
    }
    // The page's context is its own again: no printing flag, its transformation, no table printer.
    void ExpectContextRestored(const char* pWhen)
    {
        const GXDrawingContext& context = Page()->m_DrawingContext;
        EXPECT_EQ(context.m_nPrinting, 0) << pWhen;
        EXPECT_EQ(context.m_LogicalRect, m_Logical) << pWhen;
        EXPECT_EQ(context.m_DeviceRect, m_Device) << pWhen;
        EXPECT_EQ(m_pTable->m_pTablePrinter, nullptr) << pWhen;
    }
    // Call it after the table is filled and before Print, since ExpectContextRestored compares
    // with these two rectangles.
    void RememberContext()
    {
        m_Logical = Page()->m_DrawingContext.m_LogicalRect;
        m_Device = Page()->m_DrawingContext.m_DeviceRect;
    }
    bool HaveDisplay() { return GtkTest::OpenDisplay(); }

    GUITable* m_pTable = nullptr;
    SPrintOptions m_SavedOptions;
    std::vector<cppstring> m_vAlerts;
    // What the alert handler returns: 0 is yes, 1 is no.
    int m_nAnswer = 0;
    std::string m_sPDF;
    GRealRect m_Logical;
    GRealRect m_Device;
};
} // namespace

// The whole list of alerts is compared, so a second box would fail the test as well as a wrong
// text.
TEST_F(GUITablePrintingTest, ATableWithoutRowsShowsTheNoDataBoxAndPrintsNothing)
{
    FillTable(0);
    RememberContext();
    EXPECT_TRUE(Print().empty());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_NO_DATA_FOR_TABLE")});
    ExpectContextRestored("after the no-data box");
}

TEST_F(GUITablePrintingTest, ShortTablesPrintWithoutAQuestionLongOnesOnlyWhenTheUserSaysYes)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    struct SCase
    {
        const char* m_pName;
        int m_nRows;
        int m_nAnswer; // 0 yes, 1 no
        bool m_bAsked;
        bool m_bPrinted;
    };
    // The short table is given the answer no on purpose. If it asked after all, both the alert
    // count and the missing sheets would show it.
    const SCase cases[] = {
        {"one sheet", 30, 1, false, true},
        {"many sheets, yes", 3000, 0, true, true},
        {"many sheets, no", 3000, 1, true, false},
    };
    for (const SCase& c : cases)
    {
        World()->DestroyAllChildren();
        FillTable(c.m_nRows);
        m_vAlerts.clear();
        m_nAnswer = c.m_nAnswer;
        RememberContext();
        // While the job runs the context is the printer's and the table printer exists.
        bool bPrintingDuringJob = false;
        // The flag is declared inside the loop and starts false for each case, so it turns true
        // only if this job calls the observer with the context already switched.
        MCPrinting::setJobObserver(
            [&](const std::vector<GXView*>&) {
                bPrintingDuringJob =
                    Page()->m_DrawingContext.m_nPrinting == 1 && m_pTable->m_pTablePrinter != nullptr;
            });
        const std::vector<std::string> vSheets = Print();
        ExpectContextRestored(c.m_pName);
        // An ASSERT, because m_vAlerts[0] is read below when a question was expected.
        ASSERT_EQ(m_vAlerts.size(), c.m_bAsked ? 1u : 0u) << c.m_pName;
        if (c.m_bAsked)
        {
            // The question names the count, at least 3.
            const cppstring& sQuestion = m_vAlerts[0];
            // std::stoi stops at the first character that is not a digit, so this reads the first
            // number in the question whatever words follow it.
            const std::size_t nDigit = sQuestion.find_first_of(L"0123456789");
            ASSERT_NE(nDigit, cppstring::npos) << c.m_pName;
            EXPECT_GE(std::stoi(sQuestion.substr(nDigit)), 3) << c.m_pName;
        }
        if (!c.m_bPrinted)
        {
            EXPECT_TRUE(vSheets.empty()) << c.m_pName;
            continue;
        }
        EXPECT_TRUE(bPrintingDuringJob) << c.m_pName;
        ASSERT_FALSE(vSheets.empty()) << c.m_pName;
        // Exactly one sheet for 30 rows, and more than one for 3000.
        EXPECT_EQ(vSheets.size() == 1, c.m_nRows == 30) << c.m_pName;
        // Every row is printed once, and each sheet has its numbered footer.
        std::string sAll;
        for (std::size_t i = 0; i < vSheets.size(); ++i)
        {
            EXPECT_NE(vSheets[i].find("Group 4"), std::string::npos) << c.m_pName << ", sheet " << i + 1;
            EXPECT_NE(vSheets[i].find("(" + std::to_string(i + 1) + ")"), std::string::npos)
                << c.m_pName << ", sheet " << i + 1;
            sAll += vSheets[i] + "\n";
        }
        // The row count is found as the number of the last row, not as a value, since the values
        // end at 14.5 or 1499.5.
        EXPECT_NE(sAll.find(std::to_string(c.m_nRows)), std::string::npos) << c.m_pName << ": the last row";
    }
}

TEST_F(GUITablePrintingTest, APrintThatFailsByAnExceptionStillRestoresTheContext)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    FillTable(30);
    RememberContext();
    // Thirty rows raise no question, so the exception comes from within the job, after the context
    // was switched to the printer.
    MCPrinting::setJobObserver([](const std::vector<GXView*>&) { throw std::runtime_error("no printer"); });
    EXPECT_THROW(Print(), std::runtime_error);
    ExpectContextRestored("after the exception");

    // The question itself failing.
    World()->DestroyAllChildren();
    FillTable(3000);
    // This replaces the fixture's handler, so nothing is recorded in m_vAlerts from here on.
    GAlertResponder::SetAlertHandler([](const SAlertRequest&) -> int
                                     { throw std::runtime_error("no answer"); });
    EXPECT_THROW(Print(), std::runtime_error);
    ExpectContextRestored("after the question failed");
}

TEST_F(GUITablePrintingTest, ThePrintClientPassesToTheTablePrinterAndAsksTheNumberedFooter)
{
    FillTable(10);
    EXPECT_EQ(m_pTable->XPrGetFooterString(2), L"Group 4  Lab 3  (2) ");
    GXDataTablePrinter printer(m_pTable);
    // The printer lives on this stack frame, so the pointer must be cleared before the test ends.
    // The check in between is an EXPECT, which lets the test run on to that line even when it
    // fails.
    m_pTable->m_pTablePrinter = &printer;
    EXPECT_EQ(m_pTable->XPrGetNumberOfPages(&Page()->m_DrawingContext, GRealRect(0, 0, 7, 10)), 1u);
    m_pTable->m_pTablePrinter = nullptr;
}
