/*
 * Tests how a GUITable answers the mouse: presses, drags, clicks, double clicks, scroll bars and
 * the wheel. The helpers turn cell, name and border positions into points, and State looks up the
 * area key under each point, which the table gets along with it. Drag then plays a press, the
 * moves and a release in that order, as the table keeps its mouse mode and drag data from one to
 * the next. The outcome is read from the selection, the scroll indexes, the column widths, the
 * cell editor and the undo stack. The last test sends the events through the page instead.
 */
#include "GUITableTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Pages/SXMouseState.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// All bits set, the mark for no row: it stands beside the ID when a column or data set is dragged,
// and in the row anchor when no row drag is under way.
constexpr uint64_t kNone = ~uint64_t(0);
// A selected column and its first run.
using SRun = std::tuple<uint64_t, int64_t, int64_t>;

// The table of A (1, 2, 3), B (4, 5) and C (empty), 4 by 4, driven by presses, moves and releases.
class GUITableMouseTest : public TableFixture
{
protected:
    // The area key is looked up anew for each point, so a drag that leaves its first area reports
    // the one now under the pointer. The button counts as down; a release has to clear that flag
    // itself.
    SXMouseState State(const SRealPoint& point, bool bShift = false) const
    {
        SXMouseState state;
        state.m_Point = point;
        state.m_sAreaKey = m_pTable->XGetHighestElementAreaKeyAtPoint(point);
        state.m_bShift = bShift;
        state.m_bButtonDown = true;
        state.m_nClickCount = 1;
        state.m_nButton = 1;
        return state;
    }
    // Press at the first point, one move to each further point, release at the last.
    void Drag(const std::vector<SRealPoint>& vPoints, bool bShift = false)
    {
        m_pTable->XMouseDown(State(vPoints.front(), bShift));
        SRealPoint last = vPoints.front();
        for (std::size_t i = 1; i < vPoints.size(); ++i)
        {
            // The table gets the present point, the previous one and a flag that is true for the
            // first move only.
            EXPECT_EQ(m_pTable->XMouseMoveWhileDown(State(vPoints[i], bShift), vPoints[i], last, i == 1),
                      kActionHandledByElement);
            last = vPoints[i];
        }
        // The release happens at the last point reached, with the button flag cleared.
        SXMouseState up = State(last, bShift);
        up.m_bButtonDown = false;
        m_pTable->XMouseUp(up, last, last);
    }
    // One point means that the loop in Drag sends no move, just a press and a release.
    void Click(const SRealPoint& point, bool bShift = false) { Drag({point}, bShift); }
    // The middle of a cell by its shown row and column position, all columns of the standard width.
    SRealPoint InCell(uint64_t nRow, int nColumn) const
    {
        // For example, column position 1 gives a point 1.5 standard widths from the left edge of
        // the cells. It holds only while no column is scrolled away on the left.
        return OnRow(nRow, Area(L"GXE_TableCells").left + (nColumn + 0.5) * GUITable::kStdColumnWidth);
    }
    // fFromLeft is a fraction of the column's width: 0.5 is the middle of the name and 1.0 its
    // right border.
    SRealPoint OnName(int nColumn, double fFromLeft = 0.5) const
    {
        const GRealRect names = Area(L"GXE_TableColumnNames");
        return {names.left + (nColumn + fFromLeft) * GUITable::kStdColumnWidth, names.Center().y};
    }
    // The right edge of the column, so OnBorder(0) lies between A and B.
    SRealPoint OnBorder(int nColumn) const { return OnName(nColumn, 1.0); }
    // An invalid selection reads as an empty one, whatever entries m_vSelection may still hold.
    std::vector<SColumnSelection> Selection() const
    {
        return m_pTable->m_bSelectionValid ? m_pTable->m_vSelection : std::vector<SColumnSelection>{};
    }
    // The columns and the first run of each selected column.
    std::vector<SRun> Runs() const
    {
        std::vector<SRun> v;
        // A missing start or end becomes -2, so an entry without runs cannot be taken for one that
        // starts at row 0.
        for (const SColumnSelection& s : Selection())
            v.emplace_back(s.m_nColumnID, s.m_vStarts.empty() ? -2 : s.m_vStarts[0],
                           s.m_vEnds.empty() ? -2 : s.m_vEnds[0]);
        return v;
    }
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }
    // Adds a column with the values 0 to n - 1, which gives the table more rows than it can show.
    // The layout is renewed afterwards so that points and scroll bars fit the added column.
    GColumn* AddLong(uint64_t n)
    {
        GColumn* pLong = AddColumn(m_pRun, L"Long");
        for (uint64_t i = 0; i < n; ++i)
            pLong->AddValueCell(static_cast<double>(i));
        m_pTable->AddColumn(pLong->GetID(), 0, true);
        LayOut(GRealRect(1, 1, 5, 5));
        return pLong;
    }
};

} // namespace

// ---- Presses

TEST_F(GUITableMouseTest, APressSetsTheModeOfItsArea)
{
    const GRealRect rows = Area(L"GXE_TableRowNumbers");
    const GRealRect corner = Area(L"GXE_TableUpperLeftDeselectRectangle");
    const GRealRect sets = Area(L"GXE_TableDataSetNames");
    // The three columns sit at positions 0 to 2 and do not fill the width. Points just inside the
    // right edge, or at position 4, therefore hit a band or the cells but no column, and expect
    // mode 0.
    const struct
    {
        const char* m_pName;
        SRealPoint m_Point;
        int32_t m_nMode;
    } cases[] = {
        {"vertical bar", Area(L"GXE_TableVerticalScrollbar").Center(), 8},
        {"horizontal bar", Area(L"GXE_TableHorizontalScrollbar").Center(), 7},
        {"data-set name", {sets.left + 0.1, sets.Center().y}, 1},
        {"data-set band right of the columns", {sets.right - 0.05, sets.Center().y}, 0},
        {"column name", OnName(1), 2},
        {"column border", OnBorder(0), 3},
        {"right of the last name", {Area(L"GXE_TableColumnNames").right - 0.05, OnName(0).y}, 0},
        {"row numbers", {rows.Center().x, OnRow(1, 0).y}, 4},
        {"cell", InCell(1, 0), 5},
        {"cells right of the columns", InCell(1, 4), 0},
        {"corner", corner.Center(), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // A value that no case expects, so that a mode of 0 must have been set by the press and
        // not left over.
        m_pTable->m_nMouseMode = -1;
        m_pTable->XMouseDown(State(c.m_Point));
        EXPECT_EQ(m_pTable->m_nMouseMode, c.m_nMode);
        // These presses get no release, so what they stored for a drag is emptied by hand before
        // the next case.
        m_pTable->m_vExternalDragOperations.clear();
        m_pTable->m_vLocalDragOperations.clear();
        m_pTable->m_nPressedColumnID = 0;
    }
    // What each press keeps for the drag that may follow.
    m_pTable->XMouseDown(State({sets.left + 0.1, sets.Center().y}));
    // A data set is kept by its own ID with no row; the same pair form holds a column for a border
    // press.
    EXPECT_EQ(m_pTable->m_vDragCells, (std::vector<STableCellRef>{{m_pRun->GetID(), kNone}}));
    EXPECT_EQ(m_pTable->m_vExternalDragOperations, std::vector<EDragSourceOperation>{kDragOperationCopy});
    EXPECT_EQ(m_pTable->m_vLocalDragOperations,
              (std::vector<EDragSourceOperation>{kDragOperationCopy, kDragOperationMove}));
    m_pTable->XMouseDown(State(OnBorder(1)));
    // A border belongs to the column on its left: the one after position 1 resizes B.
    EXPECT_EQ(m_pTable->m_vDragCells, (std::vector<STableCellRef>{{m_pB->GetID(), kNone}}));
    m_pTable->XMouseDown(State(OnName(2)));
    EXPECT_EQ(m_pTable->m_nPressedColumnID, m_pC->GetID());
    m_pTable->XMouseDown(State({rows.Center().x, OnRow(2, 0).y}));
    EXPECT_EQ(m_pTable->m_nRowDragAnchor, 2u);
    m_pTable->XMouseDown(State(InCell(1, 1)));
    // The pressed cell is stored twice, which makes a rectangle of one cell as long as nothing
    // moves.
    EXPECT_EQ(m_pTable->m_vDragCells, (std::vector<STableCellRef>{{m_pB->GetID(), 1}, {m_pB->GetID(), 1}}));
    EXPECT_TRUE(m_pTable->m_bClickWithoutMove);
}

TEST_F(GUITableMouseTest, AClickOpensTheCellUnlessItIsProtectedOrPartlyShown)
{
    const uint64_t nShown = m_pTable->GetNumDisplayedRows();
    const double fCellsBottom = Area(L"GXE_TableCells").bottom;
    // Makes sure that a strip is left below the last fully shown row. Without it the cut-off case
    // would have no row nShown to click on.
    ASSERT_LT(Area(L"GXE_TableCells").top + static_cast<double>(nShown) * m_pTable->m_fRowHeight,
              fCellsBottom);
    const struct
    {
        const char* m_pName;
        SRealPoint m_Point;
        GColumn* m_pColumn;
        uint64_t m_nRow;
        bool m_bProtected;
        bool m_bOpens;
    } cases[] = {
        {"a cell", InCell(1, 0), m_pA, 1, false, true},
        {"the empty row below the data", InCell(2, 1), m_pB, 2, false, true},
        {"a protected column", InCell(0, 1), m_pB, 0, true, false},
        {"a row cut off at the bottom", {InCell(0, 0).x, fCellsBottom - 0.01}, m_pA, nShown, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Protection is set for this case alone and lifted at the end of the loop, since B serves
        // in two cases.
        c.m_pColumn->m_bProtected = c.m_bProtected;
        Click(c.m_Point);
        // The cell is selected in all four cases, even where no editor opens.
        EXPECT_EQ(Runs(), (std::vector<SRun>{{c.m_pColumn->GetID(), c.m_nRow, c.m_nRow}}));
        EXPECT_EQ(m_pTable->IsEditActive(), c.m_bOpens);
        // Closes the editor without storing, which is why no undo step may exist after the loop.
        m_pTable->Deactivate(false);
        c.m_pColumn->m_bProtected = false;
    }
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(GUITableMouseTest, DragsAndShiftClicksSelectRectanglesFromTheAnchorWithoutOpening)
{
    Drag({InCell(0, 0), InCell(1, 1), InCell(2, 1)});
    // B has just two cells, yet it is selected to row 2: a dragged rectangle is not cut to the
    // cells that exist.
    EXPECT_EQ(Runs(), (std::vector<SRun>{{m_pA->GetID(), 0, 2}, {m_pB->GetID(), 0, 2}}));
    EXPECT_FALSE(m_pTable->IsEditActive()) << "a drag opens nothing";
    Click(InCell(1, 0));
    m_pTable->Deactivate(false);
    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    // The rectangle runs from the selected A1 to the clicked C2, so B in between is taken in as
    // well.
    Click(InCell(2, 2), true);
    EXPECT_EQ(Runs(),
              (std::vector<SRun>{{m_pA->GetID(), 1, 2}, {m_pB->GetID(), 1, 2}, {m_pC->GetID(), 1, 2}}));
    // Without a selected anchor the shift-click starts from the clicked cell.
    m_pTable->SetSelectionInvalid();
    Click(InCell(0, 1), true);
    EXPECT_EQ(Runs(), (std::vector<SRun>{{m_pB->GetID(), 0, 0}}));
    m_pTable->Deactivate(false);
    // Small steps still count as a click.
    const SRealPoint a = InCell(1, 0);
    // A move does reach the table here, 0.02 each way, but it is too short to end the click, so
    // the cell still opens.
    Drag({a, {a.x + 0.02, a.y + 0.02}});
    EXPECT_TRUE(m_pTable->IsEditActive());
}

TEST_F(GUITableMouseTest, ADragPastTheCellsAutoscrollsTowardOnePointSharedByEveryTable)
{
    AddLong(200);
    // Narrow columns leave room beside them.
    for (uint64_t nID : m_pTable->GetColumnIDVector())
        m_pTable->SetColumnWidth(nID, 0.5);
    const GRealRect cells = Area(L"GXE_TableCells");
    const SRealPoint below{InCell(0, 0).x, cells.bottom + 0.3};
    const SRealPoint beside{cells.right - 0.02, InCell(1, 0).y};
    // Four columns of 0.5 take up a width of 2. The cells must be wider than that, or the point
    // beside the columns would lie on one.
    ASSERT_LT(4 * 0.5, cells.Width());
    m_pTable->XMouseDown(State(InCell(0, 0)));
    m_pTable->XMouseMoveWhileDown(State(below), below, InCell(0, 0), true);
    ASSERT_TRUE(m_pTable->m_AutoScrollTimer.IsRunning());
    // The timer carries the scroll target as an untyped pointer, so it has to be cast back to a
    // point here.
    const auto* pPoint = static_cast<const SRealPoint*>(m_pTable->m_AutoScrollTimer.m_pData);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_TRUE(*pPoint == below);
    // Back over a cell: the timer stops.
    m_pTable->XMouseMoveWhileDown(State(InCell(1, 0)), InCell(1, 0), below, false);
    EXPECT_FALSE(m_pTable->m_AutoScrollTimer.IsRunning());
    // Inside the cells but beside the columns nothing happens.
    m_pTable->XMouseMoveWhileDown(State(beside), beside, InCell(1, 0), false);
    EXPECT_FALSE(m_pTable->m_AutoScrollTimer.IsRunning());
    // Starts the timer again, so that the first table is still scrolling when the second one joins
    // in.
    m_pTable->XMouseMoveWhileDown(State(below), below, beside, false);
    EXPECT_TRUE(m_pTable->m_AutoScrollTimer.IsRunning());
    // A second table scrolls toward the same point.
    auto* pOther = Create<GUITable>(kStdObjectTypePageTable);
    pOther->SetColumnIDList({m_pA->GetID()}, true);
    // The same bounds as the first table, so the points worked out for that one can be used here
    // too.
    pOther->SetXBounds(GRealRect(1, 1, 5, 5));
    pOther->ResizeElementAreas(&Page()->m_DrawingContext);
    // State takes its area key from m_pTable even though the press goes to the other table.
    pOther->XMouseDown(State(InCell(0, 0)));
    pOther->XMouseMoveWhileDown(State(below), below, InCell(0, 0), true);
    // Compares addresses and not coordinates: both timers have to hold the very same point.
    EXPECT_EQ(pOther->m_AutoScrollTimer.m_pData, pPoint);
    pOther->XMouseUp(State(below), below, below);
    SXMouseState up = State(below);
    up.m_bButtonDown = false;
    m_pTable->XMouseUp(up, below, below);
    EXPECT_FALSE(m_pTable->m_AutoScrollTimer.IsRunning());
    EXPECT_FALSE(pOther->m_AutoScrollTimer.IsRunning());
}

TEST_F(GUITableMouseTest, RowNumbersSelectWholeRowsAndNamesSelectWholeColumns)
{
    const double x = Area(L"GXE_TableRowNumbers").Center().x;
    Drag({{x, OnRow(0, 0).y}, {x, OnRow(2, 0).y}});
    // All columns get the same rows, even the empty C, because a row number stands for the whole
    // row.
    EXPECT_EQ(Runs(),
              (std::vector<SRun>{{m_pA->GetID(), 0, 2}, {m_pB->GetID(), 0, 2}, {m_pC->GetID(), 0, 2}}));
    // The release resets the anchor, so a later drag cannot start from this row.
    EXPECT_EQ(m_pTable->m_nRowDragAnchor, kNone);
    Click({x, OnRow(1, 0).y});
    EXPECT_EQ(Runs(),
              (std::vector<SRun>{{m_pA->GetID(), 1, 1}, {m_pB->GetID(), 1, 1}, {m_pC->GetID(), 1, 1}}));

    Click(OnName(0));
    EXPECT_EQ(m_pTable->m_vWholeColumnIDs, IDs({m_pA}));
    // Unlike a row drag, a name selects only the cells a column has: rows 0 to 2 for A, and 0 to 1
    // for B below.
    EXPECT_EQ(Runs(), (std::vector<SRun>{{m_pA->GetID(), 0, 2}}));
    EXPECT_EQ(m_pTable->m_nPressedColumnID, 0u);
    Click(OnName(1), true);
    EXPECT_EQ(m_pTable->m_vWholeColumnIDs, IDs({m_pA, m_pB}));
    EXPECT_EQ(Runs(), (std::vector<SRun>{{m_pA->GetID(), 0, 2}, {m_pB->GetID(), 0, 1}}));
    // A second shift-click neither drops the column again nor lists it twice.
    Click(OnName(1), true);
    EXPECT_EQ(m_pTable->m_vWholeColumnIDs, IDs({m_pA, m_pB})) << "once each";
    Click(OnName(2));
    EXPECT_EQ(m_pTable->m_vWholeColumnIDs, IDs({m_pC}));
    // A click in the cells or the row numbers ends the name selection.
    Click(InCell(0, 0));
    EXPECT_TRUE(m_pTable->m_vWholeColumnIDs.empty());
}

TEST_F(GUITableMouseTest, ABorderDragResizesWithOneUndoStepAndNeverBelowTheMinimum)
{
    const SRealPoint border = OnBorder(0);
    const double fOld = m_pTable->GetColumnWidth(m_pA->GetID());
    // Three moves, one of them only vertical, still make a single undo step. The width follows the
    // last point, 0.2 wider, and not the farthest one, 0.3 wider.
    Drag({border, {border.x + 0.3, border.y}, {border.x + 0.3, border.y + 0.1}, {border.x + 0.2, border.y}});
    EXPECT_NEAR(m_pTable->GetColumnWidth(m_pA->GetID()), fOld + 0.2, 1e-9);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_TABLECHANGECOLUMNWIDTH"));
    // Worked out from the real width, because OnBorder assumes standard columns and A is now 0.2
    // wider.
    const SRealPoint moved{Area(L"GXE_TableColumnNames").left + m_pTable->GetColumnWidth(m_pA->GetID()),
                           border.y};
    // Five to the left would make the width negative, so it has to stop exactly at the minimum.
    Drag({moved, {moved.x - 5, moved.y}});
    EXPECT_DOUBLE_EQ(m_pTable->GetColumnWidth(m_pA->GetID()), GUITable::kTableMinimumColumnWidth);
    EXPECT_EQ(UndoSteps(), 2u);
    EXPECT_FALSE(m_pTable->m_bSelectionValid) << "the end of a border drag clears the selection";
}

TEST_F(GUITableMouseTest, CursorAndDoubleClickFollowTheArea)
{
    const struct
    {
        const char* m_pName;
        SRealPoint m_Point;
        ECursorType m_eCursor;
    } cases[] = {
        {"border", OnBorder(0), ECursorType(7)},
        {"name", OnName(0), kCursorArrow},
        {"cell", InCell(0, 0), kCursorArrow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        EXPECT_EQ(m_pTable->XGetCursorTypeFromMouse(State(c.m_Point)), c.m_eCursor);
    }
    // On a name the column's or the data set's options open, elsewhere those of the selected tables.
    std::vector<std::string> vDialogs;
    // The handler notes the dialog's name and answers 0 in place of a dialog that would wait for a
    // user.
    GDialogResponder::SetModalDialogHandler(
        [&vDialogs](const SModalDialogRequest& request)
        {
            vDialogs.push_back(request.m_sNibName);
            return 0L;
        });
    const GRealRect sets = Area(L"GXE_TableDataSetNames");
    m_pTable->HandleDoubleClick(State(OnName(1)));
    m_pTable->HandleDoubleClick(State({sets.left + 0.1, sets.Center().y}));
    // The handler refers to the local vDialogs, so it must be taken out before the test ends.
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(vDialogs.size(), 2u);
    EXPECT_NE(vDialogs[0], vDialogs[1]);
    EXPECT_TRUE(Page()->m_vEdits.empty());
    m_pTable->HandleDoubleClick(State(InCell(0, 0)));
    // A double click in the cells goes through the page, which records the edit; the two before it
    // left this list empty.
    ASSERT_EQ(Page()->m_vEdits.size(), 1u);
    EXPECT_EQ(std::get<0>(Page()->m_vEdits.front()), kStdObjectTypePageTable);
    EXPECT_EQ(vDialogs.size(), 2u);
    EXPECT_EQ(m_pTable->GetContextualMenuString(), QBXResourceStrings::StringValueForKey(L"IDSX_RMB_TABLE"));
}

TEST_F(GUITableMouseTest, APressOnADataSetNameOrTheCornerClearsTheSelection)
{
    const GRealRect sets = Area(L"GXE_TableDataSetNames");
    for (const SRealPoint& point : {SRealPoint{sets.left + 0.1, sets.Center().y},
                                    Area(L"GXE_TableUpperLeftDeselectRectangle").Center()})
    {
        // Selected anew in each pass, since the click of the first pass has already cleared it.
        m_pTable->SelectSingleCell(m_pA->GetID(), 1);
        Click(point);
        EXPECT_FALSE(m_pTable->m_bSelectionValid);
        EXPECT_TRUE(m_pTable->m_vLocalDragOperations.empty()) << "the release empties the drag operations";
    }
}

// ---- Scrolling

TEST_F(GUITableMouseTest, TheBarsAndTheWheelScrollRowsAndColumns)
{
    AddLong(200);
    // The bar's lower arrow: one row down.
    const GRealRect bar = Area(L"GXE_TableVerticalScrollbar");
    Click({bar.Center().x, bar.bottom - 0.02});
    EXPECT_EQ(m_pTable->m_nStartIndex, 1u);
    // Setting the position moves only the bar. The table takes the new row over when OnXScroll
    // names that bar.
    m_pTable->m_VerticalScrollBar.OSSetScrollPosition(40);
    m_pTable->OnXScroll(GUITable::kVerticalScrollBarID);
    EXPECT_EQ(m_pTable->m_nStartIndex, 40u);

    // The wheel needs the table selected.
    m_pTable->SetSelected(false);
    // Ignored without an error: the start row stays at 40.
    m_pTable->OnXScrollWheel(3, false);
    EXPECT_EQ(m_pTable->m_nStartIndex, 40u);
    m_pTable->SetSelected(true);
    m_pTable->OnXScrollWheel(3, false);
    EXPECT_EQ(m_pTable->m_nStartIndex, 43u);
    // From row 43 this would lead to -7, and it stops at 0.
    m_pTable->OnXScrollWheel(-50, false);
    EXPECT_EQ(m_pTable->m_nStartIndex, 0u) << "never above the first row";
    m_pTable->OnXScrollWheel(0, false);
    EXPECT_EQ(m_pTable->m_nStartIndex, 0u);

    // Wide columns: the horizontal bar and wheel move the left column.
    for (uint64_t nID : m_pTable->GetColumnIDVector())
        m_pTable->SetColumnWidth(nID, 1.5);
    // Four columns of 1.5 need 6 in a table 4 wide, so there is something to scroll sideways once
    // the layout is renewed.
    LayOut(GRealRect(1, 1, 5, 5));
    m_pTable->OnXScrollWheel(1, true);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 1u);
    // Position 3 makes the fourth and last column, the long one, the leftmost.
    m_pTable->m_HorizontalScrollBar.OSSetScrollPosition(3);
    m_pTable->OnXScroll(GUITable::kHorizontalScrollBarID);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 3u);
}

TEST_F(GUITableMouseTest, AScrollAcceptsTheOpenEdit)
{
    AddLong(200);
    Click(InCell(0, 0));
    ASSERT_TRUE(m_pTable->IsEditActive());
    m_pTable->m_edit.OSInsertText(L"9"); // over the whole text, selected on opening
    m_pTable->m_VerticalScrollBar.OSSetScrollPosition(5);
    // The edit has to be stored in row 0 although the table then starts at row 5; the text must
    // not go to whatever row now stands in that place.
    m_pTable->OnXScroll(GUITable::kVerticalScrollBarID);
    EXPECT_FALSE(m_pTable->IsEditActive());
    EXPECT_EQ(m_pA->GetCellAsText(0), L"9");
    EXPECT_EQ(UndoSteps(), 1u);
}

// ---- Through the page

TEST_F(GUITableMouseTest, AClickThroughThePageSelectsTheTableAndOpensTheCell)
{
    SXMouseState down = State(InCell(1, 1));
    // The page is given the event directly, so the responder and the action are filled in by hand.
    down.m_pResponder = m_pTable;
    down.m_eActionToTake = kActionHandledByElement;
    // The qualified name runs GPage's own handler even if the class of the test page overrides it.
    Page()->GPage::XMouseEvent(down);
    // A copy of the press in which only the button changes, so the release comes at the same point
    // and goes to the same table.
    SXMouseState up = down;
    up.m_bButtonDown = false;
    Page()->GPage::XMouseEvent(up);
    EXPECT_TRUE(m_pTable->m_bSelected);
    EXPECT_EQ(Runs(), (std::vector<SRun>{{m_pB->GetID(), 1, 1}}));
    EXPECT_TRUE(m_pTable->IsEditActive());
    // The editor opens with the cell's own text, because a click brings no typed character with
    // it.
    EXPECT_EQ(m_pTable->m_edit.OSGetText(), m_pB->GetCellDisplayText(1, true));
}
