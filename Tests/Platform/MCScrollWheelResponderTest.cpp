// The wheel over a dialog's scrolled rows moves its scroll bars a row a line, as the user's moves.
#include "Platform/Views/MCScrollWheelResponder.h"

#include "Platform/Views/MCScroller.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

namespace
{
// The two bars and the view share no container; the responder is what links them. Each bar starts
// in the middle of its range, so a test can move it either way, and has its own counter of forward
// actions.
class MCScrollWheelResponderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_pView = gtk_event_box_new();
        // These widgets have no parent to own them, so the fixture sinks the floating reference
        // and gives it back in TearDown.
        g_object_ref_sink(m_pView);
        m_pVertical = g_object_ref_sink(gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr));
        m_pHorizontal = g_object_ref_sink(gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, nullptr));
        for (GtkWidget* pBar : {m_pVertical, m_pHorizontal})
        {
            MCScroller* pScroller = MCScroller::forScrollbar(pBar);
            // With a range of 0 to 100 and a page of 10, the last scroll value is 91: rows 91 to
            // 100 fill the page.
            pScroller->setMinAndMaxAndPage(0, 100, 10);
            pScroller->setScrollValue(50);
            // The conditional yields the counter itself, so the increment lands on the member of
            // the bar that moved.
            pScroller->setForwardAction([this, pBar]
                                        { ++(pBar == m_pVertical ? m_nVertical : m_nHorizontal); });
        }
        m_pResponder = MCScrollWheelResponder::attach(m_pView, m_pVertical, m_pHorizontal);
    }
    void TearDown() override
    {
        for (GtkWidget* pWidget : {m_pView, m_pVertical, m_pHorizontal})
            if (pWidget != nullptr)
            {
                gtk_widget_destroy(pWidget);
                g_object_unref(pWidget);
            }
    }
    static float Knob(GtkWidget* pBar) { return MCScroller::forScrollbar(pBar)->knobPosition(); }

    GtkWidget* m_pView = nullptr;
    GtkWidget* m_pVertical = nullptr;
    GtkWidget* m_pHorizontal = nullptr;
    MCScrollWheelResponder* m_pResponder = nullptr;
    int m_nVertical = 0;
    int m_nHorizontal = 0;
};

// A line of the wheel is a row, whatever the list's length: no row is skipped; smooth deltas short of a line
// wait for the rest of it.
TEST_F(MCScrollWheelResponderTest, EachBarMovesARowPerLineAndTellsItsDialog)
{
    auto value = [](GtkWidget* pBar) { return MCScroller::forScrollbar(pBar)->scrollValue(); };
    const float fStart = Knob(m_pHorizontal);
    // One whole line takes 50 to 49 and half a line is kept. The two deltas of 0.25 below bring
    // the rest to 0.75 and then 1.0, which moves to 48.
    m_pResponder->scrollWheel(0.0, 1.5);
    EXPECT_EQ(value(m_pVertical), 49) << "up moves one row towards the top";
    EXPECT_EQ(m_nVertical, 1);
    EXPECT_FLOAT_EQ(Knob(m_pHorizontal), fStart) << "no sideways delta";
    EXPECT_EQ(m_nHorizontal, 0);
    m_pResponder->scrollWheel(0.0, 0.25);
    EXPECT_EQ(value(m_pVertical), 49) << "three quarters of a line so far";
    EXPECT_EQ(m_nVertical, 1);
    m_pResponder->scrollWheel(0.0, 0.25);
    EXPECT_EQ(value(m_pVertical), 48);
    EXPECT_EQ(m_nVertical, 2);

    // A negative delta moves towards the end: 50 becomes 53. Three rows in one call still make one
    // action.
    m_pResponder->scrollWheel(-3.0, 0.0);
    EXPECT_EQ(value(m_pHorizontal), 53);
    EXPECT_EQ(m_nHorizontal, 1);

    // Far past the end stops at it.
    m_pResponder->scrollWheel(0.0, -100.0);
    EXPECT_FLOAT_EQ(Knob(m_pVertical), 1.0f);
    // From 48, a hundred lines would reach 148; the value stops at 91 and the knob at 1.0.
    EXPECT_EQ(value(m_pVertical), 91);
}

TEST_F(MCScrollWheelResponderTest, AHiddenBarStaysWhereItIs)
{
    gtk_widget_hide(m_pHorizontal);
    const float fStart = Knob(m_pHorizontal);
    m_pResponder->scrollWheel(2.0, 0.0);
    EXPECT_FLOAT_EQ(Knob(m_pHorizontal), fStart);
    EXPECT_EQ(m_nHorizontal, 0);
}

TEST_F(MCScrollWheelResponderTest, TheViewsWheelEventsReachTheBars)
{
    // The signal is emitted straight on the view, so the event needs no window or device, just its
    // direction.
    GdkEvent* pEvent = gdk_event_new(GDK_SCROLL);
    pEvent->scroll.direction = GDK_SCROLL_DOWN;
    gboolean bHandled = FALSE;
    g_signal_emit_by_name(m_pView, "scroll-event", pEvent, &bHandled);
    gdk_event_free(pEvent);
    // A handled event is not passed on to the view's parents.
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(m_nVertical, 1);
    EXPECT_EQ(m_nHorizontal, 0);
}
} // namespace
