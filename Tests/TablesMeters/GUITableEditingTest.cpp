/*
 * Tests how a GUITable changes its columns: pasting tabbed text, cutting, clearing, deleting,
 * striking, typing into the cell editor and moving by keys. A typical test selects cells, drives
 * the table through PasteClipData, Message, Activate or OnXKeyboardEvent, then reads the column
 * cells, the selection and the depth of the undo stack. The literal expectations rest on the
 * fixture's columns: A holds 1, 2, 3, B holds 4, 5 and C is empty. Steps within a test build on
 * one another, because cells written by one paste are still there for the next.
 */
#include "GUITableTestSupport.h"
#include "Pages/GPage.h"
#include "Platform/Pasteboard/GPasteboard.h"

#include <gtest/gtest.h>

class GUITableEditingTest : public TableFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the next line dereferences m_pTable and this
        // class never creates it.
        TableFixture::SetUp();
        m_pTable->m_bFocused = true;
    }
    // Compared with absolute counts such as 0 and 1, so the set-up must leave the undo stack
    // empty.
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }
    std::size_t DataSets() const { return World()->GetChildPtrList().size(); }
    // A row past the column's end gives an empty string, the same as a cell with empty text. Use
    // IsEmptyText or GetNumCells where that difference matters.
    static cppstring Cell(GColumn* pColumn, uint64_t nRow)
    {
        cppstring s;
        if (nRow < pColumn->GetNumCells())
            pColumn->GetValidCellAsText(nRow, &s, true);
        return s;
    }
    // True only for a stored cell of the text kind with no characters in it. The bounds check
    // stands first because the cell vector is indexed directly after it.
    static bool IsEmptyText(const GColumn* pColumn, uint64_t nRow)
    {
        return nRow < pColumn->GetNumCells() && pColumn->GetCellVector()[nRow].GetKind() == kCellKindText &&
               pColumn->GetCellText(nRow).empty();
    }
};

TEST_F(GUITableEditingTest, PasteWritesLinesFromTheTopLeftSelectedCellAndSelectsThem)
{
    m_pTable->SelectSingleCell(m_pA->GetID(), 5);
    // The lines end in a carriage return and a newline here, while the other pastes use a bare
    // newline. Cell B5 must read 2 without a trailing return.
    ASSERT_TRUE(m_pTable->PasteClipData(L"1\t2\r\n3\t4", true));
    EXPECT_EQ(Cell(m_pA, 5), L"1");
    EXPECT_EQ(Cell(m_pB, 5), L"2");
    EXPECT_EQ(Cell(m_pA, 6), L"3");
    EXPECT_EQ(Cell(m_pB, 6), L"4");
    EXPECT_EQ(UndoSteps(), 1u);
    // The old selection, then rows 5 to 6 of each column written.
    ASSERT_EQ(m_pTable->m_vSelection.size(), 3u);
    // Entry 0 still ends at row 5, so the paste appends its own entries instead of widening the
    // old one to row 6.
    EXPECT_EQ(m_pTable->m_vSelection[0].m_vEnds.front(), 5);
    EXPECT_EQ(m_pTable->m_vSelection[2].m_nColumnID, m_pB->GetID());
    EXPECT_EQ(m_pTable->m_vSelection[2].m_vStarts.front(), 5);
    EXPECT_EQ(m_pTable->m_vSelection[2].m_vEnds.front(), 6);
}

TEST_F(GUITableEditingTest, PasteFieldsTabsAndEmptyLines)
{
    m_pTable->SelectSingleCell(m_pA->GetID(), 0);
    // An empty middle field, a leading tab, an empty line, a trailing tab.
    ASSERT_TRUE(m_pTable->PasteClipData(L"1\t\t3\n\t2\n\n5\t", true));
    // Traced by line: 1, empty, 3 fill row 0 of A, B and C; the leading tab gives A an empty text
    // cell and B the 2 in row 1; the empty line passes over row 2; the last line puts 5 in row 3,
    // below A's old end.
    EXPECT_EQ(Cell(m_pA, 0), L"1");
    EXPECT_TRUE(IsEmptyText(m_pB, 0));
    EXPECT_EQ(Cell(m_pC, 0), L"3");
    EXPECT_TRUE(IsEmptyText(m_pA, 1));
    EXPECT_EQ(Cell(m_pB, 1), L"2");
    EXPECT_EQ(Cell(m_pA, 2), L"3") << "the empty line leaves its row";
    EXPECT_EQ(Cell(m_pA, 3), L"5");
    // B began with two cells. Had the field after the trailing tab been written in row 3, B would
    // now have four.
    EXPECT_EQ(m_pB->GetNumCells(), 2u) << "a trailing tab touches no further column";
    EXPECT_EQ(m_pC->GetNumCells(), 1u);
    // A header's three lines are skipped; text becomes text cells.
    const cppstring sHeader = QBXResourceStrings::StringValueForKey(L"IDSX_PM_TABBED_TEXT_HEADER");
    m_pTable->SelectSingleCell(m_pB->GetID(), 0);
    ASSERT_TRUE(m_pTable->PasteClipData(sHeader + L"\nnames\nunits\n9\tword", true));
    // The header, names and units lines use up no rows, so the fourth line lands in row 0, where
    // the selection is.
    EXPECT_EQ(Cell(m_pB, 0), L"9");
    EXPECT_EQ(Cell(m_pC, 0), L"word");
    // A header with fewer than four lines writes nothing.
    const std::size_t nCells = m_pA->GetNumCells();
    m_pTable->SelectSingleCell(m_pA->GetID(), 0);
    // A paste with nothing to write still returns true, so the unchanged cell and cell count have
    // to prove that nothing was stored.
    ASSERT_TRUE(m_pTable->PasteClipData(sHeader + L"\nnames", true));
    EXPECT_EQ(Cell(m_pA, 0), L"1");
    EXPECT_EQ(m_pA->GetNumCells(), nCells);
}

TEST_F(GUITableEditingTest, ExtraFieldsMakeColumnsInTheSetOfTheLastColumnThatTookOne)
{
    // Starting at B, the fields 7 and 8 fall on B and C. The 9 finds no column, so one is made
    // under C's parent, the run, and the number of data sets stays the same.
    m_pTable->SelectSingleCell(m_pB->GetID(), 1);
    const std::size_t nSets = DataSets();
    ASSERT_TRUE(m_pTable->PasteClipData(L"7\t8\t9\n1\t2\t3", true));
    ASSERT_EQ(m_pTable->GetColumnIDVector().size(), 4u);
    auto* pNew = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pTable->GetColumnIDVector().back()));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetParent(), m_pRun);
    EXPECT_EQ(DataSets(), nSets);
    // Padded with an empty text cell up to row 1, then filled by both lines.
    ASSERT_EQ(pNew->GetNumCells(), 3u);
    EXPECT_TRUE(IsEmptyText(pNew, 0));
    EXPECT_EQ(Cell(pNew, 1), L"9");
    EXPECT_EQ(Cell(pNew, 2), L"3");

    // A later, longer line makes its column once; the lines after it write into that column.
    m_pTable->SelectSingleCell(pNew->GetID(), 5);
    // The first line has one field, so the new column is not needed until the second line. Row 5
    // of it is therefore padding, rows 6 and 7 take 3 and 5, and it ends with eight cells.
    ASSERT_TRUE(m_pTable->PasteClipData(L"1\n2\t3\n4\t5", true));
    ASSERT_EQ(m_pTable->GetColumnIDVector().size(), 5u);
    auto* pLater = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pTable->GetColumnIDVector().back()));
    ASSERT_NE(pLater, nullptr);
    EXPECT_EQ(pLater->GetParent(), m_pRun);
    EXPECT_EQ(Cell(pNew, 5), L"1");
    EXPECT_EQ(Cell(pNew, 6), L"2");
    EXPECT_EQ(Cell(pNew, 7), L"4");
    ASSERT_EQ(pLater->GetNumCells(), 8u);
    EXPECT_TRUE(IsEmptyText(pLater, 5));
    EXPECT_EQ(Cell(pLater, 6), L"3");
    EXPECT_EQ(Cell(pLater, 7), L"5");
}

TEST_F(GUITableEditingTest, ProtectedColumnsRefuseFieldsThatStillAdvance)
{
    m_pC->m_bProtected = true;
    // Two different flags are tried, one per column: being protected or not being user-editable is
    // each enough to refuse a pasted field.
    m_pB->m_bUserEditable = false;
    const std::size_t nSets = DataSets();
    // Every field before the extra one refused: the extra field goes into a new data set.
    m_pTable->SelectSingleCell(m_pB->GetID(), 0);
    ASSERT_TRUE(m_pTable->PasteClipData(L"7\t8\t9", true));
    // The refused 7 and 8 still use up B and C, so 9 counts as the extra field and does not slide
    // back into an earlier column.
    EXPECT_EQ(Cell(m_pB, 0), L"4");
    EXPECT_EQ(m_pC->GetNumCells(), 0u);
    EXPECT_EQ(DataSets(), nSets + 1);
    auto* pNew = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pTable->GetColumnIDVector().back()));
    ASSERT_NE(pNew, nullptr);
    EXPECT_NE(pNew->GetParent(), m_pRun);
    EXPECT_EQ(Cell(pNew, 0), L"9");
    // Paste into any column (message 16) writes them.
    GPasteboard::SetOnly(GPasteboard::ksPlainTextType, L"5\t6");
    // A paste adds to the selection, so the start cell is chosen anew before the next one.
    m_pTable->SelectSingleCell(m_pB->GetID(), 0);
    EXPECT_EQ(m_pTable->Message(GMsg::kEditPasteAlternate, nullptr), 1);
    EXPECT_EQ(Cell(m_pB, 0), L"5");
    EXPECT_EQ(Cell(m_pC, 0), L"6");
}

TEST_F(GUITableEditingTest, IntoATableWithoutColumnsEveryLineMakesADataSet)
{
    auto* pEmpty = Create<GUITable>(kStdObjectTypePageTable);
    const std::size_t nSets = DataSets();
    // With no column to take a parent from, the first line makes one set with two columns and the
    // second line another set with one column: two sets, three columns.
    ASSERT_TRUE(pEmpty->PasteClipData(L"1\t2\n3", false));
    EXPECT_EQ(DataSets(), nSets + 2);
    const std::vector<uint64_t> vIDs = pEmpty->GetColumnIDVector();
    ASSERT_EQ(vIDs.size(), 3u);
    auto* pLast = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vIDs[2]));
    ASSERT_NE(pLast, nullptr);
    // The last column belongs to the second line, so row 0 is filled with an empty text cell to
    // keep the 3 in row 1.
    EXPECT_TRUE(IsEmptyText(pLast, 0));
    EXPECT_EQ(Cell(pLast, 1), L"3");
}

TEST_F(GUITableEditingTest, APasteTooLargeIsRefusedBeforeAnyChange)
{
    // The string ends up with 1004 fields. Pasted from A, three of them use A, B and C, which
    // leaves 1001 new columns, one above the limit of a thousand.
    cppstring sWide = L"1";
    for (int i = 0; i < 1003; ++i)
        sWide += L"\t1";
    // In the second case 14 fields need 11 new columns, each padded by a million cells, so over
    // eleven million in all. In the third, row 1000003 lies 1000001 rows below A's last row, 2.
    const struct
    {
        const char* m_pName;
        cppstring m_sText;
        int64_t m_nStartRow;
    } cases[] = {
        {"over a thousand new columns", sWide, 0},
        {"over ten million cells with the padding", L"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14",
         1000000},
        {"over a million rows below the last row", L"1", 3 + 1000000},
    };
    for (const auto& c : cases)
    {
        // Emptied for each case, because the comparison below demands exactly one alert.
        m_vAlerts.clear();
        m_pTable->SelectSingleCell(m_pA->GetID(), c.m_nStartRow);
        EXPECT_FALSE(m_pTable->PasteClipData(c.m_sText, true)) << c.m_pName;
        EXPECT_EQ(m_vAlerts, std::vector<cppstring>{QBXResourceStrings::StringValueForKey(
                                 L"IDSX_TABLE_PASTE_TOO_LARGE")})
            << c.m_pName;
        // A refused paste must leave no undo step, column or cell behind. The later cases also
        // need this, as their start rows are reckoned from A's three cells.
        EXPECT_EQ(UndoSteps(), 0u) << c.m_pName;
        EXPECT_EQ(m_pTable->GetColumnIDVector().size(), 3u) << c.m_pName;
        EXPECT_EQ(m_pA->GetNumCells(), 3u) << c.m_pName;
    }
    // Within the limits near them.
    m_pTable->SelectSingleCell(m_pA->GetID(), 2 + 1000000);
    // Row 1000002 is exactly a million below row 2 and still allowed. The column grows to 1000003
    // cells, padding included.
    EXPECT_TRUE(m_pTable->PasteClipData(L"8", true));
    EXPECT_EQ(m_pA->GetNumCells(), 3u + 1000000);
}

TEST_F(GUITableEditingTest, CutClearDeleteStrikeAndRestore)
{
    // Six cells leave room for two separate runs with one cell between them and one after.
    GColumn* pD = AddColumn(m_pRun, L"D", {1, 2, 3, 4, 5, 6});
    m_pTable->AddColumn(pD->GetID(), 0, true);
    // Cut: the copy text on the pasteboard, then the cells deleted.
    Select({{m_pA->GetID(), {0}, {1}}});
    EXPECT_EQ(m_pTable->Message(GMsg::kEditCut, nullptr), 1);
    cppstring sClip;
    ASSERT_TRUE(GPasteboard::Get(GPasteboard::ksPlainTextType, &sClip));
    EXPECT_EQ(sClip, L"1\n2");
    // Cut closes the gap: the 3 from row 2 moves up to row 0, unlike the clear below, which leaves
    // both rows in place.
    EXPECT_EQ(Texts(m_pA), std::vector<cppstring>{L"3"});
    // Clearing keeps the rows.
    Select({{m_pB->GetID(), {0}, {1}}});
    EXPECT_EQ(m_pTable->Message(GMsg::kEditClear, nullptr), 1);
    EXPECT_EQ(m_pB->GetNumCells(), 2u);
    EXPECT_EQ(m_pB->GetCellState(0), kCellStateEmpty);
    // Deleting two runs of a column moves the second up by the first before it goes.
    Select({{pD->GetID(), {0, 3}, {1, 4}}});
    // Rows 0 to 1 go first, leaving 3, 4, 5, 6. The second run then means rows 1 to 2 and takes 4
    // and 5; left at rows 3 to 4 it would have hit the 6.
    EXPECT_EQ(m_pTable->Message(GMsg::kEditDelete, nullptr), 1);
    EXPECT_EQ(Texts(pD), (std::vector<cppstring>{L"3", L"6"}));
    EXPECT_FALSE(m_pTable->m_bSelectionValid);
    // Strike and restore ignore protection; enabling follows the cells' states.
    pD->m_bProtected = true;
    Select({{pD->GetID(), {0}, {1}}});
    EXPECT_TRUE(m_pTable->IsEnabledForMessage(GMsg::kEditStrikeThrough));
    m_pTable->Message(GMsg::kEditStrikeThrough, nullptr);
    EXPECT_EQ(pD->GetCellState(1), kCellStateStruck);
    EXPECT_TRUE(m_pTable->IsEnabledForMessage(GMsg::kEditRestoreStruck));
    m_pTable->Message(GMsg::kEditRestoreStruck, nullptr);
    EXPECT_EQ(pD->GetCellState(1), kCellStateValue);
    // Only whole columns selected: the column itself goes.
    const uint64_t nD = pD->GetID();
    m_pTable->SelectColumn(nD);
    // Filled directly here; in the mouse tests a click on the column name does it.
    m_pTable->m_vWholeColumnIDs = {nD};
    pD->m_bProtected = false;
    // The column object is gone after this call, so pD must not be used again and the checks go by
    // the saved ID.
    EXPECT_EQ(m_pTable->Message(GMsg::kEditDelete, nullptr), 1);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nD), nullptr);
    EXPECT_FALSE(m_pTable->TableUsesColumn(nD));
}

TEST_F(GUITableEditingTest, AClearOrDeleteTheSelectionDoesNotAllowIsNoStep)
{
    m_pA->m_bProtected = true;
    Select({{m_pA->GetID(), {0}, {1}}});
    const struct
    {
        const char* m_pName;
        GMsg::EMessage m_eMessage;
    } cases[] = {{"clear", GMsg::kEditClear}, {"delete", GMsg::kEditDelete}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_pTable->Message(c.m_eMessage, nullptr), 0) << c.m_pName;
        EXPECT_EQ(UndoSteps(), 0u) << c.m_pName;
        EXPECT_EQ(Texts(m_pA), (std::vector<cppstring>{L"1", L"2", L"3"})) << c.m_pName;
        // A refused operation keeps the selection, whereas a delete that goes through makes it
        // invalid.
        EXPECT_TRUE(m_pTable->m_bSelectionValid) << c.m_pName;
    }
    EXPECT_FALSE(m_pTable->IsEnabledForMessage(GMsg::kEditDelete));
    // Called without a message, so the refusal has to come from the operation itself and not just
    // from the disabled command.
    EXPECT_EQ(m_pTable->DoEditClearOrDelete(kTableOperationDelete), 0);
}

TEST_F(GUITableEditingTest, TypingIntoACellStartsTheEditWithTheTypedCharacter)
{
    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    Page()->SelectAll(false);
    m_pTable->SetSelected(true);
    // A key without a character starts nothing.
    EKeyboardEvent eKey = kKeyNone;
    EXPECT_EQ(m_pTable->Message(GMsg::kKeyboardEvent, &eKey), 0);
    EXPECT_FALSE(m_pTable->IsEditActive());
    EXPECT_EQ(Page()->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey, 0), 0);
    EXPECT_FALSE(m_pTable->IsEditActive());
    // The page hands the typed character over; the editor starts with it, the caret after it.
    EXPECT_EQ(Page()->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey, 0, L"7"), 1);
    ASSERT_TRUE(m_pTable->IsEditActive());
    // The typed 7 replaces the cell's old 2 in the editor; it is not added to it.
    EXPECT_EQ(m_pTable->m_edit.OSGetText(), L"7");
    // The result 75 depends on the caret standing behind the 7. Were the 7 selected, as the text
    // is after a plain Activate, the 5 would overwrite it.
    m_pTable->m_edit.OSInsertText(L"5");
    m_pTable->Deactivate(true);
    EXPECT_EQ(Cell(m_pA, 1), L"75");
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(GUITableEditingTest, TheCellEditorStoresOnlyAChangedText)
{
    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    // An empty string means that no character was typed, so the editor opens with the cell's
    // present text.
    m_pTable->Activate(cppstring());
    ASSERT_TRUE(m_pTable->IsEditActive());
    EXPECT_EQ(m_pTable->m_edit.OSGetText(), L"2") << "the cell's text, all selected";
    m_pTable->Deactivate(true);
    EXPECT_EQ(UndoSteps(), 0u) << "unchanged: no step";
    EXPECT_FALSE(m_pTable->m_bSelectionValid);

    // Closing the edit made the selection invalid, so each part of this test selects its cell
    // again.
    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    m_pTable->Activate(cppstring());
    m_pTable->m_edit.OSInsertText(L"\r\n");
    m_pTable->Deactivate(true);
    EXPECT_EQ(Cell(m_pA, 1), L"2") << "a return alone is no text";

    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    m_pTable->Activate(cppstring());
    m_pTable->m_edit.OSInsertText(L"8");
    // Escape drops the edit and keeps the cell selected.
    EXPECT_FALSE(m_pTable->OnXKeyboardEvent(kKeyCancel));
    EXPECT_EQ(Cell(m_pA, 1), L"2");
    EXPECT_TRUE(m_pTable->IsCellSelected(1, m_pA->GetID()));
    // Cancel works in two stages: the first one dropped the open edit and returned false, this one
    // finds no edit, clears the selection and returns true.
    EXPECT_TRUE(m_pTable->OnXKeyboardEvent(kKeyCancel));
    EXPECT_FALSE(m_pTable->m_bSelectionValid);

    // A protected column's cell opens no editor.
    m_pB->m_bProtected = true;
    m_pTable->SelectSingleCell(m_pB->GetID(), 0);
    m_pTable->Activate(cppstring());
    EXPECT_FALSE(m_pTable->IsEditActive());
}

TEST_F(GUITableEditingTest, KeysMoveTheSelectedCell)
{
    const uint64_t a = m_pA->GetID();
    const uint64_t c = m_pC->GetID();
    // Rows and columns join at the edges: right from C in row 1 leads to A in row 2, while left
    // from A in row 0 has no row above and ends at C in row 0.
    const struct
    {
        const char* m_pName;
        uint64_t m_nColumn;
        int64_t m_nRow;
        EKeyboardEvent m_eKey;
        uint64_t m_nColumnAfter;
        int64_t m_nRowAfter;
    } cases[] = {
        {"up from row 0 stays", a, 0, kKeyUp, a, 0},
        {"left from the first column wraps in row 0", a, 0, kKeyLeft, c, 0},
        {"right from the last column goes one row down", c, 1, kKeyRight, a, 2},
        {"tab", a, 1, kKeyTab, m_pB->GetID(), 1},
        {"down from the last row opens the row below", a, 2, kKeyDown, a, 3},
    };
    for (const auto& k : cases)
    {
        // Drops the editor that the previous key opened, without storing its text.
        m_pTable->Deactivate(false);
        m_pTable->SelectSingleCell(k.m_nColumn, k.m_nRow);
        EXPECT_TRUE(m_pTable->OnXKeyboardEvent(k.m_eKey)) << k.m_pName;
        ASSERT_TRUE(m_pTable->IsEditActive()) << k.m_pName;
        EXPECT_EQ(m_pTable->m_nEditColumnID, k.m_nColumnAfter) << k.m_pName;
        EXPECT_EQ(m_pTable->m_nEditRow, k.m_nRowAfter) << k.m_pName;
    }
    m_pTable->Deactivate(false);
    // Without a selection: tab is refused, down selects the first cell and opens it.
    m_pTable->SetSelectionInvalid();
    EXPECT_FALSE(m_pTable->OnXKeyboardEvent(kKeyTab));
    EKeyboardEvent eDown = kKeyDown;
    EXPECT_EQ(m_pTable->Message(GMsg::kKeyboardEvent, &eDown), 1);
    EXPECT_TRUE(m_pTable->IsCellSelected(0, a));
    EXPECT_TRUE(m_pTable->IsEditActive());
}

TEST_F(GUITableEditingTest, TheDataWorldFindsTheCellTheTargetTableEdits)
{
    unsigned long nRow = 5;
    unsigned long nColumnID = 5;
    // Both outputs are reset before each call, so values left from the last call cannot pass for
    // an answer.
    const auto ask = [&]
    {
        nRow = 5;
        nColumnID = 5;
        return World()->GetIndexAndColumnOfEditedCell(&nRow, &nColumnID);
    };
    // Selecting the cell is enough: no editor is opened in this test, yet the data world reports
    // the cell as edited.
    m_pTable->SelectSingleCell(m_pB->GetID(), 1);
    // The page itself is the target while no object on it is selected.
    EXPECT_FALSE(ask());
    // A failed query still writes its outputs: the largest unsigned value for the row and 0 for
    // the column.
    EXPECT_EQ(nRow, static_cast<unsigned long>(-1));
    EXPECT_EQ(nColumnID, 0u);

    Page()->SelectObjectsByID({m_pTable->GetID()});
    ASSERT_EQ(Brain()->GetCurrentTargetID(), m_pTable->GetID());
    EXPECT_TRUE(ask());
    EXPECT_EQ(nRow, 1u);
    EXPECT_EQ(nColumnID, ID(m_pB));

    // The table stays the target here, so this failure comes from the missing cell selection
    // alone.
    m_pTable->SetSelectionInvalid();
    EXPECT_FALSE(ask());
    EXPECT_EQ(nRow, static_cast<unsigned long>(-1));
    EXPECT_EQ(nColumnID, 0u);
}
