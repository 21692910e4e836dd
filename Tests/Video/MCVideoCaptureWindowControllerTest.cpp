// The capture utility window in its own window (under Xvfb): with no camera behind the capture settings a
// set-up tells that none was found, the pulse brings the logic back to "camera not set up", its buttons
// act, and the window's geometry leaves room for the preview.
#include "Platform/Media/MCVideoCaptureWindowController.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkWindow.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureWindow.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class MCVideoCaptureWindowControllerTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The skip leaves m_pController null, and TearDown still runs afterwards, so everything
        // there has to cope with a fixture that was only partly set up.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts are recorded and answered with 0 instead of being shown, so no test waits for a
        // user. The handler captures this fixture, which is why TearDown must remove it before the
        // fixture goes.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
        m_pController = MCVideoCaptureWindowController::load();
        ASSERT_NE(m_pController, nullptr);
        // Registered before any test builds its GVideoCaptureWindow, since the window is given no
        // controller and the tests expect it to be bound to this one.
        MCVideoCaptureController::setVideoCaptureController(m_pController);
    }
    void TearDown() override
    {
        // The window goes first, while its controller is still registered and alive. Then the
        // registration is withdrawn, and only then is the fixture's own reference dropped.
        m_pWindow.reset();
        MCVideoCaptureController::setVideoCaptureController(nullptr);
        m_pController.reset();
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    GtkWidget* Widget(const char* pOutlet)
    {
        GtkWindow* pWindow = m_pController->window()->window();
        GtkBuilder* pBuilder = nullptr;
        (void)pBuilder;
        return pWindow != nullptr ? FindByName(GTK_WIDGET(pWindow), pOutlet) : nullptr;
    }
    // Searches depth first and returns the first match, or null. It compares the name from the
    // builder description, which is not the same as the widget name used for styling.
    static GtkWidget* FindByName(GtkWidget* pRoot, const char* pName)
    {
        if (GTK_IS_BUILDABLE(pRoot))
        {
            const char* pOwn = gtk_buildable_get_name(GTK_BUILDABLE(pRoot));
            if (pOwn != nullptr && std::string(pOwn) == pName)
                return pRoot;
        }
        if (!GTK_IS_CONTAINER(pRoot))
            return nullptr;
        // The list is a newly allocated one that the caller must free; the widgets in it are not
        // owned. The loop ends at the first find, and the list is freed on either outcome.
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pRoot));
        GtkWidget* pFound = nullptr;
        for (GList* p = pChildren; p != nullptr && pFound == nullptr; p = p->next)
            pFound = FindByName(GTK_WIDGET(p->data), pName);
        g_list_free(pChildren);
        return pFound;
    }
    std::string Label(const char* pOutlet)
    {
        GtkWidget* p = Widget(pOutlet);
        // The type checks are false for null, so an outlet that isn't found gives an empty text,
        // as does a widget that is neither a label nor a button.
        if (GTK_IS_LABEL(p))
            return gtk_label_get_text(GTK_LABEL(p));
        return GTK_IS_BUTTON(p) ? gtk_button_get_label(GTK_BUTTON(p)) : std::string();
    }

    std::shared_ptr<MCVideoCaptureWindowController> m_pController;
    std::unique_ptr<GVideoCaptureWindow> m_pWindow;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(MCVideoCaptureWindowControllerTest, ASetUpWithoutACameraTellsSoAndThePulseRuns)
{
    // Set before the window is built, because the window takes its options from the preferences at
    // that point; the check on m_Options below relies on it.
    Prefs()->m_VideoCaptureOptions.sMovieBaseName = L"Pendulum";
    m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    // Binding sets the camera up from the stored choices: there is none to find.
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEOCAPTURE_ERROR_FIND_CAMERA")});
    EXPECT_TRUE(m_pController->IsPulsing());
    GVideoCaptureDlg* pDlg = m_pWindow->OSGetVideoCaptureDlg();
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(m_pWindow->m_Options.sMovieBaseName, L"Pendulum");
    EXPECT_EQ(pDlg->m_StateMachine.m_eCurrentState, kVideoCaptureState0);
    EXPECT_EQ(GtkTest::Wide(Label("mCaptureText")), pDlg->GetCurrentInfoString());
    EXPECT_EQ(GtkTest::Wide(Label("mCaptureButton")), Text(L"IDSX_VIDEOCAPTURE_STARTCAPTURE"));
    EXPECT_FALSE(gtk_widget_get_sensitive(Widget("mCaptureButton")));
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget("mSetupCameraButton")));
    EXPECT_FALSE(gtk_widget_get_visible(Widget("mPhotoAnalysisBox")));

    // Showing the window asks again, by a click of the set-up button alike.
    m_vAlerts.clear();
    // The record is emptied before each step, so each comparison proves exactly one alert from
    // that step: one for showing the window, one for the click.
    m_pWindow->OSShow();
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEOCAPTURE_ERROR_FIND_CAMERA")});
    m_vAlerts.clear();
    gtk_button_clicked(GTK_BUTTON(Widget("mSetupCameraButton")));
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEOCAPTURE_ERROR_FIND_CAMERA")});
    EXPECT_TRUE(pDlg->m_bPulseEnabled);

    // A logic that was ready is found done by the next pulse, on the main loop.
    pDlg->m_StateMachine.m_eCurrentState = kVideoCaptureState6;
    pDlg->RefreshUI();
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget("mCaptureButton")));
    ASSERT_TRUE(GtkTest::RunLoopUntil([pDlg] { return pDlg->m_StateMachine.m_eCurrentState == kVideoCaptureState0; }));
    EXPECT_FALSE(gtk_widget_get_sensitive(Widget("mCaptureButton")));

    // The capture button, pressed while ready, tells that no movie can start here.
    pDlg->m_bPulseEnabled = false;
    pDlg->m_StateMachine.m_eCurrentState = kVideoCaptureState6;
    pDlg->RefreshUI();
    m_vAlerts.clear();
    gtk_button_clicked(GTK_BUTTON(Widget("mCaptureButton")));
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Text(L"IDSX_VIDEO_CAPTURE_TROUBLE_STARTINGMOVIE")});
    EXPECT_EQ(pDlg->m_StateMachine.m_eCurrentState, kVideoCaptureState6);
    m_pController->stopTimers();
    EXPECT_FALSE(m_pController->IsPulsing());
}

TEST_F(MCVideoCaptureWindowControllerTest, GelPhotoModeShowsItsChecksAndTheyReachTheRecordAndThePreferences)
{
    m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    GVideoCaptureDlg* pDlg = m_pWindow->OSGetVideoCaptureDlg();
    ASSERT_NE(pDlg, nullptr);
    pDlg->OSSetMode(kVidCapWindowModeGelPhoto);
    EXPECT_TRUE(gtk_widget_get_visible(Widget("mPhotoAnalysisBox")));
    EXPECT_FALSE(gtk_widget_get_visible(Widget("mCaptureButton")));
    EXPECT_EQ(GtkTest::Wide(Label("mOptionsButton")), Text(L"IDSX_VIDEOCAPTURE_OPTIONSBUTTON_TITLE_GELPHOTO"));
    EXPECT_EQ(m_pController->WindowTitle(), Text(L"IDSX_VIDEOCAPTURE_WINDOWTITLE_GELPHOTO"));
    // The check is set to the opposite of whatever it was, since GTK reports a toggle only when
    // the value really changes. The test thus works with either default, and the new value must
    // reach both the window's record and the preferences.
    const bool bBefore = m_pWindow->m_Options.bCloseWindowAfterPhoto;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mCloseWindowCheck")), !bBefore);
    EXPECT_EQ(m_pWindow->m_Options.bCloseWindowAfterPhoto, !bBefore);
    EXPECT_EQ(Prefs()->m_VideoCaptureOptions.bCloseWindowAfterPhoto, !bBefore);
}

TEST_F(MCVideoCaptureWindowControllerTest, AWindowTooNarrowForThePreviewIsWidenedInProportion)
{
    m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    GtkWidget* pButton = Widget("mCaptureButton");
    ASSERT_NE(pButton, nullptr);
    GtkWindow* pWindow = m_pController->window()->window();
    gtk_widget_show(GTK_WIDGET(pWindow));
    // GTK reports a width of 1 until a widget has been laid out. The sizes expected below are
    // computed from the button's real size, so the layout has to be finished first.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pButton] { return gtk_widget_get_allocated_width(pButton) > 1; }));
    const int nButtonWidth = gtk_widget_get_allocated_width(pButton);
    const int nButtonHeight = gtk_widget_get_allocated_height(pButton);
    const int nMargin = nButtonWidth + 60;
    // 600 wide is too narrow for 640 of preview: the window becomes 640 + margin wide, taller alike.
    const auto [nPreviewWidth, nPreviewHeight] = m_pController->previewSizeForNewWindowSize(600, 450, 640);
    // With a button of 100 by 30, for example, the margin is 160, the window grows to 800 by 450 *
    // 800 / 600 = 600, and 600 - 162 = 438 of height is free. As 640 exceeds 438, the first branch
    // applies and expects 640 by 600 * 640 / 800 = 480.
    const double fWidth = 640 + nMargin;
    const double fHeight = 450 * fWidth / 600;
    const double fFreeHeight = fHeight - (nButtonHeight + 100 + 32);
    if (fWidth - nMargin > fFreeHeight)
    {
        EXPECT_EQ(nPreviewWidth, 640);
        EXPECT_EQ(nPreviewHeight, static_cast<int>(fHeight * 640 / fWidth));
    }
    else
    {
        EXPECT_EQ(nPreviewHeight, static_cast<int>(fFreeHeight));
    }
    // Wide enough: the window keeps its size and the preview takes the free width.
    const auto [nWideWidth, nWideHeight] = m_pController->previewSizeForNewWindowSize(2000, 500, 320);
    // No widening is needed when the free width already exceeds the 320 asked for. With a margin
    // of 160 the preview is 1840 wide and 500 * 1840 / 2000 = 460 high, keeping the window's
    // proportions.
    EXPECT_EQ(nWideWidth, 2000 - nMargin);
    EXPECT_EQ(nWideHeight, static_cast<int>(500.0 * (2000 - nMargin) / 2000));
    int nShownWidth = 0;
    // The window is resized through the main loop, so its size is polled rather than read once.
    // Any width above 1280 is accepted, not just the 2000 asked for.
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            gtk_window_get_size(pWindow, &nShownWidth, nullptr);
            return nShownWidth == 2000 || nShownWidth > 1280;
        }));
}

TEST_F(MCVideoCaptureWindowControllerTest, TheShownWindowPaintsItsStatusAndButtons)
{
    m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    GtkWidget* pWindow = GTK_WIDGET(m_pController->window()->window());
    gtk_widget_show(pWindow);
    GtkWidget* pText = Widget("mCaptureText");
    ASSERT_TRUE(GtkTest::RunLoopUntil([pText] { return gtk_widget_get_mapped(pText) && gtk_widget_get_allocated_width(pText) > 1; }));
    long nInked = 0;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            const int nWidth = gtk_widget_get_allocated_width(pWindow);
            const int nHeight = gtk_widget_get_allocated_height(pWindow);
            cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
            cairo_t* pCairo = cairo_create(pSurface);
            gtk_widget_draw(pWindow, pCairo);
            cairo_destroy(pCairo);
            // Cairo requires a flush before the pixels are read directly, or pending drawing might
            // be missing from them.
            cairo_surface_flush(pSurface);
            const unsigned char* pData = cairo_image_surface_get_data(pSurface);
            const int nStride = cairo_image_surface_get_stride(pSurface);
            // Rows are found by cairo's stride, and each pixel takes 4 bytes. The top byte is
            // undefined in this format, so it is masked off; otherwise equal colours could compare
            // as different.
            const auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(pData + y * nStride + x * 4) & 0xFFFFFF; };
            const uint32_t nBackground = pixel(1, 1);
            int x0 = 0;
            int y0 = 0;
            // Turns the label's own origin into window coordinates, since the surface holds the
            // whole window. The loop below checks each position against the surface's size, so a
            // label reaching past the edge causes no read outside the pixels.
            gtk_widget_translate_coordinates(pText, pWindow, 0, 0, &x0, &y0);
            nInked = 0;
            for (int dy = 0; dy < gtk_widget_get_allocated_height(pText); ++dy)
                for (int dx = 0; dx < gtk_widget_get_allocated_width(pText); ++dx)
                    if (x0 + dx < nWidth && y0 + dy < nHeight && pixel(x0 + dx, y0 + dy) != nBackground)
                        ++nInked;
            cairo_surface_destroy(pSurface);
            return nInked > 30;
        }));
}

class CountingCameraSettings : public AlternateCameraSettingsDialogInvocation
{
public:
    void OpenCameraSettingsDialog() override { ++m_nOpened; }
    int m_nOpened = 0;
};

TEST_F(MCVideoCaptureWindowControllerTest, TheOptionsCameraSettingsButtonWorksBesideAShownCaptureWindow)
{
    m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    GtkWidget* pWindow = GTK_WIDGET(m_pController->window()->window());
    gtk_widget_show(pWindow);
    ASSERT_TRUE(GtkTest::RunLoopUntil([pWindow] { return gtk_widget_get_mapped(pWindow); }));
    CountingCameraSettings settings;
    // A copy, so that the pointer to the local settings object is put only in this record and
    // never in the window's own options, which outlive it.
    SVideoCaptureDlgOptions options = m_pWindow->m_Options;
    options.pAlternateCameraSettings = &settings;
    ModalDriver::SSeen seen;
    // Set up before the dialog opens, because the call below blocks until OK is pressed. Reading
    // the hints after the camera button shows that the dialog still answers once that button has
    // acted.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("mVideocaptureOptsCameraSettings"),
                                           ModalDriver::Read("mVideocaptureOptsHints"), ModalDriver::Press("mOKButton")},
                                          &seen);
    EXPECT_TRUE(GDialogs::OSVideoCaptureOptionsDialog(&options));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(settings.m_nOpened, 1);
    EXPECT_TRUE(gtk_widget_get_mapped(pWindow));
}
} // namespace
