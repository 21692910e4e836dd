/*
 * Drives progress monitors against the real GTK panel and checks what the user would see:
 * visibility, bar, label and the effect of Cancel. Monitors created one after another get the same
 * ProgressWindow, so several tests look for state that one monitor could leave behind for the
 * next. A test sets the monitor's fields, calls ShowMonitor or OSUpdateMonitor to carry them to
 * the panel, and then reads the widgets. Some checks run the main loop to let GTK work; others
 * deliberately leave it idle.
 */
#include "App/Services/GProgressMonitor.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/ProgressWindow.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>

namespace
{
// The progress panel on the X server, with a count of how often its description label is painted.
class GProgressMonitorLinuxTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the display check, so it is ready even when the test
        // is then skipped.
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
    void CountDraws(ProgressWindow& panel)
    {
        // The counter is passed by address, so each draw signal of the label increments the
        // fixture's own member.
        g_signal_connect(panel.Description(), "draw",
                         G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer pCount) -> gboolean
                                    {
                                        ++*static_cast<int*>(pCount);
                                        // FALSE lets GTK go on to the label's normal drawing; TRUE
                                        // would stop the signal here.
                                        return FALSE;
                                    }),
                         &m_nDescriptionDraws);
    }
    static bool WaitUntilMapped(ProgressWindow& panel)
    {
        // Mapping is completed by events from the X server, so the loop has to run while waiting
        // for it.
        return GtkTest::RunLoopUntil([&]
                                     { return gtk_widget_get_mapped(GTK_WIDGET(panel.Window().window())); });
    }

    int m_nDescriptionDraws = 0;
};

TEST_F(GProgressMonitorLinuxTest, MonitorsInARowShareOnePanel)
{
    ProgressWindow* pFirst = nullptr;
    {
        GProgressMonitor monitor(false);
        pFirst = monitor.OSGetPanel();
        ASSERT_NE(pFirst, nullptr);
        monitor.ShowMonitor();
        EXPECT_TRUE(pFirst->Window().IsVisible());
    }
    // The monitor has gone out of scope without an explicit hide: its end hides the panel and
    // stops the animation, but the panel itself stays usable through pFirst.
    EXPECT_FALSE(pFirst->Window().IsVisible());
    EXPECT_FALSE(pFirst->IsAnimating());
    GProgressMonitor second(false);
    EXPECT_EQ(second.OSGetPanel(), pFirst);
    second.ShowMonitor();
    EXPECT_TRUE(pFirst->Window().IsVisible());
    second.OSHideMonitor();
    EXPECT_FALSE(pFirst->Window().IsVisible());
}

TEST_F(GProgressMonitorLinuxTest, NoMaximumPulsesAnIndeterminateBarInEveryRunMode)
{
    GProgressMonitor monitor(false);
    ProgressWindow& panel = *monitor.OSGetPanel();
    // A maximum of 0 means the amount of work is unknown, so no fraction can be shown.
    monitor.m_nMaxValue = 0;
    monitor.ShowMonitor();
    EXPECT_TRUE(panel.IsIndeterminate());
    EXPECT_TRUE(panel.IsAnimating());
    const uint64_t nBefore = panel.PulseCount();
    // Two pulses beyond the starting count show that the animation keeps going, not just that it
    // was started.
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return panel.PulseCount() >= nBefore + 2; }));

    monitor.m_nMaxValue = 50;
    monitor.SetMonitorProgress(10);
    monitor.OSUpdateMonitor();
    EXPECT_FALSE(panel.IsIndeterminate());
    EXPECT_FALSE(panel.IsAnimating());
    // 10 of 50 gives 0.2. Setting a maximum also has to end the pulsing begun above.
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(panel.Bar()), 0.2);
}

TEST_F(GProgressMonitorLinuxTest, ChangesPaintAtOnceWhileTheMainThreadIsBusyAndOnlyChanges)
{
    GProgressMonitor monitor(false);
    ProgressWindow& panel = *monitor.OSGetPanel();
    // Connected before the panel is shown, so that its first paint is counted too.
    CountDraws(panel);
    monitor.m_sInformationText = L"Reading the file";
    monitor.ShowMonitor();
    ASSERT_TRUE(WaitUntilMapped(panel));
    // Let the first paint of the panel happen.
    GtkTest::RunLoopUntil([&] { return m_nDescriptionDraws > 0; });

    // From here on the main loop does not run: the update paints by itself.
    const int nBefore = m_nDescriptionDraws;
    monitor.m_sInformationText = L"Reading the file: 2 of 3";
    monitor.SetMonitorProgress(2);
    monitor.OSUpdateMonitor();
    EXPECT_EQ(std::string(gtk_label_get_text(panel.Description())), "Reading the file: 2 of 3");
    EXPECT_GT(m_nDescriptionDraws, nBefore);

    const int nAfterChange = m_nDescriptionDraws;
    // Nothing changed since the last update, so the label must not be painted a second time.
    monitor.OSUpdateMonitor();
    EXPECT_EQ(m_nDescriptionDraws, nAfterChange);
}

TEST_F(GProgressMonitorLinuxTest, CancelOnlyLogs)
{
    GProgressMonitor monitor(false);
    std::string sLogged;
    // The observer refers to the local string, so it is cleared again before the test returns.
    GSystemLog::SetObserver([&](const std::string& sText) { sLogged += sText; });
    monitor.OSGetPanel()->Cancel();
    GSystemLog::SetObserver(nullptr);
    EXPECT_EQ(sLogged, "Somebody pressed the cancel button. Wah! This is not supported. Oh Well.");
    EXPECT_NE(monitor.OSGetPanel(), nullptr);
}
TEST_F(GProgressMonitorLinuxTest, CancelReachesTheShownMonitorsOwnerAndNothingOnceItIsGone)
{
    int nCancelled = 0;
    std::string sLogged;
    GSystemLog::SetObserver([&](const std::string& sText) { sLogged += sText; });
    {
        GProgressMonitor monitor(false);
        // With an owner's handler set, Cancel calls it and the log line is not written.
        monitor.m_OnCancel = [&nCancelled] { ++nCancelled; };
        monitor.ShowMonitor();
        ASSERT_NE(monitor.OSGetPanel(), nullptr);
        monitor.OSGetPanel()->Cancel();
        EXPECT_EQ(nCancelled, 1);
        EXPECT_TRUE(sLogged.empty());
    }
    // The next monitor has no owner to stop: the press is only logged.
    GProgressMonitor next(false);
    next.ShowMonitor();
    next.OSGetPanel()->Cancel();
    GSystemLog::SetObserver(nullptr);
    // Still 1: the panel is shared, yet the first monitor's handler is no longer reached through
    // it.
    EXPECT_EQ(nCancelled, 1);
    EXPECT_FALSE(sLogged.empty());
}

} // namespace
