/*
 * Exercises how a page element lays out its areas, draws, caches its image, follows a parent and
 * converts coordinates. Tests put TestPageObject instances on the 8 x 6 page of the fixture,
 * change their bounds or public fields, then read back rectangles, draw counts, pixels or recorded
 * primitives. Bounds are in page units and views and images in points, at 72 points to the unit,
 * so many expected numbers are a product of the two. Areas get rectangles from ResizeElementAreas,
 * so tests of geometry and hit testing call it before they look. Parameterized fixtures carry the
 * tables of cases.
 */
#include "Pages/GXPageElement.h"

#include "PageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>

namespace
{
// Derives from PageObjectTest, so every test starts with a fresh, empty page and reaches it
// through Page() and AddObject().
class GXPageElementTest : public PageObjectTest
{
protected:
    // The rectangles the recording saw, by their line colour.
    static int CountRectangles(const GXDrawingRecorder& recorder, EColor eLine)
    {
        // Only the line colour and the kind are compared; fill colour and position play no part,
        // so a test has to choose colours that tell its rectangles apart.
        const SColor line = GXColor::GetStandardColor(eLine);
        return static_cast<int>(
            std::count_if(recorder.GetPrimitives().begin(), recorder.GetPrimitives().end(),
                          [&](const SXRecordedPrimitive& p)
                          { return p.m_eKind == EXRecordedKind::kRectangle && p.m_LineColor == line; }));
    }
};

// One row of the expected area map. The smaller the priority, the sooner an area is chosen when
// several lie under the pointer.
struct SStandardAreaCase
{
    const wchar_t* m_pKey;
    int32_t m_nPriority;
    int32_t m_nCursorType;
    EActionToTake m_eAction;
};

// The handles at 0 beat the move area at 4, which beats the background at 6. A press on a corner
// therefore resizes although the move area covers the whole element. The table must list each
// standard area once, because its length is compared with the size of the map.
constexpr SStandardAreaCase kStandardAreas[] = {
    {kGXE_ResizeTopLeft, 0, 1, kActionResizeTopLeft},
    {kGXE_ResizeTop, 0, 11, kActionResizeTop},
    {kGXE_ResizeTopRight, 0, 2, kActionResizeTopRight},
    {kGXE_ResizeRight, 0, 6, kActionResizeRight},
    {kGXE_ResizeBottomRight, 0, 4, kActionResizeBottomRight},
    {kGXE_ResizeBottom, 0, 12, kActionResizeBottom},
    {kGXE_ResizeBottomLeft, 0, 3, kActionResizeBottomLeft},
    {kGXE_ResizeLeft, 0, 5, kActionResizeLeft},
    {kGXE_Move, 4, 16, kActionMove},
    {kGXE_Background, 6, 0, kActionNone},
};
} // namespace

TEST_F(GXPageElementTest, StandardAreasCarryTheirPrioritiesCursorsAndActions)
{
    // No layout is needed here: the constructor of TestPageObject calls InitializeElementAreas,
    // which fills in everything this test reads.
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    const GXPageElement::AreaMap areas = pObject->GetElementAreaMap();
    // Equal sizes, together with the lookup of each key below, prove that the map holds no area
    // beyond the table.
    ASSERT_EQ(areas.size(), std::size(kStandardAreas));
    for (const SStandardAreaCase& expected : kStandardAreas)
    {
        SCOPED_TRACE(testing::Message() << expected.m_pKey);
        // at() throws for an absent key, so a missing area fails the test instead of being
        // compared as a default one.
        const GXElementArea& area = areas.at(expected.m_pKey);
        EXPECT_EQ(area.m_nPriority, expected.m_nPriority);
        EXPECT_EQ(area.m_eCursorType, expected.m_nCursorType);
        EXPECT_EQ(area.m_eAction, expected.m_eAction);
        EXPECT_TRUE(area.m_bMultipleClicks);
        EXPECT_EQ(area.m_nDropOperation, 0);
    }
}

TEST_F(GXPageElementTest, ResizableElementLaysOutHandlesInteriorAndMoveArea)
{
    // The element is 2 x 1 units, and its areas are expected in its own coordinates, with (0, 0)
    // at its top left corner.
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    pObject->ResizeElementAreas(nullptr);
    // Handles are squares of 0.12. The top one is centred on half the width: 1 - 0.06 = 0.94 to 1
    // + 0.06 = 1.06. The bottom right one begins at 2 - 0.12 = 1.88 and 1 - 0.12 = 0.88.
    ExpectRect(pObject->m_ElementAreas[kGXE_ResizeTop].m_Rect, GRealRect(0.94, 0, 1.06, 0.12));
    ExpectRect(pObject->m_ElementAreas[kGXE_ResizeBottomRight].m_Rect, GRealRect(1.88, 0.88, 2, 1));
    ExpectRect(pObject->m_ElementAreas[kGXE_ResizeLeft].m_Rect, GRealRect(0, 0.44, 0.12, 0.56));
    // The interior is inset by half a handle, 0.06, on every side, whereas the move area takes the
    // full bounds.
    ExpectRect(pObject->GetXInteriorBounds(), GRealRect(0.06, 0.06, 1.94, 0.94));
    ExpectRect(pObject->m_ElementAreas[kGXE_Move].m_Rect, GRealRect(0, 0, 2, 1));
    // The view tracks the same areas, in points.
    const SXSystemRect tracked = pObject->GetView()->m_TrackingAreas.at(kGXE_Move);
    // 2 units x 72 = 144 points wide and 1 x 72 = 72 high.
    EXPECT_EQ(tracked.width, 144);
    EXPECT_EQ(tracked.height, 72);
}

TEST_F(GXPageElementTest, NonResizableElementHasNoUsableHandlesAndDrawsNone)
{
    TestPageObject* pResizable = AddObject(GRealRect(1, 1, 3, 2));
    TestPageObject* pFixed = AddObject(GRealRect(1, 1, 3, 2));
    // IsResizable() answers with this field, so it has to change before the areas are laid out
    // below.
    pFixed->m_bResizable = false;
    for (TestPageObject* pObject : {pResizable, pFixed})
        pObject->ResizeElementAreas(nullptr);
    for (const wchar_t* pKey : {kGXE_ResizeTopLeft, kGXE_ResizeTop, kGXE_ResizeRight, kGXE_ResizeBottomLeft})
    {
        // The handles stay in the map but lose both action and extent, so neither a hit test nor a
        // drag can use them.
        EXPECT_EQ(pFixed->m_ElementAreas[pKey].m_eAction, kActionNone);
        EXPECT_TRUE(pFixed->m_ElementAreas[pKey].m_Rect.IsEmpty());
    }
    // Without handles there is no inset, and the interior equals the full 2 x 1 bounds.
    ExpectRect(pFixed->GetXInteriorBounds(), GRealRect(0, 0, 2, 1));

    auto countHandles = [](TestPageObject* pObject)
    {
        // A new recording per call keeps the counts of one drawing out of the next.
        auto pTarget = GXDrawingTarget::MakeRecording(200, 100);
        pObject->XDrawBounds(pTarget->GetContext());
        // Four gray bands around the interior, then one graphite-framed square per usable handle.
        EXPECT_EQ(CountRectangles(*pTarget->GetRecorder(), kColorGray), 4);
        return CountRectangles(*pTarget->GetRecorder(), kColorGraphite);
    };
    EXPECT_EQ(countHandles(pResizable), 8);
    EXPECT_EQ(countHandles(pFixed), 0);
    // Locking acts at drawing time: the areas are not laid out again, yet all eight squares vanish
    // while the gray bands, checked inside the lambda, remain.
    pResizable->m_bLocked = true;
    EXPECT_EQ(countHandles(pResizable), 0);
}

struct SConstrainCase
{
    GRealRect m_Start;
    GRealRect m_Expected;
};

class GXPageElementConstrainTest : public GXPageElementTest,
                                   public testing::WithParamInterface<SConstrainCase>
{
};

// Each case keeps its width and height. Bounds from 7 to 9 overshoot the right edge at 8 by 1 and
// shift to 6 to 8. The oversized case, -1 to 9, also shifts by 1 to end at 8, which pushes its
// left edge out to -2.
TEST_P(GXPageElementConstrainTest, MovesOntoThePageWithoutResizing)
{
    TestPageObject* pObject = AddObject(GetParam().m_Start);
    pObject->ConstrainToPage();
    ExpectRect(pObject->GetXBounds(), GetParam().m_Expected);
}

// The page is (0, 0, 8, 6).
INSTANTIATE_TEST_SUITE_P(Cases, GXPageElementConstrainTest,
                         testing::Values(SConstrainCase{{-0.5, 1, 1.5, 2}, {0, 1, 2, 2}},
                                         SConstrainCase{{7, 1, 9, 2}, {6, 1, 8, 2}},
                                         SConstrainCase{{1, -1, 3, 0.5}, {1, 0, 3, 1.5}},
                                         SConstrainCase{{1, 5.5, 3, 7}, {1, 4.5, 3, 6}},
                                         // Wider and higher than the page: right and bottom edges win.
                                         SConstrainCase{{-1, -1, 9, 7}, {-2, -2, 8, 6}},
                                         SConstrainCase{{1, 1, 3, 2}, {1, 1, 3, 2}}));

struct SRedrawCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* m_pName;
    GRealRect m_NewBounds;
    bool m_bTransparent;
    // Used twice: as the expected state flag after the change of bounds, and to choose between one
    // and two renderings in total.
    bool m_bRendersAgain;
};

class GXPageElementCacheTest : public GXPageElementTest, public testing::WithParamInterface<SRedrawCase>
{
};

TEST_P(GXPageElementCacheTest, RendersAgainOnlyAfterAChangeOfSizeInWholePointsOrWhenTransparent)
{
    const SRedrawCase& c = GetParam();
    // The start is 1 x 1 unit, 72 x 72 points. A width of 1.001 units is 72.072 points and still
    // counts as 72, while 1.5 units is 108 and needs a new image.
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    pObject->SetBackgroundTransparent(c.m_bTransparent);
    auto pTarget = GXDrawingTarget::MakeImage(100, 100);
    pObject->XDraw(pTarget->GetContext());
    // The first draw renders once and clears the changed flag; without this baseline the checks
    // after the second draw would prove nothing.
    ASSERT_EQ(pObject->m_nDrawSelf, 1);
    ASSERT_FALSE(pObject->IsStateChanged());

    pObject->SetXBounds(c.m_NewBounds);
    EXPECT_EQ(pObject->IsStateChanged(), c.m_bRendersAgain);
    pObject->XDraw(pTarget->GetContext());
    EXPECT_EQ(pObject->m_nDrawSelf, c.m_bRendersAgain ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GXPageElementCacheTest,
    testing::Values(SRedrawCase{"moved", {3, 3, 4, 4}, false, false},
                    // 0.001 page units is far below half a point: the size in points is the same.
                    SRedrawCase{"sameSizeInPoints", {1, 1, 2.001, 2}, false, false},
                    SRedrawCase{"wider", {1, 1, 2.5, 2}, false, true},
                    SRedrawCase{"transparentMoved", {3, 3, 4, 4}, true, true}),
    [](const testing::TestParamInfo<SRedrawCase>& info) { return info.param.m_pName; });

// A plain TEST_F on a parameterized fixture has no parameter, so GetParam() must not be called in
// its body.
TEST_F(GXPageElementCacheTest, DrawsFromItsImageAndAPartialRedrawCopiesOnlyTheAreaWithAMargin)
{
    // 100 / 72 units make exactly 100 points, so the element covers the 100 x 100 image and
    // coordinates match pixel for pixel.
    TestPageObject* pObject = AddObject(GRealRect(0, 0, 100.0 / 72, 100.0 / 72));
    // Without the fill XDrawSelf only counts, and the pixels below could not show what was copied.
    pObject->m_bFill = true;
    auto pTarget = GXDrawingTarget::MakeImage(100, 100);
    pObject->XDraw(pTarget->GetContext());
    ASSERT_NE(pObject->GetOffscreenBitmap(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(pObject->GetOffscreenBitmap()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(pObject->GetOffscreenBitmap()), 100);
    EXPECT_EQ(pTarget->GetPixel(50, 50), OpaquePixel(pObject->m_FillColor));

    // A partial redraw of 20 x 20 points at (10, 10) copies 24 x 24 points at (8, 8) from the image.
    auto pPartial = GXDrawingTarget::MakeImage(100, 100);
    pPartial->GetContext()->m_UpdateRect = Rect(10, 10, 30, 30);
    pObject->XDraw(pPartial->GetContext());
    // The count stays at 1: the second target got its pixels from the stored image, not from a new
    // rendering.
    EXPECT_EQ(pObject->m_nDrawSelf, 1);
    // The margin is 2 points a side, so columns and rows 8 to 31 are painted; 7 and 32 are the
    // first ones outside and stay at zero.
    EXPECT_EQ(pPartial->GetPixel(8, 8), OpaquePixel(pObject->m_FillColor));
    EXPECT_EQ(pPartial->GetPixel(31, 31), OpaquePixel(pObject->m_FillColor));
    EXPECT_EQ(pPartial->GetPixel(7, 7), 0u);
    EXPECT_EQ(pPartial->GetPixel(32, 20), 0u);
}

TEST_F(GXPageElementCacheTest, ElementBelowOnePointIsDrawnDirectlyOncePerDraw)
{
    // The height is 0.005 units, or 0.36 points, too little for an image. Each draw therefore
    // renders directly, and two draws count two.
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 1.005));
    auto pTarget = GXDrawingTarget::MakeImage(100, 100);
    pObject->XDraw(pTarget->GetContext());
    pObject->XDraw(pTarget->GetContext());
    EXPECT_EQ(pObject->m_nDrawSelf, 2);
    EXPECT_EQ(pObject->GetOffscreenBitmap(), nullptr);
}

TEST_F(GXPageElementTest, SelectedObjectShowsItsFrameOnScreenButNotInPrint)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    pObject->SetSelected(true);
    for (int32_t nPrinting : {0, 1})
    {
        auto pTarget = GXDrawingTarget::MakeRecording(200, 100);
        pTarget->GetContext()->m_nPrinting = nPrinting;
        pObject->XDraw(pTarget->GetContext());
        // The four gray rectangles are the bands of the selection frame; the streamed value tells
        // which pass failed.
        EXPECT_EQ(CountRectangles(*pTarget->GetRecorder(), kColorGray), nPrinting == 0 ? 4 : 0) << nPrinting;
    }
}

TEST_F(GXPageElementTest, SubordinateFollowsItsParentByItsOffsetAndExtents)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 2, 3, 3));
    TestPageObject* pChild = AddObject(GRealRect(0, 0, 1, 1));
    pParent->AddSubordinateObject(pChild);
    pChild->m_SubordinateOffset = SRealPoint{0.25, 0.5};
    // Makes XComputeNewExtents answer m_Extents instead of the base class's result.
    pChild->m_bOwnExtents = true;
    pChild->m_Extents = {1.0, 0.5};
    pChild->SetXBoundsForSubordinate(nullptr);
    // Parent corner (1, 2) plus offset (0.25, 0.5) gives (1.25, 2.5); adding the extents (1, 0.5)
    // gives (2.25, 3). The child's earlier bounds have no influence.
    ExpectRect(pChild->GetXBounds(), GRealRect(1.25, 2.5, 2.25, 3.0));
    // A redraw of the whole page is queued for when the messages are delivered.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kInvalidateCurrentPage));
    // Read before delivery, so the increase can only come from the pending messages.
    const int32_t nBefore = Page()->GetView()->m_nFullRedraws;
    GMessenger::DeliverAllPendingMessages();
    EXPECT_GT(Page()->GetView()->m_nFullRedraws, nBefore);
}

TEST_F(GXPageElementTest, ParentDrawsTheDataOfItsSubordinatesOverItsImage)
{
    TestPageObject* pParent = AddObject(GRealRect(1, 1, 3, 2));
    TestPageObject* pChild = AddObject(GRealRect(1, 1, 2, 2));
    pParent->AddSubordinateObject(pChild);
    auto pTarget = GXDrawingTarget::MakeImage(200, 100);
    pParent->XDraw(pTarget->GetContext());
    // Drawing the parent alone reaches the child, since the test never draws the child itself.
    EXPECT_EQ(pChild->m_nSubordinateDraws, 1);
}

struct SKeyCase
{
    SRealPoint m_Point;
    const wchar_t* m_pKey;
};

class GXPageElementKeyTest : public GXPageElementTest, public testing::WithParamInterface<SKeyCase>
{
};

TEST_P(GXPageElementKeyTest, TheAreaOfSmallestPriorityUnderThePointWins)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    pObject->ResizeElementAreas(nullptr);
    // Two areas of equal priority overlapping at (1.5, 0.5); the first key in wide-string order wins.
    for (const wchar_t* pKey : {L"B", L"A"})
    {
        GXElementArea area;
        // 1 lies between the handles at 0 and the move area at 4, so these areas win over the move
        // area.
        area.m_nPriority = 1;
        area.m_Rect = GRealRect(1.2, 0.3, 1.7, 0.7);
        pObject->m_ElementAreas[pKey] = area;
    }
    GXElementArea low;
    low.m_nPriority = 6;
    low.m_Rect = GRealRect(0.3, 0.3, 0.6, 0.6);
    pObject->m_ElementAreas[L"Low"] = low;
    // A point outside every area, such as (5, 5) on this 2 x 1 element, yields the background key
    // instead of an empty result.
    EXPECT_EQ(pObject->XGetHighestElementAreaKeyAtPoint(GetParam().m_Point), GetParam().m_pKey);
}

INSTANTIATE_TEST_SUITE_P(Cases, GXPageElementKeyTest,
                         testing::Values(SKeyCase{{0.8, 0.5}, kGXE_Move},
                                         SKeyCase{{0.05, 0.05}, kGXE_ResizeTopLeft},
                                         SKeyCase{{0, 0}, kGXE_ResizeTopLeft},
                                         SKeyCase{{1.0, 0.99}, kGXE_ResizeBottom}, SKeyCase{{1.5, 0.5}, L"A"},
                                         // Priority 6 never beats the move area.
                                         SKeyCase{{0.4, 0.4}, kGXE_Move}, SKeyCase{{5, 5}, kGXE_Background}));

TEST_F(GXPageElementTest, OpaqueRectanglesFollowSelectionAndTransparency)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    pObject->ResizeElementAreas(nullptr);
    // Starts with an unrelated rectangle to show that the call replaces the contents of the vector
    // instead of appending.
    std::vector<GRealRect> vRects{GRealRect(9, 9, 9, 9)};
    pObject->XGetOpaqueClippingRectangles(&vRects, false);
    ASSERT_EQ(vRects.size(), 1u);
    ExpectRect(vRects[0], pObject->GetXInteriorBounds());
    pObject->SetSelected(true);
    pObject->XGetOpaqueClippingRectangles(&vRects, false);
    // Selection widens the opaque area from the inset interior to the full bounds.
    ExpectRect(vRects.at(0), GRealRect(0, 0, 2, 1));
    pObject->SetBackgroundTransparent(true);
    pObject->XGetOpaqueClippingRectangles(&vRects, true);
    EXPECT_TRUE(vRects.empty());
}

TEST_F(GXPageElementTest, ViewStandsAtTheBoundsAndAMoveAsksForTwoRedraws)
{
    // Built by hand because AddObject makes the view before it sets the bounds; here the view must
    // be created from bounds that are already empty.
    auto* pObject = new TestPageObject(Page());
    Page()->InsertObject(pObject, 0, false);
    pObject->SetXBounds(GRealRect(0, 0, 0, 0));
    pObject->OS_XInitializeOSUIObject(Page());
    GXView* pView = pObject->GetView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetSuperview(), Page()->GetView());
    EXPECT_EQ(pView->GetFrame().x, 0);
    // Empty bounds still give a view of 10 x 10 points.
    EXPECT_EQ(pView->GetFrame().width, 10);
    EXPECT_EQ(pView->GetFrame().height, 10);

    pObject->SetXBounds(GRealRect(1, 1, 2, 1.5));
    // Both views are cleared so that only requests caused by the following move are counted.
    pView->ClearNeedsDisplay();
    Page()->GetView()->ClearNeedsDisplay();
    pObject->SetXBounds(GRealRect(2, 2, 3, 2.5));
    EXPECT_EQ(pView->GetFrame().x, 144);
    EXPECT_EQ(pView->GetFrame().y, 144);
    // The old area in the page view, and the whole view (SetXBounds asks for the view once more).
    ASSERT_EQ(Page()->GetView()->m_vInvalidRects.size(), 1u);
    // The old left edge, 1 unit, is 72 points, and the old width of 1 unit is 72 as well.
    EXPECT_EQ(Page()->GetView()->m_vInvalidRects[0].x, 72);
    EXPECT_EQ(Page()->GetView()->m_vInvalidRects[0].width, 72);
    EXPECT_EQ(pView->m_nFullRedraws, 2);

    EXPECT_EQ(pObject->OS_XGetContextualMenuPtr()->m_sDescription, cppstring());
    pObject->OS_XDestroyOSUIObject();
    EXPECT_TRUE(Page()->GetView()->GetSubviews().empty());
}

TEST_F(GXPageElementTest, CoordinatesConvertByTheTopLeftCornerAndTracePositions)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 2, 3, 4));
    // The corner (1, 2) is subtracted: (1.5, 3) becomes (0.5, 1). These values are exact in
    // binary, so equality needs no tolerance. The extra parentheses keep the macro from splitting
    // its argument at the comma inside the braces.
    EXPECT_EQ(pObject->XConvertPageToObjectPoint({1.5, 3}), (SRealPoint{0.5, 1}));
    EXPECT_EQ(pObject->XConvertObjectToPagePoint({0.5, 1}), (SRealPoint{1.5, 3}));
    ExpectRect(pObject->XConvertPageToObjectRect(GRealRect(1, 2, 2, 3)), GRealRect(0, 0, 1, 1));
    ExpectRect(pObject->XConvertObjectToPageRect(GRealRect(0, 0, 1, 1)), GRealRect(1, 2, 2, 3));

    pObject->m_SubordinateOffset = SRealPoint{0.25, 0.5};
    // Has to exist before the trace call, whose text it collects.
    StTraceCapture trace;
    pObject->TracePositionInfo(pObject);
    EXPECT_NE(trace.Text().find(L"TextAnn[" + std::to_wstring(pObject->GetID()) +
                                L"] Location:1,2 Offset:0.25,0.5"),
              cppstring::npos);
}
