/*
 * Covers what a page element does with the mouse: it completes an event from the area under the
 * point and passes it to the page, and it moves or resizes itself within limits set by its minimum
 * size, its proportions and the page. Two tables drive the event and the resize cases, and single
 * tests cover insets, listeners, redrawing and repositioning. Rectangles are given as left, top,
 * right, bottom. Event points are relative to the element, while bounds are in page coordinates.
 */
#include "Pages/GXPageElement.h"

#include "PageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GXPageElementMouseTest : public PageObjectTest
{
protected:
    TestPageObject* Object(const GRealRect& bounds)
    {
        TestPageObject* pObject = AddObject(bounds);
        // The areas for moving and for the handles are worked out from the bounds, so this follows
        // them; the events below are matched against these areas.
        pObject->ResizeElementAreas(nullptr);
        return pObject;
    }
};

struct SMouseCase
{
    const char* m_pName;
    // Relative to an element of 2 x 1: (1, 0.5) is its centre, (0.05, 0.05) its top left handle,
    // (1.95, 0.95) lies by the opposite corner and (5, 5) is outside.
    SRealPoint m_Point;
    // Control or command held over a handle turns the resize into a move, as the rows on handles
    // show.
    bool m_bControl;
    bool m_bCommand;
    int32_t m_nClicks;
    // When the area does not take multiple clicks, a count of 2 reaches the page as 1.
    bool m_bMultipleClicks;
    const wchar_t* m_pKey;
    EActionToTake m_eAction;
    int32_t m_nCursor;
    int32_t m_nClicksSeen;
};

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class GXPageElementMouseEventTest : public GXPageElementMouseTest,
                                    public testing::WithParamInterface<SMouseCase>
{
};
} // namespace

TEST_P(GXPageElementMouseEventTest, EventIsCompletedByTheAreaUnderItAndGoesToThePage)
{
    const SMouseCase& c = GetParam();
    TestPageObject* pObject = Object(GRealRect(1, 1, 3, 2));
    // Every area gets the flag, because the row's point and modifiers decide which one is hit.
    for (auto& [sKey, area] : pObject->m_ElementAreas)
        area.m_bMultipleClicks = c.m_bMultipleClicks;
    SXMouseState state;
    state.m_Point = c.m_Point;
    state.m_bControl = c.m_bControl;
    state.m_bCommand = c.m_bCommand;
    state.m_nClickCount = c.m_nClicks;
    // No row expects kActionClose, so a value left untouched by the element would fail the
    // comparison below.
    state.m_eActionToTake = kActionClose;
    pObject->XMouseEvent(state);
    ASSERT_EQ(Page()->m_vMouseEvents.size(), 1u);
    const SXMouseState& seen = Page()->m_vMouseEvents[0];
    EXPECT_EQ(seen.m_sAreaKey, c.m_pKey);
    EXPECT_EQ(seen.m_eActionToTake, c.m_eAction);
    EXPECT_EQ(seen.m_eCursorType, c.m_nCursor);
    EXPECT_EQ(seen.m_nClickCount, c.m_nClicksSeen);
    EXPECT_EQ(seen.m_pResponder, static_cast<GXMouseResponder*>(pObject));
    // The point arrives as it was sent, still relative to the element and not turned into page
    // coordinates.
    EXPECT_EQ(seen.m_Point, c.m_Point);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GXPageElementMouseEventTest,
    testing::Values(
        SMouseCase{"inside", {1, 0.5}, false, false, 1, true, kGXE_Move, kActionMove, 16, 1},
        SMouseCase{
            "handle", {0.05, 0.05}, false, false, 1, true, kGXE_ResizeTopLeft, kActionResizeTopLeft, 1, 1},
        SMouseCase{"controlOnHandle", {0.05, 0.05}, true, false, 1, true, kGXE_Move, kActionMove, 16, 1},
        SMouseCase{"commandOnHandle", {1.95, 0.95}, false, true, 1, true, kGXE_Move, kActionMove, 16, 1},
        SMouseCase{"outside", {5, 5}, false, false, 1, true, kGXE_Background, kActionNone, 0, 1},
        SMouseCase{"doubleClickKept", {1, 0.5}, false, false, 2, true, kGXE_Move, kActionMove, 16, 2},
        SMouseCase{"doubleClickAsOne", {1, 0.5}, false, false, 2, false, kGXE_Move, kActionMove, 16, 1}),
    [](const testing::TestParamInfo<SMouseCase>& info) { return info.param.m_pName; });

struct SMoveCase
{
    const char* m_pName;
    GRealRect m_Start;
    EActionToTake m_eAction;
    // A handle uses only the parts of the delta that belong to its sides: in the row "top" the 0.5
    // across is ignored and the top goes from 1 to 0.5.
    SRealPoint m_Delta;
    bool m_bKeepAspect;
    // At the page's edge a move and a resize differ. From (6, 1, 7, 2), a move by 3 would end at
    // 10 and is set back to (7, 1, 8, 2), keeping its width, while a resize by 3 is cut off at 8.
    GRealRect m_Expected;
};

class GXPageElementDragTest : public GXPageElementMouseTest, public testing::WithParamInterface<SMoveCase>
{
};

TEST_P(GXPageElementDragTest, HandlesKeepTheOppositeSideMinimumSizeAndThePage)
{
    const SMoveCase& c = GetParam();
    TestPageObject* pObject = Object(c.m_Start);
    // This floor holds the side being dragged and leaves the opposite one in place: with the right
    // side pulled 5 to the left, it stops at 1 + 0.1 = 1.1.
    pObject->m_MinimumSize = {0.1, 0.1};
    // With the aspect kept, a 2 x 1 object made 0.5 taller becomes 1.5 high and so 3 wide, which
    // gives (1, 1, 4, 2.5) although the delta across is 0.
    pObject->XMoveOrResizeInMouseEvent(c.m_eAction, c.m_Delta, c.m_bKeepAspect);
    ExpectRect(pObject->GetXBounds(), c.m_Expected);
    EXPECT_EQ(pObject->IsStateChanged(), true);
    ASSERT_EQ(pObject->m_vUserChanges.size(), 1u);
    // The first of the pair is the bounds before the change; the second is the bounds after it.
    ExpectRect(pObject->m_vUserChanges[0].first, c.m_Start);
}

// The page is (0, 0, 8, 6); the object (1, 1, 3, 2) unless a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXPageElementDragTest,
    testing::Values(
        SMoveCase{
            "bottomRight", {1, 1, 3, 2}, kActionResizeBottomRight, {0.5, 0.25}, false, {1, 1, 3.5, 2.25}},
        SMoveCase{"topLeft", {1, 1, 3, 2}, kActionResizeTopLeft, {0.5, 0.25}, false, {1.5, 1.25, 3, 2}},
        SMoveCase{"topRight", {1, 1, 3, 2}, kActionResizeTopRight, {0.5, -0.25}, false, {1, 0.75, 3.5, 2}},
        SMoveCase{
            "bottomLeft", {1, 1, 3, 2}, kActionResizeBottomLeft, {-0.5, 0.25}, false, {0.5, 1, 3, 2.25}},
        SMoveCase{"top", {1, 1, 3, 2}, kActionResizeTop, {0.5, -0.5}, false, {1, 0.5, 3, 2}},
        SMoveCase{"bottom", {1, 1, 3, 2}, kActionResizeBottom, {0.5, 0.5}, false, {1, 1, 3, 2.5}},
        SMoveCase{"left", {1, 1, 3, 2}, kActionResizeLeft, {-0.5, 0.5}, false, {0.5, 1, 3, 2}},
        SMoveCase{"right", {1, 1, 3, 2}, kActionResizeRight, {0.5, 0.5}, false, {1, 1, 3.5, 2}},
        SMoveCase{"rightBelowMinimum", {1, 1, 3, 2}, kActionResizeRight, {-5, 0}, false, {1, 1, 1.1, 2}},
        SMoveCase{"resizePastThePage", {6, 1, 7, 2}, kActionResizeBottomRight, {3, 0}, false, {6, 1, 8, 2}},
        SMoveCase{"movePastThePage", {6, 1, 7, 2}, kActionMove, {3, 0}, false, {7, 1, 8, 2}},
        SMoveCase{"moveAboveThePage", {1, 1, 3, 2}, kActionMove, {0, -2}, false, {1, 0, 3, 1}},
        // Keeping the aspect, the other direction follows the proportions; the page clips by the aspect.
        SMoveCase{
            "bottomRightAspect", {1, 1, 3, 2}, kActionResizeBottomRight, {0, 0.5}, true, {1, 1, 4, 2.5}},
        // A flat rectangle has no proportions to give the minimum size; it still grows.
        SMoveCase{"flatAspect", {1, 1, 3, 1}, kActionResizeBottomRight, {0, 0.5}, true, {1, 1, 3, 1.5}},
        // 14 x 7 shrinks from the top to 12 x 6, then from the left to 8 x 4, and is moved onto the page.
        SMoveCase{
            "aspectLargerThanThePage", {1, 1, 3, 2}, kActionResizeBottomRight, {0, 6}, true, {0, 2, 8, 6}}),
    [](const testing::TestParamInfo<SMoveCase>& info) { return info.param.m_pName; });

TEST_F(GXPageElementMouseTest, AspectKeepsTheInnerProportionsWithInsetsAndAMinimumSize)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 3, 2));
    // Insets (top, left, bottom, right) leave an inner rectangle 1 x 0.5: aspect 2.
    pObject->m_Insets.top = 0.25;
    pObject->m_Insets.left = 0.5;
    pObject->m_Insets.bottom = 0.25;
    pObject->m_Insets.right = 0.5;
    // The minimum is for the outer size, so the insets of 0.25 above and below leave 0.25 of it
    // for the inner height.
    pObject->m_MinimumSize = {0.1, 0.75};
    pObject->XMoveOrResizeInMouseEvent(kActionResizeBottomRight, SRealPoint{0, 0.5}, true);
    // The inner rectangle grows to 2 x 1, the insets come back around it.
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 4, 2.5));
    // Dragged far up, the inner height stops at 0.75 - 0.5 and the width follows at twice that.
    pObject->XMoveOrResizeInMouseEvent(kActionResizeBottomRight, SRealPoint{0, -5}, true);
    // This drag starts from the result of the first. An inner 0.5 x 0.25 plus insets of 1 across
    // and 0.5 down makes 1.5 x 0.75, measured from the fixed corner (1, 1).
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 2.5, 1.75));
}

TEST_F(GXPageElementMouseTest, NonResizableObjectKeepsItsBoundsButStillReports)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 3, 2));
    pObject->m_bResizable = false;
    TestPageObject* pListener = Object(GRealRect(4, 4, 5, 5));
    // Listeners are registered by ID, so the listener has to exist on the page first.
    pObject->RegisterListener(pListener->GetID());
    pObject->XMoveOrResizeInMouseEvent(kActionResizeBottomRight, SRealPoint{1, 1}, false);
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 3, 2));
    // The change is reported even though nothing moved, so receivers must be ready for equal
    // bounds before and after.
    ASSERT_EQ(pObject->m_vUserChanges.size(), 1u);
    ExpectRect(pObject->m_vUserChanges[0].second, GRealRect(1, 1, 3, 2));
    // Counts this message alone, as the listener may have received others.
    EXPECT_EQ(
        std::count(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kUserMovedOrResized),
        1);
}

TEST_F(GXPageElementMouseTest, MoveRedrawsOldAndNewPlacesWithTheParentAndItsSubordinatesFollow)
{
    TestPageObject* pParent = Object(GRealRect(4, 4, 6, 5));
    auto* pChild = new TestPageObject(Page());
    // The child is attached to its parent before it is initialised and placed. Its bounds are page
    // coordinates and need not lie within the parent's.
    pParent->AddSubordinateObject(pChild);
    pChild->OS_XInitializeOSUIObject(Page());
    pChild->SetXBounds(GRealRect(1, 1, 2, 2));
    auto* pGrandchild = new TestPageObject(Page());
    pChild->AddSubordinateObject(pGrandchild);
    pGrandchild->OS_XInitializeOSUIObject(Page());
    // Clears what the set-up marked for redrawing, so the counts below belong to the two moves.
    Page()->GetView()->ClearNeedsDisplay();
    pGrandchild->GetView()->ClearNeedsDisplay();

    pChild->XMoveOrResizeInMouseEvent(kActionMove, SRealPoint{0.5, 0.25}, false);
    pChild->XMoveOrResizeInMouseEvent(kActionMove, SRealPoint{0.5, 0.25}, false);
    ExpectRect(pChild->GetXBounds(), GRealRect(2, 1.5, 3, 2.5));
    // The offset adds up over the moves: twice (0.5, 0.25) gives (1, 0.5).
    EXPECT_EQ(pChild->m_SubordinateOffset, (SRealPoint{1, 0.5}));
    // Each move redraws the old and new places and the parent, then the view's old place; the second
    // covers (1.5, 1.25) to (6, 5), in points.
    ASSERT_EQ(Page()->GetView()->m_vInvalidRects.size(), 4u);
    // Index 2 is the first rectangle of the second move. It joins the old place (1.5, 1.25, 2.5,
    // 2.25), the new one (2, 1.5, 3, 2.5) and the parent (4, 4, 6, 5). At 72 points to the unit,
    // 1.5 becomes 108 and 6 becomes 432.
    const SXSystemRect area = Page()->GetView()->m_vInvalidRects[2];
    EXPECT_EQ(area.x, 108);
    EXPECT_EQ(area.y, 90);
    EXPECT_EQ(area.x + area.width, 432);
    EXPECT_EQ(area.y + area.height, 360);
    // The grandchild redraws in full once for each move of its parent, though it was never moved
    // directly.
    EXPECT_EQ(pGrandchild->GetView()->m_nFullRedraws, 2);
}

TEST_F(GXPageElementMouseTest, RepositionNormalisesAndWidensToTheMinimumAboutTheCentre)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    pObject->m_MinimumSize = {4, 1};
    // The corners come in swapped and are put in order as (1, 1, 3, 3). The width of 2 is under
    // the minimum of 4, so it spreads evenly about the centre x = 2 to run from 0 to 4; the height
    // of 2 already exceeds its minimum of 1.
    pObject->Reposition(GRealRect(3, 3, 1, 1), true);
    ExpectRect(pObject->GetXBounds(), GRealRect(0, 1, 4, 3));
    // With false the corners are still put in order, but the minimum size is not applied and the
    // width stays 2.
    pObject->Reposition(GRealRect(3, 3, 1, 1), false);
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 3, 3));
}
