// The program on a small laptop's screen, 1024 x 600 with a panel along its top: every dialog and file
// chooser opens within the work area with its buttons on it, and a click of the pointer on Cancel there
// closes it; a long name's tooltip lies on the screen; a new graph takes its own size; a number too wide
// for its cell still reads as itself; the graphs of a new experiment show their data in readable plots,
// and graphs left too little room say so and offer an axis's columns at a click on its title.
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "GGtkMainWindowTest.h"
#include "GGtkMainWindowUnitsTest.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Pages/GXStTextPen.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "ScreenPlaces.h"
#include "Support/ModalDriver.h"
#include "Support/StVirtualDisplay.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
constexpr StVirtualDisplay::SArea kWorkArea = StVirtualDisplay::kSmallLaptopWorkArea;

using ScreenPlaces::IsInside;
using ScreenPlaces::LongName;
using ScreenPlaces::OnScreen;

// The window's frame on the screen, decorations included.
GdkRectangle FrameOf(GtkWidget* pWindow)
{
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(gtk_widget_get_window(pWindow), &frame);
    return frame;
}

// The program's window on a screen of its own.
class GGtkSmallScreenTest : public GGtkMainWindowSquaresTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Screen().IsOpen()) << Screen().GetError();
        Screen().Enter();
        GGtkMainWindowSquaresTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GiveBrainItsController();
        GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
    }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        GGtkMainWindowSquaresTest::TearDown();
        Screen().Leave();
    }
    static StVirtualDisplay& Screen() { return StVirtualDisplay::SmallLaptop(); }
    void Perform(const cppstring& sCode)
    {
        AppController().performMenuCommand(sCode, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }
};

class GGtkSmallScreenDialogsTest;

struct SDialogCase
{
    const char* m_pName;
    void (GGtkSmallScreenDialogsTest::*m_pOpen)();
    // Once the window shows, what the user does before looking at it.
    void (GGtkSmallScreenDialogsTest::*m_pThen)(GtkWidget* pWindow) = nullptr;
};

void PrintTo(const SDialogCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkSmallScreenDialogsTest : public GGtkSmallScreenTest, public testing::WithParamInterface<SDialogCase>
{
public:
    void Preferences() { Perform(GDynamicMenus::ksFilePreferences); }
    void DataCollection() { Perform(GDynamicMenus::ksExperimentDataCollection); }
    void GraphOptions()
    {
        Page()->SelectObjectsByID({Graph()->GetID()});
        Perform(GDynamicMenus::ksOptionsGraphCartesian);
    }
    void CurveFit()
    {
        Page()->SelectObjectsByID({Graph()->GetID()});
        Perform(GDynamicMenus::ksAnalyzeCurveFit);
    }
    void DataSharing() { Perform(GDynamicMenus::ksFileDataServices); }
    void SaveAs() { Perform(GDynamicMenus::ksFileSaveAs); }
    void ExportAs() { Perform(GDynamicMenus::ksFileExportCSV); }

    // The details under "More information", opened by a click.
    void OpenTheDetails(GtkWidget* pWindow)
    {
        GtkWidget* pDisclosure = ModalDriver::FindOutlet(pWindow, "_infoDisclosure");
        GtkWidget* pDetails = ModalDriver::FindOutlet(pWindow, "_infoBox");
        ASSERT_NE(pDisclosure, nullptr);
        ASSERT_NE(pDetails, nullptr);
        ASSERT_TRUE(GtkTest::ClickOnScreen(pDisclosure));
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            { return gtk_widget_get_mapped(pDetails) && gtk_widget_get_allocated_height(pDetails) > 1; }));
    }

protected:
    // At the modal run: the window and its buttons where the user sees them, then a click on Cancel.
    void CheckTheWindow()
    {
        m_bChecked = true;
        // Should the window not go by the click, it goes all the same, so that the test ends.
        m_pGuard = GRunLoop::Main().ScheduleTimer(10.0, ERunLoopMode::kCommon, false,
                                                  [](GRunLoopTimer&)
                                                  {
                                                      ADD_FAILURE() << "the click on Cancel did not close it";
                                                      CancelTheModalWindow();
                                                  });
        GtkWidget* pWindow = ModalDriver::ModalWindow();
        ASSERT_NE(pWindow, nullptr);
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&] { return gtk_widget_get_mapped(pWindow) && gtk_widget_get_allocated_width(pWindow) > 1; }));
        if (GetParam().m_pThen != nullptr)
            (this->*GetParam().m_pThen)(pWindow);
        const GdkRectangle area = ScreenPlaces::WorkArea(pWindow);
        EXPECT_EQ(area.y, kWorkArea.y);
        EXPECT_EQ(area.height, kWorkArea.nHeight);
        GtkWidget* pOK = nullptr;
        GtkWidget* pCancel = nullptr;
        if (GTK_IS_FILE_CHOOSER_DIALOG(pWindow))
        {
            pOK = gtk_dialog_get_widget_for_response(GTK_DIALOG(pWindow), GTK_RESPONSE_ACCEPT);
            pCancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(pWindow), GTK_RESPONSE_CANCEL);
        }
        else
        {
            pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
            pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton");
        }
        ASSERT_NE(pOK, nullptr);
        ASSERT_NE(pCancel, nullptr);
        // The window and its buttons as they stand once the window has taken its place.
        const auto lookAt = [&]
        {
            testing::AssertionResult result = IsInside("the window", FrameOf(pWindow), area);
            for (GtkWidget* pButton : {pOK, pCancel})
                if (result)
                    result =
                        gtk_widget_get_mapped(pButton)
                            ? IsInside(gtk_button_get_label(GTK_BUTTON(pButton)), OnScreen(pButton), area)
                            : testing::AssertionFailure()
                                  << gtk_button_get_label(GTK_BUTTON(pButton)) << " is not shown";
            return result;
        };
        GtkTest::RunLoopUntil([&] { return bool(lookAt()); }, std::chrono::seconds(3));
        EXPECT_TRUE(lookAt());
        EXPECT_TRUE(GtkTest::ClickOnScreen(pCancel));
    }
    static void CancelTheModalWindow()
    {
        GtkWidget* pWindow = ModalDriver::ModalWindow();
        if (pWindow != nullptr && GTK_IS_DIALOG(pWindow))
            gtk_dialog_response(GTK_DIALOG(pWindow), GTK_RESPONSE_CANCEL);
        else if (GtkWidget* pCancel =
                     pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, "mCancelButton") : nullptr)
            gtk_button_clicked(GTK_BUTTON(pCancel));
    }

    bool m_bChecked = false;
    std::shared_ptr<GRunLoopTimer> m_pGuard;
};
} // namespace

TEST_P(GGtkSmallScreenDialogsTest, TheWindowLiesInTheWorkAreaAndACancelClickThereClosesIt)
{
    const auto pAlive = GtkTest::WhenModalRunStartsWhileAlive([this] { CheckTheWindow(); });
    (this->*GetParam().m_pOpen)();
    GMessenger::DeliverAllPendingMessages();
    if (m_pGuard)
        m_pGuard->Invalidate();
    EXPECT_TRUE(m_bChecked) << "no dialog";
    EXPECT_FALSE(AppController().isInADialog());
    EXPECT_EQ(ModalDriver::ModalWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SmallScreen, GGtkSmallScreenDialogsTest,
    testing::Values(SDialogCase{"Preferences", &GGtkSmallScreenDialogsTest::Preferences},
                    SDialogCase{"DataCollection", &GGtkSmallScreenDialogsTest::DataCollection},
                    SDialogCase{"GraphOptions", &GGtkSmallScreenDialogsTest::GraphOptions},
                    SDialogCase{"CurveFit", &GGtkSmallScreenDialogsTest::CurveFit},
                    SDialogCase{"DataSharingDetails", &GGtkSmallScreenDialogsTest::DataSharing,
                                &GGtkSmallScreenDialogsTest::OpenTheDetails},
                    SDialogCase{"SaveAsChooser", &GGtkSmallScreenDialogsTest::SaveAs},
                    SDialogCase{"ExportAsChooser", &GGtkSmallScreenDialogsTest::ExportAs}),
    [](const testing::TestParamInfo<SDialogCase>& info) { return info.param.m_pName; });

namespace
{
// The texts of a tooltip window's labels, and the window itself; null while no tooltip shows.
GtkWidget* ShownTooltip(std::string* pText)
{
    GtkWidget* pFound = nullptr;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr; p = p->next)
        if (std::string(G_OBJECT_TYPE_NAME(p->data)) == "GtkTooltipWindow" &&
            gtk_widget_get_mapped(GTK_WIDGET(p->data)))
            pFound = GTK_WIDGET(p->data);
    g_list_free(pWindows);
    if (pFound == nullptr)
        return nullptr;
    pText->clear();
    std::function<void(GtkWidget*)> read = [&](GtkWidget* pWidget)
    {
        if (GTK_IS_LABEL(pWidget) && gtk_widget_get_visible(pWidget))
            *pText += gtk_label_get_text(GTK_LABEL(pWidget));
        if (GTK_IS_CONTAINER(pWidget))
            for (GtkWidget* pChild : GtkTest::Children(pWidget))
                read(pChild);
    };
    read(pFound);
    return pFound;
}

// Where the list shows a text beginning so, every row expanded: the row's path (which the caller frees) and
// the column; null when no cell shows it.
GtkTreePath* RowShowing(GtkTreeView* pList, const std::string& sBeginning, GtkTreeViewColumn** ppColumn)
{
    gtk_tree_view_expand_all(pList);
    GtkTreeModel* pModel = gtk_tree_view_get_model(pList);
    struct SLook
    {
        GtkTreeView* m_pList;
        const std::string* m_pBeginning;
        GtkTreePath* m_pFound;
        GtkTreeViewColumn* m_pColumn;
    } look{pList, &sBeginning, nullptr, nullptr};
    if (pModel == nullptr)
        return nullptr;
    gtk_tree_model_foreach(
        pModel,
        +[](GtkTreeModel* pRows, GtkTreePath* pPath, GtkTreeIter* pRow, gpointer pData) -> gboolean
        {
            auto* pLook = static_cast<SLook*>(pData);
            GList* pColumns = gtk_tree_view_get_columns(pLook->m_pList);
            for (GList* c = pColumns; c != nullptr && pLook->m_pFound == nullptr; c = c->next)
            {
                auto* pColumn = GTK_TREE_VIEW_COLUMN(c->data);
                gtk_tree_view_column_cell_set_cell_data(pColumn, pRows, pRow, FALSE, FALSE);
                GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
                for (GList* p = pCells; p != nullptr && pLook->m_pFound == nullptr; p = p->next)
                    if (GTK_IS_CELL_RENDERER_TEXT(p->data))
                    {
                        gchar* pText = nullptr;
                        g_object_get(p->data, "text", &pText, nullptr);
                        if (pText != nullptr &&
                            std::string(pText).find(*pLook->m_pBeginning) != std::string::npos)
                        {
                            pLook->m_pFound = gtk_tree_path_copy(pPath);
                            pLook->m_pColumn = pColumn;
                        }
                        g_free(pText);
                    }
                g_list_free(pCells);
            }
            g_list_free(pColumns);
            return pLook->m_pFound != nullptr;
        },
        &look);
    *ppColumn = look.m_pColumn;
    return look.m_pFound;
}
} // namespace

// A column named by 300 characters without a blank, in the list of the graph's columns: the pointer
// resting on its row shows the whole name in a tooltip that lies on the screen.
TEST_F(GGtkSmallScreenTest, TheTooltipOfALongNameInTheGraphsColumnListLiesOnTheScreenWithTheWholeName)
{
    const std::string sName = LongName();
    dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_nYID))->SetName(GtkTest::Wide(sName), true);
    GMessenger::DeliverAllPendingMessages();
    bool bChecked = false;
    // The tooltip as the user sees it, the dialog then cancelled whatever was found.
    const auto look = [&](GtkWidget* pWindow)
    {
        auto* pList = GTK_TREE_VIEW(ModalDriver::FindOutlet(pWindow, "mAxisOptionsYAxisColumnsOutlineView"));
        auto* pTabs = GTK_NOTEBOOK(ModalDriver::FindOutlet(pWindow, "tabView"));
        ASSERT_TRUE(pList != nullptr && pTabs != nullptr);
        for (int n = 0; n < gtk_notebook_get_n_pages(pTabs); ++n)
            if (gtk_widget_is_ancestor(GTK_WIDGET(pList), gtk_notebook_get_nth_page(pTabs, n)))
                gtk_notebook_set_current_page(pTabs, n);
        GtkTreeViewColumn* pColumn = nullptr;
        GtkTreePath* pRow = RowShowing(pList, sName.substr(0, 40), &pColumn);
        ASSERT_NE(pRow, nullptr) << "the name is not listed";
        GdkRectangle cell{0, 0, 0, 0};
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                gtk_tree_view_get_cell_area(pList, pRow, pColumn, &cell);
                return gtk_widget_get_mapped(GTK_WIDGET(pList)) && cell.height > 0;
            }));
        gtk_tree_path_free(pRow);
        int x = 0;
        int y = 0;
        gtk_tree_view_convert_bin_window_to_widget_coords(pList, cell.x + std::min(cell.width / 2, 40),
                                                          cell.y + cell.height / 2, &x, &y);
        ASSERT_TRUE(GtkTest::MovePointerOnScreen(GTK_WIDGET(pList), x, y));
        std::string sShown;
        GtkWidget* pTooltip = nullptr;
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return (pTooltip = ShownTooltip(&sShown)) != nullptr; }));
        EXPECT_TRUE(
            IsInside("the tooltip", FrameOf(pTooltip), GdkRectangle{0, 0, kScreenWidth, kScreenHeight}));
        EXPECT_EQ(sShown, sName);
    };
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bChecked = true;
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            look(pWindow);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    Page()->SelectObjectsByID({Graph()->GetID()});
    Perform(GDynamicMenus::ksOptionsGraphCartesian);
    EXPECT_TRUE(bChecked) << "no dialog";
}

// On a blank page each new graph, of every kind, takes a graph's own default size, stepped down and to the
// right from the one before.
TEST_F(GGtkSmallScreenTest, AGraphInsertedOnABlankPageTakesItsOwnDefaultSize)
{
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Check("mAddPageBlank", true), ModalDriver::Press("mOKButton")}, &seen);
    Perform(GDynamicMenus::ksPageAdd);
    ASSERT_TRUE(seen.m_bWindowShown);
    ASSERT_TRUE(Page()->GetChildIDVector().empty());
    const struct
    {
        const cppstring* m_pInsert;
        EStdObjectType m_eType;
    } kGraphs[] = {{&GDynamicMenus::ksInsertGraphCartesian, kStdObjectTypePageGraphCartesian},
                   {&GDynamicMenus::ksInsertOtherGraphFFT, kStdObjectTypePageGraphFFT},
                   {&GDynamicMenus::ksInsertOtherGraphHistogram, kStdObjectTypePageGraphHistogram}};
    double fLastLeft = 0;
    for (const auto& graph : kGraphs)
    {
        Perform(*graph.m_pInsert);
        Shoot();
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(graph.m_eType);
        ASSERT_EQ(vIDs.size(), 1u) << GtkTest::Narrow(*graph.m_pInsert);
        auto* pGraph = dynamic_cast<GUIGraph*>(GStdObject::GetStdObjectPtr(vIDs.front()));
        ASSERT_NE(pGraph, nullptr);
        const GRealRect bounds = pGraph->GetXBounds();
        EXPECT_DOUBLE_EQ(bounds.Width(), 6.0) << GtkTest::Narrow(*graph.m_pInsert);
        EXPECT_DOUBLE_EQ(bounds.Height(), 4.0) << GtkTest::Narrow(*graph.m_pInsert);
        EXPECT_GT(bounds.left, fLastLeft);
        fLastLeft = bounds.left;
    }
}

// A signed reading and a long run's time typed into the table's cells of their default width: the table
// shows each rounded in its last place shown, not cut into another number.
TEST_F(GGtkSmallScreenTest, NumbersWiderThanTheirCellsShowAsTheSameValues)
{
    TypeIntoTable({"-4.49971", "1200.000"});
    ASSERT_EQ(Values(m_nXID).front(), -4.49971);
    ASSERT_EQ(Values(m_nYID).front(), 1200.0);
    for (auto [nID, nPlaces] : {std::pair{m_nXID, 5}, std::pair{m_nYID, 3}})
    {
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        pColumn->m_bAutomaticDecimal = false;
        pColumn->m_bPrecisionIsDecimal = true;
        pColumn->m_nPrecision = nPlaces;
        ASSERT_DOUBLE_EQ(Table()->GetColumnWidth(nID), GUITable::kStdColumnWidth);
    }
    Table()->Refresh();
    ASSERT_TRUE(TableShows(m_nXID, 0));
    // What the table draws at its place on the page, one pixel a point as in the window.
    const GRealRect page = Page()->GetXBounds();
    std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(
        static_cast<int32_t>(page.Width() * 72), static_cast<int32_t>(page.Height() * 72));
    Table()->ResizeElementAreas(pTarget->GetContext());
    Table()->XDrawSelf(pTarget->GetContext());
    for (const uint64_t nID : {m_nXID, m_nYID})
    {
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        const std::string sWhole = GtkTest::Narrow(pColumn->GetCellAsText(0));
        const GRealRect cell = Table()->GetCellBounds(nID, 0);
        // The page's points, where the page draws.
        const SRealPoint topLeft{cell.left * 72, cell.top * 72};
        const SRealPoint bottomRight{cell.right * 72, cell.bottom * 72};
        std::string sShown;
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
            if (p.m_eKind == EXRecordedKind::kText && !p.m_vPoints.empty() &&
                p.m_vPoints.front().x >= topLeft.x && p.m_vPoints.front().x < bottomRight.x &&
                p.m_vPoints.front().y >= topLeft.y - 3 && p.m_vPoints.front().y < bottomRight.y - 3)
                sShown = GtkTest::Narrow(p.m_sText);
        const std::size_t nPoint = sShown.find('.');
        const std::size_t nPlaces = nPoint == std::string::npos ? 0 : sShown.size() - nPoint - 1;
        EXPECT_NE(sShown, sWhole) << "a text wider than its cell";
        EXPECT_NEAR(GTextUtils::CPPStringToReal(GtkTest::Wide(sShown)), Values(nID).front(),
                    0.5 * std::pow(10.0, -double(nPlaces)) + 1e-9)
            << sShown << " for " << sWhole;
    }
}

namespace
{
struct SGraphsCase
{
    const char* m_pName;
    bool m_bLargeText;
    bool m_bArrangedAgain; // the page arranged by Page > Auto Arrange once the text is at its size
};

void PrintTo(const SGraphsCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// What a graph draws, in the page's points: its texts by what they are.
struct SDrawnGraph
{
    struct SLabel
    {
        std::string m_sText;
        GRealRect m_Rect;
    };
    std::vector<SLabel> m_vLeftTicks;
    std::vector<SLabel> m_vBaseTicks;
    std::vector<std::string> m_vTitles;
    bool m_bNote = false;
};

// The new experiment of a voltage, a temperature and a motion unit: five graphs at the page's right, the
// acceleration's the last.
class GGtkSmallScreenGraphsTest : public GGtkMainWindowUnitsTest,
                                  public testing::WithParamInterface<SGraphsCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Screen().IsOpen()) << Screen().GetError();
        Screen().Enter();
        SetUpWithUnits("temperature,interface,motion");
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return Graphs().size() == 5 && !Page()->m_bArrangePending;
            },
            std::chrono::seconds(60)));
    }
    void TearDown() override
    {
        GGtkMainWindowUnitsTest::TearDown();
        Screen().Leave();
    }
    static StVirtualDisplay& Screen() { return StVirtualDisplay::SmallLaptop(); }
    std::vector<GUIGraph2D*> Graphs() const
    {
        std::vector<GUIGraph2D*> vGraphs;
        for (uint64_t nID : Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian))
            vGraphs.push_back(dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)));
        return vGraphs;
    }
    // File > Preferences: the Large text box, focused, switched by the space bar, then a click on OK.
    void SwitchLargeTextOn()
    {
        bool bSeen = false;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                GtkWidget* pWindow = ModalDriver::ModalWindow();
                ASSERT_NE(pWindow, nullptr);
                GtkWidget* pBox = ModalDriver::FindOutlet(pWindow, "mPrefsLargeText");
                GtkWidget* pOK = ModalDriver::FindOutlet(pWindow, "mOKButton");
                ASSERT_TRUE(pBox != nullptr && pOK != nullptr);
                ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pOK); }));
                bSeen = true;
                gtk_widget_grab_focus(pBox);
                GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_space);
                EXPECT_TRUE(GtkTest::RunLoopUntil(
                    [&] { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pBox)) != FALSE; }));
                EXPECT_TRUE(GtkTest::ClickOnScreen(pOK));
            });
        ASSERT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_FILE", Text(L"IDSX_MENU_FILE_PREFERENCES")));
        GMessenger::DeliverAllPendingMessages();
        ASSERT_TRUE(bSeen) << "no Preferences";
        ASSERT_TRUE(Brain()->m_pPreferences->m_bLargeText);
        GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return !Page()->m_bArrangePending;
            });
    }
    // The graph as the page lays it out and draws it, one pixel a point.
    static SDrawnGraph Draw(GUIGraph2D* pGraph)
    {
        SDrawnGraph drawn;
        const GRealRect page = GetAppBrain()->GetCurrentPage()->GetXBounds();
        std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(
            static_cast<int32_t>(page.Width() * 72), static_cast<int32_t>(page.Height() * 72));
        GXDrawingContext* pContext = pTarget->GetContext();
        pGraph->ResizeElementAreas(pContext);
        pGraph->XDrawSelf(pContext);
        const GRealRect D = pGraph->GetXDataBounds();
        GFontSpec font = pGraph->GetFontSpec(pContext);
        GetAppPrefs()->ResizeFontFromAppPrefs(&font, false);
        GXStTextPen pen(pContext, &font);
        const std::vector<cppstring> vLeft = pGraph->m_LeftAxis.XGetVisibleTickStrings();
        const std::vector<cppstring> vBase = pGraph->m_BaseAxis.XGetVisibleTickStrings();
        const auto isIn = [](const std::vector<cppstring>& v, const cppstring& s)
        { return std::find(v.begin(), v.end(), s) != v.end(); };
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind != EXRecordedKind::kText || p.m_vPoints.empty())
                continue;
            const SRealPoint at = p.m_vPoints.front();
            const SRealPoint extent = pen.OSGetDrawAtPointExtent(p.m_sText);
            const SDrawnGraph::SLabel label{
                GtkTest::Narrow(p.m_sText),
                GRealRect(at.x, at.y, at.x + extent.x * 72, at.y + extent.y * 72)};
            if (p.m_sText == QBXResourceStrings::StringValueForKey(L"IDSX_GRAPH_TOO_SMALL_FOR_DATA"))
                drawn.m_bNote = true;
            else if (at.x < D.left * 72 && isIn(vLeft, p.m_sText))
                drawn.m_vLeftTicks.push_back(label);
            else if (at.y >= D.bottom * 72 && isIn(vBase, p.m_sText))
                drawn.m_vBaseTicks.push_back(label);
            else
                drawn.m_vTitles.push_back(label.m_sText);
        }
        return drawn;
    }
    // No two labels share a point.
    static testing::AssertionResult Apart(const std::vector<SDrawnGraph::SLabel>& vLabels)
    {
        for (std::size_t i = 0; i < vLabels.size(); ++i)
            for (std::size_t j = i + 1; j < vLabels.size(); ++j)
            {
                const GRealRect& a = vLabels[i].m_Rect;
                const GRealRect& b = vLabels[j].m_Rect;
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    return testing::AssertionFailure()
                           << "\"" << vLabels[i].m_sText << "\" and \"" << vLabels[j].m_sText << "\" overlap";
            }
        return testing::AssertionSuccess();
    }
    // An axis title shows a column's name with its units, its short name with its units, its name, or a
    // start of one of them with an ellipsis after it.
    static testing::AssertionResult WholeOrShortened(const std::string& sTitle, GUIGraph2D* pGraph)
    {
        if (sTitle.size() > 3 && sTitle.compare(sTitle.size() - 3, 3, "\u2026") == 0)
            return testing::AssertionSuccess();
        std::vector<unsigned long> vIDs(1, pGraph->GetBaseColumnID());
        for (uint64_t nID : pGraph->GetLeftYAxisTraceColumnIDs(false))
            vIDs.push_back(static_cast<unsigned long>(nID));
        for (unsigned long nID : vIDs)
            if (auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)))
                for (const cppstring& sForm :
                     {pColumn->GetNameWithUnits(), pColumn->GetShortNameWithUnits(), pColumn->GetName()})
                    if (GtkTest::Narrow(sForm) == sTitle)
                        return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the axis title \"" << sTitle << "\" is cut";
    }
};
} // namespace

// The graphs as the user sees them with the text at its size, as the new experiment laid them out or as
// Page > Auto Arrange lays them out again: each shows its data in a plot at least 60 pixels high with two or
// more tick labels on its vertical axis, no two tick labels of an axis drawn over each other, and axis titles
// whole or shortened with an ellipsis.
TEST_P(GGtkSmallScreenGraphsTest, EveryGraphShowsItsDataInAReadablePlotWithItsLabelsApart)
{
    if (GetParam().m_bLargeText)
    {
        ASSERT_NO_FATAL_FAILURE(SwitchLargeTextOn());
    }
    if (GetParam().m_bArrangedAgain)
    {
        AppController().performMenuCommand(GDynamicMenus::ksPageAutoArrange, nullptr);
        GMessenger::DeliverAllPendingMessages();
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return !Page()->m_bArrangePending;
            }));
    }
    const std::vector<GUIGraph2D*> vGraphs = Graphs();
    ASSERT_EQ(vGraphs.size(), 5u);
    for (GUIGraph2D* pGraph : vGraphs)
    {
        const SDrawnGraph drawn = Draw(pGraph);
        SCOPED_TRACE(drawn.m_vTitles.empty() ? std::string("untitled") : drawn.m_vTitles.back());
        EXPECT_FALSE(drawn.m_bNote);
        // The plot on the screen, in the window's pixels.
        const GRealRect plot = pGraph->GetXDataBounds();
        const double fPixels = ElementToWidget(pGraph, SRealPoint{plot.left, plot.bottom}).y -
                               ElementToWidget(pGraph, SRealPoint{plot.left, plot.top}).y;
        EXPECT_GE(fPixels, 60.0);
        EXPECT_GE(drawn.m_vLeftTicks.size(), 2u);
        EXPECT_FALSE(drawn.m_vBaseTicks.empty());
        EXPECT_TRUE(Apart(drawn.m_vLeftTicks));
        EXPECT_TRUE(Apart(drawn.m_vBaseTicks));
        EXPECT_EQ(drawn.m_vTitles.size(), 2u);
        for (const std::string& sTitle : drawn.m_vTitles)
            EXPECT_TRUE(WholeOrShortened(sTitle, pGraph));
    }
}

INSTANTIATE_TEST_SUITE_P(SmallScreen, GGtkSmallScreenGraphsTest,
                         testing::Values(SGraphsCase{"NormalText", false, false},
                                         SGraphsCase{"LargeText", true, false},
                                         SGraphsCase{"LargeTextArrangedAgain", true, true}),
                         [](const testing::TestParamInfo<SGraphsCase>& info) { return info.param.m_pName; });

namespace
{
// The texts of a menu's items, in order.
std::vector<std::string> ItemTitles(GtkMenu* pMenu)
{
    std::vector<std::string> vTitles;
    for (GtkWidget* pItem : GtkTest::Children(GTK_WIDGET(pMenu)))
        if (GTK_IS_MENU_ITEM(pItem))
            vTitles.emplace_back(gtk_menu_item_get_label(GTK_MENU_ITEM(pItem)));
    return vTitles;
}

// The same graphs moved by hand into one column of the page's height, each too low to show its data.
class GGtkSmallScreenStackedGraphsTest : public GGtkSmallScreenGraphsTest
{
};
} // namespace

// Each stacked graph says it is too small to show its data. A click of the pointer on each one's vertical
// axis title, drawn first with normal text and then with Large text, shows the menu of the axis's columns
// that its hint promises, and opens no editor of an end the graph does not show; the pointer resting on the
// acceleration's title, shown short, shows its whole title.
TEST_P(GGtkSmallScreenStackedGraphsTest, AClickOnTheAxisTitleOfAGraphTooLowToShowItsDataOffersTheAxissColumns)
{
    const std::vector<GUIGraph2D*> vGraphs = Graphs();
    ASSERT_EQ(vGraphs.size(), 5u);
    GRealRect column = vGraphs.front()->GetXBounds();
    for (GUIGraph2D* pGraph : vGraphs)
        column = column.Union(pGraph->GetXBounds());
    const GRealRect page = Page()->GetXBounds();
    column = GRealRect(column.left - 0.02, page.top, column.right + 0.02, page.bottom);
    const auto stack = [&]
    {
        for (std::size_t i = 0; i < vGraphs.size(); ++i)
            vGraphs[i]->Reposition(GPage::HRegionPackStackOnly(vGraphs.size(), i, column), true);
        Shoot();
    };
    stack();
    if (GetParam().m_bLargeText)
    {
        ASSERT_NO_FATAL_FAILURE(SwitchLargeTextOn());
        stack();
    }
    for (std::size_t i = 0; i < vGraphs.size(); ++i)
    {
        SCOPED_TRACE("graph " + std::to_string(i + 1));
        auto* pGraph = dynamic_cast<GUIGraphCartesian*>(vGraphs[i]);
        ASSERT_NE(pGraph, nullptr);
        EXPECT_TRUE(Draw(pGraph).m_bNote);
        // On the middle of the title's text, or just below the graph's title row, which the title's area
        // reaches up beside.
        const GRealRect title = pGraph->GetAreaRect(kGXE_Graph2DYAxisTitle);
        const SRealPoint on{title.Center().x,
                            std::max(title.Center().y, pGraph->GetAreaRect(kGXE_Graph2DTitle).bottom + 0.05)};
        ASSERT_EQ(pGraph->XGetHighestElementAreaKeyAtPoint(on), kGXE_Graph2DYAxisTitle);
        const SRealPoint at = ElementToWidget(pGraph, on);
        ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
        if (i + 1 == vGraphs.size())
        {
            ASSERT_TRUE(GtkTest::MovePointerOnScreen(Widget()->GetArea(), int(at.x), int(at.y)));
            std::string sShown;
            ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return ShownTooltip(&sShown) != nullptr; }));
            EXPECT_EQ(sShown.substr(0, sShown.find('\n')), "Acceleration (m/s\u00b2)");
        }
        ASSERT_TRUE(GtkTest::ClickOnScreen(Widget()->GetArea(), int(at.x), int(at.y)));
        GtkMenu* pMenu = nullptr;
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                pMenu = GGtkPopupMenu::Current();
                return pMenu != nullptr && gtk_widget_get_mapped(GTK_WIDGET(pMenu));
            }));
        for (GAxis* pAxis : {&pGraph->m_BaseAxis, &pGraph->m_LeftAxis, &pGraph->m_RightAxis})
            EXPECT_FALSE(pAxis->m_Editor.IsEditing()) << "an editor of an end";
        EXPECT_FALSE(pGraph->m_bEditActive);
        if (pMenu == nullptr)
            continue;
        std::vector<std::string> vColumns;
        for (const cppstring& sName : pGraph->GetPopupColumnNames(kAxisY))
            vColumns.push_back(GtkTest::Narrow(sName));
        EXPECT_EQ(ItemTitles(pMenu), vColumns);
        gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
        EXPECT_TRUE(GtkTest::RunLoopUntil([] { return GGtkPopupMenu::Current() == nullptr; }));
    }
}

INSTANTIATE_TEST_SUITE_P(SmallScreen, GGtkSmallScreenStackedGraphsTest,
                         testing::Values(SGraphsCase{"NormalText", false, false},
                                         SGraphsCase{"LargeText", true, false}),
                         [](const testing::TestParamInfo<SGraphsCase>& info) { return info.param.m_pName; });
