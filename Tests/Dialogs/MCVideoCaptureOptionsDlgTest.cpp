// The capture options dialog in its own window (under Xvfb): OK takes the edits and the name, Cancel keeps
// the edits the controls wrote, and the window paints its controls.
#include "ShellDialogs/MCVideoCaptureOptionsDlg.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>

namespace
{
// Tests the dialog in two ways over one record. The first test edits the controls in the modal
// window and compares what OK and Cancel leave in the record; the second builds the controller
// directly from its layout and checks the painted window without a modal run. The record points to
// a configuration owned by the fixture, so both outlive the dialogs.
class MCVideoCaptureOptionsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        m_Record.pVideoConfiguration = &m_Configuration;
        m_Record.sMovieBaseName = L"Cart";
    }

    VideoConfiguration m_Configuration{true};
    SVideoCaptureDlgOptions m_Record;
};

TEST_F(MCVideoCaptureOptionsDlgTest, OKTakesTheEditsAndTheNameAndCancelKeepsTheEditsOnly)
{
    struct SCase
    {
        const char* pButton;
        bool bOK;
        // The movie name expected in the record after the button, not the one typed, which is
        // "Ramp" in both cases.
        const wchar_t* pName;
    };
    for (const SCase& c : {SCase{"mOKButton", true, L"Ramp"}, SCase{"mCancelButton", false, L"Cart"}})
    {
        SCOPED_TRACE(c.pButton);
        // Cancel keeps the edits, so without these resets the second pass would find 20 and the
        // time-lapse flag left by the first and prove nothing.
        m_Record.sMovieBaseName = L"Cart";
        m_Record.fCaptureDuration = 10.0;
        m_Record.bTimeLapseMode = false;
        // Differs from the 1 expected later, so only the radio button's edit can satisfy that
        // check.
        m_Record.eTakePhotoType = -1;
        ModalDriver::SSeen seen;
        // The reads come before the edits and so show the dialog as it opened; the button comes
        // last because it closes the window.
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Read("mVideocaptureOptsCaptureInterval"), ModalDriver::Read("mVideocaptureOptsHints"),
             ModalDriver::Type("mVideocaptureOptsCaptureDuration", "20"),
             ModalDriver::Type("mVideocaptureOptsMovieName", "Ramp"),
             ModalDriver::Check("mVideocaptureOptsTimeLapseMode", true),
             ModalDriver::Check("mVideocaptureOptsPhototypeGelanalysis", true), ModalDriver::Press(c.pButton)},
            &seen);
        EXPECT_EQ(GDialogs::OSVideoCaptureOptionsDialog(&m_Record), c.bOK);
        ASSERT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_EQ(seen.m_sTitle, GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_VCOPTW_TITLE")));
        EXPECT_EQ(seen.m_Shown["mVideocaptureOptsHints"],
                  GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOCAPTURE_HINTS")));
        EXPECT_EQ(seen.m_Shown["mVideocaptureOptsCaptureInterval"], "5");
        // These three checks are the same for both buttons, since the controls write to the record
        // as they are edited. Only the name waits for OK: after Cancel it is still "Cart".
        EXPECT_EQ(m_Record.fCaptureDuration, 20.0);
        EXPECT_TRUE(m_Record.bTimeLapseMode);
        EXPECT_EQ(m_Record.eTakePhotoType, 1);
        EXPECT_EQ(m_Record.sMovieBaseName, c.pName);
    }
}

TEST_F(MCVideoCaptureOptionsDlgTest, TheWindowPaintsItsControls)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCVideoCaptureOptionsDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    auto pDialog = std::make_unique<MCVideoCaptureOptionsDlg>(pBuilder);
    // Fills the controls from the record before the window is painted. The controller has to live
    // until the check below is done, as it supplies the window.
    pDialog->setupDialog(&m_Record);
    ExpectPaintedWithInkAndALightField(pDialog->dialogWindow(), "mVideocaptureOptsTimeLapseMode",
                                       "mVideocaptureOptsMovieName");
}
} // namespace
