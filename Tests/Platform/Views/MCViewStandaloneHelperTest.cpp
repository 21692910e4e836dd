/*
 * Checks a helper that polls the pointer and hands its moves to one view's element while the
 * dialog holding that view is the topmost. Whether it is topmost is told by the application's
 * dialog count, which the helper compares with the count it noted when it was made. PointerHost
 * supplies the pointer and counts the arrow cursors, and FollowingObject keeps the moves that
 * arrive. The first test calls poll directly; the second lets the run loop and then a virtual
 * clock fire it.
 */
#include "Platform/Views/MCViewStandaloneHelper.h"
#include "Pages/PageTestSupport.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/MCView.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An element that keeps the moves its view hands it.
class FollowingObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    void XMouseEvent(const SXMouseState& state) override { m_vStates.push_back(state); }
    std::vector<SXMouseState> m_vStates;
};

// The pointer where the test puts it.
class PointerHost : public GXPageHolder
{
public:
    // Both points are the same, so a test gives one position in the page's points and need not
    // care about a window's place on the screen.
    bool PointerLocation(SRealPoint* pInRoot, SRealPoint* pOnScreen) const override
    {
        *pInRoot = m_Pointer;
        *pOnScreen = m_Pointer;
        return true;
    }
    void SetArrowCursor() override { ++m_nArrowCursors; }
    SRealPoint m_Pointer;
    int m_nArrowCursors = 0;
};

class MCViewStandaloneHelperTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        m_Host.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Host.swapInPage(Page()->GetView());
        m_pObject = new FollowingObject(Page());
        Page()->InsertObject(m_pObject, 0, false);
        m_pObject->OS_XInitializeOSUIObject(Page());
        m_pObject->SetXBounds(Rect(72, 72, 216, 144));
        m_pView = dynamic_cast<MCView*>(m_pObject->GetView());
    }
    void TearDown() override
    {
        // The count belongs to the application and not to the fixture, so it goes back to 0; left
        // standing it would look like an open dialog to later tests.
        TallyscopeAppController::appController().setDialogCount(0);
        m_Host.RemovePage(Page()->GetView());
        PageFixture<RecordingPage>::TearDown();
    }
    static void SetDialogs(uint64_t nCount)
    {
        TallyscopeAppController::appController().setDialogCount(nCount);
    }

    PointerHost m_Host;
    FollowingObject* m_pObject = nullptr;
    MCView* m_pView = nullptr;
};
} // namespace

TEST_F(MCViewStandaloneHelperTest, MovesInsideTheViewReachItsElementOnlyWhileItsOwnDialogIsOnTop)
{
    ASSERT_NE(m_pView, nullptr);
    SetDialogs(1); // the dialog the graph's dialog is opened from
    // The count is taken at construction, so the order matters: with one dialog open, the helper's
    // own will be the second, and it acts while the count is 2.
    MCViewStandaloneHelper helper(m_pView);
    EXPECT_EQ(helper.view(), m_pView);
    EXPECT_EQ(helper.startingDlgCount(), 2u);
    // The rows run on one helper, so the totals add up and each row starts from the point the row
    // before left. (108, 90) less the view's corner (72, 72) gives (36, 18). With one or three
    // dialogs the poll does nothing and the last point stays. Outside, (10, 10) is recorded as
    // (-62, -62) and sets the arrow, but the element gets no move.
    const struct
    {
        const char* m_pName;
        uint64_t m_nDialogs;
        SRealPoint m_Pointer; // in the page's points; the view starts at (72, 72)
        size_t m_nStates;     // the element's moves so far
        int m_nArrows;        // arrow cursors so far
        SRealPoint m_Last;    // in the view's points
    } cases[] = {
        {"before the dialog's run", 1, {108, 90}, 0, 0, {-1, -1}},
        {"inside", 2, {108, 90}, 1, 0, {36, 18}},
        {"the same point", 2, {108, 90}, 1, 0, {36, 18}},
        {"an alert over the dialog", 3, {110, 92}, 1, 0, {36, 18}},
        {"outside", 2, {10, 10}, 1, 1, {-62, -62}},
        {"inside again", 2, {73, 73}, 2, 1, {1, 1}},
    };
    for (const auto& c : cases)
    {
        SetDialogs(c.m_nDialogs);
        m_Host.m_Pointer = c.m_Pointer;
        helper.poll();
        EXPECT_EQ(m_pObject->m_vStates.size(), c.m_nStates) << c.m_pName;
        EXPECT_EQ(m_Host.m_nArrowCursors, c.m_nArrows) << c.m_pName;
        EXPECT_EQ(helper.lastViewPoint(), c.m_Last) << c.m_pName;
    }
    const SXMouseState& move = m_pObject->m_vStates.front();
    EXPECT_EQ(move.m_nButton, 0);
    EXPECT_EQ(move.m_nClickCount, 0);
    EXPECT_FALSE(move.m_bButtonDown || move.m_bShift || move.m_bControl || move.m_bOption || move.m_bCommand);
    // The first move came from (36, 18) in the view's points, which is 0.5 and 0.25 inch in the
    // element.
    EXPECT_DOUBLE_EQ(move.m_Point.x, 0.5);
    EXPECT_DOUBLE_EQ(move.m_Point.y, 0.25);
    EXPECT_EQ(move.m_SystemPoint, (SRealPoint{-1, -1}));
    EXPECT_EQ(move.m_pResponder, m_pObject);

    // Another view holding the mouse keeps the moves from the element.
    auto* pOther = new FollowingObject(Page());
    Page()->InsertObject(pOther, 0, false);
    pOther->OS_XInitializeOSUIObject(Page());
    pOther->SetXBounds(Rect(300, 300, 350, 350));
    MCView::setExclusiveMouseHandlingForView(dynamic_cast<MCView*>(pOther->GetView()));
    // The point is new, lies inside the view, and two dialogs are still counted, so only the other
    // view's hold on the mouse can keep the total at 2.
    m_Host.m_Pointer = SRealPoint{100, 100};
    helper.poll();
    // The holder of the mouse is shared by all views, so it is released before its view goes.
    MCView::setExclusiveMouseHandlingForView(nullptr);
    EXPECT_EQ(m_pObject->m_vStates.size(), 2u);
}

TEST_F(MCViewStandaloneHelperTest, ThePollRunsInsideAModalRunAndEndsWithStop)
{
    MCViewStandaloneHelper helper(m_pView);
    // The helper was made with no dialog open, so a count of 1 means that its own dialog is on
    // top.
    SetDialogs(1);
    m_Host.m_Pointer = SRealPoint{100, 100};
    EXPECT_TRUE(GRunLoop::Main().RunUntil([this] { return !m_pObject->m_vStates.empty(); }, 30000,
                                          ERunLoopMode::kModal))
        << "the poll fires in the dialog's modal run";

    StVirtualClock clock;
    helper.stop();
    const size_t nSeen = m_pObject->m_vStates.size();
    // The pointer moves after the stop, so a poll that still ran would add a move. After the
    // restart the same new point counts once, however often the poll fires during the advance.
    m_Host.m_Pointer = SRealPoint{120, 100};
    clock.AdvanceBy(300);
    EXPECT_EQ(m_pObject->m_vStates.size(), nSeen) << "stopped";
    helper.start();
    clock.AdvanceBy(30);
    EXPECT_EQ(m_pObject->m_vStates.size(), nSeen + 1) << "started again";
}
