/*
 * Fills a tree view with one row per catalogue item and makes it a drag source. The constructor
 * builds the list store in the order of m_vItems, and dragData relies on that to turn a selected
 * row's index back into a sensor ID. When a drop asks for data, OnDragDataGet fetches that ID and
 * hands it over as UTF-8. A null table is accepted: the items are kept, and there is no view and
 * nothing to drag.
 */
#include "ShellDialogs/MCSensorCatalogController.h"

#include "Base/GTextUtils.h"
#include "ShellDialogs/MCInterfaceSensorMenus.h"
#include "ShellDialogs/MCInterfaceSensorView.h"

#include <gtk/gtk.h>

namespace
{
// These number the store's columns, so their order must match the types given to
// gtk_list_store_new; kCount is the number of columns.
enum EColumn
{
    kPicture,
    kName,
    kCount,
};

std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* pData, guint, guint, gpointer pController)
{
    const auto* pCatalog = static_cast<const MCSensorCatalogController*>(pController);
    const std::optional<cppstring> sID = pCatalog->dragData();
    // With no row selected the selection data is left unset.
    if (!sID)
        return;
    const std::string sText = UTF8(*sID);
    // The 8 is the bits per unit, which makes the length a count of bytes; no terminator is sent.
    gtk_selection_data_set(pData, gdk_atom_intern(pCatalog->dragType().c_str(), FALSE), 8,
                           reinterpret_cast<const guchar*>(sText.data()), static_cast<gint>(sText.size()));
}
} // namespace

cppstring MCSensorCatalogController::NameText(const MCSensorCatalogItem& item)
{
    return item.sensorName() + L"\n" + item.productName();
}

MCSensorCatalogController::MCSensorCatalogController(const std::vector<ZUZESensorRecord>& vRecords,
                                                     GtkTreeView* pTable, std::string sDragType)
    : m_vItems(MCSensorCatalogItem::ItemsFor(vRecords)), m_pTable(pTable), m_sDragType(std::move(sDragType))
{
    if (m_pTable == nullptr)
        return;
    // This reference keeps the widget alive until the destructor has disconnected its handler.
    g_object_ref(m_pTable);
    GtkListStore* pStore = gtk_list_store_new(kCount, GDK_TYPE_PIXBUF, G_TYPE_STRING);
    for (const MCSensorCatalogItem& item : m_vItems)
    {
        GdkPixbuf* pPicture = MCInterfaceSensorView::LoadPicture(item.sensorPic());
        GtkTreeIter iter;
        gtk_list_store_append(pStore, &iter);
        gtk_list_store_set(pStore, &iter, kPicture, pPicture, kName, UTF8(NameText(item)).c_str(), -1);
        // The store holds its own reference to the picture, so the one from loading is released.
        if (pPicture != nullptr)
            g_object_unref(pPicture);
    }
    // Removing column 0 moves the others down, so the loop asks for column 0 until none is left.
    while (GtkTreeViewColumn* pOld = gtk_tree_view_get_column(m_pTable, 0))
        gtk_tree_view_remove_column(m_pTable, pOld);
    GtkTreeViewColumn* pImage =
        gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_pixbuf_new(), "pixbuf", kPicture, nullptr);
    gtk_widget_set_name(GTK_WIDGET(m_pTable), "catalogTable");
    g_object_set_data_full(G_OBJECT(pImage), "identifier", g_strdup("image"), g_free);
    gtk_tree_view_append_column(m_pTable, pImage);
    GtkCellRenderer* pText = gtk_cell_renderer_text_new();
    g_object_set(pText, "scale", PANGO_SCALE_SMALL, nullptr);
    GtkTreeViewColumn* pName = gtk_tree_view_column_new_with_attributes("", pText, "text", kName, nullptr);
    g_object_set_data_full(G_OBJECT(pName), "identifier", g_strdup("name"), g_free);
    gtk_tree_view_append_column(m_pTable, pName);
    gtk_tree_view_set_headers_visible(m_pTable, FALSE);
    gtk_tree_view_set_model(m_pTable, GTK_TREE_MODEL(pStore));
    // From here the tree view's reference alone keeps the store alive.
    g_object_unref(pStore);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_pTable), GTK_SELECTION_MULTIPLE);
    GtkTargetEntry entry{const_cast<gchar*>(m_sDragType.c_str()), GTK_TARGET_SAME_APP, 0};
    gtk_tree_view_enable_model_drag_source(m_pTable, GDK_BUTTON1_MASK, &entry, 1, GDK_ACTION_COPY);
    // Connected after the tree view's own handler, so the ID is what finally stands in the
    // selection data.
    g_signal_connect_after(m_pTable, "drag-data-get", G_CALLBACK(OnDragDataGet), this);
}

MCSensorCatalogController::~MCSensorCatalogController()
{
    if (m_pTable == nullptr)
        return;
    // The handler holds a plain pointer to this controller, so it must be gone before the
    // controller is, even if the table lives on.
    g_signal_handlers_disconnect_by_data(m_pTable, this);
    g_object_unref(m_pTable);
}

std::optional<cppstring> MCSensorCatalogController::dragData() const
{
    if (m_pTable == nullptr)
        return std::nullopt;
    GtkTreeModel* pModel = nullptr;
    GList* pRows = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(m_pTable), &pModel);
    std::optional<cppstring> sID;
    if (pRows != nullptr)
    {
        // Only the first selected row is dragged.
        const gint* pIndices = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(pRows->data));
        if (pIndices != nullptr && pIndices[0] >= 0 && static_cast<std::size_t>(pIndices[0]) < m_vItems.size())
            sID = m_vItems[static_cast<std::size_t>(pIndices[0])].sensorID();
    }
    // The list and its paths belong to the caller; a null list is fine here.
    g_list_free_full(pRows, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return sID;
}
