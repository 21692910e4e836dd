#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GGtkMainWindowTest.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using IDs = std::vector<uint64_t>;

// What the outline shows the user: the open data sets, the chosen rows and where it is scrolled to.
struct SOutlineState
{
    IDs m_vExpanded;
    IDs m_vSelected;
    SDevicePoint m_Scroll;
    bool operator==(const SOutlineState& other) const
    {
        return m_vExpanded == other.m_vExpanded && m_vSelected == other.m_vSelected &&
               m_Scroll == other.m_Scroll;
    }
};

std::ostream& operator<<(std::ostream& out, const SOutlineState& state)
{
    auto list = [&out](const char* pName, const IDs& vIDs)
    {
        out << pName << " {";
        for (uint64_t nID : vIDs)
            out << ' ' << nID;
        out << " } ";
    };
    list("expanded", state.m_vExpanded);
    list("selected", state.m_vSelected);
    return out << "scrolled to " << state.m_Scroll.x << ", " << state.m_Scroll.y;
}

// The program's window with its data browser shown over a latest data set and two others of twelve columns
// each, more rows than the browser shows at once.
class GGtkDataBrowserWindowTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
        m_pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
        ASSERT_NE(m_pLatest, nullptr);
        m_pPendulum = pWorld->AddNewDataSet(L"Pendulum");
        m_pCart = pWorld->AddNewDataSet(L"Cart");
        for (int i = 1; i <= 12; ++i)
        {
            const cppstring sName = L"Trial " + std::to_wstring(i);
            GColumn* pSensor = m_pLatest->AddNewColumn(sName);
            pSensor->m_bUserCreated = false;
            pSensor->AddValueCell(i);
            m_pPendulum->AddNewColumn(sName);
            m_pCart->AddNewColumn(sName);
        }
        AppController().performMenuCommand(GDynamicMenus::ksDataBrowser, nullptr);
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(Outline())); }));
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return RowArea(m_pCart->GetID()).height > 0; }));
        m_nRowHeight = RowArea(m_pCart->GetID()).height;
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return LaidOut(); }));
    }

    MCDataBrowserWindowController& Browser() const
    {
        return *AppController().mainWindowController()->dataBrowserWinController();
    }
    MCDataBrowserSource& Source() const { return *Browser().outlineViewSource(); }
    GtkTreeView* Outline() const { return Source().outlineView(); }
    GtkWindow* BrowserWindow() const { return Browser().window()->window(); }

    // The row of the object, or null; to be freed.
    GtkTreePath* PathOf(uint64_t nID) const
    {
        GtkTreeModel* pModel = gtk_tree_view_get_model(Outline());
        auto shows = [&](GtkTreeIter* pRow) -> GtkTreePath*
        {
            GtkTreePath* pPath = gtk_tree_model_get_path(pModel, pRow);
            const MCDataBrowserItem* pItem = Source().itemAtPath(pPath);
            if (pItem != nullptr && pItem->dataWorldID() == nID)
                return pPath;
            gtk_tree_path_free(pPath);
            return nullptr;
        };
        GtkTreeIter set;
        for (bool bSet = gtk_tree_model_get_iter_first(pModel, &set); bSet;
             bSet = gtk_tree_model_iter_next(pModel, &set))
        {
            if (GtkTreePath* pPath = shows(&set))
                return pPath;
            GtkTreeIter column;
            for (bool bColumn = gtk_tree_model_iter_children(pModel, &column, &set); bColumn;
                 bColumn = gtk_tree_model_iter_next(pModel, &column))
            {
                if (GtkTreePath* pPath = shows(&column))
                    return pPath;
            }
        }
        return nullptr;
    }
    // The row's area on the rows' window; empty when the outline has no such row.
    GdkRectangle RowArea(uint64_t nID, bool bCell = false) const
    {
        GdkRectangle area{0, 0, 0, 0};
        if (GtkTreePath* pPath = PathOf(nID))
        {
            GtkTreeViewColumn* pName = gtk_tree_view_get_column(Outline(), 0);
            if (bCell)
                gtk_tree_view_get_cell_area(Outline(), pPath, pName, &area);
            else
                gtk_tree_view_get_background_area(Outline(), pPath, pName, &area);
            gtk_tree_path_free(pPath);
        }
        return area;
    }
    // A button, motion or scroll event at a point of the rows' window, as GDK hands it on from the pointer:
    // to GTK, or while a drag is under way, into GDK's queue, where the drag takes it.
    void SendToRows(GdkEventType eType, double x, double y, guint nButton = 1, guint nState = 0)
    {
        // Event times go on from one test to the next, as the server's do.
        m_nTime = std::max(m_nTime + 100, static_cast<guint32>(g_get_monotonic_time() / 1000));
        GdkEvent* pEvent =
            GtkTest::NewPointerEvent(gtk_tree_view_get_bin_window(Outline()), eType, x, y,
                                     eType == GDK_SCROLL ? guint{GDK_SCROLL_DOWN} : nButton, nState, m_nTime);
        if (m_bDragging)
        {
            gdk_event_put(pEvent);
            // GDK hands on moves at the next frame, as it does those from the X server.
            gdk_frame_clock_request_phase(
                gdk_window_get_frame_clock(gtk_widget_get_window(GTK_WIDGET(BrowserWindow()))),
                GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
        }
        else
            gtk_main_do_event(pEvent);
        gdk_event_free(pEvent);
    }
    // The pointer comes over the point first, as the row's triangle lights up only under it.
    void Click(double x, double y, guint nState = 0)
    {
        SendToRows(GDK_MOTION_NOTIFY, x, y, 0, nState);
        SendToRows(GDK_BUTTON_PRESS, x, y, 1, nState);
        SendToRows(GDK_BUTTON_RELEASE, x, y, 1, nState | GDK_BUTTON1_MASK);
    }
    // A click on the row's name, or on its disclosure triangle.
    void ClickRow(uint64_t nID, guint nState = 0)
    {
        const GdkRectangle cell = RowArea(nID, true);
        ASSERT_GT(cell.height, 0) << "no row " << nID;
        Click(cell.x + 20, cell.y + cell.height / 2, nState);
    }
    void ClickTriangle(uint64_t nID)
    {
        const GdkRectangle row = RowArea(nID);
        const GdkRectangle cell = RowArea(nID, true);
        ASSERT_GT(cell.x, row.x) << "no triangle on row " << nID;
        Click((row.x + cell.x) / 2, row.y + row.height / 2);
    }

    GtkAdjustment* Across() const { return gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(Outline())); }
    GtkAdjustment* Down() const { return gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(Outline())); }
    SOutlineState Shown() const
    {
        return SOutlineState{Source().expandedItemIDs(), Source().selectedItemIDs(),
                             SDevicePoint{static_cast<int32_t>(gtk_adjustment_get_value(Across())),
                                          static_cast<int32_t>(gtk_adjustment_get_value(Down()))}};
    }
    // Every row shown is measured: each lies one row's height below the one before it, and the rows reach
    // as far as their number at that height.
    bool LaidOut() const
    {
        GtkTreeModel* pModel = gtk_tree_view_get_model(Outline());
        const int nTop = static_cast<int>(gtk_adjustment_get_value(Down()));
        int nRows = 0;
        bool bInPlace = true;
        auto next = [&](GtkTreeIter* pRow)
        {
            GtkTreePath* pPath = gtk_tree_model_get_path(pModel, pRow);
            GdkRectangle area;
            gtk_tree_view_get_background_area(Outline(), pPath, nullptr, &area);
            bInPlace = bInPlace && area.y == nRows * m_nRowHeight - nTop && area.height == m_nRowHeight;
            ++nRows;
            const bool bOpen = gtk_tree_view_row_expanded(Outline(), pPath);
            gtk_tree_path_free(pPath);
            return bOpen;
        };
        GtkTreeIter set;
        for (bool bSet = gtk_tree_model_get_iter_first(pModel, &set); bSet;
             bSet = gtk_tree_model_iter_next(pModel, &set))
        {
            if (!next(&set))
                continue;
            GtkTreeIter column;
            for (bool bColumn = gtk_tree_model_iter_children(pModel, &column, &set); bColumn;
                 bColumn = gtk_tree_model_iter_next(pModel, &column))
                next(&column);
        }
        const double fRows = static_cast<double>(nRows * m_nRowHeight);
        return bInPlace &&
               gtk_adjustment_get_upper(Down()) == std::max(fRows, gtk_adjustment_get_page_size(Down()));
    }
    // The outline as the user left it: the two data sets of trials open, the pendulum's set and one of its
    // columns chosen, and scrolled down by the wheel.
    void ArrangeOutline()
    {
        GtkTest::Activate(BrowserWindow());
        ClickTriangle(m_pCart->GetID());
        ClickTriangle(m_pPendulum->GetID());
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return LaidOut(); }));
        // The outline toggles a row on a Ctrl+click only while it has the keyboard, which the user's click
        // gives its window first; another program's window may have taken it while the rows were laid out.
        ASSERT_TRUE(GtkTest::Activate(BrowserWindow()));
        ClickRow(m_pPendulum->GetID());
        ClickRow(m_pPendulum->GetColumn(L"Trial 3")->GetID(), GDK_CONTROL_MASK);
        // The wheel scrolls as far as the open rows reach.
        ASSERT_GT(gtk_adjustment_get_upper(Down()), gtk_adjustment_get_page_size(Down()) + 100);
        for (int i = 0; i < 2; ++i)
            SendToRows(GDK_SCROLL, 40, 40);
        GtkTest::RunLoopUntil([&] { return gtk_adjustment_get_value(Down()) > 0; });
    }

    // An item of a submenu of the menu bar, chosen as the user does.
    testing::AssertionResult ChooseFromSubmenu(const wchar_t* pMenuKey, const wchar_t* pSubmenuKey,
                                               const std::string& sItem)
    {
        GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(pMenuKey));
        if (pMenu == nullptr)
            return testing::AssertionFailure() << "no menu " << Text(pMenuKey);
        g_signal_emit_by_name(pMenu, "select");
        GtkWidget* pSubmenu =
            ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), Text(pSubmenuKey));
        if (pSubmenu != nullptr)
            g_signal_emit_by_name(pSubmenu, "select");
        GtkWidget* pItem = pSubmenu != nullptr
                               ? ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pSubmenu)), sItem)
                               : nullptr;
        const bool bEnabled = pItem != nullptr && gtk_widget_get_sensitive(pItem);
        if (pSubmenu != nullptr)
            g_signal_emit_by_name(pSubmenu, "deselect");
        g_signal_emit_by_name(pMenu, "deselect");
        if (!bEnabled)
            return testing::AssertionFailure() << "no enabled item " << sItem << " in " << Text(pSubmenuKey);
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        return testing::AssertionSuccess();
    }
    GDataWorld* World() const { return Brain()->GetRequiredAccessToDataWorld(); }

    GDataSet* m_pLatest = nullptr;
    GDataSet* m_pPendulum = nullptr;
    GDataSet* m_pCart = nullptr;
    int m_nRowHeight = 0;
    guint32 m_nTime = 0;
    // From the outline's drag-begin to its drag-end.
    bool m_bDragging = false;
};

// A change of the data sets, as the user makes it in the window.
class GGtkDataBrowserChangeTest;
struct SChange
{
    const char* m_pName;
    void (GGtkDataBrowserChangeTest::*m_pMake)();
};
void PrintTo(const SChange& change, std::ostream* pOut)
{
    *pOut << change.m_pName;
}

class GGtkDataBrowserChangeTest : public GGtkDataBrowserWindowTest,
                                  public testing::WithParamInterface<SChange>
{
public:
    void RenameTheCart()
    {
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Type("mDatasetOptionsName", "Trolley"), ModalDriver::Press("mOKButton")});
        EXPECT_TRUE(ChooseFromSubmenu(L"IDSX_MENU_DATA", L"IDSX_MENU_DATA_DATA_SET_OPTIONS", "Cart"));
        EXPECT_EQ(m_pCart->GetName(), L"Trolley");
    }
    void DeleteTheLastTrials()
    {
        const uint64_t nLast = m_pCart->GetColumn(L"Trial 12")->GetID();
        EXPECT_TRUE(ChooseFromSubmenu(L"IDSX_MENU_DATA", L"IDSX_MENU_DATA_DELETE_COLUMN", "Trial 12"));
        EXPECT_EQ(m_pCart->GetColumn(L"Trial 12"), nullptr);
        EXPECT_EQ(PathOf(nLast), nullptr);
    }
    void StoreTheLatestRun()
    {
        const size_t nRows = Source().dataSetItems().size();
        EXPECT_TRUE(ChooseFromMenuBar(L"IDSX_MENU_EXPERIMENT", Text(L"IDSX_MENU_EXPERIMENT_STORE_LATEST")));
        EXPECT_EQ(Source().dataSetItems().size(), nRows + 1);
    }
};

TEST_P(GGtkDataBrowserChangeTest, TheOutlineKeepsItsOpenRowsSelectionAndScrollOverTheRebuild)
{
    ArrangeOutline();
    const SOutlineState before = Shown();
    ASSERT_EQ(before.m_vExpanded, (IDs{m_pPendulum->GetID(), m_pCart->GetID()}));
    ASSERT_EQ(before.m_vSelected, (IDs{m_pPendulum->GetID(), m_pPendulum->GetColumn(L"Trial 3")->GetID()}));
    ASSERT_GT(before.m_Scroll.y, 0);

    (this->*GetParam().m_pMake)();
    // Once the rebuilt rows are laid out, the outline shows what it showed before.
    GtkTest::RunLoopUntil([&] { return LaidOut() && Shown() == before; });
    EXPECT_TRUE(LaidOut());
    EXPECT_EQ(Shown(), before);
}

const SChange kChanges[] = {
    {"Rename", &GGtkDataBrowserChangeTest::RenameTheCart},
    {"Delete", &GGtkDataBrowserChangeTest::DeleteTheLastTrials},
    {"NewRun", &GGtkDataBrowserChangeTest::StoreTheLatestRun},
};

INSTANTIATE_TEST_SUITE_P(Changes, GGtkDataBrowserChangeTest, testing::ValuesIn(kChanges));

// A column of the pendulum's set dragged onto a row of the outline.
struct SDrop
{
    const char* m_pName;
    enum ERow
    {
        kOtherDataSet,
        kItsOwnDataSet,
        kColumn,
    } m_eOnto;
};
void PrintTo(const SDrop& drop, std::ostream* pOut)
{
    *pOut << drop.m_pName;
}

// The pendulum's set open, and the outline's drags followed.
class GGtkDataBrowserDropTest : public GGtkDataBrowserWindowTest, public testing::WithParamInterface<SDrop>
{
protected:
    void SetUp() override
    {
        GGtkDataBrowserWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GtkTest::Activate(BrowserWindow());
        ClickTriangle(m_pPendulum->GetID());
        ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return LaidOut(); }));
        g_signal_connect(Outline(), "drag-begin", G_CALLBACK(OnDragBegin), this);
        g_signal_connect(Outline(), "drag-end", G_CALLBACK(OnDragEnd), this);
    }
    void TearDown() override
    {
        // A drag left running lets go of the pointer off the rows.
        if (m_bDragging)
        {
            SendToRows(GDK_BUTTON_RELEASE, -100, -100, 1, GDK_BUTTON1_MASK);
            GtkTest::RunLoopUntil([&] { return !m_bDragging; });
        }
        if (m_pDrag != nullptr)
            g_object_unref(m_pDrag);
        GGtkDataBrowserWindowTest::TearDown();
    }
    static void OnDragBegin(GtkWidget*, GdkDragContext* pContext, gpointer pTest)
    {
        auto* pSelf = static_cast<GGtkDataBrowserDropTest*>(pTest);
        pSelf->m_pDrag = GDK_DRAG_CONTEXT(g_object_ref(pContext));
        pSelf->m_bDragging = true;
    }
    static void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer pTest)
    {
        static_cast<GGtkDataBrowserDropTest*>(pTest)->m_bDragging = false;
    }

    // The middle of the row's name.
    std::pair<double, double> Middle(uint64_t nID) const
    {
        const GdkRectangle cell = RowArea(nID, true);
        return {cell.x + 20.0, cell.y + cell.height / 2.0};
    }
    // The user presses on the row and moves on by more than the drag threshold.
    testing::AssertionResult StartDragging(uint64_t nID)
    {
        const auto [x, y] = Middle(nID);
        SendToRows(GDK_MOTION_NOTIFY, x, y);
        SendToRows(GDK_BUTTON_PRESS, x, y, 1);
        SendToRows(GDK_MOTION_NOTIFY, x, y + 6, 0, GDK_BUTTON1_MASK);
        SendToRows(GDK_MOTION_NOTIFY, x, y + 16, 0, GDK_BUTTON1_MASK);
        if (!GtkTest::RunLoopUntil([&] { return m_bDragging; }))
            return testing::AssertionFailure() << "no drag began";
        return testing::AssertionSuccess();
    }
    // The pointer moves about over the row until the outline shows the drag there as expected: a drag tells
    // the window under it of the pointer's moves one at a time, each once the last is answered.
    testing::AssertionResult HoverUntil(uint64_t nID, uint64_t nHighlighted, GdkDragAction eAction)
    {
        int nMoves = 0;
        const bool bShown = GtkTest::RunLoopUntil(
            [&]
            {
                if (Highlighted() == nHighlighted && gdk_drag_context_get_selected_action(m_pDrag) == eAction)
                    return true;
                const auto [x, y] = Middle(nID);
                SendToRows(GDK_MOTION_NOTIFY, x + nMoves++ % 2, y, 0, GDK_BUTTON1_MASK);
                return false;
            });
        if (!bShown)
            return testing::AssertionFailure()
                   << "over row " << nID << ": highlighted " << Highlighted() << ", action "
                   << gdk_drag_context_get_selected_action(m_pDrag);
        return testing::AssertionSuccess();
    }
    // The data set the outline shows as the place of the drop; 0 for none.
    uint64_t Highlighted() const
    {
        GtkTreePath* pPath = nullptr;
        gtk_tree_view_get_drag_dest_row(Outline(), &pPath, nullptr);
        const MCDataBrowserItem* pItem = Source().itemAtPath(pPath);
        if (pPath != nullptr)
            gtk_tree_path_free(pPath);
        return pItem != nullptr ? pItem->dataWorldID() : 0;
    }
    size_t ColumnsOf(const wchar_t* pSetName) const
    {
        const GDataSet* pSet = World()->GetDataSet(pSetName);
        return pSet != nullptr ? pSet->GetColumnIDs(true).size() : 0;
    }

    GdkDragContext* m_pDrag = nullptr;
};

TEST_P(GGtkDataBrowserDropTest, ADraggedColumnGoesOnlyIntoAnotherDataSetInOneUndoStep)
{
    const SDrop::ERow eOnto = GetParam().m_eOnto;
    const uint64_t nOnto = eOnto == SDrop::kOtherDataSet    ? m_pCart->GetID()
                           : eOnto == SDrop::kItsOwnDataSet ? m_pPendulum->GetID()
                                                            : m_pPendulum->GetColumn(L"Trial 9")->GetID();
    const bool bTaken = eOnto == SDrop::kOtherDataSet;
    const size_t nUndoSteps = Brain()->m_UndoStack.size();

    ASSERT_TRUE(StartDragging(m_pPendulum->GetColumn(L"Trial 3")->GetID()));
    // Over another data set: it lights up, and the drag would copy there.
    EXPECT_TRUE(HoverUntil(m_pCart->GetID(), m_pCart->GetID(), GDK_ACTION_COPY));
    // Over the column's own data set or over a column nothing lights up, and a drop would do nothing.
    if (!bTaken)
    {
        EXPECT_TRUE(HoverUntil(nOnto, 0, static_cast<GdkDragAction>(0)));
    }
    const auto [x, y] = Middle(nOnto);
    SendToRows(GDK_BUTTON_RELEASE, x, y, 1, GDK_BUTTON1_MASK);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return !m_bDragging; })) << "the drag did not end";

    EXPECT_EQ(ColumnsOf(L"Cart"), bTaken ? 13u : 12u);
    EXPECT_EQ(ColumnsOf(L"Pendulum"), 12u);
    ASSERT_EQ(Brain()->m_UndoStack.size(), nUndoSteps + (bTaken ? 1 : 0));
    if (!bTaken)
        return;
    // An empty copy of the column under a name of its own in the data set, in one step.
    const GColumn* pCopy = m_pCart->GetColumn(L"Trial 3 2");
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetNumCells(), 0u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"));
    EXPECT_EQ(Source().expandedItemIDs(), IDs{m_pPendulum->GetID()}) << "the outline stays open";
    GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_z, GDK_CONTROL_MASK);
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return ColumnsOf(L"Cart") == 12u; }));
}

const SDrop kDrops[] = {
    {"OntoAnotherDataSet", SDrop::kOtherDataSet},
    {"OntoItsOwnDataSet", SDrop::kItsOwnDataSet},
    {"OntoAColumn", SDrop::kColumn},
};

INSTANTIATE_TEST_SUITE_P(Drops, GGtkDataBrowserDropTest, testing::ValuesIn(kDrops));
} // namespace
