/*
 * Keeps a vector of strings as the master copy and mirrors it into a GTK list store, so a row
 * number is the same index in both. Adding a string or removing all of them rebuilds the whole
 * store, and the selection goes with the old rows, so select after filling. The selection lives
 * only in the tree view and is read back from there on demand.
 */
#include "Platform/UI/MCStringListView.h"

#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>

MCStringListView::MCStringListView(GtkWidget* pTreeView)
    : m_pTreeView(GTK_WIDGET(g_object_ref(pTreeView))), m_pStore(gtk_list_store_new(1, G_TYPE_STRING))
{
    GtkTreeView* pView = GTK_TREE_VIEW(m_pTreeView);
    gtk_tree_view_set_model(pView, GTK_TREE_MODEL(m_pStore));
    // A layout that brings its own column keeps it; only a bare tree view gets one, bound to store
    // column 0.
    if (gtk_tree_view_get_n_columns(pView) == 0)
        gtk_tree_view_insert_column_with_attributes(pView, -1, "", gtk_cell_renderer_text_new(), "text", 0,
                                                    nullptr);
}

MCStringListView::~MCStringListView()
{
    // The tree view can outlive this object through references held elsewhere, so it lets go of
    // the model before both references are dropped.
    gtk_tree_view_set_model(GTK_TREE_VIEW(m_pTreeView), nullptr);
    g_object_unref(m_pStore);
    g_object_unref(m_pTreeView);
}

void MCStringListView::Reload()
{
    // The whole table, as the list's data source answers it.
    gtk_list_store_clear(m_pStore);
    for (const cppstring& sString : m_vStrings)
        gtk_list_store_insert_with_values(m_pStore, nullptr, -1, 0,
                                          QBXStringConversion::utf8StringWithCppString(sString).c_str(), -1);
}

void MCStringListView::addItemWithTitle(const cppstring& sTitle)
{
    m_vStrings.push_back(sTitle);
    Reload();
}

void MCStringListView::removeAllItems()
{
    m_vStrings.clear();
    Reload();
}

void MCStringListView::selectItemWithTitle(const cppstring& sTitle)
{
    const auto it = std::find(m_vStrings.begin(), m_vStrings.end(), sTitle);
    if (it != m_vStrings.end())
        selectItemAtIndex(static_cast<int32_t>(it - m_vStrings.begin()));
}

void MCStringListView::selectItemAtIndex(int32_t nRow)
{
    // A bad row returns before the selection is cleared: with 3 rows, -1 and 3 both change
    // nothing.
    if (nRow < 0 || nRow >= numberOfRows())
        return;
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pTreeView));
    // Selecting a path in a multiple-selection view adds to what is selected, so the old rows are
    // cleared first.
    gtk_tree_selection_unselect_all(pSelection);
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
    gtk_tree_selection_select_path(pSelection, pPath);
    gtk_tree_path_free(pPath);
}

std::set<uint64_t> MCStringListView::selectedRowIndexes() const
{
    std::set<uint64_t> rows;
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_pTreeView));
    GList* pPaths = gtk_tree_selection_get_selected_rows(pSelection, nullptr);
    // The list is flat, so the first index of each path is the row number.
    for (GList* p = pPaths; p != nullptr; p = p->next)
        rows.insert(static_cast<uint64_t>(gtk_tree_path_get_indices(static_cast<GtkTreePath*>(p->data))[0]));
    g_list_free_full(pPaths, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return rows;
}

int32_t MCStringListView::indexOfSelectedItem() const
{
    const std::set<uint64_t> rows = selectedRowIndexes();
    // The set is sorted, so its first entry is the lowest row: {2, 5} gives 2.
    return rows.empty() ? -1 : static_cast<int32_t>(*rows.begin());
}

std::vector<int32_t> intVector(const std::set<uint64_t>& indexSet)
{
    std::vector<int32_t> vIndexes;
    vIndexes.reserve(indexSet.size());
    for (const uint64_t nIndex : indexSet)
        vIndexes.push_back(static_cast<int32_t>(nIndex));
    return vIndexes;
}
