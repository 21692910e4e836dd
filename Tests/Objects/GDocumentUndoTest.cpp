#include "DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GTriggerRecord.h"
#include "Pages/GUIObject.h"
#include "Sensors/ZIDISensor.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
class GDocumentUndoTest : public DocumentFileTest
{
protected:
    GUIObject* AddRectangle(GPage* pPage)
    {
        auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pPage));
        pPage->InsertObject(pRect, 0, false);
        return pRect;
    }
    std::size_t NumObjects() const { return Document()->GetCurrentPage()->GetNumChildren(); }
};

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
    EXPECT_EQ(step.m_vCells.size(), bWithData ? 2u : 0u);
    EXPECT_EQ(step.m_sSnapshot.find(L"-3.125"), cppstring::npos) << "cells never go through the text";

    const std::size_t nObjects = NumObjects();
    AddRectangle(Document()->GetCurrentPage());
    FillData({9.0});
    const auto vAfter = Data();

    Brain()->Message(GMsg::kUndo, nullptr);
    EXPECT_EQ(NumObjects(), nObjects);
    EXPECT_EQ(Data(), bWithData ? vBefore : vAfter) << "without data the data world stays as it is";
    EXPECT_FALSE(Document()->m_bRestoringUndo);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    ASSERT_EQ(Brain()->m_RedoStack.size(), 1u);

    Brain()->Message(GMsg::kRedo, nullptr);
    EXPECT_EQ(NumObjects(), nObjects + 1);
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
    cppstring sIDs = L"3 ";
    for (GUIObject* pObject : vObjects)
        sIDs += std::to_wstring(pObject->GetID()) + L" ";
    EXPECT_NE(sText.find(GFileIO::MakeWellFormedStartTag(kTagUndoSelectedObjects) + sIDs +
                         GFileIO::MakeWellFormedEndTag(kTagUndoSelectedObjects)),
              cppstring::npos);
    EXPECT_NE(sText.find(std::to_wstring(pSensor->GetID()) + L" 18446744073709551615"), cppstring::npos)
        << "a sensor without a conversion";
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
    EXPECT_EQ(Document()->GetNumChildren(), 1u);
    EXPECT_NE(Document()->GetCurrentPage(), nullptr);
}

TEST_F(GDocumentUndoTest, UndoGoesBackToThePageOfTheStepAndToItsUnsavedState)
{
    MakePages({L"One", L"Two"});
    Document()->SetCurrentPageIndex(1, true);
    Document()->SetDirty(false);
    Brain()->RecordComboUndo(L"Change", false, false);
    Document()->SetCurrentPageIndex(0, true);
    // Saving between the change and its undo: undoing makes the document unsaved again.
    Document()->SetDirty(false);
    Brain()->DoAppUndo();
    EXPECT_EQ(Document()->m_nCurrentPageIndex, 1u);
    EXPECT_TRUE(Document()->m_bDirty);
}
