/*
 * Tests undo and redo at two levels: CreateUndo and RestoreUndo of the document on text streams,
 * and the application brain's stacks of SUndo steps above them. A step is recorded before the
 * change it covers and holds the pages as text, with the cells beside it when they are asked for.
 * Undoing restores the top step and leaves one on the redo stack for the way forward; redoing does
 * the reverse. The tests tell states apart by the number of objects on the current page. The
 * number of undo levels is a preference, so the fixture that changes it puts it back.
 */
#include "DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GTriggerRecord.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/GUIObject.h"
#include "Sensors/ZIDISensor.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace
{
class GDocumentUndoTest : public DocumentFileTest
{
protected:
    // The factory does not enter the object into the page, so InsertObject has to follow. Undoing
    // a step recorded before this call takes the rectangle away again, so don't use the returned
    // pointer after that.
    GUIObject* AddRectangle(GPage* pPage)
    {
        auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
        pPage->InsertObject(pRect, 0, false);
        return pRect;
    }
    // Fetches the current page on each call, because an undo may have changed it.
    std::size_t NumObjects() const { return Document()->GetCurrentPage()->GetNumChildren(); }
};

// The parameter tells whether the step records the cells too.
class GDocumentUndoWithDataTest : public GDocumentUndoTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(GDocumentUndoWithDataTest, UndoAndRedoBringBackThePagesAndWithDataTheCells)
{
    const bool bWithData = GetParam();
    FillData();
    const auto vBefore = Data();
    Brain()->RecordComboUndo(L"Change", bWithData, false);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    const SUndo& step = Brain()->m_UndoStack.back();
    // The cells are kept in the step itself; without data there is nothing to put back.
    EXPECT_EQ(step.m_vCells.size(), bWithData ? 2u : 0u);
    EXPECT_EQ(step.m_sSnapshot.find(L"-3.125"), cppstring::npos) << "cells never go through the text";

    const std::size_t nObjects = NumObjects();
    // Both the page and the cells change after the recording. The undo then shows which of them it
    // brings back: the page in both runs, the cells just in the run with data.
    AddRectangle(Document()->GetCurrentPage());
    FillData({9.0});
    const auto vAfter = Data();

    // Goes through the brain's Message, the way of a command, where later tests call DoAppUndo
    // directly.
    Brain()->Message(GMsg::kUndo, nullptr);
    EXPECT_EQ(NumObjects(), nObjects);
    EXPECT_EQ(Data(), bWithData ? vBefore : vAfter) << "without data the data world stays as it is";
    EXPECT_FALSE(Document()->m_bRestoringUndo);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    ASSERT_EQ(Brain()->m_RedoStack.size(), 1u);

    Brain()->Message(GMsg::kRedo, nullptr);
    EXPECT_EQ(NumObjects(), nObjects + 1);
    // One expectation fits both runs: with data the redo brings the later cells back, without data
    // they were not touched by the undo.
    EXPECT_EQ(Data(), vAfter);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutData, GDocumentUndoWithDataTest, ::testing::Bool());

TEST_F(GDocumentUndoTest, TheSnapshotListsTheSelectionInOrderEachSensorsUnitsAndTheTrigger)
{
    GPage* pPage = Document()->GetCurrentPage();
    std::vector<GUIObject*> vObjects{AddRectangle(pPage), AddRectangle(pPage), AddRectangle(pPage)};
    for (GUIObject* pObject : vObjects)
        pObject->SetSelected(true);
    auto* pSensor = new ZIDISensor();
    DevUZABrain(true)->InsertObject(pSensor, 0, false);
    std::wostringstream snapshot;
    Document()->CreateUndo(&snapshot, nullptr, false, false);
    const cppstring sText = snapshot.str();
    // The list starts with the count, and a blank follows each number, the last one too. Objects
    // with the IDs 12, 13 and 14 would give "3 12 13 14 ".
    cppstring sIDs = L"3 ";
    for (GUIObject* pObject : vObjects)
        sIDs += std::to_wstring(pObject->GetID()) + L" ";
    EXPECT_NE(sText.find(GFileIO::MakeWellFormedStartTag(kTagUndoSelectedObjects) + sIDs +
                         GFileIO::MakeWellFormedEndTag(kTagUndoSelectedObjects)),
              cppstring::npos);
    // The number is the largest uint64_t, written in the place of the conversion's ID.
    EXPECT_NE(sText.find(std::to_wstring(pSensor->GetID()) + L" 18446744073709551615"), cppstring::npos)
        << "a sensor without a conversion";
    // The first number is the trigger value and the second is m_bUseConstant, here still 0 and
    // false.
    EXPECT_NE(sText.find(GFileIO::MakeWellFormedStartTag(kTagUndoCollectionAndSWBTrigger) + L"0 0" +
                         GFileIO::MakeWellFormedEndTag(kTagUndoCollectionAndSWBTrigger)),
              cppstring::npos);
}

TEST_F(GDocumentUndoTest, TheTriggerIsInTheSnapshotAndARestoreLeavesThePresentTrigger)
{
    GTriggerRecord* pTrigger = DevUZABrain(true)->GetTriggerPtr();
    pTrigger->m_fTriggerValue = 2.5;
    pTrigger->m_bUseConstant = true;
    std::wostringstream snapshot;
    Document()->CreateUndo(&snapshot, nullptr, false, false);
    EXPECT_NE(snapshot.str().find(GFileIO::MakeWellFormedStartTag(kTagUndoCollectionAndSWBTrigger) +
                                  L"2.5 1" + GFileIO::MakeWellFormedEndTag(kTagUndoCollectionAndSWBTrigger)),
              cppstring::npos);

    // Both fields now differ from the snapshot. Had the restore read the trigger back, they would
    // be 2.5 and true again.
    pTrigger->m_fTriggerValue = -4.0;
    pTrigger->m_bUseConstant = false;
    std::wistringstream in(snapshot.str());
    Document()->RestoreUndo(&in, nullptr, false, true);
    EXPECT_EQ(pTrigger->m_fTriggerValue, -4.0);
    EXPECT_FALSE(pTrigger->m_bUseConstant);
}

TEST_F(GDocumentUndoTest, RestoringANullSnapshotDoesNothingAndARestoreOpensNoPageInformation)
{
    const std::size_t nObjects = NumObjects();
    Document()->RestoreUndo(nullptr, nullptr, false, true);
    EXPECT_EQ(NumObjects(), nObjects);

    // The page information is open when the snapshot is taken, and the restored page still has to
    // come up with it closed.
    Document()->GetCurrentPage()->m_bDisplayPageInfo = true;
    std::wostringstream snapshot;
    Document()->CreateUndo(&snapshot, nullptr, false, false);
    std::wistringstream in(snapshot.str());
    Document()->RestoreUndo(&in, nullptr, false, true);
    ASSERT_GE(Document()->GetNumChildren(), 1u);
    EXPECT_FALSE(Document()->GetPageByIndex(0)->m_bDisplayPageInfo);
}

TEST_F(GDocumentUndoTest, ASnapshotWithoutPagesLeavesABlankPageInsteadOfEndingTheProgram)
{
    std::wistringstream in(L"");
    Document()->RestoreUndo(&in, nullptr, false, true);
    // With no page to read, the restore makes one itself, so code that asks for the current page
    // afterwards still gets one.
    EXPECT_EQ(Document()->GetNumChildren(), 1u);
    EXPECT_NE(Document()->GetCurrentPage(), nullptr);
}

TEST_F(GDocumentUndoTest, UndoGoesBackToThePageOfTheStepAndToItsUnsavedState)
{
    MakePages({L"One", L"Two"});
    // The step is recorded on page 1 with a clean document. Moving to page 0 afterwards means that
    // index 1 can return through the undo alone.
    Document()->SetCurrentPageIndex(1, true);
    Document()->SetDirty(false);
    Brain()->RecordComboUndo(L"Change", false, false);
    Document()->SetCurrentPageIndex(0, true);
    // Saving between the change and its undo: undoing makes the document unsaved again.
    Document()->SetDirty(false);
    // Becoming clean has marked the recorded step as changed, and the undo takes the dirty flag
    // from that mark.
    Brain()->DoAppUndo();
    EXPECT_EQ(Document()->m_nCurrentPageIndex, 1u);
    EXPECT_TRUE(Document()->m_bDirty);
}

namespace
{
// Under the temporary objects: empties both stacks when a restore is over, as a changed sensor set-up
// does.
class StackClearingObject : public GStdObject
{
public:
    explicit StackClearingObject(GStdObject* pParent) : GStdObject(kStdObjectTypePageDummy, pParent) {}
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // This runs inside DoAppUndo. The brain therefore can't go on using a reference to a step
        // on its stacks once the restore has sent this message.
        if (eMessage == GMsg::kDocumentRestoredFromUndo)
            GetAppBrain()->ClearUndoAndRedo();
        return GStdObject::Message(eMessage, pData);
    }
};

class GDocumentUndoLevelsTest : public GDocumentUndoTest
{
protected:
    void SetUp() override
    {
        GDocumentUndoTest::SetUp();
        m_nSavedLevels = Prefs()->m_nUndoLevels;
    }
    void TearDown() override
    {
        // The preference outlives the test, so it goes back first; the stacks are emptied while
        // the brain is still there.
        Prefs()->m_nUndoLevels = m_nSavedLevels;
        Brain()->ClearUndoAndRedo();
        GDocumentUndoTest::TearDown();
    }
    // Lists the labels from the oldest step to the top one, which is at the back.
    static std::vector<cppstring> Labels(const std::deque<SUndo>& stack)
    {
        std::vector<cppstring> v;
        for (const SUndo& step : stack)
            v.push_back(step.m_sLabel);
        return v;
    }
    // Each step adds a rectangle after recording, so every state has its own object count.
    void RecordSteps(std::initializer_list<const wchar_t*> lLabels)
    {
        for (const wchar_t* pLabel : lLabels)
        {
            // Recording comes before the change. Starting with N objects, steps 1, 2 and 3 hold N,
            // N+1 and N+2, and the page ends with N+3.
            Brain()->RecordComboUndo(pLabel, false, false);
            AddRectangle(Document()->GetCurrentPage());
        }
    }

    uint64_t m_nSavedLevels = 0;
};
} // namespace

TEST_F(GDocumentUndoLevelsTest, TheRedoStackKeepsEveryUndoneStepAndANewStepEmptiesIt)
{
    Prefs()->m_nUndoLevels = 3;
    const std::size_t nObjects = NumObjects();
    RecordSteps({L"1", L"2", L"3"});
    // Fewer levels, set without emptying the stacks: only the undo stack is held to them.
    Prefs()->m_nUndoLevels = 1;
    for (int i = 0; i < 3; ++i)
        Brain()->DoAppUndo();
    EXPECT_EQ(NumObjects(), nObjects);
    // The three undos move the steps over from the top: 3 goes first and 1 ends on top of the redo
    // stack, although one level is allowed.
    EXPECT_EQ(Labels(Brain()->m_RedoStack), (std::vector<cppstring>{L"3", L"2", L"1"}));
    Brain()->DoAppUndo();
    EXPECT_EQ(NumObjects(), nObjects) << "an empty undo stack does nothing";

    // Redoing 1 and then 2 puts both on the undo stack, which is held to one level, so 1 falls out
    // at the bottom. Step 3 stays to be redone and the page has N+2 objects.
    Brain()->DoAppRedo();
    Brain()->DoAppRedo();
    EXPECT_EQ(NumObjects(), nObjects + 2);
    EXPECT_EQ(Labels(Brain()->m_UndoStack), (std::vector<cppstring>{L"2"}));
    EXPECT_EQ(Labels(Brain()->m_RedoStack), (std::vector<cppstring>{L"3"}));

    // This step adds no rectangle, so the count stays at N+2 unless the redo below wrongly finds
    // something.
    Brain()->RecordComboUndo(L"4", false, false);
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    Brain()->DoAppRedo();
    EXPECT_EQ(NumObjects(), nObjects + 2) << "nothing to redo after a new step";
}

TEST_F(GDocumentUndoLevelsTest, TheMenuTextsNameTheTopStepOrTheBlankText)
{
    const cppstring sBlank = Text(L"IDSX_BLANK");
    struct SCase
    {
        const char* m_pWhen;
        std::function<void()> m_Do;
        cppstring m_sUndo;
        cppstring m_sRedo;
    };
    // The cases build on each other and must keep their order. Two steps are recorded, then undone
    // one by one, then one is redone; each row names the tops of the stacks after its own action.
    const SCase cases[] = {
        {"empty stacks", [] {}, L"Undo " + sBlank, L"Redo " + sBlank},
        {"recorded",
         [this] {
             RecordSteps({L"Move", L"Resize"});
         },
         L"Undo Resize", L"Redo " + sBlank},
        {"undone", [this] { Brain()->DoAppUndo(); }, L"Undo Move", L"Redo Resize"},
        {"undone twice", [this] { Brain()->DoAppUndo(); }, L"Undo " + sBlank, L"Redo Move"},
        {"redone", [this] { Brain()->DoAppRedo(); }, L"Undo Move", L"Redo Resize"},
    };
    for (const SCase& c : cases)
    {
        c.m_Do();
        EXPECT_EQ(Brain()->GetTopUndoString(), c.m_sUndo) << c.m_pWhen;
        EXPECT_EQ(Brain()->GetTopRedoString(), c.m_sRedo) << c.m_pWhen;
    }
}

TEST_F(GDocumentUndoLevelsTest, WithNoLevelsAStepOnlyMarksTheDocumentAndUndoStaysUnavailable)
{
    Prefs()->m_nUndoLevels = 0;
    Document()->SetDirty(false);
    const std::size_t nObjects = NumObjects();
    // With zero levels nothing is stored, but the document still becomes dirty. The rectangle
    // therefore stays when an undo is tried.
    RecordSteps({L"1"});
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    Brain()->DoAppUndo();
    EXPECT_EQ(NumObjects(), nObjects + 1);
    EXPECT_EQ(Brain()->GetTopUndoString(), L"Undo " + Text(L"IDSX_BLANK"));
}

TEST_F(GDocumentUndoLevelsTest, ARestoreThatEmptiesTheStacksLeavesThemEmpty)
{
    // The test keeps ownership and lends the object to the temporary objects.
    auto pClearing = std::make_unique<StackClearingObject>(Brain()->m_pTemporaryObjects);
    Brain()->m_pTemporaryObjects->InsertObject(pClearing.get(), 0, false);
    Prefs()->m_nUndoLevels = 3;
    const std::size_t nObjects = NumObjects();
    RecordSteps({L"1", L"2"});
    Brain()->DoAppUndo();
    // The pages are still restored to the state of step 2, N+1 objects. Neither the undone step
    // nor its redo counterpart may return to a stack that was emptied meanwhile.
    EXPECT_EQ(NumObjects(), nObjects + 1);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    // Has to come out before pClearing destroys it, or the temporary objects would keep a pointer
    // to a dead object.
    Brain()->m_pTemporaryObjects->RemoveChild(pClearing->GetID());
}

TEST_F(GDocumentUndoLevelsTest, UndoAndRedoEachQueueTheRefreshesInOrder)
{
    using SPosted = std::pair<uint64_t, GMsg::EMessage>;
    const std::vector<SPosted> vExpected{
        {kStdObjectTypeAppBrain, GMsg::kRefresh},
        {kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays},
        {kStdObjectTypeDataBrowser, GMsg::kUpdateDataBrowser},
        {kStdObjectTypeReplayWindow, GMsg::kDataSetListChanged},
        {kStdObjectTypeAppBrain, GMsg::kUpdateDisplays},
    };
    RecordSteps({L"1"});
    // The undo has to run first, since it supplies the step that the redo needs.
    for (const char* pWhich : {"undo", "redo"})
    {
        // Empties the queue of what came before. A post equal to a queued record leaves the older
        // one in its place, which would spoil the order checked below.
        GMessenger::ClearPendingMessages();
        if (std::string(pWhich) == "undo")
            Brain()->DoAppUndo();
        else
            Brain()->DoAppRedo();
        std::vector<SPosted> vPosted;
        for (const SMessage& message : GMessenger::gPendingMessages)
            vPosted.emplace_back(message.m_nTargetID, message.m_eMessage);
        ASSERT_GE(vPosted.size(), vExpected.size()) << pWhich;
        // Compares the end of the queue, since the restore may post other messages first. The size
        // check above keeps the iterator from going before the beginning.
        EXPECT_EQ(std::vector<SPosted>(vPosted.end() - static_cast<std::ptrdiff_t>(vExpected.size()),
                                       vPosted.end()),
                  vExpected)
            << pWhich;
    }
    GMessenger::ClearPendingMessages();
}
