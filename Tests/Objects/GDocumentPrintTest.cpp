/*
 * Checks which views the document hands to the print layer when it receives a print message. SetUp
 * points the output at a file in the temporary folder and installs an observer that copies the
 * view list of a job, and the large-text preference at that moment, into two parallel vectors. A
 * test sends a message to the document and compares the vectors with the pages or tables it
 * expects. TearDown takes the observer away before the base fixture ends.
 */
#include "DocumentFileTestSupport.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GDrawing.h"
#include "Platform/Views/GXView.h"
#include "Shell/MCPrinting.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

namespace
{
// The print jobs handed to the print layer: the views of each, in order.
class GDocumentPrintTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        MCPrinting::setDestination(TempPath(L"print.pdf"));
        MCPrinting::setJobObserver(
            [this](const std::vector<GXView*>& vViews)
            {
                m_vJobs.push_back(vViews);
                // Recorded during the job, because the preference is back at its old value once
                // Message returns. Entry i belongs to job i in m_vJobs.
                m_vLargeTextWhilePrinting.push_back(Prefs()->m_bLargeText);
            });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it must not outlive it.
        MCPrinting::setJobObserver(nullptr);
        MCPrinting::setDestination(cppstring());
        DocumentFileTest::TearDown();
    }
    GUITable* AddTable()
    {
        GPage* pPage = Document()->GetCurrentPage();
        auto* pTable = dynamic_cast<GUITable*>(GDocument::FactoryCreate(kStdObjectTypePageTable, pPage));
        pPage->InsertObject(pTable, 0, false);
        // A table prints only data it has.
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        GColumn* pColumn = pSet->AddNewColumn(L"X");
        pColumn->AddValueCell(1);
        pTable->SetColumnIDList({pColumn->GetID()}, false);
        return pTable;
    }

    std::vector<std::vector<GXView*>> m_vJobs;
    std::vector<bool> m_vLargeTextWhilePrinting;
};

struct STableCase
{
    // True selects the second table, which gives one job; false selects none, which gives two
    // jobs, first table before second.
    bool m_bSelectSecond;
};

class GDocumentPrintTablesTest : public GDocumentPrintTest, public ::testing::WithParamInterface<STableCase>
{
};
} // namespace

TEST_F(GDocumentPrintTest, CancelledOptionsPrintNothingAndChangeNoPreference)
{
    Prefs()->m_bLargeText = true;
    const cppstring sFooter = Prefs()->m_PrintOptions.m_sFooterName;
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            // The record is changed before the refusal, so an edit that reached the preferences
            // despite the cancel would show in the footer comparison.
            static_cast<SPrintOptions*>(request.m_pRecord)->m_sFooterName = L"changed";
            return false;
        });
    EXPECT_EQ(Document()->Message(GMsg::kPrintAskingForOptions, nullptr), 0);
    EXPECT_TRUE(m_vJobs.empty());
    EXPECT_EQ(Prefs()->m_PrintOptions.m_sFooterName, sFooter);
    EXPECT_TRUE(Prefs()->m_bLargeText);
}

TEST_F(GDocumentPrintTest, TheDocumentPrintsItsPagesWithoutLargeTextAndTakesConfirmedOptions)
{
    MakePages({L"One", L"Two"});
    Prefs()->m_bLargeText = true;
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            static_cast<SPrintOptions*>(request.m_pRecord)->m_sFooterComment = L"Lab 3";
            return true;
        });
    Document()->Message(GMsg::kPrintAskingForOptions, nullptr);
    ASSERT_EQ(m_vJobs.size(), 1u);
    // Both pages go out as one job with two views, in page order, not as a job per page.
    EXPECT_EQ(m_vJobs[0], (std::vector<GXView*>{Document()->GetPageByIndex(0)->GetView(),
                                                Document()->GetPageByIndex(1)->GetView()}));
    EXPECT_FALSE(m_vLargeTextWhilePrinting[0]);
    EXPECT_TRUE(Prefs()->m_bLargeText);
    EXPECT_EQ(Prefs()->m_PrintOptions.m_sFooterComment, L"Lab 3");

    Document()->Message(GMsg::kPrintWithoutOptions, nullptr);
    EXPECT_EQ(m_vJobs.size(), 2u) << "no dialog asked";
}

TEST_P(GDocumentPrintTablesTest, TheSelectedTablesPrintOrElseAllInPageOrder)
{
    GUITable* pFirst = AddTable();
    GUITable* pSecond = AddTable();
    if (GetParam().m_bSelectSecond)
        pSecond->SetSelected(true);
    Document()->Message(GMsg::kPrintTableData, nullptr);
    // A table is a job of its own with a single view: {{second}} with the selection, {{first},
    // {second}} without it.
    std::vector<std::vector<GXView*>> vExpected;
    if (!GetParam().m_bSelectSecond)
        vExpected.push_back({pFirst->GetView()});
    vExpected.push_back({pSecond->GetView()});
    EXPECT_EQ(m_vJobs, vExpected);
}

INSTANTIATE_TEST_SUITE_P(Selection, GDocumentPrintTablesTest,
                         ::testing::Values(STableCase{true}, STableCase{false}));

TEST_F(GDocumentPrintTest, APageWithoutGraphsHandsAnEmptyListToThePrintLayer)
{
    Document()->Message(GMsg::kPrintGraphs, nullptr);
    // The job is still announced, with no views in it; it is not dropped on the way.
    ASSERT_EQ(m_vJobs.size(), 1u);
    EXPECT_TRUE(m_vJobs[0].empty());
}
