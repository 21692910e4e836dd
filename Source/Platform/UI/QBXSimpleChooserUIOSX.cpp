/*
 * Puts a list chooser on screen as a GTK window over its parent and maps its rows to stable
 * identifiers. Presenting creates the view controller, fills the table and then shows the window;
 * update and reload refresh it afterwards, and do nothing while there is no window. A selection
 * change stores the identifiers of the selected rows, and a reload uses them to find the same rows
 * again. The file-level pointer to the current sheet is backed by a weak reference, so it does not
 * dangle when GTK destroys the window.
 */
#include "Platform/UI/QBXSimpleChooserUIOSX.h"

#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCSimpleUITableCellView.h"
#include "Platform/UI/MCSimpleUIViewController.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// The window of the chooser that shows now; it clears itself when the window goes.
GtkWindow* gCurrentSheet = nullptr;

// GObject calls this while the window is being disposed, so the object is compared by address and
// not used. The weak reference has already been spent and needs no removal.
void ForgetCurrentSheet(gpointer, GObject* pGone)
{
    if (reinterpret_cast<GObject*>(gCurrentSheet) == pGone)
        gCurrentSheet = nullptr;
}

// Moves the weak reference along with the pointer. Removing it needs the same function and data it
// was added with, so both calls must stay in step.
void SetCurrentSheet(GtkWindow* pWindow)
{
    if (gCurrentSheet != nullptr)
        g_object_weak_unref(G_OBJECT(gCurrentSheet), ForgetCurrentSheet, nullptr);
    gCurrentSheet = pWindow;
    if (gCurrentSheet != nullptr)
        g_object_weak_ref(G_OBJECT(gCurrentSheet), ForgetCurrentSheet, nullptr);
}

std::string UTF8(const cppstring& sText)
{
    return QBXStringConversion::utf8StringWithCppString(sText);
}
} // namespace

QBXSimpleChooserUI* QBXSimpleChooserUI::CreateChooserUI()
{
    return new QBXSimpleChooserUIOSX();
}

QBXSimpleChooserUIOSX::QBXSimpleChooserUIOSX() = default;

QBXSimpleChooserUIOSX::~QBXSimpleChooserUIOSX()
{
    if (m_pViewController)
    {
        // Only this chooser's own window is cleared, so that a sheet another chooser has put up
        // since stays current.
        if (gCurrentSheet == m_pViewController->window())
            SetCurrentSheet(nullptr);
        // Takes back the pointer to this object that presenting gave to the controller, before the
        // members go.
        m_pViewController->setSimpleUI(nullptr);
    }
    m_vSelectedIdentifiers.clear();
    m_pParentWindow = nullptr;
    m_pViewController.reset();
}

GtkWindow* QBXSimpleChooserUIOSX::CurrentSheetWindow()
{
    return gCurrentSheet;
}

void QBXSimpleChooserUIOSX::PlatformPresentModally(void* pParentWindow)
{
    if (!GGtkDisplay::IsOpen())
        return;
    m_pViewController = std::make_unique<MCSimpleUIViewController>();
    m_pViewController->setSimpleUI(this);
    GtkWindow* pWindow = m_pViewController->window();
    // The controller is kept although it has no window, which is why the other methods test for
    // both.
    if (pWindow == nullptr)
        return;
    SetCurrentSheet(pWindow);
    m_pParentWindow = pParentWindow != nullptr ? static_cast<GtkWindow*>(pParentWindow)
                                               : GShellServices::Get().GetMainDocumentWindow();
    m_pViewController->viewWillAppear();
    // The rows are filled and the earlier selection restored before the window is presented, so it
    // does not first appear empty.
    PlatformReloadTable();
    if (m_pParentWindow != nullptr)
        gtk_window_set_transient_for(pWindow, m_pParentWindow);
    gtk_window_present(pWindow);
}

void QBXSimpleChooserUIOSX::PlatformUpdateWindow()
{
    if (!m_pViewController || m_pViewController->window() == nullptr)
        return;
    MCSimpleUIViewController& view = *m_pViewController;
    gtk_button_set_label(view.okayButton(), UTF8(OkayButtonTitle()).c_str());
    gtk_button_set_label(view.cancelButton(), UTF8(CancelButtonTitle()).c_str());
    gtk_window_set_title(view.window(), UTF8(WindowTitle()).c_str());
    gtk_label_set_text(view.indicatorText(), UTF8(IndicatorText()).c_str());
    // The indicator text doubles as the busy state: the spinner shows and turns only while there
    // is a text.
    const bool bBusy = !IndicatorText().empty();
    gtk_widget_set_visible(GTK_WIDGET(view.progressSpinner()), bBusy);
    if (bBusy)
        gtk_spinner_start(view.progressSpinner());
    else
        gtk_spinner_stop(view.progressSpinner());
}

void QBXSimpleChooserUIOSX::PlatformReloadTable()
{
    if (!m_pViewController || m_pViewController->window() == nullptr)
        return;
    MCSimpleUIViewController& view = *m_pViewController;
    view.setAllowsMultipleSelection(AllowsMultipleSelection());
    view.reloadData();
    // Row numbers are looked up afresh by identifier. If B was selected in the list A, B and the
    // list is now A, C, B, the kept row is 2 instead of 1; a row that is gone is left out.
    std::vector<int> vKeep;
    const int nRows = view.numberOfRowsInTableView();
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        MCSimpleUITableCellView cell(view.rows(), nRow);
        view.configureCell(cell, nRow);
        const cppstring sIdentifier = Client()->UniqueIdentifierForRow(this, static_cast<size_t>(nRow));
        if (std::find(m_vSelectedIdentifiers.begin(), m_vSelectedIdentifiers.end(), sIdentifier) !=
            m_vSelectedIdentifiers.end())
            vKeep.push_back(nRow);
    }
    view.selectRows(vKeep);
    // The OK button follows the selection kept.
    gtk_widget_set_sensitive(GTK_WIDGET(view.okayButton()), !vKeep.empty());
}

// Rebuilds the stored identifiers from scratch, so they end up empty when there is no view
// controller or client to ask.
void QBXSimpleChooserUIOSX::RowSelectionDidChange()
{
    m_vSelectedIdentifiers.clear();
    if (!m_pViewController || Client() == nullptr)
        return;
    for (int nRow : m_pViewController->selectedRows())
        m_vSelectedIdentifiers.push_back(Client()->UniqueIdentifierForRow(this, static_cast<size_t>(nRow)));
}

std::vector<size_t> QBXSimpleChooserUIOSX::PlatformGetSelectedRowIndices()
{
    std::vector<size_t> vRows;
    if (!m_pViewController)
        return vRows;
    for (int nRow : m_pViewController->selectedRows())
        vRows.push_back(static_cast<size_t>(nRow));
    // Callers get the rows in ascending order, whatever order the view reports them in.
    std::sort(vRows.begin(), vRows.end());
    return vRows;
}

void QBXSimpleChooserUIOSX::PlatformDismiss()
{
    if (m_pViewController && m_pViewController->window() != nullptr)
    {
        GtkWindow* pWindow = m_pViewController->window();
        gtk_spinner_stop(m_pViewController->progressSpinner());
        // The window is hidden and the controller stays, so PlatformGetSelectedRowIndices can
        // still read the selection after the dismissal.
        gtk_widget_hide(GTK_WIDGET(pWindow));
        gtk_window_set_transient_for(pWindow, nullptr);
        if (m_pParentWindow != nullptr)
            GSystemLog::Write(std::string("### Sheet window dismissed! What do I do now?"));
    }
    m_pParentWindow = nullptr;
    SetCurrentSheet(nullptr);
}
