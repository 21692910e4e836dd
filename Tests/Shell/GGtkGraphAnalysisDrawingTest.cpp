// What the analysis commands draw on the new experiment's graph in the program's window, read from its
// pixels: a fit on a logarithmic axis down to where it reaches zero, on the page and in the Curve Fit
// dialog's preview; an integral's shading on a logarithmic x axis; and where the boxes and the legend go.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Data/GDataWorld.h"
#include "Dialogs/DialogWindowShot.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
uint32_t RGB(const SColor& color)
{
    return (uint32_t(color.red >> 8) << 16) | (uint32_t(color.green >> 8) << 8) | uint32_t(color.blue >> 8);
}

double Distance(uint32_t a, uint32_t b)
{
    double d = 0;
    for (int nShift : {0, 8, 16})
    {
        const double c = double((a >> nShift) & 0xFF) - double((b >> nShift) & 0xFF);
        d += c * c;
    }
    return std::sqrt(d);
}

// A pixel around the point, within two pixels, that is nearer the ink's colour than the background's: a line
// of that colour passes there, whatever its smoothing.
bool InkNear(const std::function<uint32_t(int, int)>& pixel, const SRealPoint& at, uint32_t nInk,
             uint32_t nBackground)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const uint32_t n = pixel(int(std::lround(at.x)) + dx, int(std::lround(at.y)) + dy);
            if (Distance(n, nInk) < Distance(n, nBackground))
                return true;
        }
    return false;
}

class GGtkGraphAnalysisDrawingTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The menus' commands that need the window visible are enabled.
        GiveBrainItsController();
        m_pGraph = Graph();
        ASSERT_NE(m_pGraph, nullptr);
        ASSERT_NE(Table(), nullptr);
        ASSERT_TRUE(TableShows(Table()->GetColumnIDByIndex(0), 0));
    }
    // The points typed into the table's first two columns.
    void Type(const std::vector<SRealPoint>& vPoints)
    {
        std::vector<std::string> vTyped;
        for (const SRealPoint& p : vPoints)
            for (double f : {p.x, p.y})
            {
                char sText[32];
                std::snprintf(sText, sizeof sText, "%g", f);
                vTyped.push_back(sText);
            }
        TypeIntoTable(vTyped);
        ASSERT_EQ(Values(Table()->GetColumnIDByIndex(1)).size(), vPoints.size());
    }
    // The graph alone selected, then the command from the Analyze menu.
    void Analyze(const cppstring& sCode)
    {
        Page()->SelectAll(false);
        m_pGraph->SetSelected(true);
        ChooseCommand(L"IDSX_MENU_ANALYZE", sCode);
        GMessenger::DeliverAllPendingMessages();
    }
    // The widget's pixel of a data point of the graph.
    SRealPoint DataToWidget(double x, double y) const
    {
        return ElementToWidget(m_pGraph, m_pGraph->XConvertDataToLogicalPoint(SRealPoint{x, y}, false));
    }
    std::function<uint32_t(int, int)> Pixels(const GtkTest::SWidgetShot& shot) const
    {
        return [&shot](int x, int y) { return shot.At(x, y); };
    }
    uint32_t Background() const { return RGB(m_pGraph->m_backgroundColor); }
    GUIHelperDataCurveFit* Fit() const
    {
        const std::vector<GStdObject*> vFits =
            m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit);
        return vFits.size() == 1 ? dynamic_cast<GUIHelperDataCurveFit*>(vFits.front()) : nullptr;
    }
    // The Curve Fit dialog's preview graph.
    static GUIGraph2D* Preview()
    {
        for (GStdObject* p : GetAppBrain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(p))
                return pGraph;
        return nullptr;
    }
    // The boxes on a graph, as laid out by the last drawing.
    static std::vector<GUIHelper*> Boxes(GUIGraph2D* pGraph)
    {
        std::vector<GUIHelper*> vBoxes;
        for (GStdObject* pObject : pGraph->GetSubordinateObjects(kStdObjectTypeNone))
            if (auto* pBox = dynamic_cast<GUIHelper*>(pObject))
                vBoxes.push_back(pBox);
        return vBoxes;
    }
    // The graph's plot area on the page: inside its frame and clear of its title and its axes' labels.
    static GRealRect PlotArea(const GUIGraph2D* pGraph)
    {
        GRealRect area = pGraph->GetXDataBounds();
        area.Offset(pGraph->GetXBounds().left, pGraph->GetXBounds().top);
        return area;
    }
    static bool Overlap(const GRealRect& a, const GRealRect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    static std::string Describe(const GRealRect& r)
    {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
               ", " + std::to_string(r.bottom) + ")";
    }

    GUIGraph2D* m_pGraph = nullptr;
};

// Data that fall to 1 at x = 9, whose best line 88 - 11x reaches zero at x = 8.
std::vector<SRealPoint> FallingData()
{
    std::vector<SRealPoint> vPoints;
    for (int x = 0; x <= 9; ++x)
        vPoints.push_back(SRealPoint{double(x), 100 * (1 - x / 10.0) * (1 - x / 10.0)});
    return vPoints;
}
} // namespace

// Analyze > Curve Fit with the linear equation tried, then OK: the line is drawn along the model down to
// the plot's bottom edge, where the model's value is the axis's lowest (1, at x = 87/11), just before it
// reaches zero at x = 8, in the dialog's preview and then on the page.
TEST_F(GGtkGraphAnalysisDrawingTest, AFallingFitOnALogarithmicAxisIsDrawnDownToWhereItReachesZero)
{
    Type(FallingData());
    m_pGraph->SetYLog(true);
    m_pGraph->SetRanges(SGraphRanges{0, 10, 1, 100});
    Shoot();
    const std::vector<double> vAlong{1.0, 6.0, 7.5, 7.8, 87.0 / 11};
    bool bShown = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            bShown = true;
            GtkWidget* pArea = ModalDriver::FindOutlet(pWindow, "mCurveFitGraph");
            ASSERT_NE(pArea, nullptr);
            for (const char* pButton : {"mCurveFitEquations1Radio", "mCurveFitTryFitBt"})
                gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, pButton)));
            DialogWindowShot shot(GTK_WINDOW(pWindow));
            ASSERT_TRUE(shot.Painted());
            GUIGraph2D* pPreview = Preview();
            ASSERT_NE(pPreview, nullptr);
            const std::vector<uint64_t> vModels = pPreview->GetTraceFunctionModelIDs();
            ASSERT_EQ(vModels.size(), 1u);
            const auto* pModel = dynamic_cast<const GFunctionModel*>(GStdObject::GetStdObjectPtr(vModels[0]));
            ASSERT_NE(pModel, nullptr);
            EXPECT_NEAR(pModel->CalculateValue(8), 0, 1e-9);
            EXPECT_EQ(pPreview->GetRanges().m_fTraceMin, 1);
            const auto pixel = [&](int x, int y) { return shot.PixelIn(pArea, x, y); };
            for (double x : vAlong)
            {
                const SRealPoint at =
                    pPreview->XConvertDataToLogicalPoint(SRealPoint{x, pModel->CalculateValue(x)}, false);
                EXPECT_TRUE(InkNear(pixel, SRealPoint{at.x * 72, at.y * 72}, RGB(pModel->m_Color),
                                    RGB(pPreview->m_backgroundColor)))
                    << "preview, x = " << x;
            }
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    Analyze(GDynamicMenus::ksAnalyzeCurveFit);
    ASSERT_TRUE(bShown);
    const GUIHelperDataCurveFit* pFit = Fit();
    ASSERT_NE(pFit, nullptr);
    const GFunctionModel* pModel = pFit->GetModel();
    ASSERT_NE(pModel, nullptr);
    const GtkTest::SWidgetShot shot = Shoot();
    EXPECT_EQ(m_pGraph->GetRanges().m_fTraceMin, 1);
    for (double x : vAlong)
        EXPECT_TRUE(InkNear(Pixels(shot), DataToWidget(x, pModel->CalculateValue(x)), RGB(pModel->m_Color),
                            Background()))
            << "page, x = " << x;
}

// A signal from t = 0 that falls through zero, Analyze > Integral over the whole of it, then a logarithmic x
// axis, on which its first point has no place: the area between the trace and zero is shaded over the
// points that are drawn, and nothing above the trace, below it where it is negative, or before its first
// drawn point.
TEST_F(GGtkGraphAnalysisDrawingTest, AnIntegralFromZeroOnALogarithmicXAxisShadesOnlyBetweenTheTraceAndZero)
{
    std::vector<SRealPoint> vSignal;
    for (int t = 0; t <= 10; ++t)
        vSignal.push_back(SRealPoint{double(t), 5.0 - t});
    Type(vSignal);
    Analyze(GDynamicMenus::ksAnalyzeIntegral);
    ASSERT_EQ(m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataIntegral).size(), 1u);
    m_pGraph->SetXLog(true);
    m_pGraph->SetRanges(SGraphRanges{0.5, 20, -6, 6});
    const GtkTest::SWidgetShot shot = Shoot();
    const auto* pTrace =
        dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(Table()->GetColumnIDByIndex(1)));
    ASSERT_NE(pTrace, nullptr);
    // The trace's colour, a quarter of it over the plot's background.
    const uint32_t nBackground = Background();
    const uint32_t nTrace = RGB(m_pGraph->GetColumnColor(static_cast<unsigned long>(pTrace->GetID())));
    uint32_t nShade = 0;
    for (int nShift : {0, 8, 16})
    {
        const double b = (nBackground >> nShift) & 0xFF;
        nShade |= uint32_t(std::lround(b + (double((nTrace >> nShift) & 0xFF) - b) / 4)) << nShift;
    }
    struct SProbe
    {
        double x, y;
        bool m_bShaded;
    };
    const SProbe kProbes[] = {
        {1.5, 0.3, true},   {2.5, 1.3, true},  {7.5, -1.3, true}, {2.5, 3.7, false},
        {7.5, -3.7, false}, {7.5, 0.4, false}, {0.7, 1.0, false}, {15, -1.0, false},
    };
    for (const SProbe& probe : kProbes)
    {
        const SRealPoint at = DataToWidget(probe.x, probe.y);
        const uint32_t n = shot.At(int(std::lround(at.x)), int(std::lround(at.y)));
        EXPECT_EQ(Distance(n, nShade) < Distance(n, nBackground), probe.m_bShaded)
            << "at (" << probe.x << ", " << probe.y << "): " << std::hex << n << " for shade " << nShade
            << " on " << nBackground;
    }
}

// Examine on a graph of three data sets, whose box shows a heading and a value for each, then Analyze >
// Integral: the new box goes where it covers none of the examine box, inside the plot.
TEST_F(GGtkGraphAnalysisDrawingTest, TheExamineBoxOfSeveralDataSetsAndANewIntegralBoxDoNotOverlap)
{
    Type({{1, 1}, {2, 4}, {3, 9}, {4, 16}});
    // Two more data sets, their points shown on the graph beside the first's.
    for (double fShift : {2.0, 4.0})
    {
        ChooseCommand(L"IDSX_MENU_DATA", GDynamicMenus::ksDataNewDataSet);
        GMessenger::DeliverAllPendingMessages();
        const std::vector<uint64_t> vSets = Brain()->m_pDataWorld->GetChildIDVector();
        const std::vector<uint64_t> vColumns = GStdObject::GetStdObjectPtr(vSets.back())->GetChildIDVector();
        ASSERT_GE(vColumns.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
            for (double f : {1.0, 2.0, 3.0, 4.0})
                dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns[i]))
                    ->AddValueCell(i == 0 ? f : f * f + fShift);
        m_pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
    }
    Shoot();
    ASSERT_EQ(m_pGraph->GetTraceColumnIDs(false).size(), 3u);
    Analyze(GDynamicMenus::ksAnalyzeExamine);
    Shoot();
    // The integral of the column the chooser offers first.
    GtkTest::WhenModalRunStarts(
        []
        {
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    Analyze(GDynamicMenus::ksAnalyzeIntegral);
    Shoot();
    const std::vector<GUIHelper*> vBoxes = Boxes(m_pGraph);
    ASSERT_EQ(vBoxes.size(), 2u);
    const GRealRect examine = vBoxes[0]->GetXBounds();
    const GRealRect integral = vBoxes[1]->GetXBounds();
    ASSERT_EQ(vBoxes[0]->m_eStdType, kStdObjectTypePageHelperPointsTangent);
    EXPECT_EQ(vBoxes[0]->GetDisplayStrings().size(), 6u) << "a heading and a value for each data set";
    EXPECT_FALSE(Overlap(examine, integral)) << Describe(examine) << " and " << Describe(integral);
    for (const GRealRect& r : {examine, integral})
        EXPECT_TRUE(r.IsInside(PlotArea(m_pGraph))) << Describe(r) << " in " << Describe(PlotArea(m_pGraph));
}

namespace
{
enum class ELegendCase
{
    kRightAxisThenLegend,
    kLegendThenRightAxis,
    kFFTGraphMadeSmaller,
};

class GGtkGraphLegendPlaceTest : public GGtkGraphAnalysisDrawingTest,
                                 public testing::WithParamInterface<ELegendCase>
{
protected:
    // The graph's right axis on, from 0 to 100, showing its trace.
    void ShowTheRightAxis()
    {
        m_pGraph->m_bPlotDoubleYAxis = true;
        m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(Table()->GetColumnIDByIndex(1)));
        m_pGraph->m_fRightMin = 0;
        m_pGraph->m_fRightMax = 100;
        m_pGraph->Refresh();
        Shoot();
    }
    void ShowTheLegend(GUIGraph2D* pGraph)
    {
        Page()->SelectAll(false);
        pGraph->SetSelected(true);
        ChooseCommand(L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeLegend);
        GMessenger::DeliverAllPendingMessages();
        Shoot();
    }
    // An item of a submenu of a menu of the menu bar chosen as the user does: the menus open (and so
    // validate their items), the item acts and the menus close.
    testing::AssertionResult ChooseFromSubmenu(const wchar_t* pMenuKey,
                                               const std::vector<const wchar_t*>& vKeys)
    {
        GtkWidget* pTop = ItemWithLabel(m_pWindow->MenuBar(), Text(pMenuKey));
        if (pTop == nullptr)
            return testing::AssertionFailure() << "no menu " << Text(pMenuKey);
        g_signal_emit_by_name(pTop, "select");
        GtkWidget* pMenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pTop));
        std::vector<std::string> vLabels;
        for (const wchar_t* pKey : vKeys)
            vLabels.push_back(Text(pKey));
        GtkWidget* pItem = ItemAtLabels(pMenu, vLabels);
        const bool bEnabled = pItem != nullptr && gtk_widget_get_sensitive(pItem);
        if (bEnabled)
            gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        CloseSubmenus(pMenu);
        gtk_menu_popdown(GTK_MENU(pMenu));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        if (!bEnabled)
            return testing::AssertionFailure() << "no enabled item " << vLabels.back();
        return testing::AssertionSuccess();
    }
    // The window made narrower and shorter, and the page fitted to it.
    void ShrinkTheWindow()
    {
        int nWidth = 0;
        int nHeight = 0;
        gtk_window_get_size(m_pWindow->Window(), &nWidth, &nHeight);
        gtk_window_resize(m_pWindow->Window(), nWidth - 300, nHeight - 200);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                GMessenger::DeliverAllPendingMessages();
                const SXSystemRect client = Widget()->clientRect();
                const GRealRect page = Page()->GetXBounds();
                return client.width <= nWidth - 300 && std::fabs(page.Width() - client.width / 72) < 1e-9 &&
                       std::fabs(page.Height() - client.height / 72) < 1e-9;
            }));
        Shoot();
    }
};
} // namespace

// A new legend goes to its graph's top right, and stays inside the plot, clear of every axis's labels,
// when a right axis comes or goes and when its graph is made smaller.
TEST_P(GGtkGraphLegendPlaceTest, TheLegendStaysInsideItsGraphClearOfTheAxesLabels)
{
    Type({{1, 10}, {2, 40}, {3, 90}, {4, 60}, {5, 20}, {6, 70}, {7, 30}, {8, 80}});
    GUIGraph2D* pGraph = m_pGraph;
    switch (GetParam())
    {
    case ELegendCase::kRightAxisThenLegend:
        ShowTheRightAxis();
        ShowTheLegend(pGraph);
        break;
    case ELegendCase::kLegendThenRightAxis:
        ShowTheLegend(pGraph);
        ShowTheRightAxis();
        break;
    case ELegendCase::kFFTGraphMadeSmaller:
    {
        ASSERT_TRUE(ChooseFromSubmenu(
            L"IDSX_MENU_INSERT", {L"IDSX_MENU_INSERT_OTHER_GRAPH", L"IDSX_MENU_INSERT_OTHER_GRAPH_FFT"}));
        GMessenger::DeliverAllPendingMessages();
        Shoot();
        const std::vector<uint64_t> vFFT = Page()->GetChildIDVectorByType(kStdObjectTypePageGraphFFT);
        ASSERT_EQ(vFFT.size(), 1u);
        pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(vFFT[0]));
        ASSERT_NE(pGraph, nullptr);
        // In the place of the new experiment's graph, at its size.
        const GRealRect place = m_pGraph->GetXBounds();
        Page()->DeleteGUIObjects({m_pGraph->GetID()});
        pGraph->SetXBounds(place);
        Shoot();
        ShowTheLegend(pGraph);
        ASSERT_NO_FATAL_FAILURE(ShrinkTheWindow());
        break;
    }
    }
    Shoot();
    std::vector<GUIHelper*> vLegends;
    for (GUIHelper* pBox : Boxes(pGraph))
        if (pBox->m_eStdType == kStdObjectTypePageHelperLegend)
            vLegends.push_back(pBox);
    ASSERT_EQ(vLegends.size(), 1u);
    ASSERT_FALSE(vLegends[0]->GetDisplayStrings().empty());
    const GRealRect legend = vLegends[0]->GetXBounds();
    EXPECT_TRUE(legend.IsInside(PlotArea(pGraph))) << Describe(legend) << " in " << Describe(PlotArea(pGraph))
                                                   << " of " << Describe(pGraph->GetXBounds());
}

INSTANTIATE_TEST_SUITE_P(Places, GGtkGraphLegendPlaceTest,
                         testing::Values(ELegendCase::kRightAxisThenLegend, ELegendCase::kLegendThenRightAxis,
                                         ELegendCase::kFFTGraphMadeSmaller),
                         [](const testing::TestParamInfo<ELegendCase>& info)
                         {
                             switch (info.param)
                             {
                             case ELegendCase::kRightAxisThenLegend:
                                 return "RightAxisThenLegend";
                             case ELegendCase::kLegendThenRightAxis:
                                 return "LegendThenRightAxis";
                             default:
                                 return "FFTGraphMadeSmaller";
                             }
                         });
