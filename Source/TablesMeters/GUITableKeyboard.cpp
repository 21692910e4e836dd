/*
 * Moves a one-cell selection by key and runs the text editor that lies over the selected cell. A
 * movement key keeps and closes the edit under way, selects the next cell, scrolls it into view
 * and activates the table again, in that order. ActivateLocalEdit takes its cell from the
 * selection and records the column, row and starting text. DeactivateLocalEdit uses that record to
 * decide whether the text is stored and where, then marks the selection invalid, so code that goes
 * on must select again.
 */
#include "TablesMeters/GUITable.h"

#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

#include <algorithm>

namespace
{
GColumn* ColumnOf(uint64_t nID)
{
    // An object of another kind gives null here, so callers test the result.
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

// ---- Keys

int64_t GUITable::HandleKeyboardMessage(const EKeyboardEvent* pEvent)
{
    GUtils::AssertPreamble(pEvent != nullptr, "Source/GUITable", "Message", 343, L"");
    if (pEvent == nullptr || !m_bFocused)
        return 0;
    const EKeyboardEvent eEvent = *pEvent;
    // A key without a character starts nothing: a typed character comes from the page as its own text.
    if (eEvent == kKeyNone)
        return 0;
    // Keys from kKeyPageUp to kKeyEnd go on even without a selection, which relies on their enum
    // values being contiguous.
    if ((eEvent >= kKeyPageUp && eEvent <= kKeyEnd) || HasSelection())
        return OnXKeyboardEvent(eEvent) ? 1 : 0;
    // With nothing selected, Down alone starts editing, at row 0 of the first column.
    if (eEvent == kKeyDown)
    {
        SelectSingleCell(GetColumnIDByIndex(0), 0);
        Activate(cppstring());
        Refresh();
        return 1;
    }
    return 0;
}

bool GUITable::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    if (!m_bSelectionValid || m_vSelection.empty())
    {
        // These keys are refused when nothing is selected; other keys select row 0 of the first
        // column and count as handled.
        if (eEvent == kKeyDelete || eEvent == kKeyTab || eEvent == kKeySpace || eEvent == kKeyLowerD ||
            eEvent == kKeyUpperD)
            return false;
        SelectSingleCell(GetColumnIDByIndex(0), 0);
        Refresh();
        return true;
    }
    const SColumnSelection& first = m_vSelection.front();
    // Column and row are copied because SelectSingleCell replaces m_vSelection, which the
    // reference first points into.
    const uint64_t c = first.m_nColumnID;
    const int64_t r = first.m_vStarts.empty() ? 0 : first.m_vStarts.front();
    uint64_t nColumn = c;
    int64_t nChange = 0;
    switch (eEvent)
    {
    case kKeyLeft:
    case kKeyBackTab:
        // Left from the first column wraps to the last column one row up: from row 3 it lands in
        // row 2.
        if (!m_vColumnIDs.empty() && c == m_vColumnIDs.front())
        {
            nColumn = GetLastColumnID();
            nChange = -1;
        }
        else if (!m_vColumnIDs.empty())
            nColumn = GetPreviousColumnID(c);
        break;
    case kKeyRight:
    case kKeyTab:
        // The mirror case: Right from the last column goes to the first column, one row down.
        if (!m_vColumnIDs.empty() && c == m_vColumnIDs.back())
        {
            nColumn = GetFirstColumnID();
            nChange = 1;
        }
        else if (!m_vColumnIDs.empty())
            nColumn = GetNextColumnID(c);
        break;
    case kKeyUp:
        nChange = -1;
        break;
    case ::kKeyDown:
        nChange = 1;
        break;
    case kKeyCancel:
        if (IsEditActive())
        {
            // Read before Deactivate, since closing an edit through DeactivateLocalEdit clears
            // m_bSelectionValid.
            const bool bValid = m_bSelectionValid && r != -1;
            Deactivate(false);
            if (bValid)
                SelectSingleCell(c, r);
            Refresh();
            return false;
        }
        SetSelectionInvalid();
        Refresh();
        return true;
    case kKeyHome:
        // EnsureRowIsVisible counts rows from 1, so 1 is the top row. Home and End scroll without
        // moving the selection.
        EnsureRowIsVisible(1);
        return false;
    case kKeyEnd:
        EnsureRowIsVisible(GetMaxRow());
        return false;
    default:
        return false;
    }
    // The edit must close before the new cell is selected; closing it afterwards would mark the
    // new selection invalid.
    Deactivate(true);
    // Up or a wrap to the left in row 0 gives -1, which becomes 0. There is no upper limit here.
    const int64_t nRow = std::max<int64_t>(r + nChange, 0);
    SelectSingleCell(nColumn, nRow);
    EnsureColumnIsVisible(nColumn);
    EnsureRowIsVisible(static_cast<uint64_t>(nRow) + 1);
    Refresh();
    Activate(cppstring());
    return true;
}

void GUITable::OnXSpecialEdit(EKeyboardEvent eEvent)
{
    if (eEvent == kKeyReturn)
    {
        const GPreferences* pPrefs = GetAppPrefs();
        // Return acts as Down or Right by the user's preference, and as Right when there are no
        // preferences.
        eEvent = pPrefs != nullptr && pPrefs->m_bMoveTableSelectionDown ? ::kKeyDown : kKeyRight;
    }
    OnXKeyboardEvent(eEvent);
}

bool GUITable::IsTargetTableActiveForEditing()
{
    GApplicationServices& services = GApplicationServices::Get();
    auto* pTable = services.GetApplicationObject() != nullptr
                       ? dynamic_cast<GUITable*>(GetStdObjectPtr(services.GetCurrentTargetID()))
                       : nullptr;
    return pTable != nullptr && pTable->IsEditActive();
}

// ---- The cell editor

GRealRect GUITable::GetCellBounds(uint64_t nColumnID, uint64_t nRow) const
{
    const auto it = m_ElementAreas.find(L"GXE_TableCells");
    const uint64_t nIndex = GetColumnIndexByID(nColumnID);
    // An empty rectangle means the cell cannot be edited now: unknown column, or scrolled out of
    // view. Writing the height test as a negation also turns away a height that is not a number.
    if (it == m_ElementAreas.end() || nIndex == ~uint64_t(0) || nIndex < m_nLeftColumnIndex ||
        !(m_fRowHeight > 0) || nRow < m_nStartIndex || nRow >= m_nStartIndex + GetNumDisplayedRows())
        return GRealRect();
    const GRealRect& cells = it->second.m_Rect;
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    double x = cells.left;
    // With column 2 leftmost and the cell in column 4, x is the left edge plus the widths of
    // columns 2 and 3.
    for (uint64_t i = m_nLeftColumnIndex; i < nIndex; ++i)
        x += GetColumnWidth(vShown[i]);
    const double y = cells.top + static_cast<double>(nRow - m_nStartIndex) * m_fRowHeight;
    const GRealRect cell(x, y, x + GetColumnWidth(nColumnID), y + m_fRowHeight);
    // Only a cell shown whole can be edited.
    if (cell.right > cells.right + 1e-9 || cell.bottom > cells.bottom + 1e-9)
        return GRealRect();
    return cell;
}

bool GUITable::GetCurrentEditCell(int64_t* pRow, uint64_t* pColumnID) const
{
    if (pRow == nullptr || pColumnID == nullptr)
        return false;
    // The edit cell is the first run's start as given, not its lowest row: a drag from row 8 up to
    // row 3 edits row 8.
    if (!HasSelection() || m_vSelection.front().m_vStarts.empty())
    {
        *pRow = -1;
        *pColumnID = 0;
        return false;
    }
    *pRow = m_vSelection.front().m_vStarts.front();
    *pColumnID = m_vSelection.front().m_nColumnID;
    return true;
}

bool GUITable::ActivateLocalEdit(cppstring sInitialText)
{
    int64_t nRow = -1;
    uint64_t nColumnID = 0;
    if (!m_bSelectionValid || !GetCurrentEditCell(&nRow, &nColumnID) || nRow < 0)
        return false;
    GColumn* pColumn = ColumnOf(nColumnID);
    if (pColumn == nullptr || pColumn->m_bProtected)
        return false;
    const GRealRect cell = GetCellBounds(nColumnID, static_cast<uint64_t>(nRow));
    if (cell.Width() <= 0 || cell.Height() <= 0)
        return false;
    const bool bGiven = !sInitialText.empty();
    // A text passed in takes the place of the cell's own; an empty one loads what the cell
    // displays.
    const cppstring sText =
        bGiven ? sInitialText : pColumn->GetCellDisplayText(static_cast<uint64_t>(nRow), true);
    m_sEditStartText = sText;
    GFontSpec font = m_fontSpec;
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    font.m_nJustification = 2;
    font.m_Color = pColumn->m_Color;
    m_edit.OSCreate(this, 102, &font, true, sText, SColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)), false);
    if (GApplicationServices& services = GApplicationServices::Get();
        services.GetApplicationObject() != nullptr)
    {
        if (GPage* pPage = services.GetCurrentPage())
            m_edit.OSSetBounds(&pPage->m_DrawingContext, cell);
    }
    m_edit.OSSetSelection(bGiven ? static_cast<long>(sText.size()) : 0, -1);
    // The cell is recorded because the selection may have moved on by the time the text is stored.
    m_nEditColumnID = nColumnID;
    m_nEditRow = nRow;
    return true;
}

void GUITable::DeactivateLocalEdit(bool bKeep)
{
    // Without an open editor nothing changes, and the selection stays valid.
    if (!m_edit.IsEditing())
        return;
    // The text has to be read before the editor is destroyed.
    const cppstring sRead = m_edit.OSGetText();
    m_edit.OSDestroy();
    cppstring sText = sRead;
    // Line breaks are dropped, so "ab\r\n" is stored as "ab".
    std::erase(sText, L'\n');
    std::erase(sText, L'\r');
    GColumn* pColumn = ColumnOf(m_nEditColumnID);
    // Unchanged text is not written, so passing through a cell leaves no undo step.
    if (bKeep && sRead != L"\r\n" && sText != m_sEditStartText && pColumn != nullptr && m_nEditRow >= 0)
    {
        GApplicationServices::Get().RecordComboUndo(
            QBXResourceStrings::StringValueForKey(L"IDSX_TABLEEDITCELL"), true, false);
        pColumn->SetCellFromText(static_cast<uint64_t>(m_nEditRow), sText);
        pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
    }
    // Row -1 and column 0 stand for no edit.
    m_nEditRow = -1;
    m_nEditColumnID = 0;
    m_bSelectionValid = false;
}

bool GUITable::ReopenLocalEdit(uint64_t nColumnID, uint64_t nRow)
{
    // A damaged document may name a cell the table does not have; its edit is dropped.
    if (GetColumnIndexByID(nColumnID) == ~uint64_t(0) || nRow >= GetMaxRow())
        return false;
    // The selection comes first because ActivateLocalEdit reads its cell from there.
    SelectSingleCell(nColumnID, static_cast<int64_t>(nRow));
    SetSelected(true);
    Activate(cppstring());
    return true;
}
