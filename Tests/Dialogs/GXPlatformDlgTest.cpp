/*
 * Checks how a GXPlatformDlg is driven from outside: its default answers, symbol insertion into a
 * field, modal runs ended by a button or a timer, and tab switches. Recording subclasses append
 * their hook calls to a vector the test owns, so a whole sequence can be compared at once. In the
 * modal tests the logic gets its controller through Initialize, then goes to the dialog through
 * SetDialogLogic. Button clicks are queued before RunModal, which holds the test until something
 * ends the run. The modal and tab tests are skipped when no X display can be opened.
 */
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Objects/GQBXTimer.h"
#include "Pages/SXMouseState.h"
#include "Platform/UI/MCNibLoader.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCDlg.h"
#include "ShellDialogs/MCTabbedDlg.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
GControlID ID(const char* pName)
{
    return ControlIDForOutlet(pName);
}

// Records the hooks the platform calls, in order.
class RecordingDlg : public GXPlatformDlg
{
public:
    RecordingDlg(std::vector<std::string>* pCalls, std::string sName)
        : m_pCalls(pCalls), m_sName(std::move(sName))
    {
    }
    // Stores the controller the hooks later pass to GDialogs, so it has to run before a hook that
    // reaches controls, as those of ValuePanel do.
    void Initialize(GControlHost* pController) { m_pDialogController = pController; }
    void OnCancel() override { Note("OnCancel"); }
    void OnHelp() override { Note("OnHelp"); }
    void GetControls() override { Note("GetControls"); }
    void SetControls() override { Note("SetControls"); }

    // Entries read as name, dot, call, for example "d.OnHelp", which keeps two panels writing to
    // one vector apart.
    void Note(const std::string& sCall) { m_pCalls->push_back(m_sName + "." + sCall); }

    // Not owned; the vector has to be alive whenever a hook runs.
    std::vector<std::string>* m_pCalls;
    std::string m_sName;
};

// Accepts OK. RecordingDlg leaves OnOK to the base, which answers false, and that answer decides
// whether the OK button ends the modal run.
class AcceptingDlg : public RecordingDlg
{
public:
    using RecordingDlg::RecordingDlg;
    bool OnOK() override
    {
        Note("OnOK");
        return true;
    }
};

// ---- The base's answers

TEST(GXPlatformDlgTest, BaseHooks_AnswerTheirDefaults)
{
    std::vector<std::string> vCalls;
    RecordingDlg dlg(&vCalls, "d");
    GXPlatformDlg& base = dlg;
    EXPECT_FALSE(base.OnOK());
    EXPECT_EQ(base.GetPlatformWindowImplementation(), nullptr);
    SXMouseState state;
    EXPECT_FALSE(base.HandleHostedPageElementMouseEventBefore(state, nullptr));
    base.HandleHostedPageElementMouseEventAfter(state, nullptr);
    // Swapping out reads the controls through GetControls and swapping in fills them through
    // SetControls; these two calls make up the whole record expected below.
    base.SwapPanelOut();
    base.SwapPanelIn();
    EXPECT_EQ(vCalls, (std::vector<std::string>{"d.GetControls", "d.SetControls"}));
}

TEST(GXPlatformDlgTest, TimerMessageObject_AnyMessageIsATick)
{
    struct STicking : GXPlatformDlg
    {
        void OnTimerFired() override { ++m_nTicks; }
        int m_nTicks = 0;
    } dlg;
    GQBXTimerMessageObj relay;
    EXPECT_EQ(GStdObject::GetStdObjectType(relay.GetID()), kStdObjectTypeDialogLogic);
    relay.m_pDialog = &dlg;
    EXPECT_EQ(relay.Message(GMsg::kTimerFired, nullptr), 0);
    // The relay does not look at which message it gets, so this one raises the count to 2 just as
    // kTimerFired raised it to 1.
    EXPECT_EQ(relay.Message(GMsg::kDebugTrace, nullptr), 0);
    EXPECT_EQ(dlg.m_nTicks, 2);
}

// ---- Insert-symbol pop-ups

class GXPlatformDlgSymbolsTest : public ControlBackendTest
{
};
TALLYSCOPE_INSTANTIATE_BACKENDS(GXPlatformDlgSymbolsTest);

TEST_P(GXPlatformDlgSymbolsTest, InsertSymbol_GoesAtTheSelectionOfTheFocusedField)
{
    // The pop-up index counts from 0 and the resource keys from 01: index 0 inserts the degree
    // sign, index 1 the mu.
    StResourceText first(L"IDSX_INSERT_SYMBOL01", cppstring(L"\u00B0"));
    StResourceText second(L"IDSX_INSERT_SYMBOL02", cppstring(L"\u03BC"));
    ControlsFixtureDialog& dialog = *m_pDialog;
    std::vector<std::string> vCalls;
    RecordingDlg dlg(&vCalls, "d");
    dlg.Initialize(dialog.Host());
    GDialogs::OSSetControlText(dialog.Host(), ID("mTextField"), L"20C");

    // The largest unsigned value stands for no choice: the field must keep its text and must not
    // take the focus. bFocused starts out true so that the getter has to write false.
    dlg.HandleInsertSymbolPopUp(ID("mTextField"), static_cast<unsigned long>(-1));
    bool bFocused = true;
    GDialogs::OSGetFocus(dialog.Host(), ID("mTextField"), &bFocused);
    EXPECT_FALSE(bFocused);

    cppstring sText;
    GDialogs::OSGetControlText(dialog.Host(), ID("mTextField"), &sText);
    EXPECT_EQ(sText, L"20C");

    // The field takes the focus first.
    dlg.HandleInsertSymbolPopUp(ID("mTextField"), 1);
    GDialogs::OSGetFocus(dialog.Host(), ID("mTextField"), &bFocused);
    EXPECT_TRUE(bFocused);

    // The call above also inserted its symbol, so the text is set afresh before the positions are
    // checked.
    GDialogs::OSSetControlText(dialog.Host(), ID("mTextField"), L"20C");
    // An empty selection between "20" and "C". The degree sign goes in at 2 and moves the caret to
    // 3, the mu goes in at 3 and moves it to 4, so a second insertion follows the first.
    GDialogs::OSEditSetSelectionIndex(dialog.Host(), ID("mTextField"), 2, 2);
    dlg.HandleInsertSymbolPopUp(ID("mTextField"), 0);
    dlg.HandleInsertSymbolPopUp(ID("mTextField"), 1);
    GDialogs::OSGetControlText(dialog.Host(), ID("mTextField"), &sText);
    EXPECT_EQ(sText, L"20\u00B0\u03BCC");
    int32_t nStart = 0, nEnd = 0;
    GDialogs::OSEditGetSelectionIndex(dialog.Host(), ID("mTextField"), &nStart, &nEnd);
    EXPECT_EQ(nStart, 4);
    EXPECT_EQ(nEnd, 4);

    StTraceCapture trace;
    dlg.BuildInsertSymbolPopUp(ID("mPopup"), 1, 2, 3);
    EXPECT_EQ(trace.Count(L"*** Method/Function Not Implemented"), 1U);
}

// ---- The life cycle on a GTK dialog

class GXPlatformDlgModalTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // GTEST_SKIP in SetUp keeps the test body from running, so no dialog is loaded without a
        // display.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
    static std::unique_ptr<MCDlg> LoadDialog()
    {
        return std::make_unique<MCDlg>(MCNibLoader::loadFile(ControlsFixtureDialog::FixturePath()));
    }
    // Queues the clicks and returns. The lambda runs later, inside RunModal, so it holds copies of
    // the dialog pointer and the button names instead of references to this function's parameters.
    static void ClickLater(MCDlg* pDialog, std::vector<const char*> vButtons)
    {
        GtkTest::WhenModalRunStarts(
            [pDialog, vButtons]
            {
                for (const char* pButton : vButtons)
                {
                    GControlPeer* pPeer = pDialog->ValueForKey(pButton);
                    // Identity hands out the GTK widget as a const pointer, and GTK wants it
                    // mutable. gtk_button_clicked emits the signal at once, so the buttons act in
                    // the order listed.
                    gtk_button_clicked(GTK_BUTTON(const_cast<void*>(pPeer->Identity())));
                }
            });
    }
};

TEST_F(GXPlatformDlgModalTest, OK_WithoutAnAnswerLeavesTheDialogOpenAndCancelAlwaysEndsIt)
{
    std::unique_ptr<MCDlg> pDialog = LoadDialog();
    std::vector<std::string> vCalls;
    auto* pLogic = new RecordingDlg(&vCalls, "d");
    pLogic->Initialize(pDialog.get());
    pDialog->SetDialogLogic(pLogic);
    // Capturing by reference works here because the lambda runs during RunModal below, while the
    // test's locals still exist.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            // OnOK answers false through the base and is not recorded, so the visible window is
            // the evidence that the run goes on. Help is recorded and leaves the run open as well;
            // Cancel then ends it.
            gtk_button_clicked(GTK_BUTTON(const_cast<void*>(pDialog->ValueForKey("mOKButton")->Identity())));
            vCalls.push_back(gtk_widget_get_visible(GTK_WIDGET(pDialog->dialogWindow())) ? "shown"
                                                                                         : "hidden");
            gtk_button_clicked(
                GTK_BUTTON(const_cast<void*>(pDialog->ValueForKey("mHelpButton")->Identity())));
            gtk_button_clicked(
                GTK_BUTTON(const_cast<void*>(pDialog->ValueForKey("mCancelButton")->Identity())));
        });
    EXPECT_EQ(pDialog->RunModal(), TallyscopeAppController::kModalResponseCancel);
    EXPECT_EQ(vCalls, (std::vector<std::string>{"shown", "d.OnHelp", "d.OnCancel"}));
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pDialog->dialogWindow())));
    EXPECT_FALSE(TallyscopeAppController::appController().isInADialog());
}

TEST_F(GXPlatformDlgModalTest, OK_ThatIsAcceptedEndsTheRunWithOK)
{
    std::unique_ptr<MCDlg> pDialog = LoadDialog();
    std::vector<std::string> vCalls;
    auto* pLogic = new AcceptingDlg(&vCalls, "d");
    pLogic->Initialize(pDialog.get());
    pDialog->SetDialogLogic(pLogic);
    ClickLater(pDialog.get(), {"mOKButton"});
    EXPECT_EQ(pDialog->RunModal(), TallyscopeAppController::kModalResponseOK);
    EXPECT_EQ(vCalls, std::vector<std::string>{"d.OnOK"});
}

// A dialog that polls: its timer ticks inside the modal run, and the third tick ends the dialog.
class PollingDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pController)
    {
        m_pDialogController = pController;
        // The relay is pointed at this dialog before the timer starts, so the first tick already
        // finds its receiver.
        m_MessageObj.m_pDialog = this;
        m_Timer.Initialize(5, &m_MessageObj, GMsg::kTimerFired, nullptr);
        m_Timer.OSStartTimer();
    }
    void OnTimerFired() override
    {
        // Ending at exactly 3 lets the test show that ticks arrived during the run and that none
        // was counted after it ended.
        if (++m_nTicks == 3)
            GDialogs::OSEndDialogFromTimer(m_pDialogController, true);
    }
    int m_nTicks = 0;
    // Declared before the timer, which holds its address, so the timer is destroyed first.
    GQBXTimerMessageObj m_MessageObj;
    GQBXTimer m_Timer;
};

TEST_F(GXPlatformDlgModalTest, TimerTicks_ReachTheDialogInsideTheModalRun)
{
    std::unique_ptr<MCDlg> pDialog = LoadDialog();
    auto* pLogic = new PollingDlg();
    pLogic->Initialize(pDialog.get());
    pDialog->SetDialogLogic(pLogic);
    // A run ended from the timer reports Abort, not OK, even though OnTimerFired passes true.
    EXPECT_EQ(pDialog->RunModal(), TallyscopeAppController::kModalResponseAbort);
    EXPECT_EQ(pLogic->m_nTicks, 3);
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pDialog->dialogWindow())));
}

// Two panels over one shared value: leaving a tab writes its field into the value, entering one shows it.
class ValuePanel : public RecordingDlg
{
public:
    ValuePanel(std::vector<std::string>* pCalls, std::string sName, const char* pField, cppstring* pValue,
               MCTabbedDlg* pTabs)
        : RecordingDlg(pCalls, std::move(sName)), m_pField(pField), m_pValue(pValue), m_pTabs(pTabs)
    {
        // The panels are registered with addDialogForKey and not through SetDialogLogic, so the
        // constructor hands them their controller itself.
        Initialize(pTabs);
    }
    void GetControls() override
    {
        Note("GetControls");
        GDialogs::OSGetControlText(m_pDialogController, ID(m_pField), m_pValue);
    }
    void SetControls() override
    {
        // Recording the tab ID at this moment shows that the tabbed dialog already names the new
        // tab when its panel is filled.
        Note("SetControls(" + m_pTabs->currentOrPendingTabID() + ")");
        GDialogs::OSSetControlText(m_pDialogController, ID(m_pField), *m_pValue);
    }
    const char* m_pField;
    cppstring* m_pValue;
    MCTabbedDlg* m_pTabs;
};

TEST_F(GXPlatformDlgModalTest, TabSwitch_SwapsTheLeftPanelOutBeforeTheNewOneIn)
{
    MCTabbedDlg tabs(MCNibLoader::loadFile(ControlsFixtureDialog::FixturePath()));
    std::vector<std::string> vCalls;
    cppstring sValue = L"start";
    ValuePanel a(&vCalls, "A", "mValueA", &sValue, &tabs);
    ValuePanel b(&vCalls, "B", "mValueB", &sValue, &tabs);
    tabs.addDialogForKey(&a, "tabA");
    tabs.addDialogForKey(&b, "tabB");
    GtkNotebook* pNotebook = tabs.tabView();
    ASSERT_NE(pNotebook, nullptr);
    EXPECT_EQ(tabs.currentOrPendingTabID(), "tabA");

    StSystemLogRecorder log;
    // This text is lost: the first switch reads no panel, so the shared value stays "start", B
    // shows it, and coming back to A writes "start" over the field. The text typed after that
    // return is read by A.GetControls and reaches B.
    GDialogs::OSSetControlText(&tabs, ID("mValueA"), L"typed on A");
    gtk_notebook_set_current_page(pNotebook, 1); // the first switch has no page to leave
    gtk_notebook_set_current_page(pNotebook, 0);
    GDialogs::OSSetControlText(&tabs, ID("mValueA"), L"typed again on A");
    gtk_notebook_set_current_page(pNotebook, 1);
    EXPECT_EQ(vCalls, (std::vector<std::string>{"B.SetControls(tabB)", "B.GetControls", "A.SetControls(tabA)",
                                                "A.GetControls", "B.SetControls(tabB)"}));
    cppstring sShown;
    GDialogs::OSGetControlText(&tabs, ID("mValueB"), &sShown);
    EXPECT_EQ(sShown, L"typed again on A");
    EXPECT_EQ(GDialogs::OSGetActivePageIndex(&tabs), 1);
    EXPECT_EQ(tabs.currentOrPendingTabID(), "tabB");
    EXPECT_TRUE(log.Contains("shouldchangetab"));
    EXPECT_TRUE(log.Contains("didchangetab"));

    // Storing the index selects no page.
    GDialogs::OSSetActivePageIndex(&tabs, 0);
    EXPECT_EQ(gtk_notebook_get_current_page(pNotebook), 1);
    // With its key removed, tab A has no panel to fill: the switch to page 0 still reads B out,
    // and no SetControls follows.
    tabs.removeDialogWithKey("tabA");
    vCalls.clear();
    gtk_notebook_set_current_page(pNotebook, 0);
    EXPECT_EQ(vCalls, std::vector<std::string>{"B.GetControls"});
}
} // namespace
