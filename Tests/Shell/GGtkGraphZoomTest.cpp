// Zooming the new experiment's graph in the program's window: squares typed into its table, drags on the
// graph and on its axes, and the Analyze and Edit menus' own items.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/GtkTest.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class GGtkGraphZoomTest : public GGtkMainWindowSquaresTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowSquaresTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pGraph = Graph();
        // The graph takes the data's range once it has seen them.
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return m_pGraph->m_fLeftMax >= 100;
            }));
    }

    // A point of the graph's own element coordinates (inches in its view) in the widget.
    SRealPoint GraphToWidget(const SRealPoint& point) const { return ElementToWidget(m_pGraph, point); }
    SRealPoint DataToWidget(double x, double y) const
    {
        return GraphToWidget(m_pGraph->XConvertDataToLogicalPoint(SRealPoint{x, y}, false));
    }
    SRealPoint AxisMiddle(const GAxis& axis) const
    {
        const GXElementArea* pArea = axis.Area(GAxis::kAreaScrollMiddle);
        EXPECT_NE(pArea, nullptr);
        return pArea != nullptr ? GraphToWidget(pArea->m_Rect.Center()) : SRealPoint{0, 0};
    }
    // The new experiment's graph; an undo puts a new one in its place.
    GUIGraph2D* m_pGraph = nullptr;
};

// A drag across the plot with the mouse's y (or x) unchanged, from and to data points, on the typed data's
// view or on logarithmic axes.
struct SFlatDragCase
{
    const char* m_pName;
    bool m_bLog;
    double m_fFromX, m_fFromY, m_fToX, m_fToY;
};

const SFlatDragCase kFlatDrags[] = {
    {"no height, linear", false, 2.5, 40, 7.5, 40},
    {"no width, linear", false, 4, 70, 4, 20},
    {"no height, logarithmic", true, 2, 30, 8, 30},
    {"no width, logarithmic", true, 5, 3, 5, 60},
};

// Within a few pixels of the dragged end.
testing::AssertionResult NearDragged(double fActual, double fExpected)
{
    if (std::fabs(fActual - fExpected) <= 0.01 * std::fabs(fExpected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fActual << " for a drag to " << fExpected;
}
} // namespace

TEST_F(GGtkGraphZoomTest, ZoomInAfterADragWithoutHeightOrWidthKeepsThatAxisAndZoomsTheOther)
{
    for (const SFlatDragCase& c : kFlatDrags)
    {
        SCOPED_TRACE(c.m_pName);
        m_pGraph->SetXLog(c.m_bLog);
        m_pGraph->SetYLog(c.m_bLog);
        m_pGraph->SetRanges(c.m_bLog ? SGraphRanges{1, 10, 1, 100} : SGraphRanges{0, 10, 0, 100});
        Shoot();
        const SGraphRanges before = m_pGraph->GetRanges();
        DragBetweenPixels(DataToWidget(c.m_fFromX, c.m_fFromY), DataToWidget(c.m_fToX, c.m_fToY));
        EXPECT_EQ(ChooseCommand(L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeZoomIn),
                  GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_MENU_ANALYZE_ZOOM_IN")));

        const SGraphRanges zoomed = m_pGraph->GetRanges();
        if (c.m_fFromY == c.m_fToY)
        {
            EXPECT_EQ(zoomed.m_fTraceMin, before.m_fTraceMin);
            EXPECT_EQ(zoomed.m_fTraceMax, before.m_fTraceMax);
            EXPECT_TRUE(NearDragged(zoomed.m_fBaseMin, c.m_fFromX));
            EXPECT_TRUE(NearDragged(zoomed.m_fBaseMax, c.m_fToX));
        }
        else
        {
            EXPECT_EQ(zoomed.m_fBaseMin, before.m_fBaseMin);
            EXPECT_EQ(zoomed.m_fBaseMax, before.m_fBaseMax);
            EXPECT_TRUE(NearDragged(zoomed.m_fTraceMin, std::min(c.m_fFromY, c.m_fToY)));
            EXPECT_TRUE(NearDragged(zoomed.m_fTraceMax, std::max(c.m_fFromY, c.m_fToY)));
        }
        // Both axes are drawn with their numbers.
        for (const GAxis* pAxis : {&m_pGraph->m_BaseAxis, &m_pGraph->m_LeftAxis})
            EXPECT_GE(pAxis->m_vTickValues.size(), 2u) << pAxis->m_fMin << " to " << pAxis->m_fMax;
    }
}

// The axes dragged by their middles, then Zoom In and Edit > Undo Zoom: the graph shows the dragged view
// again, to the last digit, although its axes autoscale larger only.
TEST_F(GGtkGraphZoomTest, UndoZoomAfterAxisDragsBringsBackTheViewBeforeTheZoomExactly)
{
    ASSERT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleLargerOnly);
    const SGraphRanges typed = m_pGraph->GetRanges();
    const SRealPoint y = AxisMiddle(m_pGraph->m_LeftAxis);
    DragBetweenPixels(y, SRealPoint{y.x, y.y - 70});
    const SRealPoint x = AxisMiddle(m_pGraph->m_BaseAxis);
    DragBetweenPixels(x, SRealPoint{x.x + 70, x.y});
    const SGraphRanges dragged = m_pGraph->GetRanges();
    ASSERT_LT(dragged.m_fBaseMin, typed.m_fBaseMin);
    ASSERT_LT(dragged.m_fTraceMin, typed.m_fTraceMin);

    ChooseCommand(L"IDSX_MENU_ANALYZE", GDynamicMenus::ksAnalyzeZoomIn);
    ASSERT_GT(m_pGraph->GetRanges().m_fBaseMin, dragged.m_fBaseMin);
    const std::string sUndo = ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    EXPECT_EQ(sUndo, GtkTest::Narrow(GTextUtils::StringReplace(
                         QBXResourceStrings::StringValueForKey(L"IDSX_UNDO"),
                         QBXResourceStrings::StringValueForKey(L"IDSX_UNDO_REDO_SUB"),
                         QBXResourceStrings::StringValueForKey(L"IDSX_ZOOM"))));
    m_pGraph = Graph();
    ASSERT_NE(m_pGraph, nullptr);
    Shoot();
    const SGraphRanges shown = m_pGraph->GetRanges();
    EXPECT_EQ(shown.m_fBaseMin, dragged.m_fBaseMin);
    EXPECT_EQ(shown.m_fBaseMax, dragged.m_fBaseMax);
    EXPECT_EQ(shown.m_fTraceMin, dragged.m_fTraceMin);
    EXPECT_EQ(shown.m_fTraceMax, dragged.m_fTraceMax);
}
