// The dialog controller's own parts in a real window: the fields it registers tell the logic when their
// editing begins and ends, a logic that comes with its window's orders gets the controls' actions, and
// Escape cancels a shipped dialog as its Cancel button does.
#include "ShellDialogs/MCDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Pages/GUIText.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUIDigitalMeter.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FocusRecordingDlg : public GXPlatformDlg
{
public:
    explicit FocusRecordingDlg(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void HandleTextEditGetFocus(unsigned long nID) override
    {
        m_pLog->push_back(std::string("in ") + OutletNameForControlID(nID));
    }
    void HandleTextEditLoseFocus(unsigned long nID) override
    {
        m_pLog->push_back(std::string("out ") + OutletNameForControlID(nID));
    }

private:
    std::vector<std::string>* m_pLog;
};

class ActionRecordingLogic : public GModalDialogLogic
{
public:
    explicit ActionRecordingLogic(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    void OnControlAction(const std::string& sOutlet) override
    {
        m_pLog->push_back(sOutlet);
        m_bEnded = sOutlet == "mPushButton";
    }
    bool OnOKButton() override
    {
        m_pLog->push_back("OK");
        return false;
    }
    void OnCancelButton() override { m_pLog->push_back("Cancel"); }
    void OnHelpButton() override { m_pLog->push_back("Help"); }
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
        m_pDialog = std::make_unique<ControlsFixtureDialog>(EControlBackend::kGtk);
    }
    void TearDown() override
    {
        m_pDialog.reset();
        TallyscopeTest::TearDown();
    }
    GtkWidget* Widget(const char* pOutlet) const
    {
        return static_cast<GtkWidget*>(m_pDialog->Widget(pOutlet));
    }
    static void Focus(GtkWidget* pWidget, bool bIn)
    {
        GdkEvent* pEvent = gdk_event_new(GDK_FOCUS_CHANGE);
        pEvent->focus_change.in = bIn ? TRUE : FALSE;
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
    pController->registerIDForOutlet(ControlIDForOutlet("mTextField"), Widget("mTextField"));
    EXPECT_EQ(pController->idForOutlet(Widget("mTextField")), ControlIDForOutlet("mTextField"));
    EXPECT_EQ(pController->idForOutlet(Widget("mOtherField")), 0U);
    Focus(Widget("mTextField"), true);
    Focus(Widget("mOtherField"), true);
    Focus(Widget("mTextField"), false);
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"in mTextField", "out mTextField"}))
        << "an unregistered field names no control";
}

TEST_F(MCDlgTest, AHostedLogicGetsTheListedActionsAndTheButtonsAndMayEndTheDialog)
{
    MCDlg* pController = m_pDialog->Gtk();
    pController->SetHostedLogic(std::make_unique<ActionRecordingLogic>(&m_vLog));
    pController->BindActionsToHostedLogic({"mCheckBox", "mTextField", "mPushButton", "mNoSuchOutlet"});
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mCheckBox")), TRUE);
    gtk_entry_set_text(GTK_ENTRY(Widget("mOtherField")), "not listed");
    gtk_entry_set_text(GTK_ENTRY(Widget("mTextField")), "7");
    EXPECT_FALSE(pController->doOkay()) << "the logic refused";
    EXPECT_TRUE(pController->doCancel());
    pController->onHelp();
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"mCheckBox", "mTextField", "OK", "Cancel", "Help"}));

    // An action that ends the dialog stops its modal run with the logic's result.
    gtk_widget_show(GTK_WIDGET(pController->dialogWindow()));
    GtkTest::WhenModalRunStarts([this] { gtk_button_clicked(GTK_BUTTON(Widget("mPushButton"))); });
    EXPECT_EQ(pController->RunModal(), 1);
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pController->dialogWindow())));
}
// A key as the keyboard gives it to the window: the window's handlers first, then its focused widget.
void PressKey(GtkWidget* pWindow, guint nKey)
{
    GdkEvent* pEvent = gdk_event_new(GDK_KEY_PRESS);
    pEvent->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(pWindow)));
    pEvent->key.keyval = nKey;
    pEvent->key.time = GDK_CURRENT_TIME;
    gdk_event_set_device(pEvent,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(pWindow, pEvent);
    gdk_event_free(pEvent);
}

struct SEscapeCase
{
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
    bool bShown = false;
    bool bStillUp = true;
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
                    gtk_widget_grab_focus(pField);
                    gtk_entry_set_text(GTK_ENTRY(pField), "5");
                }
            PressKey(pWindow, GDK_KEY_Escape);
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
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

bool RunMeterOptions(bool* pUnchanged)
{
    SGUIDigitalMeterDlgOptions r = GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions();
    r.m_fAlarmValue = 2;
    const bool bOK = GDialogs::OSDigitalMeterOptionsDialog(&r);
    *pUnchanged = r.m_fAlarmValue == 2;
    return bOK;
}

bool RunTextOptions(bool* pUnchanged)
{
    SGUITextDlgOptions r = GUIText::GetDefaultSGUITextDlgOptions();
    r.m_nJustification = 2;
    const bool bOK = GDialogs::OSTextOptionsDialog(&r);
    *pUnchanged = r.m_nJustification == 2;
    return bOK;
}

INSTANTIATE_TEST_SUITE_P(ShippedDialogs, MCDlgEscapeTest,
                         testing::Values(SEscapeCase{"DigitalMeterOptions", "", &RunMeterOptions},
                                         SEscapeCase{"DigitalMeterOptionsTypedInto", "mMeterAlarmValue",
                                                     &RunMeterOptions},
                                         SEscapeCase{"TextOptions", "", &RunTextOptions}),
                         [](const testing::TestParamInfo<SEscapeCase>& info)
                         { return std::string(info.param.m_pName); });
} // namespace
