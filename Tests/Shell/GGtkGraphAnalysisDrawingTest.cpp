// What the analysis commands draw on the new experiment's graph in the program's window, read from its
// pixels: a fit on a logarithmic axis down to where it reaches zero, on the page and in the Curve Fit
// dialog's preview; an integral's shading on a logarithmic x axis; and where the boxes and the legend go.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Dialogs/DialogWindowShot.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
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
