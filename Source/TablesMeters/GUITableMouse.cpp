/*
 * Turns mouse input on the table into selections, column widths, data drags and scrolling.
 * XMouseDown chooses m_nMouseMode from the area under the pointer and stores the pressed column,
 * row or cells; moves and the release then act on that mode, wherever the pointer has gone since.
 * A drag that leaves the rows or cells starts the auto-scroll timer, and the release stops it.
 * Scrolling closes the cell editor first.
 */
#include "TablesMeters/GUITable.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"

#include <algorithm>
#include <cmath>

namespace
{
// The largest row number stands for no row under the pointer, and in a drag entry for a whole
// column or data set.
constexpr uint64_t kNoRow = ~uint64_t(0);
// A press in the cells is a click until one step moves this far.
constexpr double kClickSlop = 0.05;

GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// Copy for drags leaving the program, copy and move inside it.
void OfferCopyAndMove(GXPageElement& element)
{
    // These lists hold only while the button is down; XMouseUp empties both.
    element.m_vExternalDragOperations = {kDragOperationCopy};
    element.m_vLocalDragOperations = {kDragOperationCopy, kDragOperationMove};
}
} // namespace

void GUITable::Invalidate()
{
    m_bStateChanged = true;
    OS_XInvalidate();
}

void GUITable::XMouseDown(const SXMouseState& state)
{
    // A press that hits nothing useful leaves mode 0, and XMouseUp then clears the selection.
    m_nMouseMode = 0;
    // Cells of an earlier press must go, since two entries in this list mark a cell drag, also for
    // AutoScrollDuringSelection.
    m_vDragCells.clear();
    const cppstring& sArea = state.m_sAreaKey;
    const SRealPoint& point = state.m_Point;
    if (sArea == L"GXE_TableVerticalScrollbar")
    {
        m_VerticalScrollBar.OS_XStartInsideMouseMoveResizeCycle(state);
        m_nMouseMode = 8;
    }
    else if (sArea == L"GXE_TableHorizontalScrollbar")
    {
        m_HorizontalScrollBar.OS_XStartInsideMouseMoveResizeCycle(state);
        m_nMouseMode = 7;
    }
    else if (sArea == L"GXE_TableDataSetNames")
    {
        const GColumn* pColumn = ColumnOf(XFindColumnUnderMouse(point));
        if (pColumn == nullptr || pColumn->GetParent() == nullptr)
            return;
        m_vDragCells.push_back({pColumn->GetParent()->GetID(), kNoRow});
        m_nMouseMode = 1;
        OfferCopyAndMove(*this);
    }
    else if (sArea == L"GXE_TableColumnNames")
    {
        bool bOnBorder = false;
        const uint64_t nColumnID = XFindColumnUnderMouse(point, &bOnBorder);
        if (ColumnOf(nColumnID) == nullptr)
            return;
        if (bOnBorder)
        {
            // The border's column is the one whose width the moves change. No copy or move is
            // offered, so this press cannot become a data drag.
            m_vDragCells.push_back({nColumnID, kNoRow});
            m_nMouseMode = 3;
            return;
        }
        m_nMouseMode = 2;
        // The column is not selected yet, because the press may still turn into a drag; XMouseUp
        // selects it if it did not.
        m_nPressedColumnID = nColumnID;
        OfferCopyAndMove(*this);
        Invalidate();
    }
    else if (sArea == L"GXE_TableRowNumbers")
    {
        // Rows or cells take over from whole columns, and GetSelectionDescription relies on this
        // list to tell them apart.
        m_vWholeColumnIDs.clear();
        m_nRowDragAnchor = XFindIndexUnderMouse(point);
        m_nMouseMode = 4;
    }
    else if (sArea == L"GXE_TableCells")
    {
        m_vWholeColumnIDs.clear();
        const uint64_t nColumnID = XFindColumnUnderMouse(point);
        const uint64_t nRow = XFindIndexUnderMouse(point);
        if (ColumnOf(nColumnID) == nullptr || nRow == kNoRow)
            return;
        const STableCellRef clicked{nColumnID, nRow};
        // Shift keeps the old anchor while it is still selected: with the anchor in row 2, a Shift
        // click in row 6 selects rows 2 to 6.
        if (!state.m_bShift || !IsCellSelected(m_AnchorCell.m_nRow, m_AnchorCell.m_nColumnID))
            m_AnchorCell = clicked;
        m_vDragCells = {m_AnchorCell, clicked};
        m_nMouseMode = 5;
        // Stays true until a step reaches kClickSlop; XMouseUp opens the editor only if it still
        // holds.
        m_bClickWithoutMove = true;
    }
    else if (sArea == L"GXE_TableUpperLeftDeselectRectangle")
    {
        SetSelectionInvalid();
        Invalidate();
        Refresh();
    }
}

EActionToTake GUITable::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                            const SRealPoint& lastPoint, bool bFirstMove)
{
    // One point for every table: the last place outside the rows or cells that a drag reached.
    static SRealPoint autoscrollPoint;
    const auto AutoScroll = [this, &state]
    {
        autoscrollPoint = state.m_Point;
        // The timer is handed the point's address, so the point must outlive this call. Later
        // moves update it in place while the timer runs.
        m_AutoScrollTimer.m_pData = &autoscrollPoint;
        if (!m_AutoScrollTimer.IsRunning())
            m_AutoScrollTimer.OSStartTimer();
    };
    switch (m_nMouseMode)
    {
    case 2:
        // XMouseUp also comes through here; a state without the button neither starts nor
        // continues a drag.
        if (!state.m_bButtonDown)
            break;
        if (bFirstMove)
            BeginColumnDrag(state);
        else if (m_pOwnDrag != nullptr)
            OS_XContinueDataDrag(state, *m_pOwnDrag);
        break;
    case 3:
    {
        if (m_vDragCells.empty())
            break;
        // Recorded on the first move only, so all steps of one width drag share a single undo
        // record.
        if (bFirstMove)
        {
            GApplicationServices::Get().RecordComboUndo(
                QBXResourceStrings::StringValueForKey(L"IDSX_TABLECHANGECOLUMNWIDTH"), false, false);
        }
        const uint64_t nColumnID = m_vDragCells.front().m_nColumnID;
        const double fOld = GetColumnWidth(nColumnID);
        // Each step adds to the current width: a width of 1.5 and a move from x 4.0 to 3.8 give
        // 1.3, but never less than the minimum.
        const double fWidth = std::max(point.x - lastPoint.x + fOld, kTableMinimumColumnWidth);
        if (fWidth == fOld)
            break;
        SetColumnWidth(nColumnID, fWidth);
        Refresh();
        break;
    }
    case 4:
    {
        const uint64_t nRow = XFindIndexUnderMouse(state.m_Point);
        if (nRow == kNoRow)
        {
            AutoScroll();
            break;
        }
        // The pointer is back over a row, so scrolling by timer ends and the drag follows the
        // pointer again.
        m_AutoScrollTimer.OSStopTimer();
        SelectRows(static_cast<int64_t>(m_nRowDragAnchor), static_cast<int64_t>(nRow));
        Invalidate();
        break;
    }
    case 5:
    {
        if (m_vDragCells.size() != 2)
            break;
        const uint64_t nColumnID = XFindColumnUnderMouse(state.m_Point);
        const uint64_t nRow = XFindIndexUnderMouse(state.m_Point);
        // Beside the last column or below the last row, but still inside the cells area, the
        // selection stays as it is and nothing scrolls.
        if (ColumnOf(nColumnID) != nullptr && nRow != kNoRow)
        {
            m_AutoScrollTimer.OSStopTimer();
            // The second entry follows the pointer while the first stays as anchor, so the range
            // can turn round when the pointer passes it.
            m_vDragCells[1] = {nColumnID, nRow};
            const STableCellRef& a = m_vDragCells[0];
            SetSelectionRange(static_cast<int64_t>(a.m_nRow), static_cast<int64_t>(nRow), a.m_nColumnID,
                              nColumnID, 0);
            // Steps are measured singly and per axis: two steps of 0.03 still make a click, one of
            // 0.06 does not.
            if (std::fabs(point.x - lastPoint.x) >= kClickSlop ||
                std::fabs(point.y - lastPoint.y) >= kClickSlop)
                m_bClickWithoutMove = false;
            Refresh();
        }
        else if (!AreaOf(L"GXE_TableCells").IsInside(state.m_Point))
            AutoScroll();
        break;
    }
    case 7:
        m_HorizontalScrollBar.OS_XContinueInsideMouseMoveResizeCycle(state);
        break;
    case 8:
        m_VerticalScrollBar.OS_XContinueInsideMouseMoveResizeCycle(state);
        break;
    default:
        break;
    }
    return kActionHandledByElement;
}

void GUITable::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    // A plain click selects as a drag does.
    XMouseMoveWhileDown(state, point, lastPoint, false);
    m_vLocalDragOperations.clear();
    m_vExternalDragOperations.clear();
    // Must follow the move above, which starts the timer when the button is released outside the
    // cells.
    m_AutoScrollTimer.OSStopTimer();
    switch (m_nMouseMode)
    {
    case 2:
        // A finished data drag leaves the column selection as it was.
        if (m_pOwnDrag != nullptr)
        {
            OS_XEndDataDrag(state, *m_pOwnDrag);
            Invalidate();
            break;
        }
        // Without Shift the list starts anew; with it columns add up, so a click on A and a Shift
        // click on C select both.
        if (!state.m_bShift)
            m_vWholeColumnIDs.clear();
        if (m_nPressedColumnID != 0)
        {
            if (std::find(m_vWholeColumnIDs.begin(), m_vWholeColumnIDs.end(), m_nPressedColumnID) ==
                m_vWholeColumnIDs.end())
                m_vWholeColumnIDs.push_back(m_nPressedColumnID);
            SelectColumns(std::vector<uint64_t>(m_vWholeColumnIDs));
            m_nPressedColumnID = 0;
            Invalidate();
        }
        break;
    case 4:
        if (m_nRowDragAnchor != kNoRow && XFindIndexUnderMouse(state.m_Point) == m_nRowDragAnchor)
        {
            SelectRows(static_cast<int64_t>(m_nRowDragAnchor), static_cast<int64_t>(m_nRowDragAnchor));
            Invalidate();
        }
        m_nRowDragAnchor = kNoRow;
        break;
    case 5:
        // Both entries must match, so a Shift click that extends the range to another cell does
        // not open the editor.
        if (m_bClickWithoutMove && m_vDragCells.size() == 2 && m_vDragCells[0] == m_vDragCells[1])
            Activate(cppstring());
        break;
    case 7:
        m_HorizontalScrollBar.OS_XEndInsideMouseMoveResizeCycle(state);
        break;
    case 8:
        m_VerticalScrollBar.OS_XEndInsideMouseMoveResizeCycle(state);
        break;
    // Modes 0, 1 and 3 end here: a press on nothing, on a data set name or on a column border
    // leaves no selection.
    default:
        SetSelectionInvalid();
        Refresh();
        break;
    }
}

ECursorType GUITable::XGetCursorTypeFromMouse(const SXMouseState& state)
{
    // Widths can be dragged in the names area only, so elsewhere a border keeps the arrow.
    if (state.m_sAreaKey != L"GXE_TableColumnNames")
        return kCursorArrow;
    bool bOnBorder = false;
    const uint64_t nColumnID = XFindColumnUnderMouse(state.m_Point, &bOnBorder);
    return nColumnID != 0 && bOnBorder ? ECursorType(7) : kCursorArrow;
}

void GUITable::HandleDoubleClick(const SXMouseState& state)
{
    GApplicationServices& services = GApplicationServices::Get();
    GPage* pPage = services.GetCurrentPage();
    GUtils::AssertPreamble(pPage != nullptr, "Source/GUITable", "HandleDoubleClick", __LINE__, L"");
    if (pPage == nullptr)
        return;
    const GColumn* pColumn = ColumnOf(XFindColumnUnderMouse(state.m_Point));
    GDataWorld* pWorld = services.GetDataWorld();
    if (pColumn != nullptr && pWorld != nullptr && state.m_sAreaKey == L"GXE_TableColumnNames")
        pWorld->EditColumn(pColumn->GetID());
    else if (pColumn != nullptr && pWorld != nullptr && pColumn->GetParent() != nullptr &&
             state.m_sAreaKey == L"GXE_TableDataSetNames")
        pWorld->EditDataSet(pColumn->GetParent()->GetID());
    else
        pPage->EditSelectedObjectsOfType(m_eStdType, false, false);
}

void GUITable::OnXScroll(int nScroll)
{
    // The editor's bounds are set once, when it opens, so it would stay behind while the cells
    // scroll.
    DeactivateKeepingFocus();
    if (nScroll == kHorizontalScrollBarID)
        m_nLeftColumnIndex = m_HorizontalScrollBar.OSGetScrollPosition();
    else if (nScroll == kVerticalScrollBarID)
        SetStartIndex(m_VerticalScrollBar.OSGetScrollPosition());
    Refresh();
}

void GUITable::OnXScrollWheel(int nDelta, bool bHorizontal)
{
    if (nDelta == 0 || !m_bSelected)
        return;
    // A horizontal turn goes to the vertical bar when the horizontal one has no delegate.
    if (bHorizontal && m_HorizontalScrollBar.GetDelegate() != nullptr)
    {
        DeactivateKeepingFocus();
        m_HorizontalScrollBar.OSScrollBy(nDelta);
        // Read back from the bar instead of being worked out from nDelta, which keeps table and
        // bar in step.
        m_nLeftColumnIndex = m_HorizontalScrollBar.OSGetScrollPosition();
    }
    else if (m_VerticalScrollBar.GetDelegate() != nullptr)
    {
        DeactivateKeepingFocus();
        m_VerticalScrollBar.OSScrollBy(nDelta);
        SetStartIndex(m_VerticalScrollBar.OSGetScrollPosition());
    }
    Refresh();
}

cppstring GUITable::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_TABLE");
}
