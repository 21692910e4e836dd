// The new manual column's dialog in its real window (under Xvfb), played with real events: its data-sets
// page lists every data set, none opened into its columns, all checked, and the new column goes to exactly
// the data sets left checked and the new one asked for.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/GDataSetsPanel.h"
#include "Platform/Base/GAlertResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Runs the new-column command on a world of three data sets and plays the user inside the dialog
// it opens. The fixture fills the world and records alerts; Columns() takes a picture of the world
// before and after. The test hands its clicks and checks to WhenModalRunStarts first, because
// NewManualColumn does not return until the dialog's run has ended. The helpers between them turn
// notebook pages, read the list as it is drawn and click its check boxes by position, so the page
// must be showing before rows are measured.
class MCManualColumnOptsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkTest::RecordAlerts(&m_vAlerts, 0);
        // Borrowed from the application's brain; the fixture never deletes it.
        m_pWorld = Brain()->m_pDataWorld;
        // A run of many columns before the trials: opened, it would push them out of the list's rows.
        AddSet(L"Latest", {L"Time", L"Position", L"Velocity", L"Acceleration", L"Force", L"Energy"});
        AddSet(L"Trial A", {L"X", L"Y"});
        AddSet(L"Trial B", {L"X", L"Y"});
    }
    void TearDown() override
    {
        // The recorder was given the address of m_vAlerts, so it is removed while that member
        // still exists. TearDown also runs after a skipped SetUp, when clearing the handler does
        // no harm.
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    void AddSet(const cppstring& sName, const std::vector<cppstring>& vColumns)
    {
        // Columns are added in the order given, and the comparisons at the end of the test depend
        // on that order.
        GDataSet* pSet = m_pWorld->AddNewDataSet(sName);
        for (const cppstring& sColumn : vColumns)
            pSet->AddNewColumn(sColumn);
    }
    // Every data set's columns, by the data set's name.
    std::map<std::string, std::vector<std::string>> Columns() const
    {
        std::map<std::string, std::vector<std::string>> columns;
        for (GStdObject* pChild : m_pWorld->GetChildPtrList())
            if (auto* pSet = dynamic_cast<GDataSet*>(pChild))
            {
                // Indexing creates the entry, so a data set without columns still appears, with an
                // empty list. Two sets of the same name would share one entry, so the names used
                // here must differ.
                std::vector<std::string>& vNames = columns[GtkTest::Narrow(pSet->GetName())];
                for (GStdObject* pColumn : pSet->GetChildPtrList())
                    if (auto* p = dynamic_cast<GColumn*>(pColumn))
                        vNames.push_back(GtkTest::Narrow(p->GetName()));
            }
        return columns;
    }

    GDataWorld* m_pWorld = nullptr;
    std::vector<std::string> m_vAlerts;
};

// The tab of the notebook's page that holds the widget, clicked.
void ShowPageOf(GtkWidget* pWidget, guint32 nTime)
{
    GtkWidget* pNotebook = gtk_widget_get_ancestor(pWidget, GTK_TYPE_NOTEBOOK);
    ASSERT_NE(pNotebook, nullptr);
    for (int n = 0; n < gtk_notebook_get_n_pages(GTK_NOTEBOOK(pNotebook)); ++n)
    {
        GtkWidget* pPage = gtk_notebook_get_nth_page(GTK_NOTEBOOK(pNotebook), n);
        // The widget may be the page itself or lie at any depth inside it; other pages are passed
        // over.
        if (pWidget != pPage && !gtk_widget_is_ancestor(pWidget, pPage))
            continue;
        GtkWidget* pTab = gtk_notebook_get_tab_label(GTK_NOTEBOOK(pNotebook), pPage);
        int x = 0;
        int y = 0;
        // The tab's middle is known in the tab's own coordinates, but the events go to the
        // notebook, so the point is translated. A tab of 80 by 20 starts from (40, 10) and has its
        // offset within the notebook added.
        gtk_widget_translate_coordinates(pTab, pNotebook, gtk_widget_get_allocated_width(pTab) / 2,
                                         gtk_widget_get_allocated_height(pTab) / 2, &x, &y);
        GtkTest::SendPointerTo(pNotebook, GDK_BUTTON_PRESS, x, y, 1, 0, nTime);
        GtkTest::SendPointerTo(pNotebook, GDK_BUTTON_RELEASE, x, y, 1, GDK_BUTTON1_MASK, nTime + 40);
        // Proves that the click turned the page. A fatal failure here leaves this helper alone;
        // the caller carries on.
        ASSERT_EQ(gtk_notebook_get_current_page(GTK_NOTEBOOK(pNotebook)), n);
        return;
    }
    FAIL() << "no page holds the widget";
}

// Finds the first column whose first cell is a toggle, whatever its position or title, and gives
// null if there is none.
GtkTreeViewColumn* CheckColumn(GtkTreeView* pView)
{
    for (int n = 0; n < static_cast<int>(gtk_tree_view_get_n_columns(pView)); ++n)
    {
        GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(pView, n);
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        const bool bToggle = pCells != nullptr && GTK_IS_CELL_RENDERER_TOGGLE(pCells->data);
        // Frees the list but not the renderers, which belong to the column; the type was read from
        // the list before this.
        g_list_free(pCells);
        if (bToggle)
            return pColumn;
    }
    return nullptr;
}

// The list's top rows: the name each shows, whether it is opened, and whether it lies wholly in view.
struct SRow
{
    std::string m_sName;
    bool m_bExpanded;
    bool m_bInView;
};

// Walks the model's top level without going into children, and reads back what the view draws
// rather than the model's raw values.
std::vector<SRow> TopRows(GtkTreeView* pView)
{
    std::vector<SRow> vRows;
    GtkTreeModel* pModel = gtk_tree_view_get_model(pView);
    GdkRectangle visible;
    gtk_tree_view_get_visible_rect(pView, &visible);
    // Takes the last column to be the one that shows the names.
    GtkTreeViewColumn* pNames =
        gtk_tree_view_get_column(pView, static_cast<int>(gtk_tree_view_get_n_columns(pView)) - 1);
    GtkTreeIter row;
    for (bool b = gtk_tree_model_get_iter_first(pModel, &row); b; b = gtk_tree_model_iter_next(pModel, &row))
    {
        GtkTreePath* pPath = gtk_tree_model_get_path(pModel, &row);
        GdkRectangle area;
        // The area comes in the coordinates of the window that holds the rows, which moves as the
        // list scrolls, while the visible rectangle is in tree coordinates. Top and bottom are
        // converted so that the two can be compared.
        gtk_tree_view_get_background_area(pView, pPath, nullptr, &area);
        int nTop = 0;
        int nBottom = 0;
        int x = 0;
        gtk_tree_view_convert_bin_window_to_tree_coords(pView, area.x, area.y, &x, &nTop);
        gtk_tree_view_convert_bin_window_to_tree_coords(pView, area.x, area.y + area.height, &x, &nBottom);
        // The name as the row's cell shows it.
        gtk_tree_view_column_cell_set_cell_data(pNames, pModel, &row, FALSE, FALSE);
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pNames));
        gchar* pText = nullptr;
        // Stops at the first text cell that yields a string. g_object_get hands over a copy, which
        // is freed below once the row has taken its own.
        for (GList* p = pCells; p != nullptr && pText == nullptr; p = p->next)
            if (GTK_IS_CELL_RENDERER_TEXT(p->data))
                g_object_get(p->data, "text", &pText, nullptr);
        g_list_free(pCells);
        // Both edges must lie inside: with 60 pixels visible from 0, a row from 40 to 60 is in
        // view and one from 60 to 80 is not.
        vRows.push_back({pText != nullptr ? pText : "", gtk_tree_view_row_expanded(pView, pPath) != FALSE,
                         nTop >= visible.y && nBottom <= visible.y + visible.height});
        g_free(pText);
        gtk_tree_path_free(pPath);
    }
    return vRows;
}

// A click on the check box of the list's top row.
void ClickCheckBox(GtkTreeView* pView, int nRow, guint32 nTime)
{
    // The -1 ends the list of indices, so the path has one level and names a top row.
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
    GdkRectangle cell;
    // This area is already relative to the window that holds the rows, so the events go straight
    // to that window with no translation.
    gtk_tree_view_get_cell_area(pView, pPath, CheckColumn(pView), &cell);
    gtk_tree_path_free(pPath);
    GdkWindow* pRows = gtk_tree_view_get_bin_window(pView);
    const double x = cell.x + cell.width / 2.0;
    const double y = cell.y + cell.height / 2.0;
    GtkTest::SendPointerToWindow(pRows, GDK_BUTTON_PRESS, x, y, 1, 0, nTime);
    GtkTest::SendPointerToWindow(pRows, GDK_BUTTON_RELEASE, x, y, 1, GDK_BUTTON1_MASK, nTime + 40);
}

TEST_F(MCManualColumnOptsDlgTest, TheDataSetsPageListsEveryDataSetClosedAndTheColumnGoesOnlyWhereChecked)
{
    // Taken before the command runs, so that the later checks compare against the real starting
    // state.
    const auto before = Columns();
    bool bRan = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            // Whatever the checks find, the run ends.
            struct SEnd
            {
                GtkWidget* m_pWindow;
                ~SEnd()
                {
                    // After a successful OK the window is hidden and there is nothing left to
                    // stop. If a fatal check leaves the lambda early, the run is still on, and
                    // cancelling it here lets NewManualColumn return instead of hanging the test.
                    if (TallyscopeAppController::appController().isInADialog() &&
                        gtk_widget_get_visible(m_pWindow))
                        TallyscopeAppController::stopModalWithCode(
                            TallyscopeAppController::kModalResponseCancel);
                }
            } end{pWindow};
            ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
            auto* pList = GTK_TREE_VIEW(ModalDriver::FindOutlet(pWindow, "mDataSetsDataBrowser"));
            ASSERT_NE(pList, nullptr);
            ShowPageOf(GTK_WIDGET(pList), 100000);
            // Turning the page does not lay the list out at once. Until it is mapped and has a
            // real height, the row positions and the visible rectangle mean nothing.
            ASSERT_TRUE(GtkTest::RunLoopUntil(
                [&]
                {
                    GdkRectangle visible;
                    gtk_tree_view_get_visible_rect(pList, &visible);
                    return gtk_widget_get_mapped(GTK_WIDGET(pList)) && visible.height > 1;
                }));

            const std::vector<SRow> vRows = TopRows(pList);
            // Fatal, because the loop below indexes three expected names by row number.
            ASSERT_EQ(vRows.size(), 3u);
            const char* const kNames[] = {"Latest", "Trial A", "Trial B"};
            for (std::size_t n = 0; n < vRows.size(); ++n)
            {
                SCOPED_TRACE(kNames[n]);
                EXPECT_EQ(vRows[n].m_sName, kNames[n]);
                EXPECT_FALSE(vRows[n].m_bExpanded) << "no data set is opened into its columns";
                EXPECT_TRUE(vRows[n].m_bInView) << "every data set shows in the list";
            }
            // The boxes start checked, so a click clears one: rows 0 and 2, Latest and Trial B,
            // are turned off and Trial A stays on. The event times lie far apart so that two
            // clicks are not taken for a double click.
            ClickCheckBox(pList, 0, 200000);
            ClickCheckBox(pList, 2, 300000);
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mDatasetsAddToNew"), 400000);
            GtkTest::TypeInto(GTK_WINDOW(pWindow),
                              ModalDriver::FindOutlet(pWindow, "mDatasetsNewDatasetName"), "Scores", 500000);
            GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, "mOKButton"), 600000);
            EXPECT_FALSE(gtk_widget_get_visible(pWindow)) << "OK took the choice";
        });
    m_pWorld->NewManualColumn(nullptr);
    // The dialog's checks sit in the lambda; had no modal run started, they would have been passed
    // over without a failure.
    ASSERT_TRUE(bRan);
    EXPECT_TRUE(m_vAlerts.empty()) << testing::PrintToString(m_vAlerts);

    auto after = Columns();
    ASSERT_EQ(after.count("Scores"), 1u) << "the new data set";
    // The new data set holds nothing but the new column, so the column's name is learned from here
    // rather than written into the test.
    const std::vector<std::string> vNew = after["Scores"];
    ASSERT_EQ(vNew.size(), 1u);
    // Builds the expected list: Trial A's X and Y, then the new name at the end. Comparing whole
    // lists also catches a column added twice or put elsewhere.
    auto with = [&](const char* pSet)
    {
        std::vector<std::string> vNames = before.at(pSet);
        vNames.push_back(vNew.front());
        return vNames;
    };
    EXPECT_EQ(after["Latest"], before.at("Latest")) << "unchecked";
    EXPECT_EQ(after["Trial A"], with("Trial A")) << "checked";
    EXPECT_EQ(after["Trial B"], before.at("Trial B")) << "unchecked";
}
} // namespace
