// The graph, axis, helper and meter option dialogs in their real windows (under Xvfb), each opened by its
// dialog function: painted with their fields, the records they write on OK and leave on Cancel, the flags
// their controls set, the nested point and arrow dialogs, and the dialogs they open themselves.
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "GraphHelpers/GUIHelperDataEventMarker.h"
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "GraphHelpers/GUIHelperDataInterpCalc.h"
#include "GraphHelpers/GUIHelperDataStatistics.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "GraphHelpers/GUIHelperLegend.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "GraphHelpers/GUIHelperPointsTangent.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"
#include "Graphs/SGUIGraphFFTOptions.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"
#include "Objects/SMathConstant.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUIThermometer.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"
#include "TablesMeters/SGUIConstantDlgOptions.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

using Cartesian = SGUIGraphCartesianMultiDlgOptions;

struct SWindowCase
{
    const char* m_pName;
    // Runs the dialog function on a record of its own.
    std::function<bool()> m_Run;
    // A field the window shows, and a button.
    const char* m_pField;
    const char* m_pButton;
};

class MCOptionDialogWindowsTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkTest::RecordAlerts(&m_vAlerts, 0);
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        m_pX = AddColumn(L"X", {1, 2, 3});
        m_pY = AddColumn(L"Y", {4, 5, 6});
        m_pR = AddColumn(L"R", {7, 8, 9});
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        PageFixture<GPage>::TearDown();
    }

    GColumn* AddColumn(const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = m_pSet->AddNewColumn(sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    // One graph's record of Y against X, both scaled by hand from 2 to 8, every choice known.
    Cartesian OneGraph() const
    {
        Cartesian r = GUIGraphCartesian::GetDefaultSGUIGraphCartesianMultiDlgOptions();
        r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
        r.m_xAxis.m_columnNames = {m_pX->GetNameWithUnits(), m_pY->GetNameWithUnits()};
        r.m_xAxis.m_nAutoscale = kAutoscaleManual;
        r.m_xAxis.m_fMin = 2;
        r.m_xAxis.m_fMax = 8;
        for (SYAxis* pY : {&r.m_yAxis, &r.m_doubleYAxis})
        {
            pY->m_sBaseColumnNameWithUnits = m_pX->GetNameWithUnits();
            pY->m_nAutoscale = kAutoscaleManual;
            pY->m_fMin = 2;
            pY->m_fMax = 8;
        }
        r.m_yAxis.m_traceIDs = {m_pY->GetID()};
        return r;
    }

    // The option dialogs, each run by its dialog function on a record of its own.
    std::vector<SWindowCase> Cases()
    {
        const auto run = [](auto make, auto function) -> std::function<bool()>
        {
            return [make, function]
            {
                auto record = make();
                return function(&record);
            };
        };
        return {
            {"cartesian", run([this] { return OneGraph(); }, GDialogs::OSGraphCartesianOptionsDialog),
             "mGraphCartesianOptsTitleEdit", "mGraphCartesianOptsShowLegend"},
            {"histogram",
             run(GUIGraphHistogram::GetDefaultSGUIGraphHistogramMultiDlgOptions,
                 GDialogs::OSGraphHistogramOptionsDialog),
             "mGraphHistogramOptsTitleEdit", "mGraphHistogramOptsShowLegendCheckbox"},
            {"fft", run(GUIGraphFFT::GetDefaultSGUIGraphFFTOptions, GDialogs::OSGraphFFTOptionsDialog),
             "mFftOptionsGraphTitle", "mFftOptionsShowLegend"},
            {"x axis", run([this] { return OneGraph(); }, GDialogs::OSXOptionsDialog), "mXaxisMin",
             "mXaxisLogCheck"},
            {"y axis", run([this] { return OneGraph(); }, GDialogs::OSYOptionsDialog), "mYaxisLabelEdit",
             "mYaxisLogCheck"},
            {"right y axis", run([this] { return OneGraph(); }, GDialogs::OSDoubleYOptionsDialog),
             "mDoubleyaxisLabelEdit", "mDoubleyaxisCheck"},
            {"statistics",
             run(GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions,
                 GDialogs::OSHelperDataStatisticsOptionsDialog),
             "mStatsDisplayedPrecision", "mStatsAppearanceButton"},
            {"photo distance",
             run(GUIHelperPhotoDistance::GetDefaultSGUIHelperPhotoDistanceDlgOptions,
                 GDialogs::OSHelperPhotoDistanceOptionsDialog),
             "mPhotodistanceDisplayedPrecision", "mPhotodistanceAppearanceButton"},
            {"linear fit",
             run(GUIHelperDataCurveFit::GetDefaultSGUIHelperDataCurveFitDlgOptions,
                 [](SGUIHelperDataCurveFitDlgOptions* p)
                 { return GDialogs::OSHelperDataCurveFitOptionsDialog(p, true); }),
             "mLinearfitDisplayedPrecision", "mLinearfitAppearanceButton"},
            {"curve fit",
             run(GUIHelperDataCurveFit::GetDefaultSGUIHelperDataCurveFitDlgOptions,
                 [](SGUIHelperDataCurveFitDlgOptions* p)
                 { return GDialogs::OSHelperDataCurveFitOptionsDialog(p, false); }),
             "mCurvefitDisplayedPrecision", "mCurvefitAppearanceButton"},
            {"examine",
             run(GUIHelperPointsTangent::GetDefaultSGUIHelperExamineDlgOptions,
                 GDialogs::OSHelperExamineOptionsDialog),
             "mExamineOptionsFont", "mOKButton"},
            {"integral",
             run(GUIHelperDataIntegral::GetDefaultSGUIHelperDataIntegralDlgOptions,
                 GDialogs::OSHelperDataIntegralOptionsDialog),
             "mIntegralDisplayedPrecision", "mIntegralAppearanceButton"},
            {"interpolation",
             run(GUIHelperDataInterpCalc::GetDefaultSGUIHelperDataInterpCalcDlgOptions,
                 GDialogs::OSHelperDataInterpCalcOptionsDialog),
             "mInterpcalcValueX", "mInterpcalcAppearanceButton"},
            {"legend",
             run(GUIHelperLegend::GetDefaultSGUIHelperLegendDlgOptions,
                 GDialogs::OSHelperLegendOptionsDialog),
             "mLegendOptionsFont", "mOKButton"},
            {"digital meter",
             run(GUIDigitalMeter::GetDefaultSGUIDigitalMeterDlgOptions,
                 GDialogs::OSDigitalMeterOptionsDialog),
             "mMeterAlarmValue", "mMeterOptionsBold"},
            {"gauge", run(GUIGauge::GetDefaultSGUIGaugeDlgOptions, GDialogs::OSGaugeOptionsDialog),
             "mGaugeOptionsMin", "mGaugeOptionsHidename"},
            {"thermometer",
             run(GUIThermometer::GetDefaultSGUIThermometerDlgOptions, GDialogs::OSThermometerOptionsDialog),
             "mThermometerOptionsMin", "mThermometerOptionsHidename"},
            {"animated display",
             run(GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions,
                 GDialogs::OSAnimatedMeterOptsDialog),
             "mAnimatedmeterHmin", "mAnimatedmeterSetpoint"},
            {"point",
             run(GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions, GDialogs::OSAnimatedPointDialog),
             "mAnimatedmeterFixedpointx", "mAnimatedmeterDrawinmovie"},
            {"arrow",
             run(GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions,
                 [](SGUIAnimatedMeterDlgOptions* p) { return GDialogs::OSAnimatedVectorDialog(p, 1); }),
             "mAnimatedmeterArrowname", "mAnimatedmeterHidearrow"},
            {"parameter control",
             run(GUIConstant::GetDefaultSGUIConstantDlgOptions, GDialogs::OSConstantOptsDialog),
             "mParameterControlValueEdit", "mParameterControlEditButton"},
            {"peak summary",
             run(GUIHelperGCPeakIntegralSummary::GetDefaultProperties,
                 GDialogs::OSHelperGCPeakIntegralSummaryOptionsDialog),
             "_displayedPrecision", "_appearance"},
            {"event marker",
             run(GUIHelperDataEventMarker::GetDefaultSGUIHelperDataEventMarkerDlgOptions,
                 GDialogs::OSHelperDataEventMarkerOptionsDialog),
             "_editText", "_displayXValue"},
        };
    }

    // Runs the case's dialog function with the script on its window once that shows; the script ends the run
    // with Cancel, and the function answers false, having shown its window.
    static void RunCancelledFromItsWindow(const SWindowCase& c, const std::function<void(GtkWidget*)>& script)
    {
        bool bShown = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pWindow = ModalWindow();
                ASSERT_NE(pWindow, nullptr);
                bShown = true;
                script(pWindow);
            });
        EXPECT_FALSE(c.m_Run());
        EXPECT_TRUE(bShown);
    }
    static GtkWidget* Find(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pOutlet);
        EXPECT_NE(pWidget, nullptr) << pOutlet;
        return pWidget;
    }
    static void Press(GtkWidget* pWindow, const char* pOutlet)
    {
        if (GtkWidget* pButton = Find(pWindow, pOutlet))
            gtk_button_clicked(GTK_BUTTON(pButton));
    }
    static void Type(GtkWidget* pWindow, const char* pOutlet, const char* pText)
    {
        if (GtkWidget* pField = Find(pWindow, pOutlet))
            gtk_entry_set_text(GTK_ENTRY(pField), pText);
    }
    static void Select(GtkWidget* pWindow, const char* pOutlet, int nItem)
    {
        if (GtkWidget* pPopup = Find(pWindow, pOutlet))
            gtk_combo_box_set_active(GTK_COMBO_BOX(pPopup), nItem);
    }
    static MCDataBrowserSource* BrowserSource(GtkWidget* pBrowser)
    {
        return static_cast<MCDataBrowserSource*>(
            g_object_get_data(G_OBJECT(pBrowser), "tallyscope-data-browser-source"));
    }
    // The user clicks the check box of the outline's row.
    static void ClickCheck(GtkWidget* pBrowser, const char* pPath)
    {
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(GTK_TREE_VIEW(pBrowser), 0);
        ASSERT_NE(pColumn, nullptr);
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        GtkCellRenderer* pToggle = nullptr;
        for (GList* p = pCells; p != nullptr && pToggle == nullptr; p = p->next)
            if (GTK_IS_CELL_RENDERER_TOGGLE(p->data))
                pToggle = GTK_CELL_RENDERER(p->data);
        g_list_free(pCells);
        ASSERT_NE(pToggle, nullptr);
        g_signal_emit_by_name(pToggle, "toggled", pPath);
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GColumn* m_pR = nullptr;
    std::vector<std::string> m_vAlerts;
};

TEST_F(MCOptionDialogWindowsTest, EachDialogFunctionShowsItsWindowPaintedWithItsControlsAndCancelEndsIt)
{
    for (const SWindowCase& c : Cases())
    {
        SCOPED_TRACE(c.m_pName);
        RunCancelledFromItsWindow(
            c,
            [&](GtkWidget* pWindow)
            {
                GtkWidget* pField = Find(pWindow, c.m_pField);
                GtkWidget* pButton = Find(pWindow, c.m_pButton);
                ASSERT_TRUE(pField != nullptr && pButton != nullptr);
                // A notebook shows the page of the field.
                for (GtkWidget* p = pField; p != nullptr; p = gtk_widget_get_parent(p))
                    if (GtkWidget* pParent = gtk_widget_get_parent(p);
                        pParent != nullptr && GTK_IS_NOTEBOOK(pParent))
                        gtk_notebook_set_current_page(GTK_NOTEBOOK(pParent),
                                                      gtk_notebook_page_num(GTK_NOTEBOOK(pParent), p));
                ASSERT_TRUE(GtkTest::RunLoopUntil(
                    [&] { return gtk_widget_get_mapped(pField) && gtk_widget_get_mapped(pButton); }));
                // The layout the page switch and the filled controls asked for, before any painting.
                gtk_container_check_resize(GTK_CONTAINER(pWindow));
                DialogWindowShot shot(GTK_WINDOW(pWindow));
                ASSERT_TRUE(shot.Painted());
                ASSERT_TRUE(GtkTest::RunLoopUntil(
                    [&]
                    {
                        gtk_container_check_resize(GTK_CONTAINER(pWindow));
                        shot.Paint();
                        return shot.CentreOf(pField) != shot.Pixel(1, 1);
                    }));
                const uint32_t nBackground = shot.Pixel(1, 1);
                EXPECT_GT(shot.InkedIn(pField, nBackground), 50);
                EXPECT_GT(shot.InkedIn(pButton, nBackground), 50);
                EXPECT_GT(shot.InkedIn(Find(pWindow, "mOKButton"), nBackground), 50);
                Press(pWindow, "mCancelButton");
            });
        EXPECT_FALSE(TallyscopeAppController::appController().isInADialog());
    }
}

// The one-line fields of a window, each on its tab page, that the layout makes taller than one line: a
// field beside a list in a grid's row takes the list's height unless it keeps its own.
std::vector<std::string> FieldsTallerThanALine(GtkWidget* pWindow)
{
    std::vector<GtkWidget*> vFields;
    std::vector<GtkWidget*> vOpen{pWindow};
    while (!vOpen.empty())
    {
        GtkWidget* pWidget = vOpen.back();
        vOpen.pop_back();
        if (GTK_IS_ENTRY(pWidget) && gtk_widget_get_visible(pWidget))
            vFields.push_back(pWidget);
        if (GTK_IS_CONTAINER(pWidget))
            for (GtkWidget* pChild : GtkTest::Children(pWidget))
                vOpen.push_back(pChild);
    }
    std::vector<std::string> vTall;
    for (GtkWidget* pField : vFields)
    {
        for (GtkWidget* p = pField; p != nullptr; p = gtk_widget_get_parent(p))
            if (GtkWidget* pParent = gtk_widget_get_parent(p); pParent != nullptr && GTK_IS_NOTEBOOK(pParent))
                gtk_notebook_set_current_page(GTK_NOTEBOOK(pParent),
                                              gtk_notebook_page_num(GTK_NOTEBOOK(pParent), p));
        gtk_container_check_resize(GTK_CONTAINER(pWindow));
        if (!GtkTest::RunLoopUntil([pField] { return gtk_widget_get_mapped(pField); }))
            continue;
        gint nLine = 0;
        gtk_widget_get_preferred_height(pField, nullptr, &nLine);
        const gint nHeight = gtk_widget_get_allocated_height(pField);
        if (nHeight > nLine)
        {
            const char* pName =
                GTK_IS_BUILDABLE(pField) ? gtk_buildable_get_name(GTK_BUILDABLE(pField)) : nullptr;
            vTall.push_back(std::string(pName != nullptr ? pName : "a field") + " " +
                            std::to_string(nHeight) + " px for a line of " + std::to_string(nLine));
        }
    }
    return vTall;
}

TEST_F(MCOptionDialogWindowsTest, EveryOneLineFieldOfEachDialogIsOneLineTallInItsWindow)
{
    for (const SWindowCase& c : Cases())
    {
        SCOPED_TRACE(c.m_pName);
        RunCancelledFromItsWindow(c,
                                  [](GtkWidget* pWindow)
                                  {
                                      EXPECT_EQ(FieldsTallerThanALine(pWindow), std::vector<std::string>{});
                                      Press(pWindow, "mCancelButton");
                                  });
    }
}

TEST_F(MCOptionDialogWindowsTest, ATitleTypedInTheCartesianDialogReachesTheGraphOnOKAndCancelLeavesIt)
{
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pGraph->m_bSelected = true;
    pGraph->AppendTraceID(static_cast<unsigned long>(m_pY->GetID()), 0);
    Cartesian r = pGraph->GetSGUIGraphCartesianMultiDlgOptions();
    r.m_sTitle = L"Before";
    r.m_xAxis.m_sColumnNameWithUnits = m_pX->GetNameWithUnits();
    r.m_xAxis.m_nAutoscale = r.m_yAxis.m_nAutoscale = kAutoscaleManual;
    r.m_xAxis.m_fMin = r.m_yAxis.m_fMin = 2;
    r.m_xAxis.m_fMax = r.m_yAxis.m_fMax = 8;
    pGraph->SetSGUIGraphCartesianMultiDlgOptions(r);
    const std::vector<GUIObject*> vGraphs = {pGraph};
    for (const char* pButton : {"mCancelButton", "mOKButton"})
    {
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Type("mGraphCartesianOptsTitleEdit", "Speed"), ModalDriver::Press(pButton)}, &seen);
        Page()->EditGraphCartesianOptions(vGraphs);
        ASSERT_TRUE(seen.m_bWindowShown) << pButton;
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_EQ(GtkTest::Narrow(pGraph->GetSGUIGraphCartesianMultiDlgOptions().m_sTitle),
                  std::string(pButton) == "mOKButton" ? "Speed" : "Before")
            << pButton;
    }
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(MCOptionDialogWindowsTest,
       TheCartesianAxesPageSetsItsFlagsAndARefusedOKKeepsTheWindowWithThePanelsValues)
{
    Cartesian r = OneGraph();
    r.m_yAxis.m_bLabelSet = r.m_doubleYAxis.m_bLabelSet = false;
    r.m_xAxis.m_bTicksRotatedAngleSet = false;
    // The graphs differ: the show-all box opens mixed.
    r.m_xAxis.m_bShowAllValuesAsMajorTicksSet = false;
    bool bStayed = false;
    std::string sLabelAtRefusal;
    bool bShowAllOnAtClick = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            GtkToggleButton* pShowAll =
                GTK_TOGGLE_BUTTON(Find(pWindow, "mAxisOptionsShowAllValuesAsMajorTicksCheckbox"));
            ASSERT_TRUE(gtk_toggle_button_get_inconsistent(pShowAll));
            gtk_button_clicked(GTK_BUTTON(pShowAll));
            bShowAllOnAtClick = gtk_toggle_button_get_active(pShowAll) &&
                                !gtk_toggle_button_get_inconsistent(pShowAll) &&
                                r.m_xAxis.m_bShowAllValuesAsMajorTicksSet;
            // Any action of a label field sets its flag, whatever the text; so does the angle pop-up.
            Type(pWindow, "mAxisOptionsYLabelEdit", "Height");
            Type(pWindow, "mAxisOptionsDoubleYLabelEdit", "");
            Type(pWindow, "mAxisOptionsDoubleYLabelEdit", "R");
            Select(pWindow, "mAxisOptionsRotatedAnglePopup", 1);
            // Equal ends are refused: the window stays with what the panels already read.
            Type(pWindow, "mAxisOptionsXAxisMinEdit", "8");
            Press(pWindow, "mOKButton");
            bStayed =
                gtk_widget_get_visible(pWindow) && TallyscopeAppController::appController().isInADialog();
            sLabelAtRefusal = GtkTest::Narrow(r.m_yAxis.m_sLabel);
            Type(pWindow, "mAxisOptionsXAxisMinEdit", "3");
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSGraphCartesianOptionsDialog(&r));
    EXPECT_TRUE(bShowAllOnAtClick);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(sLabelAtRefusal, "Height");
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_TRUE(r.m_yAxis.m_bLabelSet);
    EXPECT_TRUE(r.m_doubleYAxis.m_bLabelSet);
    EXPECT_TRUE(r.m_xAxis.m_bTicksRotatedAngleSet);
    EXPECT_TRUE(r.m_xAxis.m_bShowAllValuesAsMajorTicks);
    EXPECT_EQ(r.m_xAxis.m_fMin, 3);
}

TEST_F(MCOptionDialogWindowsTest,
       AnXColumnChoiceRereadsTheYListsInTheCartesianDialogAndWaitsForOKInTheXAxisDialog)
{
    // A data-set row's check box checks all its columns in the Cartesian dialog's lists; another X column
    // reads both lists into the record at once and fills them again.
    Cartesian r = OneGraph();
    std::vector<uint64_t> vReadAtChoice;
    std::vector<uint64_t> vCheckedAfter;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pBrowser = Find(pWindow, "mAxisOptionsYAxisColumnsOutlineView");
            ASSERT_NE(pBrowser, nullptr);
            ClickCheck(pBrowser, "0");
            Select(pWindow, "mAxisOptionsXAxisColumnPopup", 1);
            vReadAtChoice = r.m_yAxis.m_traceIDs;
            vCheckedAfter = BrowserSource(pBrowser)->checkedItemIDs();
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSGraphCartesianOptionsDialog(&r));
    const std::vector<uint64_t> vAll = {m_pX->GetID(), m_pY->GetID(), m_pR->GetID()};
    EXPECT_EQ(vReadAtChoice, vAll);
    EXPECT_EQ(vCheckedAfter, vAll);
    // Cancel gives the record back as it came.
    EXPECT_EQ(r.m_yAxis.m_traceIDs, std::vector<uint64_t>{m_pY->GetID()});

    // The X axis dialog reads the column at OK only.
    Cartesian x = OneGraph();
    std::string sAtChoice;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            Select(pWindow, "mXaxisColumn", 1);
            sAtChoice = GtkTest::Narrow(x.m_xAxis.m_sColumnNameWithUnits);
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSXOptionsDialog(&x));
    EXPECT_EQ(sAtChoice, GtkTest::Narrow(m_pX->GetNameWithUnits()));
    EXPECT_EQ(GtkTest::Narrow(x.m_xAxis.m_sColumnNameWithUnits), GtkTest::Narrow(m_pY->GetNameWithUnits()));
}

// The column lists of the graph, axis, histogram and FFT dialogs, each opened with one column of the data set
// checked, as GTK shows them: the data set's row half checked; a click on it checks every column.
TEST_F(MCOptionDialogWindowsTest, EveryColumnListShowsADataSetWithSomeColumnsCheckedHalfChecked)
{
    struct SListCase
    {
        const char* m_pName;
        std::function<bool()> m_Run;
        const char* m_pList;
    };
    const std::vector<uint64_t> vOne{m_pY->GetID()};
    auto histogram = [&]
    {
        SGUIGraphHistogramMultiDlgOptions r =
            GUIGraphHistogram::GetDefaultSGUIGraphHistogramMultiDlgOptions();
        r.m_bInputIDsSet = true;
        r.m_inputIDs = vOne;
        return GDialogs::OSGraphHistogramOptionsDialog(&r);
    };
    auto fft = [&]
    {
        SGUIGraphFFTOptions r = GUIGraphFFT::GetDefaultSGUIGraphFFTOptions();
        r.m_bInputIDsSet = true;
        r.m_inputIDs = vOne;
        return GDialogs::OSGraphFFTOptionsDialog(&r);
    };
    const SListCase kCases[] = {
        {"cartesian",
         [&]
         {
             Cartesian r = OneGraph();
             return GDialogs::OSGraphCartesianOptionsDialog(&r);
         },
         "mAxisOptionsYAxisColumnsOutlineView"},
        {"y axis",
         [&]
         {
             Cartesian r = OneGraph();
             return GDialogs::OSYOptionsDialog(&r);
         },
         "mYaxisDataBrowser"},
        {"histogram", histogram, "mCountAxisDataBrowserOV"},
        {"fft", fft, "mFftOptionsDataBrowser"},
    };
    // Whether the row's check box shows checked, and whether half checked.
    auto shown = [](GtkWidget* pList, const char* pPath)
    {
        GtkTreeView* pView = GTK_TREE_VIEW(pList);
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(pView, 0);
        GtkTreeModel* pModel = gtk_tree_view_get_model(pView);
        GtkTreeIter iter;
        if (pColumn == nullptr || pModel == nullptr ||
            !gtk_tree_model_get_iter_from_string(pModel, &iter, pPath))
            return std::pair{false, false};
        gtk_tree_view_column_cell_set_cell_data(pColumn, pModel, &iter, FALSE, FALSE);
        gboolean bActive = FALSE;
        gboolean bMixed = FALSE;
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        for (GList* p = pCells; p != nullptr; p = p->next)
            if (GTK_IS_CELL_RENDERER_TOGGLE(p->data))
                g_object_get(p->data, "active", &bActive, "inconsistent", &bMixed, nullptr);
        g_list_free(pCells);
        return std::pair{bActive != FALSE, bMixed != FALSE};
    };
    const std::pair kHalf{false, true};
    const std::pair kChecked{true, false};
    for (const SListCase& c : kCases)
    {
        SCOPED_TRACE(c.m_pName);
        std::pair<bool, bool> before;
        std::pair<bool, bool> after;
        std::vector<std::pair<bool, bool>> vColumnsAfter;
        RunCancelledFromItsWindow({c.m_pName, c.m_Run, nullptr, nullptr},
                                  [&](GtkWidget* pWindow)
                                  {
                                      GtkWidget* pList = Find(pWindow, c.m_pList);
                                      ASSERT_NE(pList, nullptr);
                                      before = shown(pList, "0");
                                      ClickCheck(pList, "0");
                                      after = shown(pList, "0");
                                      for (const char* pRow : {"0:0", "0:1", "0:2"})
                                          vColumnsAfter.push_back(shown(pList, pRow));
                                      Press(pWindow, "mCancelButton");
                                  });
        EXPECT_EQ(before, kHalf);
        EXPECT_EQ(after, kChecked);
        EXPECT_EQ(vColumnsAfter, std::vector(3, kChecked));
    }
}

TEST_F(MCOptionDialogWindowsTest, TheAxisAndHistogramFlagsComeOnAtEveryActionAndReachTheRecordOnOKOnly)
{
    const struct
    {
        const char* m_pName;
        std::function<bool(Cartesian*)> m_Run;
        std::function<void(GtkWidget*)> m_Play;
        std::function<bool(const Cartesian&)> m_Set;
    } cases[] = {
        {"y label", GDialogs::OSYOptionsDialog, [](GtkWidget* w) { Type(w, "mYaxisLabelEdit", "m"); },
         [](const Cartesian& r) { return r.m_yAxis.m_bLabelSet; }},
        {"x rotated angle", GDialogs::OSXOptionsDialog,
         [](GtkWidget* w) { Select(w, "mXaxisRotatedAngleCombo", 2); },
         [](const Cartesian& r) { return r.m_xAxis.m_bTicksRotatedAngleSet; }},
        // The X axis dialog's box sets the flag and keeps the state of the click.
        {"x show all", GDialogs::OSXOptionsDialog, [](GtkWidget* w) { Press(w, "mXaxisShowAllCheck"); },
         [](const Cartesian& r) { return r.m_xAxis.m_bShowAllValuesAsMajorTicksSet; }},
    };
    for (const auto& c : cases)
        for (const char* pButton : {"mCancelButton", "mOKButton"})
        {
            SCOPED_TRACE(std::string(c.m_pName) + " " + pButton);
            Cartesian r = OneGraph();
            r.m_yAxis.m_bLabelSet = false;
            r.m_xAxis.m_bTicksRotatedAngleSet = r.m_xAxis.m_bShowAllValuesAsMajorTicksSet = false;
            bool bSetAtOnce = false;
            GtkTest::WhenModalRunStarts(
                [&]
                {
                    GtkWidget* pWindow = ModalWindow();
                    ASSERT_NE(pWindow, nullptr);
                    c.m_Play(pWindow);
                    bSetAtOnce = c.m_Set(r);
                    Press(pWindow, pButton);
                });
            const bool bOK = std::string(pButton) == "mOKButton";
            EXPECT_EQ(c.m_Run(&r), bOK);
            EXPECT_TRUE(bSetAtOnce);
            EXPECT_EQ(c.m_Set(r), bOK);
            // Only the show-all click turns the box on.
            if (bOK)
            {
                EXPECT_EQ(r.m_xAxis.m_bShowAllValuesAsMajorTicks, std::string(c.m_pName) == "x show all");
            }
        }

    SGUIGraphHistogramMultiDlgOptions h = GUIGraphHistogram::GetDefaultSGUIGraphHistogramMultiDlgOptions();
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Type("mBinAxisSizeEdit", "0.5"),
                                           ModalDriver::Type("mCountAxisLabelEdit", "Counts"),
                                           ModalDriver::Press("mOKButton")});
    h.m_bBinSizeSet = h.m_bCountsLabelSet = false;
    EXPECT_TRUE(GDialogs::OSGraphHistogramOptionsDialog(&h));
    EXPECT_TRUE(h.m_bBinSizeSet);
    EXPECT_TRUE(h.m_bCountsLabelSet);
    EXPECT_EQ(GtkTest::Narrow(h.m_sCountsLabel), "Counts");
}

TEST_F(MCOptionDialogWindowsTest, AMixedShowBoxTurnsOnAtOneClickAndThePrecisionAppliesOnlyWhenChosen)
{
    SGUIHelperDataStatisticsDlgOptions s =
        GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions();
    s.m_bShowKnown = false;
    s.m_bShow = false;
    bool bKnownAtOnce = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            ASSERT_TRUE(
                gtk_toggle_button_get_inconsistent(GTK_TOGGLE_BUTTON(Find(pWindow, "mStatsShowObject"))));
            Press(pWindow, "mStatsShowObject");
            bKnownAtOnce = s.m_bShowKnown;
            Press(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSHelperDataStatisticsOptionsDialog(&s));
    EXPECT_TRUE(bKnownAtOnce);
    EXPECT_TRUE(s.m_bShowKnown);
    EXPECT_TRUE(s.m_bShow);

    // The linear fit opens its own layout, the curve fit the other; the precision pop-up only marks it.
    for (const bool bLinear : {true, false})
        for (const bool bChoose : {false, true})
        {
            SCOPED_TRACE(std::string(bLinear ? "linear" : "curve") + (bChoose ? " chosen" : " untouched"));
            SGUIHelperDataCurveFitDlgOptions f =
                GUIHelperDataCurveFit::GetDefaultSGUIHelperDataCurveFitDlgOptions();
            f.m_bPrecisionKnown = false;
            const char* pPrecision = bLinear ? "mLinearfitDisplayedPrecision" : "mCurvefitDisplayedPrecision";
            bool bOtherLayout = true;
            GtkTest::WhenModalRunStarts(
                [&]
                {
                    GtkWidget* pWindow = ModalWindow();
                    ASSERT_NE(pWindow, nullptr);
                    bOtherLayout =
                        ModalDriver::FindOutlet(pWindow, bLinear ? "mCurvefitShowObject"
                                                                 : "mLinearfitShowObject") != nullptr;
                    if (bChoose)
                        Select(pWindow, pPrecision, 2);
                    Press(pWindow, "mOKButton");
                });
            EXPECT_TRUE(GDialogs::OSHelperDataCurveFitOptionsDialog(&f, bLinear));
            EXPECT_FALSE(bOtherLayout);
            EXPECT_EQ(f.m_bPrecisionKnown, bChoose);
        }
}

TEST_F(MCOptionDialogWindowsTest,
       ThePointAndArrowDialogsRunOverTheStillModalDisplayDialogWhichKeepsItsControls)
{
    SGUIAnimatedMeterDlgOptions r = GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions();
    r.m_Vector1.m_bVectorDefined = r.m_Vector2.m_bVectorDefined = true;
    std::vector<std::string> vNested;
    std::vector<bool> vOuterKept;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pOuter = ModalWindow();
            ASSERT_NE(pOuter, nullptr);
            Type(pOuter, "mAnimatedmeterHmin", "-7");
            const struct
            {
                const char* m_pButton;
                const char* m_pName;
            } nested[] = {{"mAnimatedmeterSetpoint", nullptr},
                          {"mAnimatedmeterArrow1", "One"},
                          {"mAnimatedmeterArrow2", "Two"},
                          {"mAnimatedmeterArrow3", "Three"}};
            for (const auto& n : nested)
            {
                GtkTest::WhenModalRunStarts(
                    [&]
                    {
                        GtkWidget* pInner = ModalWindow();
                        ASSERT_NE(pInner, nullptr);
                        ASSERT_NE(pInner, pOuter);
                        vNested.push_back(gtk_buildable_get_name(GTK_BUILDABLE(ModalDriver::FindOutlet(
                            pInner,
                            n.m_pName != nullptr ? "mAnimatedmeterArrowname" : "mAnimatedmeterPointxcomp"))));
                        EXPECT_TRUE(gtk_widget_get_visible(pOuter));
                        if (n.m_pName != nullptr)
                            Type(pInner, "mAnimatedmeterArrowname", n.m_pName);
                        Press(pInner, n.m_pName != nullptr ? "mOKButton" : "mCancelButton");
                    });
                Press(pOuter, n.m_pButton);
                vOuterKept.push_back(
                    gtk_widget_get_visible(pOuter) &&
                    TallyscopeAppController::appController().isInADialog() &&
                    std::string(gtk_entry_get_text(GTK_ENTRY(Find(pOuter, "mAnimatedmeterHmin")))) == "-7");
            }
            Press(pOuter, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSAnimatedMeterOptsDialog(&r));
    EXPECT_EQ(vNested, (std::vector<std::string>{"mAnimatedmeterPointxcomp", "mAnimatedmeterArrowname",
                                                 "mAnimatedmeterArrowname", "mAnimatedmeterArrowname"}));
    EXPECT_EQ(vOuterKept, (std::vector<bool>{true, true, true, true}));
    // Each button edited its own arrow.
    EXPECT_EQ(GtkTest::Narrow(r.m_Vector1.m_sName), "One");
    EXPECT_EQ(GtkTest::Narrow(r.m_Vector2.m_sName), "Two");
    EXPECT_EQ(GtkTest::Narrow(r.m_Vector3.m_sName), "Three");
    EXPECT_FALSE(TallyscopeAppController::appController().isInADialog());
}

TEST_F(MCOptionDialogWindowsTest, TheParameterControlsEditOpensTheMathConstantsDialogThroughItsDialogFunction)
{
    SMathConstant k;
    k.m_sName = L"k";
    k.m_fValue = 2.5;
    Document()->m_vMathConstants = {k};
    SGUIConstantDlgOptions r = GUIConstant::GetDefaultSGUIConstantDlgOptions();
    r.m_sConstantName = L"k";
    std::vector<std::string> vAsked;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            // The constants editor's window is another dialog's: here its request is only noted.
            GDialogResponder::SetModalDialogHandler(
                [&](const SModalDialogRequest& request)
                {
                    vAsked.push_back(request.m_sNibName);
                    return long{TallyscopeAppController::kModalResponseCancel};
                });
            Press(pWindow, "mParameterControlEditButton");
            GDialogResponder::SetModalDialogHandler(nullptr);
            Press(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSConstantOptsDialog(&r));
    EXPECT_EQ(vAsked, std::vector<std::string>{"EditMathConstantsDlg"});
}
TEST_F(MCOptionDialogWindowsTest, ThePeakSummaryAndEventMarkerOptionsWriteTheirRecordsOnlyOnOK)
{
    for (const char* pButton : {"mCancelButton", "mOKButton"})
    {
        SCOPED_TRACE(pButton);
        const bool bOK = std::string(pButton) == "mOKButton";
        SGUIHelperGCPeakIntegralSummaryDlgOptions s = GUIHelperGCPeakIntegralSummary::GetDefaultProperties();
        s.m_bPrecisionKnown = s.m_bDecimalPlacesKnown = false;
        ModalDriver::SSeen seen;
        ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("_sigFigs"),
                                               ModalDriver::Select("_displayedPrecision", 3),
                                               ModalDriver::Press(pButton)},
                                              &seen);
        EXPECT_EQ(GDialogs::OSHelperGCPeakIntegralSummaryOptionsDialog(&s), bOK);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_EQ(s.m_bDecimalPlacesKnown, bOK);
        EXPECT_FALSE(bOK && s.m_bDecimalPlaces);
        EXPECT_EQ(s.m_bPrecisionKnown, bOK);

        // A mixed value box turns on at one click and stays so; the text is read at OK.
        SGUIHelperDataEventMarkerDlgOptions m =
            GUIHelperDataEventMarker::GetDefaultSGUIHelperDataEventMarkerDlgOptions();
        m.m_bShowKnown = m.m_bDisplayXKnown = false;
        m.m_bShow = m.m_bDisplayX = false;
        m.m_sLabel = L"Before";
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Type("_editText", "Drop"), ModalDriver::Check("_showObject", true),
             ModalDriver::Check("_displayXValue", true), ModalDriver::Press(pButton)},
            &seen);
        EXPECT_EQ(GDialogs::OSHelperDataEventMarkerOptionsDialog(&m), bOK);
        EXPECT_EQ(GtkTest::Narrow(m.m_sLabel), bOK ? "Drop" : "Before");
        EXPECT_EQ(m.m_bShowKnown && m.m_bShow, bOK);
        EXPECT_EQ(m.m_bDisplayXKnown && m.m_bDisplayX, bOK);
    }
}
} // namespace
