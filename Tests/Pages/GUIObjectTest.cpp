/*
 * Checks how a page object behaves on its page: placement of new objects, selection, focus and
 * editing, base messages, command enabling, drawn font size, geometry and copying. Objects are
 * driven by direct calls and by messages, and the recording test objects and page keep what they
 * were asked to do. Selection, focus and editing build on one another: activating an object also
 * focuses it, and deselecting it ends both the edit and the focus. Several results depend on state
 * outside the object, such as the current page, the next placement point and the shared drawing
 * converter.
 */
#include "Pages/GUIObject.h"

#include "App/Services/GPreferences.h"
#include "Base/SStdIDPair.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIRect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class GUIObjectTest : public PageObjectTest
{
protected:
    static int Count(const std::vector<GMsg::EMessage>& v, GMsg::EMessage e)
    {
        return static_cast<int>(std::count(v.begin(), v.end(), e));
    }
};
} // namespace

TEST_F(GUIObjectTest, NewObjectsStepDownThePageUntilOneDoesNotFit)
{
    // The default object is 2 wide and 1 high, and each placement moves the next point by 0.3 in
    // both directions.
    const GRealRect expected[] = {{1, 1, 3, 2}, {1.3, 1.3, 3.3, 2.3}, {1.6, 1.6, 3.6, 2.6}};
    auto make = [this]
    {
        auto* pObject = new TestPageObject(Page());
        // No bounds are given before the insertion, so the position comes from the page's next
        // object point.
        Page()->InsertObject(pObject, 0, false);
        return pObject;
    };
    for (const GRealRect& bounds : expected)
        ExpectRect(make()->GetXBounds(), bounds);
    // Three placements from 1 give 1 + 3 x 0.3 = 1.9.
    EXPECT_DOUBLE_EQ(Page()->m_NextObjectPoint.x, 1.9);
    EXPECT_DOUBLE_EQ(Page()->m_NextObjectPoint.y, 1.9);

    // At (6.1, 1) a 2 x 1 object would leave the page: it goes to the corner.
    Page()->m_NextObjectPoint = SRealPoint{6.1, 1};
    ExpectRect(make()->GetXBounds(), GRealRect(0.3, 0.3, 2.3, 1.3));
    EXPECT_DOUBLE_EQ(Page()->m_NextObjectPoint.x, 0.6);
    EXPECT_DOUBLE_EQ(Page()->m_NextObjectPoint.y, 0.6);

    // Larger than the page: clipped to its right and bottom edges.
    Page()->SetXBounds(GRealRect(0, 0, 1.5, 0.8));
    ExpectRect(make()->GetXBounds(), GRealRect(0.3, 0.3, 1.5, 0.8));
}

TEST_F(GUIObjectTest, SelectionFocusesOnlyTheOnlySelectedObject)
{
    TestPageObject* pFirst = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pSecond = AddObject(GRealRect(3, 3, 4, 4));
    pFirst->SetSelected(true);
    EXPECT_TRUE(pFirst->m_bFocused);
    EXPECT_TRUE(pFirst->GetView()->IsFirstResponder());
    // With two objects selected there is no single one to focus, so the second is selected without
    // focus.
    pSecond->SetSelected(true);
    EXPECT_FALSE(pSecond->m_bFocused);
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), (std::vector<uint64_t>{pFirst->GetID(), pSecond->GetID()}));

    // Another object taking the focus (488) leaves the selection.
    pSecond->SetFocused(true);
    EXPECT_FALSE(pFirst->m_bFocused);
    EXPECT_TRUE(pFirst->m_bSelected);
    EXPECT_TRUE(pSecond->m_bFocused);
}

TEST_F(GUIObjectTest, EditingEndsWithAcceptanceOnDeselectionAndKeepsSelectionOnMessage598)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->SetSelected(true);
    pObject->Activate(L"area");
    EXPECT_TRUE(pObject->IsEditActive());
    EXPECT_EQ(pObject->m_vActivated, (std::vector<cppstring>{L"area"}));

    // The application passes 598 to every object; this one ends its edit but stays selected and focused.
    GMessenger::AppMessage(GMsg::kEndLocalEditing, nullptr);
    EXPECT_FALSE(pObject->IsEditActive());
    EXPECT_TRUE(pObject->m_bSelected && pObject->m_bFocused);
    // The recorded value true means that the edit was accepted, not abandoned.
    EXPECT_EQ(pObject->m_vDeactivated, (std::vector<bool>{true}));

    // Activating again with an empty area key starts a second edit, whose end must come from the
    // deselection alone.
    pObject->Activate(cppstring());
    pObject->SetSelected(false);
    EXPECT_EQ(pObject->m_vDeactivated, (std::vector<bool>{true, true}));
    EXPECT_FALSE(pObject->IsEditActive() || pObject->m_bFocused);

    // An element that refuses the area is focused but not editing.
    pObject->m_bAcceptsEdit = false;
    pObject->Activate(L"other");
    EXPECT_TRUE(pObject->m_bFocused);
    EXPECT_FALSE(pObject->IsEditActive());
}

TEST_F(GUIObjectTest, BaseMessagesActOnTheObject)
{
    // The right edge at 9 lies outside the page, which is 8 wide, to give the later message
    // something to correct.
    TestPageObject* pObject = AddObject(GRealRect(7, 1, 9, 2));
    TestPageObject* pOther = AddObject(GRealRect(1, 1, 2, 2));

    pObject->m_bAutoCreated = true;
    pObject->Message(GMsg::kClearAutoCreated, nullptr);
    EXPECT_TRUE(pObject->m_bAutoCreated) << "only selected objects forget it";
    pObject->Message(GMsg::kSelectObject, nullptr);
    EXPECT_TRUE(pObject->m_bSelected);
    pObject->Message(GMsg::kClearAutoCreated, nullptr);
    EXPECT_FALSE(pObject->m_bAutoCreated);

    // The object is shifted and not shrunk: it moves 1 to the left and keeps its width of 2.
    pObject->Message(GMsg::kKeepInsidePage, nullptr);
    ExpectRect(pObject->GetXBounds(), GRealRect(6, 1, 8, 2));

    // The flag is cleared first so that only the message can set it.
    pObject->m_bStateChanged = false;
    pObject->Message(GMsg::kRefreshEverything, nullptr);
    EXPECT_TRUE(pObject->IsStateChanged());

    pObject->m_MousePosition = SRealPoint{1, 1};
    pObject->Message(GMsg::kForgetMousePosition, nullptr);
    EXPECT_EQ(pObject->m_MousePosition, (SRealPoint{-1, -1}));

    // Starting without an area activates with an empty key, and the second message passes its key
    // as a string pointer. The third names an area but carries null and is ignored, so only two
    // activations are recorded.
    pObject->Message(GMsg::kStartLocalEditing, nullptr);
    cppstring sKey = L"key";
    pObject->Message(GMsg::kStartLocalEditingOfArea, &sKey);
    pObject->Message(GMsg::kStartLocalEditingOfArea, nullptr);
    EXPECT_EQ(pObject->m_vActivated, (std::vector<cppstring>{cppstring(), L"key"}));

    // 52 drops IDs of objects that are gone.
    const uint64_t nGone = pOther->GetID();
    pObject->m_subordinateToID = nGone;
    pObject->m_xLinkIDs = {nGone, nGone};
    pObject->m_yLinkIDs = {nGone};
    GStdObject::DeleteObject(Page(), nGone);
    pObject->Message(GMsg::kCheckHeldObjectIDs, nullptr);
    // Zero stands for being subordinate to nothing. Both copies of the ID leave the X list.
    EXPECT_EQ(pObject->m_subordinateToID, 0u);
    EXPECT_TRUE(pObject->m_xLinkIDs.empty() && pObject->m_yLinkIDs.empty());

    // 39 deletes the object through its page, at once.
    const uint64_t nID = pObject->GetID();
    pObject->Message(GMsg::kDeleteYourself, nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
    // The deletion is immediate, but the data browser update is only posted to the queue.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUpdateDataBrowser));
}

TEST_F(GUIObjectTest, RenumberingReplacesTheParentAndLinksButNeverMakesAnObjectSubordinate)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->m_xLinkIDs = {500, 7, 500};
    pObject->m_yLinkIDs = {500};
    // Zero means no parent, so replacing it like any other ID would turn an independent object
    // into a subordinate of 700.
    SStdIDPair fromZero{0, 700};
    pObject->Message(GMsg::kReplaceOldID, &fromZero);
    EXPECT_EQ(pObject->m_subordinateToID, 0u);
    pObject->m_subordinateToID = 500;
    SStdIDPair pair{500, 600};
    pObject->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pObject->m_subordinateToID, 600u);
    // Each occurrence is replaced where it stands: order and duplicates are kept, and 7 is
    // untouched.
    EXPECT_EQ(pObject->m_xLinkIDs, (std::vector<uint64_t>{600, 7, 600}));
    EXPECT_EQ(pObject->m_yLinkIDs, (std::vector<uint64_t>{600}));
}

struct SFontCase
{
    double m_fPageHeight; // page units; the context converts 72 device units to one
    int32_t m_nDrawnSize;
};

class GUIObjectFontTest : public GUIObjectTest, public testing::WithParamInterface<SFontCase>
{
};

// Below 400 device units the size is scaled by height / 400 and rounded: 200 units give 0.5 x 12 +
// 0.5 = 6.5, cut to 6. At 600 units the size stays 12, so a tall page does not enlarge the font.
TEST_P(GUIObjectFontTest, SmallPagesShrinkTheFontInProportion)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->m_fontSpec.m_nFontSize = 12;
    Page()->SetXBounds(GRealRect(0, 0, 8, GetParam().m_fPageHeight));
    GXDrawingContext context;
    EXPECT_EQ(pObject->GetFontSpec(&context).m_nFontSize, GetParam().m_nDrawnSize);
    // Without a drawing context the stored size is returned unscaled, even on a small page.
    EXPECT_EQ(pObject->GetFontSpec(nullptr).m_nFontSize, 12);
}

// 300 device units: 0.75 x 12 + 0.5 gives 9.
INSTANTIATE_TEST_SUITE_P(Cases, GUIObjectFontTest,
                         testing::Values(SFontCase{300.0 / 72, 9}, SFontCase{200.0 / 72, 6},
                                         SFontCase{400.0 / 72, 12}, SFontCase{600.0 / 72, 12}));

TEST_F(GUIObjectTest, WithoutACurrentPageTheFontStaysAndNoCommandIsEnabledOffThePage)
{
    TestPageObject* pOnPage = AddObject(GRealRect(1, 1, 2, 2));
    // The object is created without a page, so no page owns it and the test has to free it.
    auto pLoose = std::make_unique<TestPageObject>(nullptr);
    pLoose->m_fontSpec.m_nFontSize = 12;
    EXPECT_FALSE(pLoose->IsEnabledForMessage(GMsg::kEditCut));
    EXPECT_TRUE(pOnPage->IsEnabledForMessage(GMsg::kEditCut));

    // The page leaves the document for a moment: there is no current page.
    Document()->RemoveChild(Page()->GetID());
    ASSERT_EQ(Brain()->GetCurrentPage(), nullptr);
    GXDrawingContext context;
    // With no current page there is no height to scale by, so the size stays as stored even though
    // a context is given.
    EXPECT_EQ(pLoose->GetFontSpec(&context).m_nFontSize, 12);
    EXPECT_FALSE(pOnPage->IsOnCurrentPage());
    Document()->InsertObject(Page(), 0, false);
    EXPECT_TRUE(pOnPage->IsOnCurrentPage());
}

TEST_F(GUIObjectTest, CopyIsRefusedForSubordinatesWhateverThePageAnswers)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 2, 2));
    auto* pChild = new TestPageObject(Page());
    pParent->AddSubordinateObject(pChild);
    EXPECT_TRUE(pParent->IsEnabledForMessage(GMsg::kEditCopy));
    // Being subordinate rules out copying alone: cutting the same object remains enabled.
    EXPECT_FALSE(pChild->IsEnabledForMessage(GMsg::kEditCopy));
    EXPECT_TRUE(pChild->IsEnabledForMessage(GMsg::kEditCut));
    // For an object that is not subordinate, the page's answer still decides.
    Page()->m_bEnabled = false;
    EXPECT_FALSE(pParent->IsEnabledForMessage(GMsg::kEditCopy));
    EXPECT_TRUE(pChild->IsOnCurrentPage());
    EXPECT_TRUE(pChild->IsThisOrParentSelected() == false);
    pChild->SetSelected(true);
    EXPECT_TRUE(pChild->IsThisOrParentSelected());
}

TEST_F(GUIObjectTest, HandleSizeIsNeverBelowSixPixels)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    // The converter is shared, so it is restored at the end. The checks in between do not abort
    // the test, and the restoring line is reached even when one of them fails.
    const double fSaved = GDrawing::gClientConverter;
    // The sizes agree with 5/72 of a page unit, rounded: 144 gives 10, 100 gives 6.9 and so 7, and
    // 72 gives 5, which is raised to 6.
    const std::pair<double, int> kCases[] = {{72, 6}, {10, 6}, {100, 7}, {144, 10}};
    for (const auto& [fConverter, nSize] : kCases)
    {
        GDrawing::gClientConverter = fConverter;
        EXPECT_EQ(pObject->GetHandleSizeInPixels(), nSize) << fConverter;
    }
    GDrawing::gClientConverter = fSaved;
}

TEST_F(GUIObjectTest, ResizeStopsAtTheMinimumAndMoveOffsets)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->m_MinimumSize = {0.33, 0.33};
    // A size of zero is raised to the minimum in each direction while the top left corner stays
    // fixed, so the edges land at 1.33.
    pObject->Resize(0, 0);
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 1.33, 1.33));
    pObject->Resize(2, 3);
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 3, 4));
    // The arguments are distances, not a target: both edges of each axis move by the same amount
    // and the size is kept.
    pObject->Move(0.5, -0.5);
    ExpectRect(pObject->GetXBounds(), GRealRect(1.5, 0.5, 3.5, 3.5));
}

TEST_F(GUIObjectTest, VisibilityChangesOnlyWhenItChanges)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->m_bStateChanged = false;
    // The object is visible already, so this call must not mark it as changed.
    pObject->SetVisible(true);
    EXPECT_FALSE(pObject->IsStateChanged());
    pObject->SetVisible(false);
    EXPECT_TRUE(pObject->IsStateChanged());
    EXPECT_TRUE(pObject->GetView()->IsHidden());
}

TEST_F(GUIObjectTest, CopyTakesTheCommonSettingsButNotFontLinksOrEditing)
{
    TestPageObject* pSource = AddObject(GRealRect(2, 2, 4, 3));
    pSource->m_backgroundColor = GXColor::GetStandardColor(kColorBlue);
    pSource->SetBackgroundTransparent(true);
    pSource->m_bAddNewData = true;
    pSource->m_bLocked = true;
    pSource->m_bAutoCreated = true;
    // A plain number is enough here: the copy takes the parent's ID as it stands.
    pSource->m_subordinateToID = 321;
    pSource->m_SubordinateOffset = SRealPoint{0.5, 0.25};
    pSource->m_fontSpec.m_nFontSize = 30;
    pSource->m_xLinkIDs = {5};
    TestPageObject* pCopy = AddObject(GRealRect(1, 1, 2, 2));
    // The flag is cleared so that a true value afterwards can come only from Copy.
    pCopy->m_bTransparencyChanged = false;
    pCopy->Copy(pSource);
    ExpectRect(pCopy->GetXBounds(), GRealRect(2, 2, 4, 3));
    EXPECT_EQ(pCopy->m_backgroundColor, GXColor::GetStandardColor(kColorBlue));
    EXPECT_TRUE(pCopy->IsBackgroundTransparent() && pCopy->m_bTransparencyChanged);
    EXPECT_TRUE(pCopy->m_bAddNewData && pCopy->m_bLocked && pCopy->m_bAutoCreated);
    EXPECT_EQ(pCopy->m_subordinateToID, 321u);
    EXPECT_EQ(pCopy->m_SubordinateOffset, (SRealPoint{0.5, 0.25}));
    EXPECT_NE(pCopy->m_fontSpec.m_nFontSize, 30);
    // Links are left out of the copy, so the copy does not join the source's link group.
    EXPECT_TRUE(pCopy->m_xLinkIDs.empty());
}

TEST_F(GUIObjectTest, NewObjectTakesTheOptionsOfTheMostRecentOneOfItsKind)
{
    auto* pFirst = Create<GUIRect>(kStdObjectTypePageRectangle);
    pFirst->m_nEdgeThickness = 7;
    auto* pSecond = Create<GUIRect>(kStdObjectTypePageRectangle);
    // The two earlier rectangles differ, so 9 shows that the later one supplied the options and
    // not the first.
    pSecond->m_nEdgeThickness = 9;
    auto* pNew = Create<GUIRect>(kStdObjectTypePageRectangle);
    pNew->SetupCopyFromMostRecentlyCreated();
    EXPECT_EQ(pNew->m_nEdgeThickness, 9);
}

TEST_F(GUIObjectTest, DoubleClickOpensTheOptionsOfTheSelectedObjectsOfItsKind)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->HandleDoubleClick(SXMouseState());
    // The test page records requests for an options dialog, so one entry means that the double
    // click asked exactly once.
    ASSERT_EQ(Page()->m_vEdits.size(), 1u);
    EXPECT_EQ(Page()->m_vEdits[0], std::make_tuple(kStdObjectTypePageDummy, false, false));
}

TEST_F(GUIObjectTest, GraphIsTheObjectAnObjectIsSubordinateToWhenThatIsAGraph)
{
    auto* pGraph = new GUIGraph2D(kStdObjectTypePageGraphCartesian, Page());
    Page()->InsertObject(pGraph, 0, false);
    TestPageObject* pPlain = AddObject(GRealRect(1, 1, 2, 2));
    auto* pOnGraph = new TestPageObject(Page());
    // The relation has to be set up on an inserted graph, as GetGraph works from the object that
    // this one is subordinate to.
    pGraph->AddSubordinateObject(pOnGraph);
    auto* pOnPlain = new TestPageObject(Page());
    pPlain->AddSubordinateObject(pOnPlain);
    EXPECT_EQ(pOnGraph->GetGraph(), pGraph);
    // Having a parent is not enough: it must itself be a graph, or the result is null, just as for
    // an object without a parent.
    EXPECT_EQ(pOnPlain->GetGraph(), nullptr);
    EXPECT_EQ(pPlain->GetGraph(), nullptr);
}
