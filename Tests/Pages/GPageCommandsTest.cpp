/*
 * Checks what a page does with menu commands and window state: inserting objects with an undo
 * step, turning toggle messages into on or off, finding the examined graph, placing the replay
 * window and showing the page information. The tests call the page directly and read the outcome
 * from its objects, the undo stack and the document's dirty flag.
 */
#include "Pages/GPage.h"

#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Pages/GDrawing.h"
#include "Pages/GUITextAnnotation.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

namespace
{
class GPageCommandsTest : public PageFixture<GPage>
{
protected:
    GUIGraph2D* AddGraph(bool bSelected)
    {
        auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
        pGraph->SetXBounds(GRealRect(0, 0, 4, 3));
        pGraph->m_bSelected = bSelected;
        return pGraph;
    }
    // Gives an empty label for an empty stack, because calling back() on an empty vector is
    // undefined. A missing step then shows up as a failed comparison.
    cppstring TopUndoLabel() const
    {
        return Brain()->m_UndoStack.empty() ? cppstring() : Brain()->m_UndoStack.back().m_sLabel;
    }
};
} // namespace

TEST_F(GPageCommandsTest, InsertCommandsRecordOneStepWithTheirLabel)
{
    const std::pair<GMsg::EMessage, const wchar_t*> cases[] = {
        {GMsg::kNewRectangle, L"IDSX_INSERT_RECTANGLE"},
        {GMsg::kNewGraphCartesian, L"IDSX_INSERT_GRAPHCARTESIAN"},
        {GMsg::kNewStripChart, L"IDSX_INSERT_GRAPHSTRIPCHART"},
        {GMsg::kNewOval, L"IDSX_INSERT_OVAL"},
    };
    for (const auto& [eMessage, pLabel] : cases)
    {
        SCOPED_TRACE(pLabel);
        // Objects and steps pile up over the cases, so both are compared with their number just
        // before the command.
        const std::size_t nObjects = Page()->GetNumChildren();
        const std::size_t nSteps = Brain()->m_UndoStack.size();
        EXPECT_EQ(Page()->UserCreateNewUIObjectWithUndo(eMessage, nullptr), 0);
        EXPECT_EQ(Page()->GetNumChildren(), nObjects + 1);
        ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
        EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(pLabel));
        EXPECT_TRUE(Brain()->m_UndoStack.back().m_bWithData);
    }
}

TEST_F(GPageCommandsTest, NewAnnotationsGoToTheSelectedGraphsOrElseToEveryGraph)
{
    // Nothing to annotate: no step.
    Page()->UserCreateNewUIObjectWithUndo(GMsg::kNewTextAnnotation, nullptr);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    GUIGraph2D* pFirst = AddGraph(false);
    GUIGraph2D* pSecond = AddGraph(true);
    Page()->UserCreateNewUIObjectWithUndo(GMsg::kNewTextAnnotation, nullptr);
    EXPECT_TRUE(pFirst->GetSubordinateObjects(kStdObjectTypePageTextAnnotation).empty());
    EXPECT_EQ(pSecond->GetSubordinateObjects(kStdObjectTypePageTextAnnotation).size(), 1u);
    EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(L"IDSX_INSERT_TEXTANNOTATION"));

    // With nothing selected both graphs get an annotation: the first goes from none to one, the
    // second from one to two. The two additions together make one undo step, so the stack ends at
    // two.
    Page()->SelectAll(false);
    Page()->UserCreateNewUIObjectWithUndo(GMsg::kNewTextAnnotation, nullptr);
    EXPECT_EQ(pFirst->GetSubordinateObjects(kStdObjectTypePageTextAnnotation).size(), 1u);
    EXPECT_EQ(pSecond->GetSubordinateObjects(kStdObjectTypePageTextAnnotation).size(), 2u);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 2u);
}

TEST_F(GPageCommandsTest, TogglesBecomeHideWhenAnyConcernedGraphShowsTheFeature)
{
    GUIGraph2D* pFirst = AddGraph(true);
    GUIGraph2D* pSecond = AddGraph(true);
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kLegendToggle), GMsg::kLegendOn);
    // One showing graph among the two is enough to turn the command into hiding.
    pSecond->m_bShowLegend = true;
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kLegendToggle), GMsg::kLegendOff);
    // A graph that cannot show a tangent does not count.
    pFirst->m_bShowTangent = true;
    pFirst->m_bTangentPossible = false;
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kTangentToggle), GMsg::kTangentOn);
    pSecond->m_bShowExamine = true;
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kExamineToggle), GMsg::kExamineOff);
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kInterpolateToggle), GMsg::kInterpolateOn);
    // A message that is no toggle comes back unchanged.
    EXPECT_EQ(Page()->ReturnAnalyzeMessage(GMsg::kZoomIn), GMsg::kZoomIn);
}

TEST_F(GPageCommandsTest, TheExaminedGraphOfADataSetIsTheFirstExaminingOneOfItsColumns)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Examined");
    GColumn* pColumn = pSet->AddNewColumn(L"Position");
    GUIGraph2D* pOther = AddGraph(false);
    GUIGraph2D* pShowing = AddGraph(false);
    pOther->m_bShowExamine = true;
    pShowing->AppendTraceID(pColumn->GetID(), 0);
    // Neither graph qualifies yet: pOther examines but shows no column of the set, and pShowing
    // has the column but does not examine.
    EXPECT_EQ(Page()->GetExaminedGraphIDForDataSet(pSet->GetID()), 0u);
    pShowing->m_bShowExamine = true;
    EXPECT_EQ(Page()->GetExaminedGraphIDForDataSet(pSet->GetID()), pShowing->GetID());
    // The ID of a column is not that of a data set, so it finds no graph even though that column
    // is on the examining one.
    EXPECT_EQ(Page()->GetExaminedGraphIDForDataSet(pColumn->GetID()), 0u);
    GStdObject::DeleteObject(Brain()->m_pDataWorld, pSet->GetID());
}

TEST_F(GPageCommandsTest, TheReplayWindowKeepsOnTheScreen)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    // Rectangles are built from the real screen, so they hold for any size. The window keeps its
    // size of 100 across and moves as a whole: at the bottom it goes up 17, from 5 to 22 above the
    // edge, and at the right it goes left 52, from 50 beyond the edge to 2 inside it. The last
    // already fits and stays.
    const struct
    {
        GDeviceRect m_Stored;
        GDeviceRect m_Kept;
    } cases[] = {
        // 5 above the bottom: moved up to 22 above it.
        {{10, screen.bottom - 105, 110, screen.bottom - 5},
         {10, screen.bottom - 122, 110, screen.bottom - 22}},
        {{screen.right - 50, 10, screen.right + 50, 60}, {screen.right - 102, 10, screen.right - 2, 60}},
        {{10, 10, 110, 60}, {10, 10, 110, 60}},
    };
    for (const auto& c : cases)
    {
        Page()->m_ReplayWindowRect = c.m_Stored;
        EXPECT_TRUE(Page()->MakeReplayDialogPositionFitPage());
        EXPECT_EQ(Page()->m_ReplayWindowRect, c.m_Kept);
    }
}

TEST_F(GPageCommandsTest, ReplayToggleStoresTheWindowsPlaceAndMarksTheDocument)
{
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    ASSERT_NE(pReplay, nullptr);
    // Gives the window a place of its own, so that finding it in the page's rectangle afterwards
    // shows that the toggle stored it.
    pReplay->SetWindowPosition(GDeviceRect(5, 6, 105, 56));
    EXPECT_TRUE(Page()->ToggleReplayVisible());
    EXPECT_EQ(Page()->m_ReplayWindowRect, GDeviceRect(5, 6, 105, 56));
    EXPECT_TRUE(Document()->m_bDirty);
    // Cleared so that the last check speaks for SetReplayShowing alone, which hides the window
    // without marking the document.
    Document()->m_bDirty = false;
    Page()->SetReplayShowing(false);
    EXPECT_FALSE(Page()->m_bReplayWindowShown);
    EXPECT_FALSE(Document()->m_bDirty);
}

TEST_F(GPageCommandsTest, ThePageInformationIsShownTheFirstTimeOnly)
{
    std::vector<cppstring> vShown;
    // The handler writes to the local vShown by reference, so it has to be taken out again before
    // the test returns. It notes the text of the information dialog alone and answers 1 to every
    // request.
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request)
        {
            if (request.m_sNibName == "PageShowInfoDlg")
                vShown.push_back(*static_cast<cppstring*>(request.m_pRecord));
            return 1L;
        });
    Page()->m_sPageInfo = L"Read me";
    Page()->Show();
    EXPECT_TRUE(vShown.empty());
    // The page shows its text only while this flag is set. Two calls of Show follow, and a single
    // entry in vShown means that the second found nothing more to show.
    Page()->m_bDisplayPageInfo = true;
    Page()->Show();
    Page()->Show();
    GDialogResponder::SetModalDialogHandler(nullptr);
    EXPECT_EQ(vShown, std::vector<cppstring>{L"Read me"});
}
