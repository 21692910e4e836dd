// The dialog controller's own parts in a real window: the fields it registers tell the logic when their
// editing begins and ends, a logic that comes with its window's orders gets the controls' actions, Escape
// cancels a shipped dialog as its Cancel button does, and Return presses its OK, checks and all.
#include "ShellDialogs/MCDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Graphs/GPreviewGraphs.h"
#include "Pages/GUIText.h"
#include "Pages/Types/SPageDlgOptions.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Both handlers write to one log, so a test can check the order of begin and end as well as their
// number. The log is borrowed and must outlive the dialog.
class FocusRecordingDlg : public GXPlatformDlg
{
public:
    explicit FocusRecordingDlg(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void HandleTextEditGetFocus(unsigned long nID) override
    {
        // The control's number is turned back into its outlet name, so a failed comparison reads
        // "in mTextField" and not a number.
        m_pLog->push_back(std::string("in ") + OutletNameForControlID(nID));
    }
    void HandleTextEditLoseFocus(unsigned long nID) override
    {
        m_pLog->push_back(std::string("out ") + OutletNameForControlID(nID));
    }

private:
    std::vector<std::string>* m_pLog;
};

// Records what the controller passes on, and ends the dialog on one chosen control, mPushButton.
// Like the focus recorder it borrows its log from the fixture.
class ActionRecordingLogic : public GModalDialogLogic
{
public:
    explicit ActionRecordingLogic(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void OnControlAction(const std::string& sOutlet) override
    {
        m_pLog->push_back(sOutlet);
        // The flag is set anew by each action, so it tells whether the latest one came from
        // mPushButton; an action of another control clears it again.
        m_bEnded = sOutlet == "mPushButton";
    }
    bool OnOKButton() override
    {
        m_pLog->push_back("OK");
        // False means the logic refuses, which the test below sees as doOkay answering false.
        return false;
    }
    void OnCancelButton() override { m_pLog->push_back("Cancel"); }
    void OnHelpButton() override { m_pLog->push_back("Help"); }
    // The result is written whether or not the dialog has ended, so the return value alone says if
    // it counts. The 1 is what RunModal returns in the test below.
    bool EndedByAction(long* pResult) const override
    {
        *pResult = 1;
        return m_bEnded;
    }

private:
    std::vector<std::string>* m_pLog;
    bool m_bEnded = false;
};

class MCDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // The fixture dialog makes GTK widgets, so it is made after the display check. In a
        // skipped test the pointer stays null.
        m_pDialog = std::make_unique<ControlsFixtureDialog>(EControlBackend::kGtk);
    }
    void TearDown() override
    {
        // The recording logics point at m_vLog, which is declared after m_pDialog and so is
        // destroyed before it. Dropping the dialog here, and before the base tear-down, means the
        // log still exists while the dialog goes.
        m_pDialog.reset();
        TallyscopeTest::TearDown();
    }
    GtkWidget* Widget(const char* pOutlet) const
    {
        return static_cast<GtkWidget*>(m_pDialog->Widget(pOutlet));
    }
    // Emits the focus signal straight at the widget, so the handlers run without the window being
    // shown or holding the keyboard. The widget's real focus state does not change.
    static void Focus(GtkWidget* pWidget, bool bIn)
    {
        GdkEvent* pEvent = gdk_event_new(GDK_FOCUS_CHANGE);
        pEvent->focus_change.in = bIn ? TRUE : FALSE;
        // The signal's handlers return a boolean, so the emission needs a place to store it even
        // though nobody reads it.
        gboolean bHandled = FALSE;
        g_signal_emit_by_name(pWidget, bIn ? "focus-in-event" : "focus-out-event", pEvent, &bHandled);
        gdk_event_free(pEvent);
    }

    std::unique_ptr<ControlsFixtureDialog> m_pDialog;
    std::vector<std::string> m_vLog;
};

TEST_F(MCDlgTest, ARegisteredFieldTellsTheLogicWhenItsEditingBeginsAndEnds)
{
    MCDlg* pController = m_pDialog->Gtk();
    pController->SetDialogLogic(new FocusRecordingDlg(&m_vLog));
    // Just this one field is registered. mOtherField stays out on purpose, to show that an unknown
    // widget has identifier 0 and that its focus changes go unreported.
    pController->registerIDForOutlet(ControlIDForOutlet("mTextField"), Widget("mTextField"));
    EXPECT_EQ(pController->idForOutlet(Widget("mTextField")), ControlIDForOutlet("mTextField"));
    EXPECT_EQ(pController->idForOutlet(Widget("mOtherField")), 0U);
    // Three focus changes are sent and two are expected in the log: the middle one belongs to the
    // unregistered field.
    Focus(Widget("mTextField"), true);
    Focus(Widget("mOtherField"), true);
    Focus(Widget("mTextField"), false);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"in mTextField", "out mTextField"}))
        << "an unregistered field names no control";
}

TEST_F(MCDlgTest, AHostedLogicGetsTheListedActionsAndTheButtonsAndMayEndTheDialog)
{
    MCDlg* pController = m_pDialog->Gtk();
    // Ownership of the logic passes to the controller; what it recorded stays readable because the
    // log belongs to the fixture.
    pController->SetHostedLogic(std::make_unique<ActionRecordingLogic>(&m_vLog));
    // The list includes a name the window does not have, which the binding must pass over, and
    // leaves out mOtherField, whose change below must not be logged.
    pController->BindActionsToHostedLogic({"mCheckBox", "mTextField", "mPushButton", "mNoSuchOutlet"});
    // Changing a check box or an entry from code emits the same signal as the user's change,
    // provided the value differs. The box must therefore start unchecked.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mCheckBox")), TRUE);
    gtk_entry_set_text(GTK_ENTRY(Widget("mOtherField")), "not listed");
    gtk_entry_set_text(GTK_ENTRY(Widget("mTextField")), "7");
    EXPECT_FALSE(pController->doOkay()) << "the logic refused";
    EXPECT_TRUE(pController->doCancel());
    pController->onHelp();
    // One comparison of the whole log checks that each call came once, in order, and that the
    // unlisted field added nothing.
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"mCheckBox", "mTextField", "OK", "Cancel", "Help"}));

    // An action that ends the dialog stops its modal run with the logic's result.
    gtk_widget_show(GTK_WIDGET(pController->dialogWindow()));
    // RunModal blocks, so the click is queued beforehand and happens inside the run. It reaches
    // OnControlAction, which sets the flag; EndedByAction then reports 1 and the run returns it.
    GtkTest::WhenModalRunStarts([this] { gtk_button_clicked(GTK_BUTTON(Widget("mPushButton"))); });
    EXPECT_EQ(pController->RunModal(), 1);
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pController->dialogWindow())));
}
// A key as the keyboard gives it to the window: the window's handlers first, then its focused widget.
void PressKey(GtkWidget* pWindow, guint nKey)
{
    GdkEvent* pEvent = gdk_event_new(GDK_KEY_PRESS);
    // Freeing the event drops a reference to its window, so one is added here; without it the
    // window would lose a reference it still needs. The window must be realized, or there is no
    // GdkWindow to take.
    pEvent->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(pWindow)));
    pEvent->key.keyval = nKey;
    pEvent->key.time = GDK_CURRENT_TIME;
    // A key event made by hand has no device, so it is given the seat's keyboard, as a real key
    // press would have.
    gdk_event_set_device(pEvent,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    // The event goes straight to the window and not through the event queue, so its handlers have
    // run when this returns and the caller can look at the result at once.
    gtk_widget_event(pWindow, pEvent);
    gdk_event_free(pEvent);
}

struct SEscapeCase
{
    // It also becomes the end of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char* m_pName;
    // A field to type into first, so that the field has the focus when Escape comes; none when empty.
    const char* m_pField;
    // Runs the dialog on a record of its own; whether it answered OK, and whether the record is as before.
    std::function<bool(bool* pUnchanged)> m_Run;
};

class MCDlgEscapeTest : public MCDlgTest, public testing::WithParamInterface<SEscapeCase>
{
};

TEST_P(MCDlgEscapeTest, EscapeCancelsTheDialogAndItsRecordStaysAsItWas)
{
    const SEscapeCase& c = GetParam();
    // Both flags start at the failing value, so the test also fails if the callback does not run
    // or finds no modal window.
    bool bShown = false;
    bool bStillUp = true;
    // The script is set up before the dialog is run, because the run blocks until the dialog is
    // answered. It may capture locals by reference, as they outlive the run.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            bShown = pWindow != nullptr;
            if (pWindow == nullptr)
                return;
            if (c.m_pField[0] != '\0')
                if (GtkWidget* pField = ModalDriver::FindOutlet(pWindow, c.m_pField))
                {
                    // The typed 5 differs from the 2 that RunMeterOptions puts in the record, so a
                    // dialog that wrote the field back despite Escape would show up as a changed
                    // record.
                    gtk_widget_grab_focus(pField);
                    gtk_entry_set_text(GTK_ENTRY(pField), "5");
                }
            PressKey(pWindow, GDK_KEY_Escape);
            // The key was handled synchronously, so the window's visibility already shows whether
            // Escape closed it.
            bStillUp = gtk_widget_get_visible(pWindow) != FALSE;
            // The walk must not hang on a window that ignored the key.
            if (bStillUp)
                TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseOK);
        });
    bool bUnchanged = false;
    EXPECT_FALSE(c.m_Run(&bUnchanged)) << "Escape answers as Cancel does";
    EXPECT_TRUE(bShown);
    EXPECT_FALSE(bStillUp);
    EXPECT_TRUE(bUnchanged) << "the record stays as it was";
    // A cancelled dialog must also be gone from the application's count, or it would weigh on the
    // tests that follow.
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

bool RunMeterOptions(bool* pUnchanged)
{
    SGUIDigitalMeterDlgOptions r = GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions();
    // A chosen start value gives the comparison after the run something definite; 2 is held
    // exactly in floating point, so comparing with == is sound.
    r.m_fAlarmValue = 2;
    const bool bOK = GDialogs::OSDigitalMeterOptionsDialog(&r);
    *pUnchanged = r.m_fAlarmValue == 2;
    return bOK;
}

bool RunTextOptions(bool* pUnchanged)
{
    SGUITextDlgOptions r = GUIText::GetDefaultSGUITextDlgOptions();
    // The same value, 2, is looked for after the run, so a changed justification makes the case
    // fail.
    r.m_nJustification = 2;
    const bool bOK = GDialogs::OSTextOptionsDialog(&r);
    *pUnchanged = r.m_nJustification == 2;
    return bOK;
}

// The meter dialog runs twice, untouched and with a field typed into, since Escape takes another
// way when an entry has the focus.
INSTANTIATE_TEST_SUITE_P(ShippedDialogs, MCDlgEscapeTest,
                         testing::Values(SEscapeCase{"DigitalMeterOptions", "", &RunMeterOptions},
                                         SEscapeCase{"DigitalMeterOptionsTypedInto", "mMeterAlarmValue",
                                                     &RunMeterOptions},
                                         SEscapeCase{"TextOptions", "", &RunTextOptions}),
                         [](const testing::TestParamInfo<SEscapeCase>& info)
                         { return std::string(info.param.m_pName); });

// What a key does to the dialog, as the user sees it.
enum class EAfterKey
{
    kCloses,
    // OK refused the value: the dialog explains itself and stays.
    kRefused,
    // The key was used inside the window, with no alert waited for, as Return in a multi-line text
    // is.
    kStays,
};

// A field given the focus (none: the focus the dialog opened with) and what is typed into it, then a key.
struct SKeyStep
{
    const char* m_pField;
    // Read together with m_pField: a step without a field leaves this text unused.
    const char* m_pText;
    guint m_nKey;
    EAfterKey m_eAfter;
};

struct SKeyCase
{
    const char* m_pName;
    // Runs the dialog on a record of its own: whether it answered OK, and the record's value the case reads.
    std::function<bool(std::string* pValue)> m_Run;
    // The steps run in order and stop at the first that misses. The last should be a kCloses step;
    // otherwise the script itself cancels the dialog.
    std::vector<SKeyStep> m_vSteps;
    bool m_bOK;
    // The value is compared as text, so one type of case serves numbers and strings alike.
    std::string m_sValue;
    // The refusals explained, by their texts' keys.
    std::vector<const wchar_t*> m_vAlerts;
};

// googletest finds this by its name and argument when it prints a parameter; without it a failure
// would show the structure's raw bytes.
void PrintTo(const SKeyCase& c, std::ostream* pStream)
{
    *pStream << c.m_pName;
}

class MCDlgKeysTest : public TallyscopeTest, public testing::WithParamInterface<SKeyCase>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts are collected in m_vAlerts, where the script can count them while the dialog is
        // still running.
        GtkTest::RecordAlerts(&m_vAlerts, 0);
        // The handler is kept outside the fixture but captures this, so TearDown has to remove it
        // before the fixture is gone.
        GAlertResponder::SetOpenHandler([this](const cppstring& sURL, bool) { m_vOpened.push_back(sURL); });
    }
    void TearDown() override
    {
        // The preview graph and the handlers are taken down before the base tear-down, while the
        // fixture and what TallyscopeTest set up are still there.
        GPreviewGraphs::DestroyPreviewGraph();
        GAlertResponder::SetOpenHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    // Gives the field the focus and its text, as typing into it would leave it.
    static void Enter(GtkWidget* pField, const char* pText)
    {
        gtk_widget_grab_focus(pField);
        if (GTK_IS_ENTRY(pField))
            gtk_entry_set_text(GTK_ENTRY(pField), pText);
        else if (GTK_IS_TEXT_VIEW(pField))
        {
            GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pField));
            gtk_text_buffer_set_text(pBuffer, pText, -1);
            GtkTextIter end;
            // The cursor goes to the end so that a following Return adds its line break after the
            // text: "Trial" becomes "Trial" and a new line, not a break in front of it.
            gtk_text_buffer_get_end_iter(pBuffer, &end);
            gtk_text_buffer_place_cursor(pBuffer, &end);
        }
    }

    std::vector<std::string> m_vAlerts;
    std::vector<cppstring> m_vOpened;
};

TEST_P(MCDlgKeysTest, ReturnAndEscapeAnswerTheDialogAsItsButtonsDo)
{
    const SKeyCase& c = GetParam();
    bool bShown = false;
    // Misses are collected and checked after the run. A fatal assertion inside the script would
    // leave it early, with the dialog still waiting.
    std::vector<std::string> vMissed;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            // The window must be active as well as present, as the keys are meant for its focused
            // widget. With no window the script returns, and the guard timer below ends the run.
            bShown = pWindow != nullptr && GtkTest::Activate(GTK_WINDOW(pWindow));
            if (pWindow == nullptr)
                return;
            for (const SKeyStep& step : c.m_vSteps)
            {
                // Names the step in a failure, such as "mThermometerOptionsMin Return", or "focus
                // Escape" for a step without a field.
                const std::string sStep = std::string(step.m_pField != nullptr ? step.m_pField : "focus") +
                                          " " + gdk_keyval_name(step.m_nKey);
                if (step.m_pField != nullptr)
                {
                    GtkWidget* pField = ModalDriver::FindOutlet(pWindow, step.m_pField);
                    if (pField == nullptr)
                    {
                        vMissed.push_back(sStep + ": no field");
                        break;
                    }
                    Enter(pField, step.m_pText);
                    // If the field did not take the focus, the key would go to some other widget
                    // and the step would prove nothing, so the script stops here.
                    if (gtk_window_get_focus(GTK_WINDOW(pWindow)) != pField)
                    {
                        vMissed.push_back(sStep + ": the field takes no focus");
                        break;
                    }
                }
                // The count is taken before each key, so an alert from an earlier step cannot pass
                // for the refusal this step expects.
                const std::size_t nAlerts = m_vAlerts.size();
                GtkTest::PressKey(GTK_WINDOW(pWindow), step.m_nKey);
                // A closing key ends the run, which the script must not wait inside (the wait's own run
                // would take the end); the guard below ends a run whose window ignored the key.
                if (step.m_eAfter == EAfterKey::kCloses)
                    return;
                // A refusal may be explained a little after the key, so the loop is run until a
                // new alert arrives, and the window must then still be visible. For a key that
                // changes nothing, the window's state is read at once.
                const bool bAsExpected =
                    step.m_eAfter == EAfterKey::kRefused
                        ? GtkTest::RunLoopUntil([&] { return m_vAlerts.size() > nAlerts; }) &&
                              gtk_widget_get_visible(pWindow)
                        : gtk_widget_get_visible(pWindow) != FALSE;
                if (!bAsExpected)
                {
                    vMissed.push_back(sStep);
                    break;
                }
            }
            // Reached when a step missed or when no step closed the dialog. It ends the run so
            // that m_Run can return and the misses be reported.
            TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
        });
    bool bIgnored = false;
    // The guard is scheduled before the blocking run and in the modal mode, so that it can fire
    // while the dialog holds the loop.
    auto pGuard = GRunLoop::Main().ScheduleTimer(10, ERunLoopMode::kModal, false,
                                                 [&bIgnored](GRunLoopTimer&)
                                                 {
                                                     bIgnored = true;
                                                     TallyscopeAppController::stopModalWithCode(
                                                         TallyscopeAppController::kModalResponseCancel);
                                                 });
    std::string sValue;
    const bool bOK = c.m_Run(&sValue);
    // The timer's callback refers to the local bIgnored, so it must be stopped before this
    // function returns.
    pGuard->Invalidate();
    EXPECT_TRUE(bShown);
    EXPECT_EQ(vMissed, std::vector<std::string>()) << "the steps the window did not answer as expected";
    EXPECT_FALSE(bIgnored) << "the last key left the window open";
    EXPECT_EQ(bOK, c.m_bOK);
    EXPECT_EQ(sValue, c.m_sValue);
    std::vector<std::string> vAlerts;
    // The cases hold keys, as they are built before main; the texts are looked up here. Comparing
    // whole lists then checks the number and order of the alerts, and that cases without any
    // raised none.
    for (const wchar_t* pKey : c.m_vAlerts)
        vAlerts.push_back(GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey)));
    EXPECT_EQ(m_vAlerts, vAlerts);
    // Links opened during the run are recorded, so in the About box a Return that pressed the
    // focused button instead of closing would be caught here.
    EXPECT_TRUE(m_vOpened.empty()) << "no other button was pressed";
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

// Uses the stream's default format, which drops trailing zeros, so 10.0 gives "10" and matches the
// values written in the cases.
std::string Text(double fValue)
{
    std::ostringstream text;
    text << fValue;
    return text.str();
}

bool RunDataCollection(std::string* pValue)
{
    GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_eTimeUnit = kTimeUnitSeconds;
    // The start value is the one a cancelled run must give back: typing "abc" and then pressing
    // Escape leaves "10", while an accepted "5" reads "5".
    pRecord->SetMaxDuration(10);
    pRecord->SetDeltaT(1);
    const bool bOK = GDialogs::OSDataCollectDialog(pRecord);
    *pValue = Text(pRecord->m_fMaxDuration);
    return bOK;
}

bool RunColumnOptions(std::string* pValue)
{
    // The dialog edits an existing column, so a real data set with one is made first. Its name,
    // Mass, is what the Escape case expects back.
    GColumn* pColumn = GetAppBrain()->m_pDataWorld->AddNewDataSet(L"Run 1")->AddNewColumn(L"Mass");
    SManualColumnMultiDlgOptions r = pColumn->GetManualColumnMultiDlgOptions();
    r.m_bEditingExisting = true;
    // The options name the column by its identifier and are marked as editing, so the dialog works
    // on this column. The name is then read from the options, not from the column.
    r.m_Definition.m_vEditedColumnIDs = {pColumn->GetID()};
    const bool bOK = GDialogs::OSManualColumnDialog(&r);
    *pValue = GtkTest::Narrow(r.m_Definition.m_sName);
    return bOK;
}

bool RunThermometerOptions(std::string* pValue)
{
    SGUIThermometerDlgOptions r;
    // With 0 and 100 as limits, the typed minimum 5 is in range, so in the refusing case "abc" is
    // the value that raises the alert.
    r.m_fMin = 0;
    r.m_fMax = 100;
    const bool bOK = GDialogs::OSThermometerOptionsDialog(&r);
    *pValue = Text(r.m_fMin);
    return bOK;
}

bool RunPageOptions(std::string* pValue)
{
    SPageDlgOptions r;
    // Title and info are returned joined by a bar, so the result shows which field took the
    // Return: "Ramp|Trial" and a line break means the info kept it.
    r.m_sTitle = L"Page";
    r.m_bDisplayPageInfo = true;
    const bool bOK = GDialogs::OSPageOptionsDialog(&r);
    *pValue = GtkTest::Narrow(r.m_sTitle + L"|" + r.m_sPageInfo);
    return bOK;
}

bool RunAbout(std::string* pValue)
{
    // The About box gives no answer, so true and an empty value are fixed here. What its cases
    // check is that the key closes the box and opens no link.
    GDialogs::OSAboutDialog();
    pValue->clear();
    return true;
}

constexpr const char* kLength = "mIDC_DATACOLLECT_TIME_LENGTH_ET";
constexpr const char* kMinimum = "mThermometerOptionsMin";
// Each row is traced by its steps. The thermometer case first types "abc", expects one alert and
// an open window, then types "5" and expects the dialog to close with "5". The name case uses the
// keypad's Enter, so that key is covered besides Return.
const SKeyCase kKeyCases[] = {
    {"DataCollectionReturnInAField",
     &RunDataCollection,
     {{kLength, "5", GDK_KEY_Return, EAfterKey::kCloses}},
     true,
     "5",
     {}},
    {"DataCollectionRefusesABadLengthOnReturnAndEscapeCancels",
     &RunDataCollection,
     {{kLength, "abc", GDK_KEY_Return, EAfterKey::kRefused},
      {nullptr, "", GDK_KEY_Escape, EAfterKey::kCloses}},
     false,
     "10",
     {L"IDSX_NON_POSITIVE_EXP_LENGTH"}},
    {"ColumnOptionsReturnInTheName",
     &RunColumnOptions,
     {{"mManualColumnLongName", "Height", GDK_KEY_KP_Enter, EAfterKey::kCloses}},
     true,
     "Height",
     {}},
    {"ColumnOptionsEscape",
     &RunColumnOptions,
     {{"mManualColumnLongName", "Height", GDK_KEY_Escape, EAfterKey::kCloses}},
     false,
     "Mass",
     {}},
    {"ThermometerOptionsRefuseABadMinimumOnReturn",
     &RunThermometerOptions,
     {{kMinimum, "abc", GDK_KEY_Return, EAfterKey::kRefused},
      {kMinimum, "5", GDK_KEY_Return, EAfterKey::kCloses}},
     true,
     "5",
     {L"IDSX_THERMOMETER_WARNING_INVALIDMIN"}},
    {"PageOptionsTheInfoKeepsItsReturn",
     &RunPageOptions,
     {{"mPageOptionsPageInfo", "Trial", GDK_KEY_Return, EAfterKey::kStays},
      {"mPageOptionsTitle", "Ramp", GDK_KEY_Return, EAfterKey::kCloses}},
     true,
     "Ramp|Trial\n",
     {}},
    // The publisher's button has the focus as the box opens.
    {"AboutReturn", &RunAbout, {{nullptr, "", GDK_KEY_Return, EAfterKey::kCloses}}, true, "", {}},
    {"AboutEscape", &RunAbout, {{nullptr, "", GDK_KEY_Escape, EAfterKey::kCloses}}, true, "", {}},
};

INSTANTIATE_TEST_SUITE_P(ShippedDialogs, MCDlgKeysTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<SKeyCase>& info)
                         { return std::string(info.param.m_pName); });
} // namespace
