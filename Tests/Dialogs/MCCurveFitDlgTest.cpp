// The curve fit dialog in its real window (under Xvfb): the preview is a copy of the graph showing the
// fitted trace, drawn in the dialog's graph area; every stepper click is one step; a double click on a
// general equation tries it; user functions are defined and deleted through their own window; the preview
// goes once, whoever lets it go first.
#include "Graphs/GraphTestSupport.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/GCurveFitDlg.h"
#include "Dialogs/SCustomCurveFit.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GPreviewGraphs.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCCurveFitDlg.h"
#include "ShellDialogs/MCCustomCurveFitDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include "Dialogs/DialogWindowShot.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFF;

std::string Row(const char* pStem, std::size_t nRow, const char* pEnd)
{
    return pStem + std::to_string(nRow) + pEnd;
}

// Waits until the window has been laid out and painted once more, after its controls changed.
bool WaitForTheNextFrame(GtkWidget* pWindow)
{
    GdkFrameClock* pClock = gtk_widget_get_frame_clock(pWindow);
    if (pClock == nullptr)
        return false;
    int nFrames = 0;
    const gulong nHandler = g_signal_connect_swapped(pClock, "after-paint",
                                                     G_CALLBACK(+[](int* pFrames) { ++*pFrames; }), &nFrames);
    gtk_widget_queue_draw(pWindow);
    const bool bDone = GtkTest::RunLoopUntil([&nFrames] { return nFrames > 0; });
    g_signal_handler_disconnect(pClock, nHandler);
    return bDone;
}

class MCCurveFitDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GCurveFitDlg::knInitialSelection = 0;
        GCurveFitDlg::kfInitialPower = 2.0;
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 1; });
    }
    void TearDown() override
    {
        if (m_pDialog != nullptr)
            m_pDialog->doCancel();
        m_pDialog.reset();
        GPreviewGraphs::DestroyPreviewGraph();
        GAlertResponder::SetAlertHandler(nullptr);
        GraphFixture::TearDown();
    }

    // x from 0 to 9.9 by 0.1 and 2x + 1 beside it, on the graph.
    GColumn* ShowLine()
    {
        std::vector<double> vX;
        std::vector<double> vY;
        for (int i = 0; i < 100; ++i)
        {
            vX.push_back(i * 0.1);
            vY.push_back(2.0 * i * 0.1 + 1.0);
        }
        return ShowTrace(vX, vY);
    }
    MCCurveFitDlg* Open(GColumn* pTrace)
    {
        m_Record.m_nGraphID = m_pGraph->GetID();
        m_Record.m_nTraceID = pTrace->GetID();
        m_pBuilder = MCNibLoader::loadObject(MCCurveFitDlg::kNibName);
        EXPECT_NE(m_pBuilder, nullptr);
        if (m_pBuilder == nullptr)
            return nullptr;
        m_pDialog = std::make_unique<MCCurveFitDlg>(m_pBuilder);
        m_pDialog->setupDialog(&m_Record, true);
        return m_pDialog.get();
    }
    GtkWidget* Widget(const std::string& sOutlet) const
    {
        return GTK_WIDGET(gtk_builder_get_object(m_pBuilder, sOutlet.c_str()));
    }
    double Number(const std::string& sOutlet) const
    {
        return GTextUtils::CPPStringToReal(GtkTest::Wide(gtk_entry_get_text(GTK_ENTRY(Widget(sOutlet)))));
    }
    std::string LabelOf(const std::string& sOutlet) const
    {
        GtkWidget* pWidget = Widget(sOutlet);
        return GTK_IS_LABEL(pWidget) ? gtk_label_get_text(GTK_LABEL(pWidget))
                                     : gtk_button_get_label(GTK_BUTTON(pWidget));
    }

    std::vector<GUIHelperDataCurveFit*> Fits()
    {
        std::vector<GUIHelperDataCurveFit*> vFits;
        for (GStdObject* p : m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit))
            vFits.push_back(dynamic_cast<GUIHelperDataCurveFit*>(p));
        return vFits;
    }
    std::size_t TemporaryObjects() { return Brain()->GetTemporaryObjects()->GetNumChildren(); }
    GUIGraph2D* Preview()
    {
        for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(p))
                return pGraph;
        return nullptr;
    }

    SCurveFitDialogOptions m_Record;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<MCCurveFitDlg> m_pDialog;
};

TEST_F(MCCurveFitDlgTest, ThePreviewIsACopyOfTheGraphShowingTheTraceAndOKHandsTheTriedFitToTheGraph)
{
    const GColumn* pY = ShowLine();
    bool bRan = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            GUIGraph2D* pPreview = Preview();
            ASSERT_NE(pPreview, nullptr);
            EXPECT_NE(pPreview, m_pGraph);
            EXPECT_EQ(pPreview->GetTraceColumnIDs(false), std::vector<uint64_t>{pY->GetID()});
            GtkWidget* pArea = ModalDriver::FindOutlet(pWindow, "mCurveFitGraph");
            ASSERT_NE(pArea, nullptr);
            DialogWindowShot shot(GTK_WINDOW(pWindow));
            ASSERT_TRUE(shot.Painted());
            EXPECT_EQ(shot.PixelIn(pArea, 2, 2), kWhite) << "the preview's own background";
            EXPECT_NE(shot.Pixel(2, 2), kWhite) << "the window's";
            const long nTraceOnly = shot.InkedIn(pArea, kWhite);
            EXPECT_GT(nTraceOnly, 500) << "axes, labels and the trace";

            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitEquations1Radio")));
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt")));
            ASSERT_TRUE(WaitForTheNextFrame(pWindow));
            shot.Paint();
            EXPECT_NE(shot.InkedIn(pArea, kWhite), nTraceOnly) << "the fitted line drawn";
            EXPECT_TRUE(gtk_widget_get_sensitive(ModalDriver::FindOutlet(pWindow, "mOKButton")));
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    EXPECT_TRUE(m_pGraph->DoCurveFit(true));
    ASSERT_TRUE(bRan);
    const std::vector<GUIHelperDataCurveFit*> vFits = Fits();
    ASSERT_EQ(vFits.size(), 1u);
    const GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(vFits[0]->m_nFitModelID);
    ASSERT_NE(pModel, nullptr);
    EXPECT_NEAR(pModel->CalculateValue(3.0), 7.0, 1e-6);
    EXPECT_EQ(TemporaryObjects(), 0u) << "the preview went with the window";
}

TEST_F(MCCurveFitDlgTest, CancelLeavesTheGraphWithoutAFitAndNothingBehind)
{
    ShowLine();
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Press("mCurveFitEquations1Radio"), ModalDriver::Press("mCurveFitTryFitBt"),
         ModalDriver::Read("mCurveFitStatusTx"), ModalDriver::Press("mCancelButton")},
        &seen);
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle,
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_CURVE_FIT_DIALOG_TITLE")));
    EXPECT_TRUE(Fits().empty());
    EXPECT_EQ(TemporaryObjects(), 0u);
}

// OK is disabled without a valid fit; a press that reaches it anyway (before any Try Fit, after a change that
// took the fit away, with a coefficient that is no number) keeps the window open, and the run still ends
// with Cancel.
TEST_F(MCCurveFitDlgTest, OKWithoutAValidFitKeepsTheWindowOpenAndCancelStillEndsIt)
{
    ShowLine();
    struct SStep
    {
        const char* m_pName;
        std::function<void(GtkWidget*)> m_Prepare;
    };
    const std::vector<SStep> vSteps = {
        {"before any Try Fit", [](GtkWidget*) {}},
        {"after a new equation took the tried fit away",
         [](GtkWidget* pWindow)
         {
             gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitEquations1Radio")));
             gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt")));
             gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitEquations2Radio")));
         }},
        {"manual, with a coefficient that is no number",
         [](GtkWidget* pWindow)
         {
             gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurveFitManualRadio")));
             // Typed by the user: the field has the keyboard focus.
             GtkWidget* pField = ModalDriver::FindOutlet(pWindow, "mCurveFitParameter0Edit");
             gtk_widget_grab_focus(pField);
             gtk_entry_set_text(GTK_ENTRY(pField), "NaN");
         }},
    };
    bool bRan = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
            ASSERT_NE(pOK, nullptr);
            for (const SStep& step : vSteps)
            {
                SCOPED_TRACE(step.m_pName);
                step.m_Prepare(pWindow);
                EXPECT_FALSE(gtk_widget_get_sensitive(pOK));
                gtk_button_clicked(GTK_BUTTON(pOK));
                EXPECT_TRUE(TallyscopeAppController::appController().isInADialog()) << "the run goes on";
                EXPECT_TRUE(gtk_widget_get_visible(pWindow));
            }
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
    EXPECT_TRUE(Fits().empty());
    EXPECT_EQ(TemporaryObjects(), 0u);
}

TEST_F(MCCurveFitDlgTest, EachStepperClickIsOneStepAndTheStepperReadsZeroAgain)
{
    GCurveFitDlg::knInitialSelection = 1;
    ASSERT_NE(Open(ShowLine()), nullptr);
    const std::string sStepper = Row("mCurveFitParameterSpinUpDown", 0, "Bt");
    GList* pArrows = gtk_container_get_children(GTK_CONTAINER(Widget(sStepper)));
    ASSERT_EQ(g_list_length(pArrows), 2u);
    GtkButton* pUp = GTK_BUTTON(g_list_nth_data(pArrows, 0));
    GtkButton* pDown = GTK_BUTTON(g_list_nth_data(pArrows, 1));
    g_list_free(pArrows);
    GControlPeer* pPeer = m_pDialog->ValueForKey(sStepper);
    ASSERT_NE(pPeer, nullptr);

    const std::string sValue = Row("mCurveFitParameter", 0, "Edit");
    const double f0 = Number(sValue);
    gtk_button_clicked(pUp);
    EXPECT_EQ(pPeer->IntValue(), 0);
    const double f1 = Number(sValue);
    const double fStep = f1 - f0;
    EXPECT_GT(fStep, 0.0);
    gtk_button_clicked(pUp);
    EXPECT_NEAR(Number(sValue), f0 + 2 * fStep, 1e-9 + std::fabs(fStep) * 1e-6) << "one step again";
    gtk_button_clicked(pDown);
    gtk_button_clicked(pDown);
    gtk_button_clicked(pDown);
    EXPECT_NEAR(Number(sValue), f0 - fStep, 1e-9 + std::fabs(fStep) * 1e-6);
    EXPECT_EQ(pPeer->IntValue(), 0);
}

TEST_F(MCCurveFitDlgTest, ADoubleClickOnAGeneralEquationChoosesAndTriesIt)
{
    ASSERT_NE(Open(ShowLine()), nullptr);
    EXPECT_FALSE(gtk_widget_get_sensitive(Widget("mOKButton"))) << "no fit yet";
    // The toolkit's second press of a double click on the row's radio button.
    GtkWidget* pRadio = Widget("mCurveFitEquations1Radio");
    gtk_button_clicked(GTK_BUTTON(pRadio));
    GdkEvent* pEvent = gdk_event_new(GDK_2BUTTON_PRESS);
    pEvent->button.button = 1;
    gboolean bHandled = FALSE;
    g_signal_emit_by_name(pRadio, "button-press-event", &pEvent->button, &bHandled);
    gdk_event_free(pEvent);
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, 1);
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget("mOKButton")));
    EXPECT_LT(GTextUtils::CPPStringToReal(GtkTest::Wide(LabelOf("mCurveFitRmseErrorValueTx"))), 1e-6);

    // A double click on another row's description chooses that row first.
    GtkListBox* pList = GTK_LIST_BOX(Widget("mCurveFitGeneralEquationsLb"));
    g_signal_emit_by_name(pList, "row-activated", gtk_list_box_get_row_at_index(pList, 2));
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, 2);
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget("mCurveFitEquations2Radio"))));
    EXPECT_TRUE(gtk_widget_get_sensitive(Widget("mOKButton"))) << "fitted at once";
}

TEST_F(MCCurveFitDlgTest, AUserFunctionIsDefinedInItsOwnWindowAndDeleted)
{
    ShowLine();
    ModalDriver::SSeen define;
    bool bRan = false;
    std::vector<cppstring> vDefined;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            ModalDriver::WhenNextModalWindowShows(
                {ModalDriver::Type("mCurvefitCustomDefineEdit", "A*X^2"),
                 ModalDriver::Type("mCurvefitCustomDescriptionEdit", "Mine"),
                 ModalDriver::Press("mOKButton")},
                &define);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCurvefitDefineFunctionBt")));
            vDefined = Document()->m_vCustomCurveFits;
            GtkWidget* pDelete = ModalDriver::FindOutlet(pWindow, "mCurvefitDeleteFunctionBt");
            EXPECT_TRUE(gtk_widget_get_sensitive(pDelete));
            EXPECT_EQ(GCurveFitDlg::knInitialSelection, 22) << "the new function, after the built-in ones";
            gtk_button_clicked(GTK_BUTTON(pDelete));
            EXPECT_FALSE(gtk_widget_get_sensitive(pDelete));
            EXPECT_EQ(GCurveFitDlg::knInitialSelection, 21);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
    ASSERT_TRUE(define.m_bWindowShown);
    EXPECT_TRUE(define.m_vMissing.empty());
    EXPECT_TRUE(Document()->m_vCustomCurveFits.empty());
    EXPECT_EQ(TemporaryObjects(), 0u);
}

// The dialog function destroys the preview after the run; the controller, released later, must not
// destroy what the temporary objects hold by then.
TEST_F(MCCurveFitDlgTest, TheControllerLetsItsPreviewGoOnlyWhileItIsStillThere)
{
    ASSERT_NE(Open(ShowLine()), nullptr);
    ASSERT_NE(m_pDialog->previewGraph(), nullptr);
    // The run ends, and the preview goes before the controller does.
    m_pDialog->doCancel();
    GPreviewGraphs::DestroyPreviewGraph();
    EXPECT_EQ(m_pDialog->previewGraph(), nullptr);
    GUIGraph2D* pOther = GPreviewGraphs::CreatePreviewGraph({{1, 2, 3}, {4, 5, 6}}, {}, GRealRect(0, 0, 4, 3),
                                                            {}, nullptr, kAutoscaleToData);
    ASSERT_NE(pOther, nullptr);
    const uint64_t nOther = pOther->GetID();
    m_pDialog.reset();
    EXPECT_NE(GStdObject::GetStdObjectPtr(nOther), nullptr) << "another dialog's preview stays";
}
TEST_F(MCCurveFitDlgTest, TheUserFunctionWindowShowsTheFormAndRefusesAnEquationWithoutCoefficients)
{
    SCustomCurveFit record{L"f(t) =A*t+B", L"t", L"Line"};
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCCustomCurveFitDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    MCCustomCurveFitDlg dialog(pBuilder);
    dialog.setupDialog(&record);
    auto widget = [pBuilder](const char* pOutlet)
    { return GTK_WIDGET(gtk_builder_get_object(pBuilder, pOutlet)); };
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(widget("mCurvefitCustomFunctionformTx"))), "f(t) =");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("mCurvefitCustomDefineEdit"))), "A*t+B");
    DialogWindowShot shot(dialog.dialogWindow());
    ASSERT_TRUE(shot.Painted());
    const uint32_t nBackground = shot.Pixel(2, 2);
    EXPECT_GT(shot.InkedIn(widget("mCurvefitCustomFunctionformTx"), nBackground), 10) << "the form's text";
    EXPECT_GT(shot.InkedIn(widget("mOKButton"), nBackground), 20);

    gtk_entry_set_text(GTK_ENTRY(widget("mCurvefitCustomDefineEdit")), "3*t");
    EXPECT_FALSE(dialog.doOkay());
    EXPECT_EQ(gtk_window_get_focus(dialog.dialogWindow()), widget("mCurvefitCustomDefineEdit"));
    gtk_entry_set_text(GTK_ENTRY(widget("mCurvefitCustomDefineEdit")), "A*t^2");
    EXPECT_TRUE(dialog.doOkay());
    EXPECT_EQ(record.m_sEquation, L"A*x^2") << "handed back in x";
}

TEST_F(MCCurveFitDlgTest, ScrollingTheChosenEquationAwayLeavesNoRowChosenUntilItComesBack)
{
    ASSERT_NE(Open(ShowLine()), nullptr);
    auto chosenRows = [this]
    {
        std::vector<std::size_t> vRows;
        for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
            if (gtk_toggle_button_get_active(
                    GTK_TOGGLE_BUTTON(Widget(Row("mCurveFitEquations", r, "Radio")))))
                vRows.push_back(r);
        return vRows;
    };
    auto scroll = [this](GtkScrollType eStep, int nLines)
    {
        GtkRange* pScroll = GTK_RANGE(Widget("mCurveFitEquationScroll"));
        for (int n = 0; n < nLines; ++n)
        {
            gboolean bHandled = FALSE;
            g_signal_emit_by_name(pScroll, "change-value", eStep, gtk_range_get_value(pScroll), &bHandled);
        }
    };
    EXPECT_EQ(chosenRows(), std::vector<std::size_t>{0});
    scroll(GTK_SCROLL_STEP_FORWARD, 8);
    EXPECT_TRUE(chosenRows().empty()) << "the chosen equation is scrolled away";
    EXPECT_EQ(GCurveFitDlg::knInitialSelection, 0) << "and stays chosen";
    scroll(GTK_SCROLL_STEP_BACKWARD, 7);
    EXPECT_TRUE(chosenRows().empty()) << "the first row shows the second equation";
    scroll(GTK_SCROLL_STEP_BACKWARD, 1);
    EXPECT_EQ(chosenRows(), std::vector<std::size_t>{0}) << "back in view";
}
} // namespace
