/*
 * Feeds a GTK tree view with data sets and their columns, and keeps which are checked, open and
 * selected. The item tree in m_vDataSetItems owns the data; the GTK store holds one plain pointer
 * to an item per row, in the same order, so rows have to go before their items. Cell functions
 * fetch texts, images and check marks from the items at each drawing, which is why a changed mark
 * needs a redraw and no new rows. Without a view, expansion and selection are kept in sets of item
 * addresses; with one, the view itself is asked. A scroll position waits until the view has
 * measured its rows.
 */
#include "Platform/Data/MCDataBrowserSource.h"

#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GStdObject.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace
{
// The key under which setColumnIdentifier leaves a name on a column; it is looked up before the
// builder name.
const char* const kIdentifierKey = "tallyscope-column-identifier";

bool Holds(const std::unordered_set<uint64_t>& ids, uint64_t nID)
{
    return ids.count(nID) != 0;
}

std::unordered_set<uint64_t> SetOf(const std::vector<uint64_t>& vIDs)
{
    return std::unordered_set<uint64_t>(vIDs.begin(), vIDs.end());
}

// A column's identifier: what follows the last dot of its builder name, or what the code that made it
// gave it.
std::string IdentifierOfColumn(GtkTreeViewColumn* pColumn)
{
    if (const auto* pGiven = static_cast<const char*>(g_object_get_data(G_OBJECT(pColumn), kIdentifierKey)))
        return pGiven;
    const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(pColumn));
    if (pName == nullptr)
        return {};
    // A builder name such as "outline.units" gives "units"; a name without a dot is used whole.
    const char* pDot = std::strrchr(pName, '.');
    return pDot != nullptr ? pDot + 1 : pName;
}

// The path of a data-set row, or of a child row when nChild is given: 2 and 0 make the path 2:0.
// The caller frees it.
GtkTreePath* PathOf(size_t nSet, std::optional<size_t> nChild = std::nullopt)
{
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(static_cast<gint>(nSet), -1);
    if (nChild)
        gtk_tree_path_append_index(pPath, static_cast<gint>(*nChild));
    return pPath;
}

// What a cell of a column shows.
struct SCellBinding
{
    // A plain pointer back to the source, which has to live as long as the cell function may be
    // called.
    MCDataBrowserSource* m_pSource;
    std::string m_sIdentifier;
};

MCDataBrowserItem* ItemAt(GtkTreeModel* pModel, GtkTreeIter* pIter)
{
    // Column 0 holds the bare item address; the store neither owns nor checks it. It stays null
    // for a row without an item.
    gpointer pItem = nullptr;
    gtk_tree_model_get(pModel, pIter, 0, &pItem, -1);
    return static_cast<MCDataBrowserItem*>(pItem);
}

// The kind of cell renderer decides what is shown, so one column can hold an image and a text side
// by side. The column identifier matters only for texts.
void ShowCell(GtkTreeViewColumn*, GtkCellRenderer* pCell, GtkTreeModel* pModel, GtkTreeIter* pIter,
              gpointer pData)
{
    const auto* pBinding = static_cast<const SCellBinding*>(pData);
    const MCDataBrowserItem* pItem = ItemAt(pModel, pIter);
    if (pItem == nullptr)
        return;
    const MCDataBrowserSource& source = *pBinding->m_pSource;
    if (GTK_IS_CELL_RENDERER_TOGGLE(pCell))
    {
        // 1 draws a tick, 0 an empty box, and -1 the inconsistent look of a data set with only
        // some columns checked.
        const int nState = source.checkedValue(*pItem);
        const bool bEnabled = source.isCheckBoxEnabled(*pItem);
        g_object_set(pCell, "active", nState == 1, "inconsistent", nState == -1, "activatable", bEnabled,
                     "sensitive", bEnabled, nullptr);
    }
    else if (GTK_IS_CELL_RENDERER_PIXBUF(pCell))
    {
        GdkPixbuf* pImage = pItem->image();
        g_object_set(pCell, "pixbuf", pImage, nullptr);
        // The image came with a reference for this function, and the renderer has taken its own,
        // so this one is released.
        if (pImage != nullptr)
            g_object_unref(pImage);
    }
    else if (GTK_IS_CELL_RENDERER_TEXT(pCell))
    {
        const std::string sText =
            QBXStringConversion::utf8StringWithCppString(source.textValue(pBinding->m_sIdentifier, *pItem));
        g_object_set(pCell, "text", sText.c_str(), nullptr);
    }
}

void OnToggled(GtkCellRendererToggle* pCell, gchar* pPath, gpointer pData)
{
    auto* pSource = static_cast<MCDataBrowserSource*>(pData);
    GtkTreeIter iter;
    GtkTreeModel* pModel = GTK_TREE_MODEL(pSource->store());
    if (!gtk_tree_model_get_iter_from_string(pModel, &iter, pPath))
        return;
    // The renderer does not flip itself: it still holds the state that was drawn, so the opposite
    // is sent on. A mixed box counts as not active and sends 1.
    if (MCDataBrowserItem* pItem = ItemAt(pModel, &iter))
        pSource->setCheckedValue(*pItem, gtk_cell_renderer_toggle_get_active(pCell) ? 0 : 1);
}
} // namespace

// The store's single column holds item addresses, which GTK neither copies nor frees.
MCDataBrowserSource::MCDataBrowserSource() : m_pStore(gtk_tree_store_new(1, G_TYPE_POINTER))
{
}

MCDataBrowserSource::~MCDataBrowserSource()
{
    // Detaching first removes the allocation handler, which carries this object's address, and
    // gives back the reference to the view.
    setOutlineView(nullptr);
    g_object_unref(m_pStore);
}

void MCDataBrowserSource::setColumnIdentifier(GtkTreeViewColumn* pColumn, const char* pIdentifier)
{
    // The column keeps its own copy of the string, freed with the column or when another
    // identifier is set.
    g_object_set_data_full(G_OBJECT(pColumn), kIdentifierKey, g_strdup(pIdentifier), g_free);
}

// These columns have no builder name, so each is given its identifier here. They have to be in the
// view before setOutlineView, which connects only the columns it finds.
void MCDataBrowserSource::addCheckAndNameColumns(GtkTreeView* pView)
{
    GtkTreeViewColumn* pChecked = gtk_tree_view_column_new();
    gtk_tree_view_column_pack_start(pChecked, gtk_cell_renderer_toggle_new(), FALSE);
    setColumnIdentifier(pChecked, "checked");
    gtk_tree_view_append_column(pView, pChecked);
    GtkTreeViewColumn* pName = gtk_tree_view_column_new();
    // Image and text share one column; the text takes the spare width.
    gtk_tree_view_column_pack_start(pName, gtk_cell_renderer_pixbuf_new(), FALSE);
    gtk_tree_view_column_pack_start(pName, gtk_cell_renderer_text_new(), TRUE);
    setColumnIdentifier(pName, "name");
    gtk_tree_view_append_column(pView, pName);
}

void MCDataBrowserSource::setOutlineView(GtkTreeView* pView)
{
    if (m_pOutlineView != nullptr)
    {
        // Undoes what was set up for the former view: the handler, the model and the reference
        // taken below.
        g_signal_handlers_disconnect_by_func(m_pOutlineView, reinterpret_cast<gpointer>(OnAllocated), this);
        gtk_tree_view_set_model(m_pOutlineView, nullptr);
        g_object_unref(m_pOutlineView);
    }
    m_pOutlineView = pView;
    // The sets hold state only while there is no view, and it is not carried over to the new one.
    // A scroll position still waiting was meant for the former view and is dropped too.
    m_Expanded.clear();
    m_Selected.clear();
    m_PendingScroll.reset();
    if (m_pOutlineView == nullptr)
        return;
    g_object_ref(m_pOutlineView);
    gtk_tree_view_set_model(m_pOutlineView, GTK_TREE_MODEL(m_pStore));
    // Connected to run after the view's own handling, so that the row positions and scroll ranges
    // are already up to date when a waiting scroll position is tried.
    g_signal_connect_after(m_pOutlineView, "size-allocate", G_CALLBACK(OnAllocated), this);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_pOutlineView), GTK_SELECTION_MULTIPLE);
    ConnectColumns();
    GGtkLongTexts::FitList(m_pOutlineView);
}

void MCDataBrowserSource::ConnectColumns()
{
    GList* pColumns = gtk_tree_view_get_columns(m_pOutlineView);
    for (GList* p = pColumns; p != nullptr; p = p->next)
    {
        GtkTreeViewColumn* pColumn = GTK_TREE_VIEW_COLUMN(p->data);
        const std::string sIdentifier = IdentifierOfColumn(pColumn);
        GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pColumn));
        for (GList* c = pCells; c != nullptr; c = c->next)
        {
            GtkCellRenderer* pCell = GTK_CELL_RENDERER(c->data);
            // Each cell gets a binding of its own, which GTK deletes through the given function
            // when the cell function is replaced or the column goes.
            gtk_tree_view_column_set_cell_data_func(
                pColumn, pCell, ShowCell, new SCellBinding{this, sIdentifier},
                [](gpointer pData) { delete static_cast<SCellBinding*>(pData); });
            if (GTK_IS_CELL_RENDERER_TOGGLE(pCell))
            {
                // Removes a connection left from an earlier call with the same column, since two
                // would handle one click twice and so report it twice.
                g_signal_handlers_disconnect_by_func(pCell, reinterpret_cast<gpointer>(OnToggled), this);
                g_signal_connect(pCell, "toggled", G_CALLBACK(OnToggled), this);
            }
        }
        // GTK hands over the list but not the renderers in it, so only the list is freed; the same
        // goes for the columns below.
        g_list_free(pCells);
    }
    g_list_free(pColumns);
}

void MCDataBrowserSource::setDataBrowserType(int nType)
{
    if (nType != kTypeNone && m_pOutlineView != nullptr)
    {
        // Any type but kTypeNone needs a column to tick in. That can be checked only when a view
        // is there; without one the type is taken as it is.
        bool bHasChecked = false;
        GList* pColumns = gtk_tree_view_get_columns(m_pOutlineView);
        for (GList* p = pColumns; p != nullptr; p = p->next)
            bHasChecked = bHasChecked || IdentifierOfColumn(GTK_TREE_VIEW_COLUMN(p->data)) == "checked";
        g_list_free(pColumns);
        GUtils::AssertPreamble(bHasChecked, __FILE__, __func__, __LINE__,
                               L"a data browser with check boxes needs a \"checked\" column");
    }
    m_nType = nType;
    // The items keep their marks; the type only changes how these are shown, changed and read
    // back, so a redraw is enough.
    reloadData();
}

void MCDataBrowserSource::RemoveAllItems()
{
    // The rows go before the items they point to.
    gtk_tree_store_clear(m_pStore);
    // Both sets hold item addresses, which would point to freed memory once the items below are
    // gone.
    m_Expanded.clear();
    m_Selected.clear();
    m_vDataSetItems.clear();
}

void MCDataBrowserSource::Reload()
{
    // Emptying the store also closes and unselects the rows in the view, so the sets are emptied
    // to match. Whoever wants rows open has to open them after this call.
    gtk_tree_store_clear(m_pStore);
    m_Expanded.clear();
    m_Selected.clear();
    // Rows put first, from the last one back: appending walks every row already there, which a data set
    // of many columns would pay for each of them.
    for (auto itSet = m_vDataSetItems.rbegin(); itSet != m_vDataSetItems.rend(); ++itSet)
    {
        // Each row goes in at position 0, so the sets C, B and A, inserted in that order, end up
        // as A, B, C. The row numbers then equal the indexes in m_vDataSetItems, on which FindPath
        // relies.
        GtkTreeIter setRow;
        gtk_tree_store_insert_with_values(m_pStore, &setRow, nullptr, 0, 0, itSet->get(), -1);
        const auto& vChildren = (*itSet)->children();
        for (auto itChild = vChildren.rbegin(); itChild != vChildren.rend(); ++itChild)
            gtk_tree_store_insert_with_values(m_pStore, nullptr, &setRow, 0, 0, itChild->get(), -1);
    }
}

// Only asks for a redraw, in which the cells read the items anew. Rows, expansion, selection and
// scroll position stay as they are. Without a view there is nothing to do.
void MCDataBrowserSource::reloadData()
{
    if (m_pOutlineView != nullptr)
        gtk_widget_queue_draw(GTK_WIDGET(m_pOutlineView));
}

void MCDataBrowserSource::updateContents()
{
    // The items are made anew, so all check marks are cleared and the rows start closed.
    RemoveAllItems();
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    // Without a data world the list simply stays empty.
    if (pWorld != nullptr)
    {
        // The data sets of GetExposedDeepChildIDVector(true, true), in order, taken without looking each
        // object up by its ID.
        for (const GStdObject* pChild : pWorld->GetChildPtrList())
        {
            const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
            if (pSet != nullptr && pSet->m_bShownInDataBrowser)
                m_vDataSetItems.push_back(MCDataBrowserItem::initWithObject(*pSet));
        }
    }
    Reload();
}

void MCDataBrowserSource::updateContentsWithIDs(const std::vector<uint64_t>& vIDs,
                                                const std::vector<uint64_t>& vChecked,
                                                const std::vector<uint64_t>& vExpanded)
{
    // The old items go first, so marks are not carried over: whatever is to stay checked must be
    // in vChecked.
    RemoveAllItems();
    const std::unordered_set<uint64_t> checked = SetOf(vChecked);
    for (uint64_t nID : vIDs)
    {
        // IDs of anything but a data set are skipped, and so are data sets not meant for the
        // browser. The rest keep the order of vIDs.
        if (GStdObject::GetStdObjectType(nID) != kStdObjectTypeDataSet)
            continue;
        const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nID));
        if (pSet != nullptr && !pSet->m_bShownInDataBrowser)
            continue;
        std::unique_ptr<MCDataBrowserItem> pItem = MCDataBrowserItem::initWithStdID(nID);
        // A data set gets a mark of its own only in a list of data sets. Its columns are marked in
        // every type, though checkedItemIDs reads them only in the types that check columns.
        if (m_nType == kTypeDataSets && Holds(checked, nID))
            pItem->setChecked(true);
        for (const auto& pChild : pItem->children())
            pChild->setChecked(Holds(checked, pChild->dataWorldID()));
        m_vDataSetItems.push_back(std::move(pItem));
    }
    Reload();
    // Has to follow Reload, which closes everything and makes the rows to be opened. An empty
    // vExpanded opens all that is shown: for the IDs 5 and 8 an empty list opens both, while a
    // list with only 8 leaves 5 closed.
    setExpandedItemIDs(vExpanded.empty() ? vIDs : vExpanded);
    reloadData();
}

void MCDataBrowserSource::clearContents()
{
    // A position still waiting belonged to the rows that go now, and must not be applied to later
    // ones.
    m_PendingScroll.reset();
    RemoveAllItems();
    reloadData();
}

// Each data set is followed directly by its children, whether it is open or not.
std::vector<uint64_t> MCDataBrowserSource::itemIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const auto& pSet : m_vDataSetItems)
    {
        vIDs.push_back(pSet->dataWorldID());
        for (const auto& pChild : pSet->children())
            vIDs.push_back(pChild->dataWorldID());
    }
    return vIDs;
}

// Searches the top rows only and compares nothing but the ID.
MCDataBrowserItem* MCDataBrowserSource::itemForDataSetID(uint64_t nID) const
{
    for (const auto& pSet : m_vDataSetItems)
    {
        if (pSet->dataWorldID() == nID)
            return pSet.get();
    }
    return nullptr;
}

MCDataBrowserItem* MCDataBrowserSource::itemForDataColumnID(uint64_t nID) const
{
    for (const auto& pSet : m_vDataSetItems)
    {
        // columnItemForID asserts that it is asked of a data set, so the top items have to be data
        // sets. The first match in row order is returned.
        if (MCDataBrowserItem* pItem = pSet->columnItemForID(nID))
            return pItem;
    }
    return nullptr;
}

// ---- Expansion and selection, in the view when there is one

namespace
{
// The path of the item among the rows; null when it is none of them.
GtkTreePath* FindPath(const std::vector<std::unique_ptr<MCDataBrowserItem>>& vSets,
                      const MCDataBrowserItem& item)
{
    // Compares addresses, not IDs, so the item must be one of this source's own. The indexes serve
    // as row numbers because Reload keeps the order. The caller frees the path.
    for (size_t n = 0; n < vSets.size(); ++n)
    {
        if (vSets[n].get() == &item)
            return PathOf(n);
        const auto& vChildren = vSets[n]->children();
        for (size_t c = 0; c < vChildren.size(); ++c)
        {
            if (vChildren[c].get() == &item)
                return PathOf(n, c);
        }
    }
    return nullptr;
}
} // namespace

bool MCDataBrowserSource::IsExpanded(const MCDataBrowserItem& item) const
{
    if (m_pOutlineView == nullptr)
        return m_Expanded.count(&item) != 0;
    // The view is the authority once there is one, since the user can open and close rows there
    // without telling this class. An item that is not in the list counts as closed.
    GtkTreePath* pPath = FindPath(m_vDataSetItems, item);
    const bool bExpanded = pPath != nullptr && gtk_tree_view_row_expanded(m_pOutlineView, pPath);
    if (pPath != nullptr)
        gtk_tree_path_free(pPath);
    return bExpanded;
}

void MCDataBrowserSource::SetExpanded(const MCDataBrowserItem& item, bool bExpanded)
{
    // A leaf row has nothing to open.
    if (item.numberOfChildren() == 0)
        return;
    if (m_pOutlineView == nullptr)
    {
        if (bExpanded)
            m_Expanded.insert(&item);
        else
        {
            // A closed row's children lose their selection, so it does not come back when the row
            // is opened again.
            m_Expanded.erase(&item);
            for (const auto& pChild : item.children())
                m_Selected.erase(pChild.get());
        }
        return;
    }
    GtkTreePath* pPath = FindPath(m_vDataSetItems, item);
    if (pPath == nullptr)
        return;
    // FALSE opens this row only, not the rows below it.
    if (bExpanded)
        gtk_tree_view_expand_row(m_pOutlineView, pPath, FALSE);
    else
        gtk_tree_view_collapse_row(m_pOutlineView, pPath);
    gtk_tree_path_free(pPath);
}

bool MCDataBrowserSource::IsSelected(const MCDataBrowserItem& item) const
{
    if (m_pOutlineView == nullptr)
        return m_Selected.count(&item) != 0;
    GtkTreePath* pPath = FindPath(m_vDataSetItems, item);
    const bool bSelected = pPath != nullptr && gtk_tree_selection_path_is_selected(
                                                   gtk_tree_view_get_selection(m_pOutlineView), pPath);
    if (pPath != nullptr)
        gtk_tree_path_free(pPath);
    return bSelected;
}

// Adds to the selection without clearing it; setSelectedItemIDs calls UnselectAll first.
void MCDataBrowserSource::Select(const MCDataBrowserItem& item)
{
    if (m_pOutlineView == nullptr)
    {
        m_Selected.insert(&item);
        return;
    }
    if (GtkTreePath* pPath = FindPath(m_vDataSetItems, item))
    {
        gtk_tree_selection_select_path(gtk_tree_view_get_selection(m_pOutlineView), pPath);
        gtk_tree_path_free(pPath);
    }
}

void MCDataBrowserSource::UnselectAll()
{
    if (m_pOutlineView == nullptr)
        m_Selected.clear();
    else
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(m_pOutlineView));
}

std::vector<uint64_t> MCDataBrowserSource::selectedItemIDs() const
{
    std::vector<uint64_t> vIDs;
    // Counts the rows as they appear on screen, for the log. With a closed first set and an open
    // second one of two columns, the sets are rows 0 and 1 and the columns rows 2 and 3.
    size_t nRow = 0;
    auto Take = [&](const MCDataBrowserItem& item)
    {
        if (IsSelected(item))
        {
            GSystemLog::Writef("row %lu was selected, getting item...", static_cast<unsigned long>(nRow));
            GSystemLog::Writef("stdID for item: %lu", static_cast<unsigned long>(item.dataWorldID()));
            vIDs.push_back(item.dataWorldID());
        }
        ++nRow;
    };
    for (const auto& pSet : m_vDataSetItems)
    {
        Take(*pSet);
        // Children of a closed data set have no row on screen, so they are neither counted nor
        // returned.
        if (!IsExpanded(*pSet))
            continue;
        for (const auto& pChild : pSet->children())
            Take(*pChild);
    }
    return vIDs;
}

void MCDataBrowserSource::setSelectedItemIDs(const std::vector<uint64_t>& vIDs)
{
    const std::unordered_set<uint64_t> wanted = SetOf(vIDs);
    UnselectAll();
    // Data sets are tried first. If they account for as many items as there are IDs, no columns
    // can be left to find and the second pass is spared: with one set and one column asked for,
    // the count is 1 of 2 and the search goes on. An empty list ends here with nothing selected.
    size_t nSelected = 0;
    for (const auto& pSet : m_vDataSetItems)
    {
        if (Holds(wanted, pSet->dataWorldID()))
        {
            Select(*pSet);
            ++nSelected;
        }
    }
    if (nSelected >= vIDs.size())
        return;
    for (const auto& pSet : m_vDataSetItems)
    {
        // Columns of a closed data set are not selected, so the rows must be opened before the
        // selection is restored.
        if (!IsExpanded(*pSet))
            continue;
        for (const auto& pChild : pSet->children())
        {
            if (Holds(wanted, pChild->dataWorldID()))
                Select(*pChild);
        }
    }
}

std::vector<uint64_t> MCDataBrowserSource::expandedItemIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const auto& pSet : m_vDataSetItems)
    {
        if (IsExpanded(*pSet))
            vIDs.push_back(pSet->dataWorldID());
    }
    return vIDs;
}

std::vector<uint64_t> MCDataBrowserSource::collapsedItemIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const auto& pSet : m_vDataSetItems)
    {
        // A data set without children cannot be opened, so it appears neither here nor among the
        // expanded ones.
        if (pSet->numberOfChildren() != 0 && !IsExpanded(*pSet))
            vIDs.push_back(pSet->dataWorldID());
    }
    return vIDs;
}

// Only opens the listed data sets; others that are already open stay open. IDs that are not in the
// list are ignored.
void MCDataBrowserSource::setExpandedItemIDs(const std::vector<uint64_t>& vIDs)
{
    const std::unordered_set<uint64_t> wanted = SetOf(vIDs);
    for (const auto& pSet : m_vDataSetItems)
    {
        if (Holds(wanted, pSet->dataWorldID()))
            SetExpanded(*pSet, true);
    }
}

void MCDataBrowserSource::expandAllItems()
{
    for (const auto& pSet : m_vDataSetItems)
        SetExpanded(*pSet, true);
}

void MCDataBrowserSource::collapseAllItems()
{
    for (const auto& pSet : m_vDataSetItems)
        SetExpanded(*pSet, false);
}

// ---- Check marks

std::vector<uint64_t> MCDataBrowserSource::checkedItemIDs() const
{
    std::vector<uint64_t> vIDs;
    // A list without check boxes reports nothing, even if items still carry marks from another
    // type.
    if (m_nType == kTypeNone)
        return vIDs;
    for (const auto& pSet : m_vDataSetItems)
    {
        if (m_nType == kTypeDataSets)
        {
            if (pSet->checked())
                vIDs.push_back(pSet->dataWorldID());
            continue;
        }
        // In the remaining types only columns are reported. The box of a data set merely sums up
        // its columns, so its ID is left out.
        for (const auto& pChild : pSet->children())
        {
            if (pChild->checked())
                vIDs.push_back(pChild->dataWorldID());
        }
    }
    return vIDs;
}

// Replaces the marks as a whole: what is not listed is unchecked. m_OnCheckedChanged is not
// called, so code can set marks without getting its own change back.
void MCDataBrowserSource::setCheckedItemIDs(const std::vector<uint64_t>& vIDs)
{
    const std::unordered_set<uint64_t> wanted = SetOf(vIDs);
    for (const auto& pSet : m_vDataSetItems)
    {
        // A check-list of data sets checks the data sets themselves, as it reads them back.
        if (m_nType == kTypeDataSets)
        {
            pSet->setChecked(Holds(wanted, pSet->dataWorldID()));
            continue;
        }
        for (const auto& pChild : pSet->children())
            pChild->setChecked(Holds(wanted, pChild->dataWorldID()));
    }
    reloadData();
}

cppstring MCDataBrowserSource::textValue(const std::string& sIdentifier, const MCDataBrowserItem& item) const
{
    if (sIdentifier == "name")
        return item.name();
    if (sIdentifier == "info")
        return item.info();
    if (sIdentifier == "units")
        return item.units();
    // A column with any other identifier shows an empty text.
    return {};
}

int MCDataBrowserSource::checkedValue(const MCDataBrowserItem& item) const
{
    // With combined data sets the box is not stored but counted from the columns, which is where
    // -1 for mixed comes from. In other cases the item's own mark is the answer.
    if (m_nType == kTypeColumnsAndCombinedDataSets && item.isDataSet())
        return item.checkedStateOfChildren();
    return item.checked() ? 1 : 0;
}

void MCDataBrowserSource::setCheckedValue(MCDataBrowserItem& item, int nValue)
{
    if (m_nType == kTypeColumnsAndCombinedDataSets)
    {
        // For a data set nValue is ignored and its columns decide: unless all are checked, all
        // become checked. With two of three checked, the first click checks the third and the next
        // one clears all three.
        if (item.isDataSet())
            item.setChildrenChecked(item.checkedStateOfChildren() != 1);
        else
            item.setCheckedWithNumber(nValue);
        // One click can change several boxes here, the data set's and its columns', so the whole
        // view is redrawn.
        reloadData();
    }
    else
        item.setCheckedWithNumber(nValue);
    // Called last, so that the receiver already reads the new marks.
    if (m_OnCheckedChanged)
        m_OnCheckedChanged();
}

bool MCDataBrowserSource::isCheckBoxEnabled(const MCDataBrowserItem& item) const
{
    // In a list of data sets only the data sets can be ticked; in the other types every row can.
    return m_nType != kTypeDataSets || item.isDataSet();
}

MCDataBrowserItem* MCDataBrowserSource::itemAtPath(GtkTreePath* pPath) const
{
    GtkTreeIter iter;
    // A path that leads to no row, or no path at all, gives null.
    if (pPath == nullptr || !gtk_tree_model_get_iter(GTK_TREE_MODEL(m_pStore), &iter, pPath))
        return nullptr;
    return ItemAt(GTK_TREE_MODEL(m_pStore), &iter);
}

SDevicePoint MCDataBrowserSource::scrollPosition() const
{
    if (m_pOutlineView == nullptr)
        return SDevicePoint{0, 0};
    // A position not applied yet is the one reported, so reading right after setting gives the
    // same value back and not the old place.
    if (m_PendingScroll)
        return *m_PendingScroll;
    GtkScrollable* pScrollable = GTK_SCROLLABLE(m_pOutlineView);
    GtkAdjustment* pAcross = gtk_scrollable_get_hadjustment(pScrollable);
    GtkAdjustment* pDown = gtk_scrollable_get_vadjustment(pScrollable);
    return SDevicePoint{pAcross != nullptr ? static_cast<int32_t>(gtk_adjustment_get_value(pAcross)) : 0,
                        pDown != nullptr ? static_cast<int32_t>(gtk_adjustment_get_value(pDown)) : 0};
}

void MCDataBrowserSource::setScrollPosition(const SDevicePoint& position)
{
    if (m_pOutlineView == nullptr)
        return;
    // Stored first, then tried at once. If the rows are not ready it stays stored for the next
    // allocation, and a later call replaces it. Without a view the position is dropped.
    m_PendingScroll = position;
    ApplyPendingScroll();
}

bool MCDataBrowserSource::RowsLaidOut() const
{
    // A row the view has not measured yet adds no height before the rows after it, though its own area
    // reads as at least a triangle's height: the rows shown lie edge to edge only once all are measured.
    std::optional<int> nNextTop;
    bool bLaidOut = true;
    auto follow = [&](GtkTreePath* pPath)
    {
        GdkRectangle area;
        gtk_tree_view_get_background_area(m_pOutlineView, pPath, nullptr, &area);
        gtk_tree_path_free(pPath);
        // The area moves with scrolling, but the distances between rows do not. If the first row
        // ends at 24, the second must start at 24; if it starts at 0, the first has not been
        // measured yet.
        bLaidOut = bLaidOut && (!nNextTop || area.y == *nNextTop);
        nNextTop = area.y + area.height;
    };
    for (size_t n = 0; n < m_vDataSetItems.size() && bLaidOut; ++n)
    {
        follow(PathOf(n));
        if (!IsExpanded(*m_vDataSetItems[n]))
            continue;
        // Only children of open rows are followed, since the others take up no space.
        for (size_t c = 0; c < m_vDataSetItems[n]->children().size() && bLaidOut; ++c)
            follow(PathOf(n, c));
    }
    // Adding the scroll offset turns the last row's lower edge into a height from the top of the
    // list. An edge at 240 with an upper limit of 216 means that the last row is not counted yet.
    // An empty list counts as laid out.
    GtkAdjustment* pDown = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(m_pOutlineView));
    // The last row counts in the rows' height once measured.
    return bLaidOut && (!nNextTop || pDown == nullptr ||
                        *nNextTop + gtk_adjustment_get_value(pDown) <= gtk_adjustment_get_upper(pDown));
}

void MCDataBrowserSource::ApplyPendingScroll()
{
    // GTK limits a scroll value to the range known so far, so setting it before the rows are
    // measured would cut it short. The position therefore keeps waiting, and each allocation tries
    // again.
    if (!m_PendingScroll || m_pOutlineView == nullptr ||
        !gtk_widget_get_realized(GTK_WIDGET(m_pOutlineView)) || !RowsLaidOut())
        return;
    const SDevicePoint position = *m_PendingScroll;
    // Cleared before the values are set, so that an allocation caused by the scrolling finds
    // nothing left to apply.
    m_PendingScroll.reset();
    GtkScrollable* pScrollable = GTK_SCROLLABLE(m_pOutlineView);
    if (GtkAdjustment* pAcross = gtk_scrollable_get_hadjustment(pScrollable))
        gtk_adjustment_set_value(pAcross, position.x);
    if (GtkAdjustment* pDown = gtk_scrollable_get_vadjustment(pScrollable))
        gtk_adjustment_set_value(pDown, position.y);
}

// Runs at every allocation of the view, and does nothing unless a position is waiting.
void MCDataBrowserSource::OnAllocated(GtkWidget*, void*, void* pSelf)
{
    static_cast<MCDataBrowserSource*>(pSelf)->ApplyPendingScroll();
}
