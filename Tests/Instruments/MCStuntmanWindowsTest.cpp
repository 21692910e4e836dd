// The wireless dynamics sensor's dialogs and sensor-setup window in real windows (under Xvfb): each runs
// through the dialog functions on its own layout and controller, and the user's clicks reach the logic.
#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Instruments/StuntmanFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/RecordingWindowController.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// Resource strings are wide, while GTK returns UTF-8, so expected texts are converted before they
// are compared.
std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// Plays the user inside the next modal run: the script gets the modal window (null when none shows).
// Scripts only EXPECT, so that they always go on to close their window.
void WhenModalWindowShows(std::function<void(GtkWidget* pWindow)> script)
{
    // The window is looked up when the modal run starts, not when the script is registered.
    // Register before opening the dialog, because that call returns only after the window has
    // closed.
    GtkTest::WhenModalRunStarts([script = std::move(script)] { script(ModalWindow()); });
}

// A control that is not found is recorded as a failure and returned as null. The helpers below
// accept that null, so a script can still reach the click that closes its window.
GtkWidget* Outlet(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, sOutlet) : nullptr;
    EXPECT_NE(pControl, nullptr) << sOutlet;
    return pControl;
}

// The bracketed results keep a missing or hidden control apart from one whose text is empty.
std::string LabelOf(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    if (pControl == nullptr)
        return "(none)";
    if (!gtk_widget_get_visible(pControl))
        return "(hidden)";
    // Whatever is not a label is taken to be a button, so this can be used for labels and buttons
    // but for no other kind of control.
    const char* pText = GTK_IS_LABEL(pControl) ? gtk_label_get_text(GTK_LABEL(pControl))
                                               : gtk_button_get_label(GTK_BUTTON(pControl));
    return pText != nullptr ? pText : "";
}

bool Sensitive(GtkWidget* pWindow, const std::string& sOutlet)
{
    // A missing control also gives false, but Outlet has already failed the test by then, so an
    // expectation of false cannot hide it.
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    return pControl != nullptr && gtk_widget_get_sensitive(pControl);
}

bool Active(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    return pControl != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pControl));
}

void Click(GtkWidget* pWindow, const std::string& sOutlet)
{
    // Emits the button's clicked signal, so the handler runs before this returns. If that handler
    // opens a modal window, the call lasts until that window closes.
    if (GtkWidget* pControl = Outlet(pWindow, sOutlet))
        gtk_button_clicked(GTK_BUTTON(pControl));
}

void SetActive(GtkWidget* pWindow, const std::string& sOutlet, bool bOn)
{
    // GTK signals a toggle only when the state changes, so setting a box to the state it already
    // has does not reach the logic.
    if (GtkWidget* pControl = Outlet(pWindow, sOutlet))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pControl), bOn);
}

// Runs of 100 points with the altimeter alone.
SStuntmanRetrieveRemoteData Runs(size_t nRuns, bool bRetrieveMode)
{
    // Each run adds one entry to every vector, which keeps them the same length. The delete and
    // retrieve flags are left for the dialog to fill.
    SStuntmanRetrieveRemoteData record;
    for (size_t n = 0; n < nRuns; ++n)
    {
        record.m_vPoints.push_back(100);
        record.m_vForce.push_back(false);
        record.m_vAccX.push_back(false);
        record.m_vAccY.push_back(false);
        record.m_vAccZ.push_back(false);
        record.m_vAltimeter.push_back(true);
        record.m_vBytes.push_back(ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(100, {3}));
    }
    record.m_nMemorySize = ZIDIStuntmanSource::kRunMemoryBytes;
    record.m_sUnitName = L"Unit 7";
    record.m_bRetrieveMode = bRetrieveMode;
    return record;
}

class StuntmanWindowsTest : public StuntmanFixture
{
protected:
    // A skip ends this SetUp at once, so the alert recorder is not installed without a display.
    // TearDown still runs after a skip.
    void SetUp() override
    {
        StuntmanFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts are kept in the fixture and answered with 1, so an unexpected one cannot hold up
        // a test.
        GtkTest::RecordAlerts(&m_vAlerts, 1);
    }
    void TearDown() override
    {
        // The recorder writes into this fixture's vector and so must be removed before the fixture
        // goes away.
        GAlertResponder::SetAlertHandler(nullptr);
        StuntmanFixture::TearDown();
    }
    std::vector<std::string> m_vAlerts;
};

TEST_F(StuntmanWindowsTest, TheRetrieveDialogsWindowScrollsMarksRunsAndTogglesEveryRetrieveFlag)
{
    SStuntmanRetrieveRemoteData record = Runs(12, true);
    ModalDriver::SSeen seen;
    // The steps run in order inside the dialog's own loop and are queued before it opens. The rows
    // are read after scrolling by 2, and Retrieve All is pressed before its text is read, so the
    // values seen are those after each action. The last step closes the window and lets the dialog
    // call return.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Read("mStuntmanRemoteRetrieveScroll"),
         ModalDriver::Scroll("mStuntmanRemoteRetrieveScroll", 2),
         ModalDriver::Read("mStuntmanRemoteRetrieveRun0"), ModalDriver::Read("mStuntmanRemoteRetrieveRun9"),
         ModalDriver::Read("mStuntmanRemoteRetrieveNumpoints0"),
         ModalDriver::Check("mStuntmanRemoteRetrieveDelete0", false), ModalDriver::Press("mRetrieveAll"),
         ModalDriver::Read("mRetrieveAll"), ModalDriver::Read("mStuntmanRemoteRetrieveSourceName"),
         ModalDriver::Press("mOKButton")},
        &seen);
    EXPECT_TRUE(GDialogs::OSStuntmanRetrieveRemoteDataDialog(&record));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle, Text(L"IDSX_STUNTMAN_RETRIEVE_TITLE"));
    EXPECT_EQ(seen.m_Shown["mStuntmanRemoteRetrieveScroll"], "");
    EXPECT_EQ(seen.m_Shown["mStuntmanRemoteRetrieveRun0"], "3");
    // With 12 runs and an offset of 2, row 9 shows the last run.
    EXPECT_EQ(seen.m_Shown["mStuntmanRemoteRetrieveRun9"], "12");
    EXPECT_EQ(seen.m_Shown["mStuntmanRemoteRetrieveNumpoints0"], "100");
    // All runs began marked, so one press cleared them and the button now offers to mark them all.
    EXPECT_EQ(seen.m_Shown["mRetrieveAll"], Text(L"IDSX_RETRIEVE_ALL"));
    EXPECT_EQ(seen.m_Shown["mStuntmanRemoteRetrieveSourceName"], "Unit 7");
    // The row scrolled to the top was the third run.
    std::vector<bool> vDelete(12, true);
    vDelete[2] = false;
    // Unticking row 0 changed run index 2 alone, and Retrieve All left the delete flags as they
    // were.
    EXPECT_EQ(record.m_vDelete, vDelete);
    EXPECT_EQ(record.m_vRetrieve, std::vector<bool>(12, false));
}

TEST_F(StuntmanWindowsTest, ManagingAFewRunsHidesTheRestAndLeavesOnlyDeletingAndCancel)
{
    SStuntmanRetrieveRemoteData record = Runs(3, false);
    std::string sTitle;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            sTitle = pWindow != nullptr ? gtk_window_get_title(GTK_WINDOW(pWindow)) : "";
            EXPECT_EQ(LabelOf(pWindow, "mStuntmanRemoteRetrieveRun2"), "3");
            // Row 3 is the first one past the three runs.
            EXPECT_EQ(LabelOf(pWindow, "mStuntmanRemoteRetrieveRun3"), "(hidden)");
            EXPECT_FALSE(gtk_widget_get_visible(Outlet(pWindow, "mStuntmanRemoteRetrieveScroll")));
            // Managing the memory turns off the retrieve controls, while the delete controls stay
            // usable.
            EXPECT_FALSE(Sensitive(pWindow, "mStuntmanRemoteRetrieveRetrieve0"));
            EXPECT_FALSE(Sensitive(pWindow, "mRetrieveAll"));
            EXPECT_TRUE(Sensitive(pWindow, "mDeleteAll"));
            // The first press of Delete All clears every delete flag; the retrieve flags keep OK enabled.
            Click(pWindow, "mDeleteAll");
            EXPECT_FALSE(Active(pWindow, "mStuntmanRemoteRetrieveDelete0"));
            EXPECT_EQ(LabelOf(pWindow, "mDeleteAll"), Text(L"IDSX_DELETE_ALL"));
            EXPECT_TRUE(Sensitive(pWindow, "mOKButton"));
            Click(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSStuntmanRetrieveRemoteDataDialog(&record));
    EXPECT_EQ(sTitle, Text(L"IDSX_STUNTMAN_MANAGE_MEMORY_TITLE"));
    // Cancel does not put the flags back: the dialog edits the caller's record directly. A caller
    // has to go by the returned false and not by the flags.
    EXPECT_EQ(record.m_vDelete, std::vector<bool>(3, false));
}

TEST_F(StuntmanWindowsTest, TheRemoteSetupWindowShowsTheRunTakesTheStopButtonAndOpensTheMemory)
{
    // The version byte is set before the source connects and tests the connection, so that the
    // stop button choice is offered.
    m_pUnit->SetStatusByte(1, 0x08);
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3, 5});
    ASSERT_EQ(pSource->RUDTestConnection(), 0);
    m_pUnit->AddStoredRun(0x08, 5, 100, 0);
    // Starts from false, so that the true expected at the end can only come from the box ticked in
    // the window.
    pSource->SetDisableStop(false);
    std::string sMemoryTitle;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            EXPECT_EQ(LabelOf(pWindow, "mStuntmanRemoteSetupInstructions1"),
                      GtkTest::Narrow(pSource->GetRemoteInstructions()));
            EXPECT_EQ(LabelOf(pWindow, "mStuntmanRemoteSetupSensors"),
                      GtkTest::Narrow(pSource->GetDescriptionForRemoteSensors()));
            EXPECT_EQ(LabelOf(pWindow, "mStuntmanRemoteSetupBattery"),
                      GtkTest::Narrow(pSource->GetDescriptionForBatteryStatus()));
            SetActive(pWindow, "mStuntmanRemoteSetupDisableStop", true);
            // The unit's memory opens over this dialog, to manage its runs.
            WhenModalWindowShows(
                [&](GtkWidget* pMemory)
                {
                    sMemoryTitle = pMemory != nullptr ? gtk_window_get_title(GTK_WINDOW(pMemory)) : "";
                    EXPECT_EQ(LabelOf(pMemory, "mStuntmanRemoteRetrieveRun0"), "1");
                    Click(pMemory, "mCancelButton");
                });
            Click(pWindow, "mStuntmanRemoteSetupExamine");
            Click(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSStuntmanRemoteSetupDialog(pSource));
    EXPECT_EQ(sMemoryTitle, Text(L"IDSX_STUNTMAN_MANAGE_MEMORY_TITLE"));
    EXPECT_TRUE(pSource->GetDisableStop());
    // The memory window was cancelled, so the run it listed is still stored in the unit.
    EXPECT_EQ(m_pUnit->StoredRunIDs().size(), 1u);
}

// What each of the lost-signal dialog's buttons leaves of the unit's source.
struct SLostSignalCase
{
    // Outlet name of the button that the script clicks.
    const char* m_pButton;
    // Whether the source can still be found under the ID it had before the dialog.
    bool m_bOldSourceKept;
    // Whether some source at the unit's location is online afterwards, whatever its ID.
    bool m_bOnlineAgain;
};

// The fixture already derives from a test class, so the parameter comes from the separate
// interface; TestWithParam would bring in a second test base.
class StuntmanLostSignalWindowTest : public StuntmanWindowsTest,
                                     public testing::WithParamInterface<SLostSignalCase>
{
};

TEST_P(StuntmanLostSignalWindowTest, EachButtonEndsTheDialogWithTheUnitOfflineRemovedOrBackOnline)
{
    const SLostSignalCase& c = GetParam();
    ZIDIStuntmanSource* pSource = NewSource();
    // The ID, location and description are copied before the dialog opens, because the Remove
    // button leaves the source pointer unusable.
    const uint64_t nID = pSource->GetID();
    const cppstring sLocation = pSource->GetPortRef().m_sLocation;
    const std::string sDescription = GtkTest::Narrow(pSource->GetDescription(false));
    std::string sTitle;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            sTitle = pWindow != nullptr ? gtk_window_get_title(GTK_WINDOW(pWindow)) : "";
            Click(pWindow, c.m_pButton);
        });
    EXPECT_TRUE(GDialogs::OSStuntmanLostSignalDialog(pSource));
    EXPECT_EQ(sTitle, sDescription);
    EXPECT_TRUE(m_vAlerts.empty());
    // Looked up by ID instead of through the old pointer, which is valid for just two of the three
    // buttons.
    ZIDISource* pOld = ZIDIBrain::GetSourceByID(nID, false);
    EXPECT_EQ(pOld != nullptr, c.m_bOldSourceKept);
    if (pOld != nullptr)
    {
        // A source that is kept is a placeholder in both cases, even after Retry.
        EXPECT_TRUE(pOld->IsOfflinePlaceholder());
    }
    // Searches all of this type's sources for one that is online at the same location. After Retry
    // the old source is still an offline placeholder, so the one found has to be another source
    // with a new ID.
    bool bOnline = false;
    for (const uint64_t nOther : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman))
    {
        const ZIDISource* pOther = ZIDIBrain::GetSourceByID(nOther, false);
        bOnline = bOnline || (pOther != nullptr && !pOther->IsOfflinePlaceholder() &&
                              pOther->GetPortRef().m_sLocation == sLocation);
    }
    EXPECT_EQ(bOnline, c.m_bOnlineAgain);
}

// Offline keeps the placeholder alone, Remove leaves nothing, and Retry leaves the placeholder
// plus a new online source.
INSTANTIATE_TEST_SUITE_P(Buttons, StuntmanLostSignalWindowTest,
                         testing::Values(SLostSignalCase{"mSmnLostConnectionOffline", true, false},
                                         SLostSignalCase{"mSmnLostConnectionRemove", false, false},
                                         SLostSignalCase{"mSmnLostConnectionRetry", true, true}));

// The application over a document window that shows: sensor-setup windows then get their layouts.
class StuntmanSetupWindowTest : public StuntmanWindowsTest
{
protected:
    void SetUp() override
    {
        StuntmanWindowsTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be checked here
        // before a window is created without a display.
        if (IsSkipped())
            return;
        m_pMain = std::make_shared<RecordingWindowController>(
            std::make_shared<GGtkWindow>(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
        TallyscopeAppController::appController().setMainWindowController(m_pMain);
        // The brain is restarted after the controller is set, so that it starts with the main
        // window in place.
        RestartBrain();
    }
    void TearDown() override
    {
        // Cleared first, so that a test that ends early while collecting does not leave the flag
        // set during the rest of the teardown.
        Manager()->m_bCollecting = false;
        StuntmanWindowsTest::TearDown();
        TallyscopeAppController::appController().setMainWindowController(nullptr);
        // After a skip there is no controller, and a window may already be gone, so both are
        // checked before closing.
        if (m_pMain && m_pMain->window() != nullptr)
            m_pMain->window()->Close();
        m_pMain.reset();
    }
    std::shared_ptr<RecordingWindowController> m_pMain;
};

TEST_F(StuntmanSetupWindowTest, TheSourcesMessageOpensItsWindowWhoseCheckBoxesSetTheUnitsSensors)
{
    // 0xB8 is binary 10111000, so bits 3, 4, 5 and 7 are set: one bit per channel, matching the
    // sensors connected below. Bit 6, the Z acceleration, is clear.
    m_pUnit->SetMemory(-1, 0x5FFF, {0xB8});
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3, 4, 5, 7});
    ASSERT_EQ(pSource->RUDTestConnection(), 0);
    uint64_t nID = pSource->GetID();
    // The message carries the address of the ID and makes the main window create the unit's setup
    // window, so it must come before the interface is asked for.
    ASSERT_EQ(Brain()->m_pMainWindow->Message(GMsg::kSourceCreated, &nID), 0);
    auto* pLogic = dynamic_cast<ZIDIStuntmanInterface*>(Brain()->m_pMainWindow->DevUZAInterface(nID));
    ASSERT_NE(pLogic, nullptr);
    ASSERT_NE(pLogic->WindowController(), nullptr);
    pLogic->ShowWindow();
    GtkWidget* pWindow = GTK_WIDGET(pLogic->WindowController()->window());
    // Showing a window takes effect through the event loop, so the loop is run until the window is
    // really mapped.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pWindow] { return gtk_widget_get_mapped(pWindow) != FALSE; }));
    EXPECT_NE(GtkTest::Wide(gtk_window_get_title(GTK_WINDOW(pWindow))).find(pSource->GetDescription(false)),
              cppstring::npos);
    EXPECT_EQ(LabelOf(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_NAME"),
              GtkTest::Narrow(pSource->GetPortDescription()));
    EXPECT_EQ(LabelOf(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_BATTERY"),
              GtkTest::Narrow(pSource->GetDescriptionForBatteryStatus()));
    EXPECT_TRUE(Active(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_FORCE"));
    EXPECT_FALSE(Active(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_ACCZ"));
    // A sensor that is off cannot be configured, so the button beside its box is disabled.
    EXPECT_FALSE(Sensitive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCZ"));
    EXPECT_TRUE(Sensitive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_MEMORY"));

    // Clicks on the check boxes: the force off, Z on, each kept in the unit's sensor mask.
    SetActive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_FORCE", false);
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(nID, 7), nullptr);
    // Clearing bit 7 takes the mask from 0xB8 to 0x38. The sensor has gone from the manager as
    // well, so the box changes both places.
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF] & 0x80, 0);
    EXPECT_FALSE(Sensitive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE"));
    SetActive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_ACCZ", true);
    ASSERT_NE(Manager()->GetSensorForChannelIndex(nID, 6), nullptr);
    // Exactly one sensor is expected: switching the channel on must not create a duplicate.
    EXPECT_EQ(Manager()->GetNumSensors(ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(6), nID), 1u);
    // Setting bit 6 takes the mask from 0x38 to 0x78.
    EXPECT_EQ(m_pUnit->Memory(-1)[0x5FFF] & 0x40, 0x40);
    EXPECT_TRUE(Sensitive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCZ"));

    // A collection disables the window's controls until it ends.
    Manager()->m_bCollecting = true;
    // The flag is set before the message is sent, so that the window finds a collection under way
    // when it updates its controls.
    EXPECT_EQ(pLogic->Message(GMsg::kCollectionStarting, nullptr), 0);
    for (const char* pOutlet :
         {"mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ALTIMETER",
          "mIDC_SENSOR_SETUP_STUNTMAN_MEMORY", "mIDC_IDENTIFY"})
        EXPECT_FALSE(Sensitive(pWindow, pOutlet)) << pOutlet;
    Manager()->m_bCollecting = false;
    // The same order on the way back: the flag is cleared first, and the message then lets the
    // window enable its controls again.
    EXPECT_EQ(pLogic->Message(GMsg::kCollectionEnded, nullptr), 0);
    EXPECT_TRUE(Sensitive(pWindow, "mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER"));
    EXPECT_TRUE(Sensitive(pWindow, "mIDC_IDENTIFY"));
}
} // namespace
