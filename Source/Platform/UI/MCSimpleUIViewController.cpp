/*
 * Connects the simple chooser's GTK window with the chooser object and its client. The constructor
 * loads the layout and connects the buttons and the selection; viewWillAppear then finishes the
 * window and connects double-clicks. Rows are filled from the client's answers, and button presses
 * go on to the chooser object. Changes the code makes to the table itself raise m_nQuiet, which
 * keeps the selection signal from being reported as the user's choice. Where such a change has to
 * be reported, tableViewSelectionDidChange is called directly.
 */
#include "Platform/UI/MCSimpleUIViewController.h"

#include "Platform/UI/GGtkDialogKeys.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/MCSimpleUITableCellView.h"
#include "Platform/UI/QBXSimpleChooserUIOSX.h"

#include <gtk/gtk.h>

#include <cmath>

namespace
{
// The icons' height in the 54-point rows.
constexpr int kIconHeight = 32;

// The cast is unchecked, so T must match the type the layout gives the id. An id the layout lacks
// gives null.
template <class T> T* Outlet(GtkBuilder* pBuilder, const char* pName)
{
    return reinterpret_cast<T*>(gtk_builder_get_object(pBuilder, pName));
}
} // namespace

MCSimpleUIViewController::MCSimpleUIViewController()
{
    m_pBuilder = MCNibLoader::loadObject("SimpleChooserUI");
    if (m_pBuilder == nullptr)
        return;
    m_pWindow = Outlet<GtkWindow>(m_pBuilder, "window");
    m_pOkayButton = Outlet<GtkButton>(m_pBuilder, "okayButton");
    m_pCancelButton = Outlet<GtkButton>(m_pBuilder, "cancelButton");
    m_pHelpButton = Outlet<GtkButton>(m_pBuilder, "helpButton");
    m_pTableView = Outlet<GtkTreeView>(m_pBuilder, "tableView");
    m_pRows = Outlet<GtkListStore>(m_pBuilder, "rows");
    m_pProgressSpinner = Outlet<GtkSpinner>(m_pBuilder, "progressSpinner");
    m_pIndicatorText = Outlet<GtkLabel>(m_pBuilder, "indicatorText");
    // The swapped connection passes this object as the first argument, and the unary plus turns
    // the lambda into the plain function pointer that G_CALLBACK needs.
    g_signal_connect_swapped(m_pOkayButton, "clicked",
                             G_CALLBACK(+[](MCSimpleUIViewController* p) { p->onOkay(); }), this);
    g_signal_connect_swapped(m_pCancelButton, "clicked",
                             G_CALLBACK(+[](MCSimpleUIViewController* p) { p->onCancel(); }), this);
    g_signal_connect_swapped(m_pHelpButton, "clicked",
                             G_CALLBACK(+[](MCSimpleUIViewController* p) { p->onHelp(); }), this);
    // GTK emits "changed" for selections made by the program as well, so the handler reports only
    // while m_nQuiet is 0.
    g_signal_connect_swapped(gtk_tree_view_get_selection(m_pTableView), "changed",
                             G_CALLBACK(+[](MCSimpleUIViewController* p)
                                        {
                                            if (p->m_nQuiet == 0)
                                                p->tableViewSelectionDidChange();
                                        }),
                             this);
    // The window's close button would leave the chooser without an answer.
    g_signal_connect(m_pWindow, "delete-event", G_CALLBACK(gtk_true), nullptr);
    GGtkDialogKeys::Install(m_pWindow, GTK_WIDGET(m_pOkayButton), GTK_WIDGET(m_pCancelButton));
}

MCSimpleUIViewController::~MCSimpleUIViewController()
{
    // GTK keeps its own reference to a toplevel window, so releasing the builder alone would leave
    // the window alive. It is destroyed while the builder still holds its objects.
    if (m_pWindow != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow));
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

void MCSimpleUIViewController::viewWillAppear()
{
    if (m_pWindow == nullptr)
        return;
    gtk_window_set_resizable(m_pWindow, FALSE);
    gtk_window_set_deletable(m_pWindow, FALSE);
    gtk_window_set_type_hint(m_pWindow, GDK_WINDOW_TYPE_HINT_DIALOG);
    // Each renderer gets the fixed row height, with -1 leaving its width to GTK. Both getters
    // return new lists whose elements belong to the view, so just the lists are freed.
    GList* pColumns = gtk_tree_view_get_columns(m_pTableView);
    for (GList* p = pColumns; p != nullptr; p = p->next)
    {
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(p->data));
        for (GList* c = pCells; c != nullptr; c = c->next)
            gtk_cell_renderer_set_fixed_size(GTK_CELL_RENDERER(c->data), -1, static_cast<int>(kfRowHeight));
        g_list_free(pCells);
    }
    g_list_free(pColumns);
    if (m_pSimpleUI != nullptr)
        m_pSimpleUI->PlatformUpdateWindow();
    // Removes the handler of an earlier appearance, as otherwise a double-click would be handled
    // once for each time the window appeared. The selection's "changed" handler is connected to
    // another object and stays.
    g_signal_handlers_disconnect_matched(m_pTableView, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_signal_connect(m_pTableView, "row-activated",
                     G_CALLBACK(+[](GtkTreeView*, GtkTreePath* pPath, GtkTreeViewColumn*, gpointer pSelf)
                                {
                                    // The first index of the path is the row number in this flat
                                    // list.
                                    const gint* pIndices = gtk_tree_path_get_indices(pPath);
                                    static_cast<MCSimpleUIViewController*>(pSelf)->doubleClickAction(
                                        pIndices != nullptr ? pIndices[0] : -1);
                                }),
                     this);
    // The table would select its first row when it took the focus.
    gtk_widget_grab_focus(GTK_WIDGET(m_pCancelButton));
    // Sets the OK button for the selection the window opens with, without waiting for a signal.
    tableViewSelectionDidChange();
    gtk_spinner_start(m_pProgressSpinner);
}

// Acts as selecting the row and pressing OK. selectRows is quiet, so the change is reported here
// once, and before onOkay, so that the chooser object hears of the row before the answer.
void MCSimpleUIViewController::doubleClickAction(int nClickedRow)
{
    if (nClickedRow < 0 || nClickedRow >= numberOfRowsInTableView())
        return;
    selectRows({nClickedRow});
    tableViewSelectionDidChange();
    onOkay();
}

void MCSimpleUIViewController::onOkay()
{
    if (m_pSimpleUI != nullptr)
        m_pSimpleUI->OnOkay();
}

void MCSimpleUIViewController::onCancel()
{
    if (m_pSimpleUI != nullptr)
        m_pSimpleUI->OnCancel();
}

void MCSimpleUIViewController::onHelp()
{
    if (m_pSimpleUI != nullptr)
        m_pSimpleUI->OnHelp();
}

// Counts as empty until both the chooser object and its client are there, so a reload before that
// just clears the table.
int MCSimpleUIViewController::numberOfRowsInTableView() const
{
    if (m_pSimpleUI == nullptr || m_pSimpleUI->Client() == nullptr)
        return 0;
    return static_cast<int>(m_pSimpleUI->Client()->NumberOfRows(m_pSimpleUI));
}

void MCSimpleUIViewController::reloadData()
{
    if (m_pRows == nullptr)
        return;
    // Clearing the store also drops the selection, and this keeps that from being reported while
    // the rows are incomplete. It is a counter so that quiet sections can nest: reporting resumes
    // when the outermost one ends.
    ++m_nQuiet;
    gtk_list_store_clear(m_pRows);
    const int nRows = numberOfRowsInTableView();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        // The first -1 appends the row and the second ends an empty list of columns. The row has
        // to exist before the cell is filled, because the cell looks it up by number.
        gtk_list_store_insert_with_values(m_pRows, nullptr, -1, -1);
        MCSimpleUITableCellView cell(m_pRows, nRow);
        configureCell(cell, nRow);
    }
    --m_nQuiet;
}

// The chooser object is told first and the button set afterwards, so a selection it changes during
// the call is already counted. With no row selected, OK is disabled.
void MCSimpleUIViewController::tableViewSelectionDidChange()
{
    if (m_pSimpleUI != nullptr)
        m_pSimpleUI->RowSelectionDidChange();
    if (m_pOkayButton != nullptr)
        gtk_widget_set_sensitive(GTK_WIDGET(m_pOkayButton), !selectedRows().empty());
}

void MCSimpleUIViewController::configureCell(MCSimpleUITableCellView& cell, int nRow)
{
    if (m_pSimpleUI == nullptr || m_pSimpleUI->Client() == nullptr)
        return;
    QBXSimpleChooserUIClientProtocol& client = *m_pSimpleUI->Client();
    const size_t nIndex = static_cast<size_t>(nRow);
    const cppstring sIcon = client.IconFilenameForRow(m_pSimpleUI, nIndex);
    // An empty file name gives a null image, which clears the icon.
    GdkPixbuf* pImage = sIcon.empty() ? nullptr : GShellServices::Get().GetToolbarImage(sIcon, kIconHeight);
    cell.setIconView(pImage);
    // The image came with a reference for this caller, and the store has taken its own.
    if (pImage != nullptr)
        g_object_unref(pImage);
    cell.setMainText(client.MainLabelTextForRow(m_pSimpleUI, nIndex));
    cell.setDetailText(client.DetailLabelTextForRow(m_pSimpleUI, nIndex));
}

std::vector<int> MCSimpleUIViewController::selectedRows() const
{
    std::vector<int> vRows;
    if (m_pTableView == nullptr)
        return vRows;
    // This call works in multiple mode too, where gtk_tree_selection_get_selected may not be used.
    // It returns new paths, so they are freed together with the list.
    GList* pPaths = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(m_pTableView), nullptr);
    for (GList* p = pPaths; p != nullptr; p = p->next)
    {
        const gint* pIndices = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(p->data));
        if (pIndices != nullptr)
            vRows.push_back(pIndices[0]);
    }
    g_list_free_full(pPaths, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return vRows;
}

// Replaces the selection without reporting it; a caller that needs the report makes it afterwards,
// as doubleClickAction does. In multiple mode {2, 5} selects both rows. In single mode selecting 5
// drops 2, so the last one stays. An empty list clears the selection.
void MCSimpleUIViewController::selectRows(const std::vector<int>& vRows)
{
    if (m_pTableView == nullptr)
        return;
    ++m_nQuiet;
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(m_pTableView);
    gtk_tree_selection_unselect_all(pSelection);
    for (int nRow : vRows)
    {
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(nRow, -1);
        gtk_tree_selection_select_path(pSelection, pPath);
        gtk_tree_path_free(pPath);
    }
    --m_nQuiet;
}

void MCSimpleUIViewController::setAllowsMultipleSelection(bool bAllows)
{
    if (m_pTableView == nullptr)
        return;
    // Going from multiple to single makes GTK drop selected rows, which can emit "changed".
    ++m_nQuiet;
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_pTableView),
                                bAllows ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
    --m_nQuiet;
}
