// The peak-integration dialog in its real window (under Xvfb), opened by the graph's command through its
// dialog function: a peak dragged out and split with pointer events on the hosted preview graph reaches the
// graph after OK, and Cancel leaves the graph as it was.
#include "ShellDialogs/MCGCPeakIntegrationDlg.h"
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/DialogWindowShot.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// A page (one that handles the pointer, as the program's does) with a graph of one trace on ranges 0 to 10.
class MCGCPeakIntegrationDlgTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
        m_pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        GColumn* pX = pSet->AddNewColumn(L"X");
        GColumn* pY = pSet->AddNewColumn(L"Y");
        const double vY[] = {0, 2, 0, 1, 3, 2, 4, 1, 0, 2, 0};
        for (int n = 0; n <= 10; ++n)
        {
            pX->AddValueCell(n);
            pY->AddValueCell(vY[n]);
        }
        m_pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
        m_pGraph->SetBaseMin(0, false);
        m_pGraph->SetBaseMax(10, false);
        m_pGraph->SetTraceMin(0, false, false);
        m_pGraph->SetTraceMax(10, false, false);
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        PageFixture<GPage>::TearDown();
    }

    static GtkWidget* FindArea(GtkWidget* pWidget)
    {
        if (GTK_IS_DRAWING_AREA(pWidget))
            return pWidget;
        GtkWidget* pFound = nullptr;
        if (GTK_IS_CONTAINER(pWidget))
        {
            GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
            for (GList* p = pChildren; p != nullptr && pFound == nullptr; p = p->next)
                pFound = FindArea(GTK_WIDGET(p->data));
            g_list_free(pChildren);
        }
        return pFound;
    }
    static GUIGraph2D* Preview()
    {
        GTemporaryObjects* pHolder = GetAppBrain()->GetTemporaryObjects();
        if (pHolder != nullptr)
            for (GStdObject* pChild : pHolder->GetChildPtrList())
                if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pChild))
                    return pGraph;
        return nullptr;
    }
    // A pointer event on the preview at the data x, in the middle of the plot's height.
    void Send(GdkEventType eType, double x)
    {
        const SRealPoint logical = m_pPreview->XConvertDataToLogicalPoint(SRealPoint{x, 5}, false);
        GdkEvent* pEvent = gdk_event_new(eType);
        GdkDevice* pPointer =
            gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(m_pArea)));
        if (eType == GDK_MOTION_NOTIFY)
        {
            pEvent->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(m_pArea)));
            pEvent->motion.x = logical.x * 72;
            pEvent->motion.y = logical.y * 72;
            pEvent->motion.state = GDK_BUTTON1_MASK;
            pEvent->motion.time = ++m_nTime;
            gdk_event_set_device(pEvent, pPointer);
        }
        else
        {
            pEvent->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(m_pArea)));
            pEvent->button.x = logical.x * 72;
            pEvent->button.y = logical.y * 72;
            pEvent->button.button = 1;
            pEvent->button.state = eType == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
            // Far apart, so that no two presses count as a double click.
            m_nTime += 1000;
            pEvent->button.time = m_nTime;
            gdk_event_set_device(pEvent, pPointer);
        }
        gtk_widget_event(m_pArea, pEvent);
        gdk_event_free(pEvent);
    }
    void Drag(double fFrom, double fTo)
    {
        Send(GDK_BUTTON_PRESS, fFrom);
        for (int n = 1; n <= 4; ++n)
            Send(GDK_MOTION_NOTIFY, fFrom + (fTo - fFrom) * n / 4);
        Send(GDK_BUTTON_RELEASE, fTo);
    }
    void Click(double x)
    {
        Send(GDK_BUTTON_PRESS, x);
        Send(GDK_BUTTON_RELEASE, x);
    }
    static bool Sensitive(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pWidget = ModalDriver::FindOutlet(pWindow, pOutlet);
        return pWidget != nullptr && gtk_widget_get_sensitive(pWidget);
    }
    static void Press(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pButton = ModalDriver::FindOutlet(pWindow, pOutlet);
        ASSERT_NE(pButton, nullptr) << pOutlet;
        // The user cannot press a button that is off.
        ASSERT_TRUE(gtk_widget_get_sensitive(pButton)) << pOutlet;
        gtk_button_clicked(GTK_BUTTON(pButton));
    }
    // The peaks on the graph, as their ranges.
    static std::vector<std::pair<double, double>> Peaks(GUIGraph2D* pGraph)
    {
        std::vector<std::pair<double, double>> v;
        for (GStdObject* p : pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral))
            if (auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(p))
                v.emplace_back(std::min(pPeak->m_fRangeStart, pPeak->m_fRangeEnd),
                               std::max(pPeak->m_fRangeStart, pPeak->m_fRangeEnd));
        std::sort(v.begin(), v.end());
        return v;
    }

    GUIGraphCartesian* m_pGraph = nullptr;
    GtkWidget* m_pArea = nullptr;
    GUIGraph2D* m_pPreview = nullptr;
    guint32 m_nTime = 1;
};

TEST_F(MCGCPeakIntegrationDlgTest, APeakDraggedOutAndSplitOnThePreviewReachesTheGraphOnOKAndCancelLeavesIt)
{
    // Cancel restores the document from the undo step: the graph is then found again by its ID.
    const uint64_t nGraphID = m_pGraph->GetID();
    std::vector<std::pair<double, double>> vAfterOK;
    for (const char* pButton : {"mOKButton", "mCancelButton"})
    {
        SCOPED_TRACE(pButton);
        bool bAddAfterDrag = false;
        bool bSplitAfterClick = false;
        bool bShown = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pWindow = ModalWindow();
                ASSERT_NE(pWindow, nullptr);
                bShown = true;
                GtkWidget* pPlace = ModalDriver::FindOutlet(pWindow, MCGCPeakIntegrationDlg::kGraphOutlet);
                ASSERT_NE(pPlace, nullptr);
                m_pArea = FindArea(pPlace);
                ASSERT_NE(m_pArea, nullptr);
                m_pPreview = Preview();
                ASSERT_NE(m_pPreview, nullptr);
                ASSERT_TRUE(GtkTest::RunLoopUntil(
                    [&]
                    {
                        return GtkTest::Activate(GTK_WINDOW(pWindow)) && gtk_widget_get_mapped(m_pArea) &&
                               gtk_widget_get_allocated_width(m_pArea) > 100;
                    }));
                EXPECT_FALSE(Sensitive(pWindow, "mGCPeakIntegrationAddBt"));
                // The preview shows the graph: its place is painted with the axes and the trace.
                gtk_container_check_resize(GTK_CONTAINER(pWindow));
                DialogWindowShot shot(GTK_WINDOW(pWindow));
                ASSERT_TRUE(shot.Painted());
                EXPECT_TRUE(GtkTest::RunLoopUntil(
                    [&]
                    {
                        gtk_container_check_resize(GTK_CONTAINER(pWindow));
                        shot.Paint();
                        return shot.InkedIn(m_pArea, shot.Pixel(1, 1)) > 2000;
                    }));
                // Past the peaks the OK run left: a new one from 12 to 18 would lie off the axis, so the
                // Cancel run drags across the free stretch 8.5 to 9.5 instead.
                const bool bFirst = std::string(pButton) == "mOKButton";
                Drag(bFirst ? 2 : 8.5, bFirst ? 8 : 9.5);
                bAddAfterDrag = Sensitive(pWindow, "mGCPeakIntegrationAddBt");
                Press(pWindow, "mGCPeakIntegrationAddBt");
                // A click on a peak selects it there; Split cuts it at that x.
                Click(bFirst ? 5 : 9);
                bSplitAfterClick = Sensitive(pWindow, "mGCPeakIntegrationSplitBt");
                Press(pWindow, "mGCPeakIntegrationSplitBt");
                Press(pWindow, pButton);
            });
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nGraphID));
        ASSERT_NE(pGraph, nullptr);
        pGraph->DoGCPeakIntegration();
        GMessenger::DeliverAllPendingMessages();
        ASSERT_TRUE(bShown);
        EXPECT_TRUE(bAddAfterDrag);
        EXPECT_TRUE(bSplitAfterClick);
        pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nGraphID));
        ASSERT_NE(pGraph, nullptr);
        const std::vector<std::pair<double, double>> vPeaks = Peaks(pGraph);
        if (!vAfterOK.empty())
        {
            // The document read back from the undo step holds the ends as it wrote them.
            ASSERT_EQ(vPeaks.size(), vAfterOK.size());
            for (std::size_t n = 0; n < vPeaks.size(); ++n)
            {
                EXPECT_NEAR(vPeaks[n].first, vAfterOK[n].first, 1e-6) << n;
                EXPECT_NEAR(vPeaks[n].second, vAfterOK[n].second, 1e-6) << n;
            }
            continue;
        }
        ASSERT_EQ(vPeaks.size(), 2u);
        // The pointer lands on whole pixels: the ends within a small part of a unit.
        const double kfNear = 0.1;
        EXPECT_NEAR(vPeaks[0].first, 2, kfNear);
        EXPECT_NEAR(vPeaks[0].second, 5, kfNear);
        EXPECT_NEAR(vPeaks[1].first, 5, kfNear);
        EXPECT_NEAR(vPeaks[1].second, 8, kfNear);
        EXPECT_EQ(pGraph->GetSubordinateObjects(kStdObjectTypePageHelperGCPeakIntegralSummary).size(), 1u);
        vAfterOK = vPeaks;
    }
}
} // namespace
