/*
 * Exercises GUITable through its calls and messages: column order, widths, options, drops, reading
 * from a file, screen reader text and refresh timing. The base fixture gives a table without
 * columns and a data set with columns A, B and C, so a test usually fills the table first and then
 * compares its ID list with an expected one. Alerts go to a handler that stores their text in
 * m_vAlerts, which lets a test count the questions asked. The open edit noted in the document and
 * the collecting flag of the device brain lie outside the table, so the tests that set them clear
 * them again at their end.
 */
#include "TablesMeters/GUITable.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GUITableTestSupport.h"
#include "Pages/GDrawing.h"
#include "Pages/SNonPageRefIDs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/MeterOptionsKinds.h"
#include "Support/StDialogHost.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <fstream>

class GUITableTest : public TableDataFixture
{
protected:
    void TearDown() override
    {
        // The handler is set through a static call and does not belong to the fixture, so one left
        // in place would still answer dialogs in the next test.
        GDialogResponder::SetModalDialogHandler(nullptr);
        TableDataFixture::TearDown();
    }
    // Reads the element text into the table as a document does after the start tag.
    void Read(GUITable* pTable, const std::wstring& sElements)
    {
        const cppstring sPath = TempPath(L"table.vavu");
        {
            // The inner scope closes the stream, which puts the text on disk before the same file
            // is opened for reading below.
            std::wofstream out(Narrowed(sPath));
            out << sElements;
        }
        GFileRef ref(sPath);
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with a table that
        // has read nothing.
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        pTable->StartRead();
        // A negative tag ends the loop, so the text needs no end tag of an enclosing table
        // element.
        for (ETagType eTag = reader.GetNextTag(); eTag >= 0; eTag = reader.GetNextTag())
            pTable->ProcessTag(reader, eTag);
    }
};

TEST_F(GUITableTest, AddingMovesAColumnOrRefusesWhereItAlreadyStands)
{
    // A target of 0 means the end of the list, so these three calls build the order A, B, C.
    EXPECT_TRUE(m_pTable->AddColumn(m_pA->GetID(), 0, true));
    EXPECT_TRUE(m_pTable->AddColumn(m_pB->GetID(), 0, true));
    EXPECT_TRUE(m_pTable->AddColumn(m_pC->GetID(), 0, true));
    // The cases share one table and depend on their order: each starts from the list the one
    // before it left. The refusals keep A, B, C, the move to the end makes it B, C, A, and the
    // last case puts A before B again. The neighbour checks after the loop need that restored
    // order.
    const struct
    {
        const char* m_pName;
        uint64_t m_nColumn;
        uint64_t m_nBefore;
        bool m_bChanged;
        std::vector<uint64_t> m_vAfter;
    } cases[] = {
        {"already last", m_pC->GetID(), 0, false, IDs({m_pA, m_pB, m_pC})},
        {"already before the target", m_pA->GetID(), m_pB->GetID(), false, IDs({m_pA, m_pB, m_pC})},
        {"before itself", m_pB->GetID(), m_pB->GetID(), false, IDs({m_pA, m_pB, m_pC})},
        {"no column", 987654, 0, false, IDs({m_pA, m_pB, m_pC})},
        {"moved to the end", m_pA->GetID(), 0, true, IDs({m_pB, m_pC, m_pA})},
        {"moved before another", m_pA->GetID(), m_pB->GetID(), true, IDs({m_pA, m_pB, m_pC})},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_pTable->AddColumn(c.m_nColumn, c.m_nBefore, true), c.m_bChanged) << c.m_pName;
        EXPECT_EQ(m_pTable->GetColumnIDVector(), c.m_vAfter) << c.m_pName;
    }
    // Next and previous at the ends and for strangers.
    EXPECT_EQ(m_pTable->GetNextColumnID(m_pC->GetID()), 0u);
    EXPECT_EQ(m_pTable->GetNextColumnID(m_pA->GetID()), m_pB->GetID());
    EXPECT_EQ(m_pTable->GetNextColumnID(4242), 4242u);
    // The two ends differ: there is 0 after the last column, but the first column is its own
    // predecessor, so a walk backwards cannot wait for 0. An ID the table does not hold comes back
    // unchanged from both calls.
    EXPECT_EQ(m_pTable->GetPreviousColumnID(m_pA->GetID()), m_pA->GetID());
    EXPECT_EQ(m_pTable->GetPreviousColumnID(m_pC->GetID()), m_pB->GetID());
    EXPECT_EQ(m_pTable->GetPreviousColumnID(4242), 4242u);
    EXPECT_TRUE(m_pTable->IsFirstIDBeforeSecondID(m_pA->GetID(), m_pC->GetID()));
    // An unknown ID ranks as if it stood behind the columns: it is not before C, yet C is before
    // it.
    EXPECT_FALSE(m_pTable->IsFirstIDBeforeSecondID(4242, m_pC->GetID()));
    EXPECT_TRUE(m_pTable->IsFirstIDBeforeSecondID(m_pC->GetID(), 4242));
}

TEST_F(GUITableTest, DataSetsAddTheirColumnsAndNewColumnsJoinTheirSet)
{
    EXPECT_TRUE(m_pTable->AddDataSet(m_pRun->GetID(), 0));
    GDataSet* pSecond = AddSet(L"Second");
    GColumn* pX = AddColumn(pSecond, L"X");
    // A data set's ID stands for its columns here, so X arrives without being named.
    EXPECT_TRUE(m_pTable->AddDataObjects({pSecond->GetID()}, 0));
    GColumn* pD = AddColumn(m_pRun, L"D");
    // A new column goes after the last column of its own data set.
    EXPECT_TRUE(m_pTable->AddDataObjects({pD->GetID()}, 0));
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA, m_pB, m_pC, pD, pX}));
    EXPECT_EQ(m_pTable->GetDataSetIDVector(), (std::vector<uint64_t>{m_pRun->GetID(), pSecond->GetID()}));
    EXPECT_EQ(m_pTable->GetDataSetNameVector(), (std::vector<cppstring>{L"Run", L"Second"}));
    // The longest column decides: A has three cells, B two and the others none.
    EXPECT_EQ(m_pTable->GetMaxRow(), 3u);

    // The given order counts, not the order in the table: X and C lead as listed, and A, B, D
    // follow in their old sequence.
    m_pTable->MoveColumnsToFront(IDs({pX, m_pC}));
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({pX, m_pC, m_pA, m_pB, pD}));
    EXPECT_TRUE(m_pTable->RemoveDataSet(pSecond->GetID()));
    // X already left together with its data set, so there is nothing more to remove.
    EXPECT_FALSE(m_pTable->RemoveColumn(pX->GetID()));
    // Hidden columns stay listed but not shown.
    m_pB->SetVisible(false);
    EXPECT_EQ(m_pTable->GetNonHiddenColumnIDVector(), IDs({m_pC, m_pA, pD}));
    // The largest uint64_t means "not shown"; 0 could not, being the index of the first column.
    EXPECT_EQ(m_pTable->GetColumnIndexByID(m_pB->GetID()), ~uint64_t(0));
    // Indexes count shown columns only. The full list is C, A, B, D, but with B hidden D has index
    // 2 and not 3.
    EXPECT_EQ(m_pTable->GetColumnIndexByOldID(pD->GetID()), 2u);
    EXPECT_EQ(m_pTable->GetLastColumnID(), pD->GetID());
}

TEST_F(GUITableTest, ANewTableTakesTheBrowsersDataSetsAndThenTheLastTablesColumns)
{
    GDataSet* pHidden = AddSet(L"Hidden");
    // Cleared before the set-up message, which collects the columns; H must then be missing from
    // the list.
    pHidden->m_bShownInDataBrowser = false;
    AddColumn(pHidden, L"H");
    m_pTable->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA, m_pB, m_pC}));
    m_pTable->SetColumnWidth(m_pB->GetID(), 2);
    m_pTable->SetXBounds(GRealRect(0, 0, 5, 7));
    SGUITableDlgOptions two = m_pTable->GetSGUITableDlgOptions();
    // The options record carries the column list, so assigning C, A both drops B and reverses the
    // other two.
    two.m_vDataIDs = IDs({m_pC, m_pA});
    m_pTable->SetSGUITableDlgOptions(two);

    auto* pNew = Create<GUITable>(kStdObjectTypePageTable);
    pNew->Message(GMsg::kSetUpNewObject, nullptr);
    // The copy has to follow the set-up message, because it replaces the columns found there with
    // those of the earlier table, and takes over its width of 5 as well.
    pNew->CopyFromMostRecentlyCreated(m_pTable);
    EXPECT_EQ(pNew->GetColumnIDVector(), IDs({m_pC, m_pA}));
    EXPECT_DOUBLE_EQ(pNew->GetXBounds().Width(), 5);
}

TEST_F(GUITableTest, WidthsDefaultByKindAndScaleWithTheTable)
{
    m_pTable->SetColumnIDList(IDs({m_pA, m_pB}), true);
    // The default width hangs on the data type: this one changes B from 0.8 to 1.4 with no width
    // stored for it.
    m_pB->SetDataType(kColumnDataTypeDateAndTime);
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pA->GetID()), 0.8);
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pB->GetID()), 1.4);
    // An unknown ID gets the plain default and not 0.
    EXPECT_EQ(m_pTable->GetColumnWidth(4242), 0.8);
    m_pTable->SetColumnWidth(m_pA->GetID(), 1.0);
    EXPECT_DOUBLE_EQ(m_pTable->GetColumnWidthSum(IDs({m_pA, m_pB})), 2.4);
    // Doubling the width scales the columns but keeps 63 screen units out of the scaling.
    const double d = GDrawing::ConvertClientDimensionToReal(63, false);
    // Going from 3 to 6 wide gives a factor of 2: A goes from 1.0 to 2.0 and B from 1.4 to 2.8,
    // and each then gives up d / 2, so that the two together lose d.
    m_pTable->ResizeInternalObjects(GRealRect(0, 0, 3, 7), GRealRect(0, 0, 6, 7));
    EXPECT_DOUBLE_EQ(m_pTable->GetColumnWidth(m_pA->GetID()), 2.0 - d / 2);
    EXPECT_DOUBLE_EQ(m_pTable->GetColumnWidth(m_pB->GetID()), 2.8 - d / 2);
    // Without its stored option B falls back to the default of its kind, not to the scaled width.
    m_pTable->RemoveColumnOption(m_pB->GetID());
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pB->GetID()), 1.4);
}

TEST_F(GUITableTest, RenumberingMovesTheWidthWithItsColumn)
{
    m_pTable->SetColumnIDList(IDs({m_pA}), true);
    m_pTable->SetColumnWidth(m_pA->GetID(), 1.75);
    // Old ID first, new ID second. Only the table hears of the change; the column object keeps its
    // ID, so the last check asks with an ID that has become a stranger and gets the default 0.8.
    SStdIDPair pair{m_pA->GetID(), 777777};
    m_pTable->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), std::vector<uint64_t>{777777});
    EXPECT_EQ(m_pTable->GetColumnWidth(777777), 1.75);
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pA->GetID()), 0.8);
}

TEST_F(GUITableTest, OptionsAskBeforeAnEmptyTableAndRefuseAFontOfNoSize)
{
    SGUITableDlgOptions empty = m_pTable->GetSGUITableDlgOptions();
    empty.m_vDataIDs.clear();
    AnswerAlerts(1);
    // The result is the button the user chose: 1 keeps the dialog open, 0 accepts a table without
    // columns.
    EXPECT_EQ(GUITable::ValidateTableDlgOptions(empty), 1);
    AnswerAlerts(0);
    EXPECT_EQ(GUITable::ValidateTableDlgOptions(empty), 0);
    EXPECT_EQ(m_vAlerts.size(), 2u) << "one question each time";
    for (int32_t nSize : {0, -3})
    {
        SGUITableDlgOptions small = m_pTable->GetSGUITableDlgOptions();
        // With one column listed the question about an empty table cannot arise, so the font size
        // alone causes the refusal.
        small.m_vDataIDs = IDs({m_pA});
        small.m_nFontSize = nSize;
        // The handler still answers 0 from above, so this 1 comes from the size check and not from
        // the button.
        EXPECT_EQ(GUITable::ValidateTableDlgOptions(small), 1) << nSize;
    }
    EXPECT_EQ(m_vAlerts.size(), 4u) << "one message for each refused size";

    // The dialog stays open until its record passes: a size of 0, then 14 chosen.
    StDialogHost host;
    SetMeterOptionsKinds(host);
    // The first OK meets size 0 and is refused, the selection then changes the record, and the
    // second OK passes. The combo box is driven by an index into the font sizes, hence the
    // conversion of 14.
    host.Script({StDialogHost::OK(), StDialogHost::Select("mTableOptionsFontsizeCombo", GFontSpec::GetFontSizeIndex(14)),
                 StDialogHost::OK()});
    SGUITableDlgOptions edited = m_pTable->GetSGUITableDlgOptions();
    edited.m_nFontSize = 0;
    EXPECT_TRUE(GDialogs::OSTableOptionsDialog(&edited));
    EXPECT_EQ(host.m_nRefusedOKs, 1);
    // Shrunk before the options are applied, so that the growth checked below can only come from
    // applying them.
    m_pTable->SetXBounds(GRealRect(0, 0, 0.5, 0.5));
    m_pTable->SetSGUITableDlgOptions(edited);
    EXPECT_EQ(m_pTable->m_fontSpec.m_nFontSize, 14);
    // A larger font makes a small table at least 2 high and 1.5 wide.
    EXPECT_GE(m_pTable->GetXBounds().Height(), 2.0);
    EXPECT_GE(m_pTable->GetXBounds().Width(), 1.5);
}

TEST_F(GUITableTest, MessagesForgetResetAndFollowColumns)
{
    m_pTable->SetColumnIDList(IDs({m_pA, m_pB, m_pC}), true);
    // With index 2 the view starts at C. Once B is hidden C has index 1, so the number must drop
    // for the same column to stay leftmost.
    m_pTable->m_nLeftColumnIndex = 2;
    // The column announces its hiding to the table.
    m_pB->SetVisible(false);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 1u) << "hiding a column left of the view scrolls one left";
    m_pTable->Message(GMsg::kArrangementDone, nullptr);
    EXPECT_EQ(m_pTable->m_nLeftColumnIndex, 0u);

    m_pTable->m_vExaminedCells = {STableCellRef{m_pA->GetID(), 1}};
    int nInfo = 0;
    // The data pointer decides: with one the examined cells are kept, with null they are
    // forgotten.
    m_pTable->Message(GMsg::kToAllPageObjects2, &nInfo);
    EXPECT_EQ(m_pTable->m_vExaminedCells.size(), 1u);
    m_pTable->Message(GMsg::kToAllPageObjects2, nullptr);
    EXPECT_TRUE(m_pTable->m_vExaminedCells.empty());

    // The message names only the columns that go to the front; the others follow in their old
    // order, and hidden B keeps its place among them.
    std::vector<uint64_t> vFront = IDs({m_pC});
    m_pTable->Message(GMsg::kReorderTableColumns, &vFront);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pC, m_pA, m_pB}));

    // The selection survives the table's own end of edits only.
    m_pTable->SelectSingleCell(m_pA->GetID(), 1);
    uint64_t nOwn = m_pTable->GetID();
    m_pTable->Message(GMsg::kEndLocalEditing, &nOwn);
    EXPECT_TRUE(m_pTable->m_bSelectionValid);

    // A destroyed column leaves the list; 99 forgets every column but keeps listening.
    uint64_t nC = m_pC->GetID();
    // Only the message is sent and C itself still exists, so the table must act on the ID alone.
    m_pTable->Message(GMsg::kObjectDestroyed, &nC);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA, m_pB}));
    m_pTable->Message(GMsg::kRemoveAllTraces, nullptr);
    EXPECT_TRUE(m_pTable->GetColumnIDVector().empty());

    // New data: only while the table adds new data, and only columns that may be added.
    m_pTable->m_bAddNewData = false;
    GColumn* pD = AddColumn(m_pRun, L"D");
    // The same message goes out three times while the flags change: first the table declines, then
    // the column does, and D is added only when both agree.
    std::vector<uint64_t> vNew = IDs({pD});
    m_pTable->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_TRUE(m_pTable->GetColumnIDVector().empty());
    m_pTable->m_bAddNewData = true;
    pD->m_bAutoAddToTables = false;
    m_pTable->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_TRUE(m_pTable->GetColumnIDVector().empty());
    pD->m_bAutoAddToTables = true;
    m_pTable->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({pD}));
}

TEST_F(GUITableTest, ADropNamingAnythingButDataIsRefusedWithoutAnUndoStep)
{
    m_pTable->SetColumnIDList(IDs({m_pA}), true);
    // No column lies under this point, so a drop here counts as one at the end of the list.
    const SRealPoint nowhere{-10, -10};
    // One unknown ID spoils the whole drop, even beside a valid column.
    std::vector<uint64_t> vStranger{m_pA->GetID(), 987654};
    EXPECT_FALSE(m_pTable->ValidateDragData(kDataTypeDataObjects, &vStranger, nowhere));
    // The table's own ID belongs to an existing object, but to one on the page and not to data.
    std::vector<uint64_t> vPage{m_pTable->GetID()};
    EXPECT_FALSE(m_pTable->AcceptDragData(kDataTypeDataObjects, &vPage, nowhere));
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA}));

    std::vector<uint64_t> vLast{m_pA->GetID()};
    EXPECT_FALSE(m_pTable->ValidateDragData(kDataTypeDataObjects, &vLast, nowhere)) << "already last";
    std::vector<uint64_t> vSet{m_pRun->GetID()};
    EXPECT_TRUE(m_pTable->ValidateDragData(kDataTypeDataObjects, &vSet, nowhere));
    m_pTable->AcceptDragData(kDataTypeDataObjects, &vSet, nowhere);
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA, m_pB, m_pC}));
    // The drop brought in B and C together and still makes a single undo step.
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_TRUE(m_pTable->m_bSelected);
}

TEST_F(GUITableTest, TheTableElementReadsBackWithItsOpenEdit)
{
    m_pTable->SetColumnIDList(IDs({m_pA, m_pB}), true);
    // This equals the default on purpose: the stored option must survive the file, which the count
    // of two options below shows.
    m_pTable->SetColumnWidth(m_pB->GetID(), 0.8);
    m_pTable->SetColumnWidth(m_pA->GetID(), 1.25);
    m_pTable->SetStartIndex(1);
    m_pTable->m_bDisplayBlackAndWhite = true;
    m_pTable->SelectSingleCell(m_pB->GetID(), 1);
    m_pTable->m_bEditActive = true;
    auto* pRead = Create<GUITable>(kStdObjectTypePageTable);
    RoundTripThroughFile(*m_pTable, *pRead, kTagPageTable);
    pRead->ValidateObjectIDs();
    EXPECT_EQ(pRead->GetColumnIDVector(), IDs({m_pA, m_pB}));
    EXPECT_EQ(pRead->GetColumnWidth(m_pA->GetID()), 1.25);
    // A width of exactly the default is kept as the user's width.
    ASSERT_EQ(pRead->m_vColumnOptions.size(), 2u);
    EXPECT_EQ(pRead->m_nStartIndex, 1u);
    EXPECT_TRUE(pRead->m_bDisplayBlackAndWhite);
    EXPECT_EQ(pRead->m_fontSpec.m_nJustification, 2);
    // Reading only notes the open edit in the document, under the ID of the table that was read;
    // ReopenLocalEdit later turns that note into a selection.
    EXPECT_EQ(Document()->m_nEditActiveTableID, pRead->GetID());
    EXPECT_EQ(Document()->m_nEditActiveColumnID, m_pB->GetID());
    EXPECT_EQ(Document()->m_nEditActiveRow, 1u);
    EXPECT_TRUE(pRead->ReopenLocalEdit(Document()->m_nEditActiveColumnID, Document()->m_nEditActiveRow));
    EXPECT_TRUE(pRead->m_bSelectionValid);
    Document()->m_nEditActiveTableID = 0;
}

TEST_F(GUITableTest, DamagedRowsAndSizesFromAFileStayInsideTheTable)
{
    // Taken before reading, since the size 0 in the text must leave it as it was.
    const int32_t nDefaultSize = m_pTable->m_fontSpec.m_nFontSize;
    std::wostringstream text;
    // A's width is good; the rest is damaged in turn: a width that is no number, a column that
    // does not exist, a start row far past the data and a font size of 0.
    text << L"<TableColumn> " << m_pA->GetID() << L" 0.5 </TableColumn>\n<TableColumn> " << m_pB->GetID()
         << L" nan </TableColumn>\n<TableColumn> 987654 1 </TableColumn>\n<StartIndex> 4000000000 "
            L"</StartIndex>\n"
         << L"<Font>\n<Size> 0 </Size>\n</Font>\n";
    Read(m_pTable, text.str());
    m_pTable->ValidateObjectIDs();
    EXPECT_EQ(m_pTable->GetColumnIDVector(), IDs({m_pA, m_pB}));
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pA->GetID()), 0.5);
    EXPECT_EQ(m_pTable->GetColumnWidth(m_pB->GetID()), 0.8);
    // A is the longest column with three cells, so 4000000000 is cut down to index 2.
    EXPECT_EQ(m_pTable->m_nStartIndex, 2u) << "the last row";
    EXPECT_EQ(m_pTable->m_fontSpec.m_nFontSize, nDefaultSize);
    // An edit of a cell the table does not have stays closed.
    EXPECT_FALSE(m_pTable->ReopenLocalEdit(m_pA->GetID(), 1000000));
    // C exists and belongs to the data set, but this table does not show it.
    EXPECT_FALSE(m_pTable->ReopenLocalEdit(m_pC->GetID(), 0));
    EXPECT_FALSE(m_pTable->m_bSelectionValid);
    EXPECT_FALSE(m_pTable->IsEditActive());
}

TEST_F(GUITableTest, ScreenReaderTextAndReferences)
{
    m_pTable->SetColumnIDList(IDs({m_pA, m_pB}), true);
    m_pTable->SelectSingleCell(m_pB->GetID(), 1);
    // The qualified call skips the override and gives the inherited beginning of the text, so only
    // the table's own part is spelled out below.
    const cppstring sBase = m_pTable->GUIObject::GetJAWSText();
    // First come 3 rows and 2 columns, then the column names. The selected cell has index 1 both
    // ways and is spoken counting from 1, hence 2|2, followed by its text.
    EXPECT_EQ(m_pTable->GetJAWSText(), sBase + L"3|2|" + m_pA->GetFullNameWithUnits() + L"|" +
                                           m_pB->GetFullNameWithUnits() + L"|2|2|" + m_pB->GetCellAsText(1) +
                                           L"|");
    SNonPageRefIDs refs;
    m_pTable->Message(GMsg::kGetNonPageRefIDs, &refs);
    EXPECT_EQ(refs.m_vIDs, IDs({m_pA, m_pB}));
    uint64_t nFirst = 1;
    uint64_t nLast = 1;
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    EXPECT_EQ(nFirst, 0u);
    EXPECT_EQ(nLast, 1u);
}

TEST_F(GUITableTest, WhileCollectingRowsOutOfViewRefreshAtMostEveryHalfSecond)
{
    StVirtualClock clock;
    m_pTable->SetColumnIDList(IDs({m_pA}), true);
    // Row 1000 lies far below the three cells of A, so the change is out of view.
    const SColumnDataChange change{m_pA->GetID(), 1000, 1000, true};
    // Nothing collects: at once.
    m_pTable->OSDataObjectChangedDataRefresh(change);
    m_pTable->OSDataObjectChangedDataRefresh(change);
    EXPECT_FALSE(m_pTable->m_bRefreshPending);

    DevUZABrain(true)->m_bCollecting = true;
    // The two refreshes before collecting do not start the waiting time: this one still goes
    // through at once, although the clock has not been moved.
    m_pTable->OSDataObjectChangedDataRefresh(change);
    EXPECT_FALSE(m_pTable->m_bRefreshPending) << "the first change while collecting";
    clock.AdvanceBy(200);
    // Only 200 of the 500 milliseconds have passed, so the change is held back as pending.
    m_pTable->OSDataObjectChangedDataRefresh(change);
    EXPECT_TRUE(m_pTable->m_bRefreshPending);
    clock.AdvanceBy(300);
    // Now 200 + 300 = 500 have passed. Reaching the limit exactly is enough, and the refresh
    // clears the pending mark.
    m_pTable->OSDataObjectChangedDataRefresh(change);
    EXPECT_FALSE(m_pTable->m_bRefreshPending);
    DevUZABrain(true)->m_bCollecting = false;
}
