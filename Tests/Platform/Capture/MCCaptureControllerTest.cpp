// The camera capture window under the X server with fake cameras: the preview shows the camera's colour,
// the menus follow the camera and plugging, Capture and Stop by clicks record a movie onto the page, a
// photo becomes a picture (gel in gel mode), no camera opens the drawer, and the settings round trip.
#include "Platform/Capture/MCCaptureController.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/TestRecorders.h"
#include "Objects/GDocument.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Capture/GCapturePreviewView.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/MCVideoOperation.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GFakeCameraFolder.h"
#include "Support/Simulated/GFakeCameraOpener.h"
#include "Support/Simulated/GFakeSoundInputLister.h"
#include "Support/StVirtualDisplay.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"
#include "Video/GVideoCaptureDlg.h"
#include "Video/VideoConfiguration.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <filesystem>

namespace
{
class MCCaptureControllerTest : public PageFixture<GPage>
{
protected:
    // Without a display this returns before the fakes exist, so m_pFolder and m_pMgr stay null.
    // Each test therefore begins with TALLYSCOPE_REQUIRE_DISPLAY, ahead of the first call of
    // Controller(), which dereferences the manager.
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        if (!GtkTest::OpenDisplay())
            return;
        // The movie backend is global to the process, so the former one is remembered for TearDown
        // to put back.
        m_pPrevious = GMovieBackend::Get();
        GMovieBackend::Set(&m_Backend);
        m_pFolder = std::make_unique<GFakeCameraFolder>(TempFolder() + "root");
        m_pFolder->Plug("video0", "Lab Camera");
        GFakeCameraOpener::SFakeCamera red;
        // An FFmpeg filter source stands in for the camera: plain red pictures of 320 x 240 at 25
        // frames a second. The tests below rely on both the colour and the size.
        red.m_sGraph = "color=c=red:s=320x240:r=25";
        m_Opener.SetCamera("video0", red);
        m_Sound.Add("sine0", "Test Tone");
        // The manager comes last, when the camera, its opener and the sound input are already in
        // place for it to find.
        m_pMgr = std::make_unique<MCCameraMgr>();
    }
    void TearDown() override
    {
        // The controller was loaded with a reference to the manager, so it has to go first.
        m_pController.reset();
        m_pMgr.reset();
        // A folder exists only if SetUp got past its display check. Without this condition a run
        // with no display would set the global backend to the null m_pPrevious.
        if (m_pFolder != nullptr)
        {
            // One turn of the loop without waiting lets work still queued by the controller and
            // manager run while the fake folder is there.
            GRunLoop::Main().RunOnce(0, ERunLoopMode::kCommon);
            m_pFolder.reset();
            GMovieBackend::Set(m_pPrevious);
        }
        PageFixture<GPage>::TearDown();
    }

    // The window is loaded on first use, so a test can prepare the settings file beforehand.
    // Resetting m_pController and calling this again plays the part of the next window, which
    // reads the same file.
    MCCaptureController& Controller()
    {
        if (m_pController == nullptr)
            m_pController = MCCaptureController::load(*m_pMgr, SettingsPath());
        return *m_pController;
    }
    std::string SettingsPath() const { return TempFile("VideoCaptureMac"); }

    // The main run loop has to turn for the camera and the recording to make progress, so waiting
    // is done here and not by sleeping. The result is false if the condition was not met in time,
    // which is why callers wrap it in ASSERT_TRUE.
    static bool Await(const std::function<bool()>& condition)
    {
        return GRunLoop::Main().RunUntil(condition, 30000, ERunLoopMode::kDefault);
    }
    GtkWidget* Widget(const char* pOutlet)
    {
        // Outlets are the ids in the window's builder, which keeps ownership of the widgets. A
        // pointer from here must not be used after the controller is reset.
        return GTK_WIDGET(gtk_builder_get_object(Controller().builder(), pOutlet));
    }
    bool Sensitive(const char* pOutlet) { return gtk_widget_get_sensitive(Widget(pOutlet)); }
    std::string Label(const char* pOutlet) { return gtk_button_get_label(GTK_BUTTON(Widget(pOutlet))); }
    std::vector<std::string> MenuTitles(const char* pOutlet)
    {
        return GtkTest::FirstColumnTexts(gtk_combo_box_get_model(GTK_COMBO_BOX(Widget(pOutlet))));
    }
    std::string Selected(const char* pOutlet)
    {
        // GTK returns a newly allocated text, or null when no entry is active. The text must be
        // freed, and no selection reads as the empty string.
        gchar* pText = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(Widget(pOutlet)));
        const std::string s = pText != nullptr ? pText : "";
        g_free(pText);
        return s;
    }
    // Opened, with the camera swapped in and the preparation indicator over.
    void OpenReady()
    {
        Controller().open();
        // The ready state alone is not enough: while the camera is prepping the controls are all
        // off whatever the state. The null checks come first because both the camera and the
        // operation are looked at before the window has them.
        ASSERT_TRUE(Await(
            [this]
            {
                return Controller().camera() != nullptr && Controller().operation() != nullptr &&
                       Controller().operation()->state() == kVideoOperationReady &&
                       !Controller().cameraIsPrepping();
            }));
    }
    // The colour the preview area draws at its centre, as 0xRRGGBB.
    uint32_t PreviewCentre()
    {
        const GtkTest::SWidgetShot shot = GtkTest::Shoot(Widget("previewView"));
        return shot.At(shot.m_nWidth / 2, shot.m_nHeight / 2);
    }
    size_t ObjectsOnPage() const { return Page()->GetNumChildren(); }
    // Needs at least one object on the page, since the index is the count minus one. Callers first
    // wait for the count to rise, so the last child is the one the capture added.
    GStdObject* LastObject() const { return Page()->GetChildPtrByIndex(Page()->GetNumChildren() - 1); }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    std::unique_ptr<GFakeCameraFolder> m_pFolder;
    GFakeCameraOpener m_Opener;
    GFakeSoundInputLister m_Sound;
    std::unique_ptr<MCCameraMgr> m_pMgr;
    // Declared after the manager, and so destroyed before it, the same order that TearDown
    // follows.
    std::unique_ptr<MCCaptureController> m_pController;
    // Collects the texts of alerts, so a test can require that none, or exactly one, was raised.
    StAlertRecorder m_Alerts;
};

// The bounds leave room for small shifts from converting the video's colours. 0xFD0000 gives 253,
// 0 and 0 and passes; white gives 255 three times and fails on green.
bool IsRed(uint32_t nPixel)
{
    return (nPixel >> 16 & 0xFF) > 200 && (nPixel >> 8 & 0xFF) < 60 && (nPixel & 0xFF) < 60;
}

TEST_F(MCCaptureControllerTest, ThePreviewShowsTheCamerasColourAndTheMenusTheCameraAndItsSizes)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    OpenReady();
    // Ready means that the camera is in place, not that a picture has reached the widget, so the
    // pixel is polled until it turns red.
    ASSERT_TRUE(GtkTest::RunLoopUntil([this] { return IsRed(PreviewCentre()); }))
        << std::hex << PreviewCentre();
    EXPECT_EQ(MenuTitles("videoSelection"), (std::vector<std::string>{"None", "Lab Camera"}));
    EXPECT_EQ(Selected("videoSelection"), "Lab Camera");
    // 320 x 240 halves once to 160 x 120; the next half, 80 x 60, is too small to offer. The
    // camera's own size is the one selected.
    EXPECT_EQ(MenuTitles("resolutionPopup"), (std::vector<std::string>{"160 x 120", "320 x 240"}));
    EXPECT_EQ(Selected("resolutionPopup"), "320 x 240");
    EXPECT_EQ(MenuTitles("audioInput"), (std::vector<std::string>{"None", "Test Tone"}));
    EXPECT_EQ(Selected("audioInput"), "Test Tone");
    EXPECT_FALSE(MenuTitles("videoCompress").empty());
    EXPECT_NE(Controller().statusText().find("Status: Ready\n"), std::string::npos)
        << Controller().statusText();
    EXPECT_NE(Controller().statusText().find("Requested Resolution: 320 x 240.\n"), std::string::npos);
    // The actual size is reported only when it differs from the request, and this camera delivers
    // the 320 x 240 that was asked for.
    EXPECT_EQ(Controller().statusText().find("Actual Video Resolution"), std::string::npos);
    EXPECT_TRUE(m_Alerts.Texts().empty());
}

// Ready: everything on; capturing: only the stop button; the window refuses to close meanwhile, the dot
// blinks, and the finished movie lands as a movie object that opens.
TEST_F(MCCaptureControllerTest, CaptureAndStopByClicksRecordAMovieOntoThePage)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    OpenReady();
    for (const char* pOutlet :
         {"captureButton", "videoSelection", "videoCompress", "audioInput", "audioCompress",
          "resolutionPopup", "movieRadio", "timelapseRadio", "takepictureRadio", "optionsButton"})
        EXPECT_TRUE(Sensitive(pOutlet)) << pOutlet;
    EXPECT_EQ(Label("captureButton"), Controller().operation()->actionStartString());
    const size_t nBefore = ObjectsOnPage();

    gtk_button_clicked(GTK_BUTTON(Widget("captureButton")));
    // Checked without turning the loop: the click itself must bring the operation into the
    // capturing state, and the label and controls must follow within the same call.
    ASSERT_EQ(Controller().operation()->state(), kVideoOperationCapturing);
    EXPECT_EQ(Label("captureButton"), Controller().operation()->actionStopString());
    EXPECT_TRUE(Sensitive("captureButton"));
    for (const char* pOutlet : {"videoSelection", "videoCompress", "audioInput", "audioCompress",
                                "resolutionPopup", "movieRadio", "optionsButton"})
        EXPECT_FALSE(Sensitive(pOutlet)) << pOutlet;
    EXPECT_FALSE(Controller().windowShouldClose());
    EXPECT_TRUE(Controller().isRedDotBlinking());
    EXPECT_TRUE(Controller().redDotShown());
    EXPECT_NE(Controller().statusText().find("Status: Capturing\n"), std::string::npos);
    // No settings file was stored, so this is the duration a new window starts with. The stop
    // click below ends the recording well before it.
    EXPECT_EQ(Controller().operation()->durationSeconds(), 10.0);

    // Stopped once the recording has begun and a few pictures have passed.
    MCVideoOperation& operation = *Controller().operation();
    ASSERT_TRUE(Await([&] { return operation.movieStartTime() != 0; }));
    // The session's frame count is a running total, so the wait is for five more than now and not
    // for five in all. With 40 decoded at this point it ends at 45.
    const uint64_t nFrames = operation.session()->framesDecoded();
    ASSERT_TRUE(Await([&] { return operation.session()->framesDecoded() >= nFrames + 5; }));
    gtk_button_clicked(GTK_BUTTON(Widget("captureButton")));
    // The object arrives some time after the stop click, once the loop has turned. If it does not,
    // the message gives the operation's state and the first alert.
    ASSERT_TRUE(Await([&] { return ObjectsOnPage() == nBefore + 1; }))
        << Controller().operation()->state() << " "
        << GtkTest::Narrow(m_Alerts.Texts().empty() ? L"" : m_Alerts.Texts()[0]);
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(LastObject());
    ASSERT_NE(pMovie, nullptr);
    EXPECT_TRUE(std::filesystem::exists(GTextUtils::ConvertUTF16WideStringToUTF8String(pMovie->m_sFilePath)));
    EXPECT_EQ(std::filesystem::path(GTextUtils::ConvertUTF16WideStringToUTF8String(pMovie->m_sFilePath))
                  .parent_path()
                  .string(),
              UserFolders().Root() + "cache/Tallyscope/VideoCapture");
    // This capture did not start a collection, so the movie is tied to no data set.
    EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), 0U);
    EXPECT_TRUE(Document()->m_bDirty);
    // The dot may still blink for a moment after the movie has landed, so its end is awaited
    // before the window is asked whether it may close.
    ASSERT_TRUE(Await([this] { return !Controller().isRedDotBlinking(); }));
    EXPECT_FALSE(Controller().redDotShown());
    EXPECT_TRUE(Controller().windowShouldClose());
    EXPECT_TRUE(m_Alerts.Texts().empty());
}

TEST_F(MCCaptureControllerTest, GelModeTakesAPictureWithReducedControlsAndPutsAGelPictureOnThePage)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Called before the window is opened: the capture type and the title must change at once,
    // without a camera or an operation.
    Controller().setUserRequestedGelAnalysis(true);
    EXPECT_EQ(Controller().captureType(), kCaptureTypeTakePicture);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(Widget("window"))), "Gel Photo");
    OpenReady();
    // Gel mode hides the options button altogether, whereas the controls listed next stay visible
    // and are only greyed out.
    EXPECT_FALSE(gtk_widget_get_visible(Widget("optionsButton")));
    for (const char* pOutlet :
         {"videoCompress", "audioInput", "audioCompress", "movieRadio", "timelapseRadio"})
        EXPECT_FALSE(Sensitive(pOutlet)) << pOutlet;
    for (const char* pOutlet : {"captureButton", "videoSelection", "resolutionPopup"})
        EXPECT_TRUE(Sensitive(pOutlet)) << pOutlet;
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget("takepictureRadio"))));

    // The same mode again changes nothing, not even a title set meanwhile.
    gtk_window_set_title(GTK_WINDOW(Widget("window")), "elsewhere");
    Controller().setUserRequestedGelAnalysis(true);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(Widget("window"))), "elsewhere");

    const size_t nBefore = ObjectsOnPage();
    gtk_button_clicked(GTK_BUTTON(Widget("captureButton")));
    // In take-picture mode the same capture button makes a photo and needs no second click to
    // stop.
    ASSERT_TRUE(Await([&] { return ObjectsOnPage() == nBefore + 1; }));
    auto* pPicture = dynamic_cast<GUIQuickTimePicture*>(LastObject());
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->GetVideoAnalysisKind(), kVideoAnalysisGel);
    EXPECT_TRUE(m_Alerts.Texts().empty());

    // A later normal opening keeps take picture and shows the options again.
    Controller().setUserRequestedGelAnalysis(false);
    // Leaving gel mode does not bring back the type that was set before it; only the title and the
    // reduced controls are undone.
    EXPECT_EQ(Controller().captureType(), kCaptureTypeTakePicture);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(Widget("window"))), "Video Capture");
    // Opening again goes through preparation once more, so the options button and the radios are
    // checked only after the ready state has returned.
    Controller().open();
    ASSERT_TRUE(Await(
        [this] {
            return Controller().operation()->state() == kVideoOperationReady &&
                   !Controller().cameraIsPrepping();
        }));
    EXPECT_TRUE(gtk_widget_get_visible(Widget("optionsButton")));
    EXPECT_TRUE(Sensitive("movieRadio"));
}

TEST_F(MCCaptureControllerTest, ChoosingNoCameraMakesACaptureFailForWantOfVideoAndOpensTheDrawer)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    OpenReady();
    // Closed on purpose, so that finding it open afterwards can only be the work of the failed
    // capture.
    Controller().setDrawerOpen(false);
    ASSERT_TRUE(Controller().chooseVideoDeviceNamed("None"));
    // Choosing "None" takes effect within the call, both for the window and for the operation's
    // input, so there is nothing to wait for.
    EXPECT_EQ(Controller().camera(), nullptr);
    EXPECT_EQ(Controller().operation()->videoInput(), nullptr);
    const size_t nBefore = ObjectsOnPage();
    Controller().onCapture();
    EXPECT_TRUE(Controller().drawerIsOpen());
    // One alert and no new object: the failure is told to the user once, and nothing half made is
    // left on the page.
    EXPECT_EQ(m_Alerts.Texts().size(), 1U);
    EXPECT_EQ(ObjectsOnPage(), nBefore);
    // Only a dot that blinks and is shown counts as wrong here; either one alone is accepted.
    EXPECT_FALSE(Controller().isRedDotBlinking() && Controller().redDotShown());
}

TEST_F(MCCaptureControllerTest, AnUnpluggedCameraIsGivenBackAndItsSizesCleared)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    OpenReady();
    m_pFolder->Unplug("video0");
    // Unplugging only changes the fake folder. The manager is made to look by hand here, and the
    // controller drops the camera once the loop has turned.
    m_pMgr->checkForDeviceChanges();
    ASSERT_TRUE(Await([this] { return Controller().camera() == nullptr; }));
    // The size list and the popup must be emptied together, or the menu would offer sizes of a
    // camera that is gone.
    EXPECT_TRUE(Controller().sizes().empty());
    EXPECT_TRUE(MenuTitles("resolutionPopup").empty());
    EXPECT_EQ(Controller().operation()->videoInput(), nullptr);
}

TEST_F(MCCaptureControllerTest, ClosingStoresTheSettingsAndTheNextWindowTakesThem)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // No stored dictionary: the drawer starts closed.
    EXPECT_FALSE(Controller().prefersDrawerOpen());
    OpenReady();
    EXPECT_FALSE(Controller().drawerIsOpen());
    EXPECT_EQ(Label("hideShowSettings"), "Show Settings");
    gtk_button_clicked(GTK_BUTTON(Widget("hideShowSettings")));
    EXPECT_EQ(Label("hideShowSettings"), "Hide Settings");
    Controller().dlgOptions().fCaptureDuration = 4.5;
    // The handler is called directly and flips the check box itself, as the next line shows; the
    // option it stands for is read back from the next window.
    Controller().onCloseWindowCheck();
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget("closeWindowCheck"))));
    // Closing writes the settings file and gives up the operation, although the controller object
    // lives on until it is reset.
    Controller().close();
    EXPECT_FALSE(gtk_widget_get_visible(Widget("window")));
    EXPECT_EQ(Controller().operation(), nullptr);
    m_pController.reset();

    // This call loads a new controller from the file that close() wrote, so the following values
    // have made the full way through it.
    EXPECT_TRUE(Controller().prefersDrawerOpen());
    EXPECT_EQ(Controller().dlgOptions().fCaptureDuration, 4.5);
    EXPECT_TRUE(Controller().dlgOptions().bCloseWindowAfterPhoto);
    EXPECT_EQ(Controller().names().m_sVideoName, std::optional<std::string>("Lab Camera"));
    EXPECT_EQ(Controller().names().m_sAudioName, std::optional<std::string>("Test Tone"));
    // Dropped before the file is replaced, because a controller reads its settings only when it is
    // loaded.
    m_pController.reset();

    // A dictionary without "drawerOpen" opens the drawer.
    WriteFileBytes(SettingsPath(), R"({"fCaptureDuration": 3})");
    EXPECT_TRUE(Controller().prefersDrawerOpen());
    // The dictionary has no base name either, and an empty one is replaced by the resource's
    // "Movie".
    EXPECT_EQ(Controller().dlgOptions().sMovieBaseName, L"Movie");
}
// A time lapse of 0.2 s frames for 1 s ends by itself after duration and interval, and lands as a movie.
TEST_F(MCCaptureControllerTest, ATimeLapseChosenByItsRadioEndsByItselfAndLandsAsAMovie)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Set before the window opens. The interval has its own unit: 200 milliseconds come back below
    // as 0.2 seconds between frames.
    Controller().dlgOptions().fCaptureDuration = 1.0;
    Controller().dlgOptions().fCaptureInterval = 200;
    Controller().dlgOptions().eCaptureIntervalUnits = kTimeUnitMilliseconds;
    OpenReady();
    // Setting the toggle button emits its signal just as a click would, so the radio's own handler
    // changes the mode.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("timelapseRadio")), TRUE);
    ASSERT_EQ(Controller().captureType(), kCaptureTypeTimeLapse);
    EXPECT_TRUE(Controller().dlgOptions().bTimeLapseMode);
    EXPECT_TRUE(gtk_widget_get_visible(Widget("timelapsePreview")));
    // Changing the capture type may take the operation out of the ready state, and a click on
    // Capture before it returns would not start a recording.
    ASSERT_TRUE(Await([this] { return Controller().operation()->state() == kVideoOperationReady; }));
    const size_t nBefore = ObjectsOnPage();
    gtk_button_clicked(GTK_BUTTON(Widget("captureButton")));
    EXPECT_EQ(Controller().operation()->secondsBetweenFrames(), 0.2);
    ASSERT_TRUE(Await([&] { return ObjectsOnPage() == nBefore + 1; }))
        << GtkTest::Narrow(m_Alerts.Texts().empty() ? L"" : m_Alerts.Texts()[0]);
    auto* pMovie = dynamic_cast<GUIQuickTimeMovie*>(LastObject());
    ASSERT_NE(pMovie, nullptr);
    EXPECT_TRUE(Controller().creationInfo()->bTimeLapse);
    EXPECT_TRUE(m_Alerts.Texts().empty());
    // Back to movie: the mode follows.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("movieRadio")), TRUE);
    // The capture type and bTimeLapseMode describe the same choice in two places, so both must
    // change when the radio does.
    EXPECT_EQ(Controller().captureType(), kCaptureTypeMovie);
    EXPECT_FALSE(Controller().dlgOptions().bTimeLapseMode);
}
// The options dialog edits a copy that shows the camera's size; OK takes it back, and its time-lapse
// choice picks the capture type. Cancel changes nothing.
TEST_F(MCCaptureControllerTest, TheOptionsDialogsTimeLapseChoicePicksTheCaptureTypeOnOK)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    OpenReady();
    struct SAnswer
    {
        bool bTimeLapse;
        long nAnswer;
        int32_t nExpectedType;
    };
    // The three answers build on each other. Cancel leaves the movie type although the dialog's
    // copy said time lapse; OK then switches to time lapse; the last OK, with the choice off, has
    // to lead back to movie.
    for (const SAnswer& answer :
         {SAnswer{true, 0, kCaptureTypeMovie}, SAnswer{true, 1, kCaptureTypeTimeLapse},
          SAnswer{false, 1, kCaptureTypeMovie}})
    {
        int nRuns = 0;
        // The handler takes the place of the modal dialog and its result is the dialog's answer, 1
        // for OK and 0 for Cancel. It captures locals of this round by reference, so it is removed
        // before the round ends.
        GDialogResponder::SetModalDialogHandler(
            [&](const SModalDialogRequest& request) -> long
            {
                ++nRuns;
                auto* pRecord = static_cast<SVideoCaptureDlgOptions*>(request.m_pRecord);
                EXPECT_EQ(request.m_sNibName, "VideoCaptureOptionsDlg");
                // A different address proves that the dialog works on a copy; otherwise Cancel
                // could not undo the edits made here.
                EXPECT_NE(pRecord, &Controller().dlgOptions());
                EXPECT_FALSE(pRecord->bCameraSettingsEnabled);
                // The camera's size reaches the dialog through this global, so it must already be
                // set when the dialog runs.
                EXPECT_EQ(g_KludgyVideoSizeHackHackHack.width, 320);
                EXPECT_EQ(g_KludgyVideoSizeHackHackHack.height, 240);
                pRecord->bTimeLapseMode = answer.bTimeLapse;
                pRecord->fCaptureDuration = 7;
                return answer.nAnswer;
            });
        // Read anew in each round. After Cancel the duration must equal this value; after OK it
        // must be the 7 that the handler wrote.
        const double fDuration = Controller().dlgOptions().fCaptureDuration;
        gtk_button_clicked(GTK_BUTTON(Widget("optionsButton")));
        GDialogResponder::SetModalDialogHandler(nullptr);
        EXPECT_EQ(nRuns, 1);
        EXPECT_EQ(Controller().captureType(), answer.nExpectedType) << answer.bTimeLapse << answer.nAnswer;
        EXPECT_EQ(Controller().dlgOptions().fCaptureDuration, answer.nAnswer == 1 ? 7.0 : fDuration);
        // Taking the copy back must not leave the options holding a pointer to camera settings
        // that served the dialog.
        EXPECT_EQ(Controller().dlgOptions().pAlternateCameraSettings, nullptr);
        ASSERT_TRUE(Await([this] { return Controller().operation()->state() == kVideoOperationReady; }));
    }
    // The size is global, so it is cleared for the tests that run afterwards.
    g_KludgyVideoSizeHackHackHack = VideoSize{};
}
} // namespace

// On a small laptop's screen the window, its settings drawer opened by a click on Show Settings, lies
// within the work area.
TEST_F(MCCaptureControllerTest, WithItsSettingsShownTheWindowLiesWithinASmallScreensWorkArea)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    StVirtualDisplay& screen = StVirtualDisplay::SmallLaptop();
    ASSERT_TRUE(screen.IsOpen()) << screen.GetError();
    screen.Enter();
    // This owns nothing: its deleter only calls Leave(), so the display is left on every way out,
    // including an ASSERT that returns early.
    const std::unique_ptr<StVirtualDisplay, void (*)(StVirtualDisplay*)> pLeave(
        &screen, [](StVirtualDisplay* p) { p->Leave(); });
    OpenReady();
    auto* pWindow = GTK_WINDOW(Widget("window"));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pWindow)); }));
    // The drawer is closed first if it is open, so that the click on the screen is the one that
    // opens it.
    if (Controller().drawerIsOpen())
        gtk_button_clicked(GTK_BUTTON(Widget("hideShowSettings")));
    EXPECT_TRUE(GtkTest::ClickOnScreen(Widget("hideShowSettings")));
    // GTK reports the child as revealed only when the drawer's animation is over, so the window
    // has its final contents before it is measured.
    EXPECT_TRUE(GtkTest::RunLoopUntil(
        [&] { return gtk_revealer_get_child_revealed(GTK_REVEALER(Widget("settingsDrawer"))); }));
    // The frame extents include the window manager's title bar and borders, which the window's own
    // size leaves out. Both far edges may touch the border of the area but not cross it.
    const auto within = [&]
    {
        GdkRectangle frame{0, 0, 0, 0};
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(pWindow)), &frame);
        const StVirtualDisplay::SArea& area = StVirtualDisplay::kSmallLaptopWorkArea;
        return frame.x >= area.x && frame.y >= area.y && frame.x + frame.width <= area.x + area.nWidth &&
               frame.y + frame.height <= area.y + area.nHeight;
    };
    // The window can still be resized or moved after the drawer has opened, so it is given a few
    // seconds to settle. The check after it repeats the test to report the size.
    EXPECT_TRUE(GtkTest::RunLoopUntil(within, std::chrono::seconds(3)));
    int nWidth = 0;
    int nHeight = 0;
    gtk_window_get_size(pWindow, &nWidth, &nHeight);
    EXPECT_TRUE(within()) << nWidth << " x " << nHeight;
    // The window is closed and destroyed here because pLeave runs only at the end of the scope;
    // its widgets must be gone while their display is still the entered one.
    Controller().close();
    m_pController.reset();
}
