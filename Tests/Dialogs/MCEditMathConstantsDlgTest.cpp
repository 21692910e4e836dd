// The math constants dialog in its real window (under Xvfb): a delete takes its row once the click is over,
// once also for a double click, and never after its controller is gone; the rows pass their visible row
// whatever the scroll position; the insert-symbol pop-ups focus their row's name field unless its name or
// units field is being edited.
#include "ShellDialogs/MCEditMathConstantsDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GEditMathConstantsDlg.h"
#include "Objects/SMathConstant.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include "Dialogs/DialogWindowShot.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Every constant gets the same value, 1.5, so rows are told apart by name alone and a value
// changed by a test, such as 2.25, stands out.
std::vector<SMathConstant> Constants(const std::vector<const wchar_t*>& vNames)
{
    std::vector<SMathConstant> vConstants;
    for (const wchar_t* pName : vNames)
    {
        SMathConstant constant;
        constant.m_sName = pName;
        constant.m_fValue = 1.5;
        vConstants.push_back(constant);
    }
    return vConstants;
}

// Keeps the list's order, so one comparison of the result covers the count, the order and the
// spelling of the names. Values are not part of it and need their own check.
std::vector<cppstring> Names(const std::vector<SMathConstant>& vConstants)
{
    std::vector<cppstring> vNames;
    for (const SMathConstant& constant : vConstants)
        vNames.push_back(constant.m_sName);
    return vNames;
}

// The button's own input window, where the toolkit delivers the pointer's presses on it.
GdkWindow* InputWindowOf(GtkWidget* pButton)
{
    // A GTK button draws on its parent's window, so the children searched here can include the
    // input windows of neighbouring widgets. The user data of a window names the widget that owns
    // it, and that picks out the right one. The list belongs to GDK and must not be freed. The
    // result is null when no child belongs to the button.
    GdkWindow* pFound = nullptr;
    for (GList* p = gdk_window_peek_children(gtk_widget_get_window(pButton));
         p != nullptr && pFound == nullptr; p = p->next)
    {
        gpointer pOwner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(p->data), &pOwner);
        if (pOwner == pButton)
            pFound = GDK_WINDOW(p->data);
    }
    return pFound;
}

// One event of the pointer's first button on the button, as the toolkit hands it on (time in
// milliseconds of the X server's clock).
void SendButton(GtkWidget* pButton, GdkEventType eType, guint32 nTime)
{
    GdkWindow* pWindow = InputWindowOf(pButton);
    // A failed ASSERT leaves only this helper: the caller carries on with its next event, and the
    // test is marked as failed.
    ASSERT_NE(pWindow, nullptr);
    GdkEvent* pEvent = gdk_event_new(eType);
    // Freeing the event also drops a reference to its window, so the event must hold one of its
    // own. Without the extra reference, gdk_event_free would take away one that the button relies
    // on.
    pEvent->button.window = GDK_WINDOW(g_object_ref(pWindow));
    pEvent->button.send_event = TRUE;
    pEvent->button.time = nTime;
    pEvent->button.button = 1;
    // Coordinates count from the corner of the button's input window. Press and release use the
    // same point, so the pointer does not move during a click.
    pEvent->button.x = 3;
    pEvent->button.y = 3;
    // The toolkit looks at an event's device when it deals with grabs and gestures, and an event
    // made by hand has none until it is set here.
    gdk_event_set_device(pEvent,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
}

void Click(GtkWidget* pButton, guint32 nTime)
{
    SendButton(pButton, GDK_BUTTON_PRESS, nTime);
    SendButton(pButton, GDK_BUTTON_RELEASE, nTime + 40);
}

// What the toolkit sends for a double click: press, release, press, the double press, release.
void DoubleClick(GtkWidget* pButton, guint32 nTime)
{
    // With nTime 5000 the presses come at 5000 and 5120 and the releases at 5040 and 5160. The
    // double press carries the same time as the second press, since it is a further event for that
    // press and not a third one.
    Click(pButton, nTime);
    SendButton(pButton, GDK_BUTTON_PRESS, nTime + 120);
    SendButton(pButton, GDK_2BUTTON_PRESS, nTime + 120);
    SendButton(pButton, GDK_BUTTON_RELEASE, nTime + 160);
}

// Runs the main loop in the modal runs' mode until a timer set now with the delete's delay has fired:
// every delete posted before it has had its turn by then.
bool RunPastThePostedDeletes()
{
    bool bFired = false;
    // The probe uses the same delay and the same run-loop mode as the deletes but is set later, so
    // it falls due after them. With a shorter delay, a test could look at the rows before a
    // wrongly posted delete had run.
    auto pProbe = GRunLoop::Main().ScheduleTimer(MCEditMathConstantsDlg::DeleteDelaySeconds(),
                                                 ERunLoopMode::kModal, false,
                                                 [&bFired](GRunLoopTimer& timer)
                                                 {
                                                     timer.Invalidate();
                                                     bFired = true;
                                                 });
    const bool bDone = GRunLoop::Main().RunUntil([&bFired] { return bFired; }, 10000, ERunLoopMode::kModal);
    // If the wait gave up before the timer fired, the timer still holds a reference to bFired,
    // which ends with this function. Invalidating it here keeps it from writing to a dead local.
    pProbe->Invalidate();
    return bDone;
}

class MCEditMathConstantsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope
        // with a dialog that was never opened. Resetting an empty unique_ptr does nothing.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture is taken down, so its destructor still runs in
        // the surroundings it was created in.
        m_pDialog.reset();
        TallyscopeTest::TearDown();
    }
    // Sets the dialog up without a modal run, so the test calls its methods and works its widgets
    // directly. A layout that fails to load is recorded as a failure and gives null, which is why
    // callers assert on the result before they use Widget.
    MCEditMathConstantsDlg* Open(std::vector<SMathConstant>* pConstants)
    {
        m_pBuilder = MCNibLoader::loadObject(MCEditMathConstantsDlg::kNibName);
        EXPECT_NE(m_pBuilder, nullptr);
        if (m_pBuilder == nullptr)
            return nullptr;
        m_pDialog = std::make_unique<MCEditMathConstantsDlg>(m_pBuilder);
        m_pDialog->setupDialog(pConstants);
        return m_pDialog.get();
    }
    // Looks in the builder loaded by the last Open. An outlet the layout lacks comes back as null,
    // because the GTK cast lets null through.
    GtkWidget* Widget(const std::string& sOutlet) const
    {
        return GTK_WIDGET(gtk_builder_get_object(m_pBuilder, sOutlet.c_str()));
    }
    static std::string Row(const char* pStem, int nRow, const char* pEnd)
    {
        return pStem + std::to_string(nRow) + pEnd;
    }

    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<MCEditMathConstantsDlg> m_pDialog;
};

// Row 1 shows the progress. It starts as "b", the single click removes that and "c" moves up, then
// the double click removes "c" and "d" moves up. The list handed back is therefore a, d, e, f, g:
// two names gone for three clicks.
TEST_F(MCEditMathConstantsDlgTest, ADeleteTakesItsRowOnceAfterTheClickAlsoForADoubleClick)
{
    std::vector<SMathConstant> vConstants = Constants({L"a", L"b", L"c", L"d", L"e", L"f", L"g"});
    bool bRan = false;
    // The steps are registered first because OSEditMathConstants below does not return until the
    // window is closed. An ASSERT that fails in the lambda leaves only the lambda, so bRan tells
    // just that the steps were started.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pDelete = ModalDriver::FindOutlet(pWindow, "mEditMathConstantsDelete1Button");
            GtkEntry* pName = GTK_ENTRY(ModalDriver::FindOutlet(pWindow, "mEditMathConstantsName1Edit"));
            ASSERT_NE(pDelete, nullptr);
            // The button gets its input window when it is realized, so the first press has to wait
            // for that.
            ASSERT_TRUE(GtkTest::RunLoopUntil([pDelete] { return InputWindowOf(pDelete) != nullptr; }));
            EXPECT_STREQ(gtk_entry_get_text(pName), "b");

            Click(pDelete, 1000);
            EXPECT_STREQ(gtk_entry_get_text(pName), "b") << "nothing is deleted while the click is handled";
            ASSERT_TRUE(
                GtkTest::RunLoopUntil([pName] { return std::string(gtk_entry_get_text(pName)) == "c"; }));

            // The time is far from the first click at 1000, so the toolkit does not count that
            // click and these presses as one series.
            DoubleClick(pDelete, 5000);
            ASSERT_TRUE(
                GtkTest::RunLoopUntil([pName] { return std::string(gtk_entry_get_text(pName)) == "d"; }));
            // Seeing "d" proves one delete only. A second one might still be waiting, and it would
            // turn the row to "e", so the loop runs on before the row is read again.
            ASSERT_TRUE(RunPastThePostedDeletes());
            EXPECT_STREQ(gtk_entry_get_text(pName), "d") << "the double click's second click deleted nothing";
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    EXPECT_TRUE(GDialogs::OSEditMathConstants(&vConstants));
    EXPECT_TRUE(bRan);
    EXPECT_EQ(Names(vConstants), (std::vector<cppstring>{L"a", L"d", L"e", L"f", L"g"}));
}

TEST_F(MCEditMathConstantsDlgTest, ADeleteStillWaitingGoesWithItsController)
{
    std::vector<SMathConstant> vConstants = Constants({L"a", L"b", L"c"});
    ASSERT_NE(Open(&vConstants), nullptr);
    // This emits the clicked signal directly, with no pointer events, and returns with the delete
    // posted but not yet carried out.
    gtk_button_clicked(GTK_BUTTON(Widget("mEditMathConstantsDelete0Button")));
    EXPECT_EQ(m_pDialog->pendingDeletes(), 1u);
    m_pDialog.reset();
    // The delay has to pass after the controller is gone. Without this run the list would be
    // unchanged merely because the delete's time had not come.
    ASSERT_TRUE(RunPastThePostedDeletes());
    EXPECT_EQ(Names(vConstants), (std::vector<cppstring>{L"a", L"b", L"c"}));
}

// One step of the scroll bar shifts the rows by one constant. Row 2 then edits index 3, so "d"
// becomes "dd", and row 4 edits index 5, so "f" gets the value 2.25. Using the row number as the
// index would change "c" and "e" instead.
TEST_F(MCEditMathConstantsDlgTest, EachRowPassesItsVisibleRowWhateverTheScrollPosition)
{
    std::vector<SMathConstant> vConstants = Constants({L"a", L"b", L"c", L"d", L"e", L"f", L"g"});
    ASSERT_NE(Open(&vConstants), nullptr);
    gboolean bHandled = FALSE;
    GtkRange* pScroll = GTK_RANGE(Widget("mEditMathConstantsSc"));
    // The value passed is the present one, so the move by one row has to come from the
    // step-forward scroll type. The signal returns a boolean, so the emission needs bHandled as a
    // place to store it.
    g_signal_emit_by_name(pScroll, "change-value", GTK_SCROLL_STEP_FORWARD, gtk_range_get_value(pScroll),
                          &bHandled);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(Widget("mEditMathConstantsName2Edit"))), "d");
    gtk_entry_set_text(GTK_ENTRY(Widget("mEditMathConstantsName2Edit")), "dd");
    // A value is taken as it is typed, into the focused field.
    gtk_window_set_focus(m_pDialog->dialogWindow(), Widget("mEditMathConstantsValue4Edit"));
    gtk_entry_set_text(GTK_ENTRY(Widget("mEditMathConstantsValue4Edit")), "2.25");
    EXPECT_TRUE(m_pDialog->doOkay());
    EXPECT_EQ(Names(vConstants), (std::vector<cppstring>{L"a", L"b", L"c", L"dd", L"e", L"f", L"g"}));
    EXPECT_DOUBLE_EQ(vConstants[5].m_fValue, 2.25);
}

TEST_F(MCEditMathConstantsDlgTest, AnInsertSymbolPopUpFocusesItsRowsNameUnlessItsNameOrUnitsIsEdited)
{
    std::vector<SMathConstant> vConstants = Constants({L"a", L"b", L"c", L"d", L"e"});
    ASSERT_NE(Open(&vConstants), nullptr);
    // The first two cases keep the focus where it is. The third shows that the value field of the
    // same row does not count as an exception, and the last that a units field in another row does
    // not either.
    const struct
    {
        const char* pFocused;
        const char* pAfter;
    } cases[] = {
        {"mEditMathConstantsUnits3Edit", "mEditMathConstantsUnits3Edit"},
        {"mEditMathConstantsName3Edit", "mEditMathConstantsName3Edit"},
        {"mEditMathConstantsValue3Edit", "mEditMathConstantsName3Edit"},
        {"mEditMathConstantsUnits1Edit", "mEditMathConstantsName3Edit"},
    };
    // Pop-up numbers start at 1 and row numbers at 0, so pop-up 4 belongs to row 3.
    GtkToggleButton* pPopUp = GTK_TOGGLE_BUTTON(Widget("mIDC_GENERIC_INSERT_SYMBOL4"));
    for (const auto& c : cases)
    {
        gtk_window_set_focus(m_pDialog->dialogWindow(), Widget(c.pFocused));
        gtk_toggle_button_set_active(pPopUp, TRUE);
        EXPECT_EQ(gtk_window_get_focus(m_pDialog->dialogWindow()), Widget(c.pAfter)) << c.pFocused;
        // Setting a toggle button to the state it already has emits nothing, so it must be
        // switched off for the next case to trigger it again.
        gtk_toggle_button_set_active(pPopUp, FALSE);
    }
}

TEST_F(MCEditMathConstantsDlgTest, TheWindowShowsItsRowsAndTheDialogFunctionRunsItUntilCancel)
{
    std::vector<SMathConstant> vConstants = Constants({L"a", L"b"});
    ASSERT_NE(Open(&vConstants), nullptr);
    DialogWindowShot shot(m_pDialog->dialogWindow());
    ASSERT_TRUE(shot.Painted());
    // The background is read from the window itself, near its corner, so the checks below compare
    // shades and do not depend on a fixed theme colour.
    const uint32_t nBackground = shot.Pixel(2, 2);
    EXPECT_GT(DialogWindowShot::Brightness(shot.CentreOf(Widget("mEditMathConstantsValue0Edit"))),
              DialogWindowShot::Brightness(nBackground))
        << "a field is lighter than the window";
    EXPECT_GT(shot.InkedIn(Widget("mEditMathConstantsDelete0Button"), nBackground), 20)
        << "the button's title";
    // Two constants fill rows 0 and 1, so row 3 has nothing to show.
    EXPECT_FALSE(gtk_widget_get_mapped(Widget("mEditMathConstantsName3Edit")))
        << "rows without a constant hide";
    // The dialog opened by hand goes first, so the one run by the dialog function below is the
    // only one of its kind on the display.
    m_pDialog.reset();

    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mEditMathConstantsName0Edit", "zz"), ModalDriver::Press("mCancelButton")}, &seen);
    // The callers hand the dialog a copy of the document's list and drop it on Cancel.
    EXPECT_FALSE(GDialogs::OSEditMathConstants(&vConstants));
    EXPECT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle,
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_FITW_MATH_CONSTANTS_TITLE")));
}
} // namespace
