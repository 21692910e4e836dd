/*
 * Checks what recording an undo step does to the application's undo and redo stacks, to the
 * document's dirty flag and to the objects on the page. The fixture puts a noting object on the
 * current page, so that messages handed down to the page can be counted there. Tests set the
 * number of levels in the preferences, record through RecordComboUndo or a command message, then
 * read the stacks directly. TearDown empties both stacks and puts the level count back.
 */
#include "App/GApplicationBrain.h"

#include "App/Services/GPreferences.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// An object on the current page that notes the messages the page hands on.
class NotingObject : public GStdObject
{
public:
    explicit NotingObject(GStdObject* pParent) : GStdObject(kStdObjectTypePageDummy, pParent) {}
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // Noted before the base class handles it, so the list keeps the order of arrival.
        m_vReceived.push_back(eMessage);
        return GStdObject::Message(eMessage, pData);
    }
    std::vector<GMsg::EMessage> m_vReceived;
};

class GApplicationBrainUndoTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_nSavedLevels = Prefs()->m_nUndoLevels;
        Document()->CreateDummyFirstPage();
        m_pNoting = new NotingObject(Document()->GetCurrentPage());
        Document()->GetCurrentPage()->InsertObject(m_pNoting, 0, false);
        // The tests compare m_bChanged and m_bDirty against a clean start, so setting up the page
        // must not count as a change.
        Document()->SetDirty(false);
    }
    void TearDown() override
    {
        Prefs()->m_nUndoLevels = m_nSavedLevels;
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        TallyscopeTest::TearDown();
    }
    GDocument* Document() const { return Brain()->m_pDocument; }
    std::vector<cppstring> Labels() const
    {
        std::vector<cppstring> v;
        for (const SUndo& step : Brain()->m_UndoStack)
            v.push_back(step.m_sLabel);
        return v;
    }
    // Counts from SetUp onwards; nothing resets it between the steps of a test.
    int Announcements() const
    {
        return static_cast<int>(std::count(m_pNoting->m_vReceived.begin(), m_pNoting->m_vReceived.end(),
                                           GMsg::kUndoHistoryChanged));
    }

    NotingObject* m_pNoting = nullptr;
    uint64_t m_nSavedLevels = 0;
};
} // namespace

TEST_F(GApplicationBrainUndoTest, StepKeepsThePageAndTheDocumentsStateAndEmptiesRedo)
{
    Document()->GetCurrentPage()->SetXBounds(GRealRect(0, 0, 7, 5));
    // A placeholder step, without which the check for an empty redo stack would prove nothing.
    Brain()->m_RedoStack.push_back(SUndo());
    Brain()->RecordComboUndo(L"Move", true, false);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    const SUndo& step = Brain()->m_UndoStack.back();
    EXPECT_EQ(step.m_sLabel, L"Move");
    EXPECT_TRUE(step.m_bWithData);
    EXPECT_EQ(step.m_nPageIndex, 0u);
    // The step holds the dirty state from before the recording, false here, while the document
    // itself is dirty afterwards.
    EXPECT_FALSE(step.m_bChanged);
    EXPECT_EQ(step.m_PageRect, GRealRect(0, 0, 7, 5));
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_EQ(Announcements(), 1);
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextUndo);
}

TEST_F(GApplicationBrainUndoTest, LevelsBoundTheStackAndNoLevelsRecordNothingButStillClearRedo)
{
    Prefs()->m_nUndoLevels = 3;
    for (const wchar_t* pLabel : {L"1", L"2", L"3", L"4"})
        Brain()->RecordComboUndo(pLabel, false, true);
    // Four steps at three levels: the oldest, 1, drops off the front.
    EXPECT_EQ(Labels(), (std::vector<cppstring>{L"2", L"3", L"4"}));

    Prefs()->m_nUndoLevels = 0;
    Brain()->m_UndoStack.clear();
    Brain()->m_RedoStack.push_back(SUndo());
    // Clean again, so the dirty flag checked below can only come from recording at zero levels.
    Document()->SetDirty(false);
    Brain()->RecordComboUndo(L"5", false, false);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
    EXPECT_TRUE(Document()->m_bDirty);
    // Four from the loop and one from the step that was not kept.
    EXPECT_EQ(Announcements(), 5);
}

TEST_F(GApplicationBrainUndoTest, NothingIsRecordedWhileASnapshotIsRestored)
{
    Brain()->m_RedoStack.push_back(SUndo());
    // Raised by hand in place of a real restore. The redo step put in above must survive, unlike
    // in an ordinary recording.
    Document()->m_bRestoringUndo = true;
    Brain()->RecordComboUndo(L"During restore", false, false);
    Document()->m_bRestoringUndo = false;
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_EQ(Brain()->m_RedoStack.size(), 1u);
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_EQ(Announcements(), 0);
}

TEST_F(GApplicationBrainUndoTest, SettingTheUndoLevelsEmptiesBothStacks)
{
    Prefs()->m_nUndoLevels = 5;
    Brain()->RecordComboUndo(L"1", false, false);
    Brain()->m_RedoStack.push_back(SUndo());
    // Asked for 40 levels, the setter answers 16. Each stack holds a step beforehand, so both
    // checks below see a real change.
    EXPECT_EQ(Prefs()->SetUndoLevels(40), 16u);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    EXPECT_TRUE(Brain()->m_RedoStack.empty());
}

TEST_F(GApplicationBrainUndoTest, ShowingOrHidingTheHelpersIsAnUndoStepAndReachesTheObjects)
{
    Prefs()->m_nUndoLevels = 5;
    EXPECT_EQ(Brain()->Message(GMsg::kShowHideHelpers, nullptr), 0);
    EXPECT_EQ(Labels(), (std::vector<cppstring>{L"Show Helpers"}));
    EXPECT_EQ(
        std::count(m_pNoting->m_vReceived.begin(), m_pNoting->m_vReceived.end(), GMsg::kShowHideHelpers), 1);
}
