/*
 * Checks a utility window at three levels: which platform operation a message or call ends in,
 * where a requested rectangle is placed, and how a real GTK window behaves. The first two use a
 * window that overrides the platform operations, records the calls and keeps its state in plain
 * fields. Placement is measured from the actual screen rectangle, so the cases do not depend on
 * one screen size. The last group builds a real window in SetUp, is skipped without a display, and
 * waits for moves because the window system carries them out later.
 */
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Platform/UI/GGtkWindow.h"
#include "Support/GtkTest.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records the platform operations the base asks for; visible and expanded as the test sets them.
class RecordingUtilityWindow : public GUtilityWindow
{
public:
    RecordingUtilityWindow() : GUtilityWindow(kStdObjectTypeNone, nullptr) {}
    // The answer comes from the field alone. OSShow and OSHide only record their names and do not
    // change it, so a test fixes the state once and sees the decision made from it.
    bool OSIsWindowVisible() override { return m_bVisible; }
    void OSShow() override { m_vCalls.push_back("OSShow"); }
    void OSHide() override { m_vCalls.push_back("OSHide"); }
    bool OSIsWindowExpanded() override { return m_bExpanded; }
    void OSMinimize() override { m_vCalls.push_back("OSMinimize"); }
    void OSExpand() override { m_vCalls.push_back("OSExpand"); }
    void OSUpdateControls() override { m_vCalls.push_back("OSUpdateControls"); }
    // Getter and setter share m_Position, so it serves both as the stored size a fixed-size window
    // keeps and as the place where the final rectangle can be read.
    GDeviceRect OSGetWindowPosition() override { return m_Position; }
    void OSSetWindowPosition(const GDeviceRect& rect) override { m_Position = rect; }

    bool m_bVisible = false;
    bool m_bExpanded = true;
    GDeviceRect m_Position{10, 20, 210, 120};
    std::vector<std::string> m_vCalls;
};

// One message, the state it arrives in and the operations expected of it. An empty list means the
// message must do nothing at all.
struct SMessageCase
{
    const char* m_pName;
    GMsg::EMessage m_eMessage;
    bool m_bVisible;
    bool m_bExpanded;
    std::vector<std::string> m_vCalls;
};

class GUtilityWindowMessageTest : public ::testing::TestWithParam<SMessageCase>
{
};

TEST_P(GUtilityWindowMessageTest, MessageReachesItsOperation)
{
    const SMessageCase& c = GetParam();
    RecordingUtilityWindow window;
    window.m_bVisible = c.m_bVisible;
    window.m_bExpanded = c.m_bExpanded;
    // The result is 0 in every case, also when the message leads to no operation.
    EXPECT_EQ(window.Message(c.m_eMessage, nullptr), 0);
    // The whole list is compared, so an extra or repeated operation fails as surely as a missing
    // one.
    EXPECT_EQ(window.m_vCalls, c.m_vCalls);
}

// Show, hide and their toggle are decided by visibility, while the expanded toggle is decided by
// m_bExpanded: an expanded window is minimised and a minimised one expanded. Show and hide each
// appear under both of their message names, once where they act and once where they have nothing
// to do.
INSTANTIATE_TEST_SUITE_P(
    Messages, GUtilityWindowMessageTest,
    ::testing::Values(
        SMessageCase{"ShowWhenHidden", GMsg::kShowUtilityWindow, false, true, {"OSShow"}},
        SMessageCase{"ShowWhenVisibleDoesNothing", GMsg::kShowWindow, true, true, {}},
        SMessageCase{"HideWhenVisible", GMsg::kHideWindow, true, true, {"OSHide"}},
        SMessageCase{"HideWhenHiddenDoesNothing", GMsg::kHideUtilityWindow, false, true, {}},
        SMessageCase{"ToggleShowsAHiddenWindow", GMsg::kToggleUtilityWindow, false, true, {"OSShow"}},
        SMessageCase{"ToggleHidesAVisibleWindow", GMsg::kToggleUtilityWindow, true, true, {"OSHide"}},
        SMessageCase{"Minimise", GMsg::kMinimizeUtilityWindow, true, true, {"OSMinimize"}},
        SMessageCase{"Expand", GMsg::kExpandUtilityWindow, true, true, {"OSExpand"}},
        SMessageCase{"ToggleExpandedMinimisesABaseWindow",
                     GMsg::kToggleUtilityWindowExpanded,
                     true,
                     true,
                     {"OSMinimize"}},
        SMessageCase{"ToggleExpandedExpandsAMinimisedOne",
                     GMsg::kToggleUtilityWindowExpanded,
                     true,
                     false,
                     {"OSExpand"}},
        SMessageCase{"UpdateControls", GMsg::kUpdateUtilityWindowControls, true, true, {"OSUpdateControls"}},
        SMessageCase{"OneSeventyFiveGoesToTheBase", GMsg::EMessage(175), false, true, {}},
        SMessageCase{"OneSeventySixGoesToTheBase", GMsg::EMessage(176), false, true, {}}),
    [](const ::testing::TestParamInfo<SMessageCase>& info) { return std::string(info.param.m_pName); });

// Unlike a show message, which does nothing on a visible window, this call asks for OSShow even
// though the window is already visible. The minimise has to come before the show.
TEST(GUtilityWindowTest, ShowMinimized_AlwaysShows)
{
    RecordingUtilityWindow window;
    window.m_bVisible = true;
    window.ShowWindowMinimized();
    EXPECT_EQ(window.m_vCalls, (std::vector<std::string>{"OSMinimize", "OSShow"}));
}

// Rectangles as offsets from the screen's bottom right corner.
struct SConstrainCase
{
    const char* m_pName;
    // When false, the window keeps its stored width and height and takes only the place from the
    // request.
    bool m_bResizable;
    GDeviceRect
        m_Asked; // left and top from the screen's left and top, right and bottom from its right/bottom
    GDeviceRect m_Given;
};

class GUtilityWindowConstrainTest : public TallyscopeTest,
                                    public ::testing::WithParamInterface<SConstrainCase>
{
};

// Adds each offset to the matching screen edge. On a screen of 0, 0, 1000, 800 the offsets {10,
// 30, -10, 20} give 10, 30, 990, 820, which is 20 past the bottom.
GDeviceRect OnScreen(const GDeviceRect& screen, const GDeviceRect& offsets)
{
    return GDeviceRect(screen.left + offsets.left, screen.top + offsets.top, screen.right + offsets.right,
                       screen.bottom + offsets.bottom);
}

TEST_P(GUtilityWindowConstrainTest, MovesOnlyPastTheBottomAndRightEdges)
{
    const SConstrainCase& c = GetParam();
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    RecordingUtilityWindow window;
    // The stored size is 300 by 200. The cases are all resizable, so the size must come from the
    // request and not from here.
    window.m_Position = GDeviceRect(0, 0, 300, 200);
    // Set before the rectangle, because SetWindowPosition depends on it.
    window.SetResize(c.m_bResizable);
    window.SetWindowPosition(OnScreen(screen, c.m_Asked));
    // A window past an edge is shifted as a whole, not cut: with {10, 30, -10, 20} both top and
    // bottom move up by 20, giving {10, 10, -10, 0} and the same height.
    const GDeviceRect expected = OnScreen(screen, c.m_Given);
    // The edges are compared one by one so that a failure tells which of them is wrong.
    EXPECT_EQ(window.m_Position.left, expected.left);
    EXPECT_EQ(window.m_Position.top, expected.top);
    EXPECT_EQ(window.m_Position.right, expected.right);
    EXPECT_EQ(window.m_Position.bottom, expected.bottom);
}

// Offsets: left/top from the screen's left/top corner, right/bottom from its right/bottom edges.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, GUtilityWindowConstrainTest,
    ::testing::Values(
        SConstrainCase{"InsideStays", true, {10, 10, -10, -10}, {10, 10, -10, -10}},
        SConstrainCase{"AboveAndLeftAreNotMoved", true, {-50, -40, -500, -500}, {-50, -40, -500, -500}},
        SConstrainCase{"OnTheBottomEdgeIsReassignedInPlace", true, {10, 10, -10, 0}, {10, 10, -10, 0}},
        SConstrainCase{"PastTheBottomMovesUp", true, {10, 30, -10, 20}, {10, 10, -10, 0}},
        SConstrainCase{"PastTheRightMovesLeft", true, {30, 10, 20, -10}, {10, 10, 0, -10}}),
    [](const ::testing::TestParamInfo<SConstrainCase>& info) { return std::string(info.param.m_pName); });

TEST_F(GUtilityWindowConstrainTest, FixedSize_KeepsTheStoredSize)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    RecordingUtilityWindow window;
    window.m_Position = GDeviceRect(0, 0, 300, 200);
    window.SetResize(false);
    // The request is 45 by 55 pixels, but the window stays 300 by 200 and only moves to the
    // requested corner. The check on the left edge needs a screen at least 305 pixels wide, or the
    // window would be shifted back.
    window.SetWindowPosition(GDeviceRect(screen.left + 5, screen.top + 5, screen.left + 50, screen.top + 60));
    EXPECT_EQ(window.m_Position.Width(), 300);
    EXPECT_EQ(window.m_Position.Height(), 200);
    EXPECT_EQ(window.m_Position.left, screen.left + 5);
}

// A damaged document's rectangle may span every integer: spans and places are worked out wide and the
// result is kept to the integers, the right way up.
TEST_F(GUtilityWindowConstrainTest, RectanglesAsWideAsTheIntegersStayWithinThemTheRightWayUp)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    RecordingUtilityWindow window;
    window.SetResize(true);
    // This width is 2^32 - 1, more than an int32_t holds. Shifting the right edge back to the
    // screen would push the left edge below INT32_MIN, so the left stays at INT32_MIN while the
    // right lands on the screen's edge.
    window.SetWindowPosition(GDeviceRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    EXPECT_EQ(window.m_Position, GDeviceRect(INT32_MIN, INT32_MIN, screen.right, screen.bottom));

    window.m_Position = GDeviceRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    window.SetResize(false);
    // The stored width is held to INT32_MAX. Placed at 100 it would end past the screen, so the
    // right edge is set to screen.right and the left follows: for a right edge of 1920 it is 1920
    // - 2147483647 = -2147481727.
    window.SetWindowPosition(GDeviceRect(100, 100, 200, 200));
    // The stored size is the widest span there is.
    EXPECT_EQ(window.m_Position,
              GDeviceRect(screen.right - INT32_MAX, screen.bottom - INT32_MAX, screen.right, screen.bottom));
}

TEST(GUtilityWindowTest, WithoutAWindow_IsNotVisibleAndOperationsOnlyTrace)
{
    // The class is used as it is, without the recording overrides and without a controller, so its
    // own platform operations have to cope with having no window.
    GUtilityWindow window(kStdObjectTypeNone, nullptr);
    const StTraceCapture traces;
    window.ShowWindow();
    window.ShowWindowMinimized();
    window.HideWindow();
    window.EnableWindow();
    window.DisableWindow();
    // Without a window the visibility is false, so the toggle takes the show branch and adds one
    // more trace.
    window.Message(GMsg::kToggleUtilityWindow, nullptr);
    EXPECT_FALSE(window.OSIsWindowVisible());
    EXPECT_EQ(window.GetWindowPosition().Width(), 0);
    // Both shows and the toggle's show, enable and disable; hiding an invisible window asks nothing.
    EXPECT_EQ(traces.Count(L"the utility window has no window"), 5u);
}

// Works on a real GTK window, made anew for each test and not yet shown when the test body starts.
class GUtilityWindowRealTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A skip in SetUp also keeps the test body from running, so no test uses m_pWindow while
        // it is still null.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(pWindow), 240, 160);
        m_pWindow = std::make_unique<GUtilityWindow>(kStdObjectTypeNone, nullptr);
        // The utility window reaches the GTK window only through this controller; until it is set,
        // the window counts as having none.
        m_pWindow->SetWindowController(std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow)));
    }
    // Runs the main loop until the place is reached, because a move is only requested from the
    // window system and takes effect later. Only the left and top are compared, so a wrong size
    // would not be noticed here.
    bool WaitForPosition(int x, int y)
    {
        return GtkTest::RunLoopUntil(
            [&]
            {
                const GDeviceRect position = m_pWindow->GetWindowPosition();
                return position.left == x && position.top == y;
            });
    }
    std::unique_ptr<GUtilityWindow> m_pWindow;
};

TEST_F(GUtilityWindowRealTest, FirstShowCentresLaterShowsKeepThePlace)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    m_pWindow->ShowWindow();
    EXPECT_TRUE(m_pWindow->OSIsWindowVisible());
    const GDeviceRect first = m_pWindow->GetWindowPosition();
    // The centres are compared, not the corners, which makes the check independent of the window's
    // size. Two pixels are allowed for halving odd sizes and for placement.
    EXPECT_NEAR(first.left + first.Width() / 2, screen.left + screen.Width() / 2, 2);
    EXPECT_NEAR(first.top + first.Height() / 2, screen.top + screen.Height() / 2, 2);

    // The new rectangle repeats the current width and height, so only the place changes.
    m_pWindow->SetWindowPosition(GDeviceRect(40, 50, 40 + first.Width(), 50 + first.Height()));
    EXPECT_TRUE(WaitForPosition(40, 50));
    // The first toggle hides and the second shows. This second show must return to 40, 50 and not
    // centre the window again as the first show did.
    m_pWindow->Message(GMsg::kToggleUtilityWindow, nullptr);
    EXPECT_FALSE(m_pWindow->OSIsWindowVisible());
    m_pWindow->Message(GMsg::kToggleUtilityWindow, nullptr);
    EXPECT_TRUE(m_pWindow->OSIsWindowVisible());
    EXPECT_TRUE(WaitForPosition(40, 50));
}

// A place kept for a window never shown, as a document holds its unshown frame, leaves its first show
// centred; once shown, a hidden window reports the place it had, and a place kept moves it.
TEST_F(GUtilityWindowRealTest, APlaceKeptForAWindowNeverShownLeavesItCentred)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    const GDeviceRect unshown = m_pWindow->GetWindowPosition();
    // The rectangle keeps the unshown size and names the corner 0, 0. Taken as a real place, it
    // would put the first show in the top left corner.
    m_pWindow->RestoreWindowPosition(GDeviceRect(0, 0, unshown.Width(), unshown.Height()));
    m_pWindow->ShowWindow();
    const GDeviceRect first = m_pWindow->GetWindowPosition();
    EXPECT_NEAR(first.left + first.Width() / 2, screen.left + screen.Width() / 2, 2);
    EXPECT_NEAR(first.top + first.Height() / 2, screen.top + screen.Height() / 2, 2);

    m_pWindow->SetWindowPosition(GDeviceRect(40, 50, 40 + first.Width(), 50 + first.Height()));
    // Asserted because the next check reads the place of the hidden window at once, without
    // waiting; the move has to be complete before the hide.
    ASSERT_TRUE(WaitForPosition(40, 50));
    m_pWindow->HideWindow();
    EXPECT_EQ(m_pWindow->GetWindowPosition(), GDeviceRect(40, 50, 40 + first.Width(), 50 + first.Height()));
    // The place differs from the 40, 50 the window had, so the next show proves that the restored
    // place is used once the window has been shown.
    m_pWindow->RestoreWindowPosition(GDeviceRect(60, 70, 60 + first.Width(), 70 + first.Height()));
    m_pWindow->ShowWindow();
    EXPECT_TRUE(WaitForPosition(60, 70));
}

// The edges on a real window: past the bottom right it is moved back onto the screen, above and left of
// it nothing moves.
TEST_F(GUtilityWindowRealTest, OnlyThePartPastTheBottomAndRightEdgesIsMovedBack)
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    m_pWindow->ShowWindow();
    // The size is read from the shown window instead of assumed, so the rectangles below match
    // what the window system really gave it.
    const GDeviceRect shown = m_pWindow->GetWindowPosition();
    const int32_t nWidth = shown.Width();
    const int32_t nHeight = shown.Height();
    // The request lies 30 pixels past the right edge and 20 past the bottom. The window has to end
    // with its bottom right corner exactly on the screen's.
    m_pWindow->SetWindowPosition(GDeviceRect(screen.right - nWidth + 30, screen.bottom - nHeight + 20,
                                             screen.right + 30, screen.bottom + 20));
    EXPECT_TRUE(WaitForPosition(screen.right - nWidth, screen.bottom - nHeight));
    m_pWindow->SetWindowPosition(
        GDeviceRect(screen.left - 15, screen.top - 25, screen.left - 15 + nWidth, screen.top - 25 + nHeight));
    // Being 15 pixels left of the screen and 25 above it is left alone: the place is reached as
    // requested.
    EXPECT_TRUE(WaitForPosition(screen.left - 15, screen.top - 25));
}

TEST_F(GUtilityWindowRealTest, Destroy_ClosesTheWindowAndLeavesItWindowless)
{
    m_pWindow->ShowWindow();
    m_pWindow->OSDestroy();
    // The controller is gone after OSDestroy, so the object goes on as a window that has none, and
    // asking for its visibility still works and answers false.
    EXPECT_EQ(m_pWindow->WindowController(), nullptr);
    EXPECT_FALSE(m_pWindow->OSIsWindowVisible());
}
} // namespace
