/*
 * Checks where the main screen's full frame and visible area come from: an open display, failing
 * that the main window's stored frames, and failing both, nowhere. The rectangles are followed
 * from GXScreen up through GDrawing, which counts from the top, to GXDrawing, which counts from
 * the bottom. StVirtualDisplay is a local object, so its display lasts for the one test that makes
 * it.
 */
#include "Platform/Graphics/GXScreen.h"

#include "App/GMainWindow.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Support/DrawingTest.h"
#include "Support/StVirtualDisplay.h"

#include <gtest/gtest.h>

namespace
{
class GXScreenTest : public DrawingTest
{
};

TEST_F(GXScreenTest, ScreensComeFromTheMainMonitorOfTheOpenDisplay)
{
    // A panel of 25 points along the top and a dock of 75 along the bottom.
    const StVirtualDisplay::SArea workArea{0, 25, 1440, 800};
    // The work area is given as position and size, the results as edges: 25 + 800 = 825 is the
    // visible bottom, which leaves 900 - 825 = 75 for the dock.
    StVirtualDisplay display(1440, 900, &workArea);
    ASSERT_TRUE(display.IsOpen()) << display.GetError();

    GDeviceRect frame;
    GDeviceRect visible;
    ASSERT_TRUE(GXScreen::GetMainScreen(&frame, &visible));
    EXPECT_EQ(frame, GDeviceRect(0, 0, 1440, 900));
    EXPECT_EQ(visible, GDeviceRect(0, 25, 1440, 825));

    // The holder differs from the monitor in size, so the 800 by 600 expected below, 16 less each
    // way, can't have come from the screen.
    MainWindow()->m_PageHolderBounds = GRealRect(0, 0, 816, 616);
    GDrawing::InitializeClient();
    EXPECT_EQ(GDrawing::gPixelMonitorRect, GDeviceRect(0, 0, 1440, 900)) << "the full frame, panel included";
    EXPECT_EQ(GDrawing::gPixelMaxClientRect, GDeviceRect(0, 0, 800, 600)) << "still the page holder's";
    EXPECT_EQ(GDrawing::OSGetPixelScreenRect(), GDeviceRect(0, 25, 1440, 825));
    // In screen coordinates from the bottom: the dock's 75 points lie below.
    EXPECT_EQ(GXDrawing::OSGetScreenRect(), GRealRect(0, 75, 1440, 875));
}

TEST_F(GXScreenTest, WithoutAWorkAreaTheVisibleAreaIsTheWholeScreen)
{
    StVirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.IsOpen()) << display.GetError();
    EXPECT_EQ(GDrawing::OSGetPixelScreenRect(), GDeviceRect(0, 0, 1024, 768));
    EXPECT_EQ(GXDrawing::OSGetScreenRect(), GRealRect(0, 0, 1024, 768));
}

TEST_F(GXScreenTest, WithoutADisplayTheHeadlessWindowsFramesStandIn)
{
    // No virtual display is opened here, so these two frames are what GetMainScreen() has to
    // report.
    MainWindow()->m_MonitorFrame = GDeviceRect(0, 0, 1440, 900);
    MainWindow()->m_VisibleScreenFrame = GDeviceRect(0, 25, 1440, 825);
    GDeviceRect frame;
    GDeviceRect visible;
    ASSERT_TRUE(GXScreen::GetMainScreen(&frame, &visible));
    EXPECT_EQ(frame, GDeviceRect(0, 0, 1440, 900));
    EXPECT_EQ(visible, GDeviceRect(0, 25, 1440, 825));

    // Emptying the monitor frame is enough to make the call fail, although the visible frame is
    // still set.
    MainWindow()->m_MonitorFrame = GDeviceRect();
    EXPECT_FALSE(GXScreen::GetMainScreen(&frame, &visible)) << "a window without a screen";
    EXPECT_EQ(frame, GDeviceRect());
    EXPECT_EQ(visible, GDeviceRect());
}

TEST(GXScreen, WithoutADisplayOrMainWindowThereIsNoScreen)
{
    // Filled with other values first, to show that a failing call empties both rectangles and
    // doesn't leave them as they were.
    GDeviceRect frame(1, 2, 3, 4);
    GDeviceRect visible(1, 2, 3, 4);
    EXPECT_FALSE(GXScreen::GetMainScreen(&frame, &visible));
    EXPECT_EQ(frame, GDeviceRect());
    EXPECT_EQ(visible, GDeviceRect());
}
} // namespace
