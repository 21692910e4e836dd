// The sort dialog on the dialog host: eight radio rows over the offered columns, a choice that stays when
// scrolled away, and the direction.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Objects/GMsg.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

// Records with generated column names C1, C2 and so on are passed to the sort dialog, and the test
// reads back which column and direction were chosen. Rows turns the eight radio rows into short
// strings, so a whole window of the list can be compared at once, including which row is on. The
// dialog is opened directly for display, scrolling and direction, and through the application's
// message for the last test, which checks the sorted cells as well.
SSortDataSet Columns(int nColumns, bool bAscending = true)
{
    SSortDataSet record;
    record.m_bAscending = bAscending;
    record.m_sDataSetName = L"Run 2";
    for (int n = 1; n <= nColumns; ++n)
        record.m_vColumnNames.push_back(L"C" + std::to_wstring(n));
    return record;
}

// Rows are numbered from 0, so Row(2) is the third radio button on screen, whichever column it
// currently shows.
std::string Row(int nRow)
{
    return "mDatasetSort" + std::to_string(nRow) + "Radio";
}

// The direction buttons and the scroll bar get their kinds before a dialog opens, because the
// tests read the buttons' state and the scroll bar's range.
class GSortDataSetDlgTest : public TallyscopeTest
{
protected:
    GSortDataSetDlgTest()
    {
        m_Host.SetKind("mSortDatasetAscending", EControlKind::kRadioButton);
        m_Host.SetKind("mSortDatasetDescending", EControlKind::kRadioButton);
        m_Host.SetKind("mDatasetSortScroll", EControlKind::kScroller);
    }
    // What the eight rows show: a column's name, "*" after the chosen one, "-" for a hidden row.
    std::vector<std::string> Rows()
    {
        // Reads the live controls, so the result depends on when it is called: tests call it from
        // a step while the dialog is open. The text is narrowed character by character, which
        // holds for plain names such as C7.
        std::vector<std::string> vRows;
        for (int n = 0; n < 8; ++n)
        {
            GHeadlessControl& row = m_Host.Control(Row(n));
            if (row.m_bHidden)
                vRows.push_back("-");
            else
                vRows.push_back(std::string(row.m_sText.begin(), row.m_sText.end()) +
                                (row.State() != 0 ? "*" : ""));
        }
        return vRows;
    }
    StDialogHost m_Host;
};

// No row is clicked, so C1 must be on from the start for OK to return it. Three columns leave five
// rows hidden and need no scroll bar.
TEST_F(GSortDataSetDlgTest, FewColumnsShowWithoutAScrollBarAndOKTakesTheFirstColumnUntouched)
{
    SSortDataSet record = Columns(3);
    std::vector<std::string> vRows;
    m_Host.Script({H::Call([&](GHeadlessControlStore&) { vRows = Rows(); }), H::OK()});
    EXPECT_TRUE(GDialogs::OSSortDataSetDialog(&record));
    EXPECT_EQ(vRows, (std::vector<std::string>{"C1*", "C2", "C3", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(m_Host.Control("mDatasetSortScroll").m_bHidden);
    EXPECT_EQ(record.m_sSortColumnName, L"C1");
    EXPECT_TRUE(record.m_bAscending);
    EXPECT_EQ(m_Host.Controls().WindowTitle(), L"Sort \"Run 2\"");
}

// With the scroll value at 4 the rows show C5 to C12, so clicking row 2 picks column index 4 + 2 =
// 6, which is C7. Back at 0 the same column is on in row 6: the choice belongs to the column, not
// to the row.
TEST_F(GSortDataSetDlgTest, ScrolledRowsShowALaterWindowAndTheChoiceStaysWhenScrolledAway)
{
    SSortDataSet record = Columns(12);
    std::vector<std::string> vScrolled;
    std::vector<std::string> vBack;
    int32_t nMin = -1, nMax = -1, nPage = -1;
    // Setting the scroll value and clicking the scroll bar are separate steps: the first places
    // the value, the second delivers the action to the dialog. The rows are read only after that.
    m_Host.Script({H::Call([&](GHeadlessControlStore& controls)
                           { controls.Control("mDatasetSortScroll")->GetMinMaxPage(&nMin, &nMax, &nPage); }),
                   H::Call([](GHeadlessControlStore& controls)
                           { controls.Control("mDatasetSortScroll")->SetScrollValue(4); }),
                   H::Click("mDatasetSortScroll"), H::Click(Row(2)),
                   H::Call([&](GHeadlessControlStore&) { vScrolled = Rows(); }),
                   H::Call([](GHeadlessControlStore& controls)
                           { controls.Control("mDatasetSortScroll")->SetScrollValue(0); }),
                   H::Click("mDatasetSortScroll"), H::Call([&](GHeadlessControlStore&) { vBack = Rows(); }),
                   H::Click("mSortDatasetDescending"), H::OK()});
    EXPECT_TRUE(GDialogs::OSSortDataSetDialog(&record));
    EXPECT_FALSE(m_Host.Control("mDatasetSortScroll").m_bHidden);
    // Twelve columns give positions 0 to 11 with a page of 8, so the furthest first row is 11 - 8
    // + 1 = 4, the value scrolled to above.
    EXPECT_EQ((std::vector<int32_t>{nMin, nMax, nPage}), (std::vector<int32_t>{0, 11, 8}));
    EXPECT_EQ(vScrolled, (std::vector<std::string>{"C5", "C6", "C7*", "C8", "C9", "C10", "C11", "C12"}));
    EXPECT_EQ(vBack, (std::vector<std::string>{"C1", "C2", "C3", "C4", "C5", "C6", "C7*", "C8"}));
    EXPECT_EQ(record.m_sSortColumnName, L"C7");
    EXPECT_FALSE(record.m_bAscending);
}

// Eight columns are the most that fit without scrolling. Both flags start as the opposite of what
// is expected, so a step that never ran would fail the test.
TEST_F(GSortDataSetDlgTest, ADescendingRecordArrivesWithItsButtonOn)
{
    SSortDataSet record = Columns(8, false);
    bool bDescending = false;
    bool bAscending = true;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           bDescending = controls.Control("mSortDatasetDescending")->State() != 0;
                           bAscending = controls.Control("mSortDatasetAscending")->State() != 0;
                       }),
                   H::OK()});
    EXPECT_TRUE(GDialogs::OSSortDataSetDialog(&record));
    EXPECT_TRUE(bDescending);
    EXPECT_FALSE(bAscending);
    EXPECT_TRUE(m_Host.Control("mDatasetSortScroll").m_bHidden) << "eight columns fit";
    EXPECT_FALSE(record.m_bAscending);
}

// Sorting Y = 20, 30, 10 downwards gives 30, 20, 10, and X must move with it: its 1, 2, 3 becomes
// 2, 1, 3. Row 1 means Y only while X and Y are the first two columns offered.
TEST_F(GSortDataSetDlgTest, TheSortCommandSortsByTheColumnChosenInTheDialog)
{
    GDataSet* pSet = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pX = pSet->AddNewColumn(L"X");
    GColumn* pY = pSet->AddNewColumn(L"Y");
    pX->SetCellRangeValues(0, {1, 2, 3});
    pY->SetCellRangeValues(0, {20, 30, 10});
    m_Host.Script({H::Click(Row(1)), H::Click("mSortDatasetDescending"), H::OK()});
    // The message takes the data set's ID by address, so the variable has to live until Message
    // returns.
    uint64_t nID = pSet->GetID();
    EXPECT_EQ(Brain()->Message(GMsg::kSortDataSet, &nID), 0);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"SortDataSetDlg"});
    EXPECT_EQ(pY->GetValueCellVectorWithNANs(), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(pX->GetValueCellVectorWithNANs(), (std::vector<double>{2, 1, 3}));
    // The undo stack belongs to the application brain and not to this test, so it is emptied
    // before the test ends.
    Brain()->m_UndoStack.clear();
}
} // namespace
