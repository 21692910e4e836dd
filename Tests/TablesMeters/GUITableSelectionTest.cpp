/*
 * Exercises the table's selection: how it is classified, cut to the cells, copied as text,
 * exchanged with graphs, extended by auto scroll and marked by examined points. Most tests set the
 * runs directly and then query the table or send it a message. Announcements to graphs are caught
 * by a recorder that must be registered on a column before the selection changes. Auto scroll
 * takes its time from a file-level counter that the tests advance by hand.
 */
#include "GUITableTestSupport.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Platform/Pasteboard/GPasteboard.h"

#include <gtest/gtest.h>

namespace
{
// Milliseconds returned by InjectedNow. It is kept at file scope because that function has no
// object to read it from.
int64_t gnNowMs = 0;
int64_t InjectedNow()
{
    return gnNowMs;
}
} // namespace

class GUITableSelectionTest : public TableFixture
{
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // Set anew for each test, so that a time advanced by an earlier one does not carry over.
        gnNowMs = 1000;
        GUITable::SetAutoScrollStampSource(&InjectedNow);
    }
    void TearDown() override
    {
        // Takes the injected clock away again, so that tables in other tests do not read a counter
        // that stands still.
        GUITable::SetAutoScrollStampSource(nullptr);
        TableFixture::TearDown();
    }
    // Registration goes by the recorder's ID, and only columns passed here have their
    // announcements recorded.
    void Listen(GColumn* pColumn) { pColumn->RegisterListener(m_Recorder.GetID()); }
    SelectionRecorder m_Recorder;
};

TEST_F(GUITableSelectionTest, ClassificationAndOperationValidity)
{
    GColumn* pProtected = AddColumn(m_pRun, L"P", {1, 2});
    pProtected->m_bProtected = true;
    GColumn* pFixed = AddColumn(m_pRun, L"F", {1, 2});
    pFixed->m_bAllowUserDelete = false;
    m_pTable->SetColumnIDList({m_pA->GetID(), m_pB->GetID(), pProtected->GetID(), pFixed->GetID()}, true);
    const uint64_t a = m_pA->GetID();
    const uint64_t p = pProtected->GetID();
    const uint64_t f = pFixed->GetID();
    const struct
    {
        const char* m_pName;
        // A run is column, starts, ends: {a, {0}, {2}} is column a from row 0 to row 2, both
        // included.
        std::vector<SColumnSelection> m_vSelection;
        // Set by hand and not derived from the runs. This is why the same run on the protected
        // column counts as cells in one case and as a whole column in another.
        std::vector<uint64_t> m_vWhole;
        ESelectionDescription m_eDescription;
        bool m_bClear;
        // The label is checked for refused operations too; those get the plain clear or delete
        // text without cells or column.
        const wchar_t* m_pClearLabel;
        bool m_bDelete;
        const wchar_t* m_pDeleteLabel;
    } cases[] = {
        {"cells",
         {{a, {0}, {1}}},
         {},
         kSelectionCellsOnly,
         true,
         L"IDSX_CLEARCELLS",
         true,
         L"IDSX_EDITDELETECELLS"},
        {"whole column",
         {{a, {0}, {2}}},
         {a},
         kSelectionWholeColumns,
         true,
         L"IDSX_CLEARCELLS",
         true,
         L"IDSX_EDITDELETECOLUMN"},
        {"mixed",
         {{a, {0}, {2}}, {p, {0}, {0}}},
         {a},
         kSelectionMixed,
         true,
         L"IDSX_CLEARCELLS",
         true,
         L"IDSX_EDITDELETECELLS"},
        {"protected cells",
         {{p, {0}, {1}}},
         {},
         kSelectionCellsOnly,
         false,
         L"IDSX_CLEAR",
         false,
         L"IDSX_EDITDELETE"},
        {"protected whole column deletes",
         {{p, {0}, {1}}},
         {p},
         kSelectionWholeColumns,
         false,
         L"IDSX_CLEAR",
         true,
         L"IDSX_EDITDELETECOLUMN"},
        {"not user-deletable",
         {{f, {0}, {1}}},
         {f},
         kSelectionWholeColumns,
         false,
         L"IDSX_CLEAR",
         false,
         L"IDSX_EDITDELETE"},
        {"no column selections",
         {},
         {},
         kSelectionWholeColumns,
         false,
         L"IDSX_CLEAR",
         false,
         L"IDSX_EDITDELETE"},
    };
    // Protection blocks changes to cells but not the deletion of the whole column, while a column
    // the user may not delete refuses both operations. In the mixed case column A allows the
    // operation, and the protected cell beside it does not prevent that.
    for (const auto& c : cases)
    {
        Select(c.m_vSelection);
        m_pTable->m_vWholeColumnIDs = c.m_vWhole;
        EXPECT_EQ(m_pTable->GetSelectionDescription(), c.m_eDescription) << c.m_pName;
        cppstring sClear;
        cppstring sDelete;
        EXPECT_EQ(m_pTable->IsSelectionOperationValid(kTableOperationClear, &sClear), c.m_bClear)
            << c.m_pName;
        EXPECT_EQ(m_pTable->IsSelectionOperationValid(kTableOperationDelete, &sDelete), c.m_bDelete)
            << c.m_pName;
        EXPECT_EQ(sClear, QBXResourceStrings::StringValueForKey(c.m_pClearLabel)) << c.m_pName;
        EXPECT_EQ(sDelete, QBXResourceStrings::StringValueForKey(c.m_pDeleteLabel)) << c.m_pName;
    }
    // An invalid selection is not the same as a valid one without runs, which the last case above
    // classifies as whole columns.
    m_pTable->SetSelectionInvalid();
    EXPECT_EQ(m_pTable->GetSelectionDescription(), kSelectionNone);
    EXPECT_FALSE(m_pTable->IsSelectionOperationValid(kTableOperationClear));
}

TEST_F(GUITableSelectionTest, RunsKeepTheDraggedOrderAndAreCutToTheCells)
{
    // A run dragged upward selects the same rows; an end beyond the cells stops one past the last cell.
    Select({{m_pA->GetID(), {2}, {0}}, {m_pB->GetID(), {0}, {40}}});
    // The run is stored as 2 to 0, so the test for a cell has to accept an end that is smaller
    // than its start.
    for (uint64_t r = 0; r < 3; ++r)
        EXPECT_TRUE(m_pTable->IsCellSelected(r, m_pA->GetID())) << r;
    EXPECT_FALSE(m_pTable->IsCellSelected(3, m_pA->GetID()));
    // Column B has two cells, so the end 40 is cut to 2, the row just past them. With true as the
    // last argument the stored end comes back uncut.
    EXPECT_EQ(GUITable::GetTrueEndSelection(m_pTable->m_vSelection[1], 0, false), 2u);
    EXPECT_EQ(GUITable::GetTrueEndSelection(m_pTable->m_vSelection[1], 0, true), 40u);
    EXPECT_EQ(m_pTable->GetMinSelectedIndex(), 0u);
    // The maximum is taken from the cut ends. The raw 40 of column B would otherwise win over the
    // 2 of column A.
    EXPECT_EQ(m_pTable->GetMaxSelectedIndex(), 2u);
    // Starts at a value that is not the answer, so the 0 expected below must have been written by
    // the call.
    uint64_t nRow = 9;
    uint64_t nColumn = 0;
    EXPECT_TRUE(m_pTable->GetTopLeftSelectedCell(&nRow, &nColumn, true));
    EXPECT_EQ(nRow, 0u);
    EXPECT_EQ(nColumn, m_pA->GetID());
    // The rectangle between two columns takes every shown column between, in display order.
    m_pTable->SetSelectionRange(4, 1, m_pC->GetID(), m_pA->GetID(), 0);
    // The range was given from C back to A, and the columns still come out in display order.
    ASSERT_EQ(m_pTable->GetColumnIDsInSelection(),
              (std::vector<uint64_t>{m_pA->GetID(), m_pB->GetID(), m_pC->GetID()}));
    // The rows, by contrast, keep the order of the drag: the start stays 4 although the end is 1.
    EXPECT_EQ(m_pTable->m_vSelection[0].m_vStarts.front(), 4);
    // An empty column selected whole keeps -1 as its end, which the cut end makes 0.
    m_pTable->SelectColumn(m_pC->GetID());
    EXPECT_EQ(m_pTable->m_vSelection[0].m_vEnds.front(), -1);
    EXPECT_EQ(GUITable::GetTrueEndSelection(m_pTable->m_vSelection[0], 0, false), 0u);
}

TEST_F(GUITableSelectionTest, CopyTextAsTheTableBuildsIt)
{
    // A text cell among numbers, to show that it is copied as it stands.
    m_pB->SetCellText(0, L"x");
    GColumn* pHidden = AddColumn(m_pRun, L"H", {7, 8});
    pHidden->SetVisible(false);
    m_pTable->SetColumnIDList({m_pA->GetID(), pHidden->GetID(), m_pB->GetID()}, true);
    // Rows 0 to 2 are copied although column A was dragged upward. Column B has no cell in row 2,
    // so the last line ends in two tabs: one for the hidden field and one for the empty one.
    Select({{m_pA->GetID(), {2}, {0}}, {m_pB->GetID(), {0}, {1}}});
    // The hidden column between gives an empty field; no header, no return after the last row.
    EXPECT_EQ(m_pTable->GetSelectedTabText(), L"1\t\tx\r2\t\t5\r3\t\t");
    // The table's own text separates rows with carriage returns, and the copy on the pasteboard
    // has them turned into line feeds.
    ASSERT_TRUE(m_pTable->DoEditCopy());
    cppstring sClip;
    ASSERT_TRUE(GPasteboard::Get(GPasteboard::ksPlainTextType, &sClip));
    EXPECT_EQ(sClip, L"1\t\tx\n2\t\t5\n3\t\t") << "other programs read line feeds";
    // Without a selection every shown column is copied, the hidden one between still a field, and the
    // table stays without a selection.
    m_pTable->SetSelectionInvalid();
    EXPECT_EQ(m_pTable->GetSelectedTabText(), L"1\t\tx\r2\t\t5\r3\t\t");
    // Copying everything must not leave a selection behind that the user never made.
    EXPECT_FALSE(m_pTable->m_bSelectionValid);
}

TEST_F(GUITableSelectionTest, SelectionsGoToGraphsWithTheirFirstAndLastNumbers)
{
    // Row 0 becomes text and row 4 is struck out, which leaves 11, 12 and 13 in rows 1 to 3 as the
    // valid numbers.
    GColumn* pMixed = AddColumn(m_pRun, L"M", {10, 11, 12, 13, 14});
    pMixed->SetCellText(0, L"label");
    pMixed->StrikeThroughOrRestoreCells(4, 4, true, false);
    m_pTable->AddColumn(pMixed->GetID(), 0, true);
    // Both listeners are registered before Select, as the selection is announced while it is being
    // set.
    Listen(pMixed);
    Listen(m_pC);
    // The first run covers rows 4 to 0 and the second rows 0 to 1. Row 0 and row 4 do not count as
    // numbers, so the first run is announced as 11 to 13.
    Select({{pMixed->GetID(), {4, 0}, {0, 1}}, {m_pC->GetID(), {0}, {3}}});
    // Only the first run is announced, from its first to its last valid number; the empty column says
    // nothing.
    ASSERT_EQ(m_Recorder.m_vReceived.size(), 1u);
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_nColumnID, pMixed->GetID());
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_fMin, 11.0);
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_fMax, 13.0);
    // Origin 0 marks a selection that was made in the table and not in a graph.
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_nOriginID, 0u);
    // With their rows, for graphs that plot the column against another.
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_nFirstRow, 1u);
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_nLastRow, 3u);

    // From a graph: the table takes the runs and announces them with the graph as origin.
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    m_Recorder.m_vReceived.clear();
    // The record carries the runs and the graph's ID. That ID comes back in the announcement,
    // where it tells this selection from one made in the table.
    SSetTableSelectionFromGraph record{true, {{pMixed->GetID(), {1}, {3}}}, pGraph->GetID()};
    GMessenger::AppMessage(GMsg::kToAllPageObjects, &record);
    // Row 4 was selected before, so this shows that the graph's runs replace the old ones and are
    // not added to them.
    EXPECT_FALSE(m_pTable->IsCellSelected(4, pMixed->GetID()));
    EXPECT_TRUE(m_pTable->IsCellSelected(2, pMixed->GetID()));
    ASSERT_EQ(m_Recorder.m_vReceived.size(), 1u);
    EXPECT_EQ(m_Recorder.m_vReceived[0].m_nOriginID, pGraph->GetID());
    // A region without rows clears the selection and announces nothing.
    m_Recorder.m_vReceived.clear();
    SSetTableSelectionFromGraph empty{false, {}, pGraph->GetID()};
    m_pTable->Message(GMsg::kToAllPageObjects, &empty);
    EXPECT_FALSE(m_pTable->m_bSelectionValid);
    EXPECT_TRUE(m_Recorder.m_vReceived.empty());
}

TEST_F(GUITableSelectionTest, AutoScrollBelowAndAboveTheCells)
{
    // A hundred rows leave plenty below the window, so the steps downward are not stopped by the
    // end of the column.
    std::vector<double> v(100, 1.0);
    GColumn* pLong = AddColumn(m_pRun, L"Long", v);
    m_pTable->SetColumnIDList({pLong->GetID()}, true);
    LayOut(GRealRect(1, 1, 3, 3));
    // Read after LayOut, since both the cell area and the number of shown rows depend on the
    // bounds.
    const GRealRect cells = Area(L"GXE_TableCells");
    const uint64_t n = m_pTable->GetNumDisplayedRows();
    ASSERT_GT(n, 1u);
    // The first entry is where the drag began and the second is its moving end, the one auto
    // scroll changes. They are set by hand because no mouse press precedes the messages.
    m_pTable->m_vDragCells = {STableCellRef{pLong->GetID(), 0}, STableCellRef{pLong->GetID(), 0}};
    SRealPoint below{cells.left + 0.1, cells.bottom + 0.5};
    // The row just below the last shown one lies under the mouse. The first tick sets the stamps; the next
    // one 100 ms later extends one row beyond it and scrolls by one.
    m_pTable->Message(GMsg::kTableAutoScroll, &below);
    EXPECT_EQ(m_pTable->m_vDragCells[1].m_nRow, n);
    // One full interval for the slow rate. The end moves from n to n + 1 and the first shown row
    // from 0 to 1.
    gnNowMs += 100;
    m_pTable->Message(GMsg::kTableAutoScroll, &below);
    EXPECT_EQ(m_pTable->m_vDragCells[1].m_nRow, n + 1);
    EXPECT_EQ(m_pTable->m_vSelection.front().m_vEnds.front(), static_cast<int64_t>(n + 1));
    EXPECT_EQ(m_pTable->m_nStartIndex, 1u);
    // Too early for another step: the row under the mouse.
    gnNowMs += 50;
    m_pTable->Message(GMsg::kTableAutoScroll, &below);
    // The window now starts at row 1, so the row under the mouse is 1 + n, the same row the last
    // step reached.
    EXPECT_EQ(m_pTable->m_vDragCells[1].m_nRow, 1 + n);
    // More than a unit beyond: two rows every 10 ms.
    SRealPoint farBelow{cells.left + 0.1, cells.bottom + 1.5};
    gnNowMs += 10;
    m_pTable->Message(GMsg::kTableAutoScroll, &farBelow);
    // From 1 + n the fast rate adds two rows after only 10 ms, and the first shown row goes from 1
    // to 3.
    EXPECT_EQ(m_pTable->m_vDragCells[1].m_nRow, 1 + n + 2);
    EXPECT_EQ(m_pTable->m_nStartIndex, 3u);
    // Above the cells it stops at row 0.
    m_pTable->SetStartIndex(0);
    SRealPoint above{cells.left + 0.1, cells.top - 0.5};
    // Long enough for a step at either rate, so row 0 is reached because the table stops there and
    // not because the tick came too early.
    gnNowMs += 1000;
    m_pTable->Message(GMsg::kTableAutoScroll, &above);
    EXPECT_EQ(m_pTable->m_vDragCells[1].m_nRow, 0u);
    EXPECT_EQ(m_pTable->m_nStartIndex, 0u);
}

TEST_F(GUITableSelectionTest, ExaminedRowsAreHighlightedAndShown)
{
    // Row 250 of 300 lies far below the first window, so it can be shown only if the table scrolls
    // to it.
    std::vector<double> v(300, 2.0);
    GColumn* pTime = AddColumn(m_pRun, L"T", v);
    GColumn* pValue = AddColumn(m_pRun, L"V", v);
    m_pTable->SetColumnIDList({pTime->GetID(), pValue->GetID()}, true);
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pGraph->m_bShowExamine = true;
    // The first point names both of its columns and row 250. The second has row -1 and must
    // neither mark a cell nor disturb the first.
    pGraph->m_vExaminePoints = {SExaminePoint{{0, 0},
                                              static_cast<unsigned long>(pTime->GetID()),
                                              static_cast<unsigned long>(pValue->GetID()),
                                              250},
                                SExaminePoint{{0, 0}, 1, 2, -1}};
    SExamineInfo info;
    // The message names only the graph; the table gets the examined points from the graph itself.
    info.m_nGraphID = pGraph->GetID();
    m_pTable->Message(GMsg::kToAllPageObjects3, &info);
    EXPECT_TRUE(m_pTable->IsCellExamined(250, pTime->GetID()));
    EXPECT_TRUE(m_pTable->IsCellExamined(250, pValue->GetID()));
    EXPECT_FALSE(m_pTable->IsCellExamined(249, pValue->GetID()));
    // Together these two bounds place row 250 inside the window without fixing where in it the row
    // appears.
    EXPECT_LE(m_pTable->m_nStartIndex, 250u);
    EXPECT_GT(m_pTable->m_nStartIndex + m_pTable->GetNumDisplayedRows(), 250u);
    // With interpolation the graph's rows are not the table's.
    pGraph->m_bShowInterpolate = true;
    // The same message is sent again, so the cells marked before must be cleared and not merely
    // left without additions.
    m_pTable->Message(GMsg::kToAllPageObjects3, &info);
    EXPECT_TRUE(m_pTable->m_vExaminedCells.empty());
}

TEST_F(GUITableSelectionTest, StruckCellsAndSelectAllEnabling)
{
    // Strikes rows 0 to 2, all three cells of column A, so the selected column holds no unstruck
    // cell.
    m_pA->StrikeThroughOrRestoreCells(0, 2, true, false);
    m_pTable->SelectColumn(m_pA->GetID());
    // The argument picks what is looked for: true asks for a struck cell in the selection, false
    // for one that is not struck.
    EXPECT_TRUE(m_pTable->IsAnySelectedCellStruckOutOrNot(true));
    EXPECT_FALSE(m_pTable->IsAnySelectedCellStruckOutOrNot(false));
    m_pTable->m_bFocused = true;
    EXPECT_TRUE(m_pTable->IsEnabledForMessage(GMsg::kEditRestoreStruck));
    // Only column A is selected at this point, so cells of the other columns remain outside the
    // selection.
    EXPECT_TRUE(m_pTable->IsAnyCellUnselected());
    m_pTable->Message(GMsg::kEditSelectAll, nullptr);
    EXPECT_FALSE(m_pTable->IsAnyCellUnselected());
    // Selecting everything brings in the unstruck cells of the other columns, which turns the
    // earlier false into true.
    EXPECT_TRUE(m_pTable->IsAnySelectedCellStruckOutOrNot(false));
}
