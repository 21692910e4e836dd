/*
 * Keeps a notebook's pages, their panel logics and the dialog's idea of the current page in step.
 * GTK's "switch-page" signal is taken twice: the first handler swaps panels while the notebook
 * still shows the old page, the second records the new index. Pages can also be taken out and put
 * back, in which case m_RemovedPages holds a reference to them. Panels are found by the page
 * widget's name, while pages to hide or relabel are found by layout id, so the two must agree.
 */
#include "ShellDialogs/MCTabbedDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkControl.h"

#include <gtk/gtk.h>

namespace
{
// Gives an empty string for no page, which currentOrPendingTabID passes on for a notebook without
// pages.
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
    // Both handlers were connected with this as data, so one call removes both, and no later page
    // switch can reach the destroyed dialog.
    if (GtkNotebook* pTabs = tabView())
        g_signal_handlers_disconnect_by_data(pTabs, this);
    // Pages still out have no notebook to own them; the reference taken in SetTabShown is given
    // back here.
    for (auto& [sTabID, removed] : m_RemovedPages)
        g_object_unref(removed.m_pPage);
}

void MCTabbedDlg::SetTabShown(const std::string& sTabID, bool bShown)
{
    if (bShown)
    {
        const auto it = m_RemovedPages.find(sTabID);
        if (it == m_RemovedPages.end())
            return;
        // Copied because erasing the entry invalidates the iterator. The reference is released
        // only after the notebook has taken its own.
        const SRemovedPage removed = it->second;
        m_RemovedPages.erase(it);
        gtk_notebook_append_page(removed.m_pTabView, removed.m_pPage,
                                 gtk_label_new(removed.m_sLabel.c_str()));
        g_object_unref(removed.m_pPage);
        return;
    }
    GObject* pPage = gtk_builder_get_object(Builder(), sTabID.c_str());
    // Hiding a page twice stops here, so there is one entry and one extra reference per page.
    if (pPage == nullptr || !GTK_IS_WIDGET(pPage) || m_RemovedPages.count(sTabID) != 0)
        return;
    GtkWidget* pParent = gtk_widget_get_parent(GTK_WIDGET(pPage));
    if (pParent == nullptr || !GTK_IS_NOTEBOOK(pParent))
        return;
    GtkNotebook* pTabs = GTK_NOTEBOOK(pParent);
    const char* pLabel = gtk_notebook_get_tab_label_text(pTabs, GTK_WIDGET(pPage));
    // The extra reference keeps the page alive when the notebook drops its own on removal. A tab
    // whose label is not plain text is stored with an empty label.
    SRemovedPage removed{pTabs, GTK_WIDGET(g_object_ref(pPage)), pLabel != nullptr ? pLabel : ""};
    m_RemovedPages.emplace(sTabID, removed);
    gtk_notebook_remove_page(pTabs, gtk_notebook_page_num(pTabs, GTK_WIDGET(pPage)));
}

void MCTabbedDlg::SetNestedPageIndex(const std::string& sTabView, int32_t nIndex)
{
    GObject* pTabs = gtk_builder_get_object(Builder(), sTabView.c_str());
    // GTK counts pages from 0 and takes a negative index as the last page.
    if (pTabs != nullptr && GTK_IS_NOTEBOOK(pTabs))
        gtk_notebook_set_current_page(GTK_NOTEBOOK(pTabs), nIndex);
}

void MCTabbedDlg::SetTabLabel(const std::string& sTabID, const cppstring& sLabel)
{
    GObject* pPage = gtk_builder_get_object(Builder(), sTabID.c_str());
    GtkWidget* pParent =
        pPage != nullptr && GTK_IS_WIDGET(pPage) ? gtk_widget_get_parent(GTK_WIDGET(pPage)) : nullptr;
    // A page that is out has no notebook as parent, so the call leaves it alone and it later
    // returns with the label stored at its removal.
    if (pParent != nullptr && GTK_IS_NOTEBOOK(pParent))
        gtk_notebook_set_tab_label_text(GTK_NOTEBOOK(pParent), GTK_WIDGET(pPage),
                                        QBXStringConversion::utf8StringWithCppString(sLabel).c_str());
}

void MCTabbedDlg::ShowPageOf(GtkWidget* pWidget)
{
    GtkNotebook* pTabs = tabView();
    if (pTabs == nullptr)
        return;
    // Climbs until the parent is the main tab view, because page_num knows only direct children. A
    // nested notebook on the way is passed over and keeps its own page.
    for (GtkWidget* p = pWidget; p != nullptr; p = gtk_widget_get_parent(p))
        if (gtk_widget_get_parent(p) == GTK_WIDGET(pTabs))
        {
            const int nPage = gtk_notebook_page_num(pTabs, p);
            if (nPage >= 0 && nPage != gtk_notebook_get_current_page(pTabs))
                gtk_notebook_set_current_page(pTabs, nPage);
            return;
        }
}

bool MCTabbedDlg::MakeFirstResponderOnItsPage(GControlPeer& control)
{
    // The cast is unchecked: the control must be a GGtkControl.
    ShowPageOf(static_cast<GGtkControl&>(control).Widget());
    // The qualified name bypasses virtual dispatch, so an override of MakeFirstResponder can call
    // this method without recursing.
    return MCTabbedDlg::MakeFirstResponder(control);
}

void MCTabbedDlg::FocusFieldOfSymbolPopup(int32_t nTag, const GControlID* const* pFields, std::size_t nFields)
{
    // Tags count from 1 and the list from 0: with three fields, tag 2 gives pFields[1], while 0
    // and 4 are ignored. The test for below 1 comes first, as a negative tag would turn huge in
    // the cast.
    if (nTag < 1 || static_cast<std::size_t>(nTag) > nFields)
        return;
    const GControlID nField = *pFields[nTag - 1];
    bool bFocused = false;
    GDialogs::OSGetFocus(this, nField, &bFocused);
    if (!bFocused)
        GDialogs::OSSetFocus(this, nField);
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
    // While the panels are being swapped the notebook still reports the page being left, so the
    // pending page goes first.
    if (mPendingItem != nullptr)
        return TabID(mPendingItem);
    GtkNotebook* pTabs = tabView();
    if (pTabs == nullptr)
        return {};
    return TabID(gtk_notebook_get_nth_page(pTabs, gtk_notebook_get_current_page(pTabs)));
}

// Going from page A to page B calls SwapPanelOut on A's panel, then SwapPanelIn on B's, and leaves
// B in mLastItem for the next switch. On the first switch mLastItem is null and nothing is swapped
// out; pages without a panel are skipped.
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
