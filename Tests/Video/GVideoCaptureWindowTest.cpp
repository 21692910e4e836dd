/*
 * Exercises the capture window and its dialog against a recording controller that stands in for
 * the camera interface. Each test that needs a window calls Bind, which installs the controller as
 * the shared one and then builds the window on it. The tests drive the code through the window,
 * the dialog or the controller's pulse, and read the outcome from the recorded calls and from the
 * controls' text, hidden and enabled flags. Some set the dialog's state machine directly, which
 * skips the transitions a real capture would take. The installed controller is shared beyond a
 * single test, so it is cleared after each one.
 */
#include "Video/GVideoCaptureWindow.h"

#include "App/Services/GPreferences.h"
#include "Objects/GMsg.h"
#include "Platform/Media/MCVideoCaptureController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GRecordingVideoCaptureController.h"
#include "Support/TallyscopeTest.h"

#include <memory>
#include <optional>

namespace
{
class VideoCaptureWindowTest : public TallyscopeTest
{
protected:
    // The window goes first, while the controller it was bound to is still installed. Clearing the
    // shared controller then lets the next test start with none, which the version check test
    // relies on. Resetting an already empty window pointer does nothing, so a test may drop its
    // window early.
    void TearDown() override
    {
        m_pWindow.reset();
        MCVideoCaptureController::setVideoCaptureController(nullptr);
        TallyscopeTest::TearDown();
    }

    // The shared controller installed and a window bound to it.
    void Bind(bool bWithWindow)
    {
        // The controller must be installed before the window is constructed, because the
        // constructor binds to the shared one and at once sends it initializeWithOptions. The flag
        // decides whether the recording controller has a real window, and true is used by the test
        // that requires a display.
        m_pController = std::make_shared<GRecordingVideoCaptureController>(bWithWindow);
        MCVideoCaptureController::setVideoCaptureController(m_pController);
        m_pWindow = std::make_unique<GVideoCaptureWindow>(nullptr);
    }
    // Valid only after Bind, since it dereferences the window pointer without a check.
    GVideoCaptureDlg& Dlg() { return *m_pWindow->OSGetVideoCaptureDlg(); }
    cppstring Title(const char* pOutlet) { return m_pController->Control(pOutlet).m_sText; }

    std::shared_ptr<GRecordingVideoCaptureController> m_pController;
    std::unique_ptr<GVideoCaptureWindow> m_pWindow;
};

TEST_F(VideoCaptureWindowTest, NoWindowIsMadeWithoutASharedController)
{
    // Counts on no controller being installed yet. The check depends on the shared controller
    // alone, as no window exists at any point in this test.
    EXPECT_FALSE(GVideoCaptureWindow::OSVideoCaptureVersionCheck());
    MCVideoCaptureController::setVideoCaptureController(
        std::make_shared<GRecordingVideoCaptureController>(false));
    EXPECT_TRUE(GVideoCaptureWindow::OSVideoCaptureVersionCheck());
}

TEST_F(VideoCaptureWindowTest, BindingCopiesThePreferencesOptionsAndHandsTheControllerTheWindowsCopy)
{
    // The preferences have to be filled before Bind, because the window copies them while it is
    // constructed.
    Prefs()->m_VideoCaptureOptions.sMovieBaseName = L"Pendulum";
    Prefs()->m_VideoCaptureOptions.bStartCollectionOnCapture = true;
    Bind(false);
    EXPECT_EQ(m_pController->TakeCalls(), std::vector<std::string>{"initializeWithOptions"});
    // Compares addresses, not contents: the controller points into the window's own member, so it
    // sees later changes of the window's options, and the pointer is good only as long as the
    // window lives.
    EXPECT_EQ(m_pController->m_pOptions, &m_pWindow->m_Options);
    EXPECT_EQ(m_pWindow->m_Options.sMovieBaseName, L"Pendulum");
    // A copy: later changes of the preferences do not reach the window's options.
    Prefs()->m_VideoCaptureOptions.sMovieBaseName = L"Other";
    EXPECT_EQ(m_pWindow->m_Options.sMovieBaseName, L"Pendulum");
    EXPECT_TRUE(m_pWindow->IsStartCollectionOnCapture());
    EXPECT_FALSE(m_pWindow->IsCapturing());
    // A freshly bound window is not capturing. Writing state 8 into the machine is enough to turn
    // the answer, so IsCapturing is derived from the state and not kept as a separate flag.
    Dlg().m_StateMachine.m_eCurrentState = kVideoCaptureState8;
    EXPECT_TRUE(m_pWindow->IsCapturing());
}

TEST_F(VideoCaptureWindowTest, TheCameraIsSetUpOnlyWhenTheWindowIsNotShowingYet)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    Bind(true);
    // TakeCalls empties the record as it returns it. This call discards the initializeWithOptions
    // left by Bind, so the next comparison sees just what OSShow caused.
    m_pController->TakeCalls();
    ASSERT_FALSE(m_pWindow->OSIsWindowVisible());
    m_pWindow->OSShow();
    EXPECT_EQ(m_pController->TakeCalls(), std::vector<std::string>{"onSetUpCamera"});
    ASSERT_TRUE(m_pWindow->OSIsWindowVisible());
    // Showing a window that is already visible must not set up the camera a second time, hence the
    // empty record.
    m_pWindow->OSShow();
    EXPECT_TRUE(m_pController->TakeCalls().empty());
    // Hidden again, the next show sets the camera up again.
    m_pWindow->OSHide();
    ASSERT_FALSE(m_pWindow->OSIsWindowVisible());
    m_pWindow->OSShow();
    EXPECT_EQ(m_pController->TakeCalls(), std::vector<std::string>{"onSetUpCamera"});
    // The shared controller stays bound and keeps its window, even when the capture window goes.
    m_pWindow->OSDestroy();
    EXPECT_TRUE(m_pWindow->OSIsWindowVisible());
    m_pWindow.reset();
    ASSERT_TRUE(m_pController->window());
    EXPECT_NE(m_pController->window()->window(), nullptr);
}

TEST_F(VideoCaptureWindowTest, TheModesSwitchTheButtonsAndTitlesAndASwitchToTheCurrentModeDoesNothing)
{
    Bind(false);
    const cppstring sUntouched = L"untouched";
    // Writes a sentinel into the texts before each switch. A text that still holds it afterwards
    // was not written at all, which comparing with the old title could not tell from a rewrite of
    // the same words.
    const auto mark = [&]
    {
        for (const char* pOutlet : {"mCaptureButton", "mOptionsButton"})
            m_pController->Control(pOutlet).m_sText = sUntouched;
        m_pController->m_Controls.m_sTitle = sUntouched;
    };
    struct SModeCase
    {
        EVidCapWindowMode eMode;
        bool bChanges;
        bool bCaptureShown;
        const wchar_t* pOptionsTitle;
        const wchar_t* pWindowTitle;
    };
    // The rows run in order on one window, and each starts in the mode the row before left. The
    // first row therefore also proves that a new window is in normal mode, and reordering the rows
    // would make bChanges wrong.
    for (const SModeCase& c :
         {SModeCase{kVidCapWindowModeNormal, false, true, nullptr, nullptr},
          SModeCase{kVidCapWindowModeGelPhoto, true, false, L"Photo Options…", L"Gel Photo"},
          SModeCase{kVidCapWindowModeGelPhoto, false, false, nullptr, nullptr},
          SModeCase{kVidCapWindowModeNormal, true, true, L"Options…", L"Video Capture"}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.eMode << (c.bChanges ? " switched" : " kept"));
        mark();
        Dlg().OSSetMode(c.eMode);
        EXPECT_EQ(Dlg().WindowMode(), c.eMode);
        // Checked for kept modes as well: the capture button and the two gel controls are shown in
        // opposite modes.
        EXPECT_EQ(m_pController->Control("mCaptureButton").m_bHidden, !c.bCaptureShown);
        const bool bGel = c.eMode == kVidCapWindowModeGelPhoto;
        EXPECT_EQ(m_pController->Control("mCloseWindowCheck").m_bHidden, !bGel);
        EXPECT_EQ(m_pController->Control("mPhotoAnalysisBox").m_bHidden, !bGel);
        if (!c.bChanges)
        {
            // Not even refreshed: the capture button keeps the text it had.
            EXPECT_EQ(Title("mCaptureButton"), sUntouched);
            EXPECT_EQ(Title("mOptionsButton"), sUntouched);
            EXPECT_EQ(m_pController->m_Controls.m_sTitle, sUntouched);
            // Leaves before the titles are compared, so the null titles of the kept rows are never
            // read.
            continue;
        }
        // Expected after a switch to gel mode too, where the button is hidden but its title is
        // still refreshed.
        EXPECT_EQ(Title("mCaptureButton"), L"Start Capture");
        EXPECT_EQ(Title("mOptionsButton"), c.pOptionsTitle);
        EXPECT_EQ(m_pController->m_Controls.m_sTitle, c.pWindowTitle);
    }
}

TEST_F(VideoCaptureWindowTest, EveryPulseEndsACaptureWhileThePulseIsEnabledAndTheCameraIsSetUp)
{
    Bind(false);
    struct SPulseCase
    {
        bool bPulseEnabled;
        EVideoCaptureState eState;
        EVideoCaptureState eAfter;
    };
    // With the pulse enabled, states 8, 5 and 2 all fall to 0. With it disabled state 8 stays, and
    // state 0 has nothing to end.
    for (const SPulseCase& c : {SPulseCase{true, kVideoCaptureState8, kVideoCaptureState0},
                                SPulseCase{true, kVideoCaptureState5, kVideoCaptureState0},
                                SPulseCase{true, kVideoCaptureState2, kVideoCaptureState0},
                                SPulseCase{false, kVideoCaptureState8, kVideoCaptureState8},
                                SPulseCase{true, kVideoCaptureState0, kVideoCaptureState0}})
    {
        SCOPED_TRACE(testing::Message() << "state " << c.eState << " pulse " << c.bPulseEnabled);
        Dlg().m_bPulseEnabled = c.bPulseEnabled;
        Dlg().m_StateMachine.m_eCurrentState = c.eState;
        m_pController->Control("mCaptureButton").m_sText = L"untouched";
        m_pController->videoPulse();
        EXPECT_EQ(Dlg().m_StateMachine.m_eCurrentState, c.eAfter);
        // True when the pulse should move the state, as for 8 to 0. For 0 to 0 it is false, and
        // the sentinel title must survive, which shows that an idle pulse does not refresh the
        // controls.
        const bool bEnded = c.eState != c.eAfter;
        EXPECT_EQ(Title("mCaptureButton"), bEnded ? L"Start Capture" : L"untouched");
        if (bEnded)
        {
            // Refreshed for "camera not set up": only the set-up button and help are enabled.
            EXPECT_TRUE(m_pController->Control("mSetupCameraButton").m_bEnabled);
            EXPECT_FALSE(m_pController->Control("mCaptureButton").m_bEnabled);
            EXPECT_FALSE(m_pController->Control("mOptionsButton").m_bEnabled);
        }
    }
    EXPECT_EQ(Dlg().OSPulseTask(), 0);
}

TEST_F(VideoCaptureWindowTest, TheCaptureButtonsTitleFollowsTheState)
{
    Bind(false);
    for (const auto& [eState, pTitle] :
         {std::pair{kVideoCaptureState5, L"Start Time Lapse"},
          std::pair{kVideoCaptureState7, L"Stop Time Lapse"}, std::pair{kVideoCaptureState8, L"Stop Capture"},
          std::pair{kVideoCaptureState6, L"Start Capture"}})
    {
        // Setting the state directly does not touch the controls. The collection length message
        // that follows makes the window refresh them, so the title read next belongs to this
        // state.
        Dlg().m_StateMachine.m_eCurrentState = eState;
        EXPECT_EQ(m_pWindow->Message(GMsg::kCollectionLengthChanged, nullptr), 0);
        EXPECT_EQ(Title("mCaptureButton"), pTitle) << eState;
        // Options and photos only while no capture runs.
        EXPECT_EQ(m_pController->Control("mOptionsButton").m_bEnabled, eState <= kVideoCaptureState6)
            << eState;
    }
    // The message carries a pointer to the 32-bit stamp. The window passes the value on to its
    // dialog, where it is read back.
    uint32_t nStamp = 4321;
    EXPECT_EQ(m_pWindow->Message(GMsg::kVideoCaptureStartStamp, &nStamp), 0);
    EXPECT_EQ(Dlg().CollectionTimeStamp(), 4321u);
}

TEST_F(VideoCaptureWindowTest, CompressionRatiosAndNames)
{
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::OSVideoCompressionRatio(true), 0.3);
    EXPECT_DOUBLE_EQ(GVideoCaptureDlg::OSVideoCompressionRatio(false), 0.07692307692307693);
    // 320 by 240 at 2 bytes a pixel, 10 s at 0.1 s a frame: 100 frames; one frame when the interval is longer.
    const double fUncompressed = 2.0 * 320 * 240 * 100;
    for (const bool bDV : {true, false})
    {
        const double fRatio = bDV ? 0.3 : 1.0 / 13.0;
        // One frame takes 2 * 320 * 240 = 153600 bytes, so 100 frames take 15360000. The DV ratio
        // 0.3 leaves 4608000 bytes, and the ratio 1/13 about 1181538.
        EXPECT_DOUBLE_EQ(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 10.0, 0.1, bDV), fUncompressed * fRatio);
        EXPECT_DOUBLE_EQ(GVideoCaptureDlg::EstimatedVideoSize({320, 240}, 10.0, 10.0, bDV),
                         2.0 * 320 * 240 * fRatio);
    }
    EXPECT_EQ(GVideoCaptureDlg::OSGetDefaultCompressionString(), L"MPEG-4 Video");
    EXPECT_EQ(GVideoCaptureDlg::OSGetDVCompressionString(), L"DV/DVCPRO - NTSC");
}
} // namespace
