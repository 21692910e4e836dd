/*
 * Follows a drag over a page element: the page view passes each move to the element under the
 * point, the element picks one of its drop areas and remembers its key, and a drop is then carried
 * out in an area. The target used here has two overlapping areas and records the drops it
 * receives. Page points and area rectangles differ by the element's origin at (1, 1), so a drag at
 * (1.25, 1.25) is at (0.25, 0.25) in the element.
 */
#include "Pages/GDragInfo.h"

#include "App/GApplicationBrain.h"
#include "PageTestSupport.h"
#include "Platform/Views/GXPageView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// An element with two drop areas that overlap, whose answers the test chooses.
class DropTarget : public TestPageObject
{
public:
    explicit DropTarget(GStdObject* pParent) : TestPageObject(pParent)
    {
        // The narrow area lies wholly inside the wide one, and the smaller priority number wins
        // where both apply. The wide area's key sorts first, so picking by key order instead of
        // priority would give the wrong area and fail the tests.
        GXElementArea wide;
        wide.m_Rect = GRealRect(0, 0, 2, 1);
        wide.m_nPriority = 3;
        wide.m_nDropOperation = kDragOperationCopy;
        wide.m_vDropDataTypes = {kDataTypeDataObjects, kDataTypeText};
        m_ElementAreas[L"A_Wide"] = wide;
        GXElementArea narrow;
        narrow.m_Rect = GRealRect(0, 0, 0.5, 0.5);
        narrow.m_nPriority = 1;
        narrow.m_nDropOperation = kDragOperationLink;
        // Text is in both lists, so the merged list of supported types has to drop a duplicate.
        narrow.m_vDropDataTypes = {kDataTypeText, EDataType(5)};
        m_ElementAreas[L"B_Narrow"] = narrow;
    }
    bool XDragOperationAllowedInArea(GDragInfo&, const cppstring&, const SXMouseState&) override
    {
        return m_bAllowed;
    }
    bool XDragPerformDropInArea(GDragInfo& drag, const cppstring& sKey) override
    {
        // The key is recorded before the result is known, so m_vDrops counts attempts, including
        // any that return false.
        m_vDrops.push_back(sKey);
        return drag.GetObjectIDs() != nullptr;
    }
    bool m_bAllowed = true;
    std::vector<cppstring> m_vDrops;
};

class GXPageElementDragTest : public PageTest
{
protected:
    // The object joins the page and is initialised before it gets its bounds. These are 2 x 1, the
    // size of the wide area, so every place in the element starts out with a drop area.
    DropTarget* Target()
    {
        auto* pTarget = new DropTarget(Page());
        Page()->InsertObject(pTarget, 0, false);
        pTarget->OS_XInitializeOSUIObject(Page());
        pTarget->SetXBounds(GRealRect(1, 1, 3, 2));
        return pTarget;
    }
    // The drag carries both object IDs and text, so each area finds a type it takes and only place
    // and operation decide. DropTarget merely asks whether IDs are present, so 7 and 8 need not
    // name objects.
    static std::unique_ptr<GDragInfo> Drag(std::vector<EDragSourceOperation> vOperations)
    {
        auto pDrag = std::make_unique<GDragInfo>();
        pDrag->m_vOperations = std::move(vOperations);
        pDrag->SetObjectIDs({7, 8});
        pDrag->SetText(L"text");
        return pDrag;
    }
};
} // namespace

TEST_F(GXPageElementDragTest, TheAreaOfSmallestPriorityUnderTheDragIsTheDropAreaAndIsFramed)
{
    DropTarget* pTarget = Target();
    auto pDrag = Drag({kDragOperationCopy, kDragOperationLink});
    EXPECT_EQ(GXPageView::DragMoved(Page(), SRealPoint{1.25, 1.25}, *pDrag), kDragOperationLink);
    EXPECT_EQ(pTarget->m_sCurrentDropArea, L"B_Narrow");
    // At (1.5, 0.5) in the element only the wide area remains; the area is chosen afresh on each
    // move.
    EXPECT_EQ(GXPageView::DragMoved(Page(), SRealPoint{2.5, 1.5}, *pDrag), kDragOperationCopy);
    EXPECT_EQ(pTarget->m_sCurrentDropArea, L"A_Wide");

    auto pRecording = GXDrawingTarget::MakeRecording(100, 100);
    // Draws for the area the last move left current, so it has to follow a DragMoved.
    pTarget->XDrawDropHighlight(pRecording->GetContext());
    const auto& primitives = pRecording->GetRecorder()->GetPrimitives();
    ASSERT_EQ(primitives.size(), 1u);
    EXPECT_EQ(primitives[0].m_eKind, EXRecordedKind::kRectangle);
    EXPECT_EQ(primitives[0].m_LineColor, GXColor::gDarkSelectColor);
    EXPECT_EQ(pTarget->XGetSupportedDragDataTypes(),
              (std::vector<EDataType>{kDataTypeDataObjects, kDataTypeText, EDataType(5)}));
}

TEST_F(GXPageElementDragTest, AnOperationTheDragDoesNotAllowClearsTheHighlight)
{
    DropTarget* pTarget = Target();
    auto pDrag = Drag({kDragOperationCopy});
    EXPECT_EQ(GXPageView::DragMoved(Page(), SRealPoint{2.5, 1.5}, *pDrag), kDragOperationCopy);
    // The wide area also lies under this point and would allow a copy, but it does not step in:
    // the narrow one wins by priority, and its link is not among the drag's operations.
    EXPECT_EQ(GXPageView::DragMoved(Page(), SRealPoint{1.25, 1.25}, *pDrag), kDragOperationNone);
    EXPECT_TRUE(pTarget->m_sCurrentDropArea.empty());
    // Refused by the element: the highlight shows, the operation is none.
    pTarget->m_bAllowed = false;
    EXPECT_EQ(GXPageView::DragMoved(Page(), SRealPoint{2.5, 1.5}, *pDrag), kDragOperationNone);
    EXPECT_EQ(pTarget->m_sCurrentDropArea, L"A_Wide");
}

TEST_F(GXPageElementDragTest, TheElementRedisplaysOncePerChangeOfArea)
{
    DropTarget* pTarget = Target();
    auto pDrag = Drag({kDragOperationCopy, kDragOperationLink});
    GXPageView::DragMoved(Page(), SRealPoint{2.5, 1.5}, *pDrag);
    // Counted after the first move, which has already entered the wide area, so only later changes
    // of area show.
    const int32_t nRedraws = pTarget->GetView()->m_nFullRedraws;
    GXPageView::DragMoved(Page(), SRealPoint{2.6, 1.6}, *pDrag);
    GXPageView::DragMoved(Page(), SRealPoint{2.7, 1.7}, *pDrag);
    EXPECT_EQ(pTarget->GetView()->m_nFullRedraws, nRedraws);
    // Leaving one area for another costs a single redraw, not one for each.
    GXPageView::DragMoved(Page(), SRealPoint{1.25, 1.25}, *pDrag);
    EXPECT_EQ(pTarget->GetView()->m_nFullRedraws, nRedraws + 1);
}

TEST_F(GXPageElementDragTest, ADropIsPerformedInItsAreaAndAPlaceWithoutOneIsRefused)
{
    DropTarget* pTarget = Target();
    pTarget->m_ElementAreas[L"B_Narrow"].m_Rect = GRealRect(0, 0, 0.5, 0.5);
    auto pDrag = Drag({kDragOperationCopy, kDragOperationLink});
    GXPageView::DragMoved(Page(), SRealPoint{1.25, 1.25}, *pDrag);
    EXPECT_EQ(GXPageView::Drop(Page(), SRealPoint{1.25, 1.25}, *pDrag), 1);
    EXPECT_EQ(pTarget->m_vDrops, std::vector<cppstring>{L"B_Narrow"});
    EXPECT_TRUE(pTarget->m_sCurrentDropArea.empty());

    // The areas changed under the drag: no area takes the drop there any more.
    GXPageView::DragMoved(Page(), SRealPoint{2.5, 1.5}, *pDrag);
    // The remembered key is still A_Wide from the move above, so the refusal shows that accepting
    // a drop looks at the areas again.
    pTarget->m_ElementAreas[L"A_Wide"].m_nDropOperation = kDragOperationNone;
    SXMouseState state;
    // XAcceptDrop takes a point in the element's coordinates: this is the page point (2.5, 1.5)
    // less the origin (1, 1), outside the narrow area.
    state.m_Point = SRealPoint{1.5, 0.5};
    EXPECT_FALSE(pTarget->XAcceptDrop(state, *pDrag));
    EXPECT_TRUE(pTarget->m_sCurrentDropArea.empty());
    // The one entry is the earlier drop; the refused one never reached XDragPerformDropInArea.
    EXPECT_EQ(pTarget->m_vDrops.size(), 1u);
}

TEST_F(GXPageElementDragTest, TheEndOfAnOwnDragDropsItsDescription)
{
    DropTarget* pTarget = Target();
    pTarget->m_pOwnDrag = Drag({kDragOperationCopy});
    pTarget->m_vLocalDragOperations = {kDragOperationCopy, kDragOperationMove};
    // Passing true yields the list assigned just above; false asks for another, which nothing here
    // has filled.
    EXPECT_EQ(pTarget->XGetCurrentDragSourceOperations(true), pTarget->m_vLocalDragOperations);
    EXPECT_TRUE(pTarget->XGetCurrentDragSourceOperations(false).empty());
    // The cursor is set beforehand so that the arrow found later is the work of XCleanupAfterDrag.
    GApplicationBrain::OSSetCursorType(ECursorType(5));
    // The capture must start before the call that prints, and GetCapturedStdout ends it.
    testing::internal::CaptureStdout();
    pTarget->XCleanupAfterDrag(kDragOperationCopy);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cleaning up\n");
    EXPECT_EQ(pTarget->m_pOwnDrag, nullptr);
    EXPECT_EQ(GApplicationBrain::s_eCursorType, kCursorArrow);
    EXPECT_TRUE(pTarget->IsStateChanged());
}
