/*
 * Carries out the table's edit commands: cut, copy, paste, clear, delete, and striking cells out
 * or restoring them. HandleEditMessage passes commands to the cell editor while one is active and
 * otherwise to the DoEdit methods, and IsEnabledForMessage tells which commands apply. Cut and
 * delete share ClearOrDeleteSelection, which works on a copy of the selection. A paste first
 * counts what it would create in IsPasteWithinLimits and only then records an undo step and
 * writes, so the counting there and the walk in PasteClipData must follow the same rules.
 */
#include "TablesMeters/GUITable.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace
{
// Null for an ID whose object is not a GColumn; the paste takes that as the sign to make a new
// column.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

void AssertTable(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUITable", pFunction, nLine, L"");
}

void RecordUndo(const cppstring& sLabel)
{
    GApplicationServices::Get().RecordComboUndo(sLabel, true, false);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Whether the first line is a header of exported text, whose first three lines hold no data.
bool IsTextHeader(std::wstring_view sLine)
{
    // Both the counting and the writing of a paste use this test and then skip to the fourth line,
    // so their row counts agree.
    return sLine == Text(L"IDSX_PM_TABBED_TEXT_HEADER") || sLine == Text(L"IDSX_KX_TABBED_TEXT_HEADER");
}

// The fields of a line as the paste reads them: each empty field between tabs holds a blank, an empty first
// field too, and the fields end at the first empty one (a trailing tab adds none).
void SplitPasteLine(cppstring* pLine, std::vector<std::wstring_view>* pFields)
{
    // The fields are views into the line itself, so the line must not change or go away while they
    // are in use. The paste reads the next line into it only after the last field has been
    // written.
    cppstring& sLine = *pLine;
    pFields->clear();
    // Repeated until no pair of tabs is left, since three tabs in a row hold two empty fields.
    // "a", two tabs and "b" become the fields "a", " " and "b".
    while (sLine.find(L"\t\t") != cppstring::npos)
        GTextUtils::StringReplace(&sLine, L"\t\t", L"\t \t");
    if (!sLine.empty() && sLine.front() == L'\t')
        sLine.insert(sLine.begin(), L' ');
    std::wstring_view rest(sLine);
    while (!rest.empty())
    {
        const std::size_t nTab = rest.find(L'\t');
        const std::wstring_view field = rest.substr(0, nTab);
        if (field.empty())
            break;
        pFields->push_back(field);
        if (nTab == std::wstring_view::npos)
            break;
        rest.remove_prefix(nTab + 1);
    }
}

// The number of fields of a line as SplitPasteLine finds them, without changing it.
uint64_t CountPasteFields(std::wstring_view sLine)
{
    if (sLine.empty())
        return 0;
    // Has to agree with SplitPasteLine for every line, as the paste limits rest on it. Two words
    // with one tab between them give 2; a tab at the end adds a tab but no field, so it is taken
    // off again.
    const auto nTabs = static_cast<uint64_t>(std::count(sLine.begin(), sLine.end(), L'\t'));
    return nTabs + 1 - (sLine.back() == L'\t' ? 1 : 0);
}
} // namespace

// ---- Commands

bool GUITable::DoEditCut()
{
    GStWaitCursor wait;
    const cppstring sText = GetSelectedTabText();
    // An empty text ends the command before the clipboard, the undo list or the cells are touched.
    if (sText.empty())
        return false;
    // The text goes to the clipboard before the cells are deleted, and the undo step is recorded
    // before the change it covers.
    GTextUtils::OSTextDataToClipboard(sText, true);
    RecordUndo(Text(L"IDSX_EDITCUT"));
    ClearOrDeleteSelection(kTableOperationDelete);
    return true;
}

bool GUITable::DoEditCopy()
{
    GStWaitCursor wait;
    const cppstring sText = GetSelectedTabText();
    if (sText.empty())
        return false;
    GTextUtils::OSTextDataToClipboard(sText, true);
    return true;
}

bool GUITable::DoEditPaste(bool bRespectProtection)
{
    GStWaitCursor wait;
    cppstring sText;
    // Availability is tested first, so the clipboard's text is fetched only if there is some.
    if (!GTextUtils::OSIsTextClipDataAvailable(nullptr) || !GTextUtils::OSGetTextClipData(&sText))
        return false;
    return PasteClipData(sText, bRespectProtection);
}

// Returns 1 if the operation was carried out and 0 if there was no valid selection or the
// operation does not apply to it.
int32_t GUITable::DoEditClearOrDelete(ETableOperation eOperation)
{
    if (!m_bSelectionValid)
        return 0;
    AssertTable(GApplicationServices::Get().GetApplicationObject() != nullptr, "DoEditClearOrDelete", 839);
    cppstring sLabel = Text(L"IDSX_EDITDELETE");
    // Nothing the selection allows is no step of its own: no undo step, no change.
    if (!IsSelectionOperationValid(eOperation, &sLabel))
    {
        GUtils::Trace(L"Table delete/clear is not valid!", "Source/GUITable", "DoEditClearOrDelete", 842);
        return 0;
    }
    RecordUndo(sLabel);
    Deactivate(true);
    SetFocused(true);
    ClearOrDeleteSelection(eOperation);
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeDataBrowser), GMsg::kUpdateDataBrowser,
                                nullptr);
    return 1;
}

void GUITable::ClearOrDeleteSelection(ETableOperation eOperation)
{
    if (!m_bSelectionValid)
        return;
    // A copy, because the ranges are shifted below as cells disappear, and those shifts must not
    // reach m_vSelection.
    std::vector<SColumnSelection> vSelection = m_vSelection;
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    // Taken once before the loop, so that deleting the first column cannot change how the
    // remaining ones are treated.
    const ESelectionDescription eDescription = GetSelectionDescription();
    for (SColumnSelection& selection : vSelection)
    {
        // Hidden columns stay untouched even if the selection names them.
        if (!IsSubselectionOperationValid(eOperation, selection, eDescription) ||
            std::find(vShown.begin(), vShown.end(), selection.m_nColumnID) == vShown.end())
            continue;
        GColumn* pColumn = ColumnOf(selection.m_nColumnID);
        if (pColumn == nullptr)
            continue;
        // Deleting whole columns removes the objects themselves, so the pointer must not be used
        // after this; the continue sees to that.
        if (eOperation == kTableOperationDelete && eDescription == kSelectionWholeColumns)
        {
            if (GApplicationServices& services = GApplicationServices::Get();
                services.GetDataWorld() != nullptr)
                services.GetDataWorld()->DeleteDataObject(pColumn->GetFullName());
            continue;
        }
        if (pColumn->GetNumCells() == 0 || selection.m_vStarts.empty())
            continue;
        for (std::size_t i = 0; i < selection.m_vStarts.size() && i < selection.m_vEnds.size(); ++i)
        {
            const uint64_t nStart = static_cast<uint64_t>(selection.m_vStarts[i]);
            // Turns the stored end into a real row, since an end can be stored as -1.
            const uint64_t nEnd = GetTrueEndSelection(selection, i, false);
            if (eOperation == kTableOperationClear)
            {
                pColumn->ClearCells(nStart, nEnd);
                // Clearing removes no rows, so the later ranges stay where they are.
                continue;
            }
            pColumn->DeleteCells(nStart, nEnd);
            // Both ends belong to the range, and they may come in either order: rows 2 to 4 are 3
            // cells.
            const auto nRemoved = static_cast<int64_t>(std::max(nStart, nEnd) - std::min(nStart, nEnd) + 1);
            // Rows below a deleted range move up, so the later ranges must move with them. After
            // rows 2 to 4 are deleted, a range of 8 to 9 becomes 5 to 6. This holds only if the
            // ranges of a column are in ascending order and do not overlap. An end of -1 is no row
            // number and is left alone.
            for (std::size_t j = i + 1; j < selection.m_vStarts.size() && j < selection.m_vEnds.size(); ++j)
            {
                selection.m_vStarts[j] -= nRemoved;
                if (selection.m_vEnds[j] != -1)
                    selection.m_vEnds[j] -= nRemoved;
            }
        }
    }
    Refresh();
    // After a delete the selected rows or columns are gone, so the selection is dropped; after a
    // clear it stays.
    if (eOperation == kTableOperationDelete)
        SetSelectionInvalid();
}

void GUITable::DoEditStrikeThroughOrRestore(bool bStrike)
{
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    if (!m_bSelectionValid || vShown.empty())
        return;
    Deactivate(true);
    SetFocused(true);
    const std::vector<SColumnSelection> vSelection = m_vSelection;
    for (const SColumnSelection& selection : vSelection)
    {
        if (std::find(vShown.begin(), vShown.end(), selection.m_nColumnID) == vShown.end())
            continue;
        GColumn* pColumn = ColumnOf(selection.m_nColumnID);
        AssertTable(pColumn != nullptr, "DoEditStrikeThroughOrRestore", 2992);
        if (pColumn == nullptr)
            continue;
        // Striking out moves no rows, so the ranges can be used as stored, without the shifts a
        // delete needs.
        for (std::size_t j = 0; j < selection.m_vStarts.size() && j < selection.m_vEnds.size(); ++j)
            pColumn->StrikeThroughOrRestoreCells(static_cast<uint64_t>(selection.m_vStarts[j]),
                                                 GetTrueEndSelection(selection, j, false), bStrike, true);
    }
    Refresh();
}

// ---- Paste

bool GUITable::IsPasteWithinLimits(const cppstring& sConverted, uint64_t nStartColumnID,
                                   uint64_t nStartRow) const
{
    // Tells the user and gives false, so every refusal below is a single return.
    const auto Refuse = []
    {
        GUtils::MessageBox(Text(L"IDSX_TABLE_PASTE_TOO_LARGE"));
        return false;
    };
    // With 10 rows in the table, the last start row allowed is 9 plus kMaxPasteRowsBelowEnd.
    if (nStartRow > GetMaxRow() - 1 + kMaxPasteRowsBelowEnd)
        return Refuse();
    // The walk of the columns, counted: each field lands on the next entry of the list from the start
    // column on, and one past the end, or on an entry naming no column, a new column is made. New columns
    // join the list's end, so later lines fill them.
    const auto it = std::find(m_vColumnIDs.begin(), m_vColumnIDs.end(), nStartColumnID);
    const bool bStartListed = nStartColumnID != 0 && it != m_vColumnIDs.end();
    // Entry n holds how many of the first n list entries from the start column name no column. If
    // only the second of three names none, the list is 0, 0, 1, 1, so a line's count is one lookup
    // and not a walk.
    std::vector<uint64_t> vMissingBefore{0};
    if (bStartListed)
    {
        for (auto at = it; at != m_vColumnIDs.end(); ++at)
            vMissingBefore.push_back(vMissingBefore.back() + (ColumnOf(*at) == nullptr ? 1 : 0));
    }
    uint64_t nAvailable = vMissingBefore.size() - 1;
    uint64_t nNewColumns = 0;
    uint64_t nCells = 0;
    uint64_t nRow = nStartRow;
    // The lines as OSGetLine reads them from the converted text.
    std::wstring_view rest(sConverted);
    const auto NextLine = [&rest](std::wstring_view* pLine)
    {
        if (rest.empty())
            return false;
        const std::size_t nEnd = rest.find(L'\n');
        *pLine = rest.substr(0, nEnd);
        rest.remove_prefix(nEnd == std::wstring_view::npos ? rest.size() : nEnd + 1);
        return true;
    };
    std::wstring_view sLine;
    bool bHave = NextLine(&sLine);
    if (bHave && IsTextHeader(sLine))
    {
        NextLine(&sLine);
        NextLine(&sLine);
        bHave = NextLine(&sLine);
    }
    // An empty text, or one with nothing after its header, still runs the loop once with an empty
    // line, just as the paste does.
    if (!bHave)
        sLine = {};
    do
    {
        const uint64_t k = CountPasteFields(sLine);
        const uint64_t nOnList = bStartListed ? std::min(k, nAvailable) : 0;
        // Places past the original list are columns made by earlier lines of this paste, so none
        // of them is missing and the last count applies.
        const uint64_t nMissing =
            nOnList < vMissingBefore.size() ? vMissingBefore[nOnList] : vMissingBefore.back();
        const uint64_t nBeyond = k - nOnList;
        // With three entries of which one names no column, a line of 5 fields makes 3 new columns:
        // one for the gap and two past the end.
        nNewColumns += nMissing + nBeyond;
        // A new column is filled with blank cells down to the current row, and those count too:
        // two new columns at row 100 add 200 cells to the line's own fields.
        nCells += k + (nMissing + nBeyond) * nRow;
        if (bStartListed)
            nAvailable += nBeyond;
        // Tested after each line, so a huge text is refused as soon as it passes a limit and is
        // not counted to its end.
        if (nNewColumns > kMaxPasteNewColumns || nCells > kMaxPasteCells)
            return Refuse();
        ++nRow;
    } while (NextLine(&sLine));
    return true;
}

// Writes the text as a block from the top left selected cell on, one line to a row, making columns
// where the list runs out. It returns false before changing any cell if the limits refuse the
// text. Afterwards the written columns join the selection, and each object touched is told once.
bool GUITable::PasteClipData(const cppstring& sText, bool bRespectProtection)
{
    // The defaults for a table with nothing selected: the first column and row 0.
    uint64_t nStartColumn = GetFirstColumnID();
    uint64_t nStartRow = 0;
    GetTopLeftSelectedCell(&nStartRow, &nStartColumn, true);
    const cppstring sConverted = GTextUtils::OSConvertReturnLineFeed(sText);
    if (!IsPasteWithinLimits(sConverted, nStartColumn, nStartRow))
        return false;
    RecordUndo(Text(L"IDSX_TABLETEXTEDITPASTE"));
    if (IsEditActive())
        Deactivate(true);

    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    std::vector<uint64_t> vTouched;
    std::unordered_set<uint64_t> touched;
    // The set keeps an ID from being listed twice, and the vector keeps the order of first use,
    // which the selection and the messages at the end follow.
    const auto Touch = [&](uint64_t nID)
    {
        if (touched.insert(nID).second)
            vTouched.push_back(nID);
    };

    std::wistringstream lines(sConverted);
    cppstring sLine;
    bool bHave = GTextUtils::OSGetLine(&lines, &sLine);
    if (bHave && IsTextHeader(sLine))
    {
        GTextUtils::OSGetLine(&lines, &sLine);
        GTextUtils::OSGetLine(&lines, &sLine);
        bHave = GTextUtils::OSGetLine(&lines, &sLine);
    }
    if (!bHave)
        sLine.clear();
    // Where the fields of a line go. Every line walks the columns from the start column; the columns the
    // walk finds are found at the same places by every later line (new columns only go at the end), so
    // they are looked up once. A field past them walks and makes columns as the first line did.
    struct SPlace
    {
        uint64_t m_nColumnID;
        GColumn* m_pColumn;
        GDataSet* m_pDataSet;
        // False for a column that must be left alone; its field is then dropped, and the fields
        // after it keep their places.
        bool m_bTakes;
    };
    std::vector<SPlace> vFound;
    uint64_t nRow = nStartRow;
    std::vector<std::wstring_view> vFields;
    cppstring sField;
    do
    {
        SplitPasteLine(&sLine, &vFields);
        // The data set that receives a new column. It follows the column last written, so a line
        // running past the last column of a set adds its extra columns to that same set. While it
        // is null, a new data set is made.
        GDataSet* pTarget = nullptr;
        uint64_t nColumnID = nStartColumn;
        for (std::size_t nField = 0; nField < vFields.size(); ++nField)
        {
            SPlace place{};
            if (nField < vFound.size())
                place = vFound[nField];
            else
            {
                // Fields served from vFound do not advance nColumnID, so the walk is picked up
                // again behind the last remembered column. A column the first line added at the
                // end is found here by the second line and remembered from then on.
                if (nField > 0 && nField == vFound.size())
                    nColumnID =
                        vFound.back().m_nColumnID != 0 ? GetNextColumnID(vFound.back().m_nColumnID) : 0;
                place.m_nColumnID = nColumnID;
                place.m_pColumn = ColumnOf(nColumnID);
                const bool bFound = place.m_pColumn != nullptr;
                if (!bFound)
                {
                    if (pTarget == nullptr && pWorld != nullptr)
                    {
                        pTarget = pWorld->AddNewDataSet();
                        AssertTable(pTarget != nullptr, "PasteClipData", 1656);
                        if (pTarget != nullptr)
                            Touch(pTarget->GetID());
                    }
                    AssertTable(pTarget != nullptr, "PasteClipData", 1660);
                    place.m_pColumn = pTarget != nullptr ? pTarget->AddNewColumn() : nullptr;
                    if (place.m_pColumn != nullptr)
                    {
                        AddColumn(place.m_pColumn->GetID(), 0, true);
                        // The rows above the paste are filled with blanks, so the first value
                        // lands in row nRow and not at the top of the new column.
                        for (uint64_t i = 0; i < nRow; ++i)
                            place.m_pColumn->AddTextCell(cppstring());
                        Touch(place.m_pColumn->GetID());
                    }
                }
                GColumn* pColumn = place.m_pColumn;
                // When protection is respected, the column must be editable by the user and not
                // protected. When it is not, any existing column takes the value.
                place.m_bTakes = pColumn != nullptr &&
                                 (pColumn->m_bUserEditable ? !pColumn->m_bProtected || !bRespectProtection
                                                           : !bRespectProtection);
                place.m_pDataSet =
                    pColumn != nullptr ? dynamic_cast<GDataSet*>(pColumn->GetParent()) : nullptr;
                if (place.m_bTakes)
                    Touch(pColumn->GetID());
                // Remembered only without gaps, so that the index in vFound equals the field
                // number. A new column is not added here, as it was not found by walking the list.
                if (bFound && nField == vFound.size())
                    vFound.push_back(place);
                if (nColumnID != 0)
                    nColumnID = GetNextColumnID(nColumnID);
            }
            if (!place.m_bTakes)
                continue;
            sField.assign(vFields[nField]);
            double fValue = 0.0;
            // Numbers are tried first and stored as values. The single blank that SplitPasteLine
            // puts into an empty field becomes an empty text, so an empty field overwrites what
            // the cell held.
            if (GTextUtils::IsStringRealNumber(sField, &fValue))
                place.m_pColumn->SetCellValue(nRow, fValue);
            else if (sField == L" ")
                place.m_pColumn->SetCellText(nRow, cppstring());
            else
                place.m_pColumn->SetCellText(nRow, sField);
            pTarget = place.m_pDataSet;
        }
        // Counts lines without fields as well, so a blank line in the text leaves its row
        // unchanged and moves the rest down by one.
        ++nRow;
    } while (GTextUtils::OSGetLine(&lines, &sLine));
    const uint64_t nLastRow = nRow - 1;

    // Starts from the present selection, so the pasted block is added to it.
    SSelectionRange range{true, m_vSelection};
    for (uint64_t nID : vTouched)
    {
        // The touched list also holds data sets that were made; they cannot be selected but do get
        // the message below.
        if (ColumnOf(nID) != nullptr)
            range.m_vColumnSelections.push_back(
                {nID, {static_cast<int64_t>(nStartRow)}, {static_cast<int64_t>(nLastRow)}});
    }
    SetSelectionRange(range, 0);
    for (uint64_t nID : vTouched)
    {
        GStdObject* pObject = GetStdObjectPtr(nID);
        AssertTable(pObject != nullptr, "PasteClipData", 1723);
        if (pObject != nullptr)
            pObject->Broadcast(GMsg::kColumnCellsChanged, pObject);
    }
    if (IsEditActive())
        Deactivate(true);
    return true;
}

// ---- Enabling and messages

bool GUITable::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // Answered before the test for focus, so everything can be selected in a table that does not
    // have it.
    if (eMessage == GMsg::kEditSelectAll)
        return IsAnyCellUnselected() || GUIObject::IsEnabledForMessage(eMessage);
    if (!m_bFocused)
        return GUIObject::IsEnabledForMessage(eMessage);
    bool bTable = false;
    switch (eMessage)
    {
    case GMsg::kEditCut:
    case GMsg::kEditCopy:
    case GMsg::kEditDeselectAll:
    case GMsg::kKeyboardEvent:
        bTable = HasSelection();
        break;
    case GMsg::kEditPaste:
        bTable =
            GTextUtils::OSIsTextClipDataAvailable(nullptr) || GDataWorld::OSDataObjectsAvailableInClipboard();
        break;
    case GMsg::kEditClear:
        bTable = IsSelectionOperationValid(kTableOperationClear);
        break;
    case GMsg::kEditDelete:
        bTable = IsSelectionOperationValid(kTableOperationDelete);
        // With cells selected, a delete the table cannot do is refused outright and not offered to
        // the base class, unlike the other commands here.
        if (!bTable && HasSelection())
            return false;
        break;
    case GMsg::kEditStrikeThrough:
        bTable = HasSelection() && IsAnySelectedCellStruckOutOrNot(false);
        break;
    case GMsg::kEditRestoreStruck:
        bTable = IsAnySelectedCellStruckOutOrNot(true);
        break;
    case GMsg::kStartLocalEditingOfArea:
        // A typed character handed over by the page starts an edit of the selected cell.
        return HasSelection();
    default:
        break;
    }
    return bTable || GUIObject::IsEnabledForMessage(eMessage);
}

int64_t GUITable::HandleEditMessage(GMsg::EMessage eMessage)
{
    if (!m_bFocused || !HasSelection())
        return 0;
    // While a cell is being edited, the command belongs to the text in the editor, so a cut there
    // takes characters and not cells.
    if (IsEditActive())
        return m_edit.OSHandleEditMenuMessage(eMessage);
    switch (eMessage)
    {
    case GMsg::kEditCut:
        return DoEditCut() ? 1 : 0;
    case GMsg::kEditCopy:
        return DoEditCopy() ? 1 : 0;
    case GMsg::kEditPaste:
        // Pasting by this command respects protection, so protected columns and those the user may
        // not edit keep their values.
        return DoEditPaste(true) ? 1 : 0;
    case GMsg::kEditClear:
        return DoEditClearOrDelete(kTableOperationClear);
    default:
        return 0;
    }
}
