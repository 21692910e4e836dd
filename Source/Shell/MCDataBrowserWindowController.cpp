// The data browser window's controller: the outline's source and the toolbar, whose buttons pass every
// action on.
#include "App/GDataBrowser.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
using C = MCDataBrowserWindowController;

// Null when the lookup gives nothing or an object of another type, so callers test the result
// before reading a name.
const GQBXData* NamedDataObject(uint64_t nID)
{
    return dynamic_cast<const GQBXData*>(GStdObject::GetStdObjectPtr(nID));
}

// Rows are dragged only within the outline itself.
constexpr const char* kDraggedRowsTarget = "Tallyscope_DataBrowserRows";

C* Self(gpointer pData)
{
    return static_cast<C*>(pData);
}

void OnDragBegin(GtkWidget*, GdkDragContext*, gpointer pData)
{
    Self(pData)->outlineDragBegan();
}

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer pData)
{
    Self(pData)->outlineDragEnded();
}

// Returns TRUE even over a row that refuses the drag: the outline stays the drop site, and the
// status sent to GDK says whether a drop is possible here.
gboolean OnDragMotion(GtkWidget* pWidget, GdkDragContext* pContext, gint x, gint y, guint nTime,
                      gpointer pData)
{
    GtkTreeView* pOutline = GTK_TREE_VIEW(pWidget);
    GtkTreePath* pRow = nullptr;
    // The widget test comes first, so for a drag from elsewhere the row is never looked up, pRow
    // stays null and the drop mark is cleared.
    const bool bTarget =
        gtk_drag_get_source_widget(pContext) == pWidget && Self(pData)->dropTargetAt(x, y, &pRow) != 0;
    // The data set that would take the columns is shown as the place of the drop.
    gtk_tree_view_set_drag_dest_row(pOutline, pRow, GTK_TREE_VIEW_DROP_INTO_OR_BEFORE);
    if (pRow != nullptr)
        gtk_tree_path_free(pRow);
    gdk_drag_status(pContext, bTarget ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0), nTime);
    return TRUE;
}

// The target is worked out again from the drop position rather than remembered from the last
// motion. GTK's default drop handling is switched off for the outline, so this handler must finish
// the drag itself.
gboolean OnDragDrop(GtkWidget* pWidget, GdkDragContext* pContext, gint x, gint y, guint nTime, gpointer pData)
{
    gtk_tree_view_set_drag_dest_row(GTK_TREE_VIEW(pWidget), nullptr, GTK_TREE_VIEW_DROP_BEFORE);
    const bool bTaken = gtk_drag_get_source_widget(pContext) == pWidget && Self(pData)->dropAt(x, y);
    // The FALSE tells the source not to delete what was dragged, since a drop copies columns.
    gtk_drag_finish(pContext, bTaken, FALSE, nTime);
    return TRUE;
}

// A column the data set would take: it makes an empty copy of a column of another data set, not of a
// calculated one.
bool TakesColumn(uint64_t nSetID, uint64_t nID)
{
    // A column without a parent passes the last test. One whose parent has ID 7 is refused for set
    // 7 and accepted for set 9.
    const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    return pColumn != nullptr && GStdObject::GetStdObjectType(nID) == kStdObjectTypeDataColumn &&
           !pColumn->IsCalculatedColumn() &&
           (pColumn->GetParent() == nullptr || pColumn->GetParent()->GetID() != nSetID);
}
} // namespace

// Built once and shared by every controller. The order here is the order of the buttons, and each
// identifier names both the button's image and its widget.
const std::vector<C::SToolbarEntry>& MCDataBrowserWindowController::toolbarEntries()
{
    static const std::vector<SToolbarEntry> entries = {
        {L"db_newdataset", L"IDSX_DB_NEW_DATASET", &C::onNewDataSet},
        {L"db_newmanualcolumn", L"IDSX_DB_NEW_MANUAL_COLUMN", &C::onNewManualColumn},
        {L"db_newcalccolumn", L"IDSX_DB_NEW_CALCULATED_COLUMN", &C::onNewCalculatedColumn},
        {L"db_expandcollapse", L"IDSX_DB_EXPAND_COLLAPSE", &C::onExpandCollapse},
        {L"db_selectsamename", L"IDSX_DB_SELECT_SAME_NAME", &C::onSelectSameName},
        {L"db_delete", L"IDSX_DB_DELETE", &C::onDelete},
    };
    return entries;
}

MCDataBrowserWindowController::MCDataBrowserWindowController(std::shared_ptr<GGtkWindow> pWindow,
                                                             GtkTreeView* pOutline)
    : MCFloatingWindowController(std::move(pWindow)), m_pSource(std::make_unique<MCDataBrowserSource>())
{
    // Without an outline the controller still has its source and can install a toolbar, but no
    // drag handlers are connected.
    if (pOutline == nullptr)
        return;
    m_pSource->setOutlineView(pOutline);
    installDragAndDrop(pOutline);
}

void MCDataBrowserWindowController::installDragAndDrop(GtkTreeView* pOutline)
{
    GtkTargetEntry rows{const_cast<gchar*>(kDraggedRowsTarget), GTK_TARGET_SAME_WIDGET, 0};
    gtk_tree_view_enable_model_drag_source(pOutline, GDK_BUTTON1_MASK, &rows, 1, GDK_ACTION_COPY);
    // The outline answers the drag itself, row by row.
    gtk_drag_dest_set(GTK_WIDGET(pOutline), static_cast<GtkDestDefaults>(0), &rows, 1, GDK_ACTION_COPY);
    // Connected after, so it runs once the tree view's own handling of the signal is done. All
    // four handlers receive this controller as a bare pointer, which is why the destructor has to
    // disconnect them.
    g_signal_connect_after(pOutline, "drag-begin", G_CALLBACK(OnDragBegin), this);
    g_signal_connect(pOutline, "drag-end", G_CALLBACK(OnDragEnd), this);
    g_signal_connect(pOutline, "drag-motion", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(pOutline, "drag-drop", G_CALLBACK(OnDragDrop), this);
}

MCDataBrowserWindowController::~MCDataBrowserWindowController()
{
    // The outline may outlive the controller. Matching by data removes all the drag handlers at
    // once, so none is called with a dangling pointer.
    if (GtkTreeView* pOutline = m_pSource->outlineView())
        g_signal_handlers_disconnect_by_data(pOutline, this);
    if (m_pToolbar != nullptr)
        g_object_unref(m_pToolbar);
}

void MCDataBrowserWindowController::installToolbar(GtkWidget* pContainer)
{
    GtkWidget* pToolbar = gtk_toolbar_new();
    gtk_widget_set_name(pToolbar, kToolbarIdentifier);
    gtk_toolbar_set_style(GTK_TOOLBAR(pToolbar), GTK_TOOLBAR_ICONS);
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(pToolbar), GTK_ICON_SIZE_SMALL_TOOLBAR);
    for (const SToolbarEntry& entry : toolbarEntries())
    {
        GtkWidget* pIcon = nullptr;
        if (GdkPixbuf* pImage = GGtkToolbar::Image(entry.m_pIdentifier, 16))
        {
            pIcon = gtk_image_new_from_pixbuf(pImage);
            // The image widget holds its own reference to the picture, so the one received here is
            // given up.
            g_object_unref(pImage);
        }
        const std::string sLabel = QBXStringConversion::utf8StringWithCppString(
            QBXResourceStrings::StringValueForKey(entry.m_pLabelKey));
        GtkToolItem* pItem = gtk_tool_button_new(pIcon, sLabel.c_str());
        gtk_widget_set_name(GTK_WIDGET(pItem),
                            QBXStringConversion::utf8StringWithCppString(entry.m_pIdentifier).c_str());
        // The toolbar shows icons only, so the tooltip is where the user reads the label.
        gtk_widget_set_tooltip_text(GTK_WIDGET(pItem), sLabel.c_str());
        // A signal handler gets a single user pointer, so the controller and the action to call on
        // it travel together in one heap object. The closure's destroy notice deletes it when the
        // handler goes away.
        struct SBound
        {
            C* m_pController;
            void (C::*m_pAction)();
        };
        g_signal_connect_data(
            pItem, "clicked",
            G_CALLBACK(+[](GtkToolButton*, gpointer pData)
                       {
                           auto* p = static_cast<SBound*>(pData);
                           (p->m_pController->*p->m_pAction)();
                       }),
            new SBound{this, entry.m_pAction},
            [](gpointer pData, GClosure*) { delete static_cast<SBound*>(pData); }, GConnectFlags(0));
        gtk_toolbar_insert(GTK_TOOLBAR(pToolbar), pItem, -1);
    }
    gtk_widget_show_all(pToolbar);
    // Sinking the floating reference makes the controller an owner, so the toolbar survives
    // without a container; a container adds its own reference. The destructor releases this one.
    m_pToolbar = GTK_WIDGET(g_object_ref_sink(pToolbar));
    if (pContainer != nullptr)
        gtk_container_add(GTK_CONTAINER(pContainer), pToolbar);
}

void MCDataBrowserWindowController::onNewDataSet()
{
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kNewDataSetFromBrowser, nullptr);
}

void MCDataBrowserWindowController::onNewManualColumn()
{
    GMessenger::AppMessage(GMsg::kNewManualColumn, nullptr);
}

void MCDataBrowserWindowController::onNewCalculatedColumn()
{
    GMessenger::AppMessage(GMsg::kNewCalculatedColumn, nullptr);
}

// One collapsed item is enough to make the button expand: with one of five collapsed, a click
// expands all. It collapses only when nothing is collapsed.
void MCDataBrowserWindowController::onExpandCollapse()
{
    if (m_pSource->collapsedItemIDs().empty())
        m_pSource->collapseAllItems();
    else
        m_pSource->expandAllItems();
}

void MCDataBrowserWindowController::onSelectSameName()
{
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vFound;
    for (uint64_t nSelected : m_pSource->selectedItemIDs())
    {
        const GQBXData* pSelected = NamedDataObject(nSelected);
        if (pSelected == nullptr)
            continue;
        // The search covers the whole data world, not just the selected item's data set.
        for (uint64_t nID : pWorld->GetDeepChildIDVector())
        {
            const GQBXData* pOther = NamedDataObject(nID);
            // Two selected items may share a name. If both are called Time and three such objects
            // exist, the second pass adds nothing and three IDs result.
            if (pOther != nullptr && pOther->GetName() == pSelected->GetName() &&
                std::find(vFound.begin(), vFound.end(), nID) == vFound.end())
                vFound.push_back(nID);
        }
    }
    // The selection is replaced only after the loop over it has ended, and is kept when nothing
    // was found.
    if (!vFound.empty())
        m_pSource->setSelectedItemIDs(vFound);
}

void MCDataBrowserWindowController::onDelete()
{
    GDataBrowser* pBrowser = gDataBrowser();
    if (pBrowser == nullptr)
        return;
    SDataBrowserState state;
    // Read before the delete message goes out, so that the expansion and selection put back below
    // are those from before the deletion.
    pBrowser->OSGetDataBrowserState(&state);
    GMessenger::DispatchMessage(pBrowser->GetID(), GMsg::kEditDelete, nullptr);
    m_pSource->setExpandedItemIDs(state.m_vExpandedIDs);
    m_pSource->setSelectedItemIDs(state.m_vSelectedIDs);
}

void MCDataBrowserWindowController::outlineDragBegan()
{
    // The selection is copied at the start, so later selection changes do not alter what is being
    // dragged.
    m_vDraggedIDs = m_pSource->selectedItemIDs();
}

void MCDataBrowserWindowController::outlineDragEnded()
{
    // With an empty list no row qualifies as a target, so dropTargetAt refuses everything between
    // drags.
    m_vDraggedIDs.clear();
}

// Returns the ID of the data set under the point, or 0. On success the caller owns the path in
// ppRow and must free it; with 0 the path is null.
uint64_t MCDataBrowserWindowController::dropTargetAt(int x, int y, GtkTreePath** ppRow) const
{
    *ppRow = nullptr;
    GtkTreeView* pOutline = m_pSource->outlineView();
    GtkTreePath* pRow = nullptr;
    if (pOutline == nullptr || !gtk_tree_view_get_dest_row_at_pos(pOutline, x, y, &pRow, nullptr))
        return 0;
    const MCDataBrowserItem* pItem = m_pSource->itemAtPath(pRow);
    const uint64_t nSetID = pItem != nullptr && pItem->isDataSet() ? pItem->dataWorldID() : 0;
    // One suitable column is enough. Dragging a calculated column together with a plain one from
    // another set is accepted, while the calculated one alone is refused.
    if (nSetID == 0 || std::none_of(m_vDraggedIDs.begin(), m_vDraggedIDs.end(),
                                    [nSetID](uint64_t nID) { return TakesColumn(nSetID, nID); }))
    {
        gtk_tree_path_free(pRow);
        return 0;
    }
    *ppRow = pRow;
    return nSetID;
}

bool MCDataBrowserWindowController::dropAt(int x, int y)
{
    GtkTreePath* pRow = nullptr;
    const uint64_t nSetID = dropTargetAt(x, y, &pRow);
    if (pRow != nullptr)
        gtk_tree_path_free(pRow);
    GDataBrowser* pBrowser = gDataBrowser();
    // The whole dragged list is handed over, including IDs that TakesColumn would refuse, and the
    // browser's answer decides whether the drop counts as taken.
    return nSetID != 0 && pBrowser != nullptr && pBrowser->AcceptObjects(m_vDraggedIDs, nSetID);
}

MCUndoManagerFacade& MCDataBrowserWindowController::windowWillReturnUndoManager()
{
    // The window has no undo history of its own; it shares the document's.
    return TallyscopeAppController::appController().undoManagerForDocument();
}
