// The curve fit dialog in its real window (under Xvfb): the preview is a copy of the graph showing the
// fitted trace, drawn in the dialog's graph area; every stepper click is one step; a double click on a
// general equation tries it; user functions are defined and deleted through their own window; the preview
// goes once, whoever lets it go first. Played with real events: a model's preview follows its coefficients
// and the model put on the graph holds them; the equation list scrolls as a list does, in a window that
// keeps its size.
#include "Graphs/GraphTestSupport.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "CurveFitWindowScripts.h"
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
#include <numbers>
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
    EXPECT_EQ(GtkTest::FieldText(widget("mCurvefitCustomDefineEdit")), "A*t+B");
    DialogWindowShot shot(dialog.dialogWindow());
    ASSERT_TRUE(shot.Painted());
    const uint32_t nBackground = shot.Pixel(2, 2);
    EXPECT_GT(shot.InkedIn(widget("mCurvefitCustomFunctionformTx"), nBackground), 10) << "the form's text";
    EXPECT_GT(shot.InkedIn(widget("mOKButton"), nBackground), 20);

    GtkTest::SetFieldText(widget("mCurvefitCustomDefineEdit"), "3*t");
    EXPECT_FALSE(dialog.doOkay());
    EXPECT_EQ(gtk_window_get_focus(dialog.dialogWindow()), widget("mCurvefitCustomDefineEdit"));
    GtkTest::SetFieldText(widget("mCurvefitCustomDefineEdit"), "A*t^2");
    EXPECT_TRUE(dialog.doOkay());
    EXPECT_EQ(record.m_sEquation, L"A*x^2") << "handed back in x";
}

// A screen reader hears each coefficient by its name, each equation row by its description and the power
// and weight fields by their labels, as the dialog fills them and after another equation is chosen.
TEST_F(MCCurveFitDlgTest, TheFieldsAndRowsAreNamedByTheirLabels)
{
    ASSERT_NE(Open(ShowLine()), nullptr);
    auto name = [this](const std::string& sOutlet)
    {
        const char* pName = atk_object_get_name(gtk_widget_get_accessible(Widget(sOutlet)));
        return std::string(pName != nullptr ? pName : "");
    };
    auto expectNamed = [&](const char* pWhen)
    {
        SCOPED_TRACE(pWhen);
        EXPECT_EQ(name("mCurveFitPowerEt"), LabelOf("mCurveFitPowerTx"));
        EXPECT_EQ(name("mCurveFitWeightColumnPopUp"), LabelOf("mCurveFitWeightColumnTx"));
        GtkListBox* pList = GTK_LIST_BOX(Widget("mCurveFitGeneralEquationsLb"));
        for (std::size_t r = 0; r < GCurveFitDlg::kRows; ++r)
        {
            const std::string sDescription = LabelOf(Row("mCurveFitEquationDescriptions", r, "Tx"));
            EXPECT_FALSE(sDescription.empty());
            const char* pRow = atk_object_get_name(gtk_widget_get_accessible(
                GTK_WIDGET(gtk_list_box_get_row_at_index(pList, static_cast<int>(r)))));
            EXPECT_STREQ(pRow, sDescription.c_str()) << r;
            if (gtk_widget_get_visible(Widget(Row("mCurveFitParameter", r, "Edit"))))
            {
                EXPECT_FALSE(LabelOf(Row("mCurveFitParameterName", r, "Tx")).empty());
                EXPECT_EQ(name(Row("mCurveFitParameter", r, "Edit")),
                          LabelOf(Row("mCurveFitParameterName", r, "Tx")));
            }
        }
    };
    expectNamed("opened");
    gtk_button_clicked(GTK_BUTTON(Widget("mCurveFitEquations3Radio")));
    ASSERT_EQ(GCurveFitDlg::knInitialSelection, 3);
    expectNamed("a cubic chosen");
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

namespace
{
// What the preview showed at its latest paint on screen (a paint of the window's own, never a test's
// offscreen one): the coefficients of each curve it drew and its pixels, painted once more at that moment.
class PreviewPaints
{
public:
    PreviewPaints(GtkWidget* pArea, std::function<GUIGraph2D*()> preview)
        : m_pArea(pArea), m_Preview(std::move(preview))
    {
        // The area's own handler ends the emission; a hook sees every paint before it.
        m_nSignal = g_signal_lookup("draw", GTK_TYPE_WIDGET);
        m_nHook = g_signal_add_emission_hook(m_nSignal, 0, OnDraw, this, nullptr);
    }
    ~PreviewPaints()
    {
        g_signal_remove_emission_hook(m_nSignal, m_nHook);
        if (m_pShot != nullptr)
            cairo_surface_destroy(m_pShot);
    }
    PreviewPaints(const PreviewPaints&) = delete;
    PreviewPaints& operator=(const PreviewPaints&) = delete;

    // Waits for the window to paint the preview once more.
    bool WaitForTheNextPaint()
    {
        const int nBefore = m_nPaints;
        return GtkTest::RunLoopUntil([&] { return m_nPaints > nBefore; }, std::chrono::seconds(5));
    }
    int Paints() const { return m_nPaints; }
    // The coefficients of the curves drawn, by model.
    const std::vector<std::vector<double>>& Curves() const { return m_vCurves; }
    // The share of the model's curve, sampled across the data area, that the paint shows in the model's
    // colour where the model puts it.
    double ShareOfCurveShown(GUIGraph2D* pGraph, const GFunctionModel& model) const
    {
        if (m_pShot == nullptr)
            return 0;
        const GRealRect area = pGraph->GetXDataBounds();
        const uint32_t nColor =
            ((model.m_Color.red >> 8) << 16) | ((model.m_Color.green >> 8) << 8) | (model.m_Color.blue >> 8);
        int nSamples = 0;
        int nShown = 0;
        for (double px = area.left * 72 + 4; px < area.right * 72 - 4; px += 9)
        {
            const double fX = pGraph->XConvertLogicalToDataPoint(SRealPoint{px / 72, 0}, false).x;
            const double py =
                pGraph->XConvertDataToLogicalPoint(SRealPoint{fX, model.CalculateValue(fX)}, false).y * 72;
            if (!(py > area.top * 72 + 3 && py < area.bottom * 72 - 3))
                continue;
            ++nSamples;
            bool bShown = false;
            for (int dy = -2; dy <= 2 && !bShown; ++dy)
                bShown = Near(Pixel(static_cast<int>(px), static_cast<int>(py) + dy), nColor);
            nShown += bShown ? 1 : 0;
        }
        return nSamples >= 10 ? static_cast<double>(nShown) / nSamples : 0.0;
    }

private:
    static gboolean OnDraw(GSignalInvocationHint*, guint nValues, const GValue* pValues, gpointer pSelf)
    {
        auto* pPaints = static_cast<PreviewPaints*>(pSelf);
        GtkWidget* pArea = nValues > 0 ? GTK_WIDGET(g_value_get_object(&pValues[0])) : nullptr;
        GUIGraph2D* pGraph = pArea == pPaints->m_pArea ? pPaints->m_Preview() : nullptr;
        if (pGraph == nullptr)
            return TRUE;
        ++pPaints->m_nPaints;
        pPaints->m_vCurves.clear();
        for (uint64_t nID : pGraph->GetTraceFunctionModelIDs())
            if (const auto* pModel = dynamic_cast<const GFunctionModel*>(GStdObject::GetStdObjectPtr(nID)))
                pPaints->m_vCurves.push_back(pModel->m_vCoefficients);
        const int nWidth = gtk_widget_get_allocated_width(pArea);
        const int nHeight = gtk_widget_get_allocated_height(pArea);
        if (pPaints->m_pShot != nullptr)
            cairo_surface_destroy(pPaints->m_pShot);
        pPaints->m_pShot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
        cairo_t* pCairo = cairo_create(pPaints->m_pShot);
        MCPreviewGraphArea::PaintGraph(pGraph, pCairo, GRealRect(0, 0, nWidth / 72.0, nHeight / 72.0),
                                       GRealRect(0, 0, nWidth, nHeight));
        cairo_destroy(pCairo);
        cairo_surface_flush(pPaints->m_pShot);
        return TRUE;
    }
    uint32_t Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(m_pShot) ||
            y >= cairo_image_surface_get_height(m_pShot))
            return 0xFFFFFF;
        const unsigned char* pRow =
            cairo_image_surface_get_data(m_pShot) + y * cairo_image_surface_get_stride(m_pShot);
        return reinterpret_cast<const uint32_t*>(pRow)[x] & 0xFFFFFF;
    }
    // Nearer the colour than the white background, as a smoothed line's middle is.
    static bool Near(uint32_t a, uint32_t b)
    {
        for (int nShift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)) >
                0x90)
                return false;
        return true;
    }

    GtkWidget* m_pArea;
    std::function<GUIGraph2D*()> m_Preview;
    guint m_nSignal = 0;
    gulong m_nHook = 0;
    int m_nPaints = 0;
    std::vector<std::vector<double>> m_vCurves;
    cairo_surface_t* m_pShot = nullptr;
};

GtkWidget* StepperArrow(GtkWidget* pStepper, bool bUp)
{
    const std::vector<GtkWidget*> vArrows = GtkTest::Children(pStepper);
    return vArrows.size() == 2 ? vArrows[bUp ? 0 : 1] : nullptr;
}

// A change of the sine's coefficients.
struct SCoefficientChange
{
    const char* m_pName;
    std::size_t m_nRow;
    // Typed into the row's field; empty: a click on the row's stepper, up or down.
    const char* m_pTyped;
    bool m_bUp;
};

void PrintTo(const SCoefficientChange& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// The dialog run from the graph as the user opens it, and played in its window with real events.
class MCCurveFitDlgWindowTest : public MCCurveFitDlgTest, protected CurveFitWindowScripts
{
protected:
    // The same once the window has painted the preview: the window made active, then the script on it with
    // the preview's paints.
    void RunWithThePreviewShown(std::function<void(GtkWidget*, PreviewPaints&)> script,
                                const char* pEndButton)
    {
        RunInTheWindow(
            [this, script = std::move(script)](GtkWidget* pWindow)
            {
                GtkWidget* pArea = ModalDriver::FindOutlet(pWindow, "mCurveFitGraph");
                ASSERT_NE(pArea, nullptr);
                PreviewPaints paints(pArea, [this] { return Preview(); });
                ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return paints.Paints() > 0; })) << "the window shows";
                ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
                script(pWindow, paints);
            },
            pEndButton);
    }
    GUIHelperDataCurveFit* Helper()
    {
        for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pHelper = dynamic_cast<GUIHelperDataCurveFit*>(p))
                return pHelper;
        return nullptr;
    }
    // The numbers the coefficient fields show, in order, for the model's coefficients.
    static std::vector<double> Shown(GtkWidget* pWindow, std::size_t nCount)
    {
        std::vector<double> vShown;
        for (std::size_t r = 0; r < nCount && r < GCurveFitDlg::kRows; ++r)
            vShown.push_back(GTextUtils::CPPStringToReal(GtkTest::Wide(gtk_entry_get_text(
                GTK_ENTRY(ModalDriver::FindOutlet(pWindow, Row("mCurveFitParameter", r, "Edit")))))));
        return vShown;
    }
};

// What the result lines and OK say after each step: a result exactly when one was asked for.
struct SResultShown
{
    bool m_bRmse;
    bool m_bCorrelation;
    bool m_bOK;
    bool operator==(const SResultShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SResultShown& r)
{
    return out << "RMSE " << r.m_bRmse << ", correlation " << r.m_bCorrelation << ", OK " << r.m_bOK;
}

SResultShown ResultShown(GtkWidget* pWindow)
{
    auto shown = [pWindow](const char* pLabel, const char* pValue)
    {
        GtkWidget* pText = ModalDriver::FindOutlet(pWindow, pValue);
        return gtk_widget_get_visible(ModalDriver::FindOutlet(pWindow, pLabel)) &&
               gtk_label_get_text(GTK_LABEL(pText))[0] != '\0';
    };
    return {shown("mCurveFitRmseTx", "mCurveFitRmseErrorValueTx"),
            shown("mCurveFitCorTx", "mCurveFitCorErrorValueTx"),
            static_cast<bool>(gtk_widget_get_sensitive(ModalDriver::FindOutlet(pWindow, "mOKButton")))};
}

// After a fit, a click on another equation or a new user function shows its coefficients from 1 and no
// result: no RMSE, no correlation, OK greyed, and nothing fitted until Try Fit.
TEST_F(MCCurveFitDlgWindowTest, AnotherEquationOrANewFunctionShowsNoResultUntilTryFit)
{
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 60; ++i)
    {
        vX.push_back(i * 0.1);
        vY.push_back(3 * std::cos(1.7 * i * 0.1) + 0.5 + 0.05 * ((i * 7) % 5 - 2));
    }
    ShowTrace(vX, vY);
    GCurveFitDlg::knInitialSelection = kFunctionTypeProportional;
    const SResultShown kFitted{true, true, true};
    const SResultShown kNone{false, false, false};
    bool bRan = false;
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            bRan = true;
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            guint32 nTime = 300000;
            GtkWidget* pTryFit = ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt");
            GtkTest::ClickOn(pTryFit, nTime += 500);
            EXPECT_EQ(ResultShown(pWindow), kFitted) << "the proportion tried";

            const int nCalculations = Helper()->m_nCalculations;
            GtkTest::ClickOn(
                ModalDriver::FindOutlet(pWindow, Row("mCurveFitEquations", kFunctionTypeQuadratic, "Radio")),
                nTime += 500);
            ASSERT_EQ(GCurveFitDlg::knInitialSelection, kFunctionTypeQuadratic);
            EXPECT_EQ(ResultShown(pWindow), kNone) << "another equation chosen";
            EXPECT_EQ(Shown(pWindow, 3), (std::vector<double>{1, 1, 1}));
            EXPECT_EQ(Helper()->m_nCalculations, nCalculations) << "nothing fitted";

            GtkTest::ClickOn(pTryFit, nTime += 500);
            EXPECT_EQ(ResultShown(pWindow), kFitted) << "the quadratic tried";

            ModalDriver::SSeen define;
            ModalDriver::WhenNextModalWindowShows(
                {ModalDriver::Type("mCurvefitCustomDefineEdit", "A*X^2+B"),
                 ModalDriver::Type("mCurvefitCustomDescriptionEdit", "Mine"),
                 ModalDriver::Press("mOKButton")},
                &define);
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurvefitDefineFunctionBt"), nTime += 500);
            ASSERT_TRUE(define.m_bWindowShown);
            EXPECT_EQ(ResultShown(pWindow), kNone) << "a function defined";
            EXPECT_EQ(Shown(pWindow, 2), (std::vector<double>{1, 1}));
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
}

// Data far from x = 0: a quadratic over x = 1e9 … 2e10 with y about 1e-8 is fitted at its own scale (exact
// points, so the coefficients are the curve's); a sine over x = 1e9 … 1e9 + 49 reaches the least-squares
// minimum, its phase taken at the data. A refused fit says in the status line that the function could not
// be fitted, OK stays greyed and no RMSE or correlation is shown.
struct SFarCase
{
    const char* m_pName;
    EFunctionType m_eType;
    double m_fFirstX;
    double m_fStepX;
    double (*m_pY)(double, int);
    GRealRect m_Ranges;            // left, top: x and y from; right, bottom: to
    std::vector<double> m_vFitted; // empty: refused
    // Per coefficient the largest difference allowed (none given: a millionth of the value).
    std::vector<double> m_vTolerances = {};
};

void PrintTo(const SFarCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MCCurveFitDlgFarTest : public MCCurveFitDlgWindowTest, public testing::WithParamInterface<SFarCase>
{
};

TEST_P(MCCurveFitDlgFarTest, AFitFarFromZeroIsRightOrSaysItFailed)
{
    const SFarCase& c = GetParam();
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 50; ++i)
    {
        vX.push_back(c.m_fFirstX + c.m_fStepX * i);
        vY.push_back(c.m_pY(vX.back(), i));
    }
    ShowTrace(vX, vY);
    SetRanges(c.m_Ranges.left, c.m_Ranges.right, c.m_Ranges.top, c.m_Ranges.bottom);
    GCurveFitDlg::knInitialSelection = c.m_eType;
    bool bRan = false;
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            bRan = true;
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt"), 300000);
            const GFunctionModel* pModel =
                GUIHelperDataCurveFit::GetFunctionModelPtrFromID(Helper()->m_nFitModelID);
            ASSERT_NE(pModel, nullptr);
            const SResultShown shown = ResultShown(pWindow);
            if (c.m_vFitted.empty())
            {
                EXPECT_EQ(shown, (SResultShown{false, false, false}));
                EXPECT_EQ(GtkTest::Wide(LabelIn(pWindow, "mCurveFitStatusTx")),
                          QBXResourceStrings::StringValueForKey(L"IDSX_CURVEFIT_ERROR_GENERIC"));
                return;
            }
            ASSERT_TRUE(shown.m_bOK) << LabelIn(pWindow, "mCurveFitStatusTx");
            ASSERT_EQ(pModel->m_vCoefficients.size(), c.m_vFitted.size());
            for (std::size_t n = 0; n < c.m_vFitted.size(); ++n)
                EXPECT_NEAR(pModel->m_vCoefficients[n], c.m_vFitted[n],
                            n < c.m_vTolerances.size() ? c.m_vTolerances[n]
                                                       : 1e-6 * std::fabs(c.m_vFitted[n]))
                    << "coefficient " << n;
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, MCCurveFitDlgFarTest,
    testing::Values(SFarCase{"QuadraticAt1e9",
                             kFunctionTypeQuadratic,
                             1e9,
                             4e8,
                             [](double x, int) { return 3e-27 * x * x - 2e-18 * x + 4e-9; },
                             GRealRect(0, 0, 2.1e10, 1.4e-6),
                             {3e-27, -2e-18, 4e-9}},
                    SFarCase{"SineAt1e9",
                             kFunctionTypeSine,
                             1e9,
                             1,
                             [](double x, int i) { return std::sin(0.5 * x) + 0.01 * ((i * 7) % 5 - 2); },
                             GRealRect(1e9 - 1, -2, 1e9 + 50, 2),
                             // The least-squares minimum, from a long run in long double in x − 1e9. Its
                             // phase at x = 0 moves by a whole turn with a frequency 1.3e-8 of its value
                             // off, and its offset is 0 within 2e-3: each is held to a small share of that.
                             {0.99995089346450361, 0.49989664887228452, 5.2983277158991768,
                              5.7194350562398034e-06},
                             {1e-6, 1e-6 * 0.49989664887228452, 2 * std::numbers::pi, 1e-7}}),
    [](const testing::TestParamInfo<SFarCase>& info) { return std::string(info.param.m_pName); });

class MCCurveFitDlgPreviewTest : public MCCurveFitDlgWindowTest,
                                 public testing::WithParamInterface<SCoefficientChange>
{
};

// The model's coefficients shown are the ones its preview draws, at once: after a typed or a stepped
// value the window paints the preview again, with the curve of the coefficients the fields show. (Nothing
// else of the model's window changes size then, so nothing else has it painted.)
TEST_P(MCCurveFitDlgPreviewTest, ATypedOrSteppedCoefficientRedrawsThePreviewWithTheCurveShown)
{
    const SCoefficientChange& c = GetParam();
    ShowLine();
    GCurveFitDlg::knInitialSelection = kFunctionTypeSine;
    bool bRan = false;
    RunWithThePreviewShown(
        [&](GtkWidget* pWindow, PreviewPaints& paints)
        {
            bRan = true;

            GtkWidget* pField = ModalDriver::FindOutlet(pWindow, Row("mCurveFitParameter", c.m_nRow, "Edit"));
            ASSERT_NE(pField, nullptr);
            const std::string sBefore = gtk_entry_get_text(GTK_ENTRY(pField));
            if (c.m_pTyped[0] != '\0')
                GtkTest::TypeInto(GTK_WINDOW(pWindow), pField, c.m_pTyped, 200000);
            else
                GtkTest::ClickOn(
                    StepperArrow(
                        ModalDriver::FindOutlet(pWindow, Row("mCurveFitParameterSpinUpDown", c.m_nRow, "Bt")),
                        c.m_bUp),
                    200000);
            ASSERT_NE(gtk_entry_get_text(GTK_ENTRY(pField)), sBefore) << "the field shows the new value";

            ASSERT_TRUE(paints.WaitForTheNextPaint()) << "the preview is painted again";
            GUIHelperDataCurveFit* pHelper = Helper();
            ASSERT_NE(pHelper, nullptr);
            const GFunctionModel* pModel =
                GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pHelper->m_nFitModelID);
            ASSERT_NE(pModel, nullptr);
            ASSERT_EQ(paints.Curves().size(), 1u) << "one curve drawn";
            const std::vector<double> vShown = Shown(pWindow, pModel->m_vCoefficients.size());
            ASSERT_EQ(paints.Curves()[0].size(), vShown.size());
            for (std::size_t n = 0; n < vShown.size(); ++n)
                EXPECT_NEAR(paints.Curves()[0][n], vShown[n], 5e-4) << "coefficient " << n;
            EXPECT_GT(paints.ShareOfCurveShown(Preview(), *pModel), 0.8);
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(false);
    ASSERT_TRUE(bRan);
}

INSTANTIATE_TEST_SUITE_P(Changes, MCCurveFitDlgPreviewTest,
                         testing::Values(SCoefficientChange{"TypedA", 0, "2.5", false},
                                         SCoefficientChange{"SteppedUpC", 2, "", true},
                                         SCoefficientChange{"SteppedDownB", 1, "", false}),
                         [](const testing::TestParamInfo<SCoefficientChange>& info)
                         { return std::string(info.param.m_pName); });

struct SModelEdit
{
    const char* m_pName;
    // Typed into the field of the coefficient; none when the user changes nothing.
    int m_nRow;
    const char* m_pTyped;
};

void PrintTo(const SModelEdit& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MCCurveFitDlgModelBoxTest : public MCCurveFitDlgWindowTest,
                                  public testing::WithParamInterface<SModelEdit>
{
};

// A model starts from coefficients of 1 and is what its rows show: OK puts on the graph a fit whose box
// holds the numbers the fields showed, never a least-squares fit of the trace.
TEST_P(MCCurveFitDlgModelBoxTest, TheModelOnTheGraphHoldsTheCoefficientsShown)
{
    const SModelEdit& c = GetParam();
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 50; ++i)
    {
        const double x = i * 0.2;
        vX.push_back(x);
        vY.push_back(2.3 - 0.9 * x + 0.14 * x * x - 0.007 * x * x * x);
    }
    ShowTrace(vX, vY);
    GCurveFitDlg::knInitialSelection = kFunctionTypeCubic;
    std::vector<double> vShown;
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            EXPECT_EQ(Shown(pWindow, 4), (std::vector<double>{1, 1, 1, 1}))
                << "every coefficient starts at 1";
            if (c.m_nRow >= 0)
                GtkTest::TypeInto(
                    GTK_WINDOW(pWindow),
                    ModalDriver::FindOutlet(pWindow, Row("mCurveFitParameter", c.m_nRow, "Edit")), c.m_pTyped,
                    200000);
            vShown = Shown(pWindow, 4);
        },
        "mOKButton");
    ASSERT_TRUE(m_pGraph->DoCurveFit(false));
    const std::vector<GUIHelperDataCurveFit*> vFits = Fits();
    ASSERT_EQ(vFits.size(), 1u) << "the model is on the graph";
    const GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(vFits[0]->m_nFitModelID);
    ASSERT_NE(pModel, nullptr);
    ASSERT_EQ(pModel->m_vCoefficients.size(), vShown.size());
    for (std::size_t n = 0; n < vShown.size(); ++n)
        EXPECT_DOUBLE_EQ(pModel->m_vCoefficients[n], vShown[n]) << "coefficient " << n;
    const std::vector<cppstring> vBox = vFits[0]->GetCoefficientStringsWithPrecision();
    ASSERT_EQ(vBox.size(), vShown.size());
    for (std::size_t n = 0; n < vShown.size(); ++n)
        EXPECT_DOUBLE_EQ(GTextUtils::CPPStringToReal(vBox[n]), vShown[n]) << "the box's coefficient " << n;
}

INSTANTIATE_TEST_SUITE_P(Edits, MCCurveFitDlgModelBoxTest,
                         testing::Values(SModelEdit{"Untouched", -1, ""}, SModelEdit{"CTyped", 2, "8"}),
                         [](const testing::TestParamInfo<SModelEdit>& info)
                         { return std::string(info.param.m_pName); });

// The graph's last autoscale: to the data, or from zero (which the preview's Autoscale follows).
struct SAutoscaleCase
{
    const char* m_pName;
    uint8_t m_nDocumentMode;
};

void PrintTo(const SAutoscaleCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MCCurveFitDlgLogPreviewTest : public MCCurveFitDlgWindowTest,
                                    public testing::WithParamInterface<SAutoscaleCase>
{
protected:
    void TearDown() override
    {
        Brain()->m_pDocument->m_nAutoscaleMode = 0;
        MCCurveFitDlgWindowTest::TearDown();
    }
};

// A gel standard on its graph's logarithmic base-pair axis: the preview's axis runs upward as the graph's
// does, when the window opens, with the tried line and after the preview's Autoscale, and the falling line
// is painted falling where the axes put it.
TEST_P(MCCurveFitDlgLogPreviewTest, ThePreviewsLogarithmicAxisRunsUpwardAndShowsTheFallingLine)
{
    const SAutoscaleCase& c = GetParam();
    ShowTrace({2.136, 5.097, 9.126}, {10493, 4266, 1285});
    m_pGraph->SetYLog(true);
    m_pGraph->SetTraceMin(10, true, false);
    m_pGraph->SetTraceMax(1e5, true, false);
    bool bRan = false;
    RunWithThePreviewShown(
        [&](GtkWidget* pWindow, PreviewPaints& paints)
        {
            bRan = true;
            auto expectUpward = [&](const char* pWhen)
            {
                SCOPED_TRACE(pWhen);
                const GUIGraph2D* pPreview = Preview();
                ASSERT_NE(pPreview, nullptr);
                EXPECT_TRUE(pPreview->m_bLeftLog);
                EXPECT_GT(pPreview->m_fLeftMin, 0.0);
                EXPECT_LE(pPreview->m_fLeftMin, 1285.0);
                EXPECT_GE(pPreview->m_fLeftMax, 10493.0);
                // Page y grows downward: the largest band stands higher than the smallest, both on the axis.
                const GAxis& axis = pPreview->m_LeftAxis;
                const double yLargest = axis.XConvertDataToLogical(10493);
                const double ySmallest = axis.XConvertDataToLogical(1285);
                EXPECT_LT(yLargest, ySmallest);
                EXPECT_GE(yLargest, axis.m_AxisRect.top - 1e-9);
                EXPECT_LE(ySmallest, axis.m_AxisRect.bottom + 1e-9);
            };
            expectUpward("opened");

            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitEquations1Radio"), 200000);
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitTryFitBt"), 200100);
            ASSERT_TRUE(paints.WaitForTheNextPaint());
            expectUpward("tried");
            Brain()->m_pDocument->m_nAutoscaleMode = c.m_nDocumentMode;
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mCurveFitAutoscaleBt"), 200200);
            ASSERT_TRUE(paints.WaitForTheNextPaint());
            expectUpward("autoscaled");

            GUIHelperDataCurveFit* pHelper = Helper();
            ASSERT_NE(pHelper, nullptr);
            const GFunctionModel* pModel =
                GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pHelper->m_nFitModelID);
            ASSERT_NE(pModel, nullptr);
            ASSERT_EQ(pModel->m_eFunctionType, kFunctionTypeLinear);
            EXPECT_LT(pModel->m_vCoefficients.at(0), 0.0) << "the line falls";
            const double yEarly =
                Preview()->XConvertDataToLogicalPoint(SRealPoint{3, pModel->CalculateValue(3)}, false).y;
            const double yLate =
                Preview()->XConvertDataToLogicalPoint(SRealPoint{8, pModel->CalculateValue(8)}, false).y;
            EXPECT_LT(yEarly, yLate) << "and is drawn falling";
            EXPECT_GT(paints.ShareOfCurveShown(Preview(), *pModel), 0.8);
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
}

INSTANTIATE_TEST_SUITE_P(LastAutoscale, MCCurveFitDlgLogPreviewTest,
                         testing::Values(SAutoscaleCase{"ToTheData", 0}, SAutoscaleCase{"FromZero", 1}),
                         [](const testing::TestParamInfo<SAutoscaleCase>& info)
                         { return std::string(info.param.m_pName); });

// The rows of equations scroll as a list does: the wheel over them, a click in the trough and a drag of the
// thumb move rows and thumb together, to the end and back, and the window keeps its size throughout.
TEST_F(MCCurveFitDlgWindowTest, TheEquationListScrollsToItsEndAndBackAndTheWindowKeepsItsSize)
{
    ShowLine();
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            GtkWidget* pList = ModalDriver::FindOutlet(pWindow, "mCurveFitGeneralEquationsLb");
            GtkWidget* pBar = ModalDriver::FindOutlet(pWindow, "mCurveFitEquationScroll");
            ASSERT_TRUE(pList != nullptr && pBar != nullptr);
            ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pBar); }));
            const long nRows = QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_EQU") -
                               QBXResourceStrings::GetStringIndexByKey(L"IDSX_EQ1");
            const long nLastFirst = nRows - static_cast<long>(GCurveFitDlg::kRows);
            GtkRequisition size;
            gtk_widget_get_preferred_size(pWindow, &size, nullptr);
            // The first row shown, by its description; -1 when it names no equation.
            auto firstShown = [&]
            {
                const std::string sShown = LabelIn(pWindow, "mCurveFitEquationDescriptions0Tx");
                const uint64_t nFirstName = QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1");
                for (long n = 0; n < nRows; ++n)
                    if (GtkTest::Narrow(QBXResourceStrings::GetStringByIndex(nFirstName + n)) == sShown)
                        return n;
                return -1L;
            };
            // The row the thumb stands for: its place along the track, in rows.
            auto thumbRow = [&]
            {
                GtkAdjustment* pAdjustment = gtk_range_get_adjustment(GTK_RANGE(pBar));
                const double fTravel =
                    gtk_adjustment_get_upper(pAdjustment) - gtk_adjustment_get_page_size(pAdjustment);
                return std::lround(gtk_adjustment_get_value(pAdjustment) / fTravel * nLastFirst);
            };
            auto same = [&](const char* pWhere)
            {
                SCOPED_TRACE(pWhere);
                EXPECT_EQ(thumbRow(), firstShown()) << "the thumb stands where the rows are";
                GtkRequisition now;
                gtk_widget_get_preferred_size(pWindow, &now, nullptr);
                EXPECT_EQ(now.width, size.width);
                EXPECT_EQ(now.height, size.height);
            };
            ASSERT_EQ(firstShown(), 0);
            guint32 nTime = 100000;
            const double fMiddleX = gtk_widget_get_allocated_width(pBar) / 2.0;

            for (long n = 1; n <= nLastFirst + 2; ++n)
            {
                GtkTest::SendPointerTo(pList, GDK_SCROLL, 20, 20, GDK_SCROLL_DOWN, 0, nTime += 20);
                ASSERT_EQ(firstShown(), std::min(n, nLastFirst)) << "one row a notch";
            }
            EXPECT_EQ(firstShown(), nLastFirst) << "the wheel went down to the last equation";
            EXPECT_EQ(LabelIn(pWindow, "mCurveFitEquationDescriptions5Tx"),
                      GtkTest::Narrow(QBXResourceStrings::GetStringByIndex(
                          QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1") + nRows - 1)));
            same("wheel to the end");

            int nStart = 0;
            int nEnd = 0;
            // The bar places its thumb when it is laid out again.
            auto thumbAt = [&](const std::function<bool()>& where)
            {
                return GtkTest::RunLoopUntil(
                    [&]
                    {
                        gtk_range_get_slider_range(GTK_RANGE(pBar), &nStart, &nEnd);
                        return where();
                    });
            };
            ASSERT_TRUE(thumbAt([&] { return nEnd >= gtk_widget_get_allocated_height(pBar) - 4; }))
                << "the thumb is at the end of its track";
            GtkTest::SendPointerTo(pBar, GDK_BUTTON_PRESS, fMiddleX, nStart / 2.0, 1, 0, nTime += 500);
            GtkTest::SendPointerTo(pBar, GDK_BUTTON_RELEASE, fMiddleX, nStart / 2.0, 1, GDK_BUTTON1_MASK,
                                   nTime += 40);
            EXPECT_LT(firstShown(), nLastFirst) << "a click in the trough above the thumb goes up";
            EXPECT_GT(firstShown(), 0);
            same("trough");

            const int nTroughStart = nStart;
            ASSERT_TRUE(thumbAt([&] { return nStart < nTroughStart; }));
            const double fFrom = (nStart + nEnd) / 2.0;
            GtkTest::SendPointerTo(pBar, GDK_BUTTON_PRESS, fMiddleX, fFrom, 1, 0, nTime += 500);
            for (int n = 1; n <= 4; ++n)
                GtkTest::SendPointerTo(pBar, GDK_MOTION_NOTIFY, fMiddleX, fFrom - n * fFrom / 4 - 20, 0,
                                       GDK_BUTTON1_MASK, nTime += 30);
            GtkTest::SendPointerTo(pBar, GDK_BUTTON_RELEASE, fMiddleX, -20, 1, GDK_BUTTON1_MASK, nTime += 30);
            EXPECT_EQ(firstShown(), 0) << "the thumb dragged to the top shows the first equation";
            same("drag to the top");

            // Equations of one to six coefficients, and one with a power.
            for (int nEquation : {5, 0, 3, 1})
                GtkTest::ClickOn(
                    ModalDriver::FindOutlet(pWindow, Row("mCurveFitEquations", nEquation, "Radio")),
                    nTime += 500);
            EXPECT_EQ(GCurveFitDlg::knInitialSelection, 1);
            same("coefficients");
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(false);
}

// Keys alone: the window opens on the first equation, and the keys of a list walk every one of them,
// scrolling the rows; Space fits the row reached, and from a row's radio button the arrows choose each
// equation they reach.
TEST_F(MCCurveFitDlgWindowTest, EveryEquationIsReachedAndFittedByKeysAlone)
{
    // Positive x and y, which every equation can be fitted to.
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 60; ++i)
    {
        vX.push_back(1 + i * 0.1);
        vY.push_back(2 + std::sin(1 + i * 0.1));
    }
    ShowTrace(vX, vY);
    bool bRan = false;
    RunInTheWindow(
        [&](GtkWidget* pWindow)
        {
            bRan = true;
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            GtkWidget* pBar = ModalDriver::FindOutlet(pWindow, "mCurveFitEquationScroll");
            ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pBar); }));
            const long nRows = QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_EQU") -
                               QBXResourceStrings::GetStringIndexByKey(L"IDSX_EQ1");
            const uint64_t nFirstName = QBXResourceStrings::GetStringIndexByKey(L"IDSX_NAME_EQ1");
            auto focus = [pWindow] { return gtk_window_get_focus(GTK_WINDOW(pWindow)); };
            // The equation the focused row shows, by its description; -1 outside the rows.
            auto reached = [&]
            {
                GtkWidget* pRow =
                    focus() != nullptr ? gtk_widget_get_ancestor(focus(), GTK_TYPE_LIST_BOX_ROW) : nullptr;
                if (pRow == nullptr)
                    return -1L;
                const std::string sShown = LabelIn(
                    pWindow,
                    Row("mCurveFitEquationDescriptions",
                        static_cast<std::size_t>(gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(pRow))), "Tx")
                        .c_str());
                for (long n = 0; n < nRows; ++n)
                    if (GtkTest::Narrow(QBXResourceStrings::GetStringByIndex(nFirstName + n)) == sShown)
                        return n;
                return -1L;
            };
            auto press = [pWindow](guint nKey, guint nState = 0)
            { GtkTest::StrikeKey(GTK_WINDOW(pWindow), nKey, nState); };
            GtkTest::RunLoopUntil([&] { return reached() >= 0; });
            ASSERT_EQ(reached(), 0) << "the window opens on the first equation";
            ASSERT_TRUE(GTK_IS_LIST_BOX_ROW(focus()));

            // Space fits the row reached; Down goes on to the next, to the last.
            for (long n = 0; n < nRows; ++n)
            {
                SCOPED_TRACE(n);
                ASSERT_EQ(reached(), n);
                press(GDK_KEY_space);
                EXPECT_EQ(GCurveFitDlg::knInitialSelection, n) << "the row reached is the one chosen";
                const auto* pModel =
                    dynamic_cast<const GFunctionModel*>(GStdObject::GetStdObjectPtr(Helper()->m_nFitModelID));
                ASSERT_NE(pModel, nullptr);
                EXPECT_EQ(pModel->m_eFunctionType, static_cast<EFunctionType>(n));
                EXPECT_TRUE(Helper()->m_bFitValid || Helper()->m_nFitStatus == 1) << "and fitted";
                // A variable power's field takes the focus; Shift+Tab goes back, through the row's radio
                // button, to the row.
                for (int nBack = 0; nBack < 8 && !GTK_IS_LIST_BOX_ROW(focus()); ++nBack)
                    press(GDK_KEY_Tab, GDK_SHIFT_MASK);
                ASSERT_EQ(reached(), n);
                ASSERT_TRUE(GTK_IS_LIST_BOX_ROW(focus()));
                if (n + 1 < nRows)
                    press(GDK_KEY_Down);
            }

            struct SStep
            {
                guint m_nKey;
                guint m_nState;
                long m_nReached;
            };
            const long nPage = static_cast<long>(GCurveFitDlg::kRows) - 1;
            const SStep steps[] = {
                {GDK_KEY_End, 0, nRows - 1},
                {GDK_KEY_Home, 0, 0},
                {GDK_KEY_Page_Down, 0, nPage},
                {GDK_KEY_Page_Down, 0, 2 * nPage},
                {GDK_KEY_Page_Up, 0, nPage},
                {GDK_KEY_Down, GDK_CONTROL_MASK, nPage + 1},
                {GDK_KEY_Up, GDK_CONTROL_MASK, nPage},
                {GDK_KEY_End, 0, nRows - 1},
                {GDK_KEY_Page_Down, 0, nRows - 1},
                {GDK_KEY_Up, 0, nRows - 2},
                {GDK_KEY_Page_Up, 0, nRows - 2 - nPage},
                {GDK_KEY_Home, 0, 0},
                {GDK_KEY_Page_Up, 0, 0},
            };
            for (const SStep& step : steps)
            {
                SCOPED_TRACE(gdk_keyval_name(step.m_nKey));
                press(step.m_nKey, step.m_nState);
                EXPECT_EQ(reached(), step.m_nReached);
                EXPECT_TRUE(gtk_widget_is_visible(focus()));
            }
            press(GDK_KEY_End);
            press(GDK_KEY_space);
            EXPECT_EQ(GCurveFitDlg::knInitialSelection, nRows - 1) << "the last equation fitted";

            // From the row into its radio button; the arrows then choose what they reach, back to the top
            // (a variable power's field takes the focus, and Shift+Tab goes back to the radio button).
            press(GDK_KEY_Right);
            ASSERT_TRUE(GTK_IS_RADIO_BUTTON(focus()));
            for (long n = nRows - 2; n >= 0; --n)
            {
                SCOPED_TRACE(n);
                press(GDK_KEY_Up);
                for (int nBack = 0; nBack < 8 && !GTK_IS_RADIO_BUTTON(focus()); ++nBack)
                    press(GDK_KEY_Tab, GDK_SHIFT_MASK);
                ASSERT_EQ(reached(), n);
                EXPECT_EQ(GCurveFitDlg::knInitialSelection, n) << "chosen on arrival";
            }
        },
        "mCancelButton");
    m_pGraph->DoCurveFit(true);
    ASSERT_TRUE(bRan);
}
} // namespace
