/*
 * Runs a modal GTK sheet whose table has one row for each entry in m_vEntries. A successful start
 * loads the layout, gives the table its list store and makes the object hold a reference to
 * itself, so the object must be owned by a shared_ptr. Adding or updating an entry changes
 * m_vEntries first, and reloadData then rebuilds the store from it. setOkayButtonEnabled switches
 * between a running spinner and a usable OK button. A click on OK goes through stopSheet to
 * didEndSheet, which drops the self-reference and may destroy the object.
 */
#include "ShellDialogs/MCFirmwareUpdateWindow.h"

#include "Acquisition/SFirmwareUpdateStatus.h"
#include "Objects/GStdObject.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

namespace
{
// Column numbers of the list store; their order must match the types passed to gtk_list_store_new,
// and kColumns, being last, is their count (3).
enum EColumn
{
    kPictureColumn,
    kTextColumn,
    kMarkColumn,
    kColumns,
};

// The registry is weak, so it never keeps a window alive, and a destroyed one reads as none.
std::weak_ptr<MCFirmwareUpdateWindow>& Showing()
{
    static std::weak_ptr<MCFirmwareUpdateWindow> pShowing;
    return pShowing;
}

// The cast is unchecked, so T must be the type the layout gives that name; a null builder gives
// null, which lets callers run before the layout is loaded.
template <class T> T* Outlet(GtkBuilder* pBuilder, const char* pName)
{
    return pBuilder != nullptr ? reinterpret_cast<T*>(gtk_builder_get_object(pBuilder, pName)) : nullptr;
}
} // namespace

MCFirmwareUpdateWindow::MCFirmwareUpdateWindow() = default;

MCFirmwareUpdateWindow::~MCFirmwareUpdateWindow()
{
    if (m_pBuilder == nullptr)
        return;
    // The list is newly allocated but holds no references to its objects, so only the list itself
    // is freed.
    GSList* pObjects = gtk_builder_get_objects(m_pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        g_signal_handlers_disconnect_by_data(p->data, this);
    g_slist_free(pObjects);
    // GTK keeps its own reference to a toplevel window, so releasing the builder alone would leave
    // it alive. It is looked up through the builder, hence before the unref.
    if (GtkWindow* pWindow = sheetWindow())
        gtk_widget_destroy(GTK_WIDGET(pWindow));
    g_object_unref(m_pBuilder);
}

bool MCFirmwareUpdateWindow::startSheetOnWindow(GtkWindow* pParent)
{
    if (m_bStarted)
        return false;
    m_pBuilder = MCNibLoader::loadObject(kNibName);
    if (sheetWindow() == nullptr)
        return false;
    m_bStarted = true;
    GtkTreeView* pTable = Outlet<GtkTreeView>(m_pBuilder, "mTableView");
    if (pTable != nullptr)
    {
        GtkListStore* pModel = gtk_list_store_new(kColumns, GDK_TYPE_PIXBUF, G_TYPE_STRING, GDK_TYPE_PIXBUF);
        gtk_tree_view_set_model(pTable, GTK_TREE_MODEL(pModel));
        // The view took its own reference to the store, so dropping this one leaves the view as
        // its owner.
        g_object_unref(pModel);
    }
    if (GtkButton* pOkay = Outlet<GtkButton>(m_pBuilder, "mOkayButton"))
        g_signal_connect(pOkay, "clicked",
                         G_CALLBACK(+[](GtkButton*, gpointer pSelf) { static_cast<MCFirmwareUpdateWindow*>(pSelf)->onOkay(); }),
                         this);
    // The sheet ends only through OK.
    g_signal_connect(sheetWindow(), "delete-event", G_CALLBACK(gtk_true), nullptr);
    setOkayButtonEnabled(false);
    m_pSelf = shared_from_this();
    // Registered only after every early return, so showing() never yields a sheet that failed to
    // load.
    Showing() = m_pSelf;
    TallyscopeAppController::appController().setIsShowingModalDialog(true);
    GtkWindow* pSheet = sheetWindow();
    if (pParent != nullptr)
    {
        gtk_window_set_transient_for(pSheet, pParent);
        gtk_window_set_attached_to(pSheet, GTK_WIDGET(pParent));
        gtk_window_set_position(pSheet, GTK_WIN_POS_CENTER_ON_PARENT);
    }
    gtk_window_set_modal(pSheet, TRUE);
    gtk_widget_show(GTK_WIDGET(pSheet));
    m_bShowing = true;
    // Entries added before the start found no store to go into; this puts them in the table.
    reloadData();
    return true;
}

void MCFirmwareUpdateWindow::setOkayButtonEnabled(bool bEnabled)
{
    if (GtkWidget* pOkay = Outlet<GtkWidget>(m_pBuilder, "mOkayButton"))
        gtk_widget_set_sensitive(pOkay, bEnabled);
    if (GtkSpinner* pSpinner = Outlet<GtkSpinner>(m_pBuilder, "mSpinner"))
    {
        gtk_widget_set_visible(GTK_WIDGET(pSpinner), !bEnabled);
        if (bEnabled)
            gtk_spinner_stop(pSpinner);
        else
            gtk_spinner_start(pSpinner);
    }
}

void MCFirmwareUpdateWindow::onOkay()
{
    stopSheet();
}

void MCFirmwareUpdateWindow::stopSheet()
{
    // Makes a repeated call harmless: the modal flag is cleared and the self-reference dropped
    // once per sheet.
    if (!m_bShowing)
        return;
    m_bShowing = false;
    Showing().reset();
    TallyscopeAppController::appController().setIsShowingModalDialog(false);
    // Comes last because the object may no longer exist when it returns.
    didEndSheet();
}

void MCFirmwareUpdateWindow::didEndSheet()
{
    if (GtkWindow* pSheet = sheetWindow())
        gtk_widget_hide(GTK_WIDGET(pSheet));
    // The last reference may be this one: nothing of the object is used after it.
    std::shared_ptr<MCFirmwareUpdateWindow> pKept = std::move(m_pSelf);
    // The reference was moved to a local, so m_pSelf is already empty if this runs the destructor.
    pKept.reset();
}

// Ids are not checked for duplicates: adding 5 twice makes two rows, and a status for 5 then
// changes only row 0.
void MCFirmwareUpdateWindow::addEntryForID(uint64_t nSourceID)
{
    m_vEntries.push_back(std::make_unique<MCFirmwareUpdateItem>(nSourceID));
    reloadData();
}

void MCFirmwareUpdateWindow::updateEntry(const SFirmwareUpdateStatus* pStatus)
{
    if (pStatus == nullptr)
        return;
    for (const std::unique_ptr<MCFirmwareUpdateItem>& pItem : m_vEntries)
    {
        if (pItem->theID() != pStatus->m_nSourceID)
            continue;
        // Only the texts built here are kept: the record belongs to the updater's thread.
        pItem->setMessage(QBXStringConversion::utf8StringWithCppString(pStatus->m_sStatusText + pStatus->m_sInfoText));
        // Stays null for a result that is neither success nor failure, so such a row is given no
        // mark.
        GdkPixbuf* pMark = nullptr;
        if (pStatus->m_eResult == kUpdateResultSucceeded)
            pMark = MCFirmwareUpdateItem::NamedImage("green_dot");
        else if (pStatus->m_eResult == kUpdateResultFailed)
            pMark = MCFirmwareUpdateItem::NamedImage("red_dot");
        pItem->setImage(pMark);
        reloadData();
        return;
    }
}

std::shared_ptr<MCFirmwareUpdateWindow> MCFirmwareUpdateWindow::showing()
{
    return Showing().lock();
}

GdkPixbuf* MCFirmwareUpdateWindow::pictureOfRow(int nRow) const
{
    // With two entries, rows 0 and 1 are valid; -1 and 2 give null.
    if (nRow < 0 || nRow >= numberOfRows())
        return nullptr;
    return MCFirmwareUpdateItem::FamilyPicture(
        static_cast<int32_t>(GStdObject::GetStdObjectType(m_vEntries[static_cast<std::size_t>(nRow)]->theID())));
}

std::string MCFirmwareUpdateWindow::messageOfRow(int nRow) const
{
    return nRow >= 0 && nRow < numberOfRows() ? m_vEntries[static_cast<std::size_t>(nRow)]->message() : std::string();
}

GdkPixbuf* MCFirmwareUpdateWindow::markOfRow(int nRow) const
{
    return nRow >= 0 && nRow < numberOfRows() ? m_vEntries[static_cast<std::size_t>(nRow)]->image() : nullptr;
}

GtkWindow* MCFirmwareUpdateWindow::sheetWindow() const
{
    // An object of that name that is not a window counts as no window, which makes the start fail.
    GObject* pWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "mSheetWindow") : nullptr;
    return pWindow != nullptr && GTK_IS_WINDOW(pWindow) ? GTK_WINDOW(pWindow) : nullptr;
}

bool MCFirmwareUpdateWindow::isOkayEnabled() const
{
    GtkWidget* pOkay = Outlet<GtkWidget>(m_pBuilder, "mOkayButton");
    return pOkay != nullptr && gtk_widget_get_sensitive(pOkay);
}

bool MCFirmwareUpdateWindow::isSpinning() const
{
    // Both conditions are needed, since setOkayButtonEnabled hides the spinner as well as stopping
    // it.
    GtkWidget* pSpinner = Outlet<GtkWidget>(m_pBuilder, "mSpinner");
    if (pSpinner == nullptr || !gtk_widget_get_visible(pSpinner))
        return false;
    // Must be a gboolean, not a bool: g_object_get writes a value of that larger size through the
    // pointer.
    gboolean bActive = FALSE;
    g_object_get(pSpinner, "active", &bActive, nullptr);
    return bActive != FALSE;
}

void MCFirmwareUpdateWindow::reloadData()
{
    GtkTreeView* pTable = Outlet<GtkTreeView>(m_pBuilder, "mTableView");
    // Null until the start has set a store, in which case the entries simply wait in m_vEntries.
    GtkListStore* pModel = pTable != nullptr ? GTK_LIST_STORE(gtk_tree_view_get_model(pTable)) : nullptr;
    if (pModel == nullptr)
        return;
    gtk_list_store_clear(pModel);
    for (int nRow = 0; nRow < numberOfRows(); ++nRow)
    {
        GtkTreeIter iter;
        gtk_list_store_append(pModel, &iter);
        // The store copies the text and takes its own references to the pictures, so the temporary
        // string need only last for this call; -1 ends the column list.
        gtk_list_store_set(pModel, &iter, kPictureColumn, pictureOfRow(nRow), kTextColumn, messageOfRow(nRow).c_str(),
                           kMarkColumn, markOfRow(nRow), -1);
    }
}
