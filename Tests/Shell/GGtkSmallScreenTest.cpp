// The program on a small laptop's screen, 1024 x 600 with a panel along its top: every dialog and file
// chooser opens within the work area with its buttons on it, and a click of the pointer on Cancel there
// closes it; a long name's tooltip lies on the screen; a new graph takes its own size; a number too wide
// for its cell still reads as itself.
#include "Base/GTextUtils.h"
#include "GGtkMainWindowTest.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "ScreenPlaces.h"
#include "Support/ModalDriver.h"
#include "Support/StVirtualDisplay.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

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
