// The program on a small laptop's screen, 1024 x 600 with a panel along its top: every dialog and file
// chooser opens within the work area with its buttons on it, and a click of the pointer on Cancel there
// closes it.
#include "GGtkMainWindowTest.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Support/ModalDriver.h"
#include "Support/StVirtualDisplay.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
// A panel of 24 pixels along the top.
const StVirtualDisplay::SArea kWorkArea{0, 24, kScreenWidth, kScreenHeight - 24};

GdkRectangle WorkAreaOf(GtkWidget* pWidget)
{
    GdkDisplay* pDisplay = gtk_widget_get_display(pWidget);
    GdkMonitor* pMonitor = gdk_display_get_monitor_at_window(pDisplay, gtk_widget_get_window(pWidget));
    GdkRectangle area{0, 0, 0, 0};
    if (pMonitor != nullptr)
        gdk_monitor_get_workarea(pMonitor, &area);
    return area;
}

// The window's frame on the screen, decorations included.
GdkRectangle FrameOf(GtkWidget* pWindow)
{
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(gtk_widget_get_window(pWindow), &frame);
    return frame;
}

// The widget's place on the screen.
GdkRectangle OnScreen(GtkWidget* pWidget)
{
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(pTop), &x, &y);
    int dx = 0;
    int dy = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &dx, &dy);
    return GdkRectangle{x + dx, y + dy, gtk_widget_get_allocated_width(pWidget),
                        gtk_widget_get_allocated_height(pWidget)};
}

testing::AssertionResult IsInside(const std::string& sWhat, const GdkRectangle& r, const GdkRectangle& area)
{
    if (r.width > 1 && r.height > 1 && r.x >= area.x && r.y >= area.y &&
        r.x + r.width <= area.x + area.width && r.y + r.height <= area.y + area.height)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << sWhat << " " << r.width << " x " << r.height << " at (" << r.x
                                       << ", " << r.y << ") leaves the work area " << area.width << " x "
                                       << area.height << " at (" << area.x << ", " << area.y << ")";
}

// The program's window on a screen of its own.
class GGtkSmallScreenTest : public GGtkMainWindowSquaresTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Screen().IsOpen()) << Screen().GetError();
        Screen().Enter();
        GGtkMainWindowSquaresTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GiveBrainItsController();
        GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
    }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        GGtkMainWindowSquaresTest::TearDown();
        Screen().Leave();
    }
    // One for the process, as the toolkit's drawing library keeps memory for every display it drew on.
    static StVirtualDisplay& Screen()
    {
        static StVirtualDisplay* pScreen = new StVirtualDisplay(kScreenWidth, kScreenHeight, &kWorkArea);
        return *pScreen;
    }
    void Perform(const cppstring& sCode)
    {
        AppController().performMenuCommand(sCode, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }
};

class GGtkSmallScreenDialogsTest;

struct SDialogCase
{
    const char* m_pName;
    void (GGtkSmallScreenDialogsTest::*m_pOpen)();
    // Once the window shows, what the user does before looking at it.
    void (GGtkSmallScreenDialogsTest::*m_pThen)(GtkWidget* pWindow) = nullptr;
};

void PrintTo(const SDialogCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkSmallScreenDialogsTest : public GGtkSmallScreenTest, public testing::WithParamInterface<SDialogCase>
{
public:
    void Preferences() { Perform(GDynamicMenus::ksFilePreferences); }
    void DataCollection() { Perform(GDynamicMenus::ksExperimentDataCollection); }
    void GraphOptions()
    {
        Page()->SelectObjectsByID({Graph()->GetID()});
        Perform(GDynamicMenus::ksOptionsGraphCartesian);
    }
    void CurveFit()
    {
        Page()->SelectObjectsByID({Graph()->GetID()});
        Perform(GDynamicMenus::ksAnalyzeCurveFit);
    }
    void DataSharing() { Perform(GDynamicMenus::ksFileDataServices); }
    void SaveAs() { Perform(GDynamicMenus::ksFileSaveAs); }
    void ExportAs() { Perform(GDynamicMenus::ksFileExportCSV); }

    // The details under "More information", opened by a click.
    void OpenTheDetails(GtkWidget* pWindow)
    {
        GtkWidget* pDisclosure = ModalDriver::FindOutlet(pWindow, "_infoDisclosure");
        GtkWidget* pDetails = ModalDriver::FindOutlet(pWindow, "_infoBox");
        ASSERT_NE(pDisclosure, nullptr);
        ASSERT_NE(pDetails, nullptr);
        ASSERT_TRUE(GtkTest::ClickOnScreen(pDisclosure));
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            { return gtk_widget_get_mapped(pDetails) && gtk_widget_get_allocated_height(pDetails) > 1; }));
    }

protected:
    // At the modal run: the window and its buttons where the user sees them, then a click on Cancel.
    void CheckTheWindow()
    {
        m_bChecked = true;
        // Should the window not go by the click, it goes all the same, so that the test ends.
        m_pGuard = GRunLoop::Main().ScheduleTimer(10.0, ERunLoopMode::kCommon, false,
                                                  [](GRunLoopTimer&)
                                                  {
                                                      ADD_FAILURE() << "the click on Cancel did not close it";
                                                      CancelTheModalWindow();
                                                  });
        GtkWidget* pWindow = ModalDriver::ModalWindow();
        ASSERT_NE(pWindow, nullptr);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&] { return gtk_widget_get_mapped(pWindow) && gtk_widget_get_allocated_width(pWindow) > 1; }));
        if (GetParam().m_pThen != nullptr)
            (this->*GetParam().m_pThen)(pWindow);
        const GdkRectangle area = WorkAreaOf(pWindow);
        EXPECT_EQ(area.y, kWorkArea.y);
        EXPECT_EQ(area.height, kWorkArea.nHeight);
        GtkWidget* pOK = nullptr;
        GtkWidget* pCancel = nullptr;
        if (GTK_IS_FILE_CHOOSER_DIALOG(pWindow))
        {
            pOK = gtk_dialog_get_widget_for_response(GTK_DIALOG(pWindow), GTK_RESPONSE_ACCEPT);
            pCancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(pWindow), GTK_RESPONSE_CANCEL);
        }
        else
        {
            pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
            pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton");
        }
        ASSERT_NE(pOK, nullptr);
        ASSERT_NE(pCancel, nullptr);
        // The window and its buttons as they stand once the window has taken its place.
        const auto lookAt = [&]
        {
            testing::AssertionResult result = IsInside("the window", FrameOf(pWindow), area);
            for (GtkWidget* pButton : {pOK, pCancel})
                if (result)
                    result =
                        gtk_widget_get_mapped(pButton)
                            ? IsInside(gtk_button_get_label(GTK_BUTTON(pButton)), OnScreen(pButton), area)
                            : testing::AssertionFailure()
                                  << gtk_button_get_label(GTK_BUTTON(pButton)) << " is not shown";
            return result;
        };
        GtkTest::RunLoopUntil([&] { return bool(lookAt()); }, std::chrono::seconds(3));
        EXPECT_TRUE(lookAt());
        EXPECT_TRUE(GtkTest::ClickOnScreen(pCancel));
    }
    static void CancelTheModalWindow()
    {
        GtkWidget* pWindow = ModalDriver::ModalWindow();
        if (pWindow != nullptr && GTK_IS_DIALOG(pWindow))
            gtk_dialog_response(GTK_DIALOG(pWindow), GTK_RESPONSE_CANCEL);
        else if (GtkWidget* pCancel =
                     pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, "mCancelButton") : nullptr)
            gtk_button_clicked(GTK_BUTTON(pCancel));
    }

    bool m_bChecked = false;
    std::shared_ptr<GRunLoopTimer> m_pGuard;
};
} // namespace

TEST_P(GGtkSmallScreenDialogsTest, TheWindowLiesInTheWorkAreaAndACancelClickThereClosesIt)
{
    auto pAlive = std::make_shared<bool>(true);
    GtkTest::WhenModalRunStarts(
        [this, pLive = std::weak_ptr<bool>(pAlive)]
        {
            if (!pLive.expired())
                CheckTheWindow();
        });
    (this->*GetParam().m_pOpen)();
    GMessenger::DeliverAllPendingMessages();
    if (m_pGuard)
        m_pGuard->Invalidate();
    EXPECT_TRUE(m_bChecked) << "no dialog";
    EXPECT_FALSE(AppController().isInADialog());
    EXPECT_EQ(ModalDriver::ModalWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SmallScreen, GGtkSmallScreenDialogsTest,
    testing::Values(SDialogCase{"Preferences", &GGtkSmallScreenDialogsTest::Preferences},
                    SDialogCase{"DataCollection", &GGtkSmallScreenDialogsTest::DataCollection},
                    SDialogCase{"GraphOptions", &GGtkSmallScreenDialogsTest::GraphOptions},
                    SDialogCase{"CurveFit", &GGtkSmallScreenDialogsTest::CurveFit},
                    SDialogCase{"DataSharingDetails", &GGtkSmallScreenDialogsTest::DataSharing,
                                &GGtkSmallScreenDialogsTest::OpenTheDetails},
                    SDialogCase{"SaveAsChooser", &GGtkSmallScreenDialogsTest::SaveAs},
                    SDialogCase{"ExportAsChooser", &GGtkSmallScreenDialogsTest::ExportAs}),
    [](const testing::TestParamInfo<SDialogCase>& info) { return info.param.m_pName; });
