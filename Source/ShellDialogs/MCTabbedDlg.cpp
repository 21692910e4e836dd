#include "ShellDialogs/MCTabbedDlg.h"

#include "Dialogs/GXPlatformDlg.h"
#include "Platform/Base/GSystemLog.h"

#include <gtk/gtk.h>

namespace
{
std::string TabID(GtkWidget* pPage)
{
    const char* pName = pPage != nullptr ? gtk_widget_get_name(pPage) : nullptr;
    return pName != nullptr ? pName : "";
}
} // namespace

MCTabbedDlg::MCTabbedDlg(GtkBuilder* pBuilder, std::string sClassName)
    : MCDlg(pBuilder, std::move(sClassName))
{
    if (GtkNotebook* pTabs = tabView())
    {
        // Before the notebook's own handler switches: the will-select; after it: the did-select.
        g_signal_connect(pTabs, "switch-page",
                         G_CALLBACK(+[](GtkNotebook*, GtkWidget* pPage, guint, gpointer pSelf)
                                    {
                                        GSystemLog::Write(std::string("shouldchangetab"));
                                        static_cast<MCTabbedDlg*>(pSelf)->tabViewWillSelectTabViewItem(pPage);
                                    }),
                         this);
        g_signal_connect_after(pTabs, "switch-page",
                               G_CALLBACK(+[](GtkNotebook*, GtkWidget* pPage, guint, gpointer pSelf) {
                                   static_cast<MCTabbedDlg*>(pSelf)->tabViewDidSelectTabViewItem(pPage);
                               }),
                               this);
    }
}

MCTabbedDlg::~MCTabbedDlg()
{
    if (GtkNotebook* pTabs = tabView())
        g_signal_handlers_disconnect_by_data(pTabs, this);
}

GtkNotebook* MCTabbedDlg::tabView() const
{
    GObject* pTabs = gtk_builder_get_object(Builder(), "tabView");
    return pTabs != nullptr && GTK_IS_NOTEBOOK(pTabs) ? GTK_NOTEBOOK(pTabs) : nullptr;
}

void MCTabbedDlg::addDialogForKey(GXPlatformDlg* pPanel, const std::string& sTabID)
{
    mAutoDlgTabs[sTabID] = pPanel;
}

void MCTabbedDlg::removeDialogWithKey(const std::string& sTabID)
{
    mAutoDlgTabs.erase(sTabID);
}

std::string MCTabbedDlg::currentOrPendingTabID() const
{
    if (mPendingItem != nullptr)
        return TabID(mPendingItem);
    GtkNotebook* pTabs = tabView();
    if (pTabs == nullptr)
        return {};
    return TabID(gtk_notebook_get_nth_page(pTabs, gtk_notebook_get_current_page(pTabs)));
}

void MCTabbedDlg::tabViewWillSelectTabViewItem(GtkWidget* pPage)
{
    mPendingItem = pPage;
    if (mLastItem != nullptr)
    {
        const auto itLast = mAutoDlgTabs.find(TabID(mLastItem));
        if (itLast != mAutoDlgTabs.end() && itLast->second != nullptr)
            itLast->second->SwapPanelOut();
    }
    const auto itNew = mAutoDlgTabs.find(TabID(pPage));
    if (itNew != mAutoDlgTabs.end() && itNew->second != nullptr)
        itNew->second->SwapPanelIn();
    mLastItem = pPage;
    mPendingItem = nullptr;
}

void MCTabbedDlg::tabViewDidSelectTabViewItem(GtkWidget* pPage)
{
    if (GtkNotebook* pTabs = tabView())
        m_nActivePageIndex = gtk_notebook_page_num(pTabs, pPage);
    GSystemLog::Write(std::string("didchangetab"));
}
