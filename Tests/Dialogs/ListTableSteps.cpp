/*
 * Reads and clicks a tree view in the current modal window, found by its outlet name. The public
 * functions look the table up afresh through Table on each call, so no widget pointer outlives a
 * call. When there is no modal window, no such outlet or no tree view behind it, the lists come
 * back empty and a click does nothing.
 */
#include "Dialogs/ListTableSteps.h"

#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtk/gtk.h>

namespace ListTableSteps
{
namespace
{
GtkTreeView* Table(const std::string& sOutlet)
{
    GtkWidget* pWindow = ModalDriver::ModalWindow();
    GtkWidget* pWidget = pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, sOutlet) : nullptr;
    return pWidget != nullptr && GTK_IS_TREE_VIEW(pWidget) ? GTK_TREE_VIEW(pWidget) : nullptr;
}
} // namespace

std::vector<std::string> Rows(const std::string& sOutlet)
{
    GtkTreeView* pTable = Table(sOutlet);
    return GtkTest::FirstColumnTexts(pTable != nullptr ? gtk_tree_view_get_model(pTable) : nullptr);
}

std::vector<int> SelectedRows(const std::string& sOutlet)
{
    std::vector<int> vRows;
    GtkTreeView* pTable = Table(sOutlet);
    if (pTable == nullptr)
        return vRows;
    GList* pPaths = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(pTable), nullptr);
    for (GList* p = pPaths; p != nullptr; p = p->next)
        vRows.push_back(gtk_tree_path_get_indices(static_cast<GtkTreePath*>(p->data))[0]);
    // GTK hands over both the list and the paths in it, so both are freed.
    g_list_free_full(pPaths, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return vRows;
}

void ClickRow(const std::string& sOutlet, int nRow)
{
    GtkTreeView* pTable = Table(sOutlet);
    if (pTable == nullptr)
        return;
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
    // The cursor first, without touching the selection, then the row joins it: one change, as the click.
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(pTable);
    const guint nChanged = g_signal_lookup("changed", GTK_TYPE_TREE_SELECTION);
    const std::vector<int> vBefore = SelectedRows(sOutlet);
    // Handlers of "changed" are held back while the cursor moves, because set_cursor replaces the
    // selection with its row. With row 1 selected and a click on row 3, the selection becomes 3,
    // is emptied and goes back to 1 unheard; after the unblock, selecting 3 is the one change
    // handlers see.
    g_signal_handlers_block_matched(pSelection, G_SIGNAL_MATCH_ID, nChanged, 0, nullptr, nullptr, nullptr);
    gtk_tree_view_set_cursor(pTable, pPath, nullptr, FALSE);
    gtk_tree_selection_unselect_all(pSelection);
    for (int n : vBefore)
    {
        GtkTreePath* pOld = gtk_tree_path_new_from_indices(n, -1);
        gtk_tree_selection_select_path(pSelection, pOld);
        gtk_tree_path_free(pOld);
    }
    g_signal_handlers_unblock_matched(pSelection, G_SIGNAL_MATCH_ID, nChanged, 0, nullptr, nullptr, nullptr);
    gtk_tree_selection_select_path(pSelection, pPath);
    gtk_tree_path_free(pPath);
}
} // namespace ListTableSteps
