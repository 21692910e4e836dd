// The remote-data, device and output dialogs in their real windows (under Xvfb): each runs through its
// dialog function on its own layout and controller, the user's clicks reach the logic, and the record
// holds the answer afterwards.
#include "Base/QBXResourceStrings.h"
#include "Collection/SAnalogOut.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Dialogs/GWaitForDisconnectDlg.h"
#include "Dialogs/SBurnSmartSensor.h"
#include "Dialogs/SSetDelta.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCWaitForDisconnectDlg.h"
#include "Support/DialogWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// Plays the user inside the next modal run; the script gets the modal window (null when none shows) and
// only EXPECTs, so that it always goes on to close its window.
void WhenModalWindowShows(std::function<void(GtkWidget* pWindow)> script)
{
    // The window is looked up when the run starts, not when the script is armed, since it does not
    // exist before then. Arm the script before opening the dialog: the opening call returns only
    // after the window has closed. That is also why scripts may capture the test's locals by
    // reference.
    GtkTest::WhenModalRunStarts([script = std::move(script)] { script(ModalWindow()); });
}

// Both a missing window and a missing control are recorded as a failure under the outlet's name,
// and null is returned. The failure is not fatal, so the script goes on and callers have to test
// the pointer.
GtkWidget* Outlet(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, sOutlet) : nullptr;
    EXPECT_NE(pControl, nullptr) << sOutlet;
    return pControl;
}

// gtk_button_clicked emits the signal at once, so the handlers have run by the time this returns
// and the next line of a script sees their effect. It serves radio buttons and check boxes too, as
// they are GtkButtons. With no control it does nothing beyond the failure already recorded.
void Click(GtkWidget* pWindow, const std::string& sOutlet)
{
    if (GtkWidget* pControl = Outlet(pWindow, sOutlet))
        gtk_button_clicked(GTK_BUTTON(pControl));
}

// False can also mean that the control is missing, but Outlet has then failed the test already, so
// an expected false cannot hide it.
bool Active(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    return pControl != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pControl));
}

// Reads the control's own visible flag. A parent that is hidden does not turn it false.
bool Shown(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    return pControl != nullptr && gtk_widget_get_visible(pControl);
}

// Expected texts are fetched from the resource strings by key, so that rewording a string does not
// break the tests.
std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// A device whose connection test answers as told.
class StPluggedSource : public ZIDISource
{
public:
    StPluggedSource() : ZIDISource(kStdObjectTypeSourceRUDBenchlink, nullptr) {}
    // 0 stands for a device that answers and 1 for one that is gone. The value is worked out at
    // each call, so a script can pull the plug while the window is polling.
    int64_t RUDTestConnection() override { return m_bPlugged ? 0 : 1; }
    bool m_bPlugged = true;
};

// Adds nothing to its base; it gives these tests a suite name of their own.
class MCDeviceDialogsTest : public DialogWindowTest
{
};

TEST_F(MCDeviceDialogsTest, EachButtonOfTheStoredDataNoticeEndsItWithItsAnswerInTheRecord)
{
    // Each button is paired with the answer it must leave in the record.
    const struct
    {
        const char* m_pButton;
        int32_t m_nAnswer;
    } cases[] = {
        {"mRemoteRetrieveYes", SRemoteDataDetected::kRetrieveNow},
        {"mRemoteRetrieveNo", SRemoteDataDetected::kDoNotRetrieve},
        {"mCancelButton", SRemoteDataDetected::kLeaveOnDevice},
    };
    for (const auto& c : cases)
    {
        SRemoteDataDetected record;
        record.m_bCancelAllowed = true;
        record.m_sMessage = L"Unit 7 holds stored runs.";
        // Preset to an answer no button gives, so that each button's own value shows.
        record.m_nAnswer = -1;
        ModalDriver::SSeen seen;
        // The actions are played in this order, so both texts are read before the press that
        // closes the window.
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Read("mRemoteDataDetectedWarning"),
                                               ModalDriver::Read("mCancelButton"), ModalDriver::Press(c.m_pButton)},
                                              &seen);
        // Returns only after the scripted press has ended the window, which is why the record and
        // what was seen are checked below and not earlier.
        GDialogs::OSRemoteDataDetectedDialog(&record);
        // Fatal, because without a window the remaining checks of this case would say nothing
        // about the button.
        ASSERT_TRUE(seen.m_bWindowShown) << c.m_pButton;
        EXPECT_TRUE(seen.m_vMissing.empty()) << c.m_pButton;
        EXPECT_EQ(seen.m_Shown["mRemoteDataDetectedWarning"], "Unit 7 holds stored runs.");
        EXPECT_EQ(seen.m_Shown["mCancelButton"], Text(L"IDSX_CANCEL"));
        EXPECT_EQ(record.m_nAnswer, c.m_nAnswer) << c.m_pButton;
        // Checked within the loop, so that a window left open is reported for its own button and
        // is not taken for the next case's window.
        EXPECT_EQ(ModalWindow(), nullptr) << c.m_pButton << " leaves the window up";
    }
    // Where cancelling is not offered, its button does not show.
    SRemoteDataDetected noCancel;
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Read("mCancelButton"), ModalDriver::Press("mRemoteRetrieveNo")},
                                          &seen);
    GDialogs::OSRemoteDataDetectedDialog(&noCancel);
    // The driver reports a control that exists but does not show as "(hidden)", which tells it
    // apart from a missing one.
    EXPECT_EQ(seen.m_Shown["mCancelButton"], "(hidden)");
    EXPECT_EQ(noCancel.m_nAnswer, SRemoteDataDetected::kDoNotRetrieve);
}

TEST_F(MCDeviceDialogsTest, TheRetrieveDestinationKeepsOneRadioOfItsGroupOnAndWritesItOnOKOnly)
{
    // Both passes make the same choice and differ only in the closing button, so any difference in
    // the record comes from OK or Cancel.
    for (const bool bOK : {true, false})
    {
        SRetrieveRemoteData record;
        record.m_nDestination = SRetrieveRemoteData::kCurrentDocument;
        std::map<std::string, bool> on;
        // Starts as true, so that a script that never ran would fail the check below.
        bool bDiscardShown = true;
        WhenModalWindowShows(
            [&](GtkWidget* pWindow)
            {
                EXPECT_TRUE(Active(pWindow, "mRetrieveRemoteCurDocRadio"));
                Click(pWindow, "mRetrieveRemoteOpenDocRadio");
                // The states are noted while the window lives and compared after the run. Both
                // radios are read, since turning the second on must also have turned the first
                // off.
                for (const char* pRadio : {"mRetrieveRemoteCurDocRadio", "mRetrieveRemoteOpenDocRadio"})
                    on[pRadio] = Active(pWindow, pRadio);
                bDiscardShown = Shown(pWindow, "mRetrieveRemoteOpenAndDiscardRadio");
                Click(pWindow, bOK ? "mOKButton" : "mCancelButton");
            });
        EXPECT_EQ(GDialogs::OSRemoteRetrieveDialog(&record), bOK);
        EXPECT_FALSE(on["mRetrieveRemoteCurDocRadio"]);
        EXPECT_TRUE(on["mRetrieveRemoteOpenDocRadio"]);
        EXPECT_FALSE(bDiscardShown);
        // On Cancel the record still holds the current document, although the other radio was on
        // when the window closed.
        EXPECT_EQ(record.m_nDestination,
                  bOK ? SRetrieveRemoteData::kOpenDocumentFirst : SRetrieveRemoteData::kCurrentDocument);
    }
}

TEST_F(MCDeviceDialogsTest, TheWaitForDisconnectWindowEndsByItselfOnceTheDeviceIsUnplugged)
{
    StPluggedSource source;
    bool bUnplugged = false;
    // The script clicks nothing. It only makes the connection test fail, going from 0 to 1, and
    // leaves it to the dialog's own poll to notice.
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            EXPECT_NE(pWindow, nullptr);
            source.m_bPlugged = false;
            bUnplugged = true;
        });
    // The poll ends the run; a window that stayed would hang here, and ctest's time-out would say so.
    EXPECT_TRUE(GDialogs::OSWaitForDisconnectDialog(&source, L"Unplug %DEVICE% now."));
    // Shows that the run really reached the script; a dialog function that returned true without
    // opening a window would be caught here.
    EXPECT_TRUE(bUnplugged);
    EXPECT_EQ(ModalWindow(), nullptr);
}

// Works on the controller itself instead of the dialog function, because the logic must be within
// reach both during the run and after it.
TEST_F(MCDeviceDialogsTest, CancellingTheWaitForDisconnectWindowStopsItsPollingBeforeTheRunEnds)
{
    StPluggedSource source;
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCWaitForDisconnectDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    MCWaitForDisconnectDlg dialog(pBuilder);
    dialog.setupDialog(&source, L"Unplug %DEVICE% now.");
    // The controller hands out its logic through a general type; the cast reaches the
    // wait-for-disconnect logic inside. It gives null if another logic is hosted, hence the fatal
    // check.
    auto* pHost = dynamic_cast<GDialogLogicHost<GWaitForDisconnectDlg>*>(dialog.hostedLogic());
    ASSERT_NE(pHost, nullptr);
    // Polling has begun with setupDialog, before the window is run. Without this check the later
    // ones would also pass for a dialog that never polled.
    EXPECT_TRUE(pHost->m_Dialog.IsPolling());
    bool bPollingAtCancel = true;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pCancel = Outlet(pWindow, "mCancelButton");
            if (pCancel == nullptr)
                return;
            // Cancel stops the polling first: by the time the window is hidden no poll runs any more.
            g_signal_connect(pCancel, "clicked",
                             G_CALLBACK(+[](GtkButton*, gpointer pSeen)
                                        { *static_cast<bool*>(pSeen) = false; }),
                             &bPollingAtCancel);
            // The click's handlers finish inside this call, so the next line reads the polling
            // state while the modal run is still under way. Reading it only after RunModal would
            // not show whether the polling had stopped before the run ended.
            gtk_button_clicked(GTK_BUTTON(pCancel));
            bPollingAtCancel = pHost->m_Dialog.IsPolling();
        });
    EXPECT_EQ(dialog.RunModal(), TallyscopeAppController::kModalResponseCancel);
    EXPECT_FALSE(bPollingAtCancel);
    // Asked again after the run, to show that closing the window did not start the polling anew.
    EXPECT_FALSE(pHost->m_Dialog.IsPolling());
    // A device unplugged after Cancel ends nothing more.
    source.m_bPlugged = false;
    // Needed only as the place for a result. The answer that counts is the return value: a run
    // ended by Cancel must not be reported as having ended by itself.
    long nResult = 0;
    EXPECT_FALSE(pHost->m_Dialog.EndedItself(&nResult));
}

// The three choices leave 0, 1 and 2 and return true. Cancel returns false and leaves 3, the value
// the record starts with.
TEST_F(MCDeviceDialogsTest, TheCollectionWarningsButtonsEndItWithTheirChoiceAndCancelKeepsThePreset)
{
    const struct
    {
        const char* m_pButton;
        int32_t m_nChoice;
        bool m_bOK;
    } cases[] = {
        {"mCollectWarningStore", 0, true},
        {"mCollectWarningContinue", 1, true},
        {"mCollectWarningAppend", 2, true},
        {"mCancelButton", 3, false},
    };
    for (const auto& c : cases)
    {
        // A fresh record for each case, so that Cancel finds the preset and not the choice of the
        // button before it.
        SCollectWarning record;
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Press(c.m_pButton)}, &seen);
        EXPECT_EQ(GDialogs::OSCollectionWarningDialog(&record), c.m_bOK) << c.m_pButton;
        ASSERT_TRUE(seen.m_bWindowShown) << c.m_pButton;
        EXPECT_EQ(record.m_nChoice, c.m_nChoice) << c.m_pButton;
        EXPECT_EQ(ModalWindow(), nullptr) << c.m_pButton;
    }
    // Appending offered only where it is possible: its button stays disabled and does nothing.
    SCollectWarning noAppend;
    // The record offers appending by default, as the loop above relies on when it presses that
    // button, so it has to be turned off here.
    noAppend.m_bOfferAppend = false;
    bool bAppendEnabled = true;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pAppend = Outlet(pWindow, "mCollectWarningAppend");
            // Reads the state inside the script, since the button is gone once the window has
            // closed. The flag starts as true, so a script that never ran would fail the check.
            bAppendEnabled = pAppend != nullptr && gtk_widget_get_sensitive(pAppend);
            Click(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSCollectionWarningDialog(&noAppend));
    EXPECT_FALSE(bAppendEnabled);
    EXPECT_EQ(noAppend.m_nChoice, 3);
}

// Types the same 0.25 in both passes over a record that starts at 0.1. OK must leave 0.25 and
// Cancel 0.1, so a value written while typing would show up in the second pass.
TEST_F(MCDeviceDialogsTest, TheParameterStepIsWrittenOnOKAndKeptOnCancel)
{
    for (const bool bOK : {true, false})
    {
        SSetDelta record;
        record.m_sName = L"A";
        record.m_fDelta = 0.1;
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Type("mSetDeltaDelta", "0.25"), ModalDriver::Press(bOK ? "mOKButton" : "mCancelButton")},
            &seen);
        EXPECT_EQ(GDialogs::OSSetDeltaDialog(&record), bOK);
        ASSERT_TRUE(seen.m_bWindowShown);
        // An outlet the driver could not find is listed here. Without this check a misspelt name
        // could pass for an action without effect.
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_DOUBLE_EQ(record.m_fDelta, bOK ? 0.25 : 0.1);
    }
}

TEST_F(MCDeviceDialogsTest, TheAnalogOutputWritesItsWaveformAndValuesOnOKAndRefusesOneOutOfRange)
{
    // The starting values all differ from the expected 2, 20, 1.5 and true, so none of the checks
    // can pass on a value that was never written.
    SAnalogOut record{3, 10.0, 2.0, false};
    ModalDriver::SSeen seen;
    // One run with two presses of OK. The frequency 500 is refused, so the window stays, its range
    // label can still be read, and 20 is typed over the old value. The second OK then ends the
    // run. Had the first one been accepted, the record would hold 500 and the check box would
    // still be off.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Select("mAnalogOutWaveformCombo", 2), ModalDriver::Type("mAnalogOutFrequencyEt", "500"),
         ModalDriver::Type("mAnalogOutAmplitudeEt", "1.5"), ModalDriver::Press("mOKButton"),
         ModalDriver::Read("mAnalogOutFreqRangeStatic"), ModalDriver::Type("mAnalogOutFrequencyEt", "20"),
         ModalDriver::Check("mAnalogOutCreateUserConstantsCheck", true), ModalDriver::Press("mOKButton")},
        &seen);
    EXPECT_TRUE(GDialogs::OSAnalogOutDlg(&record));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    // The first OK was refused with the frequency's limit, and the window stayed for the second.
    EXPECT_EQ(m_vAlerts.size(), 1U);
    EXPECT_FALSE(seen.m_Shown["mAnalogOutFreqRangeStatic"].empty());
    // The waveform and the amplitude were entered once, before the refused OK, so these values
    // also show that the refusal did not undo what the user had entered.
    EXPECT_EQ(record.m_nWaveform, 2);
    EXPECT_DOUBLE_EQ(record.m_fFrequency, 20.0);
    EXPECT_DOUBLE_EQ(record.m_fAmplitude, 1.5);
    EXPECT_TRUE(record.m_bCreateConstants);
}

TEST_F(MCDeviceDialogsTest, TheMotionDetectorsRemoteSetUpEndsWithOKOrCancel)
{
    // The dialog is kept as a function so that the loop can arm the driver before opening it.
    // Another dialog with the same title and closing buttons can be added as one more entry.
    const struct
    {
        const char* m_pName;
        std::function<bool()> m_Open;
    } dialogs[] = {
        {"motion detector", [] { return GDialogs::OSMonocleRemoteSetupDialog(nullptr); }},
    };
    for (const auto& d : dialogs)
        for (const bool bOK : {true, false})
        {
            ModalDriver::SSeen seen;
            ModalDriver::WhenNextModalWindowShows({ModalDriver::Press(bOK ? "mOKButton" : "mCancelButton")}, &seen);
            EXPECT_EQ(d.m_Open(), bOK) << d.m_pName;
            EXPECT_TRUE(seen.m_bWindowShown) << d.m_pName;
            // The title is noted by the driver while the window is up and compared with the
            // resource string.
            EXPECT_EQ(seen.m_sTitle, Text(L"IDSX_REMOTE_SETUP_DLG_TITLE")) << d.m_pName;
        }
}

TEST_F(MCDeviceDialogsTest, TheGPSDialogsRowsPassTheirVisibleRowAndItsButtonsReachTheLogic)
{
    // Twelve waypoints against ten visible rows, so the list can be scrolled by two lines at the
    // most. Only with more names than rows can a visible row differ from the index of its name.
    SGPSGarminRetrieveRemoteData record;
    for (int n = 0; n < 12; ++n)
        record.m_vWaypointNames.push_back(L"WPT" + std::to_wstring(n));
    record.m_vTrackNames = {L"Morning", L"Evening"};
    const struct
    {
        const char* m_pName;
        std::vector<ModalDriver::SAction> m_vActions;
        bool m_bOK;
        int32_t m_nKind;
        // The indexes expected in the list of names, not the rows pressed: row 3 after scrolling
        // down two lines is 3 + 2 = 5.
        std::vector<uint64_t> m_vChosen;
    } cases[] = {
        // Two lines down, visible row 3 is waypoint 5; OK stays disabled until something is chosen.
        {"scrolled waypoint",
         {ModalDriver::Press("mOKButton"), ModalDriver::Scroll("mIDC_GPS_REMOTE_RETRIEVE_SCROLL", 2),
          ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_ITEM3"), ModalDriver::Press("mOKButton")},
         true, 0, {5}},
        {"all, then cleared and one",
         {ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON"),
          ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_CLEAR_SELECTION_BUTTON"),
          ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_ITEM0"), ModalDriver::Press("mOKButton")},
         true, 0, {0}},
        {"a track by its radio row",
         {ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_TRACKS"), ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB1"),
          ModalDriver::Press("mOKButton")},
         true, 2, {1}},
        {"cancelled", {ModalDriver::Press("mIDC_GPS_REMOTE_RETRIEVE_TRACKS"), ModalDriver::Press("mCancelButton")},
         false, 0, {}},
    };
    // What the cases rule out: in the second, anything left over from selecting all would add to
    // the single 0. In the third, radio row 1 must give track 1 under kind 2. In the last, Tracks
    // was pressed, yet after Cancel the kind is still 0 and nothing is chosen.
    for (const auto& c : cases)
    {
        // Works on a copy, so that the kind and choice written by one case do not become the
        // starting point of the next.
        SGPSGarminRetrieveRemoteData shown = record;
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows(c.m_vActions, &seen);
        EXPECT_EQ(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&shown), c.m_bOK) << c.m_pName;
        ASSERT_TRUE(seen.m_bWindowShown) << c.m_pName;
        EXPECT_TRUE(seen.m_vMissing.empty()) << c.m_pName;
        EXPECT_EQ(shown.m_nKind, c.m_nKind) << c.m_pName;
        EXPECT_EQ(shown.m_vChosen, c.m_vChosen) << c.m_pName;
    }
}

// The active item's text of a pop-up.
std::string Chosen(GtkWidget* pWindow, const std::string& sOutlet)
{
    GtkWidget* pControl = Outlet(pWindow, sOutlet);
    GtkTreeIter iter;
    // A pop-up with nothing selected has no active row. The marker keeps that case apart from an
    // item whose text is empty.
    if (pControl == nullptr || !gtk_combo_box_get_active_iter(GTK_COMBO_BOX(pControl), &iter))
        return "(none)";
    gchar* pText = nullptr;
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pControl));
    // Takes the first column that holds strings, since the text need not be in column 0 of the
    // model. It relies on the model having such a column.
    int nTextColumn = 0;
    while (nTextColumn < gtk_tree_model_get_n_columns(pModel) &&
           gtk_tree_model_get_column_type(pModel, nTextColumn) != G_TYPE_STRING)
        ++nTextColumn;
    // For a string column this hands back a new copy, which is why it is released with g_free once
    // the text is in the std::string. The -1 ends the list of columns.
    gtk_tree_model_get(pModel, &iter, nTextColumn, &pText, -1);
    std::string sText = pText != nullptr ? pText : "";
    g_free(pText);
    return sText;
}

TEST_F(MCDeviceDialogsTest, TheSmartSensorsDefaultPageKeepsTheUsersChoiceWhenTheLogicRefillsIt)
{
    SBurnSmartSensor record;
    record.m_sUnits = L"N";
    record.m_nPageCount = 2;
    record.m_vPageUnits = {L"N", L"V"};
    // Pages are counted from 0, so with two stored pages the target 2 is a new page behind pages 0
    // and 1. The run therefore starts with adding a page, and the pop-up of default pages has a
    // third entry to choose.
    record.m_nTargetPage = 2;
    record.m_nDefaultPage = 0;
    std::string sNewPage;
    std::string sAfterReplace;
    WhenModalWindowShows(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pDefault = Outlet(pWindow, "mBurnDefaultRecIndexCombo");
            if (pDefault == nullptr)
                return;
            // The new page chosen as the default stays chosen after the refill its choice causes.
            gtk_combo_box_set_active(GTK_COMBO_BOX(pDefault), 2);
            // Setting the active item runs the change handlers at once, so this text is already
            // the one after the refill.
            sNewPage = Chosen(pWindow, "mBurnDefaultRecIndexCombo");
            Click(pWindow, "mReplaceRadioBn");
            sAfterReplace = Chosen(pWindow, "mBurnDefaultRecIndexCombo");
            // Chooses page 0 over the proposed page 1, so that the default checked at the end is
            // the user's choice and not the proposal.
            gtk_combo_box_set_active(GTK_COMBO_BOX(pDefault), 0);
            Click(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSBurnSmartSensorDialog(&record));
    // The new page is number 2 and bears the units being written, N. After the switch to
    // replacing, page 1 must be named with N as well, although the V stored for it in the record
    // is what it held before.
    EXPECT_EQ(sNewPage, GtkTest::Narrow(GBurnSmartSensorDlg::PageName(2, L"(N)")));
    // Replacing page 1 proposes it as the default, with the units it is written with.
    EXPECT_EQ(sAfterReplace, GtkTest::Narrow(GBurnSmartSensorDlg::PageName(1, L"(N)")));
    EXPECT_EQ(record.m_nTargetPage, 1U);
    EXPECT_EQ(record.m_nDefaultPage, 0U);
    // Replacing adds no page, so the count stays at 2.
    EXPECT_EQ(record.m_nPageCount, 2U);
}

// The windows painted offscreen: a light background at the corner and the dialog's text inked where its
// label lies.
TEST_F(MCDeviceDialogsTest, TheWindowsPaintTheirTextOverALightBackground)
{
    // Each entry builds its record inside its own function, so the record lives just as long as
    // the run that uses it. The control named need not be a label: the collection warning is
    // judged by a button and the retrieve destination by a radio button.
    const struct
    {
        const char* m_pName;
        const char* m_pLabel;
        std::function<void()> m_Open;
    } dialogs[] = {
        {"stored-data notice", "mRemoteDataDetectedWarning",
         []
         {
             SRemoteDataDetected record;
             record.m_bCancelAllowed = true;
             record.m_sMessage = L"Unit 7 holds stored runs.";
             GDialogs::OSRemoteDataDetectedDialog(&record);
         }},
        {"wait for disconnect", "mIDC_WAIT_FOR_DISCONNECT_TEXT",
         []
         {
             StPluggedSource source;
             GDialogs::OSWaitForDisconnectDialog(&source, L"Unplug %DEVICE% now.");
         }},
        {"collection warning", "mCollectWarningStore",
         []
         {
             SCollectWarning record;
             GDialogs::OSCollectionWarningDialog(&record);
         }},
        {"retrieve destination", "mRetrieveRemoteCurDocRadio",
         []
         {
             SRetrieveRemoteData record;
             GDialogs::OSRemoteRetrieveDialog(&record);
         }},
        {"analog output", "mAnalogOutFreqRangeStatic",
         []
         {
             SAnalogOut record{3, 10.0, 2.0, false};
             GDialogs::OSAnalogOutDlg(&record);
         }},
        {"smart-sensor writing", "mBurnSmartSensorWarning",
         []
         {
             SBurnSmartSensor record;
             record.m_nPageCount = 1;
             record.m_vPageUnits = {L"N"};
             record.m_nTargetPage = 1;
             GDialogs::OSBurnSmartSensorDialog(&record);
         }},
        {"GPS stored data", "mIDC_GPS_REMOTE_RETRIEVE_SELECT_TEXT",
         []
         {
             SGPSGarminRetrieveRemoteData record;
             record.m_vWaypointNames = {L"Home"};
             GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&record);
         }},
        {"parameter step", "mSetDeltaInstructions",
         []
         {
             SSetDelta record;
             record.m_sName = L"A";
             GDialogs::OSSetDeltaDialog(&record);
         }},
    };
    for (const auto& d : dialogs)
    {
        // The starting values fail the checks below, so a window that never showed or never
        // painted cannot pass.
        bool bPainted = false;
        int nCorner = 0;
        long nInked = 0;
        WhenModalWindowShows(
            [&](GtkWidget* pWindow)
            {
                if (pWindow == nullptr)
                    return;
                // The picture is taken before Cancel is clicked, while the window and its label
                // still have their places.
                DialogWindowShot shot(GTK_WINDOW(pWindow));
                bPainted = shot.Painted();
                if (bPainted)
                {
                    // The corner pixel serves twice: its brightness is checked below, and it is
                    // the background against which the label's ink is told apart.
                    const uint32_t nBackground = shot.Pixel(2, 2);
                    nCorner = DialogWindowShot::Brightness(nBackground);
                    if (GtkWidget* pLabel = Outlet(pWindow, d.m_pLabel))
                        nInked = shot.InkedIn(pLabel, nBackground);
                }
                // Clicked whether or not the painting worked, because the run would otherwise go
                // on. The wait-for-disconnect window depends on it: its device stays plugged in
                // here, so it would not end by itself.
                Click(pWindow, "mCancelButton");
            });
        // Opened only now that the script is armed. The call blocks until the script has cancelled
        // the window, and the measured values are ready when it returns.
        d.m_Open();
        // Fatal, since brightness and ink mean nothing without a picture. It ends the whole test,
        // so the dialogs after the failing one are not tried.
        ASSERT_TRUE(bPainted) << d.m_pName;
        EXPECT_GT(nCorner, 3 * 160) << d.m_pName;
        EXPECT_GT(nInked, 20) << d.m_pName;
    }
}
} // namespace
