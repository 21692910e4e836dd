// The program on a small laptop's screen, 1024 x 600 with a panel along its top: every dialog and file
// chooser opens within the work area with its buttons on it, and a click of the pointer on Cancel there
// closes it; a long name's tooltip lies on the screen; a new graph takes its own size; a number too wide
// for its cell still reads as itself; Replay opens centred unless shown and placed before; the toolbar's
// page selector and the options' pop-ups show their choice whole; the graphs of a new experiment show their
// data in readable plots, and graphs left too little room say so and offer an axis's columns at a click on
// its title.
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Collection/GReplayWindow.h"
#include "GGtkMainWindowTest.h"
#include "GGtkMainWindowUnitsTest.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Pages/GXStTextPen.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/UI/GGtkFilePanel.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/Window/GGtkToolbar.h"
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

namespace
{
// Half a unit in the last digit a number's text shows, in fixed or scientific form.
double HalfLastDigit(const std::string& sText)
{
    const std::size_t nE = std::min(sText.find('E'), sText.size());
    const std::size_t nPoint = sText.find('.');
    const int nPlaces = nPoint < nE ? int(nE - nPoint - 1) : 0;
    const int nExponent = nE < sText.size() ? std::stoi(sText.substr(nE + 1)) : 0;
    return 0.5 * std::pow(10.0, nExponent - nPlaces);
}
} // namespace

// Tiny, huge, signed and whole numbers typed into the table, in a column of its automatic format and one
// of three places, at the default width of a column and narrower: each cell shows a number that fits it and
// is the cell's value in the digits it shows, never zero for a value that is not, and a row of "#" only
// where not even the value's shortest form fits.
TEST_F(GGtkSmallScreenTest, NumbersWiderThanTheirCellsShowAsTheSameValues)
{
    const std::vector<std::string> vTyped = {"0.000000123",  "1200.000", "0.000123",  "123456789",
                                             "-0.000000123", "-0.00123", "123456789", "0",
                                             "-4.49971",     "1199.12"};
    TypeIntoTable(vTyped);
    const std::vector<uint64_t> vIDs = {m_nXID, m_nYID};
    for (std::size_t i = 0; i < vTyped.size(); ++i)
        ASSERT_EQ(Values(vIDs[i % 2])[i / 2], std::stod(vTyped[i])) << vTyped[i];
    auto* pFixed = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_nYID));
    pFixed->m_bAutomaticDecimal = false;
    pFixed->m_bPrecisionIsDecimal = true;
    pFixed->m_nPrecision = 3;
    ASSERT_DOUBLE_EQ(Table()->GetColumnWidth(m_nXID), GUITable::kStdColumnWidth);
    const std::size_t nRows = vTyped.size() / 2;
    for (const double fPixels : {GUITable::kStdColumnWidth * 72, 47.0, 37.0, 27.0})
    {
        SCOPED_TRACE(fPixels);
        for (const uint64_t nID : vIDs)
            Table()->SetColumnWidth(nID, fPixels / 72);
        Table()->Refresh();
        ASSERT_TRUE(TableShows(m_nYID, nRows - 1));
        // What the table draws at its place on the page, one pixel a point as in the window.
        const GRealRect page = Page()->GetXBounds();
        std::unique_ptr<GXDrawingTarget> pTarget = GXDrawingTarget::MakeRecording(
            static_cast<int32_t>(page.Width() * 72), static_cast<int32_t>(page.Height() * 72));
        GXDrawingContext* pContext = pTarget->GetContext();
        Table()->ResizeElementAreas(pContext);
        Table()->XDrawSelf(pContext);
        GFontSpec font = Table()->GetFontSpec(pContext);
        GetAppPrefs()->ResizeFontFromAppPrefs(&font, false);
        const GXStTextPen pen(pContext, &font);
        // The room for a cell's text, in points.
        const double fRoom = fPixels - 2 * GUITable::DataCellPadding();
        const auto width = [&](const cppstring& sText) { return pen.OSGetDrawAtPointExtent(sText).x * 72; };
        for (std::size_t i = 0; i < vTyped.size(); ++i)
        {
            const uint64_t nID = vIDs[i % 2];
            const uint64_t nRow = i / 2;
            const double fValue = Values(nID)[nRow];
            const GRealRect cell = Table()->GetCellBounds(nID, nRow);
            std::string sShown;
            for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
                if (p.m_eKind == EXRecordedKind::kText && !p.m_vPoints.empty() &&
                    p.m_vPoints.front().x >= cell.left * 72 && p.m_vPoints.front().x < cell.right * 72 &&
                    p.m_vPoints.front().y >= cell.top * 72 - 3 &&
                    p.m_vPoints.front().y < cell.bottom * 72 - 3)
                    sShown = GtkTest::Narrow(p.m_sText);
            SCOPED_TRACE(vTyped[i] + " shows " + sShown);
            ASSERT_FALSE(sShown.empty());
            if (sShown.find_first_not_of('#') == std::string::npos)
            {
                // A whole number rounded to zero is no form of a value that is not.
                for (const cppstring& sShortest :
                     {GTextUtils::RealToCPPString(fValue, 0, kFloatStyleScientific),
                      GTextUtils::RealToCPPString(fValue, 0, kFloatStyleFixed)})
                {
                    if (GTextUtils::CPPStringToReal(sShortest) != 0 || fValue == 0)
                    {
                        EXPECT_GT(width(sShortest), fRoom - 1) << GtkTest::Narrow(sShortest) << " fits";
                    }
                }
                continue;
            }
            EXPECT_LE(width(GtkTest::Wide(sShown)), fRoom + 1);
            const double fShown = GTextUtils::CPPStringToReal(GtkTest::Wide(sShown));
            EXPECT_NEAR(fShown, fValue, HalfLastDigit(sShown) * (1 + 1e-9));
            EXPECT_EQ(fShown == 0, fValue == 0);
        }
    }
}

class GGtkSmallScreenReplayTest;

struct SReplayCase
{
    const char* m_pName;
    // What the user does before Analyze > Replay, Replay never shown.
    void (GGtkSmallScreenReplayTest::*m_pBefore)();
};

void PrintTo(const SReplayCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkSmallScreenReplayTest : public GGtkSmallScreenTest, public testing::WithParamInterface<SReplayCase>
{
public:
    void Nothing() {}
    void SaveAndReopen()
    {
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(TempPath(L"Replayed.vavu"));
        ASSERT_TRUE(Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target,
                                                            cppstring(), false, true));
        ASSERT_TRUE(Brain()->m_pDocument->OpenFile(&target, false, cppstring(L"Replayed.vavu"), false));
        GMessenger::DeliverAllPendingMessages();
        ASSERT_NE(Table(), nullptr);
        ASSERT_TRUE(TableShows(Table()->GetColumnIDByIndex(0), 0));
    }
    void Undo() { Perform(GDynamicMenus::ksEditUndo); }
    void AddPageAndGoBack()
    {
        GtkTest::WhenModalRunStarts(
            []
            {
                GtkWidget* pWindow = ModalDriver::ModalWindow();
                ASSERT_NE(pWindow, nullptr);
                gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
            });
        Perform(GDynamicMenus::ksPageAdd);
        ASSERT_EQ(Brain()->m_pDocument->GetNumChildren(), 2u);
        Perform(GDynamicMenus::ksPagePrevious);
        ASSERT_EQ(Brain()->m_pDocument->m_nCurrentPageIndex, 0u);
    }

protected:
    GReplayWindow* Replay() const { return Brain()->GetReplayWindow(); }
    GtkWidget* ReplayWindow() const
    {
        GGtkWindow* pWindow = Replay() != nullptr ? Replay()->WindowController() : nullptr;
        return pWindow != nullptr ? GTK_WIDGET(pWindow->window()) : nullptr;
    }
    // Analyze > Replay, until its window shows.
    testing::AssertionResult OpenReplay()
    {
        Perform(GDynamicMenus::ksAnalyzeReplay);
        GtkWidget* pWindow = ReplayWindow();
        if (pWindow == nullptr)
            return testing::AssertionFailure() << "no replay window";
        if (!GtkTest::RunLoopUntil([&]
                                   { return gtk_widget_get_mapped(pWindow) && FrameOf(pWindow).width > 1; }))
            return testing::AssertionFailure() << "Replay does not show";
        return testing::AssertionSuccess();
    }
    // Where the window shows on the screen, once the toolkit has put it there.
    GdkRectangle Place(GdkRectangle wanted)
    {
        GtkWidget* pWindow = ReplayWindow();
        GdkRectangle frame = FrameOf(pWindow);
        GtkTest::RunLoopUntil(
            [&]
            {
                frame = FrameOf(pWindow);
                return std::abs(frame.x - wanted.x) <= kNear && std::abs(frame.y - wanted.y) <= kNear;
            });
        return frame;
    }
    // The place of a window of that size centred in the work area.
    static GdkRectangle Centred(const GdkRectangle& frame)
    {
        return GdkRectangle{kWorkArea.x + (kWorkArea.nWidth - frame.width) / 2,
                            kWorkArea.y + (kWorkArea.nHeight - frame.height) / 2, frame.width, frame.height};
    }
    // Window decorations, if any, and rounding.
    static constexpr int kNear = 12;
};

// Analyze > Replay with Replay never shown, in the new document, in one saved and opened again (which
// holds the place of Replay's unshown window), after an undo and after a visit to another page: it opens
// centred in the work area, not at the screen's corner over the menus.
TEST_P(GGtkSmallScreenReplayTest, ReplayNeverShownOpensCentred)
{
    ASSERT_NE(Replay(), nullptr);
    ASSERT_FALSE(Replay()->OSIsWindowVisible());
    (this->*GetParam().m_pBefore)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenReplay());
    const GdkRectangle frame = FrameOf(ReplayWindow());
    const GdkRectangle centred = Centred(frame);
    const GdkRectangle shown = Place(centred);
    EXPECT_NEAR(shown.x, centred.x, kNear) << "at (" << shown.x << ", " << shown.y << ")";
    EXPECT_NEAR(shown.y, centred.y, kNear) << "at (" << shown.x << ", " << shown.y << ")";
    EXPECT_TRUE(IsInside("Replay", shown,
                         GdkRectangle{kWorkArea.x, kWorkArea.y, kWorkArea.nWidth, kWorkArea.nHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    SmallScreen, GGtkSmallScreenReplayTest,
    testing::Values(SReplayCase{"NewDocument", &GGtkSmallScreenReplayTest::Nothing},
                    SReplayCase{"SavedAndReopened", &GGtkSmallScreenReplayTest::SaveAndReopen},
                    SReplayCase{"AfterAnUndo", &GGtkSmallScreenReplayTest::Undo},
                    SReplayCase{"AfterAnotherPage", &GGtkSmallScreenReplayTest::AddPageAndGoBack}),
    [](const testing::TestParamInfo<SReplayCase>& info) { return info.param.m_pName; });

// Replay shown, moved and closed keeps its place through a save and an open: only a window never shown
// leaves a document's place for it aside.
TEST_F(GGtkSmallScreenReplayTest, ReplayShownAndMovedKeepsItsPlaceThroughASaveAndAnOpen)
{
    ASSERT_TRUE(OpenReplay());
    const GdkRectangle first = FrameOf(ReplayWindow());
    const GdkRectangle moved{kWorkArea.x + 40, kWorkArea.y + 60, first.width, first.height};
    gtk_window_move(GTK_WINDOW(ReplayWindow()), moved.x, moved.y);
    ASSERT_NEAR(Place(moved).x, moved.x, kNear);
    Perform(GDynamicMenus::ksAnalyzeReplay);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(ReplayWindow()); }));
    SaveAndReopen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(OpenReplay());
    const GdkRectangle shown = Place(moved);
    EXPECT_NEAR(shown.x, moved.x, kNear);
    EXPECT_NEAR(shown.y, moved.y, kNear);
}

// With a second page, the toolbar's page selector on the small screen shows "Page 2" whole: it takes the
// width its titles need, between its least and greatest widths, and the toolbar still lies on the screen.
TEST_F(GGtkSmallScreenTest, TheToolbarsPageSelectorShowsThePagesTitleWhole)
{
    MCWindowController& controller = ShowToolbar();
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kStandardDefault;
            return 1;
        });
    Brain()->m_pDocument->AddNewPage();
    GDialogResponder::SetModalDialogHandler(nullptr);
    ASSERT_EQ(Brain()->m_pDocument->GetNumChildren(), 2u);
    controller.updateToolbar();
    GMessenger::DeliverAllPendingMessages();
    GtkWidget* pItem = m_pWindow->Toolbar()->ItemWidget(L"Page");
    ASSERT_NE(pItem, nullptr);
    GtkWidget* pCombo = GtkTest::Children(gtk_bin_get_child(GTK_BIN(pItem))).at(0);
    ASSERT_TRUE(GTK_IS_COMBO_BOX(pCombo));
    char* pShown = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(pCombo));
    EXPECT_STREQ(pShown, GtkTest::Narrow(Brain()->m_pDocument->GetPageDisplayString(1)).c_str());
    g_free(pShown);
    int nNatural = 0;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            gtk_widget_get_preferred_width(pCombo, nullptr, &nNatural);
            return gtk_widget_get_mapped(pCombo) && gtk_widget_get_allocated_width(pCombo) >= nNatural;
        }))
        << gtk_widget_get_allocated_width(pCombo) << " px for the " << nNatural << " its title needs";
    EXPECT_GE(gtk_widget_get_allocated_width(pCombo), 80);
    EXPECT_LE(gtk_widget_get_allocated_width(pCombo), 115);
    EXPECT_TRUE(IsInside("the toolbar", OnScreen(m_pWindow->Toolbar()->Toolbar()),
                         GdkRectangle{0, 0, kScreenWidth, kScreenHeight}));
}

// Every pop-up of a graph's options dialog on the small screen shows its choice whole where it is no
// longer than the pop-ups shorten (a colour's name beside its swatch), and the dialog lies in the work area.
struct SOptionsCase
{
    const char* m_pName;
    const cppstring* m_pInsert; // the graph inserted on a page of its own, or null for the new experiment's
    const cppstring* m_pOptions;
};

void PrintTo(const SOptionsCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkSmallScreenPopUpsTest : public GGtkSmallScreenTest, public testing::WithParamInterface<SOptionsCase>
{
};

TEST_P(GGtkSmallScreenPopUpsTest, EveryPopUpOfTheOptionsShowsItsChoiceWhole)
{
    const SOptionsCase& c = GetParam();
    if (c.m_pInsert != nullptr)
    {
        ClearNewExperimentsPage();
        Perform(*c.m_pInsert);
    }
    const std::vector<uint64_t> vObjects = Page()->GetChildIDVector();
    ASSERT_FALSE(vObjects.empty());
    Page()->SelectObjectsByID({c.m_pInsert != nullptr ? vObjects.back() : Graph()->GetID()});
    bool bChecked = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bChecked = true;
            GtkWidget* pWindow = ModalDriver::ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pWindow); }));
            std::vector<GtkWidget*> vPopUps;
            std::function<void(GtkWidget*)> collect = [&](GtkWidget* pWidget)
            {
                if (GTK_IS_COMBO_BOX(pWidget))
                    vPopUps.push_back(pWidget);
                else if (GTK_IS_CONTAINER(pWidget))
                    for (GtkWidget* pChild : GtkTest::Children(pWidget))
                        collect(pChild);
            };
            collect(pWindow);
            EXPECT_FALSE(vPopUps.empty());
            for (GtkWidget* pPopUp : vPopUps)
            {
                if (!gtk_widget_get_mapped(pPopUp))
                    continue;
                int nNatural = 0;
                // Within what a pop-up shortens a long name to, its choice shows whole.
                const bool bWhole = GtkTest::RunLoopUntil(
                    [&]
                    {
                        gtk_widget_get_preferred_width(pPopUp, nullptr, &nNatural);
                        return gtk_widget_get_allocated_width(pPopUp) >= nNatural;
                    });
                EXPECT_TRUE(bWhole) << gtk_buildable_get_name(GTK_BUILDABLE(pPopUp)) << ": "
                                    << gtk_widget_get_allocated_width(pPopUp) << " px for " << nNatural;
            }
            EXPECT_TRUE(
                IsInside("the dialog", FrameOf(pWindow),
                         GdkRectangle{kWorkArea.x, kWorkArea.y, kWorkArea.nWidth, kWorkArea.nHeight}));
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    Perform(*c.m_pOptions);
    EXPECT_TRUE(bChecked) << "no dialog";
}

INSTANTIATE_TEST_SUITE_P(
    SmallScreen, GGtkSmallScreenPopUpsTest,
    testing::Values(SOptionsCase{"Histogram", &GDynamicMenus::ksInsertOtherGraphHistogram,
                                 &GDynamicMenus::ksOptionsOtherGraphHistogram},
                    SOptionsCase{"FFT", &GDynamicMenus::ksInsertOtherGraphFFT,
                                 &GDynamicMenus::ksOptionsOtherGraphFFT},
                    SOptionsCase{"Cartesian", nullptr, &GDynamicMenus::ksOptionsGraphCartesian}),
    [](const testing::TestParamInfo<SOptionsCase>& info) { return info.param.m_pName; });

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
