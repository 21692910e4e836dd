// The dialog controller's own parts in a real window: the fields it registers tell the logic when their
// editing begins and ends, and a logic that comes with its window's orders gets the controls' actions.
#include "ShellDialogs/MCDlg.h"

#include "Dialogs/GModalDialogLogic.h"
#include "Dialogs/GXPlatformDlg.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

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
} // namespace
