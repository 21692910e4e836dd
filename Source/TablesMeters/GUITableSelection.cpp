/*
 * Holds the table's selection, answers questions about it and passes it on to listeners such as
 * graphs. A selection is a list of columns, each with parallel lists of run starts and ends; the
 * methods that make one end in SetSelectionRange, which stores it, takes the focus and broadcasts
 * it through the columns. Starts and ends are stored as given, in either order and possibly past
 * the cells, so they must be sorted and cut when read. Cells examined in a graph form a separate
 * list and do not touch the selection. The auto-scroll times are shared by all tables.
 */
#include "TablesMeters/GUITable.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// Means that no row was found. It has the same bits as -1, the end that selecting an empty column
// stores.
constexpr uint64_t kNone = ~uint64_t(0);

GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

void AssertTable(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUITable", pFunction, nLine, L"");
}

// Rows are unsigned: -1 is the largest of them, as a run's end of an empty column is.
uint64_t Row(int64_t n)
{
    return static_cast<uint64_t>(n);
}

bool Contains(const std::vector<uint64_t>& v, uint64_t nID)
{
    return std::find(v.begin(), v.end(), nID) != v.end();
}

// The auto-scroll stamps are the whole program's: only one drag selection runs at a time.
int64_t (*gpStampSource)() = &GTimeUtils::OSGetTimeStamp;
// While false, the next auto-scroll call sets both times to now, so that the first scroll waits a
// full interval.
bool gbStampsSet = false;
int64_t gnLastHorizontalScroll = 0;
int64_t gnLastVerticalScroll = 0;
} // namespace

// ---- Runs

uint64_t GUITable::GetTrueEndSelection(const SColumnSelection& selection, std::size_t i, bool bRaw)
{
    const GColumn* pColumn = ColumnOf(selection.m_nColumnID);
    AssertTable(pColumn != nullptr, "GetTrueEndSelection", 2627);
    AssertTable(i < selection.m_vEnds.size(), "GetTrueEndSelection", 2628);
    // An index past the ends yields kNone, whatever bRaw says.
    if (i >= selection.m_vEnds.size())
        return kNone;
    const uint64_t nEnd = Row(selection.m_vEnds[i]);
    if (bRaw || pColumn == nullptr)
        return nEnd;
    // The cut is at the number of cells, one past the last row: with 10 cells an end of 50 or -1
    // becomes 10, while 9 stays 9. Callers that read cells must allow for that extra row.
    return std::min<uint64_t>(nEnd, pColumn->GetNumCells());
}

void GUITable::GetNormalizedStartAndEnd(const SColumnSelection& selection, std::size_t i, uint64_t* pFirst,
                                        uint64_t* pLast)
{
    AssertTable(pFirst != nullptr && pLast != nullptr && i < selection.m_vStarts.size() &&
                    i < selection.m_vEnds.size(),
                "GetNormalizedStartAndEnd", 4764);
    // On bad arguments the outputs stay untouched, which is why the callers set them to 0
    // beforehand.
    if (pFirst == nullptr || pLast == nullptr || i >= selection.m_vStarts.size() ||
        i >= selection.m_vEnds.size())
        return;
    // Only the end is cut, not the start. Start 8 and end 3 give 3 to 8; with 10 cells, start 20
    // and end 25 give 10 to 20.
    const uint64_t nStart = Row(selection.m_vStarts[i]);
    const uint64_t nEnd = GetTrueEndSelection(selection, i, false);
    *pFirst = std::min(nStart, nEnd);
    *pLast = std::max(nStart, nEnd);
}

// ---- Making a selection

void GUITable::SetSelectionRange(const SSelectionRange& range, uint64_t nOriginID)
{
    // Stored before the broadcast, so a listener that asks the table already sees the new
    // selection.
    m_bSelectionValid = range.m_bValid;
    m_vSelection = range.m_vColumnSelections;
    if (!m_bSelectionValid)
        return;
    // The focus follows the selection because HandleKeyboardMessage ignores keys without it.
    if (!m_bFocused)
        SetFocused(true);
    // The origin is the graph the selection came from, or 0 for one made in the table. It travels
    // in the broadcast record.
    BroadcastNewSelection(nOriginID);
}

void GUITable::SetSelectionRange(int64_t nStartRow, int64_t nEndRow, uint64_t nFirstColumnID,
                                 uint64_t nLastColumnID, uint64_t nOriginID)
{
    // Column 0 and row -1 stand for nothing found, and then the old selection stays.
    if (nFirstColumnID == 0 || nLastColumnID == 0 || nStartRow == -1 || nEndRow == -1)
        return;
    SSelectionRange range{true, {}};
    bool bInside = false;
    for (uint64_t nID : GetNonHiddenColumnIDVector())
    {
        // Whichever end comes first in the shown order opens the span and the other closes it, so
        // the two may be given in either order. With A, B, C, D shown, C to A opens at A, takes B
        // and closes at C. If only one end is shown, the span runs to the last shown column.
        const bool bEnd = nID == nFirstColumnID || nID == nLastColumnID;
        if (!bInside && !bEnd)
            continue;
        // The rows are not sorted here, which keeps the cell where the drag began as the start.
        range.m_vColumnSelections.push_back({nID, {nStartRow}, {nEndRow}});
        if (bEnd && (bInside || nFirstColumnID == nLastColumnID))
            break;
        bInside = true;
    }
    SetSelectionRange(range, nOriginID);
}

void GUITable::SelectSingleCell(uint64_t nColumnID, int64_t nRow)
{
    // A column the table does not use leaves the previous selection in place.
    if (!TableUsesColumn(nColumnID))
        return;
    SetSelectionRange(SSelectionRange{true, {SColumnSelection{nColumnID, {nRow}, {nRow}}}}, 0);
}

void GUITable::SelectRows(int64_t nFirst, int64_t nLast)
{
    SSelectionRange range{true, {}};
    for (uint64_t nID : GetNonHiddenColumnIDVector())
        range.m_vColumnSelections.push_back({nID, {nFirst}, {nLast}});
    SetSelectionRange(range, 0);
}

bool GUITable::SetupSingleColumnSelection(uint64_t nColumnID, SSelectionRange* pRange) const
{
    const GColumn* pColumn = ColumnOf(nColumnID);
    if (pColumn == nullptr || pRange == nullptr)
        return false;
    // The range is added to, not replaced, so that SelectColumns can gather several columns in
    // one.
    pRange->m_bValid = true;
    // The end is the last row, counted from 0; for an empty column it is -1, which
    // GetTrueEndSelection cuts to 0.
    pRange->m_vColumnSelections.push_back(
        {nColumnID, {0}, {static_cast<int64_t>(pColumn->GetNumCells()) - 1}});
    return true;
}

void GUITable::SelectColumn(uint64_t nColumnID)
{
    SSelectionRange range;
    if (SetupSingleColumnSelection(nColumnID, &range))
        SetSelectionRange(range, 0);
}

void GUITable::SelectColumns(const std::vector<uint64_t>& vColumnIDs)
{
    SSelectionRange range;
    for (uint64_t nID : vColumnIDs)
        SetupSingleColumnSelection(nID, &range);
    // If none of the IDs is a column, the range is still invalid and the selection is cleared,
    // whereas SelectColumn would keep the old one.
    SetSelectionRange(range, 0);
}

void GUITable::SelectAll(bool bSelect)
{
    if (bSelect)
    {
        m_vSelection.clear();
        SelectColumns(GetNonHiddenColumnIDVector());
    }
    else
        SetSelectionInvalid();
    m_bStateChanged = true;
    OS_XInvalidate();
}

void GUITable::SetSelectionInvalid()
{
    // A default range is invalid, so SetSelectionRange returns before the broadcast and listeners
    // are not told.
    SetSelectionRange(SSelectionRange{}, 0);
    m_vWholeColumnIDs.clear();
    Refresh();
}

void GUITable::UpdateSelectionFromGraph(const SSetTableSelectionFromGraph* pRecord)
{
    AssertTable(pRecord != nullptr, "UpdateSelectionFromGraph", 2492);
    if (pRecord == nullptr)
        return;
    // The graph's own ID goes along as origin, so a listener can tell where the selection began.
    SetSelectionRange(SSelectionRange{pRecord->m_bHasSelection, pRecord->m_vColumnSelections},
                      pRecord->m_nGraphID);
    EnsureSelectionIsVisible();
    Refresh();
}

void GUITable::BroadcastNewSelection(uint64_t nOriginID)
{
    if (!m_bSelectionValid)
        return;
    // The loop runs over a copy because a listener may set a new selection, which would replace
    // the vector in the middle of the loop.
    const std::vector<SColumnSelection> vSelection = m_vSelection;
    for (const SColumnSelection& selection : vSelection)
    {
        GColumn* pColumn = ColumnOf(selection.m_nColumnID);
        AssertTable(pColumn != nullptr, "BroadcastNewSelection", 4779);
        if (pColumn == nullptr || selection.m_vStarts.empty() || selection.m_vEnds.empty())
            continue;
        const uint64_t nCells = pColumn->GetNumCells();
        // Needed before nCells - 1 below, which would wrap round to the largest row.
        if (nCells == 0)
            continue;
        // Only the first run is announced; no row past the cells holds a number.
        uint64_t nFirst = 0;
        uint64_t nLast = 0;
        GetNormalizedStartAndEnd(selection, 0, &nFirst, &nLast);
        nLast = std::min(nLast, nCells - 1);
        SSetGraphSelectionFromTable record{selection.m_nColumnID, 0.0, 0.0, nOriginID};
        // Both ends move inward to rows that hold a number, and the record takes those values. If
        // rows 2 to 6 are selected and 2 and 6 are empty, it reports rows 3 to 5 with the values
        // at 3 and 5, which need not be the smallest and largest of the run.
        while (nFirst <= nLast && !pColumn->GetValidCellValue(nFirst, &record.m_fMin, true))
            ++nFirst;
        // Counting down from row 0 wraps to kNone, hence the extra test here and below.
        while (nLast >= nFirst && nLast != kNone && !pColumn->GetValidCellValue(nLast, &record.m_fMax, true))
            --nLast;
        // A run without any number is not announced.
        if (nFirst <= nLast && nLast != kNone)
        {
            record.m_nFirstRow = nFirst;
            record.m_nLastRow = nLast;
            pColumn->Broadcast(GMsg::kTableSelectionChanged, &record);
        }
    }
}

void GUITable::SetAutoScrollStampSource(int64_t (*pSource)())
{
    gpStampSource = pSource != nullptr ? pSource : &GTimeUtils::OSGetTimeStamp;
    // Times from two sources cannot be compared, so the intervals start again.
    gbStampsSet = false;
}

void GUITable::AutoScrollDuringSelection(const SRealPoint& point)
{
    const int64_t nNow = gpStampSource();
    if (!gbStampsSet)
    {
        gnLastHorizontalScroll = nNow;
        gnLastVerticalScroll = nNow;
        gbStampsSet = true;
    }
    const auto it = m_ElementAreas.find(L"GXE_TableCells");
    if (it == m_ElementAreas.end())
        return;
    const GRealRect& C = it->second.m_Rect;
    // Signed distance outside the cells, 0 within them: a left edge at 1.0 and a point at 0.7 give
    // -0.3.
    const double dx = point.x < C.left ? point.x - C.left : point.x > C.right ? point.x - C.right : 0.0;
    const double dy = point.y > C.bottom ? point.y - C.bottom : point.y < C.top ? point.y - C.top : 0.0;
    // The point is pulled to the nearest edge so that a row and column can be found there. The
    // inner std::max keeps the bounds in order, since std::clamp is undefined when the upper one
    // is smaller.
    const SRealPoint clamped{std::clamp(point.x, C.left, std::max(C.left, C.right)),
                             std::clamp(point.y, C.top, std::max(C.top, C.bottom))};
    const uint64_t nColumn = XFindColumnUnderMouse(clamped);
    const uint64_t nRow = XFindIndexUnderMouse(clamped);
    // To the right of the last column there is none under the point, so the last one is used.
    uint64_t nExtendColumn = nColumn != 0 ? nColumn : GetLastColumnID();
    // The further out the pointer, the shorter the wait in stamp units: 0.1 outside waits 333, 0.3
    // waits 100 and 1.5 waits 10.
    const auto Interval = [](double d) -> int64_t
    {
        const double a = std::fabs(d);
        return a > 1 ? 10 : a < 0.25 ? 333 : 100;
    };
    // Each direction has its own time, so a slow sideways scroll does not hold back a fast
    // vertical one.
    if (nNow - gnLastHorizontalScroll >= Interval(dx))
    {
        gnLastHorizontalScroll = nNow;
        if (dx < 0 && !m_vColumnIDs.empty())
        {
            nExtendColumn = GetPreviousColumnID(nColumn);
            m_HorizontalScrollBar.OSScrollBy(-1);
        }
        else if (dx > 0 && nColumn != 0)
        {
            nExtendColumn = GetNextColumnID(nExtendColumn);
            m_HorizontalScrollBar.OSScrollBy(1);
        }
        if (m_HorizontalScrollBar.GetDelegate() != nullptr)
            m_nLeftColumnIndex = m_HorizontalScrollBar.OSGetScrollPosition();
    }
    uint64_t nExtendRow = nRow;
    // More than 1 outside, a vertical step covers two rows instead of one.
    const int nStep = std::fabs(dy) > 1 ? 2 : 1;
    if (nNow - gnLastVerticalScroll >= Interval(dy))
    {
        gnLastVerticalScroll = nNow;
        if (dy < 0)
        {
            if (nRow == 0)
                nExtendRow = 0;
            else
            {
                // Rows are unsigned, so a step of 2 from row 1 has to stop at 0 instead of
                // wrapping.
                nExtendRow = nRow >= static_cast<uint64_t>(nStep) ? nRow - nStep : 0;
                m_VerticalScrollBar.OSScrollBy(-nStep);
                // Without a delegate the bar gives no position, and the new top row is worked out
                // here with the same guard at 0.
                SetStartIndex(
                    m_VerticalScrollBar.GetDelegate() != nullptr
                        ? m_VerticalScrollBar.OSGetScrollPosition()
                        : (m_nStartIndex >= static_cast<uint64_t>(nStep) ? m_nStartIndex - nStep : 0));
            }
        }
        else if (dy > 0 && nRow >= m_nStartIndex + GetNumDisplayedRows() && nRow < GetMaxRow())
        {
            nExtendRow = nRow + nStep;
            m_VerticalScrollBar.OSScrollBy(nStep);
            SetStartIndex(m_VerticalScrollBar.GetDelegate() != nullptr
                              ? m_VerticalScrollBar.OSGetScrollPosition()
                              : m_nStartIndex + nStep);
        }
    }
    // Two drag cells mean a cell drag, whose anchor is the first of them. Otherwise it is a row
    // drag from m_nRowDragAnchor, over the columns already selected.
    if (m_vDragCells.size() == 2)
    {
        m_vDragCells[1] = STableCellRef{nExtendColumn, nExtendRow};
        SetSelectionRange(static_cast<int64_t>(m_vDragCells[0].m_nRow), static_cast<int64_t>(nExtendRow),
                          m_vDragCells[0].m_nColumnID, nExtendColumn, 0);
    }
    else
        SetSelectionRange(static_cast<int64_t>(m_nRowDragAnchor), static_cast<int64_t>(nExtendRow),
                          GetFirstColumnWithSelection(), GetLastColumnWithSelection(), 0);
    Refresh();
}

// ---- Queries

bool GUITable::IsCellSelected(uint64_t nRow, uint64_t nColumnID) const
{
    if (!m_bSelectionValid)
        return false;
    for (const SColumnSelection& selection : m_vSelection)
    {
        if (selection.m_nColumnID != nColumnID)
            continue;
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            uint64_t nFirst = 0;
            uint64_t nLast = 0;
            // The sorted end may lie one past the last cell, so that row can count as selected
            // too.
            GetNormalizedStartAndEnd(selection, i, &nFirst, &nLast);
            if (nFirst <= nRow && nRow <= nLast)
                return true;
        }
    }
    return false;
}

bool GUITable::IsAnyCellInColumnSelected(uint64_t nColumnID) const
{
    // A column listed without any run counts as well.
    return m_bSelectionValid &&
           std::any_of(m_vSelection.begin(), m_vSelection.end(),
                       [nColumnID](const SColumnSelection& s) { return s.m_nColumnID == nColumnID; });
}

std::vector<uint64_t> GUITable::GetColumnIDsInSelection() const
{
    std::vector<uint64_t> vIDs;
    if (!m_bSelectionValid)
        return vIDs;
    for (const SColumnSelection& selection : m_vSelection)
    {
        // Each ID appears once, in the order of the selection, even if the column is listed twice.
        if (!Contains(vIDs, selection.m_nColumnID))
            vIDs.push_back(selection.m_nColumnID);
    }
    return vIDs;
}

uint64_t GUITable::GetFirstColumnWithSelection() const
{
    // Returns 0 without a selection, a value that SetSelectionRange by rows and columns ignores.
    return m_bSelectionValid && !m_vSelection.empty() ? m_vSelection.front().m_nColumnID : 0;
}

uint64_t GUITable::GetLastColumnWithSelection() const
{
    return m_bSelectionValid && !m_vSelection.empty() ? m_vSelection.back().m_nColumnID : 0;
}

uint64_t GUITable::GetMinSelectedIndex() const
{
    // As the largest number it serves both as the start of the minimum and as the answer when
    // nothing is selected.
    uint64_t nMin = kNone;
    if (!m_bSelectionValid)
        return nMin;
    for (const SColumnSelection& selection : m_vSelection)
    {
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            uint64_t nFirst = 0;
            uint64_t nLast = 0;
            GetNormalizedStartAndEnd(selection, i, &nFirst, &nLast);
            nMin = std::min(nMin, nFirst);
        }
    }
    return nMin;
}

uint64_t GUITable::GetMaxSelectedIndex() const
{
    bool bAny = false;
    uint64_t nMax = 0;
    if (!m_bSelectionValid)
        return kNone;
    for (const SColumnSelection& selection : m_vSelection)
    {
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            // No sorting is needed for a maximum; the start counts as given and the end after the
            // cut.
            nMax = std::max({nMax, Row(selection.m_vStarts[i]), GetTrueEndSelection(selection, i, false)});
            // Tells a highest row of 0 from a selection without runs, which gives kNone.
            bAny = true;
        }
    }
    return bAny ? nMax : kNone;
}

bool GUITable::GetTopLeftSelectedCell(uint64_t* pRow, uint64_t* pColumnID, bool bRaw) const
{
    if (pRow == nullptr || pColumnID == nullptr)
        return false;
    *pRow = 0;
    *pColumnID = GetFirstColumnID();
    // The outputs already name row 0 of the first column, so a caller has a cell to use even when
    // the result is false.
    if (!m_bSelectionValid || m_vSelection.empty() || m_vSelection.front().m_vStarts.empty() ||
        m_vSelection.front().m_vEnds.empty())
        return false;
    const SColumnSelection& first = m_vSelection.front();
    *pColumnID = first.m_nColumnID;
    *pRow = std::min(Row(first.m_vStarts.front()), GetTrueEndSelection(first, 0, bRaw));
    return true;
}

ESelectionDescription GUITable::GetSelectionDescription() const
{
    if (!m_bSelectionValid)
        return kSelectionNone;
    std::size_t nWhole = 0;
    std::size_t nWithRuns = 0;
    for (const SColumnSelection& selection : m_vSelection)
    {
        nWhole += Contains(m_vWholeColumnIDs, selection.m_nColumnID) ? 1 : 0;
        nWithRuns += selection.m_vStarts.empty() ? 0 : 1;
    }
    // With three selected columns, all three listed as whole give whole columns, none gives cells
    // only, and one of them gives mixed.
    if (nWhole == m_vSelection.size())
        return kSelectionWholeColumns;
    if (nWithRuns > 0 && nWhole == 0)
        return kSelectionCellsOnly;
    return kSelectionMixed;
}

bool GUITable::IsSubselectionOperationValid(ETableOperation eOperation, const SColumnSelection& selection,
                                            ESelectionDescription eDescription) const
{
    const GColumn* pColumn = ColumnOf(selection.m_nColumnID);
    // Columns that are an FFT, a histogram or not deletable by the user refuse clearing as well as
    // deleting.
    if (eOperation == kTableOperationNone || pColumn == nullptr || pColumn->IsFFT() ||
        pColumn->IsHistogram() || !pColumn->m_bAllowUserDelete)
        return false;
    if (eOperation == kTableOperationClear)
        return !pColumn->m_bProtected;
    // Deleting a whole column does not look at m_bProtected, unlike clearing or deleting cells.
    if (Contains(m_vWholeColumnIDs, selection.m_nColumnID) && eDescription == kSelectionWholeColumns)
        return true;
    if (selection.m_vStarts.empty())
        return false;
    return eDescription != kSelectionWholeColumns && !pColumn->m_bProtected;
}

bool GUITable::IsSelectionOperationValid(ETableOperation eOperation, cppstring* pLabel) const
{
    const bool bClear = eOperation == kTableOperationClear;
    const wchar_t* pKey = bClear ? L"IDSX_CLEAR" : L"IDSX_EDITDELETE";
    bool bValid = false;
    const ESelectionDescription eDescription = GetSelectionDescription();
    // kTableOperationNone passes this test but is refused for each column below, so the result is
    // still false.
    if (eOperation == kTableOperationNone || eDescription != kSelectionNone)
    {
        const auto n = std::count_if(m_vSelection.begin(), m_vSelection.end(),
                                     [&](const SColumnSelection& s)
                                     { return IsSubselectionOperationValid(eOperation, s, eDescription); });
        // One column that permits the operation is enough; the caller cannot tell from the result
        // that others refuse.
        if (n > 0 && eDescription == kSelectionWholeColumns)
        {
            bValid = true;
            pKey = bClear ? L"IDSX_CLEARCELLS" : L"IDSX_EDITDELETECOLUMN";
        }
        else if (n > 0 && (eDescription == kSelectionCellsOnly || eDescription == kSelectionMixed))
        {
            bValid = true;
            pKey = bClear ? L"IDSX_CLEARCELLS" : L"IDSX_EDITDELETECELLS";
        }
    }
    // The label is filled in even when the operation is not valid, then with the general wording.
    if (pLabel != nullptr)
        *pLabel = QBXResourceStrings::StringValueForKey(pKey);
    return bValid;
}

bool GUITable::IsAnyCellUnselected() const
{
    // Quick tests on the outer bounds spare the walk over every cell below. With 10 rows the
    // highest selected index must reach 9.
    if (!m_bSelectionValid || GetMinSelectedIndex() != 0 || GetMaxSelectedIndex() < GetMaxRow() - 1 ||
        m_vSelection.size() < GetNonHiddenColumnIDVector().size())
        return true;
    for (uint64_t nID : m_vColumnIDs)
    {
        const GColumn* pColumn = ColumnOf(nID);
        AssertTable(pColumn != nullptr, "IsAnyCellUnselected", 3088);
        if (pColumn == nullptr)
            continue;
        for (uint64_t nRow = 0; nRow < pColumn->GetNumCells(); ++nRow)
        {
            if (!IsCellSelected(nRow, nID))
                return true;
        }
    }
    return false;
}

cppstring GUITable::GetSelectedTabText()
{
    // With nothing selected the whole table is selected for the reading, and let go again at the
    // end.
    const bool bMadeSelection = !HasSelection();
    if (bMadeSelection)
        SelectAll(true);
    cppstring sText;
    const uint64_t nLow = GetMinSelectedIndex();
    uint64_t nHigh = GetMaxSelectedIndex();
    // The span: from the first listed column with a selection to the last, whatever lies between.
    std::vector<GColumn*> vSpan;
    std::vector<uint64_t> vSpanIDs;
    if (nLow != kNone && nHigh != kNone)
    {
        // Starting at the size means none found yet, so any real index is smaller.
        std::size_t nFirst = m_vColumnIDs.size();
        std::size_t nLast = 0;
        for (std::size_t i = 0; i < m_vColumnIDs.size(); ++i)
        {
            if (IsAnyCellInColumnSelected(m_vColumnIDs[i]))
            {
                nFirst = std::min(nFirst, i);
                nLast = i;
            }
        }
        uint64_t nMostCells = 0;
        // The second condition stops the loop when no listed column is selected; without it an
        // empty list would be read at index 0.
        for (std::size_t i = nFirst; i <= nLast && nFirst < m_vColumnIDs.size(); ++i)
        {
            GColumn* pColumn = ColumnOf(m_vColumnIDs[i]);
            AssertTable(pColumn != nullptr, "GetSelectedTabText", i == nFirst ? 2745 : 2750);
            vSpan.push_back(pColumn);
            vSpanIDs.push_back(m_vColumnIDs[i]);
            if (pColumn != nullptr)
                nMostCells = std::max<uint64_t>(nMostCells, pColumn->GetNumCells());
        }
        // A cut run ends at most one past the last cell; a raw start beyond it adds nothing but blank lines.
        nHigh = std::min(nHigh, nMostCells);
    }
    if (!vSpan.empty())
    {
        cppstring sCell;
        // Eight characters a cell is only an estimate for the reservation; the text may grow past
        // it.
        sText.reserve(static_cast<std::size_t>(nHigh - nLow + 1) * vSpan.size() * 8);
        for (uint64_t nRow = nLow; nRow <= nHigh; ++nRow)
        {
            for (std::size_t c = 0; c < vSpan.size(); ++c)
            {
                GColumn* pColumn = vSpan[c];
                // A cell that is unselected or empty adds no text but keeps its tab, so a, nothing
                // and c become "a\t\tc" and the columns stay aligned.
                if (pColumn != nullptr && IsCellSelected(nRow, vSpanIDs[c]) && pColumn->IsCellValid(nRow) &&
                    pColumn->GetValidCellAsText(nRow, &sCell, true))
                    sText += sCell;
                if (c + 1 < vSpan.size())
                    sText += L'\t';
            }
            // Rows are parted by a carriage return, with none after the last.
            if (nRow < nHigh)
                sText += L'\r';
        }
    }
    if (bMadeSelection)
    {
        SetSelectionInvalid();
        m_bStateChanged = true;
        OS_XInvalidate();
    }
    return sText;
}

// ---- Examine

void GUITable::HandleGraphExamine(const SExamineInfo* pInfo)
{
    // Old marks go first, whatever happens next; with a null pInfo the method ends without a
    // redraw.
    m_vExaminedCells.clear();
    if (pInfo == nullptr)
        return;
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(pInfo->m_nGraphID));
    // A graph that is not examining, or that interpolates between points, marks no cells.
    if (pGraph == nullptr || !pGraph->m_bShowExamine || pGraph->m_bShowInterpolate)
    {
        Refresh();
        return;
    }
    // A copy, because the points of linked graphs are put in front of it below.
    std::vector<SExaminePoint> vPoints = pGraph->m_vExaminePoints;
    for (uint64_t nLinked : pGraph->GetXLinkIDs())
    {
        if (const auto* pLinked = dynamic_cast<const GUIGraph2D*>(GetStdObjectPtr(nLinked)))
            vPoints.insert(vPoints.begin(), pLinked->m_vExaminePoints.begin(),
                           pLinked->m_vExaminePoints.end());
    }
    uint64_t nRowToShow = 0;
    uint64_t nMostCells = 0;
    for (const SExaminePoint& point : vPoints)
    {
        // An index of -1 means that the point belongs to no row.
        if (point.m_nIndex == -1)
            continue;
        const auto nRow = static_cast<uint64_t>(point.m_nIndex);
        if (TableUsesColumn(point.m_nBaseID))
            m_vExaminedCells.push_back({point.m_nBaseID, nRow});
        if (TableUsesColumn(point.m_nTraceID))
        {
            m_vExaminedCells.push_back({point.m_nTraceID, nRow});
            const GColumn* pTrace = ColumnOf(point.m_nTraceID);
            const uint64_t nCells =
                pTrace != nullptr ? pTrace->GetNumberOfCellsExcludingTrailingEmpties() : 0;
            // The row to show comes from the trace with the most cells, trailing empties not
            // counted: of traces with 100 and 40 cells at rows 70 and 12, row 70 wins. On a tie
            // the earlier one stays.
            if (nCells > nMostCells)
            {
                nMostCells = nCells;
                nRowToShow = nRow;
            }
        }
    }
    // Row 0 here means either the top row or no trace found; both fall back to the first marked
    // cell. The + 1 is there because EnsureRowIsVisible counts from 1.
    if (nRowToShow != 0)
        EnsureRowIsVisible(nRowToShow + 1);
    else if (!m_vExaminedCells.empty())
        EnsureRowIsVisible(m_vExaminedCells.front().m_nRow + 1);
    Refresh();
}

void GUITable::ClearGraphExamine()
{
    m_vExaminedCells.clear();
    Refresh();
}

bool GUITable::IsCellExamined(uint64_t nRow, uint64_t nColumnID) const
{
    // The cell reference takes the column first, the reverse of this method's parameters.
    return std::find(m_vExaminedCells.begin(), m_vExaminedCells.end(), STableCellRef{nColumnID, nRow}) !=
           m_vExaminedCells.end();
}

void GUITable::EnsureSelectionIsVisible()
{
    if (!m_bSelectionValid)
        return;
    const uint64_t nTop = m_nStartIndex;
    const uint64_t nShown = GetNumDisplayedRows();
    // Only the ends of a run are tested: with rows 10 to 19 shown, a run from 5 to 12 counts as
    // visible, one from 5 to 30 does not.
    const auto Shown = [&](uint64_t nRow) { return nRow >= nTop && nRow < nTop + nShown; };
    for (const SColumnSelection& selection : m_vSelection)
    {
        // The column is looked up once, not at each run: a graph's selection brings thousands.
        const GColumn* pColumn = ColumnOf(selection.m_nColumnID);
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            uint64_t nFirst = 0;
            uint64_t nLast = 0;
            if (pColumn != nullptr)
            {
                // GetNormalizedStartAndEnd with the column known.
                const uint64_t nStart = Row(selection.m_vStarts[i]);
                // The same cut as in GetTrueEndSelection; a change to one must be made in the
                // other.
                const uint64_t nEnd = std::min<uint64_t>(Row(selection.m_vEnds[i]), pColumn->GetNumCells());
                nFirst = std::min(nStart, nEnd);
                nLast = std::max(nStart, nEnd);
            }
            else
            {
                GetNormalizedStartAndEnd(selection, i, &nFirst, &nLast);
            }
            if (Shown(nFirst) || Shown(nLast))
                return;
        }
    }
    if (m_vSelection.empty() || m_vSelection.front().m_vStarts.empty())
        return;
    // Scrolls to where the first run starts as given, which after an upward drag is its lower end.
    EnsureRowIsVisible(Row(m_vSelection.front().m_vStarts.front()) + 1);
    EnsureColumnIsVisible(m_vSelection.front().m_nColumnID);
}

bool GUITable::IsAnySelectedCellStruckOutOrNot(bool bStruck) const
{
    if (!m_bSelectionValid)
        return false;
    for (const SColumnSelection& selection : m_vSelection)
    {
        const GColumn* pColumn = ColumnOf(selection.m_nColumnID);
        if (pColumn == nullptr || pColumn->GetNumCells() == 0)
            continue;
        AssertTable(selection.m_vStarts.size() == selection.m_vEnds.size(), "IsAnySelectedCellStruckOutOrNot",
                    __LINE__);
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            uint64_t nLow = 0;
            uint64_t nHigh = 0;
            GetNormalizedStartAndEnd(selection, i, &nLow, &nHigh);
            // A run starting at -1 has kNone as its upper end and names no real row, so it is
            // passed over.
            if (nLow == kNone || nHigh == kNone)
                continue;
            // A cut end lies at most one past the cells.
            nHigh = std::min<uint64_t>(nHigh, pColumn->GetNumCells());
            for (uint64_t nRow = nLow; nRow <= nHigh; ++nRow)
            {
                // bStruck picks the question: true looks for a struck-out cell, false for one that
                // is not. With one of each selected, both calls return true.
                if ((pColumn->GetCellState(nRow) == kCellStateStruck) == bStruck)
                    return true;
            }
        }
    }
    return false;
}
