/*
 * Checks how a data set creates, adopts, copies, orders and deletes its columns and function
 * models, and how it answers messages. The tests make data sets through the world and children
 * through the set, then look at names, colours, child order, undo steps and the messages that
 * listeners counted. Unique naming runs through most of it: a name already taken in the set gets a
 * number, whether the child is new, adopted, copied or dropped. The drop test also follows the
 * change into the data browser.
 */
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "Base/SRealPoint.h"
#include "Data/DataTestSupport.h"
#include "Formula/GFunctionModel.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/StTraceCapture.h"

namespace
{
class GDataSetChildrenTest : public DataTest
{
protected:
    // Needs the main window and its data browser to exist, as the pointers are followed directly.
    GDataBrowser* Browser() const { return Brain()->m_pMainWindow->m_pDataBrowser; }
};

// The name asked for, then the full and short names that the new column must end up with.
struct SAddCase
{
    const wchar_t* m_pAsked;
    const wchar_t* m_pName;
    const wchar_t* m_pShortName;
};

class GDataSetNewColumnNames : public GDataSetChildrenTest, public ::testing::WithParamInterface<SAddCase>
{
};

TEST_P(GDataSetNewColumnNames, NewColumnsTakeAUniqueNameAndItsNumberInTheShortName)
{
    // The set already has "Temperature" and "Temperature 2" when the case's column is added, so
    // asking for "Temperature" must pass over 2 and give 3.
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    pSet->AddNewColumn(L"Temperature");
    pSet->AddNewColumn(L"Temperature 2");
    GColumn* pColumn = pSet->AddNewColumn(GetParam().m_pAsked);
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(pColumn->GetName(), GetParam().m_pName);
    EXPECT_EQ(pColumn->GetShortName(), GetParam().m_pShortName);
    EXPECT_EQ(pColumn->m_pParent, pSet);
    EXPECT_EQ(pSet->GetChildPtrList().back(), pColumn);
}

// The number goes behind the whole name asked for: "Temperature 2" becomes "Temperature 2 2", not
// "Temperature 3". The short name is the first letter with that same number, if there is one. Bars
// and double quotes are dropped from names; the bar is what parts data set and column in a full
// name such as "Run|X". An empty name becomes "Untitled".
INSTANTIATE_TEST_SUITE_P(Cases, GDataSetNewColumnNames,
                         ::testing::Values(SAddCase{L"Temperature", L"Temperature 3", L"T 3"},
                                           SAddCase{L"Temperature 2", L"Temperature 2 2", L"T 2"},
                                           SAddCase{L"Pressure", L"Pressure", L"P"},
                                           SAddCase{L"Run|Pressure", L"RunPressure", L"R"},
                                           SAddCase{L"say \"hi\"", L"say hi", L"s"},
                                           SAddCase{L"", L"Untitled", L"U"}));

TEST_F(GDataSetChildrenTest, AdoptedColumnKeepsItsShortNameWithTheNumberAndFollowsTheLatestRun)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Latest");
    // Set before the children are added, because a column takes its thick lines from this flag on
    // joining the set.
    pSet->m_bLatest = true;
    pSet->AddNewColumn(L"Y");
    auto* pColumn = new GColumn(nullptr);
    pColumn->SetName(L"Y", false);
    pColumn->SetShortName(L"Y");
    pColumn->m_Color = GXColor::GetStandardColor(kColorTeal);
    // Hands the column over: the same pointer comes back with the set as its parent, and the test
    // does not delete it. The set already has a "Y", so both names get the 2, while the colour
    // chosen beforehand stays.
    EXPECT_EQ(pSet->AddNewColumn(pColumn, false), pColumn);
    EXPECT_EQ(pColumn->GetName(), L"Y 2");
    EXPECT_EQ(pColumn->GetShortName(), L"Y 2");
    EXPECT_TRUE(pColumn->m_bThickLines);
    EXPECT_EQ(pColumn->m_Color, GXColor::GetStandardColor(kColorTeal));
    EXPECT_EQ(pColumn->m_pParent, pSet);

    // After name, short name and units come the protected flag and the user-editable flag, as the
    // checks below show. The short name is taken as given, not cut from "Force".
    GColumn* pFull = pSet->AddNewColumn(L"Force", L"F", L"N", true, false);
    EXPECT_EQ(pFull->GetShortName(), L"F");
    EXPECT_EQ(pFull->GetUnits(), L"N");
    EXPECT_TRUE(pFull->m_bProtected);
    EXPECT_FALSE(pFull->m_bUserEditable);
    // Without a name the column takes the localized default text.
    EXPECT_EQ(pSet->AddNewColumn()->GetName(), Text(L"IDSX_COLUMN"));
}

TEST_F(GDataSetChildrenTest, FunctionModelsTakeUniqueNamesShortNamesAndTheirSetsColour)
{
    // This set stays empty; it is there to make "Run 2" the second data set, whose colour family
    // is 1.
    m_pWorld->AddNewDataSet(L"Run 1");
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 2");
    GFunctionModel* pFirst = pSet->AddNewFunctionModel(L"Linear Fit");
    GFunctionModel* pSecond = pSet->AddNewFunctionModel(L"Linear Fit");
    EXPECT_EQ(pFirst->GetName(), L"Linear Fit");
    EXPECT_EQ(pSecond->GetName(), L"Linear Fit 2");
    EXPECT_EQ(static_cast<GQBXData*>(pSecond)->GetShortName(), L"Linear");
    EXPECT_EQ(pSecond->m_nBroadcastEnabled, pSet->m_nBroadcastEnabled);

    // An adopted model's short name comes from its kind and is unique among the names too.
    pSet->AddNewColumn(L"Lin");
    auto* pModel = new GFunctionModel(nullptr);
    pModel->SetName(L"Linear Fit", false);
    pModel->m_eFunctionType = kFunctionTypeLinear;
    EXPECT_EQ(pSet->AddNewFunctionModel(pModel, true), pModel);
    EXPECT_EQ(pModel->GetName(), L"Linear Fit 3");
    EXPECT_EQ(static_cast<GQBXData*>(pModel)->GetShortName(), L"Lin 2");
    // The third model of the second data set: family 1, third colour.
    EXPECT_EQ(pModel->m_Color, GXColor::GetDefaultNewColumnColor(1, 2));

    GDataSet* pThird = m_pWorld->AddNewDataSet(L"Run 3");
    // This model has neither a name nor a function type set by the test, and it is the first child
    // of its set. It comes out black, with the default short name.
    auto* pBlack = new GFunctionModel(nullptr);
    pThird->AddNewFunctionModel(pBlack, true);
    EXPECT_EQ(pBlack->m_Color, GXColor::GetStandardColor(kColorBlack));
    EXPECT_EQ(static_cast<GQBXData*>(pBlack)->GetShortName(), Text(L"IDSX_FIT"));
}

TEST_F(GDataSetChildrenTest, SimilarObjectsAreEmptyCopiesUnderUniqueNamesWithOneUndoStep)
{
    GDataSet* pSource = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pA = pSource->AddNewColumn(L"A", L"a", L"m", false, true);
    pA->AddValueCell(1.0);
    pA->m_Color = GXColor::GetStandardColor(kColorTeal);
    GColumn* pCalc = CalculatedColumn(L"", {pA});
    GFunctionModel* pModel = pSource->AddNewFunctionModel(L"Fit");
    GDataSet* pTarget = m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pOwn = pTarget->AddNewColumn(L"A");

    // Two of these four give no copy: the calculated column, and pOwn, which already belongs to
    // the target.
    std::vector<uint64_t> vIDs{pA->GetID(), pCalc->GetID(), pModel->GetID(), pOwn->GetID()};
    // The list is both input and output: on return it holds the IDs of the copies, here those of A
    // and the model, in the order asked for.
    EXPECT_EQ(pTarget->AddNewSimilarDataObjects(&vIDs, true), 0);
    ASSERT_EQ(vIDs.size(), 2u);
    const GColumn* pCopy = pTarget->GetColumn(vIDs[0]);
    ASSERT_NE(pCopy, nullptr);
    // The target's own "A" forces the 2 onto the name, while the short name "a" is still free and
    // is kept.
    EXPECT_EQ(pCopy->GetName(), L"A 2");
    EXPECT_EQ(pCopy->GetShortName(), L"a");
    EXPECT_EQ(pCopy->m_sUnits, L"m");
    EXPECT_EQ(pCopy->m_Color, pA->m_Color);
    EXPECT_EQ(pCopy->GetNumCells(), 0u);
    EXPECT_EQ(pTarget->GetDataObjectName(vIDs[1]), L"Fit");
    // This is the complete undo stack, so adding the data sets, columns and model above left no
    // step of its own.
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_DRAGANDDROP")}));
    EXPECT_TRUE(Brain()->m_UndoStack.back().m_bWithData);

    // Nothing to copy: the list and the undo stack stay as they were.
    std::vector<uint64_t> vNothing{pCalc->GetID(), pOwn->GetID()};
    // Returns 0 as after a real copy, so the return value does not tell whether something was
    // added. The unchanged list does. A null list gives -1.
    EXPECT_EQ(pTarget->AddNewSimilarDataObjects(&vNothing, true), 0);
    EXPECT_EQ(vNothing, (std::vector<uint64_t>{pCalc->GetID(), pOwn->GetID()}));
    EXPECT_EQ(UndoLabels().size(), 1u);
    EXPECT_EQ(pTarget->AddNewSimilarDataObjects(nullptr, true), -1);

    // The data set's own message takes the same road.
    std::vector<uint64_t> vByMessage{pA->GetID()};
    EXPECT_EQ(GMessenger::DispatchMessage(pTarget->GetID(), GMsg::kAddSimilarDataObjects, &vByMessage), 0);
    // The entry now holds the copy's ID. "A" and "A 2" are taken by this time, hence the 3.
    EXPECT_EQ(pTarget->GetDataObjectName(vByMessage[0]), L"A 3");
}

TEST_F(GDataSetChildrenTest, CopyingAllColumnsTakesTheCellsWhenAsked)
{
    GDataSet* pSource = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = ColumnOf({0.0, 1.0, 2.0}, pSource);
    // ColumnOf gives its column a name of its own, so it is renamed for the lookups by "Time"
    // below.
    pTime->SetName(L"Time", false);
    pSource->AddNewColumn(L"Empty");
    GDataSet* pTarget = m_pWorld->AddNewDataSet(L"Run 2");
    // The second argument decides about the cells: true copies them, false below makes the columns
    // alone.
    EXPECT_TRUE(pTarget->CopyColumnsFromDataSet(pSource, true));
    ASSERT_NE(pTarget->GetColumn(L"Time"), nullptr);
    EXPECT_EQ(pTarget->GetColumn(L"Time")->GetCellVector(), pTime->GetCellVector());
    GDataSet* pStructure = m_pWorld->AddNewDataSet(L"Run 3");
    EXPECT_TRUE(pStructure->CopyColumnsFromDataSet(pSource, false));
    EXPECT_EQ(pStructure->GetColumn(L"Time")->GetNumCells(), 0u);
    // Unlike AddNewSimilarDataObjects above, this way of copying records no undo step, so a caller
    // that wants one must add it.
    EXPECT_TRUE(UndoLabels().empty());
}

TEST_F(GDataSetChildrenTest, MovingToTheFrontAndDeletingByName)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pA = pSet->AddNewColumn(L"A");
    // Moving the sole child must leave it in place.
    pSet->MoveColumnToFront(pA->GetID());
    GColumn* pB = pSet->AddNewColumn(L"B");
    GColumn* pC = pSet->AddNewColumn(L"C");
    pSet->MoveColumnToFront(pC->GetID());
    // No child has this ID, and the order must stay as it was: C moved before A and B.
    pSet->MoveColumnToFront(987654321);
    EXPECT_EQ(pSet->GetChildIDVector(), (std::vector<uint64_t>{pC->GetID(), pA->GetID(), pB->GetID()}));

    MessageCounter listener;
    pB->RegisterListener(listener.GetID());
    pB->m_bAllowUserDelete = false;
    // While m_bAllowUserDelete is false, deleting by name does nothing and sends no message. The
    // same call goes through once the flag is set.
    pSet->DeleteDataObject(L"B");
    pSet->DeleteDataObject(L"b");
    EXPECT_EQ(pSet->GetNumChildren(), 3u);
    EXPECT_EQ(listener.Count(GMsg::kObjectDestroyed), 0u);
    pB->m_bAllowUserDelete = true;
    pSet->DeleteDataObject(L"B");
    // B has been destroyed by now, so pB must not be used below this point.
    EXPECT_EQ(pSet->GetChildIDVector(), (std::vector<uint64_t>{pC->GetID(), pA->GetID()}));
    EXPECT_EQ(listener.Count(GMsg::kObjectDestroyed), 1u);
}

TEST_F(GDataSetChildrenTest, DroppedDataSetsAndColumnsBecomeCopiesAndTheBrowserKeepsItsState)
{
    GDataSet* pFrom = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pFrom->AddNewColumn(L"Time");
    pFrom->AddNewColumn(L"Position");
    GDataSet* pOther = m_pWorld->AddNewDataSet(L"Run 2");
    GColumn* pForce = pOther->AddNewColumn(L"Force");
    GDataSet* pTarget = m_pWorld->AddNewDataSet(L"Run 3");
    GColumn* pOwn = pTarget->AddNewColumn(L"Own");

    SDataBrowserState before;
    before.m_vSelectedIDs = {pTime->GetID()};
    before.m_ScrollPosition = SDevicePoint{3, 40};
    Browser()->OSSetDataBrowserState(&before);

    EXPECT_TRUE(pTarget->IsDraggable());
    EXPECT_TRUE(pTarget->CanAcceptDataType(kDataTypeDataObjects, SRealPoint()));
    EXPECT_FALSE(pTarget->CanAcceptDataType(kDataTypeText, SRealPoint()));
    // Mixes whole data sets with single columns. Force is named twice, by itself and through its
    // set, and pOwn is already in the target.
    std::vector<uint64_t> vDropped{pFrom->GetID(), pForce->GetID(), pOwn->GetID(), pOther->GetID()};
    // The wrong type and the missing list are tried before the real drop, so anything they added
    // would show up in the names checked below.
    EXPECT_FALSE(pTarget->AcceptDragData(kDataTypeText, &vDropped, SRealPoint()));
    EXPECT_FALSE(pTarget->AcceptDragData(kDataTypeDataObjects, nullptr, SRealPoint()));
    EXPECT_TRUE(pTarget->AcceptDragData(kDataTypeDataObjects, &vDropped, SRealPoint()));

    // Copies follow the order of the dropped list: a set's columns come at the set's place, pOwn
    // gives nothing, and the second copy of Force gets the 2.
    EXPECT_EQ(pTarget->GetColumnNames(false, false),
              (std::vector<cppstring>{L"Own", L"Time", L"Position", L"Force", L"Force 2"}));
    EXPECT_EQ(UndoLabels().size(), 1u);
    // The browser heard of the new objects and shows them; its scroll position is the outline's own.
    const MCDataBrowserSource& outline = *Browser()->Controller()->outlineViewSource();
    EXPECT_EQ(outline.itemIDs(), m_pWorld->GetExposedDeepChildIDVector(true, true));
    EXPECT_EQ(outline.scrollPosition(), SDevicePoint());

    std::vector<uint64_t> vOwn{pOwn->GetID()};
    // A drop that yields no copy is reported as not accepted.
    EXPECT_FALSE(pTarget->AcceptDragData(kDataTypeDataObjects, &vOwn, SRealPoint()));
    EXPECT_EQ(pTarget->OSGetCursorForDrop(SDevicePoint{}, false), GDataSet::kDropCursor);
}

TEST_F(GDataSetChildrenTest, MessagesAnswerNamesCommentsAndLookups)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    pSet->m_sComments = L"Cart on a ramp";
    GColumn* pTime = pSet->AddNewColumn(L"Time");
    for (GMsg::EMessage eMessage : {GMsg::kGetName, GMsg::kGetNameToo, GMsg::kGetInfoText})
    {
        cppstring sText;
        EXPECT_EQ(pSet->Message(eMessage, &sText), 0);
        EXPECT_EQ(sText, eMessage == GMsg::kGetInfoText ? L"Cart on a ramp" : L"Run 1") << eMessage;
    }

    struct SLookup
    {
        const wchar_t* m_pName;
        uint64_t m_nExpected;
    };
    for (const SLookup& c :
         {SLookup{L"Run 1", pSet->GetID()}, SLookup{L"Time", pTime->GetID()}, SLookup{L"time", 77}})
    {
        // The record starts with 77, and a lookup that finds nothing leaves it there while still
        // returning 0. A caller must therefore preset the ID to notice a miss. The set finds
        // itself as well as its columns, and "time" does not match "Time".
        SObjectIDByName record{77, c.m_pName};
        EXPECT_EQ(pSet->Message(GMsg::kFindObjectIDByName, &record), 0);
        EXPECT_EQ(record.m_nID, c.m_nExpected) << c.m_pName;
    }

    MessageCounter listener;
    pSet->RegisterListener(listener.GetID());
    cppstring sNewName = L"Run 9";
    EXPECT_EQ(pSet->Message(GMsg::kRenameDataSet, &sNewName), 0);
    EXPECT_EQ(pSet->GetName(), L"Run 9");
    EXPECT_EQ(listener.Count(GMsg::kNameChanged), 1u);
    // A rename without a name is refused with -1.
    EXPECT_EQ(pSet->Message(GMsg::kRenameDataSet, nullptr), -1);

    pSet->SetPosition(12);
    EXPECT_EQ(pSet->GetPosition(), 12);
    EXPECT_EQ(listener.Count(GMsg::kDataSetPositionChanged), 1u);
}

TEST_F(GDataSetChildrenTest, PositionNumbersCountEveryDataSetMadeAndNeverGoDown)
{
    // Kept as a number because the set is gone after DestroyDataWorld. The test compares with it,
    // not with a fixed position, since the counter is static and other tests in the same run also
    // advance it.
    const int32_t nFirst = m_pWorld->AddNewDataSet(L"A")->GetPosition();
    m_pWorld->DestroyDataWorld();
    GDataSet* pNext = m_pWorld->AddNewDataSet(L"A");
    EXPECT_EQ(pNext->GetPosition(), nFirst + 1);
    // The counter holds the next position to give out: nFirst + 1 after the first set and nFirst +
    // 2 after the second. Destroying the world does not reset it.
    EXPECT_EQ(GDataSet::s_nPositionCounter, nFirst + 2);
}

TEST_F(GDataSetChildrenTest, TraceNamesTheSetAndItsFlags)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    pSet->m_bShownInDataBrowser = false;
    pSet->m_bFFT = true;
    pSet->m_bStoredRun = true;
    // Must exist before DebugTrace is called, so that the output is captured.
    StTraceCapture traces;
    pSet->DebugTrace();
    // The search covers the indent, the order of the flags and the closing carriage return, so a
    // flag put between these or a changed order fails the test. "(Hidden)" stands for
    // m_bShownInDataBrowser being false.
    EXPECT_NE(traces.Text().find(L"    Run 1 (Hidden) (FFT) (StoredRun)\r"), std::wstring::npos)
        << std::wstring(traces.Text());
}
} // namespace
