/*
 * Drives a table through direct calls and page messages and checks which rows and columns come
 * into view, what a point hits, and how the table grows to its maximised size and back. AddRows
 * supplies a long column where a case needs more rows than fit. The start index and the leftmost
 * column index carry the state most cases turn on: bringing something into view moves them, row
 * hits count from the start index, and maximising sets that index back to 0. Expected positions
 * are worked out from the laid-out element areas instead of being written as fixed numbers.
 */
#include "GUITableTestSupport.h"

#include <gtest/gtest.h>

class GUITableViewTest : public TableFixture
{
protected:
    // A column of n rows 0 .. n-1.
    GColumn* AddRows(uint64_t n)
    {
        std::vector<double> v;
        for (uint64_t i = 0; i < n; ++i)
            v.push_back(static_cast<double>(i));
        GColumn* pLong = AddColumn(m_pRun, L"Long", v);
        m_pTable->AddColumn(pLong->GetID(), 0, true);
        return pLong;
    }
};

TEST_F(GUITableViewTest, BeforeTheFirstLayoutNoRowIsShownAndRowZeroIsIgnored)
{
    // This table has had no layout, so its row height is still 0 and no number of shown rows can
    // be worked out from it.
    auto* pFresh = Create<GUITable>(kStdObjectTypePageTable);
    pFresh->SetColumnIDList({m_pA->GetID()}, true);
    ASSERT_EQ(pFresh->m_fRowHeight, 0.0);
    EXPECT_EQ(pFresh->GetNumDisplayedRows(), 0u);
    // All bits set stands for no row, because 0 is itself a valid row index.
    EXPECT_EQ(pFresh->XFindIndexUnderMouse({0.5, 0.5}), ~uint64_t(0));
    // A start index other than 0 makes an unwanted scroll to the top visible in the checks below.
    pFresh->m_nStartIndex = 4;
    // Message 599 may bring row 0: it names no row and changes nothing.
    pFresh->EnsureRowIsVisible(0);
    EXPECT_EQ(pFresh->m_nStartIndex, 4u);
    STableRowToShow show{m_pRun->GetID(), 0};
    pFresh->Message(GMsg::kShowTableRow, &show);
    EXPECT_EQ(pFresh->m_nStartIndex, 4u);
}

TEST_F(GUITableViewTest, RowsComeIntoViewAtTheTopOrAsTheLastShownRow)
{
    AddRows(200);
    const uint64_t n = m_pTable->GetNumDisplayedRows();
    ASSERT_GT(n, 3u);
    // The cast cuts the quotient off, so a row that fits only in part is not counted. The
    // horizontal scrollbar's height comes off first.
    EXPECT_EQ(n, static_cast<uint64_t>((Area(L"GXE_TableRowNumbers").Height() -
                                        Area(L"GXE_TableHorizontalScrollbar").Height()) /
                                       m_pTable->m_fRowHeight));
    // Row numbers count from 1 and start indexes from 0, so a start of 10 shows rows 11 to 10 + n.
    // Row 150 as the last shown row therefore needs a start of 150 - n, and row n + 1 seen from
    // start 0 scrolls by exactly one. Row 3 lies in the first n rows, so the start becomes 0 and
    // not 2.
    const struct
    {
        const char* m_pName;
        uint64_t m_nStart;
        uint64_t m_nRowNumber;
        uint64_t m_nStartAfter;
    } cases[] = {
        {"already shown", 10, 11, 10},
        {"last shown row", 10, 10 + n, 10},
        {"within the first screenful goes to the top", 10, 3, 0},
        {"below becomes the last shown row", 0, 150, 150 - n},
        {"just below", 0, n + 1, 1},
    };
    for (const auto& c : cases)
    {
        m_pTable->SetStartIndex(c.m_nStart);
        m_pTable->EnsureRowIsVisible(c.m_nRowNumber);
        EXPECT_EQ(m_pTable->m_nStartIndex, c.m_nStartAfter) << c.m_pName;
    }
    // A shown row leaves a running edit alone.
    m_pTable->SetStartIndex(0);
    m_pTable->m_bEditActive = true;
    m_pTable->EnsureRowIsVisible(2);
    EXPECT_TRUE(m_pTable->m_bEditActive);
    // The flag was set by hand with no editor behind it, so it is taken back by hand too.
    m_pTable->m_bEditActive = false;
}

TEST_F(GUITableViewTest, ColumnsComeIntoViewOneAtATime)
{
    // Six columns of 1.2 in a cells area under four units wide: three fit.
    std::vector<uint64_t> vIDs;
    for (int i = 0; i < 6; ++i)
    {
        GColumn* p = AddColumn(m_pRun, L"W" + std::to_wstring(i), {1});
        m_pTable->SetColumnWidth(p->GetID(), 1.2);
        vIDs.push_back(p->GetID());
    }
    m_pTable->SetColumnIDList(vIDs, true);
    LayOut(GRealRect(0, 0, 4.5, 4));
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    // The count is read back from the table, so the checks hold for whatever number fits. The two
    // asserts only demand that some columns fit and some do not.
    const uint64_t nFit = nLast - nFirst + 1;
    ASSERT_GE(nFit, 1u);
    ASSERT_LT(nFit, 6u);
    m_pTable->EnsureColumnIsVisible(vIDs[5]);
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    EXPECT_EQ(nLast, 5u);
    // If three fit, showing the column at index 5 makes index 3 the leftmost: 3, 4 and 5 are in
    // view.
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 6 - nFit) << "no further than needed";
    m_pTable->EnsureColumnIsVisible(vIDs[1]);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 1u) << "a column left of the view becomes the leftmost";
    // An ID that is not in the list leaves the view where it is.
    m_pTable->EnsureColumnIsVisible(vIDs[1] + 100000);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 1u);
    // Message 600 shows only a column of the list.
    uint64_t nID = vIDs[0];
    m_pTable->Message(GMsg::kShowTableColumn, &nID);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 0u);
}

TEST_F(GUITableViewTest, HitTestsFindColumnsEdgesSidesAndRows)
{
    const GRealRect names = Area(L"GXE_TableColumnNames");
    const double x0 = names.left;
    // The width of the first column stands for all three, so x0 + 3 * w + 0.5 lies beyond the
    // last.
    const double w = m_pTable->GetColumnWidth(m_pA->GetID());
    const double yIn = (names.top + names.bottom) / 2;
    const double yCells = Area(L"GXE_TableCells").top + 0.01;
    const struct
    {
        const char* m_pName;
        SRealPoint m_Point;
        bool m_bAskEdge;
        // 0 means that no column was hit.
        uint64_t m_nColumn;
        bool m_bEdge;
        ETableColumnSide m_eSide;
    } cases[] = {
        {"left half", {x0 + 0.1, yIn}, true, m_pA->GetID(), false, kTableColumnSideLeft},
        {"right half on the edge", {x0 + w - 0.05, yIn}, true, m_pA->GetID(), true, kTableColumnSideRight},
        {"just beyond, edge asked in the header",
         {x0 + w + 0.05, yIn},
         true,
         m_pA->GetID(),
         true,
         kTableColumnSideRight},
        {"just beyond, below the header",
         {x0 + w + 0.05, yCells},
         true,
         m_pB->GetID(),
         false,
         kTableColumnSideLeft},
        {"just beyond, edge not asked",
         {x0 + w + 0.05, yIn},
         false,
         m_pB->GetID(),
         false,
         kTableColumnSideLeft},
        {"left of the columns", {x0 - 0.01, yIn}, true, 0, false, kTableColumnSideLeft},
        {"beyond the last column", {x0 + 3 * w + 0.5, yIn}, false, 0, false, kTableColumnSideLeft},
    };
    for (const auto& c : cases)
    {
        // Starting from the opposite of the expected answer makes a call that leaves the flag
        // unwritten fail.
        bool bEdge = !c.m_bEdge;
        ETableColumnSide eSide = kTableColumnSideLeft;
        const uint64_t nFound =
            m_pTable->XFindColumnUnderMouse(c.m_Point, c.m_bAskEdge ? &bEdge : nullptr, &eSide);
        EXPECT_EQ(nFound, c.m_nColumn) << c.m_pName;
        if (c.m_bAskEdge && nFound != 0)
        {
            EXPECT_EQ(bEdge, c.m_bEdge) << c.m_pName;
        }
        if (nFound != 0)
        {
            EXPECT_EQ(eSide, c.m_eSide) << c.m_pName;
        }
    }
    // Rows: from the start index on, past the last cell too; none outside the row numbers.
    m_pTable->SetStartIndex(2);
    EXPECT_EQ(m_pTable->XFindIndexUnderMouse(OnRow(0, 0.0)), 2u);
    // Start index 2 plus the eighth shown row, counted from 0 as 7, gives index 9.
    EXPECT_EQ(m_pTable->XFindIndexUnderMouse(OnRow(7, 0.0)), 9u);
    EXPECT_EQ(m_pTable->XFindIndexUnderMouse({0.0, Area(L"GXE_TableRowNumbers").top - 0.01}), ~uint64_t(0));
}

TEST_F(GUITableViewTest, MaximisingGrowsTheTableAndRestoringComesBack)
{
    AddRows(12);
    // No smaller than the table's minimum size, which a restore keeps to.
    LayOut(GRealRect(1, 1, 2.6, 3.1));
    // The bounds are read back after the layout, so the comparison after a restore uses what the
    // table really took.
    const GRealRect normal = m_pTable->GetXBounds();
    m_pTable->SetStartIndex(5);
    m_pTable->Message(GMsg::kMaximizeTable, nullptr);
    ASSERT_TRUE(m_pTable->m_bMaximized);
    const GRealRect maximized = m_pTable->GetXBounds();
    EXPECT_GT(maximized.Width(), normal.Width());
    EXPECT_GT(maximized.Height(), normal.Height());
    // The maximised table ends at least 0.05 above the page's bottom; the tiny term allows for
    // rounding.
    EXPECT_LE(maximized.bottom, Page()->GetXBounds().bottom - 0.05 + 1e-9);
    EXPECT_EQ(m_pTable->m_nStartIndex, 0u);
    EXPECT_TRUE(m_pTable->m_bSelected);
    EXPECT_TRUE(m_pTable->m_bFocused);
    // Again: nothing.
    m_pTable->Message(GMsg::kMaximizeTable, nullptr);
    ExpectRect(m_pTable->GetXBounds(), maximized);

    // A restore that remembers comes back to exactly the maximised bounds on message 90.
    bool bRemember = true;
    m_pTable->Message(GMsg::kTableToRestoredSize, &bRemember);
    EXPECT_FALSE(m_pTable->m_bMaximized);
    ExpectRect(m_pTable->GetXBounds(), normal);
    m_pTable->Message(GMsg::kTableRevertToMax, nullptr);
    EXPECT_TRUE(m_pTable->m_bMaximized);
    ExpectRect(m_pTable->GetXBounds(), maximized);

    // One that does not remember is not reverted; a restore while normal only clears the flag.
    m_pTable->Message(GMsg::kToggleMaximizeTable, nullptr);
    EXPECT_FALSE(m_pTable->m_bMaximized);
    m_pTable->Message(GMsg::kTableRevertToMax, nullptr);
    EXPECT_FALSE(m_pTable->m_bMaximized);
    ExpectRect(m_pTable->GetXBounds(), normal);
    m_pTable->m_bRestoreToMaximized = true;
    // The table is already at normal size, so there are no bounds to go back to and only the flag
    // changes.
    m_pTable->DoRestoreTableSize(false);
    EXPECT_FALSE(m_pTable->m_bRestoreToMaximized);
    ExpectRect(m_pTable->GetXBounds(), normal);
}

TEST_F(GUITableViewTest, ATableBigEnoughIsNotMaximisedButComesToTheTop)
{
    LayOut(GRealRect(0.5, 0.5, 7.5, 5.5));
    const GRealRect bounds = m_pTable->GetXBounds();
    m_pTable->SetStartIndex(2);
    // This answer is what keeps the bounds as they are; scrolling to the top, selecting and
    // focusing still take place.
    ASSERT_TRUE(m_pTable->CalculateIfMaximizeDisabled());
    m_pTable->DoMaximizeTable();
    EXPECT_FALSE(m_pTable->m_bMaximized);
    ExpectRect(m_pTable->GetXBounds(), bounds);
    EXPECT_EQ(m_pTable->m_nStartIndex, 0u);
    EXPECT_TRUE(m_pTable->m_bSelected);
    EXPECT_TRUE(m_pTable->m_bFocused);
}
